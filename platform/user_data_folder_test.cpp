/*
 * Checks that UserDataFolder prefers an absolute XDG_DATA_HOME and otherwise falls back to HOME.
 */
#include "platform/user_data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value) ::setenv(name, value, 1); else ::unsetenv(name);
  }
  // This restores the earlier value, or unsets a variable that had none, so later tests see an
  // unchanged environment.
  ~ScopedEnv() {
    if (had_) ::setenv(name_, old_.c_str(), 1); else ::unsetenv(name_);
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

TEST(UserDataFolderTest, FollowsXdgDataHomeElseHome) {
  ScopedEnv home("HOME", "/home/lector");
  {
    ScopedEnv data("XDG_DATA_HOME", "/datos/");
    EXPECT_EQ(platform::UserDataFolder("orbaline"), "/datos/orbaline/");
  }
  // Unset, empty and relative values all fall back to HOME.
  for (const char* unusable : {static_cast<const char*>(nullptr), "", "relativo/datos"}) {
    ScopedEnv data("XDG_DATA_HOME", unusable);
    EXPECT_EQ(platform::UserDataFolder("orbaline"), "/home/lector/.local/share/orbaline/");
  }
}

}  // namespace
