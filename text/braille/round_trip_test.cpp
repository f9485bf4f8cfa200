// Braille code written and read back: what the reader gets is the text.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "text/ansi/braille_a_ansi.h"
#include "text/braille/codigo_braille.h"

namespace text::braille {
namespace {

// The text read back, its line breaks and runs of blanks as single blanks:
// the reader joins lines with a blank and keeps the blank that opens a line
// beginning with a capital.
std::string RoundTrip(const std::string& text, int columns) {
  const std::string back = ansi::BrailleAANSI(CodigoBraille(text, columns, 28).value_or(""));
  std::string out;
  for (char c : back) {
    const bool blank = c == ' ' || c == '\r' || c == '\n';
    if (!blank) out += c;
    else if (!out.empty() && out.back() != ' ') out += ' ';
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

TEST(RoundTripTest, SentencesComeBackUnchanged) {
  const std::string sentences[] = {
      "Hola \xD1" "and\xFA, el ni\xF1o ping\xFCino.",
      "\xC1ngel, \xC9rica, \xCDtaca, \xD3scar y \xDArsula comen ma\xEDz y caf\xE9.",
      "La ONU y la UNESCO est\xE1n en Par\xEDs.",
      "En 2005 costaba 1.234,5 euros y ahora 3/4 de eso.",
      "Vive en el 12\xBA piso por 1\xAA vez.",
      "\xBFQu\xE9 hora es? \xA1Qu\xE9 tarde!",
      "Dijo \"basta\" (y se fue).",
      "Un texto largo que ocupa varias l\xEDneas de Braille para ver que las palabras partidas al final "
      "de cada l\xEDnea vuelven a juntarse sin perder ninguna palabra ni su orden.",
  };
  for (const std::string& s : sentences) {
    for (int columns : {34, 42}) EXPECT_EQ(RoundTrip(s, columns), s) << columns;
  }
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  // Letter case aside (the reader takes "{vi7a", Viña, for the numeral VI),
  // and guillemets written as the one quotation sign.
  for (std::string w; in >> w;) {
    for (char& c : w) {
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (c == '\xAB' || c == '\xBB') c = '"';
    }
    words.push_back(w);
  }
  return words;
}

// A whole book there and back keeps its words in order; only lines that
// open with a word read as a Roman numeral ("Vi", "XI") are dropped by the
// reading rules, on purpose.
TEST(RoundTripTest, BookKeepsItsWordsInOrder) {
  const std::filesystem::path book =
      std::filesystem::path(ORB_SHARED_DIR) / "corpus/texts/es_trafalgar_galdos.cp1252.txt";
  if (!std::filesystem::exists(book)) GTEST_SKIP() << "corpus not present: " << book;
  std::ifstream in(book, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  const std::vector<std::string> original = Words(text);
  for (int columns : {34, 42}) {
    const std::vector<std::string> back = Words(RoundTrip(text, columns));
    // `back` is `original` with a few words left out or changed: each word
    // read back is looked for a little further on in the original.
    size_t o = 0, missing = 0, changed = 0;
    std::string shown;
    for (const std::string& w : back) {
      size_t found = o;
      while (found < original.size() && found < o + 60 && original[found] != w) ++found;
      if (found < original.size() && original[found] == w) {
        missing += found - o;
        o = found + 1;
      } else {
        ++changed;
        if (changed <= 10) shown += w + " ";
      }
    }
    missing += original.size() - o;
    EXPECT_LT(changed * 5000, original.size()) << changed << " words changed, such as: " << shown;
    EXPECT_LT(missing * 500, original.size()) << missing << " of " << original.size() << " words lost";
  }
}

}  // namespace
}  // namespace text::braille
