// The modal window of tool batches (app/jobs/progreso_modal.h): a caption
// and one button that shows "i de n". The reader can neither press the
// button nor close the window; the job closes it when its last program has
// ended. Painting and timers go on meanwhile (the job's waits keep the event
// loop turning).
#pragma once

#include <QDialog>

#include "app/jobs/progreso_modal.h"

class QPushButton;

namespace app {

class VentanaProgresoModal : public QDialog, public ProgresoModal {
 public:
  explicit VentanaProgresoModal(QWidget* parent = nullptr);

  void Mostrar(const std::string& caption) override;
  void Boton(const std::string& texto) override;
  void Cerrar() override;

  QPushButton* boton() const { return boton_; }

 protected:
  void reject() override {}  // Escape and the close box do nothing
  void closeEvent(QCloseEvent* event) override;

 private:
  QPushButton* boton_;
  bool cerrando_ = false;
};

}  // namespace app
