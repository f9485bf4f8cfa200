#include "text/braille/codigo_braille.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace text::braille {
namespace {

std::vector<std::string> Lines(const std::string& code) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = code.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(code.substr(start, end - start));
  }
  EXPECT_EQ(start, code.size()) << "every line ends in CR LF";
  return lines;
}

std::string Code(const std::string& text, int columns = 42) {
  std::optional<std::string> code = CodigoBraille(text, columns, 28);
  EXPECT_TRUE(code.has_value()) << text;
  return code.value_or("");
}

bool IsPageLine(const std::string& line, int columns) {
  const size_t sign = line.find_first_not_of(' ');
  return line.size() == static_cast<size_t>(columns) - 1 && sign != std::string::npos && line[sign] == '#' &&
         line.find_first_not_of("abcdefghij", sign + 1) == std::string::npos;
}

struct Case {
  std::string text, braille;  // braille: lines joined by '\n'
};

std::string Joined(const std::string& code) {
  std::string out;
  for (const std::string& line : Lines(code)) out += (out.empty() ? "" : "\n") + line;
  return out;
}

TEST(CodigoBrailleTest, SignsNumbersAndCapitals) {
  const Case cases[] = {
      {"Hola \xD1" "and\xFA 12\xBA.", "{hola {7and) #,;o."},
      {"en 2005", "en #bjje"},
      {"el 1\xAA y el 10\xBA", "el #,a y el #,>o"},
      {"\xBFQu\xE9? \xA1S\xED! (\xF1u) \xAB" "a/b\xBB \"c\" \xDA", "?{qu$? +{s/+ 27u| <a\xED" "b< <c< {)"},
      {"\xC1ngel \xC9l \xCDo \xD3scar \xDAlt", "{(ngel {$l {/o {0scar {)lt"},
      {"1.234,5 y 3/4", "#a.#bcd,#e y #c\xED#d"},
      {"la ONU", "la {o{n{u"},
      {"\xC0 \xFC # { \t x", "\xC0 \xFC # { \t x"},  // other bytes stay
  };
  for (const Case& c : cases) EXPECT_EQ(Joined(Code(c.text)), c.braille) << c.text;
}

TEST(CodigoBrailleTest, LayoutOfLines) {
  const Case cases[] = {
      // Every later line opens with a blank; a paragraph (after '.' or an
      // empty line) with three; two leading blanks are kept.
      {"Uno.\r\ndos\r\n\r\ntres\r\n  cuatro\r\n", "{uno.\n   dos\n\n   tres\n  cuatro"},
      // Leading control bytes and blanks go; the text keeps two blanks.
      {"\r\n\t\x01     hola mundo", "  hola mundo"},
      // At most two empty lines in a row; trailing blanks go.
      {"fin.   \r\n\r\n   \r\n\r\n\r\notro", "fin.\n\n\n   otro"},
      // Blanks stand alone past the fourth column only.
      {"uno    dos    tres", "uno  dos tres"},
      // A separator line and a dot leader shrink to three signs; the words
      // before a dot leader stay.
      {"T\xCDTULO\r\n    ==============================\r\nCap\xEDtulo primero .......... 7",
       "{t{/{t{u{l{o\n ===\n {cap/tulo primero ... #g"},
      // Nine equal signs, or a run inside a word, stay as they are.
      {"a =========\r\nb x==========", "a =========\n b x=========="},
  };
  for (const Case& c : cases) EXPECT_EQ(Joined(Code(c.text)), c.braille) << c.text;
}

TEST(CodigoBrailleTest, TooShortTextsGiveNothing) {
  for (std::string text : {"", "abcd", "\r\n\r\nab", "\t\x01" "abc", "\x01\x02\x03\x04\x05\x06"}) {
    EXPECT_FALSE(CodigoBraille(text, 34, 28).has_value()) << text;
  }
  EXPECT_EQ(Code("abcde"), "abcde\r\n");
  EXPECT_EQ(Code("ab\r\nc"), "ab\r\n c\r\n");  // the break counts as two
}

TEST(CodigoBrailleTest, OddInputsKeepTheirShape) {
  // A 100 KB line without a blank stays one line, whole.
  std::string word;
  for (int i = 0; i < 100000; ++i) word += static_cast<char>('a' + i % 26);
  EXPECT_EQ(Code(word + "\r\nfin", 34), word + "\r\n fin\r\n");
  // Ordinal signs with no number before them stay as they are.
  EXPECT_EQ(Joined(Code("\xBA" "12\xAA hola \xAA")), "\xBA#,;a hola \xAA");
  // Every byte value: each line ends in CR LF and holds no other CR or LF.
  std::string bytes;
  for (int round = 0; round < 40; ++round)
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>((b * 37 + round) % 256);
  for (int columns : {34, 42}) {
    for (const std::string& line : Lines(Code(bytes, columns))) {
      EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << columns;
    }
  }
}

