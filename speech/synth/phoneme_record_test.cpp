/*
 * Checks the byte layout of a packed phoneme index record against one built by hand.
 */
#include "speech/synth/phoneme_record.h"

#include <gtest/gtest.h>

namespace vox {
namespace {

TEST(PhonemeRecordTest, SymbolLanguageAndLowAttributeBytes) {
  std::optional<PhonemeEntry> entry =
      ParsePhonemeEntry("65 66 0 0 1 2 3 10 -1 256 511 4 5 6 7", 0x00020001u);
  ASSERT_TRUE(entry.has_value());
  const PhonemeIndexRecord record = MakePhonemeIndexRecord(*entry);
  // Attributes -1, 256 and 511 keep only their low byte, giving 0xFF, 0 and 0xFF.
  const PhonemeIndexRecord expected = {'A', 'B', 0, 0, 0,    0x01, 0, 0x02, 0,
                                       10,  0xFF, 0, 0xFF, 4, 5,   6, 7};
  EXPECT_EQ(record, expected);
}

}  // namespace
}  // namespace vox
