/*
 * Checks HtmlAAnsi against the exact expected text for hand-made pages, and runs the same pages
 * through literal::HtmlAAnsi, so the one-pass version and the step-by-step one must agree byte for
 * byte. Corpus pages are checked only for phrases that must appear and for markup, references or
 * UTF-8 bytes that must not.
 */
#include "text/ansi/html_a_ansi.h"

#include <gtest/gtest.h>

#include "text/ansi/corpus.h"
#include "text/ansi/literal/html_literal.h"
#include "text/file_kind.h"

namespace text::ansi {
namespace {

// One hand-made page: `what` names the case in failure messages, and `text` is the exact
// Windows-1252 answer expected.
struct Case {
  const char* what;
  std::string page;
  std::string text;
};

TEST(HtmlAAnsi, TurnsPagesIntoPlainText) {
  // &#300; and &uuml; stay as written because neither has a byte here. &etilde; loses its accent
  // because the tilde row has no e. &nbsp; before the capital L becomes CR LF, while between words
  // it becomes a blank. &raquo; gives 0xBB, which Finish turns into a double quote.
  const Case cases[] = {
      {"accent references", "&Aacute;&aacute;&Ntilde;&#241;&#300;&uuml;&amp;",
       "\xC1\xE1\xD1\xF1&#300;&uuml;&"},
      {"grave, circ, tilde", "&egrave;&Ocirc;&atilde;&etilde;x", "\xE8\xD4\xE3" "ex"},
      {"no-break space before a capital", "fin.&nbsp;Luego", "fin.\r\nLuego"},
      {"no-break space between words", "dos&nbsp;palabras, m&aacute;s&nbsp;\xA1s\xED!", "dos palabras, m\xE1s \xA1s\xED!"},
      {"signs spelt as names", "&iquest;Qu&eacute;&mdash;dijo?&raquo;", "\xBFQu\xE9\x97" "dijo?\""},
      {"code points with a Windows form", "&#8216;x&#8217; &#8364;", "\x91x\x92 \x80"},
      {"a page with no body keeps its head", "<html><head><title>El libro</title></head></html>", "El libro"},
      {"a bare '<' is text", "<body>a < b y c > d</body>", "a < b y c > d"},
      {"escaped brackets are text", "<body>Juan &lt;juan@ejemplo.org&gt; y &#60;b&#62;</body>",
       "Juan <juan@ejemplo.org> y <b>"},
      {"paragraph ends", "<body><p>Uno</p>   <p>Dos</p></body>", "Uno\r\nDos\r"},
      {"line break tags", "<body>uno<br>dos <BR>tres<br />cuatro<br/>cinco</body>", "uno dos tres cuatro cinco"},
      {"scripts", "<body>a<SCRIPT>var s = '<b>';</script>b<script>nunca", "ab"},
      {"comments, closed and not", "<body>a<!-- <b> -->b<!-- sin fin", "ab"},
      {"indented lines join the line before", "uno\r\n   dos\r\ntres", "uno dos\rtres"},
      {"tags take the blanks after them", "<body><b> negrita</b> fin</body>", "negritafin"},
      {"no empty lines, no blank at line ends", "<body><p>a </p><p></p><p> b</p>\r\n</body>", "a\r\nb\r"},
      {"trailing line breaks", "<body>fin</p>\r\n\r\n</body>", "fin\r"},
      {"UTF-8 page", "<meta charset=\"utf-8\"><body>\xC3\x91" "and\xC3\xBA \xE2\x82\xAC \xEF\xAC\x81n</body>",
       "\xD1" "and\xFA \x80 fin"},
      {"UTF-8 without a declaration", "<body>ma\xC3\xB1" "ana</body>", "ma\xF1" "ana"},
      {"Latin-1 page", "<body>ma\xF1" "ana</body>", "ma\xF1" "ana"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HtmlAAnsi(c.page), c.text) << c.what;
    // Both versions are held to the same expected text, not only to each other.
    EXPECT_EQ(literal::HtmlAAnsi(c.page), c.text) << c.what << " (step by step)";
  }
}

TEST(HtmlAAnsi, RemovalsThatJoinIntoNewMarkup) {
  // A removal may join the bytes on its two sides into a new "<script".
  const std::string page = "<body>a<scr<script>x</script>ipt>oculto</script>b";
  // RemoveScripts drops "<script>x</script>" and the '>' after it, then rereads the kept "<scr" so
  // that it joins "ipt>" into a second script, which goes too; the leading <body> is removed as a
  // tag.
  EXPECT_EQ(HtmlAAnsi(page), "ab");
  EXPECT_EQ(literal::HtmlAAnsi(page), "ab");
}

TEST(HtmlAAnsi, QuijoteWithEntities) {
  ORB_CORPUS_OR_SKIP(page, "docs/html/es-quijote-entities.htm");
  const std::string text = HtmlAAnsi(page);
  EXPECT_NE(text.find("Michael S. Hart <hart@pobox.com>"), std::string::npos);
  EXPECT_NE(text.find("En un lugar de la Mancha, de cuyo nombre no quiero acordarme"), std::string::npos);
  EXPECT_NE(text.find("\xBFQu\xE9"), std::string::npos);  // ¿Qué
  EXPECT_EQ(text.find("&iacute;"), std::string::npos);
  EXPECT_EQ(text.find("<p"), std::string::npos);
  // TidyLineBreaks collapses each CR LF CR LF, so no empty line may survive.
  EXPECT_EQ(text.find("\r\n\r\n"), std::string::npos);
  // A size floor that catches text cut short, for example by a tag left unclosed, which drops the
  // rest of the page.
  EXPECT_GT(text.size(), 2'000'000u);
}

TEST(HtmlAAnsi, TutorialKeepsComparisonsAndMatchesStepByStep) {
  ORB_CORPUS_OR_SKIP(page, "docs/html/es-tutorial-python-controlflow.html");
  const std::string text = HtmlAAnsi(page);
  // "x<0" is a '<' followed by a digit, so IsTagStart leaves it as text.
  EXPECT_NE(text.find("x<0"), std::string::npos);
  EXPECT_NE(text.find(">>> "), std::string::npos);
  EXPECT_EQ(text.find("<span"), std::string::npos);
  EXPECT_EQ(text.find("function("), std::string::npos) << "script left in";
  const std::string head = page.substr(0, 8000);  // the step-by-step version is slow
  EXPECT_EQ(HtmlAAnsi(head), literal::HtmlAAnsi(head));
}

TEST(HtmlAAnsi, Utf8WikipediaPageIsHtmlAndBecomesCleanText) {
  ORB_CORPUS_OR_SKIP(page, "docs/html/es-wikipedia-sarmiento.html");
  EXPECT_EQ(KindOfContent(std::string_view(page).substr(0, kKindSniffBytes)), "htm");
  const std::string text = HtmlAAnsi(page);
  EXPECT_NE(text.find("Domingo Faustino Sarmiento"), std::string::npos);
  EXPECT_NE(text.find("educaci\xF3n"), std::string::npos);
  // 0xC3 leads the UTF-8 form of most accented Latin letters, so finding it means the page was not
  // decoded.
  EXPECT_EQ(text.find("\xC3"), std::string::npos) << "UTF-8 bytes left in";
  EXPECT_EQ(text.find("<div"), std::string::npos);
  EXPECT_EQ(text.find("RLCONF"), std::string::npos) << "script left in";
}

TEST(HtmlAAnsi, LatinOneQuijote) {
  ORB_CORPUS_OR_SKIP(page, "docs/html/es-quijote-latin1.htm");
  const std::string text = HtmlAAnsi(page);
  EXPECT_NE(text.find("En un lugar de la Mancha"), std::string::npos);
  EXPECT_EQ(text.find("&mdash;"), std::string::npos);
  // 0x97 is the Windows-1252 em dash that &mdash; maps to.
  EXPECT_NE(text.find('\x97'), std::string::npos);
  EXPECT_EQ(text.find("<a "), std::string::npos);
}

}  // namespace
}  // namespace text::ansi
