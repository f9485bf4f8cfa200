/*
 * Builds a dialog that lists the files of the context's source folder and shows a chosen file as
 * text, converting it first when its kind calls for it. Search, replace, save, summary and
 * braille-print actions sit under one Editor menu. An event filter on the list and on the editor
 * routes Delete, Enter, Escape, F2 and F4 to handlers, and menu shortcuts reach the rest. Cargar
 * is where the editor is filled from bytes; it records the encoding, line ending and path that a
 * later save reuses. In help mode (c_.ayuda) the editing actions are hidden and disabled, and
 * their handlers return at once.
 */
#include "app/window/ventana_visor.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "app/core/orbaline_error.h"
#include "app/jobs/ansi_archivos.h"
#include "app/jobs/braille/impresion_braille.h"
#include "app/jobs/ver_convertido.h"
#include "app/window/buscar_dialogos.h"
#include "platform/atomic_file.h"
#include "platform/attributes.h"
#include "platform/file_rename.h"
#include "platform/file_tree.h"
#include "platform/folder_walk.h"
#include "platform/paths.h"
#include "platform/volumes.h"
#include "text/file_kind.h"

namespace app {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

constexpr double kTonoSoloLectura = 1100.0;
constexpr double kTonoEdicion = 880.0;

}  // namespace

