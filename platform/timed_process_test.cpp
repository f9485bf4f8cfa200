/*
 * Runs true, false, test and dd through RunTimedProcess to check exit codes, argument passing and
 * measured CPU time. It then checks the error paths for a missing program and an empty argv.
 */
#include "platform/timed_process.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(TimedProcessTest, ReportsExitStatusAndCpuTime) {
  TimedRun run;
  std::string error;
  ASSERT_TRUE(RunTimedProcess({"true"}, run, error)) << error;
  EXPECT_EQ(run.exit_code, 0);
  ASSERT_TRUE(RunTimedProcess({"false"}, run, error)) << error;
  EXPECT_EQ(run.exit_code, 1);
  // Arguments reach the program as they are: no shell splits or expands them.
  ASSERT_TRUE(RunTimedProcess({"test", "a b", "=", "a b"}, run, error)) << error;
  EXPECT_EQ(run.exit_code, 0);
  // Copying 300 MiB from /dev/zero uses enough CPU time to give a nonzero reading.
  ASSERT_TRUE(RunTimedProcess({"dd", "if=/dev/zero", "of=/dev/null", "bs=1M", "count=300"}, run,
                              error))
      << error;
  EXPECT_GT(run.cpu_seconds, 0.0);
}

TEST(TimedProcessTest, MissingProgramIsAnError) {
  TimedRun run;
  std::string error;
  EXPECT_FALSE(RunTimedProcess({"/no/such/program"}, run, error));
  EXPECT_NE(error.find("/no/such/program"), std::string::npos);
  EXPECT_FALSE(RunTimedProcess({}, run, error));
}

TEST(TimedProcessTest, OwnCpuTimeGrowsWithWork) {
  const double before = ProcessCpuSeconds();
  // volatile keeps the compiler from dropping the loop, so real CPU time passes.
  volatile double x = 0;
  for (int i = 0; i < 20000000; ++i) x = x + i * 0.5;
  EXPECT_GT(ProcessCpuSeconds(), before);
}

}  // namespace
}  // namespace platform
