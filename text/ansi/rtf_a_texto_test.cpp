/*
 * Checks RtfATexto against inline RTF snippets and against corpus documents, with each corpus test
 * getting its file through ORB_CORPUS_OR_SKIP. Inline cases compare the whole output; corpus cases
 * either compare it whole or look for passages that must be kept or dropped.
 */
#include "text/ansi/rtf_a_texto.h"

#include <gtest/gtest.h>

#include "text/ansi/corpus.h"

namespace text::ansi {
namespace {

using namespace std::string_literals;

TEST(RtfATexto, UnicodeCharactersAndTheirFallbacks) {
  ORB_CORPUS_OR_SKIP(rtf, "docs/rtf/xx-unicode-uc.rtf");
  EXPECT_EQ(RtfATexto(rtf), "\x93hi\x94\x91hi\x92?a\xE4\r\n");
}

// In the last case the malformed \'zz consumes only \', so "zz" stays as text, and the lone
// trailing backslash reads nothing.
TEST(RtfATexto, BodyTextOnly) {
  const struct {
    const char* what;
    std::string rtf;
    std::string text;
  } cases[] = {
      {"tables of fonts and colours, info",
       R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}{\colortbl;\red0;}{\info{\title T}}Hola\par})", "Hola\r\n"},
      {"hidden text and \\* destinations",
       R"({\rtf1 a{\v oculto}b\v no\v0 c{\*\generator W;}{\*\unknown x}d})", "abcd"},
      {"field code goes, result stays",
       R"({\rtf1 Ver {\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt enlace}}.})", "Ver enlace."},
      {"escapes and signs", R"({\rtf1 \{a\}\\b\~c\-d\_e\emdash\lquote x\rquote\tab y\line z})",
       "{a}\\b\xA0" "cd-e\x97\x91x\x92\ty\r\nz"},
      {"binary data is passed over", "{\\rtf1 a\\bin4 }{\\b}c}", "ac"},
      {"pictures and objects", R"({\rtf1 a{\pict\pngblip 89504e47}{\object{\*\objdata 0102}{\result r}}b})", "ab"},
      {"code page of the document", "{\\rtf1\\ansi\\ansicpg850 ma\\'a4" "ana \xA4}", "ma\xF1" "ana \xF1"},
      {"headers, footers, footnotes", R"({\rtf1{\header H}{\footer F}T{\footnote N}.})", "T."},
      {"cut short", "{\\rtf1 texto {\\b negri", "texto negri"},
      {"not RTF at all", "%PDF-1.4 \\'zz \\", "%PDF-1.4 zz "},
  };
  // In the binary case the blank after \bin4 is the delimiter, the next four bytes "}{\b" are
  // skipped, and the following '}' closes the outer group, so 'c' is text; in the code-page case
  // the escaped byte and the raw byte come out alike through the 850 table.
  for (const auto& c : cases) EXPECT_EQ(RtfATexto(c.rtf), c.text) << c.what;
}

TEST(RtfATexto, NestedCellsStayApart) {
  ORB_CORPUS_OR_SKIP(rtf, "docs/rtf/en-table-nested.rtf");
  EXPECT_EQ(RtfATexto(rtf),
            "Level two before\r\nDeep A\tDeep B\t\r\nDeep C\tDeep D\t\r\nLevel two after\t\r\n"
            "Outer after\t\r\nOutside table\r\n");
}

// The link's field result must stay while its field code, a hex run, the theme data and a
// font-table name are gone.
TEST(RtfATexto, LicenceKeepsLinkTextWithoutCodesOrThemeData) {
  ORB_CORPUS_OR_SKIP(rtf, "docs/rtf/es-licencia-word2013.rtf");
  const std::string text = RtfATexto(rtf);
  EXPECT_NE(text.find("Esta obra est\xE1 licenciada bajo la Licencia Creative Commons"), std::string::npos);
  EXPECT_NE(text.find("http://creativecommons.org/licenses/by-nc-nd/4.0/"), std::string::npos);
  EXPECT_EQ(text.find("HYPERLINK"), std::string::npos);
  EXPECT_EQ(text.find("00d0c9ea79f9bace"), std::string::npos);
  EXPECT_EQ(text.find("504b0304"), std::string::npos) << "theme data left in";
  EXPECT_EQ(text.find("Times New Roman"), std::string::npos);
}

// The footnote's text must not appear, although the body around it does.
TEST(RtfATexto, FootnotesLeftOut) {
  ORB_CORPUS_OR_SKIP(rtf, "docs/rtf/en-footnote.rtf");
  const std::string text = RtfATexto(rtf);
  EXPECT_NE(text.find("Mead's landmark study has been amply annotated. It was her work"), std::string::npos);
  EXPECT_EQ(text.find("Sahlins"), std::string::npos);
}

}  // namespace
}  // namespace text::ansi
