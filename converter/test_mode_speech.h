// Test mode's speech: every fragment is printed as it is about to be
// spoken, so the console follows the walk, and the speech library speaks it
// aloud on its wave device. No file is produced.
#pragma once

#include <iosfwd>

#include "converter/printing_speech.h"
#include "converter/settings.h"
#include "converter/speech_sink.h"
#include "converter/vox_speech.h"

namespace converter {

class TestModeSpeech : public SpeechSink {
 public:
  // `settings.test_mode` is set.
  TestModeSpeech(const ConverterSettings& settings, std::ostream& out) : printer_(out), voice_(settings, out) {}

  void Open() override { voice_.Open(); }
  void BeginText(const std::string&) override {}
  void BeginFile(platform::OutputFile&, int) override {}
  void Speak(const std::string& fragment) override {
    printer_.Speak(fragment);
    voice_.Speak(fragment);
  }
  void FinishFile() override {}
  void Close() noexcept override { voice_.Close(); }

 private:
  PrintingSpeech printer_;
  VoxSpeech voice_;
};

}  // namespace converter
