// The origin and destination commands of the main window ("Carpetas"), the
// keys of the two fields and the folder finder's list. The rules live in
// app/places; this file only wires them to the widgets.
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "app/places/archivos_para_origen.h"
#include "app/places/buscador.h"
#include "app/places/campos.h"
#include "app/places/entorno_lugares.h"
#include "app/places/explorador.h"
#include "app/places/pares.h"
#include "app/places/salida_campo.h"
#include "app/window/handler.h"
#include "app/window/main_window.h"
#include "platform/paths.h"
#include "platform/volumes.h"

namespace app {
namespace {

// Q and S convert between std::string and QString; Qt's fromStdString and toStdString both use
// UTF-8.
QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// Accepts both the main Return key and the keypad Enter.
bool EsEnter(const QKeyEvent& tecla) { return tecla.key() == Qt::Key_Return || tecla.key() == Qt::Key_Enter; }

// A key that writes a letter (no Ctrl or Alt held).
bool EsLetra(const QKeyEvent& tecla) {
  // A held Ctrl, Alt or Meta means a command, not typing.
  if (tecla.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString texto = tecla.text();
  // Keys such as arrows or Delete give empty text or a non-letter, so they are not letters.
  return !texto.isEmpty() && texto.front().isLetter();
}

// Falls back to "/" when VolumeOf finds no volume for the path.
std::string PuntoDeMontaje(const std::string& ruta) {
  platform::Volume volumen;
  return platform::VolumeOf(ruta, volumen) ? volumen.mount.mount_point : "/";
}

}  // namespace

// The window's part of the origin and destination: it watches the keys and
// the focus of both fields and of the finder's list, and runs the commands.
class LugaresVentana : public QObject {
 public:
  // The finder's list is created hidden and disabled, as a child of the origin field's parent, and
  // goes into row 0, column 1 of that parent's grid when it has one; Enter on the origin shows it.
  // The finder starts on the volume of the program folder.
  explicit LugaresVentana(MainWindow& w) : QObject(&w), w_(w) {
    lista_ = new QListWidget(w_.origen_->parentWidget());  // OrList1
    lista_->setAccessibleName("Carpetas encontradas");
    lista_->hide();
    lista_->setEnabled(false);
    if (auto* grid = qobject_cast<QGridLayout*>(w_.origen_->parentWidget()->layout())) grid->addWidget(lista_, 0, 1);
    unidad_ = PuntoDeMontaje(w_.startup_->environment().program_folder);
    for (QObject* o : {static_cast<QObject*>(w_.origen_), static_cast<QObject*>(w_.destino_),
                       static_cast<QObject*>(lista_)})
      o->installEventFilter(this);
    // textEdited fires only for the reader's edits, not for setText, so the setText inside
    // Normalizar does not call Normalizar again.
    connect(w_.origen_, &QLineEdit::textEdited, this, [this] { Normalizar(w_.origen_); });
    connect(w_.destino_, &QLineEdit::textEdited, this, [this] { Normalizar(w_.destino_); });
  }

  // Bundles the window's services, by reference, for the functions in app/places. It is built at
  // each call, so carpetas holds the working folders as they are at that moment.
  EntornoLugares Entorno() {
    return EntornoLugares{
        .dialogs = *w_.dialogs_,
        .cues = *w_.cues_,
        .waiter = *w_.waiter_,
        .operaciones = *w_.operaciones_,
        .ajustes = w_.ajustes_,
        .ruta_ajustes = w_.startup_->environment().settings_path,
        .carpetas = w_.WorkingFolders(),
        .carpeta_programa = w_.startup_->environment().program_folder,
        .volumenes = platform::MountedVolumes,
        .caption_boton = [this](const std::string& caption) { w_.SetCaption(caption); },
    };
  }

