/*
 * Feeds the configuration to the preset table through an adapter that removes the brackets from
 * section names. It also keeps one process-wide table, which the library fills when it is loaded.
 */
#include "speech/config/preset_loading.h"

namespace vox {
namespace {

PresetTable& ProcessTable() {
  // A function-local static is created on its first use, so ProcessPresets returns an empty table
  // before any load.
  static PresetTable table;
  return table;
}

}  // namespace

std::vector<std::string> ConfigPresetSource::SectionNames() {
  std::vector<std::string> names = reader_.SectionNames();
  // Values are looked up by the bare name, so the names are passed on the same way.
  for (std::string& name : names) name = WithoutBrackets(name);
  return names;
}

std::optional<std::string> ConfigPresetSource::Value(const std::string& section,
                                                     const std::string& key) {
  return reader_.Value(section, key);
}

void LoadPresets(PresetTable& table, const ConfigSources& sources) {
  ConfigReader reader;
  reader.Open(sources);  // an unreadable configuration has no sections
  ConfigPresetSource source(reader);
  table.Load(source);
}

const PresetTable& ProcessPresets() { return ProcessTable(); }

void LoadProcessPresets() { LoadPresets(ProcessTable(), ProcessConfigSources()); }

}  // namespace vox
