// "Conservar nombre de MP3": the keep-names mode of DAISY books to MP3
// folders, a check mark the conversion reads from the job services; and
// "Cortar pistas por clips y encabezamientos", the clip-exact export.
#include <QAction>
#include <QLineEdit>

#include "app/jobs/daisy_mp3.h"
#include "app/settings/ajustes.h"
#include "app/window/main_window.h"

namespace app {

void MainWindow::BuildDaisyMp3Commands() {
  conservar_nombres_ = new QAction("Conservar &nombre de MP3", this);
  conservar_nombres_->setCheckable(true);
  conservar_nombres_->setShortcut(QKeySequence("Ctrl+N"));
  connect(conservar_nombres_, &QAction::triggered, this, &MainWindow::ConservarNombres1Click);
  AddCommand(Menu::kDaisy, conservar_nombres_);

  cortar_clips_ = new QAction("Cortar pistas por &clips y encabezamientos", this);
  cortar_clips_->setCheckable(true);
  connect(cortar_clips_, &QAction::triggered, this, &MainWindow::CortarClips1Click);
  AddCommand(Menu::kDaisy, cortar_clips_);
}

// The clip-exact export (CortarClipsDaisy), kept in the settings file at
// once: the affirmative cue when on, the negative one when off.
void MainWindow::CortarClips1Click() {
  const bool on = cortar_clips_->isChecked();
  ajustes_.CortarClipsDaisy = on;
  if (!WriteSettings(servicios_.ruta_ajustes, {{kDetallesDeCopia, "CortarClipsDaisy", on ? "1" : "0"}}))
    dialogs_->ShowError("Error: no he podido guardar la configuración");
  on ? cues_->Affirmative() : cues_->Negative();
}

// Checked: the affirmative cue, and a word when the book's WAV files could
// not be converted where they are. Unchecked: the negative cue.
void MainWindow::ConservarNombres1Click() {
  const bool on = conservar_nombres_->isChecked();
  servicios_.conservar_nombres_mp3 = on;
  if (!on) {
    cues_->Negative();
    return;
  }
  cues_->Affirmative();
  if (OrigenWavNoEscribible(origen_->text().toStdString()))
    dialogs_->Inform("Antes de copiar, establezca un Origen en el que sea posible escribir datos.");
}

}  // namespace app
