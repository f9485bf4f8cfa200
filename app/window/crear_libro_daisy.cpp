/*
 * Runs the dialog where a DAISY book project is recorded, marked and built. Three lists drive one
 * another: picking a project relists its sounds, and picking a sound closes the player, rewinds
 * posicion_ and relists that sound's entries and the help text. Key presses in the memo, the sound
 * list and the entry list are caught by eventFilter. Buttons, the menu action and those keys all
 * run their action through Manejar. Playback state lives in posicion_ and reproduciendo_, and a
 * running take lives in grabado_ and toma_. Every action that plays, converts, deletes, builds or
 * closes ends the take first with TerminarGrabacion.
 */
#include "app/window/crear_libro_daisy.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>

#include "app/core/orbaline_error.h"
#include "app/daisy/crear/generar.h"
#include "app/daisy/crear/proyecto.h"
#include "app/daisy/crear/wav.h"
#include "app/jobs/lote_lame.h"
#include "app/window/handler.h"
#include "platform/atomic_file.h"
#include "platform/audio_recorder.h"
#include "platform/file_copy.h"
#include "platform/media_player.h"
#include "platform/sound_length.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using crear::TipoEntrada;

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// The first line is only shown when no sound is selected; MostrarAyuda replaces it with "Escuchar
// X:" or "Grabar X:". The other lines list the memo keys that eventFilter handles.
constexpr char kAyuda[] =
    "(No hay archivos de sonido)\nAvanzar, a.\tRetroceder, r.\nEscuchar/Pausa, Barra Espaciadora.\n"
    "Detener, Escape.\n\nGrabar archivo WAV:\nGrabar, g.\tDetener, Escape.\nGuardar WAV como MP3, Control + g.";
// Passed to DialogoEntrada as the starting value in Calidad. The answer is then compared with "1"
// and "2", and any other text counts as quality 0.
constexpr char kListaCalidad[] = "[2 \"Normal (22050Hz)|Baja (16000Hz)|Muy baja (11025Hz)\"]";
// Rows 0 and 1 of tipos_ are page and paragraph, and rows 2 to 7 are heading levels 1 to 6. So a
// heading's level is row - 2 + 1: row 2 gives level 1 and row 7 gives level 6.
constexpr int kTiposAntesDeEncabezados = 2;  // "Página", "Párrafo"

// Uses the error_code overload, so an I/O or permission error counts as "absent" instead of
// throwing.
bool Existe(const std::string& ruta) {
  std::error_code ec;
  return fs::exists(ruta, ec);
}

}  // namespace

// Quality 1 gives 16000, 2 gives 11025, and any other value, such as 0 or 7, gives 22050.
int TasaDeCalidad(int calidad) { return calidad == 1 ? 16000 : calidad == 2 ? 11025 : 22050; }

