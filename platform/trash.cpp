/*
 * Moves a file or folder into the desktop trash by renaming it, never by copying. MoveToTrash
 * makes the path absolute and takes the home trash when that trash is on the entry's device.
 * Otherwise it climbs to the top of the entry's volume and uses that volume's trash. MoveInto
 * claims a free name by creating the ".trashinfo" record exclusively, then renames the entry into
 * "files", and deletes the record whenever the entry does not arrive.
 */
#include "platform/trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/paths.h"

namespace platform {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Creates a folder and its parents with owner-only access (what the
// specification asks of trash folders); true when it exists afterwards.
bool MakeFolders(const std::string& path) {
  if (IsDirectory(path)) return true;
  // A trailing '/' is dropped first so DirectoryOf names the real parent. The parent loses its
  // last character before recursing, and recursion stops at "/" or an empty parent.
  const std::string parent = DirectoryOf(path.back() == '/' ? path.substr(0, path.size() - 1) : path);
  if (!parent.empty() && parent != "/" && !MakeFolders(parent.substr(0, parent.size() - 1))) return false;
  // EEXIST also counts as success, so a folder made elsewhere between the IsDirectory check and
  // mkdir is not a failure.
  return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

bool PrepareTrash(const std::string& trash) {
  return MakeFolders(JoinPath(trash, "files")) && MakeFolders(JoinPath(trash, "info"));
}

// The percent-encoded form the trash records use for paths.
std::string EncodePath(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    // Letters, digits, '/' and "-_.~" stay as they are, and every other byte becomes %XX in
    // uppercase hex. So UTF-8 "ñ" (C3 B1) becomes "%C3%B1" and a space becomes "%20".
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string DeletionDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

// The highest folder above `path` on the same device: its volume's top.
std::string TopOfVolume(const std::string& path, dev_t device) {
  std::string top = path;
  for (;;) {
    std::string parent = DirectoryOf(top);
    if (parent.size() > 1) parent.pop_back();
    if (parent.empty() || parent == top) return top;
    struct stat st;
    // The climb stops below the first folder on another device. For example, when /dev is on a
    // different device than /dev/shm, starting at /dev/shm yields /dev/shm.
    if (stat(parent.c_str(), &st) != 0 || st.st_dev != device) return top;
    top = parent;
  }
}

// The trash of the volume whose top is `top`, prepared for use.
std::string VolumeTrash(const std::string& top) {
  const std::string uid = std::to_string(getuid());
  const std::string shared = JoinPath(top, ".Trash");
  struct stat st;
  // The shared .Trash is used only when lstat shows a real folder, not a link, with the sticky bit
  // set. Otherwise, or if its per-user folder cannot be prepared, .Trash-<uid> is tried.
  if (lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
    const std::string own = JoinPath(shared, uid);
    if (PrepareTrash(own)) return own;
  }
  const std::string own = JoinPath(top, ".Trash-" + uid);
  return PrepareTrash(own) ? own : "";
}

// Reserves a free name in the trash by creating its record, then renames
// the entry in. `original` is the path the record names.
int MoveInto(const std::string& trash, const std::string& path, const std::string& original) {
  const std::string name = FileNameOf(path);
  const std::string record_text = "[Trash Info]\nPath=" + EncodePath(original) +
                                  "\nDeletionDate=" + DeletionDate() + "\n";
  // The loop tries name, name.2, name.3 and so on up to name.9999. O_EXCL makes creating the
  // record the atomic claim on a name, so two movers cannot take the same one.
  for (int n = 1; n < 10000; ++n) {
    const std::string candidate = n == 1 ? name : name + "." + std::to_string(n);
    const std::string record = JoinPath(JoinPath(trash, "info"), candidate + ".trashinfo");
    const int fd = open(record.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return errno;
    }
    const bool written = write(fd, record_text.data(), record_text.size()) ==
                         static_cast<ssize_t>(record_text.size());
    // errno is read before close, which may change it.
    const int write_error = errno;
    close(fd);
    const std::string target = JoinPath(JoinPath(trash, "files"), candidate);
    if (!written) {
      unlink(record.c_str());
      return write_error ? write_error : EIO;
    }
    if (Exists(target)) {  // a leftover without its record: try the next name
      unlink(record.c_str());
      continue;
    }
    if (rename(path.c_str(), target.c_str()) == 0) return 0;
    const int error = errno;
    unlink(record.c_str());
    return error;
  }
  return EEXIST;
}

}  // namespace

std::string HomeTrashFolder() {
  std::string data = Env("XDG_DATA_HOME");
  if (data.empty() || data.front() != '/') data = JoinPath(Env("HOME"), ".local/share");
  return JoinPath(data, "Trash");
}

int MoveToTrash(const std::string& path_given) {
  std::string path = MakeAbsolute(path_given);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  struct stat entry;
  // lstat is used so that a symbolic link is trashed itself, not its target. A missing entry fails
  // here, before any trash folder is made.
  if (lstat(path.c_str(), &entry) != 0) return errno;
  if (path == "/") return EINVAL;

  const std::string home = HomeTrashFolder();
  struct stat home_st;
  // The home trash is prepared before its device is compared. If it cannot be made, or it sits on
  // another device, the volume trash is used instead.
  if (PrepareTrash(home) && stat(home.c_str(), &home_st) == 0 && home_st.st_dev == entry.st_dev) {
    if (path == home || path.starts_with(home + "/")) return EINVAL;  // the trash itself
    return MoveInto(home, path, path);
  }
  std::string parent = DirectoryOf(path);
  if (parent.size() > 1) parent.pop_back();
  const std::string top = TopOfVolume(parent, entry.st_dev);
  const std::string trash = VolumeTrash(top);
  if (trash.empty()) return EACCES;
  if (path == trash || path.starts_with(trash + "/")) return EINVAL;
  // The volume trash records the path relative to the volume top; for example, top /dev/shm and
  // path /dev/shm/notes give "notes".
  const std::string relative = top == "/" ? path.substr(1) : path.substr(top.size() + 1);
  return MoveInto(trash, path, relative);
}

}  // namespace platform
