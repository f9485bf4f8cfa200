// Every operation of the synthesizer layer leaves its entry and return lines.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "speech/config/debug_log.h"
#include "speech/synth/synth_operations.h"
#include "speech/testing/test_folder.h"

namespace vox {
namespace {

// The log starts empty, so each expected line can only come from the three calls below. Null
// pointers print as (nil), and a failing return is marked RETURN ERROR.
TEST(SynthTraceTest, EntryAndReturnLinesWithErrorMarking) {
  TestFolder folder;
  const std::string log = folder.Write("vox.dbg", "");
  ASSERT_TRUE(ProcessLog().Open(log));
  int a, b, c, d;
  voxVersion2(&a, &b, &c, &d);
  voxStop2(nullptr);
  voxGetParam2(nullptr, 1, 5, nullptr);
  ProcessLog().Close();

  std::stringstream text;
  text << std::ifstream(log).rdbuf();
  const std::string lines = text.str();
  // Only a prefix is expected for the version entry, because the pointer values printed after it
  // differ from run to run.
  for (const char* expected : {
           "voxVersion2: major=0x",
           "RETURN voxVersion2: retval=0\n",
           "voxStop2: hVOX=(nil)\n",
           "RETURN ERROR voxStop2: retval=-3\n",
           "voxGetParam2: hVOX=(nil), type=1, item=5, value=(nil)\n",
           "RETURN ERROR voxGetParam2: retval=-3\n",
       }) {
    EXPECT_NE(lines.find(expected), std::string::npos) << expected << "\n" << lines;
  }
  // The entry line of a call must come before its return line, which the search for each line
  // alone cannot show.
  EXPECT_LT(lines.find("voxStop2: hVOX"), lines.find("RETURN ERROR voxStop2"));
}

}  // namespace
}  // namespace vox
