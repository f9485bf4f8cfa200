#include "platform/file_tree.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <vector>

#include "platform/file_copy.h"
#include "platform/paths.h"

namespace platform {
namespace {

TreeFailure Fail(int error, const std::string& path) { return {error, path}; }

// A folder itself, not a link to one (a link in the way is replaced).
bool IsRealFolder(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

struct Child {
  std::string name;
  unsigned char type;  // the listing's DT_ value
};

// The entries of a folder ("." and ".." left out), in name order: players
// that play in the order files were written get a book's numbered files in
// their order.
int ListChildren(const std::string& folder, std::vector<Child>& children) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return errno;
  errno = 0;
  while (const dirent* e = readdir(dir)) {
    const std::string_view name = e->d_name;
    if (name != "." && name != "..") children.push_back({std::string(name), e->d_type});
  }
  const int error = errno;
  closedir(dir);
  std::sort(children.begin(), children.end(), [](const Child& a, const Child& b) { return a.name < b.name; });
  return error;
}

// A link is made beside its target name and renamed over it, unless the
// folder was just made and nothing can be in the way.
TreeFailure CopyLink(const std::string& from, const std::string& to, bool fresh) {
  std::vector<char> target(PATH_MAX + 1);
  const ssize_t n = readlink(from.c_str(), target.data(), PATH_MAX);
  if (n < 0) return Fail(errno, from);
  target[n] = '\0';
  if (fresh) return symlink(target.data(), to.c_str()) == 0 ? TreeFailure{} : Fail(errno, to);
  const std::string temp = DirectoryOf(to) + ".orblink-" + std::to_string(getpid());
  unlink(temp.c_str());
  if (symlink(target.data(), temp.c_str()) != 0) return Fail(errno, to);
  if (rename(temp.c_str(), to.c_str()) != 0) {
    const int error = errno;
    unlink(temp.c_str());
    return Fail(error, to);
  }
  return {};
}

TreeFailure CopyEntry(const std::string& from, const std::string& to, unsigned char type, bool fresh,
                      const TreeProgress& progress);

TreeFailure CopyFolder(const std::string& from, const std::string& to, mode_t mode,
                       const TreeProgress& progress) {
  bool fresh = true;
  if (mkdir(to.c_str(), (mode & 07777) | S_IRWXU) != 0) {
    if (errno != EEXIST) return Fail(errno, to);
    if (!IsDirectory(to)) return Fail(ENOTDIR, to);
    fresh = false;
  }
  std::vector<Child> children;
  if (const int error = ListChildren(from, children)) return Fail(error, from);
  for (const Child& child : children)
    if (TreeFailure f = CopyEntry(JoinPath(from, child.name), JoinPath(to, child.name), child.type, fresh, progress))
      return f;
  return {};
}

// `fresh`: `to` lies in a folder this copy has just made, so nothing is in
// its way and a file is written straight into its name.
TreeFailure CopyEntry(const std::string& from, const std::string& to, unsigned char type, bool fresh,
                      const TreeProgress& progress) {
  mode_t mode = DTTOIF(type);
  struct stat st;
  if (type == DT_UNKNOWN || type == DT_DIR) {
    if (lstat(from.c_str(), &st) != 0) return Fail(errno, from);
    mode = st.st_mode;
  }
  if (S_ISDIR(mode)) return CopyFolder(from, to, mode, progress);
  if (!S_ISLNK(mode) && !S_ISREG(mode)) return {};  // devices, pipes and sockets hold no data
  if (!fresh && IsRealFolder(to)) return Fail(EISDIR, to);
  if (S_ISLNK(mode)) {
    if (TreeFailure f = CopyLink(from, to, fresh)) return f;
  } else {
    const int error = fresh ? CopyFileNew(from, to) : CopyFileReplacing(from, to);
    if (error) return Fail(error, error == ENOENT ? from : to);
  }
  if (progress) progress(from);
  return {};
}

// Moves a folder's entries one by one into an existing folder, then removes
// the emptied folder.
TreeFailure MergeFolder(const std::string& from, const std::string& to, const TreeProgress& progress) {
  std::vector<Child> children;
  if (const int error = ListChildren(from, children)) return Fail(error, from);
  for (const Child& child : children)
    if (TreeFailure f = MoveTree(JoinPath(from, child.name), JoinPath(to, child.name), progress)) return f;
  if (rmdir(from.c_str()) != 0) return Fail(errno, from);
  return {};
}

}  // namespace

TreeFailure CopyTree(const std::string& from, const std::string& to, const TreeProgress& progress) {
  return CopyEntry(from, to, DT_UNKNOWN, false, progress);
}

TreeFailure MoveTree(const std::string& from, const std::string& to, const TreeProgress& progress) {
  struct stat source;
  if (lstat(from.c_str(), &source) != 0) return Fail(errno, from);
  struct stat target;
  const bool target_exists = lstat(to.c_str(), &target) == 0;
  if (target_exists && S_ISDIR(source.st_mode) != S_ISDIR(target.st_mode))
    return Fail(S_ISDIR(source.st_mode) ? ENOTDIR : EISDIR, to);
  if (target_exists && S_ISDIR(source.st_mode)) {
    // Into an existing folder: same volume merges by renames, another
    // volume copies the whole folder and then removes the source.
    if (source.st_dev == target.st_dev) return MergeFolder(from, to, progress);
  } else if (rename(from.c_str(), to.c_str()) == 0) {
    if (progress) progress(from);
    return {};
  } else if (errno != EXDEV) {
    return Fail(errno, errno == ENOENT ? from : to);
  }
  if (TreeFailure f = CopyTree(from, to, progress)) return f;
  return RemoveTree(from, nullptr);
}

TreeFailure RemoveTree(const std::string& path, const TreeProgress& progress) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return Fail(errno, path);
  if (S_ISDIR(st.st_mode)) {
    std::vector<Child> children;
    if (const int error = ListChildren(path, children)) return Fail(error, path);
    for (const Child& child : children)
      if (TreeFailure f = RemoveTree(JoinPath(path, child.name), progress)) return f;
    if (rmdir(path.c_str()) != 0) return Fail(errno, path);
    return {};
  }
  if (unlink(path.c_str()) != 0) return Fail(errno, path);
  if (progress) progress(path);
  return {};
}

int MakeFolderPath(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return ec.value();
  return IsDirectory(folder) ? 0 : ENOTDIR;
}

bool IsSameOrInside(const std::string& path, const std::string& folder) {
  std::error_code ec;
  const std::filesystem::path inner = std::filesystem::weakly_canonical(path, ec);
  if (ec) return false;
  const std::filesystem::path outer = std::filesystem::weakly_canonical(folder, ec);
  if (ec) return false;
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // a trailing separator
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

bool IsSameEntry(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

}  // namespace platform
