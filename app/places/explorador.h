// The folder browser and the file dialog of the origin and destination
// commands: Qt's own file dialog (not the desktop's), so its signals reach
// the program and a screen reader sees every control by a Spanish name.
//
// While the file dialog is open, `sonar` is called whenever the selection
// moves to a book-like file or the dialog enters a folder whose first file
// is book-like (app/places/campos.h judges both).
#pragma once

#include <functional>
#include <string>

class QFileDialog;
class QWidget;

namespace app {

// Titles of the two kinds of browsing.
inline constexpr char kTituloBuscarOrigen[] = "[Buscar origen] - ORBALINE";
inline constexpr char kTituloCarpetaOrigen[] = "[Carpeta de origen] - ORBALINE";
inline constexpr char kTituloCarpetaDestino[] = "[Carpeta de destino] - ORBALINE";

// A folder browser titled `titulo`, starting in `inicio` when it names a
// folder.
QFileDialog* NuevoExploradorCarpetas(QWidget* parent, const char* titulo, const std::string& inicio);

// The file dialog: any existing file, filter "Cualquier archivo (*)" (every
// name, with or without a dot),
// starting in `inicio` when it names a folder, its name preset to
// `propuesto` when given.
QFileDialog* NuevoDialogoArchivo(QWidget* parent, const std::string& inicio, const std::string& propuesto,
                                 std::function<void()> sonar);

// Runs the dialog modally; the chosen path, or "" when it was cancelled.
std::string Elegir(QFileDialog& dialogo);

}  // namespace app
