/*
 * Builds the find or the replace dialog for the file viewer and reads back what the reader chose.
 * The constructor chooses the widgets once: a replacement field for replace, or an up/down
 * direction for find. The getters read them on demand. Opciones folds the direction and the two
 * checkboxes into one visor::OpcionesBusqueda.
 */
#include "app/window/buscar_dialogos.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace app {

// Every widget is parented to the dialog, so Qt deletes them with it. The "&" in a label gives its
// Alt mnemonic, and setBuddy sends that mnemonic to the field.
BuscarDialog::BuscarDialog(bool reemplazar, QWidget* parent) : QDialog(parent) {
  setWindowTitle(reemplazar ? "Reemplazar" : "Buscar");
  setAccessibleName(windowTitle());
  auto* campos = new QFormLayout;
  texto_ = new QLineEdit(this);
  texto_->setAccessibleName("Buscar");
  auto* etiqueta = new QLabel("&Buscar:", this);
  etiqueta->setBuddy(texto_);
  campos->addRow(etiqueta, texto_);
  // reemplazo_ exists only in the replace dialog. It stays null otherwise, which Reemplazo checks.
  if (reemplazar) {
    reemplazo_ = new QLineEdit(this);
    reemplazo_->setAccessibleName("Reemplazar con");
    auto* etiqueta_r = new QLabel("Reemplazar &con:", this);
    etiqueta_r->setBuddy(reemplazo_);
    campos->addRow(etiqueta_r, reemplazo_);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(campos);
  if (!reemplazar) {
    // The two radio buttons share one group box, so Qt keeps them exclusive. "Abajo" starts
    // checked.
    auto* direccion = new QGroupBox("Dirección", this);
    direccion->setAccessibleName("Dirección");
    arriba_ = new QRadioButton("&Arriba", direccion);
    arriba_->setAccessibleName("Arriba");
    abajo_ = new QRadioButton("Aba&jo", direccion);
    abajo_->setAccessibleName("Abajo");
    abajo_->setChecked(true);
    auto* fila = new QHBoxLayout(direccion);
    fila->addWidget(arriba_);
    fila->addWidget(abajo_);
    layout->addWidget(direccion);
  }
  palabra_ = new QCheckBox("Sólo palabras &completas", this);
  palabra_->setAccessibleName("Sólo palabras completas");
  mayusculas_ = new QCheckBox("Coincidir &mayúsculas y minúsculas", this);
  mayusculas_->setAccessibleName("Coincidir mayúsculas y minúsculas");
  layout->addWidget(palabra_);
  layout->addWidget(mayusculas_);

  auto* botones = new QDialogButtonBox(this);
  QPushButton* aceptar =
      botones->addButton(reemplazar ? "Reemplazar &todo" : "Buscar &siguiente", QDialogButtonBox::AcceptRole);
  aceptar->setAccessibleName(reemplazar ? "Reemplazar todo" : "Buscar siguiente");
  // As the default button, it is pressed by Enter in a text field.
  aceptar->setDefault(true);
  QPushButton* cancelar = botones->addButton("Cancelar", QDialogButtonBox::RejectRole);
  cancelar->setAccessibleName("Cancelar");
  connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(botones);
  texto_->setFocus();
}

QString BuscarDialog::Texto() const { return texto_->text(); }
QString BuscarDialog::Reemplazo() const { return reemplazo_ ? reemplazo_->text() : QString(); }
void BuscarDialog::SetTexto(const QString& texto) {
  texto_->setText(texto);
  // Selecting the preset text lets typing replace it at once.
  texto_->selectAll();
}

visor::OpcionesBusqueda BuscarDialog::Opciones() const {
  visor::OpcionesBusqueda o;
  // The replace dialog has no direction buttons, so it always searches downward.
  o.abajo = abajo_ == nullptr || abajo_->isChecked();
  o.palabra_completa = palabra_->isChecked();
  o.mayusculas = mayusculas_->isChecked();
  return o;
}

}  // namespace app
