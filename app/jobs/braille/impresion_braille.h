// Embossing one file of the text viewer on a Braille embosser ("Imprimir
// Braille"). The viewer hands over the origin and the selected name; the
// class finds the ports, asks which one, makes the file's ANSI copy
// "<name>.pt" by its kind, writes it as Braille code "<name>.bra" (34 cells,
// 28 lines; the ".bra" stays beside the source) and sends the embosser's
// set-up and the code to the port.
//
// What it does not know: the viewer's widgets, how each format becomes text
// (ansi_archivos.h, pdf_a_ansi.h), or the port devices (platform's
// device_port.h).
//
// Threads: called on the user interface thread. Probing, conversions and the
// port's open, set-up and writes run on a worker through the job services'
// waiter; every box comes on the calling thread once the worker is done.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "app/jobs/servicios.h"

namespace app {

inline constexpr char kNoEsPosibleConvertir[] = "Error: no es posible convertir este archivo";
inline constexpr char kNoSePudoConfigurarPuerto[] = "No se pudo configurar el puerto.";
inline constexpr char kImposibleConfigurarImpresora[] = "Imposible configurar Impresora.";
inline constexpr char kPreguntaPuerto[] = "Impresora Braille:";

// The embosser's set-up: 17 commands, each ESC '!' command CR LF.
std::string SecuenciaPortaThiel();

// "Error: el texto no pudo ser enviado a " + puerto + ".".
std::string NoPudoSerEnviado(const std::string& puerto);

class ImpresionBraille {
 public:
  // A port that takes no byte for `sin_avance` has stopped (an embosser off
  // line): the text was not sent.
  explicit ImpresionBraille(const ServiciosTrabajo& servicios,
                            std::chrono::milliseconds sin_avance = std::chrono::seconds(30))
      : servicios_(servicios), sin_avance_(sin_avance) {}

  // The list the port dialog shows: the lowest serial port and the lowest
  // parallel port that open (COM10..COM1, LPT10..LPT1).
  std::string ListaDePuertos(std::string& serie, std::string& paralelo) const;

  // `origen`: the origin text (a folder, or a file in it); `nombre`: the
  // file selected in the viewer's list.
  void ImprimirBrailleClick(const std::string& origen, const std::string& nombre);

  // Sends the set-up and `texto` to `puerto`; the port is always closed
  // afterwards. Answers with the box "<n> bytes enviados a <puerto>.";
  // raises NoPudoSerEnviado when the port does not open or takes less than
  // the whole text, kNoSePudoConfigurarPuerto when a serial line refuses
  // its settings.
  void PortaThiel(const std::string& puerto, std::string_view texto);

 private:
  // The ANSI copy "<name>.pt" of `ruta` by its kind; empty when the kind
  // has none (Braille code, binary files).
  std::string CopiaPt(const std::string& ruta, const std::string& tipo);
  // The Braille code to send for `ruta`.
  std::string CodigoParaImprimir(const std::string& ruta);

  const ServiciosTrabajo& servicios_;
  const std::chrono::milliseconds sin_avance_;
};

}  // namespace app
