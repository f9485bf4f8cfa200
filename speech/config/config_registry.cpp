/*
 * Reads the system configuration as an INI file, loading and parsing the whole file again on every
 * query so answers follow the file as it is now. Parse merges headers whose names differ only in
 * case into one section, keeping first-seen order, and lookups compare both section and setting
 * names with SameName.
 */
#include "speech/config/config_registry.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "speech/config/file_bytes.h"

namespace vox {
namespace {

struct Setting {
  std::string name;
  std::string value;
};

struct Section {
  std::string name;
  std::vector<Setting> settings;
};

bool SameName(const std::string& a, const std::string& b) {
  // Folds only ASCII A to Z by adding 32; other bytes compare as they are, and names of different
  // length never match.
  auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

std::string Trimmed(const std::string& s) {
  size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  // Strips spaces and tabs at both ends; a line of blanks trims to "" and Parse skips it.
  return s.substr(first, s.find_last_not_of(" \t") + 1 - first);
}

// Sections in file order, each named once; lines before the first header,
// comments (";" or "#") and lines without "=" are ignored.
std::vector<Section> Parse(const std::string& contents) {
  std::vector<Section> sections;
  Section* current = nullptr;
  std::istringstream lines(contents);
  std::string line;
  while (std::getline(lines, line)) {
    // Drops the CR of a CRLF line end so names and values carry no trailing "\r".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string trimmed = Trimmed(line);
    if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#') continue;
    if (trimmed.front() == '[' && trimmed.back() == ']') {
      // "[ 1.0 ]" names section "1.0"; a header repeating an earlier name, in any case, reopens
      // that section and its settings are appended.
      std::string name = Trimmed(trimmed.substr(1, trimmed.size() - 2));
      auto same = [&](const Section& s) { return SameName(s.name, name); };
      auto it = std::find_if(sections.begin(), sections.end(), same);
      if (it == sections.end()) it = sections.insert(sections.end(), Section{name, {}});
      current = &*it;
      continue;
    }
    size_t equals = line.find('=');
    if (current == nullptr || equals == std::string::npos) continue;
    // The untrimmed line is split so the value keeps its blanks: "Voice1 = 0 1 2" stores name
    // "Voice1" and value " 0 1 2".
    current->settings.push_back({Trimmed(line.substr(0, equals)), line.substr(equals + 1)});
  }
  return sections;
}

std::vector<Section> Load(const std::string& path) {
  std::optional<std::string> contents = ReadFileBytes(path);
  return contents ? Parse(*contents) : std::vector<Section>{};
}

}  // namespace

bool ConfigRegistry::Open(const std::string& path) {
  path_.clear();
  // The file is only checked here; its contents are read again on each query.
  if (!ReadFileBytes(path)) return false;
  path_ = path;
  return true;
}

std::optional<std::string> ConfigRegistry::SectionName(size_t index) const {
  if (!IsOpen()) return std::nullopt;
  std::vector<Section> sections = Load(path_);
  if (index >= sections.size()) return std::nullopt;
  return "[" + sections[index].name + "]";
}

std::optional<std::string> ConfigRegistry::Value(const std::string& section,
                                                 const std::string& key) const {
  if (!IsOpen()) return std::nullopt;
  for (const Section& s : Load(path_)) {
    if (!SameName(s.name, section)) continue;
    for (const Setting& setting : s.settings)
      if (SameName(setting.name, key)) return setting.value;
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace vox
