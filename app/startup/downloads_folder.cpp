/*
 * Points XDG_DOWNLOAD_DIR in the user-dirs file at another folder and later puts the reader's own
 * line back. Each call loads the file fresh, edits it and saves it whole. Between calls, only the
 * saved line, the folder it named, and the saved_ and changed_ flags are kept. Redirect must
 * succeed before Restore does anything.
 */
#include "app/startup/downloads_folder.h"

#include <cerrno>
#include <utility>

#include "platform/paths.h"
#include "platform/user_dirs.h"

namespace app {
namespace {

// The file as it stands; false when it exists but cannot be read.
bool Load(const std::string& path, const std::string& home, platform::UserDirs& dirs) {
  int error = platform::LoadUserDirs(path, home, dirs);
  // A missing file (ENOENT) counts as an empty file, so the line can be added. Any other error
  // stops both callers before they save.
  return error == 0 || error == ENOENT;
}

}  // namespace

DownloadsRedirect::DownloadsRedirect(std::string user_dirs_path, std::string home)
    : path_(std::move(user_dirs_path)), home_(std::move(home)) {}

bool DownloadsRedirect::Redirect(const std::string& folder) {
  if (folder.empty() || !platform::IsDirectory(folder)) return false;
  platform::UserDirs dirs("", home_);
  if (!Load(path_, home_, dirs)) return false;
  // saved_ becomes true only after a save succeeds, so a failed first try can capture the line
  // again next time.
  if (!saved_) {
    saved_line_ = dirs.Line(kDownloadKey);
    // When the file has no download line, the folder to check at Restore is home/Downloads.
    saved_folder_ = dirs.Folder(kDownloadKey).value_or(platform::JoinPath(home_, "Downloads"));
  }
  if (!dirs.SetFolder(kDownloadKey, folder)) return false;
  if (platform::SaveUserDirs(path_, dirs) != 0) return false;
  saved_ = true;
  changed_ = true;
  return true;
}

bool DownloadsRedirect::Restore() {
  // A missing saved folder blocks Restore, and changed_ stays true.
  if (!changed_ || !platform::IsDirectory(saved_folder_)) return false;
  platform::UserDirs dirs("", home_);
  if (!Load(path_, home_, dirs)) return false;
  // An empty saved_line_ removes the line, which is how a file that was created from nothing ends
  // up empty again.
  dirs.RestoreLine(kDownloadKey, saved_line_);
  if (platform::SaveUserDirs(path_, dirs) != 0) return false;
  // Clearing changed_ makes a second Restore return false.
  changed_ = false;
  return true;
}

}  // namespace app
