// The cue service of the program: implements the cue interface over the
// generated tone (MakeSound on the cue tone device), sound files played in
// the background by a media player, and the desktop's information sound.
//
// It holds its own copy of the sound settings (the program copies them in
// whenever they change) and the current tone volume. The sound files of the
// affirmative, negative and end-of-copy cues are names inside the sounds
// folder; a name that is empty or names no file there gives the tone (or,
// for the end of a copy, the information beep). The beep is the desktop
// theme's information sound, else the fallback the program injects (the
// window system's beep); without either it is silent.
//
// Threads: the caller's thread (the window's) makes every call, plays the
// tones and runs the beep fallback. One file thread, started with the first
// file cue, plays sound files: a new file cue stops the one still playing
// and takes its place, as a new cue would cut the old one on a sound card
// without mixing. `lock_` guards the request handed to the file thread and
// is never held while sound plays; it is the service's only lock.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "audio/cues.h"

namespace audio {

// The sound settings the cues follow (`SonDef`, `SonAfirm`, `SonNeg`,
// `SonFinCopia`, `fSonDefAfirm`, `fSonDefNeg`, `VolSonDef`).
struct CueSettings {
  std::string sounds_folder;     // accesori/sonidos of the program folder
  std::string affirmative_file;  // SonAfirm
  std::string negative_file;     // SonNeg
  std::string end_of_copy_file;  // SonFinCopia
  int wave_form = 1;             // SonDef
  double affirmative_hz = 880;   // fSonDefAfirm
  double negative_hz = 440;      // fSonDefNeg
  int volume = 4;                // VolSonDef
};

class CueService : public Cues {
 public:
  explicit CueService(CueSettings settings, std::function<void()> beep_fallback = {});
  ~CueService() override;  // stops a file still playing
  CueService(const CueService&) = delete;
  CueService& operator=(const CueService&) = delete;

  // New settings; the tone volume becomes theirs.
  void SetSettings(CueSettings settings);
  const CueSettings& Settings() const { return settings_; }

  void Tone(CueKind kind, int wave_form, double hz) override;
  void File(CueKind kind, const std::string& path) override;
  void Beep(CueKind kind) override;
  int Volume() const override { return volume_; }
  void SetVolume(int volume) override;  // clamped to 1..5
  void Affirmative() override;
  void Negative() override;
  void EndOfCopy() override;

  // The file of a configured cue sound: `name` inside the sounds folder,
  // found without regard to letter case; "" when empty or absent.
  std::string SoundFile(const std::string& name) const;

  // Waits until no sound file is playing; false when `timeout_ms` passed
  // first.
  bool WaitForFiles(int timeout_ms);

 private:
  void PlayInBackground(const std::string& path);
  void FileThread();

  CueSettings settings_;
  int volume_;
  std::function<void()> beep_fallback_;

  std::mutex lock_;
  std::condition_variable changed_;
  std::optional<std::string> request_;  // the next file to play
  bool playing_ = false;                // the file thread is playing one
  bool stopping_ = false;
  std::thread file_thread_;
};

}  // namespace audio
