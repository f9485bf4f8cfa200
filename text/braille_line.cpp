#include "text/braille_line.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/codepage.h"
#include "text/char_classes.h"
#include "text/titular.h"

namespace text {
namespace {

// The line is worked on as 16-bit cells: bytes keep their value, and the
// digits and fraction slashes already read from number signs are held as
// values above 0xFF until the end, so that no later rule can take them for
// letters or signs whatever bytes the line holds.
using Cells = std::u16string;
constexpr char16_t kHeldDigit = 0x100;  // + the digit's value
constexpr char16_t kHeldSlash = 0x10A;
constexpr size_t kNone = Cells::npos;

bool IsByte(char16_t c) { return c <= 0xFF; }
char AsChar(char16_t c) { return static_cast<char>(c); }
bool IsHeldDigit(char16_t c) { return c >= kHeldDigit && c < kHeldDigit + 10; }

// The cell at i, or 0 past the end (0 is no letter, sign nor digit).
char16_t At(const Cells& s, size_t i) { return i < s.size() ? s[i] : 0; }

template <size_t N>
bool IsOneOf(char16_t c, const char (&set)[N]) {
  for (size_t i = 0; i + 1 < N; ++i)
    if (c == static_cast<unsigned char>(set[i])) return true;
  return false;
}

// Digit letters "jabcdefghi" stand for 0..9; lowered digits ">,;:*?+=<}" too.
constexpr char kDigitLetters[] = "jabcdefghi";
constexpr char kLoweredDigits[] = ">,;:*?+=<}";
bool IsDigitLetter(char16_t c) { return IsOneOf(c, kDigitLetters); }
bool IsLowered(char16_t c) { return IsOneOf(c, kLoweredDigits); }
char16_t HeldFrom(const char* set, char16_t c) {
  return kHeldDigit + static_cast<char16_t>(std::strchr(set, AsChar(c)) - set);
}

constexpr char kAccentSigns[] = "($/0)";  // á é í ó ú
constexpr char kAccentedUpper[] = "\xC1\xC9\xCD\xD3\xDA";
bool IsAccentSign(char16_t c) { return IsOneOf(c, kAccentSigns); }
char16_t AccentFromSign(char16_t sign, const char* accented) {
  return static_cast<unsigned char>(accented[std::strchr(kAccentSigns, AsChar(sign)) - kAccentSigns]);
}

bool IsLowerLetter(char16_t c) {
  return IsByte(c) && (EsVocalMinuscula(AsChar(c)) || EsConsonanteMinuscula(AsChar(c)));
}
bool IsDigitCell(char16_t c) { return (IsByte(c) && EsDigito(AsChar(c))) || IsHeldDigit(c); }

Cells ToCells(std::string_view s) {
  Cells out(s.size(), 0);
  for (size_t i = 0; i < s.size(); ++i) out[i] = static_cast<unsigned char>(s[i]);
  return out;
}

char16_t Upper(char16_t c) {
  if (IsAccentSign(c)) return AccentFromSign(c, kAccentedUpper);
  return IsByte(c) ? static_cast<unsigned char>(platform::UpperAnsi(AsChar(c))) : c;
}

// Rule 1: lines that are decoration, not text.
bool IsDecoration(const Cells& s) {
  if (s.size() == 2 && (s.find(0xA6) != kNone || s.find(0xAA) != kNone)) return true;
  for (const char16_t* run : {u"ccccc", u":::::", u"=====", u"-----"})
    if (s.find(run) != kNone) return true;
  return false;
}

bool IsPageNumber(const Cells& s) {
  return std::all_of(s.begin(), s.end(), [](char16_t c) {
    return c == '#' || (c >= 'a' && c <= 'j') || c == '-' || c == ' ' || c == '\r' || c == '\n';
  });
}

char16_t Lower(char16_t c) { return IsByte(c) ? static_cast<unsigned char>(platform::LowerAnsi(AsChar(c))) : c; }

// Position of the first "." followed by `letter` in either case.
size_t FirstMark(const Cells& s, char16_t letter) {
  for (size_t i = 0; i + 1 < s.size(); ++i)
    if (s[i] == '.' && Lower(s[i + 1]) == letter) return i;
  return kNone;
}

// A digit letter followed by ".o" / ".a" (the first of the line) is an
// ordinal: "#a.o" reads 1º.
void ReadOrdinalAfterLetter(Cells& s, size_t p) {
  if (At(s, p + 1) != '.') return;
  const std::pair<char16_t, char16_t> marks[] = {{'o', 0xBA}, {'a', 0xAA}};
  for (const auto& [letter, sign] : marks) {
    if (FirstMark(s, letter) == p + 1) {
      s[p + 1] = sign;
      s.erase(p + 2, 1);
      return;
    }
  }
}

// Reads the number whose sign stood at p (the sign already removed).
void ReadNumber(Cells& s, size_t p) {
  bool low = IsLowered(At(s, p));
  while (p < s.size() && (IsDigitLetter(s[p]) || IsLowered(s[p]))) {
    size_t step = 1;
    if (low && IsLowered(s[p])) {
      s[p] = HeldFrom(kLoweredDigits, s[p]);
      const char16_t next = At(s, p + 1);
      if ((next == 'o' || next == 'a') && At(s, p + 2) < 'A') {
        s[p + 1] = next == 'o' ? 0xBA : 0xAA;
      } else if (IsDigitLetter(next)) {
        s.insert(p + 1, 1, kHeldSlash);  // a fraction: the denominator follows
        low = false;
        step = 2;
      }
    } else if (IsDigitLetter(s[p])) {
      s[p] = HeldFrom(kDigitLetters, s[p]);
      ReadOrdinalAfterLetter(s, p);
    }
    p += step;
    if (!low && (At(s, p) == '.' || At(s, p) == ',') && IsDigitLetter(At(s, p + 1))) ++p;
  }
}

void ReadNumbers(Cells& s) {
  // Reading a number changes nothing before its sign.
  for (size_t sign = 0; (sign = s.find(u'#', sign)) != kNone;) {
    s.erase(sign, 1);
    ReadNumber(s, sign);
  }
}

void ReadAccentedCapitals(Cells& s) {
  for (size_t p = 0; (p = s.find(u'{', p)) != kNone; ++p) {
    if (IsAccentSign(At(s, p + 1))) s.replace(p, 2, 1, AccentFromSign(s[p + 1], kAccentedUpper));
  }
}

bool IsRomanNumeral(const Cells& word) {
  static const std::vector<Cells> kNumerals = [] {
    static const std::array<const char*, 10> kUnits = {"i",  "ii",  "iii",  "iv", "v",
                                                       "vi", "vii", "viii", "ix", "x"};
    std::vector<Cells> numerals;
    for (const char* tens : {"", "x", "xx", "xxx"})
      for (const char* unit : kUnits) {
        Cells numeral = ToCells(std::string(tens) + unit);
        if (numeral != ToCells("xxxx")) numerals.push_back(std::move(numeral));
      }
    return numerals;
  }();
  return std::find(kNumerals.begin(), kNumerals.end(), word) != kNumerals.end();
}

// Outcome of the capital sign at p.
enum class Capital { kDone, kDropLine };

// "{a{b{c": every letter of the run up to the last sign's letter is upper case.
void ReadCapitalRun(Cells& s, size_t p) {
  if (At(s, p + 4) != '{') {
    s[p] = Upper(s[p + 1]);
    s.erase(p + 1, 1);
    return;
  }
  size_t last = s.find(u'{', p + 1);
  while (last != kNone && At(s, last + 2) == '{') last = s.find(u'{', last + 1);
  if (last == kNone) return;
  const size_t end = std::min(last + 2, s.size());
  Cells run;
  for (size_t i = p; i < end; ++i)
    if (s[i] != '{') run += Upper(s[i]);
  s.replace(p, end - p, run);
}

Capital ReadCapital(Cells& s, size_t p) {
  if (At(s, p + 2) == '{') {
    ReadCapitalRun(s, p);
    return Capital::kDone;
  }
  const char16_t next = s[p + 1];
  if (next == 'x' || next == 'v' || next == 'i') {
    size_t end = p + 1;
    while (end < s.size() && s[end] >= 'a' && s[end] <= 'z') ++end;
    const Cells word = s.substr(p + 1, std::min<size_t>(end - p - 1, 8));
    if (IsRomanNumeral(word)) {
      const bool first = std::all_of(s.begin(), s.begin() + p,
                                     [](char16_t c) { return c == ' ' || IsHeldDigit(c); });
      if (first) return Capital::kDropLine;
      for (size_t i = p + 1; i < end; ++i) s[i] = Upper(s[i]);
      s.erase(p, 1);
      return Capital::kDone;
    }
  }
  s[p] = Upper(next);
  s.erase(p + 1, 1);
  return Capital::kDone;
}

// Two-cell signs: (sign, following cell, result). The following cell goes too.
struct Pair {
  char first, second;
  unsigned char result;
};
constexpr Pair kPairs[] = {{'%', 's', '$'},  {'{', '&', 0xC7}, {'%', '>', '%'},
                           {'_', '&', '&'},  {'_', ',', '/'},  {'@', '\x82', 0xA3}};

// Single cells: (sign, result).
constexpr std::pair<unsigned char, unsigned char> kSingles[] = {
    {'&', 0xE7}, {'9', '<'}, {0xA0, '['}, {0xA3, ']'}, {'%', '|'}, {'}', '_'},  {'(', 0xE1},
    {'$', 0xE9}, {'/', 0xED}, {'0', 0xF3}, {')', 0xFA}, {'2', '('}, {'|', ')'},  {0xCC, ')'},
    {'7', 0xF1}, {0xED, '/'}, {'8', 0xFC}};

// The same as tables over the byte: the single cell's result (0: none), and
// whether the byte opens a two-cell sign.
struct CellTables {
  std::array<unsigned char, 256> single{};
  std::array<bool, 256> opens_pair{};
};
constexpr CellTables MakeCellTables() {
  CellTables t;
  for (const auto& [sign, result] : kSingles) t.single[sign] = result;
  for (const Pair& pair : kPairs) t.opens_pair[static_cast<unsigned char>(pair.first)] = true;
  return t;
}
constexpr CellTables kCells = MakeCellTables();

// Handles the cell at p; false when the whole line must be dropped.
bool ReadCell(Cells& s, size_t p) {
  const char16_t c = s[p];
  const char16_t next = At(s, p + 1);
  if (p >= 2 && c == ' ') {
    size_t end = p + 1;
    while (end < s.size() && s[end] == ' ') ++end;
    s.erase(p + 1, end - p - 1);
    return true;
  }
  if (c == '<') { s[p] = '"'; return true; }
  if (c == '?' && next >= 'a' && IsByte(next)) { s[p] = 0xBF; return true; }
  if (c == '+') { s[p] = (next >= 'a' && IsByte(next)) ? 0xA1 : '!'; return true; }
  if (IsByte(c) && kCells.opens_pair[c]) {
    for (const Pair& pair : kPairs) {
      if (c == static_cast<unsigned char>(pair.first) && next == static_cast<unsigned char>(pair.second)) {
        s.replace(p, 2, 1, pair.result);
        return true;
      }
    }
  }
  if (c == '^' && next == 'c' && At(s, p + 2) == 0x82) {
    s.replace(p, 3, 1, 0xA2);  // ¢ takes the three cells of its sign
    return true;
  }
  if (c == '{' && IsByte(next) && EsDigito(AsChar(next))) {
    if (next == '8' || next == '7') s.replace(p, 2, 1, next == '8' ? 0xDC : 0xD1);
    else s.erase(p, 1);
    return true;
  }
  if (c == '{' && (IsLowerLetter(next) || IsAccentSign(next)))
    return ReadCapital(s, p) == Capital::kDone;
  if (IsByte(c) && kCells.single[c] != 0) s[p] = kCells.single[c];
  return true;
}

bool IsLowerText(char16_t c) {
  return IsLowerLetter(c) || (IsByte(c) && EsVocalAcentuadaMinuscula(AsChar(c)));
}

// A line indented by two blanks that holds no reading text: Braille graphics
// (a byte above 0x7F first) or a running title (one capitalised word alone).
bool IsIndentedNoise(const Cells& s) {
  if (s.size() < 3 || s[0] != ' ' || s[1] != ' ') return false;
  if (s[2] > 0x7F && IsByte(s[2])) {
    return std::none_of(s.begin() + 2, s.end(),
                        [](char16_t c) { return IsLowerText(c) || IsDigitCell(c); });
  }
  if (s[2] < 'A' || s[2] > 'Z') return false;
  size_t end = 2;
  while (end < s.size() && ((IsByte(s[end]) && !EsDelimitador(AsChar(s[end]))) || IsDigitCell(s[end]) ||
                            s[end] == '-'))
    ++end;
  return std::all_of(s.begin() + end, s.end(), [](char16_t c) { return c == ' '; });
}

std::string ToBytes(const Cells& s) {
  std::string out;
  out.reserve(s.size() + 2);
  for (char16_t c : s) {
    if (c == kHeldSlash) out += '/';
    else if (IsHeldDigit(c)) out += static_cast<char>('0' + (c - kHeldDigit));
    else out += AsChar(c);
  }
  return out;
}

// A heading keeps its own line: a trailing blank becomes the line break, and a
// line without one gets it added, so no text is lost.
void EndHeading(std::string& line) {
  if (line.ends_with('\n')) return;
  if (line.ends_with(' ')) line.pop_back();
  line += "\r\n";
}

}  // namespace

std::string LineaBrailleATexto(std::string_view linea) {
  Cells s = ToCells(linea);
  if (IsDecoration(s) || IsPageNumber(s)) return "";
  while (s.starts_with(u"   ")) s.erase(0, 1);

  ReadNumbers(s);
  ReadAccentedCapitals(s);
  for (size_t p = 0; p < s.size(); ++p)
    if (!ReadCell(s, p)) return "";

  if (!s.empty() && s[0] == ' ') {
    const size_t text = s.find_first_not_of(u' ');
    if (text != kNone && IsLowerText(s[text])) s.erase(0, text);
  }
  if (IsIndentedNoise(s)) return "";

  std::string out = ToBytes(s);
  if (EsTitular(out)) EndHeading(out);
  return out;
}

}  // namespace text
