/*
 * Puts a script named xdg-open first on PATH. The script appends its argument count and first
 * argument to a file, then runs the case's body, so ShellOpen's answer can be checked for a clean
 * exit, a failing exit and a run that outlasts the 300 ms limit.
 */
#include "platform/shell_open.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

// A stand-in xdg-open first on PATH: it records its arguments, then behaves
// as the test asks.
TEST(ShellOpen, PassesTheTextAsOneArgumentAndJudgesTheEnd) {
  const fs::path dir = fs::path(testing::TempDir()) / ("shell_open_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path script = dir / "xdg-open";
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  setenv("PATH", (dir.string() + ":" + path).c_str(), 1);
  struct Caso {
    const char* cuerpo;
    bool esperado;
  } casos[] = {{"exit 0", true}, {"exit 3", false}, {"sleep 2", true}};
  for (const Caso& c : casos) {
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" << (dir / "args").string() << "'\n"
                          << c.cuerpo << "\n";
    fs::permissions(script, fs::perms::owner_all);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ShellOpen("https://www.x.es/a b?c=\"1\"&d=$HOME", 300), c.esperado) << c.cuerpo;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  }
  std::ifstream in(dir / "args");
  std::string linea;
  std::getline(in, linea);
  // Only the first line is read. It must show one argument, kept whole despite its spaces, quotes,
  // ampersand and $HOME.
  EXPECT_EQ(linea, "1|https://www.x.es/a b?c=\"1\"&d=$HOME");
  // Not startable at all.
  fs::remove(script);
  setenv("PATH", dir.c_str(), 1);
  EXPECT_FALSE(ShellOpen("x", 300));
  setenv("PATH", path.c_str(), 1);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace platform
