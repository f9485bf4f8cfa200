// The line model of book and index files: a line ends at CR LF, at LF or at
// a lone CR, whichever the file uses (books made on any system read alike).
// Marker searches run on an ASCII-lower-cased copy, so names cut out of it
// are lower case; bytes above 0x7F are never changed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace daisy {

// The lines of `bytes`, without their ends; views into `bytes`. A final line
// end does not add an empty line.
std::vector<std::string_view> SplitLines(std::string_view bytes);

// `text` with the ASCII letters A-Z lower-cased.
std::string AsciiLower(std::string_view text);

// Whether `a` and `b` are equal with ASCII letters compared without case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace daisy