CrearLibroDaisy::CrearLibroDaisy(ServiciosTrabajo& servicios, const FileOperationServices& operaciones,
                                 std::string biblioteca, QWidget* parent)
    : QDialog(parent),
      s_(servicios),
      operaciones_(operaciones),
      biblioteca_(std::move(biblioteca)),
      reproductor_(std::make_unique<platform::MediaPlayer>()),
      grabador_(std::make_unique<platform::AudioRecorder>()) {
  setWindowTitle(kCaptionCrearLibro);
  auto* grid = new QGridLayout(this);
  auto* menu = new QMenuBar(this);
  menu->setAccessibleName("Menú");
  QAction* calidad = menu->addAction(QString::fromUtf8("Calidad de &grabación"));
  calidad->setShortcut(QKeySequence("Ctrl+L"));
  // A window-wide shortcut that is also added to the dialog, so Ctrl+L works whichever child has
  // focus.
  calidad->setShortcutContext(Qt::WindowShortcut);
  addAction(calidad);
  connect(calidad, &QAction::triggered, this, [this] { Manejar([this] { Calidad(); }); });
  grid->setMenuBar(menu);

  // Puts the label at (fila, columna) and the widget one row below it. The buddy lets the label's
  // & mnemonic move focus to the widget, and the accessible name is the label text without the
  // ampersand.
  auto etiqueta = [&](const char* texto, QWidget* w, const char* nombre, int fila, int columna) {
    auto* label = new QLabel(QString::fromUtf8(texto), this);
    label->setBuddy(w);
    w->setAccessibleName(QString::fromUtf8(nombre));
    grid->addWidget(label, fila, columna);
    grid->addWidget(w, fila + 1, columna);
  };
  proyectos_ = new QListWidget(this);
  etiqueta("&Proyectos", proyectos_, "Proyectos", 0, 0);
  nuevo_ = new QPushButton(QString::fromUtf8("&Nuevo proyecto..."), this);
  nuevo_->setAccessibleName("Nuevo proyecto...");
  nuevo_->setAutoDefault(false);
  grid->addWidget(nuevo_, 2, 0);
  sonidos_ = new QListWidget(this);
  etiqueta("&Audio actual", sonidos_, "Audio actual", 0, 1);
  memo_ = new QPlainTextEdit(this);
  memo_->setReadOnly(true);
  memo_->setTabChangesFocus(true);
  etiqueta("&Escuchar y grabar", memo_, "Escuchar y grabar", 3, 0);
  tipos_ = new QListWidget(this);
  tipos_->addItem(QString::fromUtf8("Página"));
  tipos_->addItem(QString::fromUtf8("Párrafo"));
  for (int n = 1; n <= 6; ++n) tipos_->addItem(Q("Nivel de encabezamiento " + std::to_string(n)));
  // Starts on "Nivel de encabezamiento 1", because the first mark of a sound sits at position 0,
  // where a heading is expected.
  tipos_->setCurrentRow(kTiposAntesDeEncabezados);
  etiqueta("A&ñadir", tipos_, "Añadir", 3, 1);
  texto_ = new QLineEdit(Q(crear::TextoCapitulo(1)), this);
  etiqueta("&Texto", texto_, "Texto", 5, 1);
  anadir_ = new QPushButton(QString::fromUtf8("Aña&dir"), this);
  anadir_->setAccessibleName("Añadir entrada");
  anadir_->setAutoDefault(false);
  grid->addWidget(anadir_, 7, 1);
  datos_ = new QListWidget(this);
  etiqueta("Datos a&ctuales", datos_, "Datos actuales", 5, 0);
  crear_ = new QPushButton(QString::fromUtf8("C&rear libro en biblioteca"), this);
  crear_->setAccessibleName("Crear libro en biblioteca");
  crear_->setAutoDefault(false);
  grid->addWidget(crear_, 7, 0);

  // The filter lets eventFilter see these three widgets' key presses before the widgets
  // themselves.
  for (QWidget* w : {static_cast<QWidget*>(memo_), static_cast<QWidget*>(sonidos_), static_cast<QWidget*>(datos_)}) {
    w->installEventFilter(this);
  }
  connect(nuevo_, &QPushButton::clicked, this, [this] { Manejar([this] { NuevoProyecto(); }); });
  connect(anadir_, &QPushButton::clicked, this, [this] { Manejar([this] { Anadir(); }); });
  connect(crear_, &QPushButton::clicked, this, [this] { Manejar([this] { CrearLibro(); }); });
  connect(proyectos_, &QListWidget::currentRowChanged, this, [this] { Manejar([this] { ListarSonidos(); }); });
  // A new sound must not inherit the old file's player or position, so both are reset before its
  // entries are listed.
  connect(sonidos_, &QListWidget::currentRowChanged, this, [this] {
    Manejar([this] {
      CerrarReproductor();
      posicion_ = 0;
      ListarDatos();
      MostrarAyuda();
    });
  });

  // The projects folder is a sibling of the library: its path is the library's parent plus
  // kCarpetaProyectos.
  carpeta_proyectos_ = (fs::path(biblioteca_).parent_path() / crear::kCarpetaProyectos).string();
  // With no settings loaded, quality 0 applies, which gives 22050 Hz.
  tasa_ = TasaDeCalidad(s_.ajustes != nullptr ? s_.ajustes->CalGrabCrearDaisy : 0);
  // Errors from create_directories are ignored and only the final is_directory check counts.
  // Because the throw happens inside Manejar, the constructor still finishes and lists an empty
  // projects folder.
  Manejar([this] {
    std::error_code ec;
    fs::create_directories(carpeta_proyectos_, ec);
    if (!fs::is_directory(carpeta_proyectos_, ec)) throw OrbalineError(crear::kErrorCarpetaProyectos);
  });
  Listar();
  memo_->setFocus();
}

