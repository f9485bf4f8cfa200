// The system-wide configuration that stands in where no vox.ini can be read:
// an INI file (/etc/vox/vox.ini) holding what was once a key with one subkey
// per section and one named value per setting. Like such a key it is looked
// at afresh on every query, names compare without regard to case, and values
// are taken exactly as stored.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace vox {

class ConfigRegistry {
 public:
  // True when the file can be read; the reader stays closed otherwise.
  bool Open(const std::string& path);
  bool IsOpen() const { return !path_.empty(); }
  const std::string& Path() const { return path_; }

  // Name of the section at `index` (from 0) with its brackets ("[1.0]").
  std::optional<std::string> SectionName(size_t index) const;

  // Value named `key` in the section `section` (without brackets).
  std::optional<std::string> Value(const std::string& section, const std::string& key) const;

 private:
  std::string path_;
};

}  // namespace vox
