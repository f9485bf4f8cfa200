// A text as the converter sees it: Windows-1252 bytes cut into lines, with
// positions counted as if every line ended with two characters (CR LF)
// whatever the file really used, so that offsets stay comparable between runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "converter/settings.h"

namespace converter {

// Blank: any byte up to 0x20. Every other byte, 0x80..0xFF included, belongs
// to a word.
inline bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// Zero bytes would cut the text short when it is handed on as a C string.
void ReplaceZeroBytes(std::string& text);

struct KindDetection {
  TextKind kind = TextKind::kWindows;
  bool doubtful = false;  // both code pages' accented letters were seen
};

// A text that is valid UTF-8 with at least one multi-byte sequence is UTF-8.
// Otherwise counts the accented letters of Italian and Spanish in the DOS and
// in the Windows code page: the text is DOS only when the Windows ones are
// fewer.
KindDetection DetectTextKind(std::string_view text);

class OffsetMap;

// Reads the bytes of a text file into Windows-1252: zero bytes become blanks,
// a DOS text (given or detected) is converted, and so is a UTF-8 text (only
// ever detected). `doubtful` reports a detection that saw the accented letters
// of both code pages. `offsets`, when given, receives the map from offsets in
// the text returned to offsets in the bytes given (identity but for UTF-8).
std::string PrepareText(std::string bytes, TextKind kind, KindDetection* detected,
                        OffsetMap* offsets = nullptr);

// Lines cut at CR, LF or CR LF; a line break at the very end does not start
// another line.
std::vector<std::string_view> SplitLines(std::string_view text);

// Right-trims blanks.
std::string_view TrimRight(std::string_view line);

}  // namespace converter
