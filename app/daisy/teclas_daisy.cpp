/*
 * Turns a released key into a command by a first-match table, then runs that command on
 * daisy::Navegacion. Navegacion is built over two adapters: one over the shared DaisyPlayer and
 * one over the cue service and timer hook. TeclasDaisy::Tecla first lets AperturaDaisy open the
 * library. Ejecutar maps each Orden to one Navegacion call and hands it dialog confirmations and
 * typed input as callbacks. EliminarLibro removes the current book's folder through the file
 * services, then clears the reading state and rebuilds the book list.
 */
#include "app/daisy/teclas_daisy.h"

#include "daisy/lines.h"
#include "platform/paths.h"

namespace app {

namespace {

// The modifier checks are exact: Ninguno rejects any of Shift, Ctrl or Alt, and SoloShift and
// SoloCtrl reject the other two.
bool Ninguno(const TeclaDaisy& t) { return !t.shift && !t.ctrl && !t.alt; }
bool SoloShift(const TeclaDaisy& t) { return t.shift && !t.ctrl && !t.alt; }
bool SoloCtrl(const TeclaDaisy& t) { return t.ctrl && !t.shift && !t.alt; }
// Letters are compared as stored, 'A'..'Z' per TeclaDaisy, so every table row names the uppercase
// letter.
bool Letra(const TeclaDaisy& t, char letra) { return t.tipo == TeclaDaisy::kLetra && t.letra == letra; }

// A key without modifiers gives `adelante`, with Shift alone `atras`.
ComandoDaisy Par(const TeclaDaisy& t, Orden adelante, Orden atras, int nivel = 0) {
  if (Ninguno(t)) return {adelante, nivel};
  if (SoloShift(t)) return {atras, nivel};
  // Any other combination, such as Ctrl+G or Alt+I, yields the default command kNinguna.
  return {};
}

// Only trailing slashes are stripped, and a lone "/" is kept because of the size check: "/lib//"
// becomes "/lib". This way a folder and the library path compare equal whether or not either ends
// in a slash.
std::string SinBarra(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

ComandoDaisy ComandoDeTecla(const TeclaDaisy& t) {
  using T = TeclaDaisy;
  // Escape has no modifier test, so Escape with Ctrl+Alt still stops.
  if (t.tipo == T::kEscape || ((Letra(t, 'D') || Letra(t, 'S')) && SoloCtrl(t))) return {Orden::kDetener};
  if (t.tipo == T::kF9 && Ninguno(t)) return {Orden::kSubirNivel};
  if (t.tipo == T::kF9 && SoloShift(t)) return {Orden::kBajarNivel};
  if (t.tipo == T::kEspacio || (Letra(t, 'P') && SoloCtrl(t))) return {Orden::kTocarPausar};
  if (t.tipo == T::kSuprimir && Ninguno(t)) return {Orden::kEliminarMarcas};
  if (Letra(t, 'M') && t.ctrl && t.shift) return {Orden::kEliminarMarcaActual};
  // Only Ctrl is tested, so Ctrl+Alt+M adds a mark. Shift with Ctrl was already taken by the
  // previous row.
  if (Letra(t, 'M') && t.ctrl) return {Orden::kAnadirMarca};
  if (Letra(t, 'L') && t.ctrl && t.shift) return {Orden::kEliminarLibro};
  // Ctrl+L and Alt+L fall into Par and give nothing.
  if (Letra(t, 'L')) return Par(t, Orden::kLibroSiguiente, Orden::kLibroAnterior);
  if (t.tipo == T::kInicio && SoloCtrl(t)) return {Orden::kInicioLibro};
  if (Letra(t, 'C') && SoloCtrl(t)) return {Orden::kCrearLibro};
  if (Letra(t, 'C')) return Par(t, Orden::kSeccionSiguiente, Orden::kSeccionAnterior);
  if (Letra(t, 'P')) return Par(t, Orden::kClipSiguiente, Orden::kClipAnterior);
  // Digits 0 and 7 to 9 fall through to kNinguna. The digit travels as the heading level, so
  // Shift+2 gives {kEncabezamientoAnterior, 2}.
  if (t.tipo == T::kDigito && t.digito >= 1 && t.digito <= 6)
    return Par(t, Orden::kEncabezamientoSiguiente, Orden::kEncabezamientoAnterior, t.digito);
  if (Letra(t, 'G')) return Par(t, Orden::kPaginaSiguiente, Orden::kPaginaAnterior);
  if (Letra(t, 'M')) return Par(t, Orden::kMarcaSiguiente, Orden::kMarcaAnterior);
  if (Letra(t, 'I')) return Par(t, Orden::kIrAPagina, Orden::kIrAMarca);
  return {};
}

bool AbreLaBiblioteca(const TeclaDaisy& t) {
  // Ctrl+C is excluded first. After that, any letter counts whatever its modifiers, so Ctrl+S both
  // opens the library and stops. F9, Escape, Delete and Home never open it.
  if (Letra(t, 'C') && t.ctrl) return false;
  return t.tipo == TeclaDaisy::kLetra || (t.tipo == TeclaDaisy::kDigito && t.digito >= 1 && t.digito <= 6) ||
         t.tipo == TeclaDaisy::kEspacio || t.tipo == TeclaDaisy::kTab;
}

// The reading player of the program under the rules' interface.
class TeclasDaisy::Reproductor : public daisy::ReproductorLectura {
 public:
  // Holds a reference to the player owned by the opening services, which must outlive this
  // adapter.
  explicit Reproductor(audio::DaisyPlayer& player) : p_(player) {}
  bool Abrir(const std::string& path) override { return p_.Open(path); }
  void Cerrar() override { p_.Close(); }
  bool TocarDesde(long long ms) override { return p_.PlayFrom(ms); }
  bool Tocar() override { return p_.Play(); }
  bool Pausar() override { return p_.Pause(); }
  void Parar() override { p_.Stop(); }
  void Nivel(int level) override { p_.SetLevel(level); }
  daisy::ModoReproductor Modo() override {
    switch (p_.Mode()) {
      case audio::PlayerMode::kClosed: return daisy::ModoReproductor::kCerrado;
      case audio::PlayerMode::kStopped: return daisy::ModoReproductor::kParado;
      case audio::PlayerMode::kPlaying: return daisy::ModoReproductor::kSonando;
      case audio::PlayerMode::kPaused: return daisy::ModoReproductor::kPausa;
    }
    // Reached only for a value outside the four listed modes.
    return daisy::ModoReproductor::kCerrado;
  }
  long long Posicion() override { return p_.Position(); }
  long long Duracion() override { return p_.Length(); }
  bool Fallo() override { return p_.Failed(); }
  std::string Ruta() override { return p_.Path(); }

 private:
  audio::DaisyPlayer& p_;
};

class TeclasDaisy::Avisos : public daisy::AvisosLectura {
 public:
  // Keeps a reference to the services for the cues, the waveform of the level tones and the
  // optional timer hook.
  explicit Avisos(ServiciosLectura& s) : s_(s) {}
  void Negativo() override { s_.cues.Negative(); }
  void Afirmativo() override { s_.cues.Affirmative(); }
  void Vuelta() override { s_.cues.Beep(audio::CueKind::kStep); }
  void TonoNivel(double hz) override { s_.cues.Tone(audio::CueKind::kStep, s_.forma_onda, hz); }
  void Temporizador(bool on) override {
    // An empty timer function is skipped, so the services may leave it unset.
    if (s_.temporizador) s_.temporizador(on);
  }

 private:
  ServiciosLectura& s_;
};

// Members initialise in declaration order, so reproductor_ and avisos_ exist before Navegacion is
// built over them. They are also destroyed after it.
TeclasDaisy::TeclasDaisy(AperturaDaisy& apertura, daisy::ReadingState& estado,
                         const FileOperationServices& operaciones, std::function<void()> crear_libro)
    : apertura_(apertura),
      estado_(estado),
      operaciones_(operaciones),
      crear_libro_(std::move(crear_libro)),
      reproductor_(std::make_unique<Reproductor>(apertura.servicios().player)),
      avisos_(std::make_unique<Avisos>(apertura.servicios())),
      navegacion_(std::make_unique<daisy::Navegacion>(estado, *reproductor_, *avisos_)) {}

// Defined here, where Reproductor and Avisos are complete, so that the unique_ptr members can
// delete them.
TeclasDaisy::~TeclasDaisy() = default;

bool TeclasDaisy::Confirmar(const char* text) {
  // Only an explicit Yes confirms; No and Cancel both return false.
  return apertura_.servicios().dialogs.Ask(
             {"ORBALINE", text, Buttons::kYesNoCancel, Icon::kWarning, Answer::kYes}) == Answer::kYes;
}

daisy::Navegacion::Pedir TeclasDaisy::Pedir(const char* caption) {
  // The lambda captures `this` and the caption pointer, so both must outlive the callback. The
  // callers pass the constant titles. A cancelled dialog gives nullopt; an accepted empty entry
  // gives "".
  return [this, caption]() -> std::optional<std::string> {
    std::string value;
    if (apertura_.servicios().dialogs.DialogoEntrada(caption, "", value) != kEntradaAceptada) return std::nullopt;
    return value;
  };
}

void TeclasDaisy::Tecla(const TeclaDaisy& tecla, int ult_lib_daisy, const std::string& caption) {
  // When PrimeraTecla returns true the key is used up. In the tests, the first digit only opens
  // the library and plays nothing.
  if (AbreLaBiblioteca(tecla) && apertura_.PrimeraTecla(ult_lib_daisy, caption)) return;
  Ejecutar(ComandoDeTecla(tecla), ult_lib_daisy, caption);
}

void TeclasDaisy::Ejecutar(const ComandoDaisy& c, int ult_lib_daisy, const std::string& caption) {
  daisy::Navegacion& nav = *navegacion_;
  switch (c.orden) {
    case Orden::kNinguna: return;
    case Orden::kDetener: return nav.Detener();
    case Orden::kSubirNivel: return nav.CambiarNivel(true);
    case Orden::kBajarNivel: return nav.CambiarNivel(false);
    case Orden::kTocarPausar: return nav.TocarOPausar();
    // The confirmation lambdas capture by reference. They are valid only during this call, which
    // Navegacion is handed synchronously.
    case Orden::kEliminarMarcas: return nav.EliminarMarcas([&] { return Confirmar(kEliminarMarcasPregunta); });
    case Orden::kEliminarMarcaActual:
      return nav.EliminarMarcaActual([&] { return Confirmar(kEliminarMarcaPregunta); });
    case Orden::kAnadirMarca: return nav.AnadirMarcaDaisy();
    case Orden::kEliminarLibro: return EliminarLibro(ult_lib_daisy, caption);
    case Orden::kLibroSiguiente:
    case Orden::kLibroAnterior:
      // Navegacion gets a callback that reopens a book through AperturaDaisy under the window
      // caption.
      return nav.Libro(c.orden == Orden::kLibroSiguiente, [&] { apertura_.AbrirLibro(caption); });
    case Orden::kInicioLibro: return nav.InicioLibro();
    case Orden::kCrearLibro:
      // An empty crear_libro_ makes Ctrl+C a no-op.
      if (crear_libro_) crear_libro_();
      return;
    case Orden::kSeccionSiguiente: return nav.Seccion(true);
    case Orden::kSeccionAnterior: return nav.Seccion(false);
    case Orden::kClipSiguiente: return nav.Clip(true);
    case Orden::kClipAnterior: return nav.Clip(false);
    case Orden::kEncabezamientoSiguiente: return nav.Encabezamiento(c.nivel, true);
    case Orden::kEncabezamientoAnterior: return nav.Encabezamiento(c.nivel, false);
    case Orden::kPaginaSiguiente: return nav.Pagina(true);
    case Orden::kPaginaAnterior: return nav.Pagina(false);
    case Orden::kMarcaSiguiente: return nav.Marca(true);
    case Orden::kMarcaAnterior: return nav.Marca(false);
    case Orden::kIrAPagina: return nav.IrAPaginaDaisy(Pedir(kIrAPaginaTitulo));
    case Orden::kIrAMarca: return nav.IrAMarcaDaisy(Pedir(kIrAMarcaTitulo));
  }
}

void TeclasDaisy::EliminarLibro(int ult_lib_daisy, const std::string& caption) {
  ServiciosLectura& s = apertura_.servicios();
  const std::string folder = SinBarra(estado_.BookFolderPath());
  // The book is refused with a negative cue when the list is empty, the folder is unknown, or the
  // folder is the library itself. That last case is a book stored at the library root. The
  // comparison ignores case and trailing slashes.
  if (estado_.books().empty() || folder.empty() ||
      daisy::EqualsIgnoringCase(folder, SinBarra(s.biblioteca))) {
    s.cues.Negative();
    return;
  }
  // When a file is open, playback and the timer are stopped before the folder is handed to the
  // file operation.
  if (navegacion_->ArchivoAbierto()) {
    s.player.Close();
    if (s.temporizador) s.temporizador(false);
  }
  OperacionArchivos(operaciones_, kEliminar, folder, "");
  // The folder surviving is how a declined or failed deletion is detected. The loaded book is then
  // left as it was.
  if (platform::Exists(folder)) return;  // the reader said no
  // Nothing of the deleted book stays loaded, even when no book is left.
  s.player.Close();
  if (s.temporizador) s.temporizador(false);
  // The current book is removed, and the lists, clip and mark are reset, before the library is
  // rescanned.
  estado_.RemoveBook(estado_.current_book());
  estado_.lists().Clear();
  estado_.set_current_clip(0);
  estado_.set_current_mark(0);
  // The rescan runs through the waiter. ult_lib_daisy chooses which book is taken again when the
  // new list is made.
  s.waiter.Run([&] { estado_.HacerListaLibrosDaisy(s.biblioteca, ult_lib_daisy); });
  apertura_.AbrirLibro(caption);
}

// Forwards the timer tick to Navegacion.
void TeclasDaisy::EstadoReproduccionDaisy() { navegacion_->EstadoReproduccionDaisy(); }

}  // namespace app
