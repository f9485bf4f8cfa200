/*
 * Checks growth and Restart of Mp3OutputBuffer using a 100-byte buffer with 30-byte chunks.
 */
#include "converter/mp3_output_buffer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Mp3OutputBuffer, GrowsByFourChunksOnceLessThanAChunkIsLeftKeepingItsBytes) {
  converter::Mp3OutputBuffer buffer;
  ASSERT_TRUE(buffer.Allocate(100, 30));
  std::memset(buffer.write_position(), 'a', 60);
  ASSERT_TRUE(buffer.Add(60));
  EXPECT_EQ(buffer.capacity(), 100u);  // 60 + 30 still fits
  std::memset(buffer.write_position(), 'b', 20);
  ASSERT_TRUE(buffer.Add(20));
  // Grown by four chunks, 100 + 4 * 30 = 220, and the bytes already written are kept.
  EXPECT_EQ(buffer.capacity(), 220u);  // 80 + 30 would not
  EXPECT_EQ(buffer.write_position(), buffer.data() + 80);
  EXPECT_EQ(buffer.data()[0], 'a');
  EXPECT_EQ(buffer.data()[79], 'b');

  // Restart rewinds only the count, so the write position returns to the start.
  buffer.Restart();
  EXPECT_EQ(buffer.total(), 0u);
  EXPECT_EQ(buffer.write_position(), buffer.data());
}

}  // namespace
