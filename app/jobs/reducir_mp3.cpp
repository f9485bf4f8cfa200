/*
 * Reduces sound files with lame and runs a trial reduction on one sample. ListaReduccion picks and
 * prepares the origin's sound files, and ReducirTamMP3 turns each into a command writing to Temp.
 * MuestraDePrueba picks one sample, and PruebaReduccion reduces it both ways beside an unreduced
 * copy. Both paths build ComandoReduccion lists, run them with EjecutarLote, and report failed
 * files through InformarFallidos afterwards.
 */
#include "app/jobs/reducir_mp3.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "app/core/orbaline_error.h"
#include "app/dispatch/folder_cleanup.h"
#include "app/jobs/lote_lame.h"
#include "platform/attributes.h"
#include "platform/file_copy.h"
#include "platform/file_rename.h"
#include "platform/file_tree.h"
#include "platform/mask.h"
#include "platform/paths.h"
#include "platform/read_at.h"

namespace app {
namespace {

// Lowers ASCII letters only. Bytes outside A–Z, accented letters included, are unchanged.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return text;
}

// The origin's plain, visible files, in name order.
std::vector<std::string> ArchivosVisibles(const std::string& carpeta) {
  std::vector<std::string> nombres;
  for (std::string& nombre : platform::ListMatching(carpeta, "*")) {
    if (platform::GetAttributes(platform::JoinPath(carpeta, nombre)) & platform::kAttrHidden) continue;
    nombres.push_back(std::move(nombre));
  }
  return nombres;
}

// A missing or non-regular file reads as size 0, which the sample range then rejects.
uint64_t Tamano(const std::string& ruta) { return platform::RegularFileSize(ruta).value_or(0); }

}  // namespace

std::vector<std::string> ListaReduccion(const std::string& origen) {
  std::vector<std::string> lista;
  for (const std::string& nombre : ArchivosVisibles(origen)) {
    const std::string ext = Lower(platform::ExtensionOf(nombre));
    if (ext != ".mp3" && ext != ".mpg" && ext != ".wav") continue;
    const std::string ruta = platform::JoinPath(origen, nombre);
    // The attributes are cleared on every candidate, including a ".mpg" whose rename then fails.
    platform::SetAttributes(ruta, 0);
    if (ext != ".mpg") {
      lista.push_back(nombre);
      continue;
    }
    const std::string nuevo = platform::ChangeExtension(nombre, ".mp3");
    // If the ".mp3" name is already taken, the rename fails and the file is left out of the list.
    if (platform::RenameNew(ruta, platform::JoinPath(origen, nuevo)) == 0) lista.push_back(nuevo);
  }
  // Sorting again is needed because a rename can move a name. For example, "z.mpg" renamed to
  // "z.mp3" still sorts last, but "b.mpg" now sorts among the other ".mp3" names.
  std::sort(lista.begin(), lista.end());
  return lista;
}

void ReducirTamMP3(const ServiciosTrabajo& servicios, const std::string& origen, int calidad) {
  const std::string lame = ProgramaLame(servicios);
  std::vector<audio::ComandoLame> comandos;
  for (const std::string& nombre : ListaReduccion(origen)) {
    // calidad 1 selects the quarter reduction; any other value gives the eighth. Every output ends
    // in ".mp3", so "x.wav" becomes Temp/x.mp3.
    comandos.push_back(audio::ComandoReduccion(
        lame, calidad == 1, platform::JoinPath(origen, nombre),
        platform::JoinPath(servicios.layout.temp, platform::ChangeExtension(nombre, ".mp3"))));
  }
  InformarFallidos(servicios, EjecutarLote(servicios, comandos));
}

std::string MuestraDePrueba(const std::string& origen) {
  std::string elegida;
  uint64_t menor = 0;
  for (const std::string& nombre : platform::ListMatching(origen, "*.???")) {
    const std::string ext = Lower(platform::ExtensionOf(nombre));
    if ((ext != ".mp3" && ext != ".wav") || nombre.find('?') != std::string::npos) continue;
    const uint64_t tamano = Tamano(platform::JoinPath(origen, nombre));
    // The accepted range is 20001 to 999999 bytes inclusive.
    if (tamano < 20001 || tamano >= 1000000) continue;
    // The strict comparison keeps the first file listed among files of equal size.
    if (elegida.empty() || tamano < menor) {
      elegida = nombre;
      menor = tamano;
    }
  }
  return elegida;
}

bool PruebaReduccion(const ServiciosTrabajo& servicios, const std::string& origen,
                     const std::function<void(const std::string& carpeta)>& escuchar) {
  const std::string muestra = MuestraDePrueba(origen);
  if (muestra.empty()) return false;
  const std::string& prueba = servicios.layout.prb_red;
  platform::MakeFolderPath(prueba);
  EliminarArchivos(prueba);
  const std::string entrada = platform::JoinPath(origen, muestra);
  const std::string sin_red = platform::JoinPath(prueba, "sin_red" + platform::ExtensionOf(muestra));
  if (const int error = platform::CopyFileReplacing(entrada, sin_red); error != 0)
    throw OrbalineError("Error: no he podido copiar " + entrada + " en " + prueba);

  // Without settings, 8 digits are used. With 8, ceros is seven zeros, giving 00000000.mp3 and
  // 00000001.mp3. A value of 1 or less gives no zeros at all.
  const int digitos = servicios.ajustes ? servicios.ajustes->NNumNombreMP3 : 8;
  const std::string ceros(static_cast<size_t>(std::max(digitos - 1, 0)), '0');
  const std::string lame = ProgramaLame(servicios);
  const std::vector<audio::ComandoLame> comandos = {
      audio::ComandoReduccion(lame, false, entrada, platform::JoinPath(prueba, ceros + "0.mp3")),
      audio::ComandoReduccion(lame, true, entrada, platform::JoinPath(prueba, ceros + "1.mp3")),
  };
  const ResultadoLote resultado = EjecutarLote(servicios, comandos);
  if (escuchar && !platform::ListMatching(prueba, "*000.???").empty()) {
    // The exception is held so that the folder is emptied before it is rethrown. When escuchar
    // throws, the failures are never reported.
    std::exception_ptr fallo;
    try {
      escuchar(prueba);
    } catch (...) {
      fallo = std::current_exception();
    }
    EliminarArchivos(prueba);
    if (fallo) std::rethrow_exception(fallo);
  }
  InformarFallidos(servicios, resultado);
  return true;
}

}  // namespace app