  // ModoBuscarOrigen 0 asks each time, 1 shows folders only, and any other value opens the file
  // dialog. A cancel at any step returns with no change and no cue.
  void BuscarOrigen() {
    RunHandler(*w_.dialogs_, [&] {
      bool solo_carpetas = w_.ajustes_.ModoBuscarOrigen == 1;
      if (w_.ajustes_.ModoBuscarOrigen == 0) {
        const Answer respuesta = w_.dialogs_->Ask({"ORBALINE", "¿Ver sólo carpetas en exploración?",
                                                   Buttons::kYesNoCancel, Icon::kQuestion, Answer::kYes});
        if (respuesta == Answer::kCancel) return;
        solo_carpetas = respuesta == Answer::kYes;
      }
      const std::string inicio = w_.ajustes_.OrigenDesdeOrigen ? S(w_.origen_->text()) : "";
      std::string origen;
      if (solo_carpetas) {
        std::unique_ptr<QFileDialog> dialogo(NuevoExploradorCarpetas(&w_, kTituloCarpetaOrigen, inicio));
        origen = Elegir(*dialogo);
        // An empty result means the dialog was cancelled.
        if (origen.empty()) return;
        // Remembers a proposed file name for this folder, which the next file dialog uses as its
        // preset.
        archivo_propuesto_ = ArchivoPropuesto(origen);
      } else {
        std::unique_ptr<QFileDialog> dialogo(
            NuevoDialogoArchivo(&w_, inicio, archivo_propuesto_, [this] { w_.cues_->Affirmative(); }));
        const std::string archivo = Elegir(*dialogo);
        if (archivo.empty()) return;
        // A chosen archive becomes the origin itself; any other file gives its folder (see
        // FileDialogChoices).
        origen = OrigenDeArchivoElegido(archivo);
      }
      w_.origen_->setText(Q(origen));
      w_.cues_->Affirmative();
      // Focus goes to whatever the reader still has to do: the destination if it is empty,
      // otherwise the button.
      if (w_.destino_->text().isEmpty()) {
        w_.destino_->setFocus();
      } else {
        w_.boton_->setFocus();
      }
    });
  }

  void BuscarDestino() {
    // The instant DAISY reading field keeps Ctrl+D for itself.
    if (w_.daisy_memo_ && QApplication::focusWidget() == w_.daisy_memo_) return;
    RunHandler(*w_.dialogs_, [&] {
      const std::string inicio = w_.ajustes_.DestinoDesdeDestino ? S(w_.destino_->text()) : "";
      std::unique_ptr<QFileDialog> dialogo(NuevoExploradorCarpetas(&w_, kTituloCarpetaDestino, inicio));
      const std::string destino = Elegir(*dialogo);
      if (destino.empty()) return;
      w_.destino_->setText(Q(destino));
      w_.cues_->Affirmative();
      // The button takes the focus only when the origin is filled as well.
      if (!w_.origen_->text().isEmpty()) w_.boton_->setFocus();
    });
  }

  // vaciar true stores an empty pair; this is what the "&Eliminar" command does.
  void GuardarFijos(bool vaciar) {
    const std::string origen = vaciar ? "" : S(w_.origen_->text());
    const std::string destino = vaciar ? "" : S(w_.destino_->text());
    GuardarPar(origen, destino);
  }

  void UsarParPorDefecto(bool daisy) {
    RunHandler(*w_.dialogs_, [&] {
      const app::ParPorDefecto par = daisy ? ParDaisy(w_.folders_) : ParTexto(w_.folders_);
      // An unavailable pair sounds negative and leaves the fields and settings as they were.
      if (!par.disponible) {
        w_.cues_->Negative();
        return;
      }
      // The fields change only after the pair is saved; a failed save has already shown its error.
      if (!GuardarPar(par.origen, par.destino)) return;
      w_.Actualizar();
      w_.origen_->setText(Q(par.origen));
      w_.destino_->setText(Q(par.destino));
      // The default pair is locked until the reader asks to write in a field.
      w_.origen_->setReadOnly(true);
      w_.destino_->setReadOnly(true);
    });
  }

