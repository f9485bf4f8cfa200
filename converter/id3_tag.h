// The 128-byte ID3v1.1 block appended to each MP3 file: title "Track <n>",
// the converter as artist, the text's name as album, the year, a credit,
// the track byte and genre 101 (speech).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace converter {

class Id3Tag {
 public:
  static constexpr size_t kSize = 128;
  static constexpr const char* kArtist = "Vorandel 1.03f";
  static constexpr const char* kCredit = "Voce sintetica - audiolibro";  // at most 28 bytes

  explicit Id3Tag(int year);

  // Title "Track <number>" and track byte (the number's low 8 bits).
  void SetTrack(int number);
  // Album: the text's base name (Windows-1252 bytes) with its first ASCII
  // letter made upper case.
  void SetAlbum(std::string_view base_name);

  const std::array<uint8_t, kSize>& bytes() const { return bytes_; }

 private:
  void SetField(size_t offset, size_t width, std::string_view text);

  std::array<uint8_t, kSize> bytes_{};
};

// The current year in the local calendar.
int CurrentYear();

}  // namespace converter
