// Turning the bytes of an attribute value of a book file into display text.
#pragma once

#include <string>
#include <string_view>

namespace daisy {

// UTF-8 text of `bytes` (kept when valid UTF-8, else read as Windows-1252),
// with character references (&#233; &#xE9;) and the five XML entities
// decoded, and every run of blanks, tabs and line ends made one blank,
// trimmed. A reference that is malformed, or names no character (0, a
// surrogate, beyond 0x10FFFF), stays as written.
std::string DisplayValue(std::string_view bytes);

}  // namespace daisy
