// The preset voices every instance of the process shares, read from the
// configuration when the library is loaded.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "speech/config/config_reader.h"
#include "speech/params/preset_table.h"

namespace vox {

// The configuration reader as the preset loader sees it.
class ConfigPresetSource : public PresetSource {
 public:
  explicit ConfigPresetSource(ConfigReader& reader) : reader_(reader) {}
  std::vector<std::string> SectionNames() override;
  std::optional<std::string> Value(const std::string& section, const std::string& key) override;

 private:
  ConfigReader& reader_;
};

// Fills `table` from the configuration that `sources` locate; without one
// the table is left empty, so no language is available.
void LoadPresets(PresetTable& table, const ConfigSources& sources);

// The process's presets. LoadProcessPresets reads them from this process's
// configuration; the library does so once, when it is loaded.
const PresetTable& ProcessPresets();
void LoadProcessPresets();

}  // namespace vox
