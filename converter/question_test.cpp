/*
 * Drives the console path, with windows off, and checks both the answer and how many prompts were
 * printed.
 */
#include "converter/question.h"

#include <gtest/gtest.h>

#include <sstream>

namespace converter {
namespace {

TEST(QuestionTest, ConsoleAnswers) {
  struct Case {
    const char* input;
    bool answer;
    int prompts;
  };
  // Each unrecognised line, empty ones included, costs one more prompt, so "forse", "" and then
  // "si" make three; empty input prints one prompt and answers no.
  const Case cases[] = {
      {"S\n", true, 1},         {"si\n", true, 1},        {"  Si \r\n", true, 1},
      {"n\n", false, 1},        {"NO\n", false, 1},       {"forse\n\nsi\n", true, 3},
      {"yes\nno\n", false, 2},  {"", false, 1},           {"boh\n", false, 2},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.input);
    std::ostringstream out;
    Question question(false, in, out);
    EXPECT_EQ(question.Ask("Vuoi cancellare"), c.answer) << c.input;
    std::string expected;
    for (int i = 0; i < c.prompts; ++i) expected += "Vuoi cancellare (Si/No)?\r\n";
    EXPECT_EQ(out.str(), expected) << c.input;
  }
}

}  // namespace
}  // namespace converter
