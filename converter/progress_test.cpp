/*
 * Checks the duration texts and the progress texts, including the cap at 100%.
 */
#include "converter/progress.h"

#include <gtest/gtest.h>

namespace converter {
namespace {

TEST(ProgressTest, FormatDuration) {
  // Times under a second give "", leftover milliseconds are dropped and zero parts are left out,
  // so 3'600'999 gives "1h".
  const std::pair<uint64_t, const char*> cases[] = {
      {0, "0s"},         {1, ""},      {999, ""},         {1000, "1s"},
      {45'000, "45s"},   {120'000, "2m"}, {3'930'000, "1h5m30s"}, {3'600'999, "1h"},
      {7'201'000, "2h1s"},
  };
  for (const auto& [ms, text] : cases) EXPECT_EQ(FormatDuration(ms), text) << ms;
}

TEST(ProgressTest, ProgressText) {
  EXPECT_EQ(ProgressText(-1, 100, 65'000), "100% 1m5s");
  EXPECT_EQ(ProgressText(0, 100, 65'000), "0% ?");
  EXPECT_EQ(ProgressText(25, 100, 60'000), "25% 3m");       // 75 * 60 s / 25
  // 1 of 3 is 33.3%, shown as 33; 66.7 * 10000 / 33.3 = 20000 ms remain.
  EXPECT_EQ(ProgressText(1, 3, 10'000), "33% 20s");
  EXPECT_EQ(ProgressText(2, 3, 10'000), "67% 5s");
  EXPECT_EQ(ProgressText(100, 100, 10'000), "100% 0s");
  // Past the measured size (one-byte line ends) or with nothing measured.
  EXPECT_EQ(ProgressText(150, 100, 10'000), "100% 0s");
  // A total of 0 counts as 100%.
  EXPECT_EQ(ProgressText(5, 0, 10'000), "100% 0s");
}

}  // namespace
}  // namespace converter
