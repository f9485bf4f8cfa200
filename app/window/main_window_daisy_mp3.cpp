// "Conservar nombre de MP3": the keep-names mode of DAISY books to MP3
// folders, a check mark the conversion reads from the job services.
#include <QAction>
#include <QLineEdit>

#include "app/jobs/daisy_mp3.h"
#include "app/window/main_window.h"

namespace app {

void MainWindow::BuildDaisyMp3Commands() {
  conservar_nombres_ = new QAction("Conservar &nombre de MP3", this);
  conservar_nombres_->setCheckable(true);
  conservar_nombres_->setShortcut(QKeySequence("Ctrl+N"));
  connect(conservar_nombres_, &QAction::triggered, this, &MainWindow::ConservarNombres1Click);
  AddCommand(Menu::kDaisy, conservar_nombres_);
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
