/*
 * Checks the search order on hand-built sources, and that ProcessConfigSources reads the VOXINI
 * variable, the module file and the current directory of the running test program.
 */
#include "speech/config/config_location.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/paths.h"
#include "platform/program_folder.h"

namespace vox {
namespace {

TEST(ConfigLocationTest, SearchOrder) {
  struct Case {
    const char* what;
    ConfigSources sources;
    std::string expected;
  };
  // Each case gives module path, VOXINI, current directory and an empty system file, which
  // ConfigFilePath never consults.
  const Case cases[] = {
      {"beside the library", {"/opt/vox/libvox.so", "/etc/other.ini", "/home/u", ""},
       "/opt/vox/vox.ini"},
      {"VOXINI when the code is not in the library", {"/usr/bin/tool", "/cfg/my.ini", "/home/u", ""},
       "/cfg/my.ini"},
      {"current directory otherwise", {"/usr/bin/tool", std::nullopt, "/home/u", ""},
       "/home/u/vox.ini"},
      {"an empty VOXINI counts as unset", {"/usr/bin/tool", "", "/home/u", ""}, "/home/u/vox.ini"},
      {"a library of another name", {"/opt/vox/libvox.so.1", std::nullopt, "/w", ""},
       "/w/vox.ini"},
      {"relative VOXINI is kept as given", {"/usr/bin/tool", "conf/vox.ini", "/w", ""},
       "conf/vox.ini"},
  };
  for (const Case& c : cases) EXPECT_EQ(ConfigFilePath(c.sources), c.expected) << c.what;
}

TEST(ConfigLocationTest, ProcessSources) {
  // VOXINI is set only around the first call and removed right after, so the later call can check
  // the unset case.
  setenv(kConfigPathVariable, "/somewhere/vox.ini", 1);
  ConfigSources sources = ProcessConfigSources();
  unsetenv(kConfigPathVariable);
  // The code of this test runs in the test program, not in libvox.so.
  EXPECT_EQ(sources.module_path, platform::ExecutablePath());
  EXPECT_EQ(sources.voxini, "/somewhere/vox.ini");
  EXPECT_EQ(sources.current_directory, platform::CurrentDirectory());
  EXPECT_EQ(sources.system_file, "/etc/vox/vox.ini");
  // Sources are gathered afresh on each call, so the removed variable now reads as unset.
  EXPECT_EQ(ProcessConfigSources().voxini, std::nullopt);
}

}  // namespace
}  // namespace vox