CrearLibroDaisy::~CrearLibroDaisy() {
  // A take still running when the dialog is destroyed is appended to its WAV. Manejar keeps a
  // failure from propagating out of the destructor.
  if (Grabando()) Manejar([this] { TerminarGrabacion(); });
}

bool CrearLibroDaisy::Grabando() const { return grabador_->Recording(); }

void CrearLibroDaisy::Manejar(const std::function<void()>& accion) { RunHandler(*s_.dialogs, accion); }

std::string CrearLibroDaisy::Proyecto() const {
  QListWidgetItem* item = proyectos_->currentItem();
  // An empty result means "no project"; the "(No hay archivos)" placeholder row also counts as
  // none.
  if (item == nullptr || item->text() == kSinArchivos) return {};
  return carpeta_proyectos_ + "/" + S(item->text());
}

std::string CrearLibroDaisy::Sonido() const {
  QListWidgetItem* item = sonidos_->currentItem();
  if (item == nullptr || item->text() == kSinArchivos) return {};
  return S(item->text());
}

// Joins the current project folder and a file name. It is only meaningful when Proyecto() is not
// empty.
std::string CrearLibroDaisy::Ruta(const std::string& nombre) const { return Proyecto() + "/" + nombre; }

// Rebuilds the project list with signals blocked, so clear() and addItem don't fire ListarSonidos
// for each row. The previous selection is restored by exact text, or row 0 is used, and then the
// sounds are listed once explicitly.
void CrearLibroDaisy::Listar() {
  const QString antes = proyectos_->currentItem() ? proyectos_->currentItem()->text() : QString();
  QSignalBlocker bloqueo(proyectos_);
  proyectos_->clear();
  for (const std::string& p : crear::ListarProyectos(carpeta_proyectos_)) proyectos_->addItem(Q(p));
  if (proyectos_->count() == 0) proyectos_->addItem(kSinArchivos);
  const auto iguales = proyectos_->findItems(antes, Qt::MatchExactly);
  proyectos_->setCurrentRow(iguales.isEmpty() ? 0 : proyectos_->row(iguales.front()));
  ListarSonidos();
}

// seleccion names the sound to reselect after the rebuild; when it is empty or not found, row 0 is
// chosen. The player is closed first because the file under it may change. Signals stay blocked
// while the list is rebuilt, so entries and help are refreshed once, at the end.
void CrearLibroDaisy::ListarSonidos(const std::string& seleccion) {
  CerrarReproductor();
  posicion_ = 0;
  {
    QSignalBlocker bloqueo(sonidos_);
    sonidos_->clear();
    if (!Proyecto().empty()) {
      for (const std::string& n : crear::ListarSonidos(Proyecto())) sonidos_->addItem(Q(n));
    }
    if (sonidos_->count() == 0) sonidos_->addItem(kSinArchivos);
    const auto iguales = sonidos_->findItems(Q(seleccion), Qt::MatchExactly);
    sonidos_->setCurrentRow(iguales.isEmpty() ? 0 : sonidos_->row(iguales.front()));
  }
  ListarDatos();
  MostrarAyuda();
}

