// The desktop's download folder (XDG_DOWNLOAD_DIR), pointed at one of the
// reader's folders while ORBALINE runs, so books fetched with the browser
// land where the program looks for them, and put back at the end.
//
// The first redirection of a run saves the line as the reader had it; later
// ones (the start-up sequence runs again on "Actualizar") keep that saved
// line, so the end of the run restores the reader's own value, never one of
// ours. A file that exists but cannot be read is never rewritten.
#pragma once

#include <optional>
#include <string>

namespace app {

inline constexpr const char* kDownloadKey = "XDG_DOWNLOAD_DIR";

class DownloadsRedirect {
 public:
  // `user_dirs_path`: the user-dirs.dirs file; `home` stands for "$HOME".
  DownloadsRedirect(std::string user_dirs_path, std::string home);

  // Points the download folder at `folder` when that folder exists. True
  // when the file now names it.
  bool Redirect(const std::string& folder);

  // Puts the saved line back when a redirection was made and the saved
  // folder still exists. True when it was put back.
  bool Restore();

  bool changed() const { return changed_; }

 private:
  const std::string path_;
  const std::string home_;
  bool saved_ = false;
  bool changed_ = false;
  std::optional<std::string> saved_line_;  // nothing: the file had no such line
  std::string saved_folder_;               // the folder it named (or the default)
};

}  // namespace app
