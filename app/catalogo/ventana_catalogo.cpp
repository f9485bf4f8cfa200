/*
 * Builds the modal catalogue dialog. It has four lists side by side (catalogues, all works,
 * authors, the selected author's works), a menu action that removes a title from the read history,
 * and Descargar and Salir buttons. Preparar fills the catalogue list and may reopen the last
 * catalogue used. AbrirCatalogo loads a .dc into catalogo_ and fills the other lists. All keyboard
 * behaviour runs on non-repeated key releases routed by eventFilter to each list's handler, which
 * keeps the lists in step through ObraElegida and HacerListaObrasDelAutor. saltar_tecla_ makes the
 * next works-list release after a removal attempt be skipped.
 */
#include "app/catalogo/ventana_catalogo.h"

#include <QAction>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/settings/settings_paths.h"
#include "platform/atomic_file.h"
#include "platform/codepage.h"
#include "platform/ini_file.h"
#include "platform/paths.h"

namespace app {
namespace {

// Catalogue bytes are converted from the ANSI code page to UTF-8 for display.
QString Texto(const std::string& ansi) { return QString::fromStdString(platform::AnsiToUtf8(ansi)); }

// Keys from the blank upward, as the window system numbers them: not the
// editing and modifier keys numbered below it.
bool DesdeElBlanco(int key) {
  // The listed keys return false. Every other key, including arrows, Delete and letters, counts as
  // at or above the blank.
  switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Pause:
    case Qt::Key_CapsLock:
    case Qt::Key_Escape:
      return false;
    default:
      return true;
  }
}

// Keys the window system numbers below Enter: Backspace and Tab.
bool BajoEnter(int key) { return key == Qt::Key_Backspace || key == Qt::Key_Tab || key == Qt::Key_Backtab; }

bool EsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Only the Control bit is tested, so Ctrl+C with other modifiers held also copies.
bool EsCopiar(const QKeyEvent* key) { return key->key() == Qt::Key_C && (key->modifiers() & Qt::ControlModifier); }

// The parent owns the list. Its accessible name is what a11y lookups and the tests find it by.
QListWidget* Lista(QWidget* parent, const char* nombre) {
  auto* lista = new QListWidget(parent);
  lista->setAccessibleName(QString::fromUtf8(nombre));
  lista->setSelectionMode(QAbstractItemView::SingleSelection);
  return lista;
}

void Seleccionar(QListWidget* lista, int fila) {
  // Out-of-range rows are ignored, so an empty list stays without a current row.
  if (fila >= 0 && fila < lista->count()) lista->setCurrentRow(fila);
}

}  // namespace

VentanaCatalogo::VentanaCatalogo(const EntornoCatalogo& entorno, QWidget* parent)
    : QDialog(parent), entorno_(entorno) {
  setWindowTitle(QString::fromUtf8("Buscar en catálogos"));
  setModal(true);

  auto* menus = new QMenuBar(this);
  QMenu* varios = menus->addMenu("&Varios");
  varios->setAccessibleName("Varios");
  // The action is also added to the dialog with WindowShortcut, so Ctrl+T works from any list
  // while the menu is closed.
  eliminar_ = varios->addAction(QString::fromUtf8("&Eliminar título en \"Histórico DAISY leídos\""));
  eliminar_->setShortcut(QKeySequence("Ctrl+T"));
  eliminar_->setShortcutContext(Qt::WindowShortcut);
  addAction(eliminar_);
  connect(eliminar_, &QAction::triggered, this, &VentanaCatalogo::HstEliminarTitulo);

  auto* grid = new QGridLayout;
  // Each label sits above its list, and the buddy link gives the label's & key a focus target. The
  // event filter routes the list's releases to its handler.
  auto columna = [&](int col, QLabel* label, QListWidget* lista) {
    label->setBuddy(lista);
    grid->addWidget(label, 0, col);
    grid->addWidget(lista, 1, col);
    lista->installEventFilter(this);
  };
  catalogos_ = Lista(this, "Abrir catálogo");
  obras_ = Lista(this, "Todas las obras");
  autores_lista_ = Lista(this, "Autores");
  obras_autor_ = Lista(this, "Obras del autor");
  // This label stays blank until HacerListaObrasDelAutor names an author.
  obras_autor_label_ = new QLabel(this);
  columna(0, new QLabel(QString::fromUtf8("Abrir &catálogo"), this), catalogos_);
  columna(1, new QLabel("&Todas las obras", this), obras_);
  columna(2, new QLabel("&Autores", this), autores_lista_);
  columna(3, obras_autor_label_, obras_autor_);

  salir_ = new QPushButton("&Salir", this);
  descargar_ = new QPushButton("&Descargar", this);
  // Neither button is a default, so Enter in a list is not taken as a button press and reaches the
  // list's handler.
  for (QPushButton* b : {salir_, descargar_}) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  // Descargar stays disabled until a catalogue with work numbers is opened.
  descargar_->setEnabled(false);
  connect(salir_, &QPushButton::clicked, this, &QDialog::reject);
  connect(descargar_, &QPushButton::clicked, this, &VentanaCatalogo::DescargarClick);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(descargar_);
  botones->addWidget(salir_);

  auto* todo = new QVBoxLayout(this);
  todo->setMenuBar(menus);
  todo->addLayout(grid);
  todo->addLayout(botones);
  resize(900, 420);
}

