// "Ver archivos de Origen": the modal window that lists the origin's files
// and shows one as text in an editor made for listening (every action
// answers with a cue, F4 speaks the cursor's share, F2 jumps between
// heading marks), converting books that are not ANSI text on the way, and
// saving, summarising and embossing what it shows. In help mode (F1 of the
// main window) it is titled "[Ayuda] - ORBALINE" and offers no editing and
// no Braille.
//
// Rules over the text live in visor_texto.h; conversions in
// app/jobs/ver_convertido.h; embossing in app/jobs/braille.
#pragma once

#include <functional>
#include <string>

#include <QDialog>

#include "app/jobs/servicios.h"
#include "app/window/visor_texto.h"

class QAction;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace app {

class BuscarDialog;

struct ContextoVisor {
  const ServiciosTrabajo* servicios = nullptr;  // dialogs, cues, waiter, layout
  std::string origen;          // the origin field's text
  std::string titulo;          // the main window's caption: the boxes' title
  std::string ruta_ajustes;    // orbaline.ini
  std::string carpeta_respaldo;  // where saves go from a read-only drive
  std::function<void()> actualizar;  // the main window takes its settings again
  bool ayuda = false;
};

inline constexpr char kCaptionVisor[] = "Ver archivos de Origen";
inline constexpr char kOrigenNoValido[] = "Error: Origen no válido";
inline constexpr char kNoPuedoEliminar[] = "Error: no puedo eliminar archivo";
inline constexpr char kPreguntaConvertir[] = "¿Convertir a ANSI?";
inline constexpr char kPreguntaResumen[] = "¿Añadir párrafo actual a datos existentes en RESUMEN.TXT?";
inline constexpr char kPreguntaActualizar[] =
    "Es necesario actualizar para que los cambios en el archivo INI tengan efecto. ¿Actualizar ahora?";

class VentanaVisor : public QDialog {
  Q_OBJECT

 public:
  VentanaVisor(ContextoVisor contexto, QWidget* parent);
  ~VentanaVisor() override;

  QListWidget* Lista() const { return lista_; }
  QPlainTextEdit* Editor() const { return editor_; }
  QMenu* MenuEditor() const { return menu_; }
  // The file shown last (or saved), empty when none.
  const std::string& RutaActual() const { return ruta_; }

  // The commands of the "Editor" menu, also reached by their keys.
  void SoloLectura(bool activo);
  void AbrirBuscar();
  void Find(bool abajo);
  void AbrirReemplazar();
  void GuardarArchivo1Click();
  void GuardarResumen1Click();
  void ImprimirBraille();
  // Shows `ruta` as it is (no conversion): the cue says whether it could.
  void Mostrar(const std::string& ruta);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void LlenarLista();
  void ListaArchivosKeyDown(int tecla);
  void AbrirSeleccionado();
  void EliminarSeleccionado();
  void Editor1KeyDown(int tecla, Qt::KeyboardModifiers modificadores);
  void Cargar(const std::string& bytes, const std::string& ruta);
  bool Buscar(const QString& que, const visor::OpcionesBusqueda& opciones);
  void Reemplazar(const QString& que, const QString& por, const visor::OpcionesBusqueda& opciones);
  Answer Preguntar(const std::string& texto, Buttons botones, Icon icono, Answer por_defecto);
  void Error(const std::string& texto);
  std::string Carpeta() const;
  std::string Resumen() const;
  std::string AyudaTxt() const;
  void Accion(QMenu* menu, const char* texto, const char* nombre, const char* tecla, std::function<void()> hacer,
              bool de_edicion = false);

  ContextoVisor c_;
  Dialogs& dialogs_;
  audio::Cues& cues_;
  QListWidget* lista_ = nullptr;
  QPlainTextEdit* editor_ = nullptr;
  QPushButton* salir_ = nullptr;
  QMenu* menu_ = nullptr;
  QAction* solo_lectura_ = nullptr;
  BuscarDialog* buscar_ = nullptr;
  BuscarDialog* reemplazar_ = nullptr;
  std::string ruta_;
  visor::Codificacion codificacion_ = visor::Codificacion::kAnsi;
  visor::FinDeLinea fin_ = visor::FinDeLinea::kCrLf;
};

}  // namespace app
