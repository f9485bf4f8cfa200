/*
 * Builds the list of folders to search for shared libraries, taken from ORBALINE_LIBRARY_PATH or
 * three fixed folders, and collects the files under given folders whose names fit a mask, ignoring
 * case. FindFilesBelow walks the folders one after another and appends paths in the order the walk
 * reports them, so all results from one folder come before those of the next.
 */
#include "platform/library_search.h"

#include <string_view>

#include "platform/attributes.h"
#include "platform/environment.h"
#include "platform/folder_walk.h"
#include "platform/mask.h"

namespace platform {

std::vector<std::string> LibraryFolders() {
  std::optional<std::string> forced = EnvironmentValue("ORBALINE_LIBRARY_PATH");
  if (!forced) return {"/usr/local/lib", "/usr/lib", "/opt"};
  std::vector<std::string> folders;
  std::string_view rest = *forced;
  while (!rest.empty()) {
    size_t colon = rest.find(':');
    std::string_view piece = rest.substr(0, colon);
    // Empty pieces from leading, trailing or doubled colons are dropped: ":/opt/a::/usr/b:" gives
    // /opt/a and /usr/b. A variable that is set but empty yields no folders, not the defaults.
    if (!piece.empty()) folders.emplace_back(piece);
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return folders;
}

std::vector<std::string> FindFilesBelow(const std::vector<std::string>& folders,
                                        const std::string& name) {
  std::vector<std::string> found;
  for (const std::string& folder : folders) {
    WalkFolderTree(
        folder,
        [&](const FolderEntry& entry) {
          // `name` is used as a mask, so any wildcards in it match too. Entries flagged as
          // directories are skipped even when their name fits.
          if ((entry.attributes & kAttrDirectory) == 0 && MatchesMask(entry.name, name)) {
            found.push_back(entry.Path());
          }
        },
        [](const FolderEntry&) { return true; });
  }
  return found;
}

}  // namespace platform
