/*
 * Checks the text form of language identifiers, the record built from a bracketed section name,
 * and the slot layout that section names give.
 */
#include "speech/languages/language_record.h"

#include <gtest/gtest.h>

#include "speech/languages/language_slots.h"

namespace vox {
namespace {

TEST(LanguageRecordTest, TextFormAndSectionRecord) {
  EXPECT_EQ(LanguageIdText(MakeLanguageId(5, 1)), "5.1");
  // The brackets are taken off, and the identifier is parsed from the text that is left.
  const LanguageModuleRecord record = RecordOfSection("[2.0]");
  EXPECT_EQ(record.text, "2.0");
  EXPECT_EQ(record.id, MakeLanguageId(2, 0));
  // A long section name keeps its first twelve bytes only.
  EXPECT_EQ(RecordOfSection("[1.0000000000000009]").text, "1.0000000000");
  // A name with no opening bracket leaves no text.
  EXPECT_EQ(RecordOfSection("]").text, "");
  // A name that is not a number gives identifier 0, which has no language.
  EXPECT_EQ(RecordOfSection("[general]").id, 0u);
}

TEST(LanguageSlotsTest, LayoutFollowsHighestLanguageAndDialect) {
  const LanguageSlots slots = LanguageSlots::FromSections({"[1.0]", "[1.1]", "[7.0]", "[x]"});
  // Highest language 7 and highest dialect 1 give 7 x (1 + 1) = 14 slots, and "[x]" adds nothing.
  EXPECT_EQ(slots.Count(), 14u);
  EXPECT_EQ(slots.IndexOf(MakeLanguageId(1, 0)), 0u);
  // (2 - 1) x 2 + 1 = 3.
  EXPECT_EQ(slots.IndexOf(MakeLanguageId(2, 1)), 3u);
  // (7 - 1) x 2 + 1 = 13, the last slot.
  EXPECT_EQ(slots.IndexOf(MakeLanguageId(7, 1)), 13u);
  for (LanguageId none : {MakeLanguageId(0, 0), MakeLanguageId(8, 0), MakeLanguageId(1, 2)}) {
    EXPECT_FALSE(slots.IndexOf(none).has_value()) << LanguageIdText(none);
  }
  EXPECT_EQ(LanguageSlots::FromSections({}).Count(), 0u);
}

}  // namespace
}  // namespace vox
