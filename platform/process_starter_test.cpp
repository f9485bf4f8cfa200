/*
 * Runs real programs through Process: a shell script checks arguments, environment, working folder
 * and shared output, a background sleep checks the end descriptor and group signals, and two bad
 * specs check the error text.
 */
#include "platform/process_starter.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace platform {
namespace {

std::string Folder() {
  std::string folder = "/tmp/process_starter_test." + std::to_string(getpid());
  std::string command = "mkdir -p " + folder;
  EXPECT_EQ(system(command.c_str()), 0);
  return folder;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ProcessStarter, PassesArgumentsEnvironmentFolderAndOutputsWithoutAShell) {
  const std::string folder = Folder();
  ProcessSpec spec;
  // The last argument is full of shell syntax and must come back unchanged as $1, showing that
  // nothing parsed it on the way.
  spec.argv = {"sh", "-c", "printf '%s|%s|' \"$1\" \"$ORB_X\"; pwd; echo err >&2; exit 3", "sh", "a b;$HOME*"};
  spec.environment = {{"ORB_X", "valor"}};
  spec.working_folder = folder;
  spec.stdout_path = folder + "/out";
  spec.stderr_path = folder + "/out";
  Process process;
  std::string error;
  ASSERT_TRUE(process.Start(spec, error)) << error;
  process.Wait();
  EXPECT_TRUE(process.Poll());
  EXPECT_EQ(process.ExitCode(), 3);
  // Both streams share the file, so "err" follows the pwd line instead of overwriting the start of
  // the file.
  EXPECT_EQ(Read(folder + "/out"), "a b;$HOME*|valor|" + folder + "\nerr\n");
}

TEST(ProcessStarter, EndDescriptorWakesAtTheEndAndSignalsReachTheGroup) {
  ProcessSpec spec;
  // The sleep is a child of the shell, so a signal to the whole group reaches it as well as the
  // shell.
  spec.argv = {"sh", "-c", "sleep 30 & wait"};
  spec.own_process_group = true;
  Process process;
  std::string error;
  ASSERT_TRUE(process.Start(spec, error)) << error;
  EXPECT_FALSE(process.Poll());
  ASSERT_GE(process.EndDescriptor(), 0);
  pollfd waiting{process.EndDescriptor(), POLLIN, 0};
  EXPECT_EQ(poll(&waiting, 1, 50), 0);  // still running
  EXPECT_TRUE(process.Signal(SIGTERM));
  EXPECT_EQ(poll(&waiting, 1, 5000), 1);
  EXPECT_TRUE(process.Poll());
  // Ended by a signal: no exit code, and the signal number is kept.
  EXPECT_EQ(process.ExitCode(), -1);
  EXPECT_EQ(process.TermSignal(), SIGTERM);
  // Once reaped, the process takes no further signals.
  EXPECT_FALSE(process.Signal(SIGTERM));
}

TEST(ProcessStarter, ReportsWhatCannotStart) {
  Process process;
  std::string error;
  ProcessSpec missing;
  missing.argv = {"/nonexistent/program"};
  EXPECT_FALSE(process.Start(missing, error));
  EXPECT_NE(error.find("/nonexistent/program"), std::string::npos);
  ProcessSpec bad_output;
  bad_output.argv = {"true"};
  bad_output.stdout_path = "/nonexistent/folder/out";
  EXPECT_FALSE(process.Start(bad_output, error));
  EXPECT_NE(error.find("/nonexistent/folder/out"), std::string::npos);
  // A failed Start leaves no pid behind.
  EXPECT_FALSE(process.Started());
}

}  // namespace
}  // namespace platform