void VentanaCatalogo::Preparar() {
  catalogos_->clear();
  for (const std::string& nombre : NombresDeCatalogos(entorno_.carpeta))
    catalogos_->addItem(QString::fromStdString(nombre));
  // The first catalogue is selected and focused, so Enter opens it.
  Seleccionar(catalogos_, 0);
  catalogos_->setFocus();
  const std::string ultimo = entorno_.ajustes ? entorno_.ajustes->UltCatalogoUsado : "";
  // The last catalogue is reopened only while its file exists; a missing one leaves the default
  // title and empty works lists.
  if (!ultimo.empty() && platform::IsFile(platform::JoinPath(entorno_.carpeta, ultimo))) {
    auto hallados = catalogos_->findItems(QString::fromStdString(ultimo), Qt::MatchExactly);
    if (!hallados.isEmpty()) catalogos_->setCurrentItem(hallados.first());
    AbrirCatalogo(ultimo);
  }
}

// Returns -1 when nothing is selected. Rows match catalogo_.Obras() indexes because the list is
// filled in that order.
int VentanaCatalogo::SelectedWork() const { return obras_->currentRow(); }

bool VentanaCatalogo::eventFilter(QObject* watched, QEvent* event) {
  // Only releases are handled, and auto-repeats are skipped, so a held key acts once. The event is
  // still passed on, so the lists keep their own key handling.
  if (event->type() == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (!key->isAutoRepeat()) {
      if (watched == catalogos_) ListaCatalogosKeyUp(key);
      else if (watched == obras_ || watched == obras_autor_) ListaObrasKeyUp(static_cast<QListWidget*>(watched), key);
      else if (watched == autores_lista_) ListaAutoresKeyUp(key);
    }
  }
  return QDialog::eventFilter(watched, event);
}

void VentanaCatalogo::ListaCatalogosKeyUp(QKeyEvent* key) {
  if (catalogos_->count() == 0) {
    // With no catalogues, Shift, Backspace and Tab are silent, so moving away gives no cue. Enter
    // and the other keys give the negative cue.
    if (key->key() != Qt::Key_Shift && !BajoEnter(key->key()) && entorno_.cues) entorno_.cues->Negative();
    return;
  }
  if (EsEnter(key->key()) && catalogos_->currentItem())
    AbrirCatalogo(catalogos_->currentItem()->text().toStdString());
}

