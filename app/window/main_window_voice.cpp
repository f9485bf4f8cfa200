// The main window's text-to-speech parts: the voice settings read at every
// plan, the converter's job with its hooks (the button disabled while the
// converter runs, "Mover" pressed at its end, the copy timer ticking a
// recording with a system voice), the system's voices for the conversion
// list, the voice keys of the conversion list (F2 to F8, Enter for the
// spoken preview), Escape to stop the converter, and SIGTERM for a
// converter still running when the window closes. The rules live in audio/ and app/jobs; this file only wires.
#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <csignal>

#include "app/dispatch/ventana.h"
#include "app/dispatch/conversion_list.h"
#include "app/jobs/conversor_voz.h"
#include "app/jobs/grabar_con_voz.h"
#include "app/window/handler.h"
#include "app/window/main_window.h"
#include "audio/voice_keys.h"
#include "audio/voz_sistema.h"

namespace app {
namespace {

// Hands an object's events of one kind to a function (key releases without
// the repeats X11 makes while a key is held, or the window's close).
class FiltroVoz : public QObject {
 public:
  FiltroVoz(QObject* parent, QEvent::Type tipo, std::function<void(QEvent*)> accion)
      : QObject(parent), tipo_(tipo), accion_(std::move(accion)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == tipo_) {
      const bool repetida = tipo_ == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->isAutoRepeat();
      if (!repetida) accion_(event);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QEvent::Type tipo_;
  std::function<void(QEvent*)> accion_;
};

audio::TeclaVoz TeclaDe(int key) {
  switch (key) {
    case Qt::Key_F2: return audio::TeclaVoz::kF2;
    case Qt::Key_F3: return audio::TeclaVoz::kF3;
    case Qt::Key_F4: return audio::TeclaVoz::kF4;
    case Qt::Key_F6: return audio::TeclaVoz::kF6;
    case Qt::Key_F7: return audio::TeclaVoz::kF7;
    case Qt::Key_F8: return audio::TeclaVoz::kF8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return audio::TeclaVoz::kEnter;
    default: return audio::TeclaVoz::kOtra;
  }
}

}  // namespace

void MainWindow::BuildVoiceCommands() {
  GanchosVoz ganchos;
  ganchos.boton_habilitado = [this](bool habilitado) { boton_->setEnabled(habilitado); };
  // After the watch's tick has ended: the button's handler may ask questions.
  ganchos.pulsar_mover = [this] {
    QTimer::singleShot(0, this, [this] {
      SetCaption(kCaptionMover);
      boton_->setEnabled(true);
      ConvertirClick();
    });
  };
  ganchos.lineas = [this] {
    std::vector<std::string> lineas;
    for (int i = 0; i < lista_->count(); ++i) lineas.push_back(lista_->item(i)->text().toStdString());
    return lineas;
  };
  // A recording with a system voice: the copy timer ticks it once the
  // button's handler has shown the window it left.
  ganchos.grabar = [this] {
    QTimer::singleShot(0, this, [this] {
      copy_tick_ = [this] {
        bool sigue = false;
        RunHandler(*dialogs_, [&] { sigue = conversor_voz_->TickGrabacion(); });
        if (sigue) return;
        copy_tick_ = nullptr;
        copia_->stop();
        SetCaption(kCaptionConvertir);
      };
      copia_->setInterval(200);
      copia_->start();
    });
  };
  conversor_voz_ = std::make_unique<ConversorVoz>(servicios_, std::move(ganchos));
  servicios_.voz = &voz_;
  servicios_.idiomas = &languages_;
  servicios_.conversor_voz = conversor_voz_.get();

  lista_->installEventFilter(new FiltroVoz(this, QEvent::KeyRelease, [this](QEvent* e) {
    TiposCopia1KeyUp(static_cast<QKeyEvent*>(e));
  }));
  installEventFilter(new FiltroVoz(this, QEvent::Close, [this](QEvent*) { conversor_voz_->Detener(SIGTERM); }));

  // Escape stops the converter, except in the DAISY field, whose keys are its own.
  detener_voz_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  detener_voz_->setContext(Qt::WindowShortcut);
  connect(detener_voz_, &QShortcut::activated, this, [this] {
    if (!conversor_voz_->Convirtiendo()) return;
    QWidget* foco = focusWidget();
    if (foco && foco->accessibleName() == "DAISY instantáneo") return;
    RunHandler(*dialogs_, [&] { conversor_voz_->PreguntarDetener(); });
  });
}

// The voice settings of the settings file; the language defaults to the
// position of " SP " in the installed list.
void MainWindow::LeerAjustesVoz() {
  voz_ = audio::AjustesVoz{};
  const size_t sp = languages_.find(" SP ");
  if (sp != std::string::npos) voz_.Idioma = static_cast<int>(sp) + 2;
  audio::LeerVozPorDefecto(startup_->environment().settings_path, lista_->count(), voz_);
}

std::vector<std::string> MainWindow::VocesDelSistema() const {
  if (!audio::VozEspeak::Registrada()) return {};
  return NombresDeVoces(audio::VozEspeak::Voces());
}

void MainWindow::TiposCopia1KeyUp(QKeyEvent* key) {
  const Qt::KeyboardModifiers mods = key->modifiers();
  const audio::TeclaPulsada tecla{TeclaDe(key->key()), (mods & Qt::ShiftModifier) != 0,
                                  (mods & Qt::AltModifier) != 0};
  if (tecla.tecla == audio::TeclaVoz::kOtra) return;
  std::vector<std::string> lineas;
  for (int i = 0; i < lista_->count(); ++i) lineas.push_back(lista_->item(i)->text().toStdString());
  const audio::TonosVoz tonos{ajustes_.SonDef, static_cast<double>(ajustes_.fSonDefAfirm),
                              static_cast<double>(ajustes_.fSonDefNeg)};
  const audio::ResultadoTecla r =
      audio::TiposCopia1KeyUp(tecla, lista_->currentRow(), lineas, languages_, voz_, tonos, *cues_);
  if (r.accion != audio::AccionVoz::kVistaPrevia) return;
  if (r.linea >= 0 && r.linea < lista_->count()) lista_->setCurrentRow(r.linea);
  const std::string linea = r.linea >= 0 && r.linea < lista_->count() ? lineas[static_cast<size_t>(r.linea)] : "";
  const int voz = VozDeLinea(lineas, r.linea);
  if (voz >= 0) {
    RunHandler(*dialogs_, [&] { conversor_voz_->VistaPreviaDelSistema(voz); });
    return;
  }
  if (!EsLineaDelConversor(linea)) {
    cues_->Negative();
    return;
  }
  RunHandler(*dialogs_, [&] { conversor_voz_->VistaPrevia(linea); });
}

}  // namespace app
