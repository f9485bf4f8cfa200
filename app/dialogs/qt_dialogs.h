// The dialog interface on Qt windows: message boxes with Spanish buttons
// ("Aceptar", "Cancelar", "Sí", "No", each named for screen readers) and the
// input dialog. A box titled "" is titled "ORBALINE". Escape and closing a
// box answer "Cancelar" where the box has it, else its default button.
#pragma once

#include "app/core/dialogs.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QMessageBox;

namespace app {

class QtDialogs : public Dialogs {
 public:
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}

  // The window the boxes belong to (the main window, once it exists).
  void SetParent(QWidget* parent) { parent_ = parent; }

  Answer Ask(const Question& question) override;
  int DialogoEntrada(const std::string& caption, const std::string& prompt,
                     std::string& value) override;

 private:
  QPointer<QWidget> parent_;
};

// The box Ask shows, ready to exec(); after it, AnswerOf gives the answer.
std::unique_ptr<QMessageBox> MakeMessageBox(const Question& question, QWidget* parent);
Answer AnswerOf(const QMessageBox& box);

}  // namespace app
