// The rules of the "Sonidos para ORBALINE" dialog over the settings record:
// the seven lists (three sound files, wave form, volume, two tone
// frequencies), the line each shows for the record, what moving through a
// list plays, and what Aceptar stores and writes. A list the user never
// moved keeps the record's value, even where its shown line differs (a
// sound file or frequency not in the list). Knows nothing of widgets.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/settings/ajustes.h"

namespace app {

enum class SoundList { kAfirm, kNeg, kFinCopia, kOnda, kVolumen, kFrecAfirm, kFrecNeg };

// What moving to a line plays: the sound file when `file` is set, else the
// tone of `wave_form` and `hz` at `volume`.
struct SoundPreview {
  std::string file;
  int wave_form = 1;
  int hz = 0;
  int volume = 4;
};

// The sound files of `folder` (names only, sorted; hidden files left out).
std::vector<std::string> SoundFilesIn(const std::string& folder);

class SoundsForm {
 public:
  // `sound_files`: sorted names inside `sounds_folder` (with its trailing "/").
  SoundsForm(const Ajustes& ajustes, std::vector<std::string> sound_files,
             std::string sounds_folder);

  // The 61 tone frequencies in semitone steps from 110 Hz: the running
  // product from 103.826 Hz by 1.0594631, each rounded for display; the
  // value kept is the number shown.
  static std::vector<int> Frequencies();

  std::vector<std::string> Lines(SoundList list) const;
  // The line shown (-1 for an empty list).
  int Selected(SoundList list) const;

  // The user moved `list` to `line`: it becomes the list's value, and the
  // answer is what to play. Lines out of range are clamped.
  SoundPreview Select(SoundList list, int line);

  // Aceptar: the moved lists' values go into the record.
  void Store(Ajustes& ajustes) const;

 private:
  static constexpr size_t kLists = 7;
  size_t Count(SoundList list) const;
  SoundPreview Tone(int hz) const;

  std::vector<std::string> files_;
  std::string folder_;
  std::vector<int> frequencies_;
  std::array<int, kLists> selected_{};
  std::array<bool, kLists> moved_{};
};

// The keys Aceptar writes to "Varios", in order.
std::vector<SettingWrite> SoundWrites(const Ajustes& ajustes);

}  // namespace app