VentanaVisor::VentanaVisor(ContextoVisor contexto, QWidget* parent)
    : QDialog(parent), c_(std::move(contexto)), dialogs_(*c_.servicios->dialogs), cues_(*c_.servicios->cues) {
  setWindowTitle(Q("[" + std::string(c_.ayuda ? "Ayuda" : kCaptionVisor) + "] - ORBALINE"));

  auto* barra = new QMenuBar(this);
  barra->setAccessibleName("Menú del visor");
  menu_ = barra->addMenu("&Editor");
  menu_->setAccessibleName("Editor");

  lista_ = new QListWidget(this);
  lista_->setAccessibleName("Archivos de Origen");
  auto* etiqueta_lista = new QLabel("&Archivos de Origen", this);
  etiqueta_lista->setBuddy(lista_);
  editor_ = new QPlainTextEdit(this);
  editor_->setAccessibleName("Texto");
  editor_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  auto* etiqueta_editor = new QLabel("&Texto", this);
  etiqueta_editor->setBuddy(editor_);
  salir_ = new QPushButton("&Salir", this);
  salir_->setAccessibleName("Salir");
  salir_->setAutoDefault(false);
  connect(salir_, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(etiqueta_lista);
  layout->addWidget(lista_, 1);
  layout->addWidget(etiqueta_editor);
  layout->addWidget(editor_, 4);
  layout->addWidget(salir_);

  solo_lectura_ = new QAction("Sólo Lectura", this);
  solo_lectura_->setCheckable(true);
  solo_lectura_->setChecked(true);
  solo_lectura_->setShortcut(QKeySequence("Ctrl+L"));
  connect(solo_lectura_, &QAction::triggered, this, [this](bool activo) { SoloLectura(activo); });
  menu_->addAction(solo_lectura_);
  addAction(solo_lectura_);
  // In help mode the read-only toggle is hidden and disabled, and SoloLectura itself returns
  // early, so the help text stays read-only.
  if (c_.ayuda) {
    solo_lectura_->setVisible(false);
    solo_lectura_->setEnabled(false);
  }
  Accion(menu_, "Buscar...", "Buscar", "Ctrl+B", [this] { AbrirBuscar(); });
  Accion(menu_, "Buscar siguiente...", "Buscar siguiente", "F3", [this] { Find(true); });
  Accion(menu_, "Buscar anterior...", "Buscar anterior", "Shift+F3", [this] { Find(false); });
  Accion(menu_, "Reemplazar...", "Reemplazar", "Ctrl+R", [this] { AbrirReemplazar(); }, true);
  QMenu* rapido = menu_->addMenu("Acceso rápido a archivos");
  rapido->setAccessibleName("Acceso rápido a archivos");
  Accion(rapido, "Ayuda formato texto", "Ayuda formato texto", "Ctrl+Shift+F1", [this] { Mostrar(AyudaTxt()); });
  Accion(rapido, "Resumen.txt", "Resumen.txt", "Ctrl+Shift+F2", [this] { Mostrar(Resumen()); });
  const std::string ini = platform::FileNameOf(c_.ruta_ajustes);
  // The third quick-access entry is named after the settings file itself and opens that file in
  // the editor.
  Accion(rapido, ini.c_str(), ini.c_str(), "Ctrl+Shift+F3", [this] { Mostrar(c_.ruta_ajustes); });
  Accion(menu_, "Guardar archivo", "Guardar archivo", "Ctrl+G", [this] { GuardarArchivo1Click(); }, true);
  Accion(menu_, "Guardar párrafo en \"Resumen.txt\"", "Guardar párrafo en Resumen.txt", "Ctrl+Shift+R",
         [this] { GuardarResumen1Click(); }, true);
  Accion(menu_, "Imprimir Braille", "Imprimir Braille", "Ctrl+P", [this] { ImprimirBraille(); }, true);

  lista_->installEventFilter(this);
  editor_->installEventFilter(this);

  // The editor starts read-only with keyboard and mouse selection and preloads the help text when
  // it exists and reads; a failed read leaves the editor empty.
  editor_->setReadOnly(true);
  editor_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  std::string ayuda;
  if (platform::IsFile(AyudaTxt()) && platform::ReadWholeFile(AyudaTxt(), ayuda) == 0) Cargar(ayuda, AyudaTxt());
  LlenarLista();
  lista_->setFocus();
  resize(640, 480);
}

VentanaVisor::~VentanaVisor() = default;

// Creates one action with a shortcut and object name, adds it to the menu and to the dialog.
// de_edicion marks actions that change files or text, which help mode hides and disables.
void VentanaVisor::Accion(QMenu* menu, const char* texto, const char* nombre, const char* tecla,
                          std::function<void()> hacer, bool de_edicion) {
  auto* accion = new QAction(Q(texto), this);
  accion->setShortcut(QKeySequence(tecla));
  accion->setObjectName(Q(nombre));
  connect(accion, &QAction::triggered, this, [hacer = std::move(hacer)] { hacer(); });
  menu->addAction(accion);
  addAction(accion);
  if (de_edicion && c_.ayuda) {
    accion->setVisible(false);
    accion->setEnabled(false);
  }
}

std::string VentanaVisor::Carpeta() const {
  // The origin may be a file or a folder; for a file, its directory is listed.
  return platform::IsFile(c_.origen) ? platform::DirectoryOf(c_.origen) : c_.origen;
}
std::string VentanaVisor::Resumen() const { return c_.servicios->layout.folder + "texto/resumen.txt"; }
std::string VentanaVisor::AyudaTxt() const { return c_.servicios->layout.folder + "ayuda/orbaline.txt"; }

void VentanaVisor::LlenarLista() {
  std::vector<std::string> nombres;
  const std::string carpeta = Carpeta();
  if (!carpeta.empty() && platform::IsDirectory(carpeta)) {
    platform::WalkFolderTree(
        carpeta,
        [&](const platform::FolderEntry& e) {
          // Only entries with neither the directory nor the hidden attribute are kept. They are
          // then sorted by plain character comparison of names, so "B" comes before "a".
          if (!(e.attributes & (platform::kAttrDirectory | platform::kAttrHidden)))
            nombres.emplace_back(e.name);
        },
        [](const platform::FolderEntry&) { return false; });
  }
  std::sort(nombres.begin(), nombres.end());
  for (const std::string& n : nombres) lista_->addItem(Q(n));
  // Selecting the first row lets Enter open a file at once; an empty list has no current row,
  // which the event filter answers with a negative cue.
  if (lista_->count() > 0) lista_->setCurrentRow(0);
}

Answer VentanaVisor::Preguntar(const std::string& texto, Buttons botones, Icon icono, Answer por_defecto) {
  return dialogs_.Ask({c_.titulo, texto, botones, icono, por_defecto});
}

void VentanaVisor::Error(const std::string& texto) { Preguntar(texto, Buttons::kOk, Icon::kError, Answer::kOk); }

namespace {
// A raised message ends the key's work; the window stays open.
template <typename F>
void Manejar(VentanaVisor* v, F&& paso, const std::function<void(const std::string&)>& error) {
  (void)v;
  // An OrbalineError's text is shown as it is; any other std::exception gets a prefix, so a what()
  // of "x" is shown as "Error: x".
  try {
    paso();
  } catch (const OrbalineError& e) {
    error(e.what());
  } catch (const std::exception& e) {
    error(std::string("Error: ") + e.what());
  }
}
}  // namespace

bool VentanaVisor::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, evento);
  auto* tecla = static_cast<QKeyEvent*>(evento);
  if (objeto == lista_) {
    const int k = tecla->key();
    if (k == Qt::Key_Escape) {
      reject();
      return true;
    }
    // Tab, Backtab and Ctrl or Alt chords are left to normal handling so focus can move. This test
    // comes before the empty-list check, so those keys still work when the list is empty.
    if (k == Qt::Key_Tab || k == Qt::Key_Backtab || tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
      return false;
    // With no files, every other key, arrows included, is swallowed with a negative cue.
    if (lista_->count() == 0) {
      cues_.Negative();
      return true;
    }
    if (k == Qt::Key_Delete || k == Qt::Key_Return || k == Qt::Key_Enter) {
      ListaArchivosKeyDown(k);
      return true;
    }
    return false;
  }
  if (objeto == editor_) {
    const int k = tecla->key();
    // F2 is taken with any modifiers, since Shift reverses its search; F4 is taken only with no
    // modifiers. Other keys go on to the editor.
    if (k == Qt::Key_F2 || (k == Qt::Key_F4 && tecla->modifiers() == Qt::NoModifier)) {
      Editor1KeyDown(k, tecla->modifiers());
      return true;
    }
  }
  return QDialog::eventFilter(objeto, evento);
}

