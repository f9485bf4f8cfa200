/*
 * Converts between the settings record and the states of the configuration dialog's controls.
 * ChoicesFor maps each record value to a list line. It uses offsets for the digit count, the
 * KBytes and the 1-based MoverComprimidos, and a lookup for bit rates. StoreChoices runs the
 * inverse, with each line clamped to its list's length. ConfigWrites turns the record into each
 * key's stored form, in the order WriteSettings writes them.
 */
#include "app/settings/config_form.h"

#include <algorithm>

namespace app {
namespace {

// Gives the lines first..last inclusive, each followed by suffix. For example, (8, 128, " KBytes")
// gives 121 lines, starting with "8 KBytes".
std::vector<std::string> Numbered(int first, int last, const std::string& suffix) {
  std::vector<std::string> lines;
  for (int n = first; n <= last; ++n) lines.push_back(std::to_string(n) + suffix);
  return lines;
}

// Keeps a line within 0..lines−1. lines must be at least 1, because std::clamp needs low ≤ high.
int Clamp(int line, int lines) { return std::clamp(line, 0, lines - 1); }

int CalidadLine(int kbps) {
  switch (kbps) {
    case 48: return 1;
    case 64: return 2;
    case 96: return 3;
    case 128: return 4;
    default: return 0;
  }
}

std::string Int(int value) { return std::to_string(value); }
// Booleans are written as "1" or "0".
std::string Bool(bool value) { return value ? "1" : "0"; }

}  // namespace

std::vector<std::string> ConfigLists::Fragmentos() { return Numbered(8, 128, " KBytes"); }
std::vector<std::string> ConfigLists::Mostrar() { return {"Sí", "Sólo para leer", "No mostrar"}; }
std::vector<std::string> ConfigLists::ModoBuscarOrigen() {
  return {"Preguntar", "Ver sólo carpetas", "Abrir archivos"};
}
std::vector<std::string> ConfigLists::Digitos() { return Numbered(3, 8, ""); }
std::vector<std::string> ConfigLists::CalidadReduccion() {
  return {"A la octava parte", "A la cuarta parte"};
}
std::vector<std::string> ConfigLists::ReducirMP3() { return {"Preguntar", "Sí", "No"}; }
std::vector<std::string> ConfigLists::Calidad() {
  return {"Muy baja", "Baja", "Normal", "Alta", "Muy alta"};
}
std::vector<std::string> ConfigLists::MoverComprimidos() {
  return {"Carpeta Origen", "Biblioteca DAISY"};
}
std::vector<std::string> ConfigLists::DescargasIE() {
  return {"En Origen", "En Destino", "En la ruta existente"};
}

ConfigChoices ChoicesFor(const Ajustes& a) {
  ConfigChoices c;
  // Converts bytes to a line of the 8..128 KBytes list: 20480 / 1024 − 8 = 12. Integer division
  // drops any part of a KByte, and sizes below 8 or above 128 KBytes clamp to the ends.
  c.fragmentos = Clamp(a.Fragmentos / 1024 - 8, 121);
  // Copied without clamping. The values that LoadSettings and StoreChoices produce already fit
  // these lists.
  c.mostrar_origen = a.MostrarOrigen;
  c.mostrar_destino = a.MostrarDestino;
  c.modo_buscar_origen = a.ModoBuscarOrigen;
  c.digitos = Clamp(a.NNumNombreMP3 - 3, 6);
  c.calidad_reduccion = a.CalidadReduccion;
  c.reducir_mp3 = a.ReducirMP3;
  c.calidad = CalidadLine(a.CalidadVocesSonavel);
  c.mover_comprimidos = Clamp(a.MoverComprimidos - 1, 2);
  c.descargas_ie = a.DescargasIEEnOrigen;
  c.origen_desde_origen = a.OrigenDesdeOrigen;
  c.destino_desde_destino = a.DestinoDesdeDestino;
  c.menu_principal = a.MenuPrincipal;
  c.abrir_estilo_antiguo = a.AbrirEstiloAntiguo;
  c.nombres_cortos = a.NombresCortosOrDest;
  c.subcarpeta_en_destino = a.SubcarpetaEnDestino;
  c.texto_en_nombre_mp3 = a.TextoEnNombreMP3;
  // These two boxes show the opposite of their flags: a checked box means keep.
  c.conservar_en_destino = !a.ConfirmarEliminacionAlCopiar;
  c.conservar_en_origen = !a.ElimArchOrigen;
  return c;
}

void StoreChoices(const ConfigChoices& c, Ajustes& a) {
  a.MostrarOrigen = Clamp(c.mostrar_origen, 3);
  a.MostrarDestino = Clamp(c.mostrar_destino, 3);
  a.ModoBuscarOrigen = Clamp(c.modo_buscar_origen, 3);
  a.NNumNombreMP3 = Clamp(c.digitos, 6) + 3;
  a.CalidadReduccion = static_cast<uint8_t>(Clamp(c.calidad_reduccion, 2));
  a.ReducirMP3 = Clamp(c.reducir_mp3, 3);
  a.Fragmentos = (Clamp(c.fragmentos, 121) + 8) * 1024;
  a.CalidadVocesSonavel = KbpsForChoice(Clamp(c.calidad, 5) + 1);
  a.MoverComprimidos = Clamp(c.mover_comprimidos, 2) + 1;
  a.OrigenDesdeOrigen = c.origen_desde_origen;
  a.DestinoDesdeDestino = c.destino_desde_destino;
  a.MenuPrincipal = c.menu_principal;
  a.AbrirEstiloAntiguo = c.abrir_estilo_antiguo;
  a.DescargasIEEnOrigen = Clamp(c.descargas_ie, 3);
  a.NombresCortosOrDest = c.nombres_cortos;
  a.SubcarpetaEnDestino = c.subcarpeta_en_destino;
  a.TextoEnNombreMP3 = c.texto_en_nombre_mp3;
  a.ConfirmarEliminacionAlCopiar = !c.conservar_en_destino;
  a.ElimArchOrigen = !c.conservar_en_origen;
}

std::vector<SettingWrite> ConfigWrites(const Ajustes& a) {
  const char* v = kVarios;
  const char* d = kDetallesDeCopia;
  return {
      {v, "MostrarOrigen", Int(a.MostrarOrigen)},
      {v, "MostrarDestino", Int(a.MostrarDestino)},
      {d, "ModoBuscarOrigen", Int(a.ModoBuscarOrigen)},
      {d, "NNumNombreMP3", Int(a.NNumNombreMP3)},
      {d, "CalidadReduccion", Int(a.CalidadReduccion)},
      {d, "ReducirMP3", Int(a.ReducirMP3)},
      {d, "Fragmentos", Int(a.Fragmentos / 1024)},
      {d, "CalidadVocesSonavel", Int(CalidadLine(a.CalidadVocesSonavel) + 1)},
      {v, "MoverComprimidos", Int(a.MoverComprimidos)},
      {d, "OrigenDesdeOrigen", Bool(a.OrigenDesdeOrigen)},
      {d, "DestinoDesdeDestino", Bool(a.DestinoDesdeDestino)},
      {v, "MenuPrincipal", Bool(a.MenuPrincipal)},
      {v, "AbrirEstiloAntiguo", Bool(a.AbrirEstiloAntiguo)},
      {d, "DescargasIEEnOrigen", Int(a.DescargasIEEnOrigen)},
      {v, "NombresCortosOrDest", Bool(a.NombresCortosOrDest)},
      {d, "SubcarpetaEnDestino", Bool(a.SubcarpetaEnDestino)},
      {d, "TextoEnNombreMP3", Bool(a.TextoEnNombreMP3)},
      {d, "ConfirmarEliminacionAlCopiar", Bool(a.ConfirmarEliminacionAlCopiar)},
      {v, "ElimArchOrigen", Bool(a.ElimArchOrigen)},
  };
}

}  // namespace app
