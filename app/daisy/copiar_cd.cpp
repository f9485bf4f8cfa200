/*
 * Finds a DAISY book at the root of a CD, network or RAM volume and copies that root's files into
 * the origin folder. The origin is resolved first, then the volumes are filtered by type. Each
 * qualifying root is checked against the origin, and the last one is handed to OperacionArchivos
 * as a "*.*" source.
 */
#include "app/daisy/copiar_cd.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/core/orbaline_error.h"
#include "daisy/package.h"
#include "platform/attributes.h"
#include "platform/mask.h"

namespace app {
namespace {

namespace fs = std::filesystem;

bool AboveFixedDisk(platform::DriveType type) {
  return type == platform::kDriveRemote || type == platform::kDriveCdRom || type == platform::kDriveRamDisk;
}

bool IsBookFile(const std::string& name) {
  static const char* const kMasks[] = {"*.mp3", "*.mpg", "*.wav", "*.smil", "*.html"};
  return std::any_of(std::begin(kMasks), std::end(kMasks),
                     [&](const char* mask) { return platform::MatchesMask(name, mask); });
}

// The origin folder: the field's folder, or the folder of the file it names;
// nothing when it is empty or names nothing that exists.
std::optional<std::string> OriginFolder(const std::string& origen) {
  if (origen.empty()) return std::nullopt;
  std::error_code ec;
  const fs::path path(origen);
  if (fs::is_directory(path, ec)) return origen;
  if (fs::is_regular_file(path, ec)) return path.parent_path().string();
  return std::nullopt;
}

// The root's plain files (hidden ones left out), sorted by name.
std::vector<std::string> RootFiles(const std::string& root) {
  std::vector<std::string> files = platform::ListMatching(root, "*.*");
  std::erase_if(files, [&](const std::string& name) {
    return (platform::GetAttributes(root + "/" + name) & platform::kAttrHidden) != 0;
  });
  return files;
}

bool HoldsBook(const std::string& root) {
  const std::string ncc = platform::FindCaseInsensitive(root, "ncc.html");
  std::error_code ec;
  const bool ncc_file = !ncc.empty() && fs::is_regular_file(fs::path(root) / ncc, ec);
  // Besides ncc.html, a root where daisy::PaqueteDaisy3 returns a non-empty name also counts, as
  // long as some *.smil is there.
  return (ncc_file || !daisy::PaqueteDaisy3(root).empty()) && !platform::ListMatching(root, "*.smil").empty();
}

bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

}  // namespace

CopiaCd CopiarCDDaisyEnOrigen(const CopiaCdServicios& servicios, const std::string& origen) {
  const std::optional<std::string> folder = OriginFolder(origen);
  if (!folder) {
    servicios.cues.Negative();
    return CopiaCd::kNegativo;
  }
  // When the services carry a volumes function, it replaces the scan of mounted volumes.
  std::vector<platform::Volume> volumes = servicios.volumes ? servicios.volumes() : platform::MountedVolumes();
  std::erase_if(volumes, [](const platform::Volume& v) { return !AboveFixedDisk(v.type); });
  if (volumes.empty()) {
    servicios.cues.Negative();
    return CopiaCd::kNegativo;
  }

  std::optional<std::string> last_book;
  for (const platform::Volume& volume : volumes) {
    const std::string& root = volume.mount.mount_point;
    if (!HoldsBook(root)) continue;
    const std::vector<std::string> files = RootFiles(root);
    // A qualifying root with no visible file is not kept as the book, but later volumes are still
    // tried.
    if (files.empty()) {
      servicios.cues.Negative();
      continue;
    }
    const bool into_itself = SameFolder(*folder, root);
    for (const std::string& name : files) {
      // The refusal is checked on every qualifying volume before anything is copied, and only when
      // the root holds a book file by name.
      if (IsBookFile(name) && into_itself) throw OrbalineError(kNoPuedoCopiarEnOrigen);
    }
    // Later qualifying volumes replace earlier ones, so the last one in mount-table order wins.
    last_book = root;
  }
  if (!last_book) {
    servicios.cues.Negative();
    return CopiaCd::kNegativo;
  }
  const std::string source = (*last_book == "/" ? std::string() : *last_book) + "/*.*";
  return OperacionArchivos(servicios.operaciones, kCopiar, source, *folder) ? CopiaCd::kCopiado
                                                                            : CopiaCd::kNoCopiado;
}

}  // namespace app
