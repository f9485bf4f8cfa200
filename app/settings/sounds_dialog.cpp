/*
 * Builds the sound settings window from seven list widgets, each filled from SoundsForm and wired
 * back to it. Moving through a list calls SoundsForm::Select, and Play turns the answer into a
 * preview cue. On accept, the form's moved values go into the shared settings record before that
 * record is written to the INI file.
 */
#include "app/settings/sounds_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "app/settings/config_dialog.h"
#include "app/settings/accept_buttons.h"
#include "audio/cues.h"

namespace app {

SoundsDialog::SoundsDialog(Ajustes& ajustes, std::string ini_path,
                           const std::string& sounds_folder, audio::Cues& cues, QWidget* parent)
    : QDialog(parent),
      ajustes_(ajustes),
      ini_path_(std::move(ini_path)),
      cues_(cues),
      form_(ajustes, SoundFilesIn(sounds_folder), sounds_folder) {
  setWindowTitle("Sonidos para ORBALINE");
  setAccessibleName("Sonidos para ORBALINE");
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  // Only the first list is kept, so that focus can go to it once the buttons are added.
  QListWidget* first =
      AddList(grid, 0, 0, "&Afirmativo: acción realizada", SoundList::kAfirm);
  AddList(grid, 0, 1, "&Negativo: acción no puede realizarse", SoundList::kNeg);
  AddList(grid, 0, 2, "&Finalizó la copia o la conversión", SoundList::kFinCopia);
  AddList(grid, 2, 0, "&Onda sonido por defecto", SoundList::kOnda);
  AddList(grid, 2, 1, "&Volumen", SoundList::kVolumen);
  AddList(grid, 2, 2, "Frecuencia &tono afirmativo", SoundList::kFrecAfirm);
  AddList(grid, 2, 3, "Frecuencia tono ne&gativo", SoundList::kFrecNeg);

  layout->addWidget(MakeAcceptButtons(this));
  first->setFocus();
}

QListWidget* SoundsDialog::AddList(QGridLayout* grid, int row, int column, const QString& label,
                                   SoundList list) {
  auto* caption = new QLabel(label, this);
  auto* widget = new QListWidget(this);
  for (const std::string& line : form_.Lines(list)) widget->addItem(QString::fromStdString(line));
  // An empty file list gives -1 here, which leaves the widget with no current row.
  widget->setCurrentRow(form_.Selected(list));
  widget->setAccessibleName(NameOfLabel(label));
  caption->setBuddy(widget);
  grid->addWidget(caption, row, column);
  grid->addWidget(widget, row + 1, column);
  // Connected after the line shown is set: only the user's moves play.
  connect(widget, &QListWidget::currentRowChanged, this, [this, list](int line) {
    if (line >= 0) Play(form_.Select(list, line));
  });
  return widget;
}

void SoundsDialog::Play(const SoundPreview& preview) {
  if (!preview.file.empty()) {
    cues_.File(audio::CueKind::kPreview, preview.file);
    return;
  }
  // The preview tone plays at the form's chosen volume, and the service's volume is put back
  // afterwards so that later cues are unchanged.
  const int volume = cues_.Volume();
  cues_.SetVolume(preview.volume);
  cues_.Tone(audio::CueKind::kPreview, preview.wave_form, preview.hz);
  cues_.SetVolume(volume);
}

void SoundsDialog::accept() {
  // Store must run first, because SoundWrites reads the record and not the form.
  form_.Store(ajustes_);
  if (!WriteSettings(ini_path_, SoundWrites(ajustes_))) cues_.Negative();
  // The window closes even when the write failed; the negative cue is the only sign of the
  // failure.
  QDialog::accept();
}

}  // namespace app
