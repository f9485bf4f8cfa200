/*
 * Checks ProbeRegularFile on a file, a link to it, a missing path, a path through a file and a
 * folder. Also checks that the message-box helpers give up when no display variable is set.
 */
#include "platform/file_probe.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/message_box.h"

namespace {

TEST(FileProbeTest, RegularFilesOnly) {
  auto dir = std::filesystem::temp_directory_path() / ("probe_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "f") << "x";
  std::filesystem::create_symlink(dir / "f", dir / "link");
  EXPECT_EQ(platform::ProbeRegularFile((dir / "f").string()), 0);
  EXPECT_EQ(platform::ProbeRegularFile((dir / "link").string()), 0);
  EXPECT_EQ(platform::ProbeRegularFile((dir / "none").string()), ENOENT);
  // A path that goes through a regular file fails the lookup with ENOTDIR, and that code is passed
  // on unchanged.
  EXPECT_EQ(platform::ProbeRegularFile((dir / "f" / "x").string()), ENOTDIR);
  EXPECT_EQ(platform::ProbeRegularFile(dir.string()), EISDIR);
  std::filesystem::remove_all(dir);
}

TEST(MessageBoxTest, NoWindowWithoutADisplay) {
  const char* display = std::getenv("DISPLAY");
  // Both display variables are saved and restored if they were set, so later tests still see the
  // session.
  std::string saved = display ? display : "";
  ::unsetenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  std::string saved_wayland = wayland ? wayland : "";
  ::unsetenv("WAYLAND_DISPLAY");
  // With neither variable set, both helpers are expected to give up: no window shown and no
  // answer.
  EXPECT_FALSE(platform::ShowErrorWindow("t", "x"));
  EXPECT_FALSE(platform::AskInWindow("t", "x").has_value());
  if (display) ::setenv("DISPLAY", saved.c_str(), 1);
  if (wayland) ::setenv("WAYLAND_DISPLAY", saved_wayland.c_str(), 1);
}

}  // namespace
