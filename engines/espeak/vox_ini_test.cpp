// The installed configuration must agree with the modules: every language
// names a module that is built, and its preset voices are the values the
// module itself adopts for "`v1" .. "`v8", so the library's presets and what
// the engine reports never disagree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engines/common/voice_settings.h"

namespace engines {
namespace {

using Sections = std::map<std::string, std::map<std::string, std::string>>;

Sections ReadIni(const std::string& path) {
  Sections sections;
  std::ifstream in(path);
  std::string line, current;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
      current = line.substr(1, line.size() - 2);
      sections[current];
    } else if (!current.empty() && line.find('=') != std::string::npos) {
      sections[current][line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
    }
  }
  return sections;
}

TEST(VoxIniTest, EveryLanguageHasItsModuleAndTheModulesPresets) {
  const std::string path = std::string(ORB_SOURCE_DIR) + "/speech/vox.ini";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no " << path;
  const Sections sections = ReadIni(path);
  for (const char* language : {"1.0", "1.1", "2.0", "3.0", "4.0", "5.0", "7.0"}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(sections.count(language));
    const auto& keys = sections.at(language);
    ASSERT_TRUE(keys.count("Path"));
    EXPECT_TRUE(std::filesystem::exists(std::string(ORB_BIN_DIR) + "/" + keys.at("Path")))
        << keys.at("Path");
    for (int n = 1; n <= 8; ++n) {
      const std::string key = "Voice" + std::to_string(n);
      ASSERT_TRUE(keys.count(key)) << key;
      std::istringstream values(keys.at(key));
      VoiceValues read{};
      for (int32_t& v : read) values >> v;
      EXPECT_FALSE(values.fail()) << key;
      EXPECT_EQ(read, PresetVoices()[n - 1]) << key;
    }
  }
}

}  // namespace
}  // namespace engines
