// The sound commands of the main window: MP3 size reduction and its trial,
// the sound format change, and the reading time of origin and destination.
// The work is done by the jobs in app/jobs; here they are only wired.
#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/dispatch/verificar.h"
#include "app/jobs/formato_sonido.h"
#include "app/jobs/horas_lectura.h"
#include "app/jobs/reducir_mp3.h"
#include "app/window/confirme.h"
#include "app/window/formato_sonido_dialog.h"
#include "app/window/handler.h"
#include "app/window/main_window.h"

namespace app {
namespace {

std::string S(const QString& text) { return text.toStdString(); }

}  // namespace

void MainWindow::BuildSoundCommands() {
  reducir_mp3_ = new QAction(QString::fromUtf8("&Reducir tamaño MP3 en Origen"), this);
  connect(reducir_mp3_, &QAction::triggered, this, &MainWindow::ReducirTamMP3Click);

  prueba_reduccion_ = new QAction(QString::fromUtf8("&Prueba reducción MP3"), this);
  connect(prueba_reduccion_, &QAction::triggered, this, &MainWindow::PruebaReduccion1Click);

  formato_sonido_ = new QAction(QString::fromUtf8("&WAV a MP3/MP3 a WAV"), this);
  connect(formato_sonido_, &QAction::triggered, this, &MainWindow::CambiarFormatoSonidoClick);

  tiempo_sonido_ = new QAction(QString::fromUtf8("&Datos tiempo sonido"), this);
  tiempo_sonido_->setShortcut(QKeySequence("Ctrl+S"));
  connect(tiempo_sonido_, &QAction::triggered, this, &MainWindow::TSClick);

  for (QAction* action : {reducir_mp3_, prueba_reduccion_, formato_sonido_, tiempo_sonido_})
    AddCommand(Menu::kSonido, action);

  servicios_.elegir_formato_sonido = [this](const std::string& carpeta) {
    return static_cast<int>(ElegirFormatoSonido(this, carpeta));
  };
}

void MainWindow::ReducirTamMP3Click() {
  RunHandler(*dialogs_, [&] { ReducirTamMP3(servicios_, S(origen_->text()), ajustes_.CalidadReduccion); });
}

// The trial's three files are then listened to in "Confirme" and thrown
// away when it closes.
void MainWindow::PruebaReduccion1Click() {
  RunHandler(*dialogs_, [&] {
    PruebaReduccion(servicios_, S(origen_->text()), [this](const std::string& carpeta) {
      EscucharArchivos(this, *dialogs_, *cues_, ajustes_, servicios_.ruta_ajustes, carpeta, carpeta);
    });
  });
}

void MainWindow::CambiarFormatoSonidoClick() {
  RunHandler(*dialogs_, [&] {
    const std::string origen = S(origen_->text());
    const FormatoSonido formato = ElegirFormatoSonido(this, origen);
    if (formato != FormatoSonido::kNinguno) CambiarFormatoSonido(servicios_, formato, origen, S(destino_->text()));
  });
}

// The DAISY reading field keeps Ctrl+S for itself: it is the window's only
// multi-line text field.
void MainWindow::TSClick() {
  if (qobject_cast<QPlainTextEdit*>(focusWidget())) return;
  RunHandler(*dialogs_, [&] {
    Ventana ventana = ReadVentana();
    struct DestinoDeVuelta {
      QLineEdit* campo;
      const Ventana& v;
      ~DestinoDeVuelta() {
        if (campo->text().toStdString() != v.destino) campo->setText(QString::fromStdString(v.destino));
      }
    } vuelta{destino_, ventana};
    VerificarOrigenDestino(ventana, WorkingFolders(), ajustes_.SubcarpetaEnDestino);
    const std::string origen = HorasLectura(servicios_, ventana.origen, false);
    const std::string destino = HorasLectura(servicios_, ventana.destino, true);
    dialogs_->Inform(TextoDatosTiempoSonido(origen, destino));
  });
}

}  // namespace app
