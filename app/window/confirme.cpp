/*
 * Shows the listening window over an Escucha object, which holds the rules, and a player that the
 * dialog owns. Keys reach the list through an event filter. Each key, and each 50 ms timer tick,
 * runs one Escucha rule through Tecla, which then calls Mostrar to copy the rules' title, label,
 * line and "Eliminar" state onto the widgets. Arrow and paging keys set navegando_ while held, so
 * that ticks do not move the list back. The line is chosen when the key is released.
 * EscucharArchivos builds the player and the rules, runs the dialog modally and reads the chosen
 * line and list before the dialog is destroyed.
 */
#include "app/window/confirme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/window/handler.h"

namespace app {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Removes every "&", so that the mnemonic mark does not reach the accessible name.
QString SinAmpersand(QString text) { return text.remove('&'); }

// These keys move the list themselves. Their rule runs when they are released.
bool EsNavegacion(int key) {
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      return true;
    default:
      return false;
  }
}

}  // namespace

Confirme::Confirme(std::unique_ptr<ReproductorEscucha> reproductor, std::unique_ptr<Escucha> escucha,
                   Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), reproductor_(std::move(reproductor)), escucha_(std::move(escucha)), dialogs_(dialogs) {
  setWindowTitle(Q(escucha_->Titulo()));

  etiqueta_ = new QLabel(Q(escucha_->Etiqueta()), this);
  lista_ = new QListWidget(this);
  lista_->setAccessibleName(Q(escucha_->Etiqueta()));
  for (const std::string& linea : escucha_->Lineas()) lista_->addItem(Q(linea));
  // The list opens on the line the rules start from.
  lista_->setCurrentRow(escucha_->Linea());
  // The filter lets the rules see the list's keys before QListWidget handles them.
  lista_->installEventFilter(this);
  etiqueta_->setBuddy(lista_);

  eliminar_ = new QPushButton("&Eliminar", this);
  eliminar_->setAccessibleName("Eliminar");
  cancelar_ = new QPushButton(Q(escucha_->TextoCancelar()), this);
  cancelar_->setAccessibleName(SinAmpersand(cancelar_->text()));
  // Enter in the list deletes nothing.
  for (QPushButton* boton : {eliminar_, cancelar_}) boton->setAutoDefault(false);
  connect(eliminar_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);

  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(eliminar_);
  botones->addWidget(cancelar_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(etiqueta_);
  layout->addWidget(lista_);
  layout->addLayout(botones);

  tick_ = new QTimer(this);
  tick_->setInterval(50);
  // Each tick goes through Tecla, like a key, so that its errors reach the dialogs and the widgets
  // are refreshed.
  connect(tick_, &QTimer::timeout, this, [this] { Tecla([this] { escucha_->Tick(); }); });
  tick_->start();
  // Run once before the dialog is shown, so that the title, label and button already match the
  // rules.
  Mostrar();
  lista_->setFocus();
}

Confirme::~Confirme() {
  tick_->stop();
  escucha_.reset();  // closes the file before its player goes
}

// Stopping the timer when the dialog closes keeps ticks from running after accept or reject.
void Confirme::done(int result) {
  tick_->stop();
  QDialog::done(result);
}

void Confirme::Tecla(const std::function<void()>& regla) {
  RunHandler(dialogs_, regla);
  Mostrar();
}

// Only values that differ are set, because this runs every 50 ms.
void Confirme::Mostrar() {
  const QString titulo = Q(escucha_->Titulo());
  if (windowTitle() != titulo) setWindowTitle(titulo);
  const QString etiqueta = Q(escucha_->Etiqueta());
  if (etiqueta_->text() != etiqueta) etiqueta_->setText(etiqueta);
  const bool eliminar = escucha_->EliminarDisponible();
  // isVisibleTo tests the button's own flag, so this also works before the dialog is shown.
  if (eliminar_->isVisibleTo(this) != eliminar) eliminar_->setVisible(eliminar);
  eliminar_->setEnabled(eliminar);
  // The blocker keeps this row change from emitting the list's signals.
  if (!navegando_ && lista_->currentRow() != escucha_->Linea()) {
    const QSignalBlocker quieto(lista_);
    lista_->setCurrentRow(escucha_->Linea());
  }
}

bool Confirme::eventFilter(QObject* watched, QEvent* event) {
  if (watched != lista_ || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
    return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const Qt::KeyboardModifiers mods = key->modifiers();
  const bool control = mods & Qt::ControlModifier;
  // Alt combinations are left to the dialog, so Alt+E still clicks "&Eliminar".
  if (mods & Qt::AltModifier) return false;  // the buttons' mnemonics

  if (event->type() == QEvent::KeyPress) {
    // Set on the press, so that ticks leave the moved row alone until the release.
    if (EsNavegacion(key->key())) navegando_ = true;
    switch (key->key()) {
      case Qt::Key_Escape:
        Tecla([this] { escucha_->Escape(); });
        return true;
      case Qt::Key_B:
        Tecla([this, control] { escucha_->B(control); });
        return true;
      case Qt::Key_A:
        // With Ctrl held, A and R are not consumed, and the list handles them itself.
        if (!control) Tecla([this] { escucha_->A(); });
        return !control;
      case Qt::Key_R:
        if (!control) Tecla([this] { escucha_->R(); });
        return !control;
      case Qt::Key_Space:
        return true;  // acts when released
      default:
        return false;
    }
  }
  // A held key sends repeated releases. Only the real one chooses a line or toggles Space.
  if (key->isAutoRepeat()) return false;
  if (EsNavegacion(key->key())) {
    navegando_ = false;
    // The rule reads the row the list moved to during the press. Returning false lets the list
    // also see the release.
    Tecla([this] { escucha_->Seleccionar(lista_->currentRow()); });
    return false;
  }
  if (key->key() == Qt::Key_Space) {
    Tecla([this] { escucha_->Espacio(); });
    return true;
  }
  return false;
}

ResultadoConfirme EscucharArchivos(QWidget* parent, Dialogs& dialogs, audio::Cues& cues, Ajustes& ajustes,
                                   const std::string& ruta_ajustes, const std::string& carpeta_prueba,
                                   const std::string& carpeta) {
  // The player is made first because Escucha is given a reference to it. Both are then moved into
  // the dialog, which owns them.
  auto reproductor = std::make_unique<ReproductorSonido>();
  auto escucha = std::make_unique<Escucha>(ServiciosEscucha{cues, *reproductor, ajustes, ruta_ajustes},
                                           carpeta_prueba, carpeta);
  Confirme ventana(std::move(reproductor), std::move(escucha), dialogs, parent);
  const int codigo = ventana.exec();
  ResultadoConfirme resultado;
  // Only an accept counts as Yes. Reject, Escape and closing the window all give kCancel.
  resultado.respuesta = codigo == QDialog::Accepted ? Answer::kYes : Answer::kCancel;
  // The line and list are read after exec while the dialog still exists, since it owns the rules.
  resultado.linea = ventana.Reglas().Linea();
  resultado.lista = ventana.Reglas().Lista();
  return resultado;
}

}  // namespace app
