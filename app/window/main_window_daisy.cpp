// The main window's DAISY parts: the command "Copiar CD Daisy en Origen"
// (Ctrl+3) in the DAISY menu, and the read-only reading field "DAISY
// instantáneo" with the key commands' help text, whose key releases run the
// instant reading mode. The rules live in app/daisy; this file only wires.
#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <map>

#include "app/daisy/copiar_cd.h"
#include "app/startup/daisy_help.h"
#include "app/window/handler.h"
#include "app/window/main_window.h"
#include "app/window/tecla_daisy_qt.h"

namespace app {
namespace {

// Hands the reading field's key releases to the window, one per key stroke.
// A key held down repeats as release and press pairs with one timestamp;
// Qt marks most of them as repeats, but not always the first ones, so a
// press stamped like the last release of its key continues the stroke, and
// a stroke acts once. A release carries the modifiers held when its key
// went down, so Ctrl+M stays Ctrl+M when Ctrl is let go first.
class KeyUpFilter : public QObject {
 public:
  KeyUpFilter(QObject* parent, std::function<void(QKeyEvent*)> key_up)
      : QObject(parent), key_up_(std::move(key_up)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride && MarksThePlace(static_cast<QKeyEvent*>(event))) {
      event->accept();  // the field takes the key before the window's command of it
      return true;
    }
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      Stroke& stroke = strokes_[Which(key)];
      const bool repeat = key->isAutoRepeat() || (stroke.released && key->timestamp() == stroke.released_at);
      if (!repeat) stroke = Stroke{key->modifiers(), true};
    } else if (event->type() == QEvent::KeyRelease) {
      auto* key = static_cast<QKeyEvent*>(event);
      const long long which = Which(key);
      Stroke& stroke = strokes_[which];
      const bool act = !key->isAutoRepeat() && !stroke.acted;
      stroke.released = true;
      stroke.released_at = key->timestamp();
      if (act) {
        stroke.acted = true;
        // A release whose press went to another window takes its own
        // modifiers and ends no stroke of this field.
        const Qt::KeyboardModifiers modifiers = stroke.pressed ? stroke.modifiers : key->modifiers();
        if (!stroke.pressed) strokes_.erase(which);
        QKeyEvent release(QEvent::KeyRelease, key->key(), modifiers, key->nativeScanCode(),
                          key->nativeVirtualKey(), key->nativeModifiers(), key->text());
        key_up_(&release);
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  struct Stroke {
    Qt::KeyboardModifiers modifiers;
    bool pressed = false;  // its press came here
    bool acted = false;
    bool released = false;
    quint64 released_at = 0;
  };

  // Ctrl+M and Ctrl+Shift+M add and delete marks here; the window's commands
  // of those keys ("Reducir tamaño TXT ANSI en Origen", "MP3 de ORBALINE en
  // Destino...") wait while this field has the keys.
  static bool MarksThePlace(const QKeyEvent* key) {
    const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
    return key->key() == Qt::Key_M && (held == Qt::ControlModifier || held == (Qt::ControlModifier | Qt::ShiftModifier));
  }

  // The key by its place (Shift+2 goes down as "@" and may come up as "2"),
  // or by its code where the platform gives no place.
  static long long Which(const QKeyEvent* key) {
    return key->nativeScanCode() != 0 ? key->nativeScanCode() : -static_cast<long long>(key->key());
  }

  std::function<void(QKeyEvent*)> key_up_;
  std::map<long long, Stroke> strokes_;
};

}  // namespace

void MainWindow::BuildDaisyCommands() {
  copiar_cd_ = new QAction("&Copiar CD Daisy en Origen", this);
  copiar_cd_->setShortcut(QKeySequence("Ctrl+3"));
  connect(copiar_cd_, &QAction::triggered, this, &MainWindow::CopiarCDDaisyEnOrigenClick);
  AddCommand(Menu::kDaisy, copiar_cd_);

  // Alt+D belongs to the destination field.
  daisy_label_ = new QLabel("DAISY i&nstantáneo", centralWidget());
  daisy_memo_ = new QPlainTextEdit(centralWidget());
  daisy_memo_->setAccessibleName("DAISY instantáneo");
  daisy_memo_->setReadOnly(true);
  daisy_memo_->setTabChangesFocus(true);
  daisy_memo_->setPlainText(QString::fromStdString(DaisyHelpText()));
  // The help text is longer than the field: its scroll bars are shown, and named.
  daisy_memo_->verticalScrollBar()->setAccessibleName("Desplazamiento vertical");
  daisy_memo_->horizontalScrollBar()->setAccessibleName("Desplazamiento horizontal");
  daisy_label_->setBuddy(daisy_memo_);
  auto* grid = static_cast<QGridLayout*>(centralWidget()->layout());
  const int row = grid->rowCount();
  grid->addWidget(daisy_label_, row, 0, Qt::AlignTop);
  grid->addWidget(daisy_memo_, row, 1);
  setTabOrder(boton_, daisy_memo_);
  daisy_memo_->installEventFilter(new KeyUpFilter(this, [this](QKeyEvent* key) { OpcionesDaisy1KeyUp(key); }));
}

// The reading mode is made with the first plan (the cue service comes with
// it); every plan gives it the library folder and the wave form.
void MainWindow::ApplyDaisyPlan(const CreationPlan& plan) {
  if (!apertura_) {
    reproductor_ = std::make_unique<audio::DaisyPlayer>();
    lectura_ = std::make_unique<daisy::ReadingState>();
    apertura_ = std::make_unique<AperturaDaisy>(*lectura_, ServiciosLectura{
                                                               .dialogs = *dialogs_,
                                                               .cues = *cues_,
                                                               .waiter = *waiter_,
                                                               .player = *reproductor_,
                                                               .temporizador = [this](bool on) { DaisyTimer(on); },
                                                               .descomprimir = [this] { DescomprimirEnBiblioteca(); },
                                                               .biblioteca = {},
                                                               .historial = history_path_,
                                                               .forma_onda = 1,
                                                           });
    teclas_daisy_ = std::make_unique<TeclasDaisy>(*apertura_, *lectura_, *operaciones_,
                                                  [this] { CrearNuevoLibroDaisy(); });
    connect(daisy_, &QTimer::timeout, this, [this] {
      if (WaitUnderWay()) return;
      RunHandler(*dialogs_, [&] { teclas_daisy_->EstadoReproduccionDaisy(); });
    });
  }
  ServiciosLectura& servicios = apertura_->servicios();
  servicios.biblioteca = plan.folders.leer_daisy;
  servicios.forma_onda = ajustes_.SonDef;
  if (plan.focus_instant_daisy) daisy_memo_->setFocus();
}

// The state timer runs every 500 ms while a book plays.
void MainWindow::DaisyTimer(bool on) {
  if (!on) {
    daisy_->stop();
    return;
  }
  if (daisy_->interval() != 500) daisy_->setInterval(500);
  if (!daisy_->isActive()) daisy_->start();
}

ShutdownState MainWindow::DaisyShutdownState() const {
  ShutdownState state;
  if (lectura_) {
    state.daisy_books = static_cast<int>(lectura_->books().size());
    state.current_daisy_book = lectura_->current_book();
  }
  state.instant_daisy_focused = focusWidget() == daisy_memo_;
  return state;
}

void MainWindow::CopiarCDDaisyEnOrigenClick() {
  if (copy_tick_ || WaitUnderWay()) return;
  const std::string origen = origen_->text().toStdString();
  RunHandler(*dialogs_, [&] { CopiarCDDaisyEnOrigen({*cues_, *operaciones_, {}}, origen); });
}

// A key of the reading field. With no book list yet, the first command key
// opens the library; the other keys run their command on the book open.
void MainWindow::OpcionesDaisy1KeyUp(QKeyEvent* key) {
  if (!teclas_daisy_ || WaitUnderWay()) return;
  const TeclaDaisy tecla = TeclaDeEvento(key->key(), key->modifiers(), key->nativeScanCode());
  RunHandler(*dialogs_, [&] { teclas_daisy_->Tecla(tecla, ajustes_.UltLibDaisy, windowTitle().toStdString()); });
}

}  // namespace app