  void ArchivosParaOrigen() {
    if (w_.copy_tick_) return;  // the button's copy owns the caption
    // The places code works on a copy of the window's state, which is written back afterwards,
    // even when the handler returns early.
    Ventana ventana = w_.ReadVentana();
    EntornoLugares entorno = Entorno();
    RunHandler(*w_.dialogs_, [&] { BArchParaOrClick(entorno, ventana); });
    w_.ShowVentana(ventana);
  }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    // QLineEdit accepts ShortcutOverride for keys it uses in editing. Filtering the event out here
    // lets the window's shortcut fire instead.
    if (evento->type() == QEvent::ShortcutOverride && (objeto == w_.origen_ || objeto == w_.destino_)) {
      // The fields would take Ctrl+D (and the like) for editing; the
      // window's commands keep their keys.
      auto* tecla = static_cast<QKeyEvent*>(evento);
      static const QString kTeclas = "ODGR12";
      // key() < 128 keeps the QChar conversion to ASCII codes, where Qt's letter and digit keys
      // match the uppercase characters. Only a plain Ctrl counts, so Ctrl+Shift+O and Ctrl+Shift+D
      // still reach the field.
      if (tecla->modifiers() == Qt::ControlModifier && tecla->key() < 128 &&
          kTeclas.contains(QChar(tecla->key())))
        return true;
    } else if (evento->type() == QEvent::KeyPress) {
      auto* tecla = static_cast<QKeyEvent*>(evento);
      if (objeto == lista_) return TeclaLista(*tecla);
      // Returning true consumes the key; false lets the widget handle it normally.
      if (objeto == w_.origen_ || objeto == w_.destino_) return TeclaCampo(static_cast<QLineEdit*>(objeto), *tecla);
    } else if (evento->type() == QEvent::FocusOut && (objeto == w_.origen_ || objeto == w_.destino_)) {
      const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
      // A box or menu over the window leaves the field the window's active
      // control: nothing is checked then.
      if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason && razon != Qt::MenuBarFocusReason)
        OnExitOrDest();
    }
    // Every other event passes on unchanged.
    return false;
  }

 private:
  // Shows the error and returns false when the settings cannot be written; sounds the affirmative
  // cue only when they are.
  bool GuardarPar(const std::string& origen, const std::string& destino) {
    const std::string& ruta = w_.startup_->environment().settings_path;
    if (!GuardarParFijo(ruta, w_.ajustes_, origen, destino)) {
      w_.dialogs_->ShowError("ORBALINE no pudo guardar su configuración en " + ruta + ".");
      return false;
    }
    w_.cues_->Affirmative();
    return true;
  }

  void Normalizar(QLineEdit* campo) {
    // Each field has its own default folder: Daisy books for the origin, audio books for the
    // destination; for example a lone "e" in the destination turns into its default folder, and
    // "\tmp\libros" becomes "/tmp/libros".
    const std::string por_defecto = campo == w_.origen_ ? w_.folders_.libros_daisy : w_.folders_.libros_audio;
    const std::string texto = S(campo->text());
    const std::string normal = NormalizarCampo(texto, por_defecto);
    // The text is only set when it actually changed, so unchanged typing keeps the cursor where it
    // is.
    if (normal != texto) campo->setText(Q(normal));
  }

  // Enter is handled only in the origin field; in the destination it falls through. In a read-only
  // field, Delete or a letter is caught and turned into a question.
  bool TeclaCampo(QLineEdit* campo, const QKeyEvent& tecla) {
    const bool shift = tecla.modifiers() & Qt::ShiftModifier;
    if (campo == w_.origen_ && EsEnter(tecla)) {
      if (shift) {
        BuscarCarpetasDelCampo();
      } else {
        MostrarLista();
      }
      return true;
    }
    const bool borrar = tecla.key() == Qt::Key_Delete;
    if (campo->isReadOnly() && (borrar || EsLetra(tecla))) {
      PreguntarEscritura(campo, borrar);
      return true;
    }
    return false;
  }

  // "Yes" makes the field editable and remembers it in the settings.
  void PreguntarEscritura(QLineEdit* campo, bool borrar) {
    const bool origen = campo == w_.origen_;
    const Answer respuesta =
        w_.dialogs_->Ask({"ORBALINE", origen ? kPreguntaEscribirOrigen : kPreguntaEscribirDestino,
                          Buttons::kYesNoCancel, Icon::kQuestion, Answer::kYes});
    // No or Cancel leaves the field read-only.
    if (respuesta != Answer::kYes) return;
    campo->setReadOnly(false);
    if (borrar) campo->clear();
    (origen ? w_.ajustes_.MostrarOrigen : w_.ajustes_.MostrarDestino) = 0;
    const std::string& ruta = w_.startup_->environment().settings_path;
    // Only this one key is written; the in-memory setting has already changed, even if the write
    // fails.
    if (!WriteSettings(ruta, {{kVarios, origen ? "MostrarOrigen" : "MostrarDestino", "0"}}))
      w_.dialogs_->ShowError("ORBALINE no pudo guardar su configuración en " + ruta + ".");
  }

