/*
 * Turns an HTML page into Windows-1252 text with plain in-place steps. HtmlAAnsi converts a UTF-8
 * page first, reads it with html::ReadPage, widens each byte to one 16-bit unit and drops scripts,
 * then narrows the units back to bytes for html::DropBeforeBody and widens them again. References
 * decodes entities and turns paragraph ends into CR LF; LineBreakTags, Comments and Tags remove
 * markup; Tidy folds blanks and empty lines; html::Finish gives the result. Find and At fold only
 * the page's ASCII letters, so each markup word they are given must be lower case.
 */
#include "text/ansi/literal/html_literal.h"

#include "text/ansi/html_steps.h"
#include "text/ansi/utf8_a_ansi.h"
#include "text/char_classes.h"
#include "text/file_kind.h"

namespace text::ansi::literal {
namespace {

using html::kLiteral;
using html::Units;

char16_t Lower(char16_t u) { return (u >= 'A' && u <= 'Z') ? u + 32 : u; }

// Case-insensitive search of markup `word` in t from `from`.
size_t Find(const Units& t, std::string_view word, size_t from = 0) {
  for (size_t i = from; i + word.size() <= t.size(); ++i) {
    size_t k = 0;
    while (k < word.size() && Lower(t[i + k]) == static_cast<unsigned char>(word[k])) ++k;
    if (k == word.size()) return i;
  }
  return Units::npos;
}

bool At(const Units& t, size_t i, std::string_view word) {
  if (i + word.size() > t.size()) return false;
  for (size_t k = 0; k < word.size(); ++k)
    if (Lower(t[i + k]) != static_cast<unsigned char>(word[k])) return false;
  return true;
}

Units ToUnits(std::string_view s) {
  Units u;
  for (char c : s) u += static_cast<unsigned char>(c);
  return u;
}

void Scripts(Units& t) {
  for (size_t open = Find(t, "<script"); open != Units::npos; open = Find(t, "<script")) {
    const size_t close = Find(t, "</script", open + 1);
    if (close == Units::npos) {
      t.erase(open);
    } else {
      // Erases through the eight units of "</script" plus one more, so "<script>x</script>y" (open
      // 0, close 9) loses 18 units and leaves "y"; with no close the rest of the text goes.
      t.erase(open, close + 8 + 1 - open);
    }
  }
}

// The lower-cased ten characters after t[p].
Units TenAfter(const Units& t, size_t p) {
  Units s = t.substr(p + 1, 10);
  for (auto& u : s) u = Lower(u);
  return s;
}

bool Starts(const Units& s, std::string_view w) { return At(s, 0, w); }

void References(Units& t) {
  const size_t count = t.size();
  // The bound is the smaller of the starting length and the current one, so once an insertion
  // grows the text, units past the starting length are not visited.
  for (size_t p = 0; p < count && p < t.size(); ++p) {
    if (t[p] == '&') {
      const char16_t letter = p + 1 < t.size() ? t[p + 1] : 0;
      const char16_t second = p + 2 < t.size() ? t[p + 2] : 0;
      const char l8 = static_cast<char>(letter);
      // A second unit of 'b' or 'B' (as in "nbsp") skips the accent case and leaves the reference
      // to the named table.
      if (letter < 0x100 && (EsVocalMinuscula(l8) || EsVocalMayuscula(l8) || letter == 'n' || letter == 'N') &&
          second != 'b' && second != 'B') {
        const Units ten = TenAfter(t, p);
        const Units word = ten.substr(1);
        int kind = Starts(word, "acute") ? 0 : Starts(word, "grave") ? 1 : Starts(word, "circ") ? 2 : Starts(word, "tilde") ? 3 : -1;
        if (kind >= 0) {
          const char16_t lower = Lower(letter);
          char16_t result = letter;
          static const char16_t table[4][5] = {{0xE1, 0xE9, 0xED, 0xF3, 0xFA}, {0xE0, 0xE8, 0xEC, 0xF2, 0xF9},
                                               {0xE2, 0xEA, 0xEE, 0xF4, 0xFB}, {0xE3, 0, 0, 0xF5, 0}};
          const std::u16string vowels = u"aeiou";
          const size_t v = vowels.find(lower);
          if (kind == 3 && letter == 'n') result = 0xF1;
          else if (kind == 3 && letter == 'N') result = 0xD1;
          else if (v != std::u16string::npos && table[kind][v] != 0)
            result = (letter >= 'A' && letter <= 'Z') ? table[kind][v] - 32 : table[kind][v];
          // Removes '&', the letter and the five-letter name, or four for "circ"; a tilde on e, i
          // or u finds 0 in the table, so the bare letter is put back.
          t.erase(p, kind == 2 ? 6 : 7);
          if (p < t.size() && t[p] == ';') t.erase(p, 1);
          t.insert(p, 1, result);
          continue;
        }
      }
      if (letter == '#' && p + 2 < t.size() && t[p + 2] >= '0' && t[p + 2] <= '9') {
        size_t q = p + 2;
        unsigned long value = 0;
        while (q < t.size() && t[q] >= '0' && t[q] <= '9') {
          value = value * 10 + (t[q] - '0');
          // Saturates, so a long digit run cannot overflow.
          if (value > html::kNoCharacter) value = html::kNoCharacter;
          ++q;
        }
        if (html::NumericByte(value) >= 0) {
          value = html::NumericByte(value);
          if (q < t.size() && t[q] == ';') t.erase(q, 1);
          t.erase(p, q - p);
          // A '<' or '>' from a numeric reference is stored combined with kLiteral; every other
          // decoded value goes in as the bare unit.
          t.insert(p, 1, (value == '<' || value == '>') ? static_cast<char16_t>(kLiteral | value) : static_cast<char16_t>(value));
          continue;
        }
      }
      const Units ten = TenAfter(t, p);
      // The first name that the ten following units start with wins; a value of 0 inserts CR LF
      // when the next unit is in ' '..'Z' or passes EsVocalAcentuadaMayuscula, and a blank
      // otherwise.
      for (const auto& [name, value] : html::kNamed) {
        if (!Starts(ten, name)) continue;
        t.erase(p, 1 + name.size());
        if (p < t.size() && t[p] == ';') t.erase(p, 1);
        if (value != 0) {
          t.insert(p, 1, value);
        } else {
          const char16_t next = p < t.size() ? t[p] : 0;
          const bool line = (next >= ' ' && next <= 'Z') || (next < 0x100 && EsVocalAcentuadaMayuscula(static_cast<char>(next)));
          t.insert(p, line ? u"\r\n" : u" ");
        }
        break;
      }
    } else if (t[p] == '<' && p + 1 < t.size() && t[p + 1] == '/') {
      const Units rest = TenAfter(t, p + 1);
      // "</p>" and "</o:p>" become CR LF, and any blanks after them are dropped.
      const size_t length = Starts(rest, "p>") ? 4 : Starts(rest, "o:p>") ? 6 : 0;
      if (length != 0) {
        t.replace(p, length, u"\r\n");
        while (p + 2 < t.size() && t[p + 2] == ' ') t.erase(p + 2, 1);
      }
    }
  }
}

void LineBreakTags(Units& t) {
  for (size_t p = 0; p < t.size(); ++p) {
    const size_t length = At(t, p, "<br>") ? 4 : At(t, p, "<br/>") ? 5 : At(t, p, "<br />") ? 6 : 0;
    if (length == 0) continue;
    t.erase(p, length);
    // A break becomes one blank unless a blank already precedes it; in that case p stays put, so
    // consecutive breaks are all checked.
    if (p == 0 || t[p - 1] != ' ') {
      t.insert(p, 1, u' ');
    } else {
      --p;
    }
  }
}

void Comments(Units& t) {
  size_t from = 0;
  for (size_t open = Find(t, "<!--", from); open != Units::npos; open = Find(t, "<!--", from)) {
    const size_t close = Find(t, "-->", open + 4);
    // An unterminated comment ends the pass and stays in the text.
    if (close == Units::npos) break;
    t.erase(open, close + 3 - open);
    from = open;
  }
}

void Tags(Units& t) {
  for (size_t p = 0; p < t.size();) {
    const char16_t next = p + 1 < t.size() ? t[p + 1] : 0;
    const bool opens = t[p] == '<' && ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') ||
                                       next == '/' || next == '!' || next == '?');
    if (!opens) {
      ++p;
      continue;
    }
    const size_t close = t.find(u'>', p);
    // A '<' with no later '>' cuts the text to its end; the control and blank units right after a
    // tag go with it, but 0x0A..0x0D stay.
    t.erase(p, close == Units::npos ? Units::npos : close + 1 - p);
    while (p < t.size() && ((t[p] >= 0x01 && t[p] <= 0x09) || (t[p] >= 0x0E && t[p] <= 0x20))) t.erase(p, 1);
  }
}

void ReplaceAll(Units& t, const Units& from, const Units& to) {
  // Each search starts over; every replacement Tidy asks for shortens the text, so the loop ends,
  // e.g. "a \r\n\r\nb" becomes "a\r\nb".
  for (size_t at = t.find(from); at != Units::npos; at = t.find(from)) t.replace(at, from.size(), to);
}

void Tidy(Units& t) {
  ReplaceAll(t, u" \r\n", u"\r\n");
  ReplaceAll(t, u"\r\n\r\n", u"\r\n");
  ReplaceAll(t, u" \r", u"\r");
  ReplaceAll(t, u"\r ", u"\r");
  while (!t.empty() && (t[0] == '\r' || t[0] == '\n')) t.erase(0, 1);
}

}  // namespace

std::string HtmlAAnsi(std::string_view pagina) {
  std::string decoded;
  if (html::DeclaresUtf8(pagina) || EsUtf8Multibyte(pagina)) {
    decoded = Utf8AAnsi(pagina);
    pagina = decoded;
  }
  std::string read = html::ReadPage(pagina);
  Units t = ToUnits(read);
  Scripts(t);
  std::string bytes;
  for (char16_t u : t) bytes += static_cast<char>(u);
  html::DropBeforeBody(bytes);
  t = ToUnits(bytes);
  References(t);
  LineBreakTags(t);
  Comments(t);
  Tags(t);
  Tidy(t);
  return html::Finish(t);
}

}  // namespace text::ansi::literal