void VentanaVisor::ListaArchivosKeyDown(int tecla) {
  Manejar(this, [&] {
    if (tecla == Qt::Key_Delete) {
      EliminarSeleccionado();
    } else {
      AbrirSeleccionado();
    }
  }, [this](const std::string& e) { Error(e); });
}

void VentanaVisor::EliminarSeleccionado() {
  const std::string nombre = S(lista_->currentItem() ? lista_->currentItem()->text() : QString());
  const std::string ruta = platform::JoinPath(Carpeta(), nombre);
  if (nombre.empty() || !platform::Exists(ruta)) throw OrbalineError(kOrigenNoValido);
  // Paths on drives whose type ranks above kDriveFixed are refused before the reader is asked
  // anything.
  if (platform::DriveTypeOf(platform::MakeAbsolute(ruta)) > platform::kDriveFixed) throw OrbalineError(kNoPuedoEliminar);
  // Only an explicit Yes deletes; No is the default, and Cancel acts like No.
  if (Preguntar("¿Eliminar definitivamente " + nombre + "?", Buttons::kYesNoCancel, Icon::kWarning, Answer::kNo) !=
      Answer::kYes)
    return;
  platform::RemoveFileIfPresent(ruta);
  // The line goes only with the file: a file still there stays listed.
  if (platform::Exists(ruta)) {
    cues_.Negative();
    return;
  }
  const int fila = lista_->currentRow();
  delete lista_->takeItem(fila);
  // Keeps the selection on the same row, or on the new last one: deleting row 2 of 3 leaves 2 rows
  // and selects row 1.
  if (lista_->count() > 0) lista_->setCurrentRow(std::min(fila, lista_->count() - 1));
}

