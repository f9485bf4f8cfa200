// "Crear libros DAISY": the window where a reader records numbered sound
// files into a book project, marks headings, pages and paragraphs while
// listening, and makes the book in the instant-reading library. The file
// rules live in app/daisy/crear; this window plays, records, asks and cues.
//
// exec() answers 1 when a book was made (the window closes itself then).
#pragma once

#include <QDialog>

#include <memory>
#include <string>

#include "app/daisy/crear/plantillas.h"
#include "app/files/operacion_archivos.h"
#include "app/jobs/servicios.h"

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class AudioRecorder;
class MediaPlayer;
}  // namespace platform

namespace app {

inline constexpr char kCaptionCrearLibro[] = "[Crear Libro DAISY] - ORBALINE";
inline constexpr char kSinArchivos[] = "(No hay archivos)";
inline constexpr char kSinDatos[] = "(No hay datos)";

// The sample rate of a `CalGrabCrearDaisy` value.
int TasaDeCalidad(int calidad);

class CrearLibroDaisy : public QDialog {
 public:
  // `biblioteca`: the instant-reading library; the projects folder lies beside it.
  CrearLibroDaisy(ServiciosTrabajo& servicios, const FileOperationServices& operaciones, std::string biblioteca,
                  QWidget* parent = nullptr);
  ~CrearLibroDaisy() override;

  // The book folder made, once exec() answered 1.
  const std::string& LibroCreado() const { return libro_creado_; }
  // The projects folder and the current position (ms), for tests.
  const std::string& CarpetaProyectos() const { return carpeta_proyectos_; }
  long long Posicion() const { return posicion_; }
  bool Grabando() const;

  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Manejar(const std::function<void()>& accion);
  void Listar();
  void ListarSonidos(const std::string& seleccion = {});
  void ListarDatos();
  void MostrarAyuda();
  std::string Proyecto() const;
  std::string Sonido() const;
  std::string Ruta(const std::string& nombre) const;

  void NuevoProyecto();
  void Calidad();
  void TocarPausar();
  void Mover(bool adelante);
  void Grabar();
  void TerminarGrabacion();
  void GuardarComoMp3();
  void Detener();
  void Anadir();
  void EliminarSonido();
  void EliminarUltimaEntrada();
  void TocarDato();
  void CrearLibro();
  void CerrarReproductor();
  bool AbrirSonido(const std::string& nombre);
  int TipoElegido(crear::TipoEntrada& tipo) const;
  bool Preguntar(const std::string& texto, Icon icon);

  ServiciosTrabajo& s_;
  FileOperationServices operaciones_;
  std::string biblioteca_;
  std::string carpeta_proyectos_;
  std::string libro_creado_;
  int tasa_ = 22050;
  long long posicion_ = 0;
  bool reproduciendo_ = false;
  std::string grabado_;     // the WAV a running recording is appended to
  std::string toma_;        // where the recorder writes meanwhile
  std::unique_ptr<platform::MediaPlayer> reproductor_;
  std::unique_ptr<platform::AudioRecorder> grabador_;

  QListWidget* proyectos_;
  QPushButton* nuevo_;
  QListWidget* sonidos_;
  QPlainTextEdit* memo_;
  QListWidget* tipos_;
  QLineEdit* texto_;
  QPushButton* anadir_;
  QListWidget* datos_;
  QPushButton* crear_;
};

}  // namespace app
