/*
 * Implements the folder finder. LeerPeticion turns the field's text into a volume, a name and a
 * request kind. MontajesDentro lists the mount points nested under that volume so the walk can
 * stay out of them. BuscarCarpetas walks the volume on the waiter with the search tone, with the
 * cue volume lowered to 1 and then restored. It collects the folder of each match, then drops
 * repeated folders and parents of listed ones, and shortens each path for display with
 * AcortarRuta. MensajeNoEncontrado builds the text spoken when the list comes back empty.
 */
#include "app/places/buscador.h"

#include <algorithm>
#include <set>
#include <unordered_set>

#include "platform/device_id.h"
#include "platform/folder_walk.h"
#include "platform/mask.h"

namespace app {
namespace {

// Positions where each character starts (UTF-8 continuation bytes belong to
// the character before them).
size_t Caracteres(const std::string& texto) {
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which gives the number of
  // characters: "é" is two bytes but counts once.
  return static_cast<size_t>(std::count_if(texto.begin(), texto.end(),
                                           [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}

std::string Padre(const std::string& carpeta) {
  const size_t barra = carpeta.rfind('/');
  if (barra == std::string::npos) return "";
  // "/a" gives "/", "a/b" gives "a", and a path with no "/" gives "".
  return barra == 0 ? "/" : carpeta.substr(0, barra);
}

bool EsSoloComodines(const std::string& texto) {
  // An empty text also counts as wildcards only, and becomes a refused request.
  return texto.find_first_not_of(" *?") == std::string::npos;
}

// Drops every leading character whose code is below that of "*".
std::string SinPrefijoBajo(const std::string& texto) {
  size_t i = 0;
  while (i < texto.size() && static_cast<unsigned char>(texto[i]) < '*') ++i;
  return texto.substr(i);
}

}  // namespace

std::string AcortarRuta(const std::string& ruta) {
  constexpr size_t kMinimo = 13;
  std::string corta = ruta;
  // Paths under 13 characters are returned whole.
  if (Caracteres(corta) < kMinimo) return corta;
  // Each name between two "/", from left to right; positions move as the
  // names before shrink.
  size_t inicio = corta.find('/');
  // Trace for "/home/ana/libros/x.txt" (22 chars): "home" goes to "..." (21 chars), then "ana"
  // (21), then "libros" (18), giving "/.../.../.../x.txt". The file name after the last "/" is
  // never replaced, because no closing "/" follows it.
  while (inicio != std::string::npos) {
    const size_t fin = corta.find('/', inicio + 1);
    if (fin == std::string::npos) break;
    const std::string nombre = corta.substr(inicio + 1, fin - inicio - 1);
    std::string prueba = corta.substr(0, inicio + 1) + "..." + corta.substr(fin);
    // Empty names, as between the two slashes of "//", are left alone.
    if (!nombre.empty() && Caracteres(prueba) >= kMinimo) {
      corta = std::move(prueba);
      // "/..." is four characters, so inicio now sits on the "/" that closed the replaced name,
      // ready for the next one.
      inicio += 4;  // past "/..."
    } else {
      inicio = fin;
    }
  }
  return corta;
}

PeticionBusqueda LeerPeticion(const std::string& texto, const std::string& unidad_recordada,
                              const std::vector<platform::Volume>& volumenes) {
  PeticionBusqueda peticion;
  peticion.unidad = unidad_recordada;
  peticion.nombre = texto;
  // The longest mount point the text starts with, followed by ":".
  size_t largo = 0;
  for (const platform::Volume& volumen : volumenes) {
    const std::string& punto = volumen.mount.mount_point;
    // A candidate must be longer than any match so far, the text must have a character after
    // "<point>:", and that character must not be "/". For example, with "/media/stick" mounted,
    // "/media/stick:cap1" chooses that volume and the name "cap1".
    if (punto.size() > largo && texto.size() > punto.size() + 1 && texto.starts_with(punto) &&
        texto[punto.size()] == ':' && texto[punto.size() + 1] != '/') {
      largo = punto.size();
      peticion.unidad = punto;
    }
  }
  // With no match, the remembered volume stays and the whole text is the name.
  if (largo > 0) peticion.nombre = SinPrefijoBajo(texto.substr(largo + 1));

  // Checked before the wildcard test, so "/x*" or "a:b" is a full path even though it contains
  // wildcards.
  if (peticion.nombre.starts_with('/') || peticion.nombre.find(':') != std::string::npos) {
    peticion.tipo = PeticionBusqueda::Tipo::kRutaEntera;
  } else if (EsSoloComodines(peticion.nombre)) {
    peticion.tipo = PeticionBusqueda::Tipo::kVacia;
  } else {
    peticion.tipo = PeticionBusqueda::Tipo::kBuscar;
  }
  return peticion;
}

std::vector<std::string> MontajesDentro(const std::string& unidad, const std::vector<platform::Volume>& volumenes) {
  // The root gets no extra "/", so that mount points such as "/media" still match the prefix.
  const std::string prefijo = unidad == "/" ? "/" : unidad + "/";
  std::vector<std::string> dentro;
  for (const platform::Volume& volumen : volumenes) {
    const std::string& punto = volumen.mount.mount_point;
    // The trailing "/" in the prefix keeps "/media/stick2" out of "/media/stick", and the size
    // check keeps out the volume itself.
    if (punto.size() > prefijo.size() && punto.starts_with(prefijo)) dentro.push_back(punto);
  }
  return dentro;
}

CarpetasEncontradas BuscarCarpetas(const SearchServices& services, const std::string& unidad,
                                   const std::string& nombre, const std::vector<std::string>& otros_montajes) {
  std::vector<std::string> carpetas;  // the folder of each match, in order
  const std::unordered_set<std::string> montajes(otros_montajes.begin(), otros_montajes.end());
  uint64_t dispositivo = 0;
  // When the volume's device cannot be read, the device check below is skipped and only the mount
  // list keeps the walk on the volume.
  const bool con_dispositivo = platform::DeviceOf(unidad, dispositivo);

  const int volumen = services.cues.Volume();
  // The search tone plays at volume 1; the saved volume is restored on both paths out, including
  // when the walk throws.
  services.cues.SetVolume(1);
  SearchTone tono(services.cues, services.wave_form);
  try {
    services.waiter.Run([&] {
      platform::WalkFolderTree(
          unidad,
          [&](const platform::FolderEntry& entrada) {
            tono.EntryVisited();
            // Repeated matches in the same folder are only added once here when they are
            // consecutive; matches that are not consecutive are merged in the pass below.
            if (platform::MatchesMask(entrada.name, nombre) && (carpetas.empty() || carpetas.back() != entrada.folder))
              carpetas.push_back(entrada.folder);
          },
          [&](const platform::FolderEntry& entrada) {
            const std::string ruta = entrada.Path();
            if (montajes.contains(ruta)) return false;
            uint64_t suyo = 0;
            // A folder is entered only when it is not a listed mount point and, when the device is
            // known, when it is on the same device as the volume.
            return !con_dispositivo || (platform::DeviceOf(ruta, suyo) && suyo == dispositivo);
          });
    });
  } catch (...) {
    services.cues.SetVolume(volumen);
    throw;
  }
  services.cues.SetVolume(volumen);

  CarpetasEncontradas encontradas;
  std::set<std::string> listadas;
  std::set<std::string> padres;  // the folders holding a listed one
  for (const std::string& carpeta : carpetas) {
    // Only earlier entries count. If "/m/a/b" came before "/m/a", then "/m/a" is dropped as a
    // parent; in the other order, both are listed.
    if (listadas.contains(carpeta) || padres.contains(carpeta)) continue;
    listadas.insert(carpeta);
    padres.insert(Padre(carpeta));
    encontradas.rutas.push_back(carpeta);
    // lineas is kept index for index with rutas.
    encontradas.lineas.push_back(AcortarRuta(carpeta));
  }
  return encontradas;
}

std::string MensajeNoEncontrado(const std::string& nombre, const std::string& unidad) {
  return "No he podido encontrar [" + nombre + "] en unidad [" + unidad + "]";
}

}  // namespace app