  // Plain Enter goes back to the field without changing the origin. Shift+Enter takes the full
  // path of the current row from rutas_, and a row outside it (such as -1 when none is current)
  // sounds negative.
  bool TeclaLista(const QKeyEvent& tecla) {
    if (!EsEnter(tecla)) return false;
    if (!(tecla.modifiers() & Qt::ShiftModifier)) {
      MostrarCampo();
      w_.cues_->Affirmative();
      return true;
    }
    const int fila = lista_->currentRow();
    if (fila < 0 || fila >= static_cast<int>(rutas_.size())) {
      w_.cues_->Negative();
      return true;
    }
    w_.origen_->setText(Q(rutas_[static_cast<size_t>(fila)]));
    MostrarCampo();
    w_.cues_->Affirmative();
    return true;
  }

  void MostrarLista() {
    // A read-only origin with nothing found has no list worth showing; an editable origin shows
    // the list even when it is empty.
    if (w_.origen_->isReadOnly() && lista_->count() == 0) {
      w_.cues_->Negative();
      return;
    }
    // The field is hidden and disabled so focus cannot reach it while the list stands in for it.
    w_.origen_->hide();
    w_.origen_->setEnabled(false);
    lista_->setEnabled(true);
    lista_->show();
    lista_->setFocus();
    w_.cues_->Affirmative();
  }

  void MostrarCampo() {
    w_.origen_->setEnabled(true);
    w_.origen_->show();
    w_.origen_->setFocus();
    lista_->hide();
    lista_->setEnabled(false);
  }

  void BuscarCarpetasDelCampo() {
    const std::string texto = S(w_.origen_->text());
    // An empty field is ignored without a cue.
    if (texto.empty()) return;
    RunHandler(*w_.dialogs_, [&] {
      const std::vector<platform::Volume> volumenes = platform::MountedVolumes();
      // Parses texts such as "<mount point>:name". The volume it yields is remembered even when
      // the text is not a search, so later searches reuse it.
      const PeticionBusqueda peticion = LeerPeticion(texto, unidad_, volumenes);
      unidad_ = peticion.unidad;
      // The field shows the name alone once it has been parsed.
      if (peticion.nombre != texto) w_.origen_->setText(Q(peticion.nombre));
      if (peticion.tipo != PeticionBusqueda::Tipo::kBuscar) {
        w_.cues_->Negative();
        return;
      }
      const SearchServices busqueda{*w_.cues_, w_.ajustes_.SonBuscarArchivos, *w_.waiter_};
      const CarpetasEncontradas encontradas =
          app::BuscarCarpetas(busqueda, unidad_, peticion.nombre, MontajesDentro(unidad_, volumenes));
      if (encontradas.rutas.empty()) w_.dialogs_->Inform(MensajeNoEncontrado(peticion.nombre, unidad_));
      lista_->clear();
      // rutas_ and the list's lines are in the same order, so a row number indexes both; the lines
      // may be shortened with "/.../", which is why the full paths are kept.
      rutas_ = encontradas.rutas;
      if (rutas_.empty()) return;
      // The first folder found becomes the origin right away.
      w_.origen_->setText(Q(rutas_.front()));
      for (const std::string& linea : encontradas.lineas) lista_->addItem(Q(linea));
      lista_->setCurrentRow(0);
      w_.cues_->Affirmative();
    });
  }

