/*
 * Checks ExtraerDelimitado against a table of patterns, positions and texts. The rows cover both
 * pattern forms, multi-byte delimiters, a decimal byte inside the text, and the cases that answer
 * empty.
 */
#include "text/delimited.h"

#include <gtest/gtest.h>

#include <string>

namespace text {
namespace {

TEST(DelimitedTest, ExtractsBetweenDelimiters) {
  struct Case {
    std::string patron;
    int pos;
    std::string texto, expected;
  };
  const Case cases[] = {
      {"[\\][\\]", 3, "C:\\Libros\\Quijote\\", "Libros"},
      {"\\\\", 10, "C:\\Libros\\Quijote\\", "Quijote"},
      {"[\"][\"]", 5, "pan=\"p\xE1n\" x", "p\xE1n"},
      {"[<<][>>]", 1, "<<hola>> y >>", "hola"},
      {"()", 1, "()", ""},
      {"\\\\", 18, "C:\\Libros\\Quijote\\", ""},  // no closing delimiter after it
      {"\\\\", 4, "C:\\Libros\\Quijote\\", ""},   // pos is not at the opening
      {"[\\][\\]", 0, "\\a\\", ""},
      {"[\\][\\]", 9, "\\a\\", ""},
      {"abc", 1, "abcabc", ""},  // neither pattern form
      {"[][]", 1, "[][]", ""},
  };
  // The pattern and position are printed with a failure so the failing row can be found.
  for (const Case& c : cases)
    EXPECT_EQ(ExtraerDelimitado(c.patron, c.pos, c.texto), c.expected) << c.patron << " @" << c.pos;
}

}  // namespace
}  // namespace text
