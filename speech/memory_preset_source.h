// Test helper: configuration sections held in memory, for loading presets
// without a configuration file.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "speech/preset_table.h"

namespace vox {

// Configuration sections held in memory, in the order given.
class MemorySource : public PresetSource {
 public:
  using Section = std::pair<std::string, std::map<std::string, std::string>>;
  explicit MemorySource(std::vector<Section> sections) : sections_(std::move(sections)) {}

  std::vector<std::string> SectionNames() override {
    std::vector<std::string> names;
    for (const Section& s : sections_) names.push_back(s.first);
    return names;
  }
  std::optional<std::string> Value(const std::string& section, const std::string& key) override {
    for (const Section& s : sections_) {
      if (s.first != section) continue;
      auto it = s.second.find(key);
      if (it == s.second.end()) return std::nullopt;
      return it->second;
    }
    return std::nullopt;
  }

 private:
  std::vector<Section> sections_;
};

}  // namespace vox