void VentanaCatalogo::AbrirCatalogo(const std::string& nombre) {
  std::string bytes;
  // A file that cannot be read gives the negative cue and leaves the current catalogue and lists
  // unchanged.
  if (platform::ReadWholeFile(platform::JoinPath(entorno_.carpeta, nombre), bytes) != 0) {
    if (entorno_.cues) entorno_.cues->Negative();
    return;
  }
  catalogo_ = catalog::Catalogo::Cargar(bytes);
  bytes.clear();
  obras_->clear();
  QStringList titulos;
  titulos.reserve(static_cast<int>(catalogo_.Obras().size()));
  for (const catalog::Obra& o : catalogo_.Obras()) titulos.append(Texto(o.titulo));
  obras_->addItems(titulos);
  autores_ = catalogo_.Autores();
  autores_lista_->clear();
  QStringList autores;
  for (const std::string& a : autores_) autores.append(Texto(a));
  autores_lista_->addItems(autores);
  Seleccionar(autores_lista_, 0);
  // The last download index is reused as the starting row; an out-of-range value falls back to 0.
  // A saved 5 with 3 works opens at row 0.
  int ultima = entorno_.ajustes ? entorno_.ajustes->UltDescBDOnce : 0;
  if (ultima < 0 || ultima >= obras_->count()) ultima = 0;
  Seleccionar(obras_, ultima);
  // With works present, ObraElegida selects the author and lists that author's works. With none,
  // the author's works list is cleared directly.
  if (obras_->count() > 0) ObraElegida(obras_);
  else HacerListaObrasDelAutor();
  descargar_->setEnabled(catalogo_.ConNumeros());
  PonerCaption();
  // UltCatalogoUsado is mirrored into ajustes only when the settings file was written.
  if (WriteSettings(entorno_.ruta_ajustes, {{kVarios, "UltCatalogoUsado", nombre}}) && entorno_.ajustes)
    entorno_.ajustes->UltCatalogoUsado = nombre;
  obras_->setFocus();
  if (entorno_.cues) entorno_.cues->Affirmative();
}

void VentanaCatalogo::PonerCaption() {
  // An empty catalogue keeps the default title. A numbered one is titled as the ONCE library, and
  // any other as Tiflo Libros.
  if (catalogo_.Vacio()) setWindowTitle(QString::fromUtf8("Buscar en catálogos"));
  else if (catalogo_.ConNumeros()) setWindowTitle(QString::fromUtf8("Catálogo \"Biblioteca Digital ONCE\""));
  else setWindowTitle(QString::fromUtf8("Catálogo \"Tiflo Libros\""));
}

void VentanaCatalogo::ListaObrasKeyUp(QListWidget* lista, QKeyEvent* key) {
  // Handles, in order: an empty list, the skip flag, Ctrl+C and Delete. Any other release
  // reselects, gives the negative cue when the title is read, and accepts on Enter. Arrows over a
  // read title therefore sound.
  if (lista->count() == 0) {
    if (DesdeElBlanco(key->key()) && entorno_.cues) entorno_.cues->Negative();
    return;
  }
  if (saltar_tecla_) {
    saltar_tecla_ = false;
    return;
  }
  if (EsCopiar(key)) {
    CopiarAlPortapapeles(lista->currentItem() ? lista->currentItem()->text() : QString());
    return;
  }
  if (key->key() == Qt::Key_Delete) {
    HstEliminarTitulo();
    return;
  }
  ObraElegida(lista);
  const int obra = SelectedWork();
  // The read check uses the row in "Todas las obras" even for releases in the author's works list,
  // because ObraElegida has just synced that row.
  if (obra >= 0 && TituloLeido(entorno_.ruta_historial, catalogo_.Obras()[static_cast<size_t>(obra)].titulo) &&
      entorno_.cues)
    entorno_.cues->Negative();
  if (EsEnter(key->key())) accept();
}

// The selected work's author is selected in "Autores"; from "Todas las
// obras" the author's works are listed again, from the author's works the
// same title is selected in "Todas las obras".
void VentanaCatalogo::ObraElegida(QListWidget* lista) {
  int obra = lista->currentRow();
  // A row in the author's works is mapped through obras_del_autor_ to its index in Obras().
  if (lista == obras_autor_) {
    if (obra < 0 || static_cast<size_t>(obra) >= obras_del_autor_.size()) return;
    obra = static_cast<int>(obras_del_autor_[static_cast<size_t>(obra)]);
    obras_->setCurrentRow(obra);
  }
  if (obra < 0) return;
  const std::string& autor = catalogo_.Obras()[static_cast<size_t>(obra)].autor;
  // The author is matched case-insensitively. When no entry matches, "Autores" keeps its current
  // row.
  const std::string clave = platform::LowerAnsi(autor);
  for (size_t i = 0; i < autores_.size(); ++i) {
    if (platform::LowerAnsi(autores_[i]) == clave) {
      autores_lista_->setCurrentRow(static_cast<int>(i));
      break;
    }
  }
  // The author's works are rebuilt only from "Todas las obras", so a move inside that list does
  // not rebuild the list under the cursor.
  if (lista == obras_) HacerListaObrasDelAutor();
}

