// The listening window "Confirme" (rules in app/daisy/escucha.h): the label
// "Eliminar hasta", the list of numbered files, "&Eliminar" and "&Cancelar"
// ("Escuchar" and "&Salir" in the reduction trial). The list takes the keys:
// Escape, B (Ctrl+B), A and R when pressed; arrows, Page Up, Page Down,
// Home, End and Space when released. A 50 ms timer runs the rules' tick and
// shows what it answers. The list keeps its accessible name while the label
// counts the percentage heard.
//
// "&Eliminar" closes with Yes, "&Cancelar" (or closing the window) with
// Cancel; the caller then reads the chosen line and the list.
#pragma once

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/dialogs.h"
#include "app/daisy/escucha.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace app {

class Confirme : public QDialog {
 public:
  // `reproductor` is the one `escucha` plays through.
  Confirme(std::unique_ptr<ReproductorEscucha> reproductor, std::unique_ptr<Escucha> escucha, Dialogs& dialogs,
           QWidget* parent = nullptr);
  ~Confirme() override;

  Escucha& Reglas() { return *escucha_; }
  QListWidget* Lista() const { return lista_; }
  QLabel* Etiqueta() const { return etiqueta_; }
  QPushButton* Eliminar() const { return eliminar_; }
  QPushButton* Cancelar() const { return cancelar_; }

  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Runs a key's rule and shows the result.
  void Tecla(const std::function<void()>& regla);
  void Mostrar();

  std::unique_ptr<ReproductorEscucha> reproductor_;
  std::unique_ptr<Escucha> escucha_;
  Dialogs& dialogs_;
  QLabel* etiqueta_;
  QListWidget* lista_;
  QPushButton* eliminar_;
  QPushButton* cancelar_;
  QTimer* tick_;
  // An arrow or paging key is down: the list has moved and the line is
  // chosen when it is released, so the tick leaves the list alone.
  bool navegando_ = false;
};

struct ResultadoConfirme {
  Answer respuesta = Answer::kCancel;  // kYes from "&Eliminar"
  int linea = 0;                       // the line chosen
  std::vector<std::string> lista;      // full paths, in list order
};

// Lists the files (the trial folder's when it holds trial files, else
// `carpeta`'s), shows the window modally over `parent` and answers how it
// closed. A refused folder is an OrbalineError and shows nothing.
ResultadoConfirme EscucharArchivos(QWidget* parent, Dialogs& dialogs, audio::Cues& cues, Ajustes& ajustes,
                                   const std::string& ruta_ajustes, const std::string& carpeta_prueba,
                                   const std::string& carpeta);

}  // namespace app
