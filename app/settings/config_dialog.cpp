/*
 * Shows the settings record as lists and check boxes, and commits the controls on Aceptar. The
 * constructor turns the record into a ConfigChoices with ChoicesFor. It then creates a labelled
 * list for each index, in a two-column grid, and a check box for each flag below the grid.
 * accept() reads the controls back into a ConfigChoices, stores them into the record with
 * StoreChoices, and writes ConfigWrites to the file. The record is held by reference, so it keeps
 * the new values even when the file write fails.
 */
#include "app/settings/config_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/settings/accept_buttons.h"
#include "audio/cues.h"

namespace app {

// In a Qt label, "&&" is a literal ampersand. It is held as \x01 while the single '&' marks are
// removed, then restored. For example, "A && B" gives "A & B", and "Mover compr&imidos a" gives
// "Mover comprimidos a".
QString NameOfLabel(const QString& label) {
  QString name = label;
  return name.replace("&&", "\x01").remove('&').replace("\x01", "&");
}

ConfigDialog::ConfigDialog(Ajustes& ajustes, std::string ini_path, audio::Cues& cues,
                           QWidget* parent)
    : QDialog(parent), ajustes_(ajustes), ini_path_(std::move(ini_path)), cues_(cues) {
  setWindowTitle("Configuración de ORBALINE");
  setAccessibleName("Configuración de ORBALINE");
  // The choices are computed once, and every control starts from them.
  const ConfigChoices c = ChoicesFor(ajustes_);

  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  // The controls are created in this order, and Qt's default Tab order follows the order of
  // creation.
  mostrar_origen_ = AddList(grid, "&Mostrar Origen", ConfigLists::Mostrar(), c.mostrar_origen);
  mostrar_destino_ = AddList(grid, "Mostrar &Destino", ConfigLists::Mostrar(), c.mostrar_destino);
  modo_buscar_origen_ = AddList(grid, "&Buscar Origen", ConfigLists::ModoBuscarOrigen(),
                                c.modo_buscar_origen);
  digitos_ = AddList(grid, "&Números en nombres de MP3", ConfigLists::Digitos(), c.digitos);
  calidad_reduccion_ =
      AddList(grid, "Reducir &MP3", ConfigLists::CalidadReduccion(), c.calidad_reduccion);
  reducir_mp3_ = AddList(grid, "&Reducir", ConfigLists::ReducirMP3(), c.reducir_mp3);
  fragmentos_ =
      AddList(grid, "&Tamaño MP3 Texto a Voz", ConfigLists::Fragmentos(), c.fragmentos);
  calidad_ = AddList(grid, "&Calidad MP3 Texto a Voz", ConfigLists::Calidad(), c.calidad);
  mover_comprimidos_ = AddList(grid, "Mover compr&imidos a", ConfigLists::MoverComprimidos(),
                               c.mover_comprimidos);
  descargas_ie_ =
      AddList(grid, "Descar&gas del navegador", ConfigLists::DescargasIE(), c.descargas_ie);

  // The boxes live in their own widget, so AddBox finds their layout through boxes_. This widget
  // must exist before the first AddBox call.
  boxes_ = new QWidget(this);
  auto* box_layout = new QVBoxLayout(boxes_);
  box_layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(boxes_);
  origen_desde_origen_ = AddBox("Buscar Origen desde carpeta &Origen", c.origen_desde_origen);
  destino_desde_destino_ =
      AddBox("Buscar Destino desde carpeta D&estino", c.destino_desde_destino);
  menu_principal_ = AddBox("Menú &4.x", c.menu_principal);
  abrir_estilo_antiguo_ = AddBox("&Abrir estilo antiguo", c.abrir_estilo_antiguo);
  nombres_cortos_ = AddBox("Nombres cortos en Origen &y Destino", c.nombres_cortos);
  subcarpeta_en_destino_ = AddBox("Crear &subcarpeta en Destino al copiar", c.subcarpeta_en_destino);
  texto_en_nombre_mp3_ = AddBox("Te&xto al principio de nombres de MP3", c.texto_en_nombre_mp3);
  conservar_en_destino_ = AddBox("Conservar archivos en Destino al co&piar", c.conservar_en_destino);
  conservar_en_origen_ =
      AddBox("Conservar archivos en Origen despu&és de copiar", c.conservar_en_origen);

  // The button row is added after every control, so it comes last in Tab order.
  layout->addWidget(MakeAcceptButtons(this));
  // Focus starts on the first list, not on the default button.
  mostrar_origen_->setFocus();
}

QComboBox* ConfigDialog::AddList(QGridLayout* grid, const QString& label,
                                 const std::vector<std::string>& lines, int line) {
  auto* caption = new QLabel(label, this);
  auto* combo = new QComboBox(this);
  for (const std::string& text : lines) combo->addItem(QString::fromStdString(text));
  // line comes from ChoicesFor, which picks each list's starting line.
  combo->setCurrentIndex(line);
  // The accessible name is the label without its mnemonic marks. setBuddy makes Alt plus the
  // marked letter move focus to this list.
  combo->setAccessibleName(NameOfLabel(label));
  caption->setBuddy(combo);
  // Adding each pair at rowCount puts every list below the one before it, in call order.
  int row = grid->rowCount();
  grid->addWidget(caption, row, 0);
  grid->addWidget(combo, row, 1);
  return combo;
}

QCheckBox* ConfigDialog::AddBox(const QString& label, bool checked) {
  // Each box is parented to boxes_ and added to its layout, so the boxes stack in call order.
  auto* box = new QCheckBox(label, boxes_);
  box->setChecked(checked);
  box->setAccessibleName(NameOfLabel(label));
  boxes_->layout()->addWidget(box);
  return box;
}

// Only reads the line and the state of each control. Conversion to record values happens in
// StoreChoices.
ConfigChoices ConfigDialog::Choices() const {
  ConfigChoices c;
  c.fragmentos = fragmentos_->currentIndex();
  c.mostrar_origen = mostrar_origen_->currentIndex();
  c.mostrar_destino = mostrar_destino_->currentIndex();
  c.modo_buscar_origen = modo_buscar_origen_->currentIndex();
  c.digitos = digitos_->currentIndex();
  c.calidad_reduccion = calidad_reduccion_->currentIndex();
  c.reducir_mp3 = reducir_mp3_->currentIndex();
  c.calidad = calidad_->currentIndex();
  c.mover_comprimidos = mover_comprimidos_->currentIndex();
  c.descargas_ie = descargas_ie_->currentIndex();
  c.origen_desde_origen = origen_desde_origen_->isChecked();
  c.destino_desde_destino = destino_desde_destino_->isChecked();
  c.menu_principal = menu_principal_->isChecked();
  c.abrir_estilo_antiguo = abrir_estilo_antiguo_->isChecked();
  c.nombres_cortos = nombres_cortos_->isChecked();
  c.subcarpeta_en_destino = subcarpeta_en_destino_->isChecked();
  c.texto_en_nombre_mp3 = texto_en_nombre_mp3_->isChecked();
  c.conservar_en_destino = conservar_en_destino_->isChecked();
  c.conservar_en_origen = conservar_en_origen_->isChecked();
  return c;
}

void ConfigDialog::accept() {
  // The record is updated before the write and stays updated if the write fails. Only the negative
  // cue reports the failure.
  StoreChoices(Choices(), ajustes_);
  if (!WriteSettings(ini_path_, ConfigWrites(ajustes_))) cues_.Negative();
  // The dialog closes as accepted whether or not the write succeeded.
  QDialog::accept();
}

}  // namespace app