void VentanaCatalogo::ListaAutoresKeyUp(QKeyEvent* key) {
  if (autores_lista_->count() == 0) {
    if (DesdeElBlanco(key->key()) && entorno_.cues) entorno_.cues->Negative();
    return;
  }
  if (EsCopiar(key)) {
    CopiarAlPortapapeles(autores_lista_->currentItem() ? autores_lista_->currentItem()->text() : QString());
    return;
  }
  const int k = key->key();
  const bool navegacion = k == Qt::Key_PageUp || k == Qt::Key_PageDown || k == Qt::Key_End || k == Qt::Key_Home ||
                          k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down;
  // Only navigation keys and letters rebuild the author's works. Letters move the list through its
  // type-ahead search.
  if (navegacion || (k >= Qt::Key_A && k <= Qt::Key_Z)) HacerListaObrasDelAutor();
}

void VentanaCatalogo::HacerListaObrasDelAutor() {
  obras_autor_->clear();
  obras_del_autor_.clear();
  const int fila = autores_lista_->currentRow();
  if (fila < 0 || static_cast<size_t>(fila) >= autores_.size()) {
    obras_autor_label_->clear();
    return;
  }
  const std::string& autor = autores_[static_cast<size_t>(fila)];
  obras_del_autor_ = catalogo_.ObrasDelAutor(autor);
  QStringList titulos;
  // Titles are copied by index from "Todas las obras", whose items are already converted. For
  // "Pérez, Ana" that is rows 0 and 1.
  for (size_t i : obras_del_autor_) titulos.append(obras_->item(static_cast<int>(i))->text());
  obras_autor_->addItems(titulos);
  // & is doubled so the author's name is not read as a mnemonic.
  obras_autor_label_->setText(Texto(autor).replace("&", "&&"));
  Seleccionar(obras_autor_, 0);
}

void VentanaCatalogo::CopiarAlPortapapeles(const QString& texto) {
  // Empty text gives the negative cue and leaves the clipboard unchanged.
  if (texto.isEmpty()) {
    if (entorno_.cues) entorno_.cues->Negative();
    return;
  }
  QGuiApplication::clipboard()->setText(texto);
  if (entorno_.cues) entorno_.cues->Affirmative();
}

void VentanaCatalogo::HstEliminarTitulo() {
  // The flag is set before every early return. So whether or not a title is removed, the next
  // works-list release is skipped.
  saltar_tecla_ = true;
  const int obra = SelectedWork();
  if (obra < 0) return;
  const std::string& titulo = catalogo_.Obras()[static_cast<size_t>(obra)].titulo;
  const std::string clave = ClaveLeida(entorno_.ruta_historial, titulo);
  // A title that is not in the history is left silently, without any box.
  if (clave.empty()) return;
  const Answer respuesta = entorno_.dialogs->Ask({"ORBALINE", PreguntaEliminarTitulo(platform::AnsiToUtf8(titulo)),
                                                  Buttons::kYesNoCancel, Icon::kWarning, Answer::kYes});
  if (respuesta != Answer::kYes) return;
  platform::IniFile ini(entorno_.ruta_historial);
  ini.EraseKey(kHistoricoDaisyLeidos, clave);
  // The affirmative cue sounds only when Flush returns 0.
  if (ini.Flush() == 0 && entorno_.cues) entorno_.cues->Affirmative();
}

void VentanaCatalogo::DescargarClick() {
  // accept() closes the dialog with OK, as Enter in a works list does; a disabled button never
  // accepts.
  if (descargar_->isEnabled()) accept();
}

}  // namespace app
