/*
 * Checks DtbookAAnsi on a small inline DTBook and on a corpus book. The expectations are that each
 * block ends with CR LF, table cells are split by TAB, a formula is read by its alttext, images
 * are dropped, the title comes from the dc:Title meta, and markup that is no DTBook sets `error`.
 */
#include <gtest/gtest.h>

#include "text/ansi/corpus.h"
#include "text/books/dtbook_a_ansi.h"

namespace text::books {
namespace {

TEST(DtbookAAnsi, BlocksOnTheirOwnLinesFormulasSpokenNothingLoaded) {
  const LibroLeido l = DtbookAAnsi(
      "<?xml version=\"1.0\"?>\n<!DOCTYPE dtbook SYSTEM \"http://example.invalid/dtbook.dtd\" "
      "[<!ENTITY ext SYSTEM \"file:///etc/hostname\">]>\n"
      "<dtbook xmlns=\"http://www.daisy.org/z3986/2005/dtbook/\" xmlns:m=\"http://www.w3.org/1998/Math/MathML\">"
      "<head><meta name=\"dc:Title\" content=\"Powers\"/></head><book><bodymatter><level1>"
      "<pagenum>278</pagenum><h1>Powers <em>of</em> products</h1><p>Café &ext; costs"
      "<m:math alttext=\"2 squared\"><m:msup><m:mn>2</m:mn><m:mn>2</m:mn></m:msup></m:math>.</p>"
      "<list><li>one</li><li>two</li></list><imggroup><img src=\"a.png\" alt=\"x\"/></imggroup>"
      "<table><tr><td>a</td><td>b</td></tr></table></level1></bodymatter></book></dtbook>");
  ASSERT_TRUE(l.error.empty());
  EXPECT_EQ(l.titulo, "Powers");
  // The é of "Café" is the single byte 0xE9 in Windows-1252. The external entity reference &ext;
  // adds nothing, since it is never loaded. The alttext is set off by blanks, which leaves a blank
  // before the final period.
  EXPECT_EQ(l.texto, "278\r\nPowers of products\r\nCaf\xE9 costs 2 squared .\r\none\r\ntwo\r\na\tb\r\n");
  // An HTML document parses as XML but is no DTBook, so only `error` is checked.
  EXPECT_FALSE(DtbookAAnsi("<html><body/></html>").error.empty());
}

TEST(DtbookAAnsi, TheTextOnlyCorpusBook) {
  ORB_CORPUS_OR_SKIP(bytes, "daisy3/en-mathml-textonly/MathML_Sample2.xml");
  const LibroLeido l = DtbookAAnsi(bytes);
  ASSERT_TRUE(l.error.empty());
  EXPECT_EQ(l.texto.find("\r\n5-9 Powers of Products and Quotients\r\n") != std::string::npos, true);
  EXPECT_NE(l.texto.find("Left parenthesis 2 squared right parenthesis cubed"), std::string::npos);
  // No '<' anywhere in the text means no markup reached it.
  EXPECT_EQ(l.texto.find('<'), std::string::npos);
}

}  // namespace
}  // namespace text::books
