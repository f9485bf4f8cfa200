#include "text/ansi/braille_a_ansi.h"

#include <gtest/gtest.h>

#include <string>

namespace text::ansi {
namespace {

// A small transcription: a word split over two lines, a paragraph after an
// empty line, a line that ends in '.', then the index and the end of the
// volume, after which nothing is text.
const char* const kLines[] = {
    "  {era una vez un ni7o que vi-",
    "v/a en la monta7a.",
    "",
    "  {un d/a sali0 de casa",
    "y camin0 mucho.",
    "  {/ndice",
    "  {fin del volumen",
    "  {esto no se lee.",
};

std::string Joined(const char* line_end) {
  std::string text;
  for (const char* line : kLines) text += std::string(line) + line_end;
  return text;
}

TEST(BrailleAANSI, RejoinsWordsKeepsParagraphsAndStopsAtTheEnd) {
  const std::string expected =
      "  Era una vez un ni\xF1o que viv\xED" "a en la monta\xF1" "a.\r\n\r\n"
      "  Un d\xED" "a sali\xF3 de casa y camin\xF3 mucho.\r\n"
      "  \xCD" "ndice ";
  EXPECT_EQ(BrailleAANSI(Joined("\r\n")), expected);
  EXPECT_EQ(BrailleAANSI(Joined("\n")), expected) << "LF line ends";
  EXPECT_EQ(BrailleAANSI(Joined("\r")), expected) << "CR line ends";
}

TEST(BrailleAANSI, IndentedLinesStartParagraphs) {
  // Each line runs on into the next with one blank; the two blanks of an
  // indented line then make a run of three, which becomes a line break.
  EXPECT_EQ(BrailleAANSI("  {primer p(rrafo\r\n  {segundo p(rrafo\r\nsigue\r\n"),
            "  Primer p\xE1rrafo\r\n  Segundo p\xE1rrafo sigue ");
}

TEST(BrailleAANSI, EdgeInputs) {
  EXPECT_EQ(BrailleAANSI(""), "");
  EXPECT_EQ(BrailleAANSI("\r\n\r\n"), "");
  EXPECT_EQ(BrailleAANSI("#bc\r\n"), "");  // a page number alone
  EXPECT_NO_THROW(BrailleAANSI(std::string(100000, '{')));
  EXPECT_NO_THROW(BrailleAANSI("\x01\xFF{\r\n#\r\n{{{\n-"));
}

}  // namespace
}  // namespace text::ansi
