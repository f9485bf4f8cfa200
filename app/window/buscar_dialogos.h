// The file viewer's find and replace dialogs: the text to look for, the
// direction (Arriba/Abajo), whole words only, match case, and for the
// replace dialog the replacement text. They only gather the reader's
// choice; the viewer does the searching (visor_texto.h).
#pragma once

#include <QDialog>

#include "app/window/visor_texto.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace app {

class BuscarDialog : public QDialog {
  Q_OBJECT

 public:
  // `reemplazar`: the replace dialog, with its replacement field and no
  // direction (it replaces from the cursor on).
  BuscarDialog(bool reemplazar, QWidget* parent);

  QString Texto() const;
  QString Reemplazo() const;
  visor::OpcionesBusqueda Opciones() const;
  void SetTexto(const QString& texto);

  QLineEdit* CampoTexto() const { return texto_; }
  QLineEdit* CampoReemplazo() const { return reemplazo_; }

 private:
  QLineEdit* texto_ = nullptr;
  QLineEdit* reemplazo_ = nullptr;
  QRadioButton* arriba_ = nullptr;
  QRadioButton* abajo_ = nullptr;
  QCheckBox* palabra_ = nullptr;
  QCheckBox* mayusculas_ = nullptr;
};

}  // namespace app