void VentanaVisor::AbrirSeleccionado() {
  const std::string nombre = S(lista_->currentItem() ? lista_->currentItem()->text() : QString());
  const std::string ruta = platform::JoinPath(Carpeta(), nombre);
  if (nombre.empty() || !platform::IsFile(ruta)) throw OrbalineError(kOrigenNoValido);
  // The guard's destructor runs on every exit after this point, including the early returns and a
  // throw from conversion or reading. The editor therefore ends read-only with the toggle checked.
  // It does not go through SoloLectura, so no tone sounds.
  struct AlFinal {
    VentanaVisor* v;
    ~AlFinal() {
      v->editor_->setReadOnly(true);
      v->editor_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
      v->solo_lectura_->setChecked(true);
    }
  } al_final{this};
  const std::string tipo = text::TipoDeArchivo(ruta);
  if (tipo == "bin") {
    cues_.Negative();
    return;
  }
  std::string bytes;
  std::string mostrado = ruta;
  // kTipoSinPregunta converts without asking; other convertible kinds ask first, with Yes as the
  // default.
  const bool convertir =
      tipo == kTipoSinPregunta ||
      (SeConvierteAlVer(tipo) &&
       Preguntar(kPreguntaConvertir, Buttons::kYesNo, Icon::kWarning, Answer::kYes) == Answer::kYes);
  if (convertir) {
    bytes = ConvertirParaVer(*c_.servicios, ruta, tipo);
    // A save of the converted text goes beside its source, after asking.
    mostrado = platform::ChangeExtension(ruta, ".txt");
  } else if (tipo.empty() || SeConvierteAlVer(tipo)) {
    if (platform::ReadWholeFile(ruta, bytes) != 0) throw OrbalineError(ParaLectura(ruta));
  } else {
    return;
  }
  Cargar(bytes, mostrado);
  editor_->setFocus();
  cues_.Affirmative();
}

void VentanaVisor::Cargar(const std::string& bytes, const std::string& ruta) {
  // Decodificar yields the text plus its encoding and line ending, which are kept so a save writes
  // the file back in the same form.
  const visor::TextoArchivo t = visor::Decodificar(bytes);
  editor_->setPlainText(t.texto);
  codificacion_ = t.codificacion;
  fin_ = t.fin;
  ruta_ = ruta;
  // Clearing the modified flag makes GuardarArchivo1Click refuse until the text is edited.
  editor_->document()->setModified(false);
  editor_->moveCursor(QTextCursor::Start);
}

// Loads a quick-access file by path with no conversion; a missing or unreadable file gives only a
// negative cue.
void VentanaVisor::Mostrar(const std::string& ruta) {
  std::string bytes;
  if (!platform::IsFile(ruta) || platform::ReadWholeFile(ruta, bytes) != 0) {
    cues_.Negative();
    return;
  }
  Cargar(bytes, ruta);
  editor_->setFocus();
  cues_.Affirmative();
}

void VentanaVisor::SoloLectura(bool activo) {
  if (c_.ayuda) return;
  editor_->setReadOnly(activo);
  if (activo) editor_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  solo_lectura_->setChecked(activo);
  // The tone tells the new state, 1100 for read-only and 880 for editing; without settings, the
  // first tone argument is 1.
  const int forma = c_.servicios->ajustes ? c_.servicios->ajustes->SonDef : 1;
  cues_.Tone(audio::CueKind::kStep, forma, activo ? kTonoSoloLectura : kTonoEdicion);
}

