// The speech library's configuration: vox.ini read once into memory when the
// reader is opened, or, when no such file can be read, the system-wide
// configuration, consulted afresh on every query. Every reader is opened on
// its own and belongs to the thread that opened it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "speech/config/config_location.h"
#include "speech/config/config_registry.h"
#include "speech/config/config_text.h"

namespace vox {

class ConfigReader {
 public:
  enum class Mode { kClosed, kFile, kSystem };

  // Locates and reads the configuration of this process. False when neither
  // vox.ini nor the system file can be read; the reader then has no sections.
  bool Open();
  bool Open(const ConfigSources& sources);
  void Close();

  Mode CurrentMode() const { return mode_; }
  bool IsOpen() const { return mode_ != Mode::kClosed; }
  // The file read, and its folder (with a trailing "/"), against which
  // relative module paths are meant; "" when closed.
  const std::string& Path() const { return path_; }
  std::string Folder() const;

  // Section names with their brackets ("[1.0]"), in order; FirstSection
  // restarts the enumeration.
  std::optional<std::string> FirstSection();
  std::optional<std::string> NextSection();
  // Every section name, bracketed (restarts the enumeration).
  std::vector<std::string> SectionNames();

  // Value of `key` in section `section` (without brackets).
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

 private:
  Mode mode_ = Mode::kClosed;
  std::string path_;
  std::optional<ConfigText> text_;
  ConfigRegistry registry_;
  size_t registry_index_ = 0;
};

// The section name without its first and last character ("[1.0]" -> "1.0").
std::string WithoutBrackets(std::string_view bracketed);

}  // namespace vox
