// What the conversion button does: CB1Click checks origin and destination,
// empties the working folders, picks the conversion from the selected line
// and what the origin holds, asks its questions and hands the work on
// (work.h); a DAISY book's copy list then goes through the copy loop, whose
// ticks come from the window's copy timer (CopiarArchivos) and whose end
// gives the end cue, tidies the working folders and the origin, and shows
// the messages kept for it.
//
// The window calls these on its own thread with its state copied into a
// Ventana (ventana.h), then shows the Ventana again. Failures are
// OrbalineErrors for the window's error box.
#pragma once

#include <functional>
#include <string>

#include "app/core/background_wait.h"
#include "app/core/dialogs.h"
#include "app/dispatch/copy_loop.h"
#include "app/dispatch/ventana.h"
#include "app/dispatch/verificar.h"
#include "app/dispatch/work.h"
#include "app/files/operacion_archivos.h"
#include "app/settings/ajustes.h"
#include "audio/cues.h"

namespace app {

struct EntornoDespacho {
  Dialogs& dialogs;
  audio::Cues& cues;
  BackgroundWaiter& waiter;
  Trabajos& trabajos;
  Ajustes& ajustes;
  // File services for copying a DAISY CD into the default DAISY origin;
  // without them that copy fails with kConversionNoDisponible.
  const FileOperationServices* operaciones = nullptr;
  std::string ruta_ajustes;    // orbaline.ini
  std::string ruta_historial;  // the reading history
  CarpetasDeTrabajo carpetas;
  std::string origen_libros_daisy;  // "Libros Daisy (Origen)"
  std::string origen_libros_texto;  // "Libros en texto (Origen)"
  bool lame_disponible = false;
  std::function<void()> apagar_equipo;                    // the computer's shutdown
  std::function<int(const std::string&)> tipo_de_unidad;  // drive type; the platform's when empty
};

class Despacho {
 public:
  explicit Despacho(EntornoDespacho entorno);

  // The button. On return the copy timer should run when
  // `ventana.temporizador_copia` is set.
  void CB1Click(Ventana& ventana);

  // One tick of the copy timer. Answers true on the tick the copy ended.
  bool CopiarArchivos(Ventana& ventana);

  // Closing during a copy: the copy under way is cancelled (its target left
  // as it was) or, with `terminar`, allowed to finish; the loop then stops,
  // before the window empties its working folders.
  void DetenerCopia(Ventana& ventana, bool terminar);

  const BucleCopia& Copia() const { return copia_; }
  BucleCopia& Copia() { return copia_; }

 private:
  void Daisy(Ventana& ventana, std::string origen, int archivos_de_libro);
  void MoverVoz(Ventana& ventana, ResultadoVoz resultado);
  bool CopiarCdAOrigenDaisy(Ventana& ventana, std::string& origen);
  void CopiarTextosRemotosAOrigenDaisy(Ventana& ventana, std::string& origen);
  void FinDeCopia(Ventana& ventana);
  void RestaurarOrigen(Ventana& ventana);
  int TipoDeUnidad(const std::string& ruta) const;

  EntornoDespacho entorno_;
  BucleCopia copia_;
  std::string origen_guardado_;  // the origin field to restore when the copy ends
  bool copia_de_cd_ = false;
  bool primera_numerada_ = false;
  bool conservar_origen_ = false;  // this copy keeps the origin's files
  std::string error_tras_copia_;   // shown when this copy ends
};

}  // namespace app
