// The rules of the "Configuración de ORBALINE" dialog over the settings
// record: what each list holds, which line and box each shows for the
// record's copies, how the chosen lines go back into the record and which
// keys Aceptar writes, in order. Knows nothing of widgets or files.
#pragma once

#include <string>
#include <vector>

#include "app/settings/ajustes.h"

namespace app {

// The lines of the dialog's lists.
struct ConfigLists {
  static std::vector<std::string> Fragmentos();         // "8 KBytes" .. "128 KBytes"
  static std::vector<std::string> Mostrar();            // origin and destination display
  static std::vector<std::string> ModoBuscarOrigen();
  static std::vector<std::string> Digitos();            // "3" .. "8"
  static std::vector<std::string> CalidadReduccion();
  static std::vector<std::string> ReducirMP3();
  static std::vector<std::string> Calidad();            // bit rates, "Muy baja" .. "Muy alta"
  static std::vector<std::string> MoverComprimidos();
  static std::vector<std::string> DescargasIE();
};

// What the dialog's controls show: a line per list, a state per box.
struct ConfigChoices {
  int fragmentos = 12;  // KBytes − 8
  int mostrar_origen = 1;
  int mostrar_destino = 1;
  int modo_buscar_origen = 0;
  int digitos = 5;  // digit count − 3
  int calidad_reduccion = 0;
  int reducir_mp3 = 0;
  int calidad = 0;  // bit rate line
  int mover_comprimidos = 0;  // value − 1
  int descargas_ie = 2;
  bool origen_desde_origen = false;
  bool destino_desde_destino = false;
  bool menu_principal = false;
  bool abrir_estilo_antiguo = false;
  bool nombres_cortos = false;
  bool subcarpeta_en_destino = false;
  bool texto_en_nombre_mp3 = false;
  bool conservar_en_destino = true;  // the negation of ConfirmarEliminacionAlCopiar
  bool conservar_en_origen = true;   // the negation of ElimArchOrigen
};

// The controls' state for the record's copies.
ConfigChoices ChoicesFor(const Ajustes& ajustes);

// Aceptar: the copies take the controls' values (lines out of their list's
// range are clamped into it).
void StoreChoices(const ConfigChoices& choices, Ajustes& ajustes);

// The keys Aceptar writes, in the order it writes them.
std::vector<SettingWrite> ConfigWrites(const Ajustes& ajustes);

}  // namespace app
