// espeak-ng has one synthesizer per process: one voice, one set of
// parameters, one callback, and it crashes when two threads speak at once.
// The session owns it for every engine in the process (this code lives in one
// shared library that all language modules use, which stays loaded): it
// initialises espeak-ng for the first user and lets one speaker at a time use
// it, restoring that speaker's voice first. espeak-ng is never terminated:
// after espeak_Terminate, a second espeak_Initialize leaves a thread behind
// that makes the next espeak_Terminate wait forever.
#pragma once

#include <espeak-ng/speak_lib.h>

#include <mutex>
#include <string>

#include "engines/espeak/voice_mapping.h"

namespace engines::espeak {

// Receives espeak-ng's output while it holds the session.
class SynthesisSink {
 public:
  virtual ~SynthesisSink() = default;
  // Answers false to stop the synthesis.
  virtual bool OnSynthesis(const short* samples, int count, const espeak_EVENT* events) = 0;
};

class EspeakSession {
 public:
  static constexpr int kRate = 22050;

  // Initialises espeak-ng for the first user; false (with the reason) when
  // it cannot be.
  static bool Acquire(std::string& error);

  // Whether espeak-ng has a voice for `language` (after Acquire); answered
  // without waiting for the synthesizer.
  static bool KnowsLanguage(const std::string& language);

  // Exclusive use of the synthesizer while it lives.
  class Use {
   public:
    Use();
    // Selects the voice and parameters (only what differs from the last
    // speaker's); false when espeak-ng does not know the voice.
    bool Apply(const EspeakVoice& voice);
    // Speaks UTF-8 text into `sink`; false if espeak-ng failed.
    bool Synthesize(const std::string& utf8, SynthesisSink& sink);
    // espeak-ng's phoneme mnemonics of the text, clause by clause.
    std::string Phonemes(const std::string& utf8);

   private:
    std::unique_lock<std::mutex> lock_;
  };
};

}  // namespace engines::espeak
