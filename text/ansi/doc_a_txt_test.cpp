#include "text/ansi/doc_a_txt.h"

#include <gtest/gtest.h>

#include "text/ansi/corpus.h"
#include "text/ansi/literal/doc_literal.h"
#include "text/ansi/word_binary.h"

namespace text::ansi {
namespace {

using namespace std::string_literals;

TEST(DocATxt, ReadsTheBodyOfWordDocuments) {
  ORB_CORPUS_OR_SKIP(doc, "docs/doc/en-footnotes-endnotes.doc");
  EXPECT_EQ(DocATxtDirecto(doc, "notas.doc"),
            "Endnotes and footnotes test\r\n\r\nParagraph 1 \r\n\r\nParagraph 2 \r");
}

TEST(DocATxt, SurvivesEveryCorpusDocument) {
  const struct {
    const char* file;
    std::string present;
    std::string absent;
  } cases[] = {
      {"en-revisions-unicode.doc", "This is a test of reviewing", "\x13"},
      {"en-unicode-headers-footers.doc", " EUR - \x80\r\n", "\x02"},
      {"en-unicode-headers-footers.doc", "Moli\xE8re", "\x01"},
      {"fr-tables-fields-headers.doc", "Constructeur newFwClient (r\xE9" "f\xE9rence", "DOCPROPERTY"},
      {"zh-wps-fastsaved.doc", "This is a test for parsing the Word file in node.", "\0"s},
  };
  for (const auto& c : cases) {
    ORB_CORPUS_OR_SKIP(doc, "docs/doc/"s + c.file);
    const std::string text = DocATxtDirecto(doc, c.file);
    EXPECT_NE(text.find(c.present), std::string::npos) << c.file;
    EXPECT_EQ(text.find(c.absent), std::string::npos) << c.file;
    for (size_t cut : {doc.size() / 2, size_t{700}, size_t{0}})  // damaged copies end as text too
      EXPECT_FALSE(DocATxtDirecto(doc.substr(0, cut), c.file).empty()) << c.file << " cut at " << cut;
  }
}

// A file that only looks like a Word document: the words that mark where
// text starts all lie in its first 512 bytes.
TEST(DocATxt, NoTextStartGivesTheMessageLine) {
  std::string fake = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 el  la  the "s;
  fake.resize(2000, 'x');
  EXPECT_EQ(DocATxtDirecto(fake, "C:\\libros\\falso.doc"),
            "ORBALINE no pudo extraer texto de C:\\libros\\falso.doc.\r");
  EXPECT_FALSE(TextoDeWordBinario(fake));
}

// The plain reading, on an 8-bit document made by hand: header bytes, a zero
// before the text, a field, a numbered field separator, page headers after a
// PAGE field, and the CR + zero where the text ends.
TEST(DocATxt, PlainReadingFindsCutsAndCleans) {
  std::string doc(600, '\x01');
  doc += "\0Este es el libro\t que empieza aqu\xED.\r"s;
  doc += "Ver \x13 HYPERLINK \"x\" \x14" "el enlace\x15 y\x1E" "fin.\r"s;
  doc += "Nota\x13 SEQ\x01\x14" "12\x0E\x0F" "fin\r"s;
  doc += "Cuerpo final del texto.\r"s;
  doc += "\x13 PAGE 3\r"s;
  doc += "\r\0cola binaria"s;
  const std::string text = LimpiarTextoDoc(LeerDocPorPalabras(doc, "x.doc"));
  EXPECT_EQ(text,
            "Este es el libro  que empieza aqu\xED.\r\n"
            "Ver el enlace  y-fin.\r\n"
            "Nota12fin\r\n"
            "Cuerpo final del texto.\r");
  EXPECT_EQ(text, literal::LimpiarTextoDoc(literal::LeerDocPorPalabras(doc, "x.doc")));
}

TEST(DocATxt, CleanUp) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"a\tb\x1E" "c\x07" "d\re", "a b-c d\r\ne\r"},
      {"\r\n\x01texto\x02\x03", " texto  \r"},
      {"x\x13 CODIGO\x14resultado\x15.", "xresultado .\r"},
      {"x\x13" "CODIGO\x14resultado", "x CODIGO\x14resultado\r"},
      {"ab", "ab\r"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LimpiarTextoDoc(c.in), c.out);
    EXPECT_EQ(literal::LimpiarTextoDoc(c.in), c.out);
  }
}

}  // namespace
}  // namespace text::ansi
