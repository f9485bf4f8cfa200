/*
 * Shows a job's progress in an application-modal dialog holding one focused button whose text and
 * accessible description carry the count. The caller opens it with Mostrar, updates it with Boton
 * and ends it with Cerrar.
 */
#include "app/window/ventana_progreso_modal.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

VentanaProgresoModal::VentanaProgresoModal(QWidget* parent) : QDialog(parent), boton_(new QPushButton(this)) {
  setWindowModality(Qt::ApplicationModal);
  boton_->setAccessibleName("Progreso");
  boton_->setFocusPolicy(Qt::StrongFocus);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(boton_);
  resize(320, 80);
}

void VentanaProgresoModal::Mostrar(const std::string& caption) {
  const QString title = QString::fromStdString(caption);
  setWindowTitle(title);
  setAccessibleName(title);
  boton_->setText(QString());
  show();
  boton_->setFocus();
  // Lets pending events run so the shown window and its focus take effect before the caller goes
  // on.
  QCoreApplication::processEvents();
}

void VentanaProgresoModal::Boton(const std::string& texto) {
  boton_->setText(QString::fromStdString(texto));
  boton_->setAccessibleDescription(boton_->text());
}

void VentanaProgresoModal::Cerrar() {
  cerrando_ = true;
  hide();
  cerrando_ = false;
}

void VentanaProgresoModal::closeEvent(QCloseEvent* event) {
  // cerrando_ is true only inside Cerrar, so any other close request is ignored.
  if (cerrando_) event->accept(); else event->ignore();
}

}  // namespace app
