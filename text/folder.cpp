/*
 * Makes sure an absolute folder on a local volume exists, using platform calls for the volume type
 * and for file attributes.
 */
#include "text/folder.h"

#include <filesystem>
#include <system_error>

#include "platform/attributes.h"
#include "platform/paths.h"
#include "platform/volumes.h"

namespace text {

bool PrepararCarpeta(const std::string& ruta) {
  if (ruta.empty() || ruta[0] != '/') return false;
  // Relies on the order of the drive-type constants: kDriveRemote and every type above it is
  // refused.
  if (platform::DriveTypeOf(ruta) >= platform::kDriveRemote) return false;

  const uint32_t attributes = platform::GetAttributes(ruta);
  if (attributes != platform::kInvalidAttributes) {
    if (!(attributes & platform::kAttrDirectory)) return false;
    // Any bit besides the directory bit is cleared by setting exactly that bit.
    if (attributes > platform::kAttrDirectory) platform::SetAttributes(ruta, platform::kAttrDirectory);
    return true;
  }
  std::error_code ec;
  // The error code is ignored; the IsDirectory check afterwards decides the answer.
  std::filesystem::create_directories(ruta, ec);
  return platform::IsDirectory(ruta);
}

}  // namespace text
