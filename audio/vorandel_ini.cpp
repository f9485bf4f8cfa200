/*
 * Builds and writes the converter's option file. BibliotecaVox picks the speech library path, and
 * ClavesIniVoran makes the 24 keys from AjustesVoz through ValoresDeLinea and CodigoDeIdioma.
 * PonerClave adjusts single keys afterwards, and EscribirIniVoran turns the list into text and
 * replaces the file. The list's order is the file's order, and PonerClave keeps a replaced key in
 * its place.
 */
#include "audio/vorandel_ini.h"

#include <strings.h>

#include "platform/atomic_file.h"
#include "platform/attributes.h"
#include "platform/paths.h"

namespace audio {

std::string BibliotecaVox(const DatosIniVoran& datos) {
  // Empty paths are skipped before the file system is asked, and the remembered library is
  // preferred over the settings' one.
  if (!datos.vox_recordado.empty() && platform::IsFile(datos.vox_recordado)) return datos.vox_recordado;
  if (!datos.vox_ajustes.empty() && platform::IsFile(datos.vox_ajustes)) return datos.vox_ajustes;
  return {};
}

ClavesIni ClavesIniVoran(const AjustesVoz& voz, const DatosIniVoran& datos, const std::string& vox) {
  const ValoresVoz valores = ValoresDeLinea(voz, datos.linea);
  // Titolo is "Si" for any nonzero LeerTitulo, but Resample is "Si" only for exactly 1. Language,
  // speed, pitch and voice come from the selected line's text and the settings.
  return {
      {"Destinazione", datos.destino},
      {"TipoTesto", "Windows"},
      {"Gruppi", "No"},
      {"Frammenti", "16"},
      {"RigaFrammenta", ""},
      {"NomeFile", ""},
      {"Titolo", voz.LeerTitulo != 0 ? "Si" : "No"},
      {"Lingua", CodigoDeIdioma(datos.idiomas, voz.Idioma)},
      {"Velocita", std::to_string(valores.velocidad)},
      {"Tonalita", std::to_string(valores.tono)},
      {"Voce", std::to_string(valores.voz)},
      {"Volume", "100"},
      {"PausaTesta", "0"},
      {"PausaCoda", "0"},
      {"Sample", std::to_string(voz.Muestreo)},
      {"Resample", voz.Remuestreo == 1 ? "Si" : "No"},
      {"BitRate", std::to_string(datos.bit_rate)},
      {"ID3Tag", "No"},
      {"Priorita", "Bassa"},
      {"Verbosita", "0"},
      {"ConfermaCancella", "No"},
      {"AvvisiFinestra", "No"},
      {"VOXDLL", vox},
      {"MP3DLL", datos.encoder},
  };
}

void PonerClave(ClavesIni& claves, const std::string& clave, const std::string& valor) {
  // The first match, ignoring case, is replaced in place and keeps its position; when nothing
  // matches, the pair is appended at the end.
  for (auto& [nombre, actual] : claves) {
    if (strcasecmp(nombre.c_str(), clave.c_str()) == 0) {
      actual = valor;
      return;
    }
  }
  claves.emplace_back(clave, valor);
}

std::string TextoIniVoran(const ClavesIni& claves) {
  std::string text;
  // No section line is written; each pair becomes "Key=Value" followed by LF.
  for (const auto& [clave, valor] : claves) text += clave + "=" + valor + "\n";
  return text;
}

int EscribirIniVoran(const std::string& ruta, const ClavesIni& claves) {
  // A read-only leftover must not keep the new settings out.
  if (platform::Exists(ruta)) platform::SetAttributes(ruta, 0);
  return platform::ReplaceFile(ruta, TextoIniVoran(claves));
}

}  // namespace audio
