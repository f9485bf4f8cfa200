#include "converter/hand_over.h"

#include <gtest/gtest.h>

namespace {

using converter::HandOver;

// Brings a fresh hand-over into `state` through the real transitions.
void Reach(HandOver& h, int state) {
  if (state == HandOver::kIdle) return;
  h.OnSamples(100);  // 1
  if (state == HandOver::kHandedOver) return;
  if (state < 0) {
    h.Failed(state, 7);
    return;
  }
  h.Consumed();  // 2
  if (state == HandOver::kConsumed) return;
  if (state == HandOver::kAcknowledged) {
    h.OnSamples(100);
    return;
  }
  h.Written(0);  // 4: written before the library heard of it
}

// The callback's table: state on entry, answer, state after.
TEST(HandOverTest, CallbackAnswersFollowTheTable) {
  struct Case {
    int entry, answer, after;
    bool wake;
  } cases[] = {
      {HandOver::kIdle, 0, HandOver::kHandedOver, true},
      {HandOver::kHandedOver, 0, HandOver::kHandedOver, false},
      {HandOver::kConsumed, 1, HandOver::kAcknowledged, false},
      {HandOver::kAcknowledged, 0, HandOver::kAcknowledged, false},
      {HandOver::kWritten, 1, HandOver::kIdle, false},
      {HandOver::kGrowthFailed, 2, HandOver::kGrowthFailed, false},
      {HandOver::kEncoderFailed, 2, HandOver::kEncoderFailed, false},
      {HandOver::kWriteFailed, 2, HandOver::kWriteFailed, false},
  };
  for (const Case& c : cases) {
    HandOver h;
    Reach(h, c.entry);
    ASSERT_EQ(h.state(), c.entry);
    const HandOver::Answer a = h.OnSamples(42);
    EXPECT_EQ(a.answer, c.answer) << "entry " << c.entry;
    EXPECT_EQ(a.wake, c.wake) << "entry " << c.entry;
    EXPECT_EQ(h.state(), c.after) << "entry " << c.entry;
  }
}

// Both orders of "thread writes" and "library hears back" end idle, and the
// thread sees the count of the buffer handed over.
TEST(HandOverTest, BothOrdersOfWritingAndAcknowledgingEndIdle) {
  HandOver acknowledged_first;
  acknowledged_first.OnSamples(330750);
  EXPECT_EQ(acknowledged_first.TakeCount(), 330750);
  acknowledged_first.Consumed();
  EXPECT_EQ(acknowledged_first.OnSamples(330750).answer, HandOver::kProcessed);
  acknowledged_first.Written(0);
  EXPECT_EQ(acknowledged_first.state(), HandOver::kIdle);

  HandOver written_first;
  written_first.OnSamples(5);
  written_first.Consumed();
  written_first.Written(0);
  EXPECT_EQ(written_first.state(), HandOver::kWritten);
  EXPECT_EQ(written_first.OnSamples(5).answer, HandOver::kProcessed);
  EXPECT_EQ(written_first.state(), HandOver::kIdle);
}

// A short write after the library has been told: every later offer is
// refused with "abort", and the error is kept for the message.
TEST(HandOverTest, WriteFailureTurnsEveryLaterAnswerIntoAbort) {
  HandOver h;
  h.OnSamples(10);
  h.Consumed();
  h.OnSamples(10);
  h.Written(28);
  EXPECT_EQ(h.state(), HandOver::kWriteFailed);
  EXPECT_EQ(h.error_value(), 28);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(h.OnSamples(10).answer, HandOver::kAbort);
}

TEST(HandOverTest, CounterGrowsPerFragmentAndStartsAgain) {
  HandOver h;
  EXPECT_EQ(h.AddToCounter(1024), 1024);
  EXPECT_EQ(h.AddToCounter(512), 1536);
  h.ResetCounter();
  EXPECT_EQ(h.AddToCounter(10), 10);
}

}  // namespace
