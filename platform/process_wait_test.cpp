/*
 * Checks three things about WaitForProcessEnd: it answers false at its limit while a program runs,
 * it wakes early when the program ends, and it keeps answering true for a program already reaped.
 */
#include "platform/process_wait.h"

#include <gtest/gtest.h>

#include <chrono>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

ProcessSpec Command(std::vector<std::string> argv) {
  ProcessSpec spec;
  spec.argv = std::move(argv);
  return spec;
}

long MsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

TEST(WaitForProcessEnd, GivesUpAtTheLimitThenWakesAtTheEnd) {
  Process p;
  std::string error;
  ASSERT_TRUE(p.Start(Command({"sleep", "0.4"}), error)) << error;
  auto start = Clock::now();
  // The 400 ms sleep outlasts the 50 ms limit, so the call must give up near 50 ms; the 350 ms
  // bound shows that it did not wait for the end.
  EXPECT_FALSE(WaitForProcessEnd(p, 50));
  EXPECT_GE(MsSince(start), 45);
  EXPECT_LT(MsSince(start), 350);

  EXPECT_TRUE(WaitForProcessEnd(p, 5000));
  // Woken by the end, not by the limit.
  EXPECT_LT(MsSince(start), 2000);
  EXPECT_EQ(p.ExitCode(), 0);
}

TEST(WaitForProcessEnd, AnEndedOrUnstartedProgram) {
  Process never;
  EXPECT_FALSE(WaitForProcessEnd(never, 10));

  Process p;
  std::string error;
  ASSERT_TRUE(p.Start(Command({"sh", "-c", "exit 3"}), error)) << error;
  EXPECT_TRUE(WaitForProcessEnd(p, 5000));
  // A zero limit on a program that has already ended still answers true, from the Poll made before
  // any deadline is checked.
  EXPECT_TRUE(WaitForProcessEnd(p, 0));
  EXPECT_EQ(p.ExitCode(), 3);
}

}  // namespace
}  // namespace platform