  // Leaving either field: a typed folder is made where its volume allows;
  // a text that cannot serve sends the reader back, the origin first.
  void OnExitOrDest() {
    w_.origen_->selectAll();
    w_.destino_->selectAll();
    // A field that still has the focus is not checked.
    QWidget* activo = w_.focusWidget();
    if (w_.origen_->isVisible() && activo != w_.origen_) {
      const SalidaOrigen salida = OrigenAlSalir(S(w_.origen_->text()));
      if (salida == SalidaOrigen::kRechazado) Volver(w_.origen_);
      // Only one field sends the reader back: anything but a usable origin stops before the
      // destination is checked.
      if (salida != SalidaOrigen::kUsable) return;
    }
    if (w_.destino_->isVisible() && activo != w_.destino_ && !DestinoAlSalirAceptable(S(w_.destino_->text())))
      Volver(w_.destino_);
  }

  // The negative cue, and the reader is back in the field (once the focus
  // change under way has ended).
  void Volver(QLineEdit* campo) {
    w_.cues_->Negative();
    campo->selectAll();
    // A zero-delay timer runs setFocus after the focus change under way, which would otherwise
    // move the focus again. With campo as context, the call is dropped if the field is destroyed
    // first.
    QTimer::singleShot(0, campo, [campo] { campo->setFocus(); });
  }

  MainWindow& w_;
  // The list belongs to its Qt parent widget.
  QListWidget* lista_ = nullptr;
  std::vector<std::string> rutas_;  // OrListAux1: the full paths behind the list's lines
  std::string unidad_;              // the volume the finder searches
  std::string archivo_propuesto_;   // the file dialog's preset name
};

}  // namespace app

namespace app {

void MainWindow::DropPlacesCommands() {
  // LugaresVentana is a QObject child of the window, and deleting it removes it from the window's
  // children, so it is not deleted a second time; the null stops later use.
  delete lugares_;
  lugares_ = nullptr;
}

// The actions are parented to the window. Each connection uses lugares as its context, so it is
// cut when DropPlacesCommands deletes that object.
void MainWindow::BuildPlacesCommands() {
  lugares_ = new LugaresVentana(*this);
  LugaresVentana* lugares = lugares_;
  auto accion = [this](const char* texto, const char* tecla) {
    auto* a = new QAction(QString::fromUtf8(texto), this);
    if (tecla) a->setShortcut(QKeySequence(tecla));
    return a;
  };

  QAction* origen = accion("Buscar &Origen...", "Ctrl+O");
  connect(origen, &QAction::triggered, lugares, [lugares] { lugares->BuscarOrigen(); });
  QAction* destino = accion("Buscar &Destino...", "Ctrl+D");
  connect(destino, &QAction::triggered, lugares, [lugares] { lugares->BuscarDestino(); });

  auto* fijos = new QMenu("Origen y Destino &fijos", this);
  fijos->menuAction()->setText("Origen y Destino &fijos");
  QAction* guardar = accion("&Guardar", "Ctrl+G");
  connect(guardar, &QAction::triggered, lugares, [lugares] { lugares->GuardarFijos(false); });
  QAction* eliminar = accion("&Eliminar", nullptr);
  connect(eliminar, &QAction::triggered, lugares, [lugares] { lugares->GuardarFijos(true); });
  fijos->addAction(guardar);
  fijos->addAction(eliminar);

  auto* defecto = new QMenu("Origen y Destino por &defecto", this);
  QAction* daisy = accion("Para libros &Daisy", "Ctrl+1");
  connect(daisy, &QAction::triggered, lugares, [lugares] { lugares->UsarParPorDefecto(true); });
  QAction* texto = accion("Para libros en &texto", "Ctrl+2");
  connect(texto, &QAction::triggered, lugares, [lugares] { lugares->UsarParPorDefecto(false); });
  defecto->addAction(daisy);
  defecto->addAction(texto);

  QAction* archivos = accion("&Archivos para Origen", "Ctrl+R");
  connect(archivos, &QAction::triggered, lugares, [lugares] { lugares->ArchivosParaOrigen(); });

  // Submenu shortcuts work while their menu is closed only when the window
  // holds the actions too.
  addActions({guardar, eliminar, daisy, texto});
  AddCommand(Menu::kCarpetas, origen);
  AddCommand(Menu::kCarpetas, destino);
  AddCommand(Menu::kCarpetas, fijos->menuAction(), true);
  AddCommand(Menu::kCarpetas, defecto->menuAction());
  AddCommand(Menu::kCarpetas, archivos, true);
}

}  // namespace app
