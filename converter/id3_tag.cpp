/*
 * Builds the 128-byte tag in an array that starts zeroed. The constructor writes the fixed fields
 * once, and SetTrack and SetAlbum rewrite their own fields for each file. Every field goes through
 * SetField, which zeroes the whole width before copying, so a shorter value leaves no trace of a
 * longer one.
 */
#include "converter/id3_tag.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace converter {
namespace {

// Byte offsets of each field within the block. The comment is 28 bytes wide, not 30, so byte 125
// stays zero and byte 126 holds the track.
constexpr size_t kTitle = 3, kArtistField = 33, kAlbum = 63, kYear = 93, kComment = 97;
constexpr size_t kTextWidth = 30, kYearWidth = 4, kCommentWidth = 28;
constexpr size_t kTrack = 126, kGenre = 127;
constexpr uint8_t kSpeechGenre = 101;

// Checked at compile time, so the credit can never reach byte 125.
static_assert(std::char_traits<char>::length(Id3Tag::kCredit) <= kCommentWidth);

}  // namespace

Id3Tag::Id3Tag(int year) {
  std::memcpy(bytes_.data(), "TAG", 3);
  SetField(kArtistField, kTextWidth, kArtist);
  SetField(kYear, kYearWidth, std::to_string(year));
  // The byte after the comment stays zero: it marks the track byte as valid.
  SetField(kComment, kCommentWidth, kCredit);
  bytes_[kGenre] = kSpeechGenre;
}

void Id3Tag::SetTrack(int number) {
  SetField(kTitle, kTextWidth, "Track " + std::to_string(number));
  // Only the low 8 bits fit: track 300 is stored as 44.
  bytes_[kTrack] = static_cast<uint8_t>(number & 0xFF);
}

void Id3Tag::SetAlbum(std::string_view base_name) {
  std::string album(base_name);
  // Only a–z is raised; a first byte such as 0xE8 stays as it is.
  if (!album.empty() && album[0] >= 'a' && album[0] <= 'z') album[0] = static_cast<char>(album[0] - 'a' + 'A');
  SetField(kAlbum, kTextWidth, album);
}

void Id3Tag::SetField(size_t offset, size_t width, std::string_view text) {
  std::fill_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), width, 0);
  // Longer text is cut at the width with no closing zero; shorter text keeps the zeros just
  // written after it.
  std::memcpy(bytes_.data() + offset, text.data(), std::min(width, text.size()));
}

int CurrentYear() {
  std::time_t now = std::time(nullptr);
  // Called once at set-up, before any other thread exists.
  const std::tm* local = std::localtime(&now);
  // tm_year counts from 1900; 1970 is used when localtime gives no result.
  return local ? local->tm_year + 1900 : 1970;
}

}  // namespace converter
