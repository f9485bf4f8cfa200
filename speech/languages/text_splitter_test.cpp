/*
 * Runs texts through SplitText with a sink that records, in order, every segment and language
 * switch it is handed, and sets what each call answers. The tests cover escaping, byte cleaning,
 * line breaks, annotations and how failures and missing modules change the scan.
 */
#include "speech/languages/text_splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "speech/common/synth_result.h"

namespace vox {
namespace {

// Writes down what the splitter hands over, one entry per segment or switch.
class Recorder : public SegmentSink {
 public:
  int Segment(std::string segment) override {
    handed.push_back(segment);
    // Answers the result the test configured, so a test can make the sink fail.
    return segment_result;
  }
  int Language(LanguageId id) override {
    handed.push_back("<l" + LanguageIdText(id) + ">");
    return language_result;
  }
  std::vector<std::string> handed;
  int segment_result = kSynthOk;
  int language_result = kSynthOk;
};

std::vector<std::string> Split(const std::string& text, bool annotations) {
  Recorder recorder;
  EXPECT_EQ(SplitText(text, annotations, recorder), kSynthOk) << text;
  return recorder.handed;
}

using Segments = std::vector<std::string>;

TEST(TextSplitterTest, SpecialBytesTravelEscapedWithAnnotationsOff) {
  // The escape forces a flush, so the text splits into three segments.
  EXPECT_EQ(Split("a^b", false), (Segments{"a", "\\\\^", "b"}));
  EXPECT_EQ(Split("x|y", false), (Segments{"x", "\\|", "y"}));
  EXPECT_EQ(Split("[a`b\\", false), (Segments{"\\[", "a", "\\`", "b", "\\\\\\\\"}));
}

TEST(TextSplitterTest, ControlBytesAndQuotesAreCleaned) {
  // The literal is split after \x7F and \x9F so that "c" and "d" are not read as further hex
  // digits. Tab, \x01 and \x7F each become a blank, which gives "a b  c".
  EXPECT_EQ(Split(std::string("a\tb\x01\x7F" "c\x81\x9F" "d", 9), false), (Segments{"a b  c  d"}));
  // \x80 is not on the list of translated bytes, so it passes through unchanged.
  EXPECT_EQ(Split("\x91hi\x92 \x80", false), (Segments{"'hi' \x80"}));
  // The explicit length keeps the embedded NUL, and the NUL becomes a blank.
  EXPECT_EQ(Split(std::string("a\0b", 3), false), (Segments{"a b"}));
}

TEST(TextSplitterTest, LineBreaksJoinLinesOrEndSegments) {
  EXPECT_EQ(Split("one\ntwo", false), (Segments{"one two"}));
  // No byte comes before the break, so it becomes a blank rather than ending a segment.
  EXPECT_EQ(Split("\nx", false), (Segments{" x"}));
  // A line break after a blank ends the segment and is dropped.
  EXPECT_EQ(Split("one \ntwo", false), (Segments{"one ", "two"}));
  // The first break follows "." and becomes a blank, and the second break follows that blank and
  // ends the segment.
  EXPECT_EQ(Split("end.\n\nnext", false), (Segments{"end. ", "next"}));
}

TEST(TextSplitterTest, AnnotationsStayExceptLanguageSwitches) {
  // "`l2" has no dialect and reads as 2.0, and the blank after it starts the next segment.
  EXPECT_EQ(Split("ab`l2 cd", true), (Segments{"ab", "<l2.0>", " cd"}));
  EXPECT_EQ(Split("`l1.1x", true), (Segments{"<l1.1>", "x"}));
  // The text is flushed before the backquote, but the annotation itself stays in the text for the
  // engine.
  EXPECT_EQ(Split("say `vs50 fast", true), (Segments{"say ", "`vs50 fast"}));
  // Language 0 is no language: the annotation stays for the engine.
  EXPECT_EQ(Split("`l0 x", true), (Segments{"`l0 x"}));
  EXPECT_EQ(Split("a^b", true), (Segments{"a", "\\\\^", "b"}));
}

TEST(TextSplitterTest, BackslashEscapesWithAnnotationsOn) {
  EXPECT_EQ(Split("a\\`b", true), (Segments{"a", "\\`", "b"}));
  // An escaped backslash travels as four backslashes.
  EXPECT_EQ(Split("a\\\\b", true), (Segments{"a", "\\\\\\\\", "b"}));
  // An escaped ordinary byte is dropped with its backslash.
  EXPECT_EQ(Split("a\\xb", true), (Segments{"a", "b"}));
  // The trailing backslash covers no byte and is dropped.
  EXPECT_EQ(Split("a\\", true), (Segments{"a"}));
}

TEST(TextSplitterTest, MissingModuleGoesOnOtherFailuresStop) {
  Recorder recorder;
  recorder.language_result = kSynthNoModule;
  EXPECT_EQ(SplitText("a`l3 b", true, recorder), kSynthNoModule);
  // The missing module does not stop the scan, so " b" is still handed over.
  EXPECT_EQ(recorder.handed, (Segments{"a", "<l3.0>", " b"}));

  Recorder failing;
  failing.segment_result = kSynthNoResources;
  EXPECT_EQ(SplitText("a^b", false, failing), kSynthNoResources);
  // The first segment fails, so the escape and "b" are never handed over.
  EXPECT_EQ(failing.handed, (Segments{"a"}));
}

}  // namespace
}  // namespace vox