// Besides listing the current sound's entries, this counts heading lines across the whole
// project's NCC to suggest the next chapter text. For example, two existing headings give
// TextoCapitulo(3).
void CrearLibroDaisy::ListarDatos() {
  datos_->clear();
  int encabezados = 0;
  if (!Sonido().empty()) {
    for (const crear::DatoActual& d : crear::Proyecto(Proyecto()).Datos(Sonido())) datos_->addItem(Q(d.nombre));
  }
  if (!Proyecto().empty()) {
    for (const std::string& l : crear::Proyecto(Proyecto()).LineasNcc()) {
      TipoEntrada tipo;
      int nivel;
      if (crear::TipoDeLinea(l, tipo, nivel) && tipo == TipoEntrada::kEncabezamiento) ++encabezados;
    }
  }
  texto_->setText(Q(crear::TextoCapitulo(encabezados + 1)));
  if (datos_->count() == 0) datos_->addItem(kSinDatos);
  // Selecting the last row makes Delete target the newest entry, which is the only one
  // EliminarUltimaEntrada accepts.
  datos_->setCurrentRow(datos_->count() - 1);
}

void CrearLibroDaisy::MostrarAyuda() {
  QStringList lineas = QString::fromUtf8(kAyuda).split('\n');
  if (!Sonido().empty()) lineas[0] = Q((Grabando() ? "Grabar " : "Escuchar ") + Sonido() + ":");
  memo_->setPlainText(lineas.join('\n'));
}

void CrearLibroDaisy::CerrarReproductor() {
  reproductor_->Close();
  reproduciendo_ = false;
}

bool CrearLibroDaisy::AbrirSonido(const std::string& nombre) {
  // Every failure (no name, missing file, player refusing to open) gives one negative cue and
  // false.
  if (nombre.empty() || !Existe(Ruta(nombre)) || !reproductor_->Open(Ruta(nombre))) {
    s_.cues->Negative();
    return false;
  }
  return true;
}

bool CrearLibroDaisy::Preguntar(const std::string& texto, Icon icon) {
  // Yes is the default button. No and Cancel both give false.
  return s_.dialogs->Ask({"ORBALINE", texto, Buttons::kYesNoCancel, icon, Answer::kYes}) == Answer::kYes;
}

void CrearLibroDaisy::NuevoProyecto() {
  std::string titulo;
  // A cancelled input box does nothing. An empty title gives a negative cue, and an existing title
  // is reported without listing again.
  if (s_.dialogs->DialogoEntrada("Nuevo proyecto DAISY", "Título del libro:", titulo) != kEntradaAceptada) return;
  if (titulo.empty()) {
    s_.cues->Negative();
    return;
  }
  if (crear::CrearProyecto(carpeta_proyectos_, titulo) == crear::NuevoProyecto::kExiste) {
    s_.dialogs->Inform(crear::kTituloExiste);
    return;
  }
  // After relisting, the new title is selected. The resulting currentRowChanged lists its sounds.
  Listar();
  const auto nuevos = proyectos_->findItems(Q(titulo), Qt::MatchExactly);
  if (!nuevos.isEmpty()) proyectos_->setCurrentItem(nuevos.front());
}

void CrearLibroDaisy::Calidad() {
  std::string valor = kListaCalidad;
  if (s_.dialogs->DialogoEntrada("Crear libros DAISY", "Calidad de grabación para nuevos archivos:", valor) !=
      kEntradaAceptada) {
    return;
  }
  const int calidad = valor == "1" ? 1 : valor == "2" ? 2 : 0;
  // The settings file is written first, and the in-memory settings and tasa_ change only if that
  // write succeeds. The rate affects only new WAVs, because Grabar keeps an existing file's own
  // rate.
  if (!WriteSettings(s_.ruta_ajustes, {{kVarios, "CalGrabCrearDaisy", std::to_string(calidad)}})) {
    throw OrbalineError("ORBALINE no pudo guardar su configuración en " + s_.ruta_ajustes + ".");
  }
  if (s_.ajustes != nullptr) s_.ajustes->CalGrabCrearDaisy = calidad;
  tasa_ = TasaDeCalidad(calidad);
}

