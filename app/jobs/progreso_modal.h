// The small modal window of the jobs that run outside programs one after
// another (pdftotext, lame): a caption naming the tool ("ORBALINE - [Usando
// PdfToText]") and one button whose caption shows "i de n". It holds the
// reader out of the main window while it is shown; the job alone closes it.
//
// Threads: every call on the user interface thread; the job waits for each
// program on a worker in between.
#pragma once

#include <string>

namespace app {

class ProgresoModal {
 public:
  virtual ~ProgresoModal() = default;
  // Shows the window with `caption` and an empty button.
  virtual void Mostrar(const std::string& caption) = 0;
  virtual void Boton(const std::string& texto) = 0;
  virtual void Cerrar() = 0;
};

// Shows the window for its lifetime (closed however the job ends).
class ProgresoModalAbierto {
 public:
  ProgresoModalAbierto(ProgresoModal* ventana, const std::string& caption) : ventana_(ventana) {
    if (ventana_) ventana_->Mostrar(caption);
  }
  ~ProgresoModalAbierto() {
    if (ventana_) ventana_->Cerrar();
  }
  ProgresoModalAbierto(const ProgresoModalAbierto&) = delete;
  ProgresoModalAbierto& operator=(const ProgresoModalAbierto&) = delete;
  void Boton(const std::string& texto) {
    if (ventana_) ventana_->Boton(texto);
  }

 private:
  ProgresoModal* ventana_;
};

}  // namespace app