TEST(CodigoBrailleTest, AnyLineBreakReadsAsCrLf) {
  const std::string crlf = "Primera l\xEDnea.\r\nSegunda\r\n\r\n\r\n\r\nTercera 12\r\nfin";
  std::string cr = crlf, lf = crlf;
  for (size_t i; (i = cr.find("\r\n")) != std::string::npos;) cr.replace(i, 2, "\r");
  for (size_t i; (i = lf.find("\r\n")) != std::string::npos;) lf.replace(i, 2, "\n");
  const std::string expected = Code(crlf, 34);
  EXPECT_EQ(Code(cr, 34), expected);
  EXPECT_EQ(Code(lf, 34), expected);
  EXPECT_EQ(Lines(expected).size(), 6u);
}

TEST(CodigoBrailleTest, WrapsAtTheWidthInWrittenCells) {
  // Lines hold at most W - 2 cells: 32 of 34.
  EXPECT_EQ(Joined(Code("abcdefghij klmnopqrst uvwxyzabcd efghijklmn", 34)),
            "abcdefghij klmnopqrst uvwxyzabcd\n efghijklmn");
  // The capital sign takes a cell: "uvwxyzabcd" no longer fits.
  EXPECT_EQ(Joined(Code("Abcdefghij klmnopqrst uvwxyzabcd efghijklmn", 34)),
            "{abcdefghij klmnopqrst\n uvwxyzabcd efghijklmn");
  // A wrap after a sentence end is no paragraph.
  EXPECT_EQ(Joined(Code("abcdefghij klmnopqrst uvwxyzabc. efghijklmn", 34)),
            "abcdefghij klmnopqrst uvwxyzabc.\n efghijklmn");
  // A word longer than the line stands alone.
  std::string long_word;
  for (int i = 0; i < 50; ++i) long_word += static_cast<char>('a' + i % 26);
  EXPECT_EQ(Joined(Code("palabras y " + long_word + " fin", 34)), "palabras y\n " + long_word + "\n fin");

  // Capitals and numbers never push a line past the width.
  std::string text;
  for (int i = 0; i < 300; ++i) text += (i % 3 ? "UNESCO 1999 " : "la ONU en 12\xBA ") + std::to_string(i) + " ";
  for (int columns : {34, 42}) {
    for (const std::string& line : Lines(Code(text, columns))) {
      EXPECT_LE(line.size(), static_cast<size_t>(columns) - (IsPageLine(line, columns) ? 1 : 2)) << line;
    }
  }
}

TEST(CodigoBrailleTest, PagesOf28Lines) {
  EXPECT_EQ(LineaDePagina(10, 34), std::string(30, ' ') + "#aj");
  std::string text;
  for (int i = 0; i < 60; ++i) text += "linea\r\n";
  for (int columns : {34, 42}) {
    const std::vector<std::string> lines = Lines(Code(text, columns));
    ASSERT_EQ(lines.size(), 62u);
    EXPECT_EQ(lines[27], std::string(columns - 3, ' ') + "#b");
    EXPECT_EQ(lines[55], std::string(columns - 3, ' ') + "#c");
    for (size_t i : {0, 26, 28, 54, 56, 61}) EXPECT_NE(lines[i].find("linea"), std::string::npos) << i;
  }
}

// Every line of a real book stays within the width and page lines come every
// 28 lines.
TEST(CodigoBrailleTest, BookWithinWidthAndPages) {
  const std::filesystem::path book =
      std::filesystem::path(ORB_SHARED_DIR) / "corpus/texts/es_trafalgar_galdos.cp1252.txt";
  if (!std::filesystem::exists(book)) GTEST_SKIP() << "corpus not present: " << book;
  std::ifstream in(book, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  for (int columns : {34, 42}) {
    const std::vector<std::string> lines = Lines(Code(text, columns));
    ASSERT_GT(lines.size(), 1000u);
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      const bool page_line = i % 28 == 27;
      EXPECT_EQ(IsPageLine(line, columns), page_line) << i << ": " << line;
      if (line.size() > static_cast<size_t>(columns) - 2 && !page_line) {
        // Only a single word too long for any line.
        std::istringstream words(line);
        std::string word, longest;
        while (words >> word) longest = std::max(longest, word, [](auto& a, auto& b) { return a.size() < b.size(); });
        EXPECT_GT(longest.size() + 10, static_cast<size_t>(columns) - 2) << i << ": " << line;
      }
    }
  }
}

}  // namespace
}  // namespace text::braille
