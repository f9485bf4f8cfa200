/*
 * Adds up how long a folder tree's MP3 files play and returns it as text. `ListaArchivos` finds
 * the files first, then one worker pass through the waiter reads each length and sounds a rising
 * tone per file. `NombreNumerado` keeps the destination's count to numbered names.
 */
#include "app/jobs/horas_lectura.h"

#include <vector>

#include "app/files/lista_archivos.h"
#include "audio/progress_tone.h"
#include "audio/reading_time.h"
#include "audio/sound_check.h"
#include "platform/paths.h"

namespace app {

// "Título - 00000003" drops everything through " - " and reads "00000003" as numbered. The search
// starts at 1, so a " - " at the very start is not cut. One leading sign is allowed ("-5"); a lone
// sign or an empty rest is not a number.
bool NombreNumerado(const std::string& base) {
  std::string resto = base;
  const size_t guion = base.find(" - ", 1);
  if (guion != std::string::npos) resto = base.substr(guion + 3);
  size_t i = (!resto.empty() && (resto[0] == '+' || resto[0] == '-')) ? 1 : 0;
  if (i == resto.size()) return false;
  for (; i < resto.size(); ++i)
    if (resto[i] < '0' || resto[i] > '9') return false;
  return true;
}

std::string HorasLectura(const ServiciosTrabajo& servicios, const std::string& carpeta, bool es_destino) {
  // Without settings, both the tone form and the search form are 1.
  const int forma = servicios.ajustes ? servicios.ajustes->SonDef : 1;
  const int forma_busqueda = servicios.ajustes ? servicios.ajustes->SonBuscarArchivos : 1;
  const std::vector<std::string> archivos = ListaArchivos(
      SearchServices{*servicios.cues, forma_busqueda, *servicios.waiter}, carpeta + "/*.mp3", 0);

  // The tones sound from the worker, one as each file is read, while the
  // window waits (as the file search's do).
  double total = 0;
  servicios.waiter->Run([&] {
    audio::ProgressTone tono;
    for (const std::string& archivo : archivos) {
      const std::string base = platform::StripExtension(platform::FileNameOf(archivo));
      // An unreadable file adds 0 yet still sounds its tone.
      if (!es_destino || NombreNumerado(base)) total += audio::Mp3Seconds(archivo).value_or(0.0);
      servicios.cues->Tone(audio::CueKind::kProgress, forma, tono.Next());
    }
  });
  return audio::TextoHorasLectura(total);
}

std::string TextoDatosTiempoSonido(const std::string& origen, const std::string& destino) {
  return origen + " de sonido en Origen.\r\n" + destino + " de sonido en Destino.";
}

}  // namespace app
