#include "converter/hand_over.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using converter::HandOver;

// The thread's copy is taken at once: the library may overwrite its buffer
// right after the answer, and the thread still encodes what was there.
TEST(HandOverTest, AcceptedBuffersAreCopiedAndQueuedOldestFirst) {
  HandOver h;
  ASSERT_TRUE(h.Allocate(4));
  std::vector<int16_t> library = {1, 2, 3, 4};
  EXPECT_EQ(h.OnSamples(library.data(), 4), HandOver::kProcessed);
  library = {5, 6, 7, 8};
  EXPECT_EQ(h.OnSamples(library.data(), 2), HandOver::kProcessed);
  library.assign(4, 0);
  EXPECT_EQ(h.state(), HandOver::kBusy);

  const int16_t* samples = nullptr;
  size_t count = 0;
  ASSERT_TRUE(h.NextBuffer(&samples, &count));
  EXPECT_EQ(std::vector<int16_t>(samples, samples + count), (std::vector<int16_t>{1, 2, 3, 4}));
  h.Done(0);
  ASSERT_TRUE(h.NextBuffer(&samples, &count));
  EXPECT_EQ(std::vector<int16_t>(samples, samples + count), (std::vector<int16_t>{5, 6}));
  h.Done(0);
  EXPECT_EQ(h.WaitUntilSettled(), HandOver::kIdle);
}

// Every slot taken: the buffer is refused ("not now") and offered again
// later; a slot written out makes room for it.
TEST(HandOverTest, FullQueueRefusesUntilASlotIsWritten) {
  HandOver h;
  ASSERT_TRUE(h.Allocate(8));
  const std::vector<int16_t> library(8, 9);
  for (size_t i = 0; i < HandOver::kSlots; ++i) EXPECT_EQ(h.OnSamples(library.data(), 8), HandOver::kProcessed);
  EXPECT_EQ(h.OnSamples(library.data(), 8), HandOver::kNotProcessed);
  const int16_t* samples = nullptr;
  size_t count = 0;
  ASSERT_TRUE(h.NextBuffer(&samples, &count));
  h.Done(0);
  EXPECT_EQ(h.OnSamples(library.data(), 8), HandOver::kProcessed);
}

// A failure of the thread drops what is queued (nothing more is written),
// keeps its value, and every later offer is answered "abort".
TEST(HandOverTest, FailuresEndTheWorkAndAbortEveryLaterOffer) {
  struct Case {
    int state;
    long value;
  } cases[] = {{HandOver::kWriteFailed, 28}, {HandOver::kEncoderFailed, -6}, {HandOver::kGrowthFailed, 1 << 20}};
  for (const Case& c : cases) {
    HandOver h;
    ASSERT_TRUE(h.Allocate(2));
    const int16_t library[2] = {1, 2};
    h.OnSamples(library, 2);
    h.OnSamples(library, 2);
    const int16_t* samples = nullptr;
    size_t count = 0;
    ASSERT_TRUE(h.NextBuffer(&samples, &count));
    if (c.state == HandOver::kWriteFailed)
      h.Done(static_cast<int>(c.value));
    else
      h.Failed(c.state, c.value);
    EXPECT_EQ(h.WaitUntilSettled(), c.state);
    EXPECT_EQ(h.state(), c.state);
    EXPECT_EQ(h.error_value(), c.value);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(h.OnSamples(library, 2), HandOver::kAbort);
    // The second buffer is never handed to the thread: closing is what
    // ends its wait, not a buffer.
    h.Close();
    EXPECT_FALSE(h.NextBuffer(&samples, &count));
  }
}

TEST(HandOverTest, CounterGrowsPerFragmentAndStartsAgain) {
  HandOver h;
  EXPECT_EQ(h.AddToCounter(1024), 1024);
  EXPECT_EQ(h.AddToCounter(512), 1536);
  h.ResetCounter();
  EXPECT_EQ(h.AddToCounter(10), 10);
}

}  // namespace
