// Test mode's speech: every fragment is written out as it would be spoken,
// so a whole conversion can be followed without producing any file.
#pragma once

#include <iosfwd>

#include "converter/speech_sink.h"

namespace converter {

class PrintingSpeech : public SpeechSink {
 public:
  explicit PrintingSpeech(std::ostream& out) : out_(out) {}

  void Open() override {}
  void BeginText(const std::string&) override {}
  void BeginFile(platform::OutputFile&, int) override {}
  // The fragment in UTF-8, as it is.
  void Speak(const std::string& fragment) override;
  void FinishFile() override {}
  void Close() noexcept override {}

 private:
  std::ostream& out_;
};

}  // namespace converter