// Handles three cases. With the player closed, it opens the sound and plays from posicion_. At the
// end, it closes the player, so the next Space starts again from posicion_. Otherwise it toggles
// between play and pause.
void CrearLibroDaisy::TocarPausar() {
  if (!reproductor_->IsOpen()) {
    if (!AbrirSonido(Sonido())) return;
    reproductor_->Seek(posicion_);
    reproductor_->Play();
    reproduciendo_ = true;
    return;
  }
  if (reproductor_->AtEnd()) {
    CerrarReproductor();
    return;
  }
  if (reproduciendo_) {
    reproductor_->Pause();
    reproduciendo_ = false;
    const long long p = reproductor_->Position();
    // A negative position means the player could not report one, so the last known posicion_ is
    // kept.
    if (p >= 0) posicion_ = p;
    const int fila = tipos_->currentRow();
    // Pausing suggests the type to mark next. Past the start, a heading choice becomes Paragraph
    // (row 1); at 0, page or paragraph becomes heading level 1. For example, a pause at 1200 ms
    // with row 2 selected switches to row 1.
    if (posicion_ > 0 && fila >= kTiposAntesDeEncabezados) tipos_->setCurrentRow(1);
    if (posicion_ == 0 && fila < kTiposAntesDeEncabezados) tipos_->setCurrentRow(kTiposAntesDeEncabezados);
  } else {
    reproductor_->Play();
    reproduciendo_ = true;
  }
}

// Jumps by 1% of the length and wraps around. With a 60000 ms file at 59800, moving forward gives
// 60400, which passes the end and becomes 0; at 300, moving back gives -300, which becomes 60000.
void CrearLibroDaisy::Mover(bool adelante) {
  if (!reproductor_->IsOpen() && !AbrirSonido(Sonido())) return;
  reproductor_->Pause();
  // If the player does not yet report a length, it is read from the file instead; with no length
  // at all, nothing moves.
  const long long largo = reproductor_->Length() > 0 ? reproductor_->Length() : platform::SoundLengthMs(Ruta(Sonido()));
  if (largo <= 0) return;
  long long p = reproductor_->Position() >= 0 ? reproductor_->Position() : posicion_;
  p += (adelante ? 1 : -1) * largo / 100;
  if (p > largo) p = 0;
  if (p < 0) p = largo;
  posicion_ = p;
  reproductor_->Seek(p);
  reproductor_->Play();
  reproduciendo_ = true;
}

void CrearLibroDaisy::Grabar() {
  if (Proyecto().empty()) {
    s_.cues->Negative();
    return;
  }
  if (Grabando()) TerminarGrabacion();
  CerrarReproductor();
  // Records into the selected sound when it is a WAV; otherwise it records into the next WAV name
  // the project offers.
  const std::string nombre = !Sonido().empty() && crear::EsWav(Sonido()) ? Sonido() : crear::SiguienteWav(Proyecto());
  const std::string ruta = Ruta(nombre);
  int tasa = tasa_;
  // For an existing file, the old .bak is removed and the file copied to it, so the .bak holds the
  // file as it was just before this take. The take then uses the rate in the file's header, so the
  // appended samples match it.
  if (Existe(ruta)) {
    const std::string bak = Ruta(crear::NombreBak(nombre));
    std::error_code ec;
    fs::remove(bak, ec);
    if (platform::CopyFileNew(ruta, bak) != 0) {
      throw OrbalineError("Error: imposible crear copia de seguridad de un archivo de sonido");
    }
    crear::FormatoWav f;
    std::string error;
    if (!crear::LeerFormatoWav(ruta, f, error)) throw OrbalineError("Error: " + nombre + " " + error);
    tasa = f.tasa;
  } else if (platform::ReplaceFile(ruta, crear::WavVacio(tasa)) != 0) {
    throw OrbalineError("Error: no puedo crear " + nombre);
  }
  // The recorder writes to a separate file, which TerminarGrabacion appends to grabado_ and then
  // removes.
  toma_ = Ruta(".grabacion.wav");
  if (!grabador_->Start(toma_, tasa)) {
    throw OrbalineError("Error: no puedo grabar: " + grabador_->ErrorText());
  }
  // Set only after the recorder has started, so grabado_ names a target only while a take is
  // really running.
  grabado_ = nombre;
  ListarSonidos(nombre);
}

