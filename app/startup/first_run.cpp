/*
 * Decides whether this is the first start, fills the settings record with the first-start values
 * while building the matching list of file writes, reads the library-service user from the reading
 * history, and picks the origin and destination volumes from a volume list. Startup calls
 * IsFirstRun, then FirstRunValues with HistoryUser's answer, writes the returned list, and then
 * calls FindBookDrives.
 */
#include "app/startup/first_run.h"

#include "app/settings/settings_paths.h"
#include "platform/ini_file.h"
#include "platform/mask.h"

namespace app {

// FirstRunValues clears OrigenFijo, so this is false on every later start.
bool IsFirstRun(const Ajustes& ajustes) { return ajustes.OrigenFijo == kMarcaPrimerInicio; }

std::vector<SettingWrite> FirstRunValues(Ajustes& a, const std::string& own_vox,
                                         const std::optional<std::string>& usuario) {
  a.OrigenFijo.clear();
  a.Vox = own_vox;
  a.MostrarOrigen = 1;
  a.MostrarDestino = 1;
  a.ModoBuscarOrigen = 0;
  a.NNumNombreMP3 = 4;
  a.CalidadReduccion = 1;
  a.ReducirMP3 = 0;
  a.Fragmentos = 20 * 1024;
  a.CalidadVocesSonavel = 32;
  a.MoverComprimidos = 1;
  a.OrigenDesdeOrigen = false;
  a.DestinoDesdeDestino = false;
  a.AbrirEstiloAntiguo = false;
  // 2 matches no case in Startup::RedirectDownloads, so a first start leaves the download folder
  // where it is.
  a.DescargasIEEnOrigen = 2;
  a.NombresCortosOrDest = false;
  a.SubcarpetaEnDestino = true;
  a.TextoEnNombreMP3 = false;
  a.ConfirmarEliminacionAlCopiar = false;
  a.ElimArchOrigen = true;

  const char* d = kDetallesDeCopia;
  const char* v = kVarios;
  std::vector<SettingWrite> writes = {
      {d, "OrigenFijo", ""},
      {d, "VOX", a.Vox},
      {v, "MostrarOrigen", "1"},
      {v, "MostrarDestino", "1"},
      {d, "ModoBuscarOrigen", "0"},
      {d, "NNumNombreMP3", "4"},
      {d, "CalidadReduccion", "1"},
      {d, "ReducirMP3", "0"},
      {d, "Fragmentos", "20"},
      {d, "CalidadVocesSonavel", "1"},
      {v, "MoverComprimidos", "1"},
      {d, "OrigenDesdeOrigen", "0"},
      {d, "DestinoDesdeDestino", "0"},
      {v, "AbrirEstiloAntiguo", "0"},
      {d, "DescargasIEEnOrigen", "2"},
      {v, "NombresCortosOrDest", "0"},
      {d, "SubcarpetaEnDestino", "1"},
      {d, "TextoEnNombreMP3", "0"},
      {d, "ConfirmarEliminacionAlCopiar", "0"},
      {v, "ElimArchOrigen", "1"},
  };
  // Without a user, the record's existing UsuarioBDONCE is kept and no write is added for it, so
  // the file keeps its value too.
  if (usuario) {
    a.UsuarioBDONCE = *usuario;
    writes.push_back({v, "UsuarioBDONCE", *usuario});
  }
  return writes;
}

std::optional<std::string> HistoryUser(const std::string& history_path) {
  const platform::IniFile history(history_path);
  std::string user = history.ReadString(kHistoricoDaisyLeidos, "UsuarioBDOnce", "");
  // An empty value counts as absent, as does a missing key or a missing file, both of which read
  // as the default "".
  if (user.empty()) return std::nullopt;
  return user;
}

FoundDrives FindBookDrives(const std::vector<platform::Volume>& volumes) {
  FoundDrives found;
  for (const platform::Volume& volume : volumes) {
    const std::string& root = volume.mount.mount_point;
    // Origin and destination are chosen independently, each by the first volume that qualifies;
    // one volume can be both, and a later match never replaces an earlier one.
    if (found.origin.empty() && (!platform::ListMatching(root, "ncc.html").empty() ||
                                 !platform::ListMatching(root, "*.smil").empty())) {
      found.origin = root;
    }
    // Only the drive type is tested here, so a removable volume whose mount point does not exist
    // still becomes the destination.
    if (found.destination.empty() && volume.type == platform::kDriveRemovable) {
      found.destination = root;
    }
  }
  return found;
}

}  // namespace app
