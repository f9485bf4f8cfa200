// What the conversion button works on in the main window: the two fields,
// the conversion list, the button's caption and the window's timers, held
// as plain values. The window copies its widgets into this record before a
// call into the dispatch and shows the record again afterwards; the
// dispatch never sees a widget.
#pragma once

#include <string>
#include <vector>

namespace app {

inline constexpr char kCaptionConvertir[] = "C&onvertir";
inline constexpr char kCaptionMover[] = "Mover";

struct Ventana {
  std::string origen;
  std::string destino;
  std::string destino_anterior;  // the destination before the reader's last change

  std::vector<std::string> lineas;  // the conversion list
  int linea = -1;                   // the selected line, -1 for none

  std::string boton = kCaptionConvertir;
  std::string titulo = "ORBALINE";   // the window caption
  std::string titulo_libro;          // book title recorded by a DAISY conversion

  bool vigilancia = true;            // the device-watch timer runs
  bool temporizador_copia = false;   // the copy timer runs
  int intervalo_copia = 200;         // ms
  bool enfocar_boton = false;        // the button should take the focus

  bool apagar_al_terminar = false;   // "Apagar e&quipo al terminar" checked
  std::vector<std::string> mensajes_pendientes;  // shown when a copy ends
};

}  // namespace app
