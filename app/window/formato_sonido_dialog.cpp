/*
 * Asks which way the sound format change goes. The dialog has a combo with the two directions, a
 * list of the origin's files for the chosen direction, and accept buttons. The list is refilled
 * from ListaFormato whenever the combo changes. ElegirFormatoSonido runs the dialog modally and
 * gives kNinguno unless it is accepted.
 */
#include "app/window/formato_sonido_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "app/settings/accept_buttons.h"

namespace app {

FormatoSonidoDialog::FormatoSonidoDialog(const std::string& carpeta, QWidget* parent)
    : QDialog(parent), carpeta_(carpeta), tipos_(new QComboBox(this)), archivos_(new QListWidget(this)) {
  setWindowTitle(QString::fromUtf8(kTituloFormatos));
  setAccessibleName(QString::fromUtf8(kTituloFormatos));
  // Item order is the index Formato reads: 0 is Wav to MP3 and 1 is MP3 to Wav.
  tipos_->addItem(QString::fromUtf8(kTipoWavAMp3));
  tipos_->addItem(QString::fromUtf8(kTipoMp3AWav));
  tipos_->setAccessibleName(QString::fromUtf8("Tipo de archivo"));
  archivos_->setAccessibleName(QString::fromUtf8("Archivos en Origen"));
  archivos_->setFocusPolicy(Qt::StrongFocus);

  auto* form = new QFormLayout;
  auto* tipo_label = new QLabel(QString::fromUtf8("&Tipo de archivo:"), this);
  tipo_label->setBuddy(tipos_);
  form->addRow(tipo_label, tipos_);
  auto* archivos_label = new QLabel(QString::fromUtf8("&Archivos en Origen:"), this);
  archivos_label->setBuddy(archivos_);
  form->addRow(archivos_label, archivos_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(MakeAcceptButtons(this));
  // Refills the list on every change of direction.
  connect(tipos_, &QComboBox::currentIndexChanged, this, [this] { MostrarArchivos(); });
  // The signal fires only on a change, so the first direction's files are listed here.
  MostrarArchivos();
  tipos_->setFocus();
}

FormatoSonido FormatoSonidoDialog::Formato() const {
  // Any index but 1, including -1 for an empty combo, counts as Wav to MP3.
  return tipos_->currentIndex() == 1 ? FormatoSonido::kMp3AWav : FormatoSonido::kWavAMp3;
}

// The origin's files the chosen type would convert, so the reader hears what
// the change will take.
void FormatoSonidoDialog::MostrarArchivos() {
  archivos_->clear();
  for (const std::string& nombre : ListaFormato(carpeta_, Formato())) archivos_->addItem(QString::fromStdString(nombre));
}

FormatoSonido ElegirFormatoSonido(QWidget* parent, const std::string& carpeta) {
  FormatoSonidoDialog dialog(carpeta, parent);
  return dialog.exec() == QDialog::Accepted ? dialog.Formato() : FormatoSonido::kNinguno;
}

}  // namespace app