void VentanaVisor::Editor1KeyDown(int tecla, Qt::KeyboardModifiers modificadores) {
  if (tecla == Qt::Key_F2) {
    visor::OpcionesBusqueda o;
    // F2 looks for the heading mark with mayusculas set, searching downward unless Shift is held.
    o.abajo = !(modificadores & Qt::ShiftModifier);
    o.mayusculas = true;
    Buscar(visor::kMarcaTitular, o);
    return;
  }
  // F4 reports the cursor's place as a percentage of the text, computed by
  // visor::PorcentajeCursor.
  const int porcentaje = visor::PorcentajeCursor(editor_->toPlainText(), editor_->textCursor().position());
  Preguntar(visor::CursorEn(porcentaje), Buttons::kOk, Icon::kInformation, Answer::kOk);
}

bool VentanaVisor::Buscar(const QString& que, const visor::OpcionesBusqueda& o) {
  const QTextCursor cursor = editor_->textCursor();
  // A downward search starts at the selection end and an upward one at its start, so a match left
  // selected is skipped next time: a match at 5..8 searched again downward starts at 8.
  const qsizetype desde = o.abajo ? cursor.selectionEnd() : cursor.selectionStart();
  const qsizetype p = visor::Buscar(editor_->toPlainText(), que, desde, o);
  if (p < 0) {
    cues_.Negative();
    return false;
  }
  QTextCursor seleccion(editor_->document());
  seleccion.setPosition(static_cast<int>(p));
  // The match is selected from p to p plus the searched text's length, with the anchor at p.
  seleccion.setPosition(static_cast<int>(p + que.size()), QTextCursor::KeepAnchor);
  editor_->setTextCursor(seleccion);
  cues_.Affirmative();
  return true;
}

void VentanaVisor::AbrirBuscar() {
  if (!buscar_) buscar_ = new BuscarDialog(false, this);
  buscar_->SetTexto(buscar_->Texto());
  if (buscar_->exec() != QDialog::Accepted) return;
  Buscar(buscar_->Texto(), buscar_->Opciones());
}

void VentanaVisor::Find(bool abajo) {
  // F3 or Shift+F3 opens the Find dialog instead when there is no dialog yet or its text is empty.
  // Otherwise the dialog's options are reused with only the direction replaced.
  if (!buscar_ || buscar_->Texto().isEmpty()) {
    AbrirBuscar();
    return;
  }
  visor::OpcionesBusqueda o = buscar_->Opciones();
  o.abajo = abajo;
  Buscar(buscar_->Texto(), o);
}

void VentanaVisor::AbrirReemplazar() {
  if (c_.ayuda) return;
  if (!reemplazar_) reemplazar_ = new BuscarDialog(true, this);
  if (reemplazar_->exec() != QDialog::Accepted) return;
  Reemplazar(visor::ConFinesDeLinea(reemplazar_->Texto()), visor::ConFinesDeLinea(reemplazar_->Reemplazo()),
             reemplazar_->Opciones());
}

void VentanaVisor::Reemplazar(const QString& que, const QString& por, const visor::OpcionesBusqueda& o) {
  // Equal texts are reported as an error before the empty check, so replacing "" by "" gives the
  // message, not the cue.
  if (que == por) {
    Error(visor::kTextosIguales);
    return;
  }
  if (que.isEmpty()) {
    cues_.Negative();
    return;
  }
  QString texto = editor_->toPlainText();
  const qsizetype desde = editor_->textCursor().selectionStart();
  // The replacement runs on a copy of the text, starting at the selection start. Only the part
  // from desde to the end is written back, so editor text before desde is untouched. The cursor
  // then returns to desde.
  const int n = visor::Reemplazar(texto, que, por, desde, o);
  if (n > 0) {
    QTextCursor resto(editor_->document());
    resto.setPosition(static_cast<int>(desde));
    resto.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    resto.insertText(texto.mid(desde));
    resto.setPosition(static_cast<int>(desde));
    editor_->setTextCursor(resto);
  }
  // The count is reported even when it is 0.
  Preguntar(visor::SeEfectuaron(n), Buttons::kOk, Icon::kInformation, Answer::kOk);
}

