// The desktop's user folders file (user-dirs.dirs): where the documents and
// download folders of the user are. The file is shell syntax; each folder is
// a line KEY="$HOME/relative" or KEY="/absolute", and the last line of a key
// is the one that counts.
//
// UserDirs is the content in memory: it reads a key's folder, and rewrites
// exactly one line for a key, keeping every other line (comments, unknown
// keys, lines it cannot parse) byte for byte. The file itself is replaced
// through a new file renamed over it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// $XDG_CONFIG_HOME/user-dirs.dirs (a relative XDG_CONFIG_HOME is ignored;
// default ~/.config/user-dirs.dirs).
std::string UserDirsPath();

class UserDirs {
 public:
  // `home` stands for "$HOME" in values.
  UserDirs(std::string_view bytes, std::string home);

  // The folder of `key` (e.g. "XDG_DOCUMENTS_DIR"), without a trailing "/";
  // nothing when the key has no line or its line cannot be read.
  std::optional<std::string> Folder(std::string_view key) const;

  // The whole line that sets `key`, without its line end; nothing when none.
  std::optional<std::string> Line(std::string_view key) const;

  // Points `key` at the absolute `folder` (written "$HOME/..." when inside
  // the home folder): its line is replaced, or a new line is added at the
  // end. False, and nothing changed, for a relative folder or one whose
  // name holds a line break or NUL (it would not read back as one line).
  bool SetFolder(std::string_view key, const std::string& folder);
  // Puts back a line as Line() gave it; nothing removes the key's line.
  void RestoreLine(std::string_view key, const std::optional<std::string>& line);

  std::string Bytes() const;

 private:
  // Index of the last line setting `key`, or -1.
  int Find(std::string_view key) const;
  void Put(std::string_view key, std::string line);

  std::vector<std::string> lines_;  // without their "\n"
  bool final_newline_ = true;
  std::string home_;
};

// Reads the file at `path` into `out`: 0, or the errno (a missing file is
// ENOENT and leaves `out` empty).
int LoadUserDirs(const std::string& path, const std::string& home, UserDirs& out);
// Writes `dirs` to `path` through a new file renamed over it (the folder is
// created when missing): 0 or the errno.
int SaveUserDirs(const std::string& path, const UserDirs& dirs);

}  // namespace platform
