// Ctrl+C in the instant reading field: the window "Crear libros DAISY". When
// it made a book, the library's book list is made again and the new book
// opened, ready to be listened to.
#include <filesystem>

#include "app/window/crear_libro_daisy.h"
#include "app/window/handler.h"
#include "app/window/main_window.h"

namespace app {

void MainWindow::CrearNuevoLibroDaisy() {
  if (!apertura_) return;
  const std::string biblioteca = apertura_->servicios().biblioteca;
  CrearLibroDaisy ventana(servicios_, *operaciones_, biblioteca, this);
  if (ventana.exec() != 1) return;
  RunHandler(*dialogs_, [&] {
    lectura_->HacerListaLibrosDaisy(biblioteca, ajustes_.UltLibDaisy);
    const auto& libros = lectura_->books();
    const std::filesystem::path nuevo = std::filesystem::path(ventana.LibroCreado()) / "ncc.html";
    for (size_t i = 0; i < libros.size(); ++i) {
      if (std::filesystem::path(libros[i]) == nuevo) lectura_->set_current_book(static_cast<int>(i));
    }
    apertura_->AbrirLibro(windowTitle().toStdString());
  });
}

}  // namespace app
