/*
 * Checks the ring's eight-buffer start, its room arithmetic and the hand-over at the end of
 * speech, with bytes placed right at buffer boundaries.
 */
#include "speech/output/wave_ring.h"

#include <gtest/gtest.h>

namespace vox {
namespace {

constexpr std::size_t kBuffer = WaveRing::kBufferBytes;

TEST(WaveRingTest, PlaybackStartsWithEightBuffersThenEachAtOnce) {
  WaveRing ring;
  const std::string buffer(kBuffer, 'x');
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(ring.Add(buffer).empty()) << i;
  EXPECT_FALSE(ring.Playing());
  EXPECT_TRUE(ring.Add(std::string(kBuffer - 1, 'y')).empty());
  // Of the two bytes, the first completes buffer eight and releases all eight at once. The second
  // starts the next buffer, hence Held() of 1.
  std::vector<std::string> due = ring.Add("yz");  // completes the eighth
  ASSERT_EQ(due.size(), 8u);
  EXPECT_EQ(due[7], std::string(kBuffer - 1, 'y') + "y");
  EXPECT_TRUE(ring.Playing());
  EXPECT_EQ(ring.Held(), 1u);
  EXPECT_TRUE(ring.Add(std::string(kBuffer - 2, 'w')).empty());
  // The ring is playing now, so this buffer of 1 + 1998 + 1 bytes goes out alone the moment it
  // fills.
  EXPECT_EQ(ring.Add("w").size(), 1u);
}

TEST(WaveRingTest, RoomIsTenBuffersLessWhatIsUnplayedOrHeld) {
  WaveRing ring;
  EXPECT_EQ(ring.Room(0), 10 * kBuffer);
  ring.Add(std::string(3 * kBuffer + 5, 'x'));
  // Three full buffers plus 5 bytes are held, leaving seven buffers less 5 bytes.
  EXPECT_EQ(ring.Room(0), 7 * kBuffer - 5);
  EXPECT_EQ(ring.Room(7 * kBuffer - 5), 0u);
  EXPECT_EQ(ring.Room(20 * kBuffer), 0u);
}

TEST(WaveRingTest, FinishHandsOverWhatIsHeldAndThePartialBuffer) {
  WaveRing ring;
  ring.Add(std::string(2 * kBuffer + 10, 'x'));
  std::vector<std::string> due = ring.Finish();
  ASSERT_EQ(due.size(), 3u);
  EXPECT_EQ(due[2].size(), 10u);
  EXPECT_EQ(ring.Held(), 0u);
  EXPECT_TRUE(ring.Finish().empty());
  // Once played out, the next speech waits for eight buffers again.
  ring.Restart();
  EXPECT_TRUE(ring.Add(std::string(kBuffer, 'x')).empty());
  ring.Clear();
  EXPECT_EQ(ring.Held(), 0u);
}

}  // namespace
}  // namespace vox
