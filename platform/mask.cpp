/*
 * Matches file names against Windows-style wildcard masks, ignoring ASCII letter case, and reads
 * folders with those masks. Match consumes the mask one character at a time on string views and
 * recurses for wildcards. ListMatching and FindCaseInsensitive read a folder with readdir and
 * compare names using the same ASCII lowering.
 */
#include "platform/mask.h"

#include <dirent.h>

#include <algorithm>

#include "platform/paths.h"

namespace platform {
namespace {

// Only ASCII A–Z are lowered; the bytes of multibyte UTF-8 letters must be identical to match.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool OnlyWildcards(std::string_view m) {
  return std::all_of(m.begin(), m.end(), [](char c) { return c == '*' || c == '?'; });
}

bool Match(std::string_view n, std::string_view m) {
  while (!m.empty()) {
    char mc = m.front();
    if (mc == '*') {
      m.remove_prefix(1);
      // A star tries every split, from taking nothing up to taking the whole rest of the name.
      // Each extra star multiplies the attempts.
      for (size_t skip = 0; skip <= n.size(); ++skip)
        if (Match(n.substr(skip), m)) return true;
      return false;
    }
    if (mc == '?') {
      // One character, or none where the name or its extension ends.
      if (!n.empty() && n.front() != '.' && Match(n.substr(1), m.substr(1))) return true;
      if (n.empty() || n.front() == '.') return Match(n, m.substr(1));
      return false;
    }
    // The mask's dot may stand for an absent extension only if everything after it is wildcards,
    // so "*.*" matches "README".
    if (mc == '.' && n.empty()) return OnlyWildcards(m.substr(1));  // "*.*" fits "README"
    if (n.empty() || Lower(n.front()) != Lower(mc)) return false;
    n.remove_prefix(1);
    m.remove_prefix(1);
  }
  return n.empty();
}

}  // namespace

bool MatchesMask(std::string_view name, std::string_view mask) { return Match(name, mask); }

std::vector<std::string> ListMatching(const std::string& folder, std::string_view mask,
                                      bool include_folders) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return names;
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    if (name == "." || name == ".." || !MatchesMask(name, mask)) continue;
    // The listing tells plain files and folders apart; links and file
    // systems that do not say are looked up.
    PathKind kind = e->d_type == DT_REG   ? PathKind::kFile
                    : e->d_type == DT_DIR ? PathKind::kDirectory
                                          : KindOf(JoinPath(folder, name));
    if (kind == PathKind::kFile || (include_folders && kind == PathKind::kDirectory))
      names.push_back(name);
  }
  closedir(dir);
  // The sort is by byte value, so "B.SMIL" sorts before "a.smil".
  std::sort(names.begin(), names.end());
  return names;
}

std::string FindCaseInsensitive(const std::string& folder, std::string_view name) {
  if (Exists(JoinPath(folder, name))) return std::string(name);
  std::string found;
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return found;
  while (dirent* e = readdir(dir)) {
    std::string_view entry = e->d_name;
    // When no exact name exists, the first entry in readdir order wins. That order is not sorted.
    if (entry.size() == name.size() &&
        std::equal(entry.begin(), entry.end(), name.begin(),
                   [](char a, char b) { return Lower(a) == Lower(b); })) {
      found = entry;
      break;
    }
  }
  closedir(dir);
  return found;
}

}  // namespace platform
