/*
 * Checks the tag byte by byte: each fixed-width field is read as a raw string and compared with
 * the expected text padded with zeros to the field's width.
 */
#include "converter/id3_tag.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reads exactly `width` bytes, zeros included, so the padding is compared as well.
std::string Field(const converter::Id3Tag& tag, size_t offset, size_t width) {
  return std::string(reinterpret_cast<const char*>(tag.bytes().data()) + offset, width);
}

std::string Padded(std::string text, size_t width) {
  text.resize(width, '\0');
  return text;
}

TEST(Id3Tag, ThreeHundredthFragmentOfAText) {
  converter::Id3Tag tag(2026);
  tag.SetAlbum("capitolo_primo");
  tag.SetTrack(300);
  EXPECT_EQ(Field(tag, 0, 3), "TAG");
  EXPECT_EQ(Field(tag, 3, 30), Padded("Track 300", 30));
  EXPECT_EQ(Field(tag, 33, 30), Padded("Vorandel 1.03f", 30));
  EXPECT_EQ(Field(tag, 63, 30), Padded("Capitolo_primo", 30));
  EXPECT_EQ(Field(tag, 93, 4), "2026");
  // Reading 29 bytes takes in byte 125, which must be zero for byte 126 to count as a track.
  EXPECT_EQ(Field(tag, 97, 29), Padded(converter::Id3Tag::kCredit, 29));
  EXPECT_EQ(tag.bytes()[125], 0);
  EXPECT_EQ(tag.bytes()[126], 44);  // 300 modulo 256
  EXPECT_EQ(tag.bytes()[127], 101);
}

TEST(Id3Tag, LaterValuesReplaceEarlierOnesWholly) {
  converter::Id3Tag tag(2026);
  tag.SetTrack(1000);
  tag.SetTrack(7);
  EXPECT_EQ(Field(tag, 3, 30), Padded("Track 7", 30));
  EXPECT_EQ(tag.bytes()[126], 7);
  // The long name first fills all 30 bytes of the album, so the next check shows that a short
  // album clears every one of them.
  tag.SetAlbum("a_very_long_text_name_that_does_not_fit");
  tag.SetAlbum("\xE8" "bano");  // accented first letter: not an ASCII letter, kept
  EXPECT_EQ(Field(tag, 63, 30), Padded("\xE8" "bano", 30));
}

TEST(Id3Tag, LongAlbumIsCutAtItsWidth) {
  converter::Id3Tag tag(2026);
  tag.SetAlbum("a_very_long_text_name_that_does_not_fit");
  EXPECT_EQ(Field(tag, 63, 30), "A_very_long_text_name_that_doe");
  EXPECT_EQ(Field(tag, 93, 4), "2026");
}

}  // namespace
