// The "Sonidos para ORBALINE" window: seven lists over SoundsForm's rules.
// Moving through a list plays its line at once through the cue service (a
// preview cue: the sound file, or the tone at the chosen volume, the
// service's own volume restored after it). Aceptar stores the moved lists
// into the settings record and writes the sound keys; a write that fails
// plays the negative cue. Bringing the new sounds into the cue service is
// the caller's part. Open it with exec().
#pragma once

#include <QDialog>

#include <array>
#include <string>

#include "app/settings/sounds_form.h"

class QGridLayout;
class QListWidget;

namespace audio {
class Cues;
}

namespace app {

class SoundsDialog : public QDialog {
 public:
  // `sounds_folder`: the folder of the cue sound files (accesori/sonidos/).
  SoundsDialog(Ajustes& ajustes, std::string ini_path, const std::string& sounds_folder,
               audio::Cues& cues, QWidget* parent = nullptr);

  void accept() override;

 private:
  QListWidget* AddList(QGridLayout* grid, int row, int column, const QString& label,
                       SoundList list);
  void Play(const SoundPreview& preview);

  Ajustes& ajustes_;
  std::string ini_path_;
  audio::Cues& cues_;
  SoundsForm form_;
};

}  // namespace app