// Ends a running recording: its samples are appended to the WAV.
void CrearLibroDaisy::TerminarGrabacion() {
  if (!Grabando()) return;
  const bool bien = grabador_->Stop();
  std::string error;
  // The take is appended only if the recorder stopped cleanly. The take file is removed either
  // way, and the list is refreshed before any error is thrown, so the window shows the file's real
  // state.
  const bool anadido = bien && crear::AnadirWav(Proyecto() + "/" + grabado_, toma_, error);
  std::error_code ec;
  fs::remove(toma_, ec);
  const std::string nombre = grabado_;
  grabado_.clear();
  ListarSonidos(nombre);
  if (!bien) throw OrbalineError("Error: la grabación falló: " + grabador_->ErrorText());
  if (!anadido) throw OrbalineError("Error: no puedo guardar la grabación: " + error);
}

// While recording, Escape only ends the take and leaves posicion_ alone; otherwise it closes the
// player and rewinds to 0.
void CrearLibroDaisy::Detener() {
  if (Grabando()) {
    TerminarGrabacion();
    return;
  }
  CerrarReproductor();
  posicion_ = 0;
}

void CrearLibroDaisy::GuardarComoMp3() {
  if (Grabando()) TerminarGrabacion();
  CerrarReproductor();
  const std::string nombre = Sonido();
  if (nombre.empty() || !Existe(Ruta(nombre))) {
    s_.cues->Beep(audio::CueKind::kNegative);
    return;
  }
  if (!crear::EsWav(nombre)) {
    s_.dialogs->Inform("Sólo se pueden guardar como MP3 archivos WAV.");
    return;
  }
  // Normalizes into tmp.wav inside the project, then has lame turn tmp.wav into <base>.mp3. The
  // original WAV is never the encoder's input.
  const std::string tmp = Ruta("tmp.wav");
  const std::string mp3 = crear::Base(nombre) + ".mp3";
  // Removes tmp.wav on every exit, including the throws below.
  struct Limpieza {
    std::string ruta;
    ~Limpieza() {
      std::error_code ec;
      fs::remove(ruta, ec);
    }
  } limpieza{tmp};
  // Starts as kError, so the error path is taken unless NormalizarWav reports another result.
  crear::ResultadoNormalizar r = crear::ResultadoNormalizar::kError;
  std::string error;
  s_.waiter->Run([&] { r = crear::NormalizarWav(Ruta(nombre), tmp, error); });
  if (r == crear::ResultadoNormalizar::kError) throw OrbalineError("Error: " + nombre + " " + error);
  if (r == crear::ResultadoNormalizar::kSilencio) {
    // Silence: the beep, and the file goes to lame as it is.
    s_.cues->Beep(audio::CueKind::kNegative);
    if (platform::CopyFileReplacing(Ruta(nombre), tmp) != 0) throw OrbalineError("Error: no puedo escribir tmp.wav");
  }
  // A batch of one command; any entry in fallidos gives a negative cue and the batch-style failure
  // message naming the MP3.
  const ResultadoLote lote = EjecutarLote(s_, {audio::ComandoFormato(ProgramaLame(s_), tmp, Ruta(mp3))});
  if (!lote.fallidos.empty()) {
    s_.cues->Negative();
    throw OrbalineError(MensajeFallidos({mp3}));
  }
  ListarSonidos(nombre);
  s_.cues->EndOfCopy();
}

// Maps the tipos_ row to a type and returns the heading level: row 4 gives a heading at level 3,
// while rows 0 and 1 give level 0.
int CrearLibroDaisy::TipoElegido(TipoEntrada& tipo) const {
  const int fila = tipos_->currentRow();
  if (fila == 0) tipo = TipoEntrada::kPagina;
  else if (fila == 1) tipo = TipoEntrada::kParrafo;
  else tipo = TipoEntrada::kEncabezamiento;
  return fila >= kTiposAntesDeEncabezados ? fila - kTiposAntesDeEncabezados + 1 : 0;
}

