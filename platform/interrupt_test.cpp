/*
 * Checks, in forked children, that each handled signal deletes the watched file, prints the
 * message and ends the process by that signal, and that an unwatched file is left alone. RunChild
 * captures the child's stdout through a pipe and returns its wait status.
 */
#include "platform/interrupt.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace platform {
namespace {

namespace fs = std::filesystem;

struct ChildResult {
  int status = 0;
  std::string output;
};

// Runs `body` in a child process whose stdout is captured.
template <typename Body>
ChildResult RunChild(Body body) {
  int pipe_fds[2];
  EXPECT_EQ(pipe(pipe_fds), 0);
  const pid_t pid = fork();
  // The child ends with _exit, so it never returns into the test framework or runs the parent's
  // exit handlers.
  if (pid == 0) {
    dup2(pipe_fds[1], STDOUT_FILENO);
    close(pipe_fds[0]);
    body();
    _exit(0);
  }
  // Closing the parent's write end lets read return 0 once the child exits, ending the loop before
  // waitpid.
  close(pipe_fds[1]);
  ChildResult result;
  char buf[256];
  ssize_t n;
  while ((n = read(pipe_fds[0], buf, sizeof buf)) > 0) result.output.append(buf, static_cast<size_t>(n));
  close(pipe_fds[0]);
  waitpid(pid, &result.status, 0);
  return result;
}

class InterruptTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("interrupt_test_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(InterruptTest, EachSignalDeletesTheWatchedFileAndEndsTheProcess) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    const std::string path = (dir_ / "007.mp3").string();
    const ChildResult r = RunChild([&] {
      InstallInterruptHandler("\r\n\b** stop **");
      const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (write(fd, "abc", 3) != 3) _exit(3);
      WatchFileForInterrupt(fd, path);
      raise(sig);
      _exit(2);  // not reached
    });
    ASSERT_TRUE(WIFSIGNALED(r.status)) << sig;
    EXPECT_EQ(WTERMSIG(r.status), sig);
    EXPECT_EQ(r.output, "\r\n\b** stop **");
    EXPECT_FALSE(fs::exists(path)) << sig;
  }
}

TEST_F(InterruptTest, AnUnwatchedFileSurvives) {
  const std::string kept = (dir_ / "001.mp3").string();
  const std::string open_one = (dir_ / "002.mp3").string();
  const ChildResult r = RunChild([&] {
    InstallInterruptHandler("x");
    const int fd1 = open(kept.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    WatchFileForInterrupt(fd1, kept);
    // Unwatched before closing, so the signal below deletes only the second file.
    UnwatchFile();
    close(fd1);
    const int fd2 = open(open_one.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    WatchFileForInterrupt(fd2, open_one);
    raise(SIGINT);
  });
  EXPECT_TRUE(WIFSIGNALED(r.status));
  EXPECT_TRUE(fs::exists(kept));
  EXPECT_FALSE(fs::exists(open_one));
}

}  // namespace
}  // namespace platform
