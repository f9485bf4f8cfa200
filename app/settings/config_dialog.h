// The "Configuración de ORBALINE" window: lists and boxes over ConfigForm's
// rules. Aceptar stores the controls into the settings record and writes the
// keys to the settings file; a write that fails plays the negative cue.
// Cancelar (or Escape) changes nothing. Open it with exec().
#pragma once

#include <QDialog>

#include <string>

#include "app/settings/config_form.h"

class QCheckBox;
class QComboBox;
class QGridLayout;

namespace audio {
class Cues;
}

namespace app {

class ConfigDialog : public QDialog {
 public:
  ConfigDialog(Ajustes& ajustes, std::string ini_path, audio::Cues& cues,
               QWidget* parent = nullptr);

  void accept() override;

 private:
  QComboBox* AddList(QGridLayout* grid, const QString& label,
                     const std::vector<std::string>& lines, int line);
  QCheckBox* AddBox(const QString& label, bool checked);
  ConfigChoices Choices() const;

  Ajustes& ajustes_;
  std::string ini_path_;
  audio::Cues& cues_;
  QWidget* boxes_ = nullptr;

  QComboBox* mostrar_origen_;
  QComboBox* mostrar_destino_;
  QComboBox* modo_buscar_origen_;
  QComboBox* digitos_;
  QComboBox* calidad_reduccion_;
  QComboBox* reducir_mp3_;
  QComboBox* fragmentos_;
  QComboBox* calidad_;
  QComboBox* mover_comprimidos_;
  QComboBox* descargas_ie_;
  QCheckBox* origen_desde_origen_;
  QCheckBox* destino_desde_destino_;
  QCheckBox* menu_principal_;
  QCheckBox* abrir_estilo_antiguo_;
  QCheckBox* nombres_cortos_;
  QCheckBox* subcarpeta_en_destino_;
  QCheckBox* texto_en_nombre_mp3_;
  QCheckBox* conservar_en_destino_;
  QCheckBox* conservar_en_origen_;
};

// The accessible name of a control labelled `label`: its text without the
// mnemonic marks.
QString NameOfLabel(const QString& label);

}  // namespace app
