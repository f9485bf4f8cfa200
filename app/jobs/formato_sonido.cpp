/*
 * Converts a folder's sound files between WAV and MP3 by running lame once per file as a batch.
 * CambiarFormatoSonido clears the temporary folder and collects the visible files with the source
 * extension through ListaFormato. CambiarFSonido builds one lame command per file, runs them
 * through EjecutarLote, reports the failures and then signals the end of the copy.
 */
#include "app/jobs/formato_sonido.h"

#include <algorithm>

#include "app/dispatch/folder_cleanup.h"
#include "app/jobs/lote_lame.h"
#include "platform/attributes.h"
#include "platform/mask.h"
#include "platform/paths.h"

namespace app {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return text;
}

}  // namespace

std::vector<std::string> ListaFormato(const std::string& origen, FormatoSonido formato) {
  // kWavAMp3 reads .wav files; any other format except kNinguno reads .mp3.
  const char* ext = formato == FormatoSonido::kWavAMp3 ? ".wav" : ".mp3";
  std::vector<std::string> lista;
  if (formato == FormatoSonido::kNinguno) return lista;
  for (std::string& nombre : platform::ListMatching(origen, "*")) {
    if (Lower(platform::ExtensionOf(nombre)) != ext) continue;
    // Hidden files are left out.
    if (platform::GetAttributes(platform::JoinPath(origen, nombre)) & platform::kAttrHidden) continue;
    lista.push_back(std::move(nombre));
  }
  return lista;
}

void CambiarFSonido(const ServiciosTrabajo& servicios, FormatoSonido formato, const std::vector<std::string>& nombres,
                    const std::string& fuente, const std::string& carpeta) {
  const std::string lame = ProgramaLame(servicios);
  // The output extension is the opposite of the input one, kept in the same base name.
  const char* ext = formato == FormatoSonido::kWavAMp3 ? ".mp3" : ".wav";
  std::vector<audio::ComandoLame> comandos;
  for (const std::string& nombre : nombres) {
    comandos.push_back(audio::ComandoFormato(lame, platform::JoinPath(fuente, nombre),
                                             platform::JoinPath(carpeta, platform::ChangeExtension(nombre, ext))));
  }
  const ResultadoLote resultado = EjecutarLote(servicios, comandos);
  InformarFallidos(servicios, resultado);
  servicios.cues->EndOfCopy();
}

void CambiarFormatoSonido(const ServiciosTrabajo& servicios, FormatoSonido formato, const std::string& origen,
                          const std::string& destino) {
  EliminarArchivos(servicios.layout.tmp3_temp);
  const std::vector<std::string> nombres = ListaFormato(origen, formato);
  // With nothing to convert, no batch runs and EndOfCopy is not signalled.
  if (nombres.empty()) return;
  // Output goes to destino only when settings exist and ask for it; otherwise the converted files
  // are written next to their sources.
  const bool en_destino = servicios.ajustes && servicios.ajustes->CFSEnDestino;
  CambiarFSonido(servicios, formato, nombres, origen, en_destino ? destino : origen);
}

}  // namespace app
