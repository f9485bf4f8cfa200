// The question of the sound format change, "Elija formatos en Tipo de
// Archivo": the file type list "Wav a MP3 (*.wav)" / "MP3 a Wav (*.mp3)",
// with the origin's files of the chosen type shown beneath it, and
// Aceptar / Cancelar. Only the type chosen counts; no file need be picked.
#pragma once

#include <QDialog>

#include <string>

#include "app/jobs/formato_sonido.h"

class QComboBox;
class QListWidget;

namespace app {

class FormatoSonidoDialog : public QDialog {
 public:
  FormatoSonidoDialog(const std::string& carpeta, QWidget* parent = nullptr);

  FormatoSonido Formato() const;
  QComboBox* Tipos() const { return tipos_; }

 private:
  void MostrarArchivos();

  std::string carpeta_;
  QComboBox* tipos_;
  QListWidget* archivos_;
};

// Shows the dialog; the direction chosen, kNinguno when cancelled.
FormatoSonido ElegirFormatoSonido(QWidget* parent, const std::string& carpeta);

}  // namespace app
