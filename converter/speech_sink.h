// What the conversion driver needs from speech synthesis and MP3 encoding.
// The driver creates and names the MP3 files; the sink fills them.
#pragma once

#include <string>

namespace platform {
class OutputFile;
}

namespace converter {

class SpeechSink {
 public:
  virtual ~SpeechSink() = default;

  // Creates the speech instance and, when MP3 files are produced, the
  // encoder and its first stream. Called once, before the first text.
  virtual void Open() = 0;
  // A text begins; `base_name` is its file name without folder and extension.
  virtual void BeginText(const std::string& base_name) = 0;
  // The MP3 file for fragment `number` has just been created; the next
  // Speak goes into it. Only when MP3 files are produced.
  virtual void BeginFile(platform::OutputFile& file, int number) = 0;
  // Speaks one lower-cased Windows-1252 fragment, pauses included, and
  // returns when it has been spoken entirely. For a fragment handed to
  // SpeakAhead it only waits for that speech.
  virtual void Speak(const std::string& fragment) = 0;
  // Lets synthesis of the next fragment begin while the driver finishes the
  // file before it; the Speak of that fragment follows, with the same text,
  // after its BeginFile. Nothing reaches the sink's files before that Speak.
  // By default nothing starts early.
  virtual void SpeakAhead(const std::string& fragment) { (void)fragment; }
  // Completes the MP3 file begun last (encoder flush, tag). Throws
  // ConverterError on an encoder or write failure.
  virtual void FinishFile() = 0;
  // Releases everything Open created; runs at the end of every run, also
  // after an error.
  virtual void Close() noexcept = 0;
};

}  // namespace converter
