// CopiarCDDaisyEnOrigen: brings a DAISY book from a CD (or a network or RAM
// volume) into the origin folder. The volumes looked at are those above a
// fixed disk (types 4 to 6, platform/volumes.h), in mount-table order; one
// qualifies when its root holds "ncc.html" and at least one "*.smil" (names
// without regard to case). The root of the last one that qualifies is copied
// into the origin folder with the program's file operations.
//
// The origin is the origin field's text (its folder when it names a file).
// An empty origin, or one that is no existing folder, gives the negative cue
// and copies nothing: the copy would otherwise land in the root folder or
// make a folder the reader never chose. An origin that is the volume itself
// fails with kNoPuedoCopiarEnOrigen. No volume above a fixed disk, no volume
// that qualifies, or a qualifying root without a book file to list: the
// negative cue.
//
// Knows no widgets: the window passes the field and shows the failure.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/files/operacion_archivos.h"
#include "audio/cues.h"
#include "platform/volumes.h"

namespace app {

inline constexpr char kNoPuedoCopiarEnOrigen[] = "No puedo copiar archivos en Origen actual";

struct CopiaCdServicios {
  audio::Cues& cues;
  const FileOperationServices& operaciones;
  // The mounted volumes; platform::MountedVolumes when empty.
  std::function<std::vector<platform::Volume>()> volumes;
};

enum class CopiaCd {
  kCopiado,     // the book was copied
  kNoCopiado,   // the file operation stopped (a question answered No, a failure it showed)
  kNegativo,    // nothing to copy: the negative cue sounded
};

// Throws OrbalineError(kNoPuedoCopiarEnOrigen) when the origin is the CD.
CopiaCd CopiarCDDaisyEnOrigen(const CopiaCdServicios& servicios, const std::string& origen);

}  // namespace app
