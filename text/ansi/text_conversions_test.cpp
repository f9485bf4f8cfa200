// DOS and UTF-8 texts to Windows-1252.
#include <gtest/gtest.h>

#include "text/ansi/ascii_a_ansi.h"
#include "text/ansi/corpus.h"
#include "text/ansi/utf8_a_ansi.h"
#include "text/file_kind.h"

namespace text::ansi {
namespace {

// Each DOS mark becomes its Windows-1252 byte, while ASCII letters and CR LF are left as they are.
TEST(ASCIIAANSI, ConvertsSpanishDosText) {
  EXPECT_EQ(ASCIIAANSI("\xA8" "Ma\xA4" "ana?\r\n\xAD\xB5" "frica y \xE0rgano!\r\n\xAE" "x\xAF \xB3\xFF"),
            "\xBFMa\xF1" "ana?\r\n\xA1\xC1" "frica y \xD3rgano!\r\n\xABx\xBB \xA6\xA0");
}

TEST(ASCIIAANSI, TrafalgarInDosTextBecomesItsWindowsCopy) {
  ORB_CORPUS_OR_SKIP(dos, "texts/es_trafalgar_galdos.cp850.txt");
  ORB_CORPUS_OR_SKIP(ansi, "texts/es_trafalgar_galdos.cp1252.txt");
  // The kind sniffed from the first kKindSniffBytes bytes must be "asc" for the DOS copy.
  EXPECT_EQ(KindOfContent(std::string_view(dos).substr(0, kKindSniffBytes)), "asc");
  // EXPECT_TRUE on the comparison keeps a failure from printing both whole books.
  EXPECT_TRUE(ASCIIAANSI(dos) == ansi);
}

// Texts whose first lines the kind judgement takes for DOS text.
TEST(ASCIIAANSI, TellsDosTextFromWindowsTextWithTheSameMarks) {
  const struct {
    const char* what;
    std::string text;
    bool dos;
  } cases[] = {
      {"Spanish DOS text", "El ni\xA4o y la ma\xA4" "ana, el caf\x82 \xA0" "cido.", true},
      {"DOS text with an accented capital", "ACCI\xE0N: el ni\xA4o", true},
      {"English text with a pound sign and quotes", "GBP - \xA3\r\nwe\x92ll see Moli\xE8re, Pr\xE9" "cieuses", false},
      {"French text with no-break spaces", "Attention\xA0: d\xE9j\xE0 l\xE0\xA0!", false},
  };
  // The two DOS texts must read as DOS, and the two Windows-1252 texts with accented bytes must
  // not.
  for (const auto& c : cases) EXPECT_EQ(LeeComoDos(c.text), c.dos) << c.what;
  // The corpus check comes after the inline cases so that they are checked first.
  ORB_CORPUS_OR_SKIP(dos, "texts/es_trafalgar_galdos.cp850.txt");
  EXPECT_TRUE(LeeComoDos(dos));
}

TEST(Utf8AAnsi, Characters) {
  const struct {
    std::string utf8, ansi;
  } cases[] = {
      {"\xEF\xBB\xBF" "a\xC3\xB1" "o \xE2\x82\xAC \xE2\x80\x94", "a\xF1o \x80 \x97"},
      {"\xEF\xAC\x81n \xEF\xAC\x82or \xEF\xAC\x83" "cio", "fin flor ffi" "cio"},
      {"\xE4\xB8\xAD \xF0\x9F\x98\x80 \xEF\xBF\xBD", "? ? ?"},
      {"\xC5\x81\xC3\xB3" "d\xC5\xBA \xC4\x81 \xE1\xBB\x87", "L\xF3" "dz a e"},      // closest letters
      {"a\xE2\x80\x8B" "b\xE2\x80\x89" "c\xE2\x80\x90" "d", "ab c-d"},  // zero-width, thin space, hyphen
      {"latin-1 \xF1 \xC3", "latin-1 \xF1 \xC3"},  // not UTF-8: bytes kept
      {"l\xC3\xADnea\r\n", "l\xEDnea\r\n"},
  };
  // Covers the BOM, ligatures, characters with no form, stripped marks, zero-width and thin
  // spaces, a hyphen, non-UTF-8 bytes and CR LF.
  for (const auto& c : cases) EXPECT_EQ(Utf8AAnsi(c.utf8), c.ansi);
}

TEST(Utf8AAnsi, TrafalgarInUtf8BecomesItsWindowsCopy) {
  ORB_CORPUS_OR_SKIP(utf8, "texts/es_trafalgar_galdos.utf8.txt");
  ORB_CORPUS_OR_SKIP(ansi, "texts/es_trafalgar_galdos.cp1252.txt");
  // A UTF-8 file gets no kind from KindOfContent, while EsUtf8Multibyte accepts the same prefix.
  EXPECT_EQ(KindOfContent(std::string_view(utf8).substr(0, kKindSniffBytes)), "");
  EXPECT_TRUE(EsUtf8Multibyte(utf8.substr(0, kKindSniffBytes)));
  EXPECT_TRUE(Utf8AAnsi(utf8) == ansi);
}

}  // namespace
}  // namespace text::ansi