void CrearLibroDaisy::Anadir() {
  if (Sonido().empty() || Proyecto().empty()) {
    s_.cues->Negative();
    return;
  }
  TipoEntrada tipo;
  const int nivel = TipoElegido(tipo);
  // Entries are placed at posicion_, the position of the last pause, seek or entry jump, not at
  // the live playback position.
  const long long p = posicion_;
  // These warnings only ask: a non-heading at 0, or a heading after 0, is still added if the user
  // answers Yes.
  if (tipo != TipoEntrada::kEncabezamiento && p == 0 &&
      !Preguntar("En esta posición se recomienda introducir Nivel de Encabezado. ¿Continuar?", Icon::kWarning)) {
    return;
  }
  if (tipo == TipoEntrada::kEncabezamiento && p > 0 &&
      !Preguntar("En esta posición se recomienda introducir Página o Párrafo. ¿Continuar?", Icon::kWarning)) {
    return;
  }
  crear::Proyecto proyecto(Proyecto());
  if (proyecto.AnadirEntrada(Sonido(), tipo, nivel, S(texto_->text()), p) != crear::Anadido::kHecho) {
    s_.cues->Negative();
    return;
  }
  s_.cues->Affirmative();
  // Relisting also refreshes the suggested chapter text after a new heading.
  ListarDatos();
}

void CrearLibroDaisy::EliminarSonido() {
  const std::string nombre = Sonido();
  if (nombre.empty()) {
    s_.cues->Negative();
    return;
  }
  if (Grabando()) TerminarGrabacion();
  CerrarReproductor();
  const std::string ruta = Ruta(nombre);
  OperacionArchivos(operaciones_, kEliminar, ruta, "");
  // If the file is still there, the deletion was refused or failed, and nothing else changes.
  if (Existe(ruta)) return;
  const std::string bak = Ruta(crear::NombreBak(nombre));
  // A deleted WAV with a .bak can be restored from it. The .bak is then removed and the sound's
  // entries are kept.
  if (crear::EsWav(nombre) && Existe(bak) &&
      Preguntar("¿Sustituir el archivo eliminado por la copia de seguridad?", Icon::kWarning)) {
    if (platform::CopyFileNew(bak, ruta) != 0) {
      throw OrbalineError("Error: imposible recuperar copia de seguridad de un archivo de sonido");
    }
    std::error_code ec;
    fs::remove(bak, ec);
    ListarSonidos(nombre);
    memo_->setFocus();
    return;
  }
  // Otherwise the project drops the sound's entries, and the list is rebuilt with the first row
  // selected.
  crear::Proyecto(Proyecto()).OlvidarSonido(nombre);
  s_.cues->Affirmative();
  ListarSonidos();
}

void CrearLibroDaisy::EliminarUltimaEntrada() {
  QListWidgetItem* item = datos_->currentItem();
  if (item == nullptr || item->text() == kSinDatos) {
    s_.cues->Negative();
    return;
  }
  // Only the bottom row, which ListarDatos selects by default, may be deleted.
  if (datos_->currentRow() != datos_->count() - 1) {
    s_.dialogs->Inform("Sólo se puede eliminar el último elemento añadido.");
    return;
  }
  if (s_.dialogs->Ask({"ORBALINE", "¿Eliminar \"" + S(item->text()) + "\"?", Buttons::kYesNoCancel, Icon::kQuestion,
                       Answer::kYes}) != Answer::kYes) {
    return;
  }
  crear::Proyecto(Proyecto()).EliminarUltimaEntrada(Sonido());
  ListarDatos();
}

void CrearLibroDaisy::TocarDato() {
  const int fila = datos_->currentRow();
  // Row numbers line up with Datos() because ListarDatos added the entries in that order. The "(No
  // hay datos)" row falls outside the vector and gets a negative cue.
  const std::vector<crear::DatoActual> datos = Sonido().empty() ? std::vector<crear::DatoActual>{}
                                                                : crear::Proyecto(Proyecto()).Datos(Sonido());
  if (fila < 0 || fila >= static_cast<int>(datos.size())) {
    s_.cues->Negative();
    return;
  }
  CerrarReproductor();
  if (!AbrirSonido(Sonido())) return;
  posicion_ = datos[fila].principio_ms;
  reproductor_->Seek(posicion_);
  reproductor_->Play();
  reproduciendo_ = true;
}