void VentanaVisor::GuardarArchivo1Click() {
  if (c_.ayuda) return;
  // An unchanged document gives a negative beep; a document with no path gives a negative cue.
  if (!editor_->document()->isModified()) {
    cues_.Beep(audio::CueKind::kNegative);
    return;
  }
  if (ruta_.empty()) {
    cues_.Negative();
    return;
  }
  const std::string nombre = platform::FileNameOf(ruta_);
  std::string carpeta = platform::DirectoryOf(ruta_);
  // Drops one trailing slash but keeps a bare "/": "/a/b/" becomes "/a/b".
  if (carpeta.size() > 1 && carpeta.back() == '/') carpeta.pop_back();
  // On drives ranked at or above kDriveRemote, the file goes to carpeta_respaldo when one is set,
  // keeping its name.
  if (platform::DriveTypeOf(platform::MakeAbsolute(carpeta)) >= platform::kDriveRemote && !c_.carpeta_respaldo.empty())
    carpeta = c_.carpeta_respaldo;
  if (Preguntar("¿Guardar " + nombre + " en " + carpeta + " (sobreescribir si existe)?", Buttons::kYesNoCancel,
                Icon::kWarning, Answer::kNo) != Answer::kYes) {
    cues_.Negative();
    return;
  }
  const std::string destino = platform::JoinPath(carpeta, nombre);
  // The target folder is created when it is missing, before writing.
  if (!platform::IsDirectory(carpeta)) platform::MakeFolderPath(carpeta);
  // The text is encoded back with the encoding and line ending recorded by the last Cargar.
  if (!visor::GuardarBytes(destino, visor::Codificar(editor_->toPlainText(), codificacion_, fin_))) {
    Error(ParaEscritura(destino));
    cues_.Negative();
    return;
  }
  // The path now follows the saved copy, so a later save writes there again.
  ruta_ = destino;
  editor_->document()->setModified(false);
  cues_.Affirmative();
  // Saving over the settings file offers to apply it; c_.actualizar runs only after a Yes and only
  // when it is set.
  if (!c_.ruta_ajustes.empty() &&
      platform::MakeAbsolute(destino) == platform::MakeAbsolute(c_.ruta_ajustes) &&
      Preguntar(kPreguntaActualizar, Buttons::kYesNo, Icon::kQuestion, Answer::kYes) == Answer::kYes &&
      c_.actualizar)
    c_.actualizar();
}

void VentanaVisor::GuardarResumen1Click() {
  if (c_.ayuda) return;
  const QString texto = editor_->toPlainText();
  const qsizetype pos = editor_->textCursor().position();
  // ParrafoEn gives no value when the cursor sits between two paragraphs, and that case is
  // reported as an error.
  const std::optional<QString> parrafo = visor::ParrafoEn(texto, pos);
  if (!parrafo) {
    Error(visor::kEntreDosParrafos);
    return;
  }
  // The paragraph is appended to the summary file only after a Yes; No is the default.
  if (Preguntar(kPreguntaResumen, Buttons::kYesNo, Icon::kWarning, Answer::kNo) != Answer::kYes) return;
  if (visor::AnadirAResumen(Resumen(), *parrafo)) {
    cues_.Affirmative();
  } else {
    cues_.Negative();
  }
}

void VentanaVisor::ImprimirBraille() {
  if (c_.ayuda) return;
  // A listed file is needed; errors raised while printing are shown through Error, and the window
  // stays open.
  if (!lista_->currentItem()) {
    cues_.Negative();
    return;
  }
  const std::string nombre = S(lista_->currentItem()->text());
  Manejar(this, [&] { ImpresionBraille(*c_.servicios).ImprimirBrailleClick(c_.origen, nombre); },
          [this](const std::string& e) { Error(e); });
}

}  // namespace app
