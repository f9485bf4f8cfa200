// The passes HtmlAAnsi runs over a page, one function each, in the order it
// runs them; the fuzz target and the tests check some of them against plain
// step-by-step versions. Only HtmlAAnsi and those checks use this header.
#pragma once

#include <string>
#include <string_view>

namespace text::ansi::html {

// From character references on, a unit is a byte, or kLiteral plus '<' or
// '>' for a bracket a reference stood for: that bracket is text, never markup.
using Units = std::u16string;
constexpr char16_t kLiteral = 0x100;

// A <meta> charset (or content type) of UTF-8 in the head of the page.
bool DeclaresUtf8(std::string_view page);

// Tabs become blanks, each line break (CR, LF or CR LF) one CR, and a line
// that starts with blanks runs on after the line before, with one blank.
std::string ReadPage(std::string_view page);

// Each "<script" through the next "</script" and one byte more (to the end
// when none closes it), until no "<script" is left. Any case.
void RemoveScripts(std::string& t);

// Everything before the first "<body" (any case) when it stands beyond the
// sixth byte.
void DropBeforeBody(std::string& t);

// One pass over the text: accented-letter, numeric and named references
// become their bytes, and "</p>" or "</o:p>" becomes CR LF (blanks after it
// removed). Decoded text is not read again.
Units DecodeReferences(std::string_view t);

// Named references: the name (lower case) and the unit it stands for; 0 for
// the spaces, which become a line break before a capital, a digit, a blank
// or a sign, and a blank otherwise.
struct NamedReference {
  std::string_view name;
  char16_t value;
};
constexpr int kNamedCount = 37;
extern const NamedReference kNamed[kNamedCount];

// The byte "&#" + value + ";" stands for: 1..255 as they are, a higher code
// point by its Windows-1252 form; -1 when it has none (it stays as written).
constexpr unsigned kNoCharacter = 0x110000;
int NumericByte(unsigned value);

// "<br>", "<br/>" and "<br />" (any case) leave a blank unless one precedes.
Units RemoveLineBreakTags(const Units& t);

// "<!--" through the next "-->"; an unclosed comment is left as it is.
Units RemoveComments(const Units& t);

// '<' followed by a letter, '/', '!' or '?' through the next '>' (or the end),
// with the blanks and control bytes right after it (line breaks stay).
Units RemoveTags(const Units& t);

// In this order, each until it no longer applies: blanks before CR LF go,
// CR LF CR LF becomes CR LF, blanks before CR go, blanks after CR go, line
// breaks at the very start go.
Units TidyLineBreaks(const Units& t);

// Guillemets become double quotes, trailing control bytes are dropped down to
// one, and the units become bytes again.
std::string Finish(const Units& t);

// What a unit is as a byte of text.
inline char ByteOf(char16_t u) { return static_cast<char>(u & 0xFF); }
inline bool IsMarkup(char16_t u, char c) { return u == static_cast<unsigned char>(c); }

}  // namespace text::ansi::html
