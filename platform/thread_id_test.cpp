/*
 * Checks that the main thread's id equals the process id, and that a second thread gets a
 * different, nonzero id.
 */
#include "platform/thread_id.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

namespace platform {
namespace {

TEST(ThreadIdTest, MainThreadIsProcessAndOtherThreadsDiffer) {
  EXPECT_EQ(CurrentThreadId(), static_cast<unsigned long>(getpid()));
  unsigned long other = 0;
  std::thread([&] { other = CurrentThreadId(); }).join();
  EXPECT_NE(other, 0u);
  EXPECT_NE(other, CurrentThreadId());
}

}  // namespace
}  // namespace platform
