// The deterministic engine the speech library's own tests speak with.
//
// Every character of input becomes rate/1000 samples (8 at 8000 Hz, 11 at
// 11025 Hz) of a square wave whose height is the byte times 64: +h, -h, +h ...
// Before its samples, each letter is reported as a phoneme record (symbol:
// the upper-case letter) at its position, and after them its input is
// reported consumed, one character at a time. Phoneme text (`espr1) is the
// input's letters in upper case and its blanks.
//
// Failure switches, from the environment variable VOX_TEST_ENGINE (a list of
// words separated by commas, read when the engine is created) or from
// annotations: "fail-init" makes initialisation fail; "refuse-text" (`xt1,
// `xt0) refuses text; "refuse-annotations" (`xa1) refuses every later
// annotation; "stall" (`xs1, `xs0) makes speaking wait until an abort.
#pragma once

#include <atomic>
#include <string>

#include "engines/common/engine_core.h"

namespace engines {

struct TestEngineSwitches {
  bool fail_init = false;
  bool refuse_text = false;
  bool refuse_annotations = false;
  bool stall = false;
};

// Parses the VOX_TEST_ENGINE list; unknown words are ignored.
TestEngineSwitches ParseTestEngineSwitches(const std::string& list);

class TestEngine : public EngineCore {
 public:
  explicit TestEngine(TestEngineSwitches switches) : switches_(switches) {}

  static int SamplesPerCharacter(int rate) { return rate / 1000; }
  static int16_t SampleOf(char byte, int index);

 protected:
  int Initialize() override;
  void Speak(const PositionedText& text) override;
  std::string SpellPhonemes(const PositionedText& text) override;
  bool RefusesText() override { return switches_.refuse_text; }
  bool RefusesAnnotations() override { return switches_.refuse_annotations; }
  void OtherAnnotation(const Annotation& annotation) override;

 private:
  TestEngineSwitches switches_;
};

}  // namespace engines
