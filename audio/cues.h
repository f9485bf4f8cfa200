// The one cue service: every audible confirmation of the program goes
// through it, and every cue played is logged (one line each) when the cue
// log is set (ORBALINE_CUE_LOG):
//   <kind> tone <Hz with 2 decimals> <wave form> <volume>
//   <kind> file <path>
//   <kind> beep
// Tones are synchronous (they return once played); sound files play in the
// background. Without a sound device every cue is silent but still logged.
#pragma once

#include <string>

namespace audio {

enum class CueKind {
  kAffirmative,  // "affirmative": action done
  kNegative,     // "negative": action cannot be done
  kEndOfCopy,    // "end-of-copy": a copy or conversion finished
  kProgress,     // "progress": the rising tone of batch jobs and copies
  kSearch,       // "search": the sign of life of a long file search
  kPreview,      // "preview": a sound or tone tried in a settings list
  kStep,         // "step": feedback while stepping through a value
};

// The word used for the kind in the cue log.
const char* CueKindName(CueKind kind);

class Cues {
 public:
  virtual ~Cues() = default;

  // A generated tone (wave form 1..10, frequency in Hz) at the current tone
  // volume; returns when it has played.
  virtual void Tone(CueKind kind, int wave_form, double hz) = 0;
  // A sound file, played in the background.
  virtual void File(CueKind kind, const std::string& path) = 0;
  // The desktop's information sound.
  virtual void Beep(CueKind kind) = 0;

  // The tone volume step 1..5 (`VolSonDef`); long searches lower it for a
  // while and restore it.
  virtual int Volume() const = 0;
  virtual void SetVolume(int volume) = 0;

  // The system's cues, following the sound settings: the configured sound
  // file when present, else the generated tone (or the beep for the end of
  // a copy).
  virtual void Affirmative() = 0;
  virtual void Negative() = 0;
  virtual void EndOfCopy() = 0;
};

}  // namespace audio
