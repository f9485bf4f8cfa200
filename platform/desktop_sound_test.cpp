/*
 * Builds a home folder and two system data folders under the test temp directory and points
 * XDG_DATA_HOME and XDG_DATA_DIRS at them. It then checks the lookup order: the home folder comes
 * before the system folders, and the first system folder before the second.
 */
#include "platform/desktop_sound.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace platform {
namespace {

TEST(FindDesktopSound, LooksInTheUserThenTheSystemDataFolders) {
  namespace fs = std::filesystem;
  const fs::path root =
      fs::path(testing::TempDir()) / ("desktop_sound_" + std::to_string(getpid()));
  const auto put = [&root](const std::string& file) {
    const fs::path path = root / file;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "sound";
    return path.string();
  };
  const std::string theme = "sounds/freedesktop/stereo/";
  const std::string home = put("home/" + theme + "dialog-information.ogg");
  const std::string first = put("one/" + theme + "dialog-information.oga");
  const std::string second = put("two/" + theme + "bell.wav");
  setenv("XDG_DATA_HOME", (root / "home").c_str(), 1);
  setenv("XDG_DATA_DIRS", ((root / "one").string() + ":" + (root / "two").string()).c_str(), 1);

  // The home .ogg wins over the first system folder's .oga.
  EXPECT_EQ(FindDesktopSound(kInformationSound), home);
  // bell exists only in the second system folder, in its .wav form.
  EXPECT_EQ(FindDesktopSound("bell"), second);
  EXPECT_EQ(FindDesktopSound("complete"), "");
  setenv("XDG_DATA_HOME", (root / "none").c_str(), 1);
  // With the home folder pointing nowhere, the search falls through to folder "one".
  EXPECT_EQ(FindDesktopSound(kInformationSound), first);

  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_DATA_DIRS");
  fs::remove_all(root);
}

}  // namespace
}  // namespace platform
