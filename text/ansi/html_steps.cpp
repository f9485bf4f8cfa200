/*
 * Each pass of the page-to-text conversion is its own function. The byte passes normalise line
 * breaks and cut scripts and everything before the body. DecodeReferences then turns bytes into
 * Units, where a bracket decoded from a reference carries kLiteral so that no later markup search
 * can match it. The Unit passes drop line-break tags, comments and tags and tidy line breaks, and
 * Finish folds the Units back to bytes. Word matching folds only ASCII capitals, so the words
 * searched for must be given in lower case.
 */
#include "text/ansi/html_steps.h"

#include <algorithm>
#include <cstring>

#include "text/ansi/code_point.h"
#include "text/char_classes.h"

// Each pass reads its input once from left to right. The passes that repeat
// a removal until none is left step back over the few bytes a removal can
// join to a new match; the others never read what they wrote.
namespace text::ansi::html {
namespace {

constexpr char16_t kCr = '\r';
constexpr char16_t kLf = '\n';

// Bytes from 0x80 up, accented capitals among them, come back unchanged.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// s[i..] begins with `word` (lower-case ASCII), any case.
bool At(std::string_view s, size_t i, std::string_view word) {
  if (i + word.size() > s.size()) return false;
  for (size_t k = 0; k < word.size(); ++k)
    if (LowerAscii(s[i + k]) != word[k]) return false;
  return true;
}

size_t FindFrom(std::string_view s, size_t from, std::string_view word) {
  for (size_t i = from; i + word.size() <= s.size(); ++i)
    if (LowerAscii(s[i]) == word[0] && At(s, i, word)) return i;
  return std::string_view::npos;
}

// Units: brackets a reference stood for never match markup in `word`.
bool At(const Units& s, size_t i, std::string_view word) {
  if (i + word.size() > s.size()) return false;
  for (size_t k = 0; k < word.size(); ++k) {
    const char16_t u = s[i + k];
    // A unit at kLiteral or above (a decoded "&lt;" is 0x13C) never equals a markup byte, so it
    // cannot open a tag, a comment or a line break.
    if (u >= kLiteral || LowerAscii(static_cast<char>(u)) != word[k]) return false;
  }
  return true;
}

size_t FindFrom(const Units& s, size_t from, std::string_view word) {
  for (size_t i = from; i + word.size() <= s.size(); ++i)
    if (At(s, i, word)) return i;
  return Units::npos;
}

bool IsCrLf(const Units& s, size_t i) { return i + 1 < s.size() && s[i] == kCr && s[i + 1] == kLf; }
bool EndsWithCrLf(const Units& s) { return s.size() >= 2 && s[s.size() - 2] == kCr && s.back() == kLf; }

char16_t UnitOf(char c) { return static_cast<unsigned char>(c); }

// The letter "&" + letter + word stands for, or 0 when the word is none of
// acute, grave, circ, tilde. `length` counts '&', the letter and the word.
char AccentedLetter(char letter, std::string_view after, size_t& length) {
  // Example: "&Eacute;" passes letter 'E' and "acute;..." as `after`; the acute row gives 0xE9 for
  // e, the capital subtracts 32 to give 0xC9, and length is 7 ("&Eacute"), with the ';' counted by
  // the caller.
  static constexpr std::string_view kWords[] = {"acute", "grave", "circ", "tilde"};
  // Lower-case results for a e i o u under each word; 0: the letter stays.
  static constexpr unsigned char kVowels[4][5] = {{0xE1, 0xE9, 0xED, 0xF3, 0xFA},
                                                  {0xE0, 0xE8, 0xEC, 0xF2, 0xF9},
                                                  {0xE2, 0xEA, 0xEE, 0xF4, 0xFB},
                                                  {0xE3, 0, 0, 0xF5, 0}};
  for (int w = 0; w < 4; ++w) {
    if (!At(after, 0, kWords[w])) continue;
    length = 2 + kWords[w].size();
    if (w == 3 && letter == 'n') return '\xF1';
    if (w == 3 && letter == 'N') return '\xD1';
    const char* pos = std::strchr("aeiou", LowerAscii(letter));
    // strchr finds the terminating null when letter is 0, so that case must be rejected before
    // indexing. A zero in the table (e under tilde) keeps the bare letter, so "&etilde;" becomes
    // "e".
    if (letter == 0 || pos == nullptr || kVowels[w][pos - "aeiou"] == 0) return letter;
    const unsigned char lower = kVowels[w][pos - "aeiou"];
    return static_cast<char>(letter >= 'A' && letter <= 'Z' ? lower - 32 : lower);
  }
  return 0;
}

}  // namespace

const NamedReference kNamed[kNamedCount] = {
    {"raquo", 0xBB}, {"reg", 0xAE}, {"copy", 0xA9}, {"quot", '"'}, {"amp", '&'},
    {"lt", kLiteral | '<'}, {"gt", kLiteral | '>'}, {"shy", 0xAD},
    {"nbsp", 0}, {"ensp", 0}, {"emsp", 0},
    // Signs of Spanish books that would otherwise stay spelt out.
    {"iquest", 0xBF}, {"iexcl", 0xA1}, {"laquo", 0xAB}, {"mdash", 0x97}, {"ndash", 0x96},
    {"hellip", 0x85}, {"lsquo", 0x91}, {"rsquo", 0x92}, {"sbquo", 0x82}, {"ldquo", 0x93},
    {"rdquo", 0x94}, {"bdquo", 0x84}, {"euro", 0x80}, {"ordm", 0xBA}, {"ordf", 0xAA},
    {"deg", 0xB0}, {"middot", 0xB7}, {"sect", 0xA7}, {"para", 0xB6}, {"pound", 0xA3},
    {"cent", 0xA2}, {"frac12", 0xBD}, {"frac14", 0xBC}, {"frac34", 0xBE}, {"times", 0xD7},
    {"bull", 0x95}};

namespace {

bool StartsLine(char c) {
  const unsigned char b = static_cast<unsigned char>(c);
  return (b >= ' ' && b <= 'Z') || EsVocalAcentuadaMayuscula(c);
}

// Decodes the reference at t[p] == '&' into `out`; answers the bytes it
// stood for, 0 when it is none.
size_t DecodeReference(std::string_view t, size_t p, Units& out) {
  const size_t n = t.size();
  const char letter = p + 1 < n ? t[p + 1] : 0;
  const char second = p + 2 < n ? t[p + 2] : 0;
  const bool vowel_or_n = EsVocalMinuscula(letter) || EsVocalMayuscula(letter) || letter == 'n' || letter == 'N';
  if (vowel_or_n && second != 'b' && second != 'B') {
    size_t length = 0;
    const char c = AccentedLetter(letter, t.substr(p + 2, 10 - 1), length);
    if (length != 0) {
      if (p + length < n && t[p + length] == ';') ++length;
      out += UnitOf(c);
      return length;
    }
  }
  if (letter == '#' && p + 2 < n && EsDigito(t[p + 2])) {
    size_t q = p + 2;
    unsigned value = 0;
    while (q < n && EsDigito(t[q])) value = std::min(value * 10 + (t[q++] - '0'), kNoCharacter);
    const int byte = NumericByte(value);
    // Returning 0 makes DecodeReferences copy the '&' as a plain byte and go on from the byte
    // after it.
    if (byte < 0) return 0;
    if (q < n && t[q] == ';') ++q;
    // Brackets from numeric references get kLiteral, like those from &lt; and &gt;, so
    // "&#60;b&#62;" survives RemoveTags as text.
    out += (byte == '<' || byte == '>') ? static_cast<char16_t>(kLiteral | byte) : static_cast<char16_t>(byte);
    return q - p;
  }
  const std::string_view after = t.substr(p + 1, 10);
  for (const NamedReference& ref : kNamed) {
    if (!At(after, 0, ref.name)) continue;
    size_t length = 1 + ref.name.size();
    if (p + length < n && t[p + length] == ';') ++length;
    if (ref.value != 0) {
      out += ref.value;
    } else if (p + length < n && StartsLine(t[p + length])) {
      out += u"\r\n";
    } else {
      out += u' ';
    }
    return length;
  }
  return 0;
}

bool IsTagStart(const Units& t, size_t i) {
  if (t[i] != '<' || i + 1 >= t.size()) return false;
  const char16_t next = t[i + 1];
  // A kLiteral bracket never equals '<' here, and "a < b" fails because a blank follows the
  // bracket.
  return (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || next == '/' || next == '!' || next == '?';
}

// Bytes 0x0A to 0x0D are left out, so a CR or LF right after a tag stays and the line break
// survives.
bool FollowsTag(char16_t u) { return (u >= 0x01 && u <= 0x09) || (u >= 0x0E && u <= 0x20); }

}  // namespace

int NumericByte(unsigned value) {
  if (value >= 1 && value <= 255) return static_cast<int>(value);
  return value < kNoCharacter ? AnsiDeCodigo(value) : -1;
}

bool DeclaresUtf8(std::string_view page) {
  const std::string_view head = page.substr(0, 8192);
  for (size_t at = FindFrom(head, 0, "charset"); at != std::string_view::npos;
       at = FindFrom(head, at + 1, "charset")) {
    size_t i = at + 7;
    while (i < head.size() && (head[i] == ' ' || head[i] == '=' || head[i] == '"' || head[i] == '\'')) ++i;
    if (At(head, i, "utf-8") || At(head, i, "utf8")) return true;
  }
  return false;
}

std::string ReadPage(std::string_view page) {
  std::string t;
  t.reserve(page.size());
  bool skipping = false;
  for (size_t i = 0; i < page.size(); ++i) {
    char c = page[i];
    if (skipping) {
      // While skipping, every byte up to and including the blank is dropped, further line breaks
      // among them, so "uno", CR LF, "   dos" becomes "uno dos".
      if (static_cast<unsigned char>(c) <= 32) continue;
      skipping = false;
    }
    if (c == '\t') c = ' ';
    if (c == '\n') {
      if (i > 0 && page[i - 1] == '\r') continue;  // CR LF is one line break
      c = '\r';
    }
    if (c == ' ' && !t.empty() && t.back() == '\r') {
      t.back() = ' ';
      skipping = true;
      continue;
    }
    t += c;
  }
  return t;
}

void RemoveScripts(std::string& t) {
  constexpr std::string_view kOpen = "<script";
  constexpr std::string_view kClose = "</script";
  size_t w = 0;
  size_t r = 0;
  const size_t n = t.size();
  const std::string_view all(t);
  while (r < n) {
    if (t[r] == '<' && At(all, r, kOpen)) {
      const size_t close = FindFrom(all, r + 1, kClose);
      // With no close, the loop stops, and resize keeps only the bytes before this "<script".
      if (close == std::string_view::npos) break;
      // Skips the close word and one byte more, taken to be its '>', but never past the end.
      r = std::min(close + kClose.size() + 1, n);
      // The bytes kept just before may begin a new "<script" with what
      // follows the removal: read them again.
      const size_t back = std::min(w, kOpen.size() - 1);
      // Moves the last kept bytes (at most six, one short of "<script") to just before r, so that
      // "<scr" + "ipt>" is read as a new opening; memmove is needed because the ranges may
      // overlap.
      std::memmove(&t[r - back], &t[w - back], back);
      w -= back;
      r -= back;
      continue;
    }
    t[w++] = t[r++];
  }
  t.resize(w);
}

void DropBeforeBody(std::string& t) {
  const size_t body = FindFrom(t, 0, "<body");
  if (body != std::string::npos && body > 5) t.erase(0, body);
}

Units DecodeReferences(std::string_view t) {
  Units out;
  out.reserve(t.size());
  const size_t n = t.size();
  for (size_t p = 0; p < n;) {
    if (t[p] == '&') {
      // Units written to out are never read again, so "&amp;lt;" gives the text "&lt;", not a
      // bracket.
      if (const size_t used = DecodeReference(t, p, out); used != 0) {
        p += used;
        continue;
      }
    } else if (t[p] == '<' && p + 1 < n && t[p + 1] == '/') {
      // "</p>" is 4 bytes and "</o:p>" is 6; both end a paragraph with CR LF.
      const size_t length = At(t, p + 2, "p>") ? 4 : At(t, p + 2, "o:p>") ? 6 : 0;
      if (length != 0) {
        out += u"\r\n";
        for (p += length; p < n && t[p] == ' ';) ++p;
        continue;
      }
    }
    out += UnitOf(t[p++]);
  }
  return out;
}

Units RemoveLineBreakTags(const Units& t) {
  Units out;
  out.reserve(t.size());
  for (size_t i = 0; i < t.size();) {
    const size_t length = At(t, i, "<br>") ? 4 : At(t, i, "<br/>") ? 5 : At(t, i, "<br />") ? 6 : 0;
    if (length == 0) {
      out += t[i++];
      continue;
    }
    // Consecutive breaks, or a break after a blank, leave a single blank: "a <br>b" gives "a b".
    if (out.empty() || out.back() != ' ') out += u' ';
    i += length;
  }
  return out;
}

Units RemoveComments(const Units& t) {
  Units out;
  out.reserve(t.size());
  // A failed search means that no "-->" lies ahead of any later "<!--" either, so the rest is
  // copied without searching again.
  bool closes_ahead = true;  // false once a search for "-->" reached the end
  for (size_t i = 0; i < t.size();) {
    if (closes_ahead && At(t, i, "<!--")) {
      const size_t close = FindFrom(t, i + 4, "-->");
      if (close != Units::npos) {
        i = close + 3;
        continue;
      }
      closes_ahead = false;
    }
    out += t[i++];
  }
  return out;
}

Units RemoveTags(const Units& t) {
  Units out;
  out.reserve(t.size());
  size_t i = 0;
  while (i < t.size()) {
    if (!IsTagStart(t, i)) {
      out += t[i++];
      continue;
    }
    const size_t close = t.find(u'>', i + 1);
    // An unclosed tag drops everything from its '<' to the end.
    if (close == Units::npos) break;
    for (i = close + 1; i < t.size() && FollowsTag(t[i]);) ++i;
  }
  return out;
}

Units TidyLineBreaks(const Units& t) {
  // Blanks before CR LF.
  Units a;
  a.reserve(t.size());
  size_t blanks = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == ' ') {
      ++blanks;
      continue;
    }
    if (!IsCrLf(t, i)) a.append(blanks, u' ');
    blanks = 0;
    a += t[i];
  }
  a.append(blanks, u' ');
  // CR LF CR LF becomes CR LF.
  Units b;
  b.reserve(a.size());
  for (size_t i = 0; i < a.size();) {
    // Skips a CR LF when the output already ends with one, so any run of them collapses to a
    // single CR LF.
    if (IsCrLf(a, i) && EndsWithCrLf(b)) {
      i += 2;
      continue;
    }
    b += a[i++];
  }
  // Blanks before CR, then blanks after CR.
  Units c;
  c.reserve(b.size());
  blanks = 0;
  for (char16_t u : b) {
    if (u == ' ') {
      ++blanks;
      continue;
    }
    if (u != kCr) c.append(blanks, u' ');
    blanks = 0;
    c += u;
  }
  c.append(blanks, u' ');
  Units d;
  d.reserve(c.size());
  for (char16_t u : c)
    if (u != ' ' || d.empty() || d.back() != kCr) d += u;
  // Line breaks at the very start.
  size_t start = 0;
  while (start < d.size() && (d[start] == kCr || d[start] == kLf)) ++start;
  return d.substr(start);
}

std::string Finish(const Units& t) {
  std::string out;
  out.reserve(t.size());
  for (char16_t u : t) {
    const char c = ByteOf(u);
    // 0xAB and 0xBB, whether they came from &laquo; and &raquo; or from raw bytes, become '"';
    // ByteOf strips kLiteral, so a decoded bracket becomes a plain '<' or '>'.
    out += (u == 0xAB || u == 0xBB) ? '"' : c;
  }
  // Pops while the last two bytes are both below 0x0E, so "Dos" CR LF ends as "Dos" CR.
  while (out.size() >= 2 && static_cast<unsigned char>(out[out.size() - 1]) < 0x0E &&
         static_cast<unsigned char>(out[out.size() - 2]) < 0x0E)
    out.pop_back();
  return out;
}

}  // namespace text::ansi::html
