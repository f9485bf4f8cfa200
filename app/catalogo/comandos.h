// The catalogue search's rules outside its window: preparing the catalogue
// folder (archives unpacked, downloaded texts converted, stray files
// removed), the reading history's titles, the download of the chosen work,
// and the three commands of the library service.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/core/dialogs.h"
#include "app/settings/ajustes.h"
#include "audio/cues.h"
#include "catalog/dc.h"

namespace app {

inline constexpr char kErrorComando[] = "Error al intentar ejecutar el comando";
inline constexpr char kCodigoProvisional[] = "12345678Z";

struct EntornoCatalogo {
  Dialogs* dialogs = nullptr;
  audio::Cues* cues = nullptr;
  Ajustes* ajustes = nullptr;  // kept in step with what is written
  std::string carpeta;         // accesori/catalogo
  std::string ruta_ajustes;    // orbaline.ini
  std::string ruta_historial;  // orb_hst.txt
  // Opens a command text with the desktop; false when that failed.
  std::function<bool(const std::string&)> abrir;
  // Unpacks the given archives beside themselves; answers the file names of
  // those not unpacked.
  std::function<std::vector<std::string>(const std::vector<std::string>&)> descomprimir;
};

// The archives of the catalogue folder unpacked; then every downloaded
// catalogue converted into a ".dc" (the rising tone as it goes), and every
// other file but the ".dc" files deleted. An archive that could not be
// unpacked is kept; a catalogue whose ".dc" cannot be written is kept and
// named in an error box.
void PrepararCarpetaCatalogos(const EntornoCatalogo& entorno);

// The ".dc" files of the folder, by name.
std::vector<std::string> NombresDeCatalogos(const std::string& carpeta);

// Whether the history holds `titulo` (Windows-1252) as read: under its
// reduced form first, then as it is.
bool TituloLeido(const std::string& ruta_historial, const std::string& titulo);
// The history key `titulo` stands under ("" when none).
std::string ClaveLeida(const std::string& ruta_historial, const std::string& titulo);
// The question of the history removal.
std::string PreguntaEliminarTitulo(const std::string& titulo_utf8);

// After "OK": the CD asked when the work has several, the command made from
// `DescargasBDONCE` and the access code, `UltDescBDOnce` stored, the command
// opened (the error box on failure; the code copied into the history on
// success). False when the reader cancelled or opening failed.
bool DescargarObra(const EntornoCatalogo& entorno, const catalog::Obra& obra, int indice);

// The library service's menu commands.
void DescargarCatalogoDaisy(const EntornoCatalogo& entorno);
void CambiarComandoDescargaCatDaisy(const EntornoCatalogo& entorno);
void CambiarCodigoAccesoBDOnce(const EntornoCatalogo& entorno);

}  // namespace app
