// The first start of a fresh copy: the shipped settings file holds the
// marker "_O_R_B" in `OrigenFijo`. That start sets the reader's starting
// values, empties the marker so the next start is an ordinary one, and looks
// for a DAISY CD to take as origin and a removable stick as destination.
//
// The values are set in the settings record and also written to the file,
// so the second start sees what the first one used.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/settings/ajustes.h"
#include "platform/volumes.h"

namespace app {

inline constexpr const char* kMarcaPrimerInicio = "_O_R_B";

bool IsFirstRun(const Ajustes& ajustes);

// Sets the starting values in `ajustes` (an empty `OrigenFijo`, `Vox` =
// `own_vox`, the library-service user when `usuario` is given) and answers
// the same values as writes in the file's form, `OrigenFijo` first.
std::vector<SettingWrite> FirstRunValues(Ajustes& ajustes, const std::string& own_vox,
                                         const std::optional<std::string>& usuario);

// The library-service user older copies kept in the reading history
// (`UsuarioBDOnce`); nothing when absent or empty.
std::optional<std::string> HistoryUser(const std::string& history_path);

struct FoundDrives {
  std::string origin;       // the first volume with "ncc.html" or "*.smil" at its root
  std::string destination;  // the first removable volume
};

// `volumes` in mount-table order.
FoundDrives FindBookDrives(const std::vector<platform::Volume>& volumes);

}  // namespace app
