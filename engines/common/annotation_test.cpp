/*
 * Checks ReadAnnotation's code, value, flag and span against hand-traced inputs, and checks
 * ParseAnnotationText's order and its skipping over several annotations.
 */
#include "engines/common/annotation.h"

#include <gtest/gtest.h>

namespace engines {
namespace {

TEST(AnnotationTest, ReadsCodeAndNumberLikePercentI) {
  const struct {
    const char* text;
    const char* code;
    int64_t value;
    bool has_value;
    size_t length;
  } cases[] = {
      {"`vs80 mundo", "vs", 80, true, 5},
      {"`v2", "v", 2, true, 3},
      {"`espr1", "espr", 1, true, 6},
      {"`vh0x1F!", "vh", 31, true, 7},
      {"`vb010", "vb", 8, true, 6},
      {"`vb-5", "vb", -5, true, 5},
      {"`ts", "ts", 0, false, 3},
      {"`0x", "", 0, true, 2},
      {"``", "", 0, false, 1},
  };
  // Spans stop at the first byte no number takes: "`vh0x1F!" ends before "!" (7 bytes), "`vb010"
  // is octal 8, and "``" spans only its first backquote.
  for (const auto& c : cases) {
    Annotation a;
    EXPECT_EQ(ReadAnnotation(c.text, a), c.length) << c.text;
    EXPECT_EQ(a.code, c.code) << c.text;
    EXPECT_EQ(a.value, c.value) << c.text;
    EXPECT_EQ(a.has_value, c.has_value) << c.text;
  }
}

TEST(AnnotationTest, AnnotationTextYieldsEveryItemInOrder) {
  auto items = ParseAnnotationText("`v1 `ts0 `da1 `ty1 `pp1");
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0].code, "v");
  EXPECT_EQ(items[4].code, "pp");
  EXPECT_EQ(items[4].value, 1);
  EXPECT_TRUE(ParseAnnotationText("").empty());
  // Neither "junk" nor the bare backquote yields an item.
  EXPECT_EQ(ParseAnnotationText("junk `esr0 ` more").size(), 1u);
}

}  // namespace
}  // namespace engines