// Gives GenerarLibro its callbacks. The file length comes from the sound files, a replace question
// defaults to No, and the old book is removed through OperacionArchivos with 0 meaning success.
void CrearLibroDaisy::CrearLibro() {
  if (Grabando()) TerminarGrabacion();
  if (Proyecto().empty()) {
    s_.cues->Negative();
    return;
  }
  CerrarReproductor();
  crear::ServiciosGeneracion g;
  g.duracion = platform::SoundLengthMs;
  g.sustituir = [this](const std::string& pregunta) {
    return s_.dialogs->Ask({"ORBALINE", pregunta, Buttons::kYesNo, Icon::kQuestion, Answer::kNo}) == Answer::kYes;
  };
  // The old book goes where deleted files go on its volume (the Trash on a fixed one).
  g.a_papelera = [this](const std::string& ruta) {
    return OperacionArchivos(operaciones_, kEliminar, "-" + ruta, "") ? 0 : 1;
  };
  g.fecha = crear::FechaDeHoy();
  std::error_code ec;
  // The library folder is created if missing; errors are left for GenerarLibro to meet.
  fs::create_directories(biblioteca_, ec);
  switch (crear::GenerarLibro(Proyecto(), biblioteca_, g)) {
    case crear::Generado::kPocasEntradas: s_.cues->Negative(); return;
    case crear::Generado::kNoSustituido: return;
    case crear::Generado::kHecho: break;
  }
  // The book folder takes the project's name. done(1) is what makes exec() answer 1.
  libro_creado_ = biblioteca_ + "/" + S(proyectos_->currentItem()->text());
  s_.cues->EndOfCopy();
  done(1);
}

void CrearLibroDaisy::reject() {
  // Escape or closing the window still saves a running take before the player is closed.
  Manejar([this] { TerminarGrabacion(); });
  CerrarReproductor();
  QDialog::reject();
}

// Only key presses are handled here. Each watched widget has its own key map, and Ctrl+G is tested
// before plain G. A mapped key is consumed even when it auto-repeats, but its action runs only on
// the first press, so holding a key does nothing more. Unmapped keys go to the default filter.
bool CrearLibroDaisy::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* tecla = static_cast<QKeyEvent*>(event);
  const int k = tecla->key();
  const bool ctrl = tecla->modifiers().testFlag(Qt::ControlModifier);
  std::function<void()> accion;
  if (watched == memo_) {
    if (k == Qt::Key_Space) accion = [this] { TocarPausar(); };
    else if (k == Qt::Key_A && !ctrl) accion = [this] { Mover(true); };
    else if (k == Qt::Key_R && !ctrl) accion = [this] { Mover(false); };
    else if (k == Qt::Key_G && ctrl) accion = [this] { GuardarComoMp3(); };
    else if (k == Qt::Key_G) accion = [this] { Grabar(); };
    else if (k == Qt::Key_Escape) accion = [this] { Detener(); };
  } else if (watched == sonidos_) {
    // Space in the sound list always plays the selected sound from its start.
    if (k == Qt::Key_Space) accion = [this] {
      CerrarReproductor();
      if (!AbrirSonido(Sonido())) return;
      posicion_ = 0;
      reproductor_->Play();
      reproduciendo_ = true;
    };
    else if (k == Qt::Key_Escape) accion = [this] { CerrarReproductor(); };
    else if (k == Qt::Key_Delete) accion = [this] { EliminarSonido(); };
  } else if (watched == datos_) {
    if (k == Qt::Key_Delete) accion = [this] { EliminarUltimaEntrada(); };
    else if (k == Qt::Key_Space) accion = [this] { TocarDato(); };
  }
  if (!accion) return QDialog::eventFilter(watched, event);
  if (!tecla->isAutoRepeat()) Manejar(accion);
  return true;
}

}  // namespace app
