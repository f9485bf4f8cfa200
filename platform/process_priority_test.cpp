/*
 * Checks that nice 19 set by LowerToIdlePriority is seen by the calling thread and by a thread
 * started afterwards; the child exits with 1, 2 or 3 at the step that failed and with 0 when all
 * held.
 */
#include "platform/process_priority.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace {

// In a child process: the priority cannot be raised again afterwards.
TEST(ProcessPriorityTest, LowestPriorityReachesThreadsStartedLater) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (platform::LowerToIdlePriority() != 0) _exit(1);
    if (platform::CurrentNiceValue() != 19) _exit(2);
    int seen = -100;
    std::thread([&] { seen = platform::CurrentNiceValue(); }).join();
    _exit(seen == 19 ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
