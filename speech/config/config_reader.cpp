/*
 * ConfigReader picks its source once, in Open: the vox.ini that ConfigFilePath names, read whole
 * into a ConfigText, or, failing that, the system file through ConfigRegistry. Mode records which,
 * and every query switches on it; a closed reader answers nothing.
 */
#include "speech/config/config_reader.h"

#include "platform/paths.h"
#include "speech/config/file_bytes.h"

namespace vox {

bool ConfigReader::Open() { return Open(ProcessConfigSources()); }

bool ConfigReader::Open(const ConfigSources& sources) {
  // Clearing first means a failed reopen leaves the reader closed, with nothing kept from an
  // earlier open.
  Close();
  std::string file = ConfigFilePath(sources);
  // Any read failure, such as a folder standing where the file should be, falls back to the system
  // file.
  if (std::optional<std::string> contents = ReadFileBytes(file)) {
    text_.emplace(*contents);
    path_ = file;
    mode_ = Mode::kFile;
  } else if (registry_.Open(sources.system_file)) {
    path_ = sources.system_file;
    mode_ = Mode::kSystem;
  }
  return IsOpen();
}

void ConfigReader::Close() {
  mode_ = Mode::kClosed;
  path_.clear();
  text_.reset();
  registry_ = ConfigRegistry();
  registry_index_ = 0;
}

std::string ConfigReader::Folder() const {
  // The path is made absolute before its folder is taken, so a relative VOXINI path still gives a
  // full folder.
  return path_.empty() ? "" : platform::DirectoryOf(platform::MakeAbsolute(path_));
}

std::optional<std::string> ConfigReader::FirstSection() {
  switch (mode_) {
    case Mode::kFile:
      return text_->FirstSection();
    case Mode::kSystem:
      registry_index_ = 0;
      return registry_.SectionName(registry_index_);
    case Mode::kClosed:
      break;
  }
  return std::nullopt;
}

std::optional<std::string> ConfigReader::NextSection() {
  switch (mode_) {
    case Mode::kFile:
      return text_->NextSection();
    case Mode::kSystem:
      // The index is advanced before the lookup, and the registry rereads its file each time, so
      // sections added or removed between calls shift the enumeration.
      return registry_.SectionName(++registry_index_);
    case Mode::kClosed:
      break;
  }
  return std::nullopt;
}

std::vector<std::string> ConfigReader::SectionNames() {
  std::vector<std::string> names;
  for (auto name = FirstSection(); name; name = NextSection()) names.push_back(*name);
  return names;
}

std::optional<std::string> ConfigReader::Value(std::string_view section,
                                               std::string_view key) const {
  switch (mode_) {
    case Mode::kFile:
      return text_->Value(section, key);
    case Mode::kSystem:
      return registry_.Value(std::string(section), std::string(key));
    case Mode::kClosed:
      break;
  }
  return std::nullopt;
}

std::string WithoutBrackets(std::string_view bracketed) {
  if (bracketed.size() < 2) return "";
  return std::string(bracketed.substr(1, bracketed.size() - 2));
}

}  // namespace vox
