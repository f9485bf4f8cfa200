// Cuts a text into the fragments that become one MP3 file each: about
// `fragment_size` bytes, ending at a sentence end or, failing that, at a word
// boundary. Works on the line model of text_lines.h and knows nothing of
// files or speech.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace converter {

// "!", '"', ".", ":", ";", "?" and the closing guillemet 0xBB.
bool IsSentenceEnd(char c);

struct FragmenterOptions {
  size_t fragment_size = 16384;
  std::string marker;     // a line equal to it (any case) ends a fragment; empty: none
  bool titles = true;     // each fragment starts with "<base name> <number>."
  std::string base_name;  // the text's file name without folder and extension
};

struct Fragment {
  std::string text;            // lower-cased, title included
  int number = 0;              // number of its MP3 file
  long long start_offset = 0;  // offset of the last fragment end before it opened
  long long next_offset = 0;   // where the following fragment begins
  bool text_done = false;      // the walk reached the end of the text
};

class Fragmenter {
 public:
  // `lines` must outlive the fragmenter. `offset` and `first_number` resume
  // a text part way (offset 0: from the start).
  Fragmenter(const std::vector<std::string_view>& lines, FragmenterOptions options,
             long long offset = 0, int first_number = 1);

  // The next fragment that holds text; false when the text has no more.
  // Fragments that end empty (marker lines in a row, empty lines at the end)
  // are passed over and keep their number for the next one.
  bool Next(Fragment& out);

  // Offset of the last fragment end (or of the starting point).
  long long last_end_offset() const { return last_end_offset_; }

 private:
  struct LineInfo {
    std::string_view trimmed;
    size_t length = 0;  // untrimmed, for the offsets
    long long start = 0;
    bool hyphenated = false;
    bool sentence = false;
  };

  void SeekTo(long long offset);
  void BeginLine(long long start);
  bool IsMarker(std::string_view line) const;
  bool WalkToFragmentEnd();
  bool WalkWords();
  void AppendWord(std::string_view word);
  void LeaveLine();

  const std::vector<std::string_view>& lines_;
  FragmenterOptions options_;
  std::string buffer_;
  size_t line_ = 0;
  size_t column_ = 0;  // 1-based within the line; 0 = not yet started
  LineInfo current_;
  long long offset_ = 0;
  long long last_end_offset_ = 0;
  int number_ = 1;
};

}  // namespace converter
