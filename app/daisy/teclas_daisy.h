// The keys of the instant reading field: the field's own key model, the
// table that turns a released key into a command, and the commands run on
// the reading player, the cues, the dialogs and the file services.
//
// Modifiers are compared exactly (none, Shift alone, Ctrl alone) except for
// Escape and Space, which act with any, and Ctrl+M, Ctrl+Shift+M and
// Ctrl+Shift+L, which test only the modifiers they name. The first row that
// matches acts:
//   Escape, Ctrl+D, Ctrl+S  stop          F9, Shift+F9        level up, down
//   Space, Ctrl+P           play/pause    Delete              delete all marks
//   Ctrl+Shift+M            delete mark   Ctrl+M              add a mark
//   Ctrl+Shift+L            delete book   L, Shift+L          next, previous book
//   Ctrl+Home               book start    Ctrl+C              a new book
//   C, P, 1-6, G, M (Shift: back)  section, clip, heading, page, mark
//   I, Shift+I              go to page, go to mark
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/daisy/apertura_daisy.h"
#include "app/files/operacion_archivos.h"
#include "daisy/navegacion.h"

namespace app {

struct TeclaDaisy {
  enum Tipo { kOtra, kLetra, kDigito, kEscape, kF9, kEspacio, kSuprimir, kInicio, kTab };
  Tipo tipo = kOtra;
  char letra = 0;  // 'A'..'Z' for kLetra
  int digito = 0;  // 0..9 for kDigito (the top row, by position)
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

enum class Orden {
  kNinguna,
  kDetener,
  kSubirNivel,
  kBajarNivel,
  kTocarPausar,
  kEliminarMarcas,
  kEliminarMarcaActual,
  kAnadirMarca,
  kEliminarLibro,
  kLibroSiguiente,
  kLibroAnterior,
  kInicioLibro,
  kCrearLibro,
  kSeccionSiguiente,
  kSeccionAnterior,
  kClipSiguiente,
  kClipAnterior,
  kEncabezamientoSiguiente,
  kEncabezamientoAnterior,
  kPaginaSiguiente,
  kPaginaAnterior,
  kMarcaSiguiente,
  kMarcaAnterior,
  kIrAPagina,
  kIrAMarca,
};

struct ComandoDaisy {
  Orden orden = Orden::kNinguna;
  int nivel = 0;  // the heading level of a digit
  bool operator==(const ComandoDaisy&) const = default;
};

ComandoDaisy ComandoDeTecla(const TeclaDaisy& tecla);

// The keys that first open the library when no book list is made: letters,
// digits 1 to 6, Space and Tab, but not Ctrl+C (which makes a new book).
bool AbreLaBiblioteca(const TeclaDaisy& tecla);

// The questions of the commands.
inline constexpr char kEliminarMarcasPregunta[] = "¿Eliminar todas las marcas del libro?";
inline constexpr char kEliminarMarcaPregunta[] = "¿Eliminar la marca actual?";
inline constexpr char kIrAPaginaTitulo[] = "Ir a página DAISY";
inline constexpr char kIrAMarcaTitulo[] = "Ir a marca DAISY";

class TeclasDaisy {
 public:
  // `operaciones` deletes books; `crear_libro` opens the authoring window
  // (empty: Ctrl+C does nothing).
  TeclasDaisy(AperturaDaisy& apertura, daisy::ReadingState& estado, const FileOperationServices& operaciones,
              std::function<void()> crear_libro = {});
  ~TeclasDaisy();

  // A released key: the library opened first when needed, else its command.
  // `ult_lib_daisy`: the stored book, taken again when the list is remade.
  void Tecla(const TeclaDaisy& tecla, int ult_lib_daisy, const std::string& caption);
  void Ejecutar(const ComandoDaisy& comando, int ult_lib_daisy, const std::string& caption);

  // One tick of the state timer.
  void EstadoReproduccionDaisy();

  daisy::Navegacion& navegacion() { return *navegacion_; }

 private:
  void EliminarLibro(int ult_lib_daisy, const std::string& caption);
  bool Confirmar(const char* text);
  daisy::Navegacion::Pedir Pedir(const char* caption);

  class Reproductor;
  class Avisos;
  AperturaDaisy& apertura_;
  daisy::ReadingState& estado_;
  FileOperationServices operaciones_;
  std::function<void()> crear_libro_;
  std::unique_ptr<Reproductor> reproductor_;
  std::unique_ptr<Avisos> avisos_;
  std::unique_ptr<daisy::Navegacion> navegacion_;
};

}  // namespace app
