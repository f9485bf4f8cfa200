/*
 * Checks how language identifiers are parsed from text, and how language and a signed dialect pack
 * into 32 bits.
 */
#include "speech/params/language_id.h"

#include <gtest/gtest.h>

namespace vox {
namespace {

TEST(LanguageIdTest, ParsesTextForms) {
  struct Case {
    const char* text;
    std::optional<uint32_t> id;
  };
  const Case cases[] = {
      {"1.0", MakeLanguageId(1, 0)}, {"7.1", MakeLanguageId(7, 1)},
      {"2", MakeLanguageId(2, 0)},   {"12.34", MakeLanguageId(12, 34)},
      {"", std::nullopt},            {"General", std::nullopt},
      {"1.", std::nullopt},          {".1", std::nullopt},
      {"1.0x", std::nullopt},        {"-1.0", std::nullopt},
      {"65536.0", std::nullopt},     {"1.99999999999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseLanguageId(c.text), c.id) << c.text;
}

TEST(LanguageIdTest, DialectIsSigned16Bit) {
  // Language 1 in the upper half is 65536; adding dialect 2 gives 65538.
  EXPECT_EQ(MakeLanguageId(1, 2), 65538u);
  EXPECT_EQ(LanguageOf(65538u), 1u);
  EXPECT_EQ(DialectOf(65538u), 2);
  // A low half of 0xFFFF reads back as dialect -1.
  EXPECT_EQ(DialectOf(0x0001FFFFu), -1);
}

}  // namespace
}  // namespace vox
