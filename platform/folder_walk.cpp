/*
 * Walks a folder tree. It visits all entries of a folder in name order before walking into the
 * subfolders the enter callback accepts. Each entry gets attribute bits: folder or archive, plus
 * hidden for names starting with a dot or listed in the folder's ".hidden" file. Folders are
 * tracked by device and inode, so one reached twice, for example through a link, is listed once.
 * Walker holds references to the caller's callbacks, which are valid only during WalkFolderTree.
 */
#include "platform/folder_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <utility>
#include <vector>

#include "platform/attributes.h"

namespace platform {
namespace {

struct Listed {
  std::string name;
  unsigned char type;
};

// A "/" is added only when the folder does not already end in one, so "/" and "a" give "/a".
std::string Join(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

// The names a folder's ".hidden" file lists (the desktop's way to hide a name).
std::set<std::string, std::less<>> HiddenNames(const std::string& folder) {
  std::set<std::string, std::less<>> names;
  std::ifstream in(Join(folder, ".hidden"));
  // Each line is taken as one name. A missing or unreadable file gives an empty set.
  for (std::string line; std::getline(in, line);) names.insert(line);
  return names;
}

bool IsFolder(const std::string& folder, const Listed& entry) {
  if (entry.type == DT_DIR) return true;
  // Links and unknown types are resolved with stat, which follows links, so a link to a folder
  // counts as a folder. Other known types never do.
  if (entry.type != DT_LNK && entry.type != DT_UNKNOWN) return false;
  struct stat st;
  return stat(Join(folder, entry.name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

class Walker {
 public:
  Walker(const std::function<void(const FolderEntry&)>& visit,
         const std::function<bool(const FolderEntry&)>& enter)
      : visit_(visit), enter_(enter) {}

  void Walk(const std::string& folder) {
    std::vector<Listed> entries;
    if (!Read(folder, entries)) return;
    std::sort(entries.begin(), entries.end(),
              [](const Listed& a, const Listed& b) { return a.name < b.name; });
    // ".hidden" is read only when the listing contains it, which saves an open attempt per folder.
    const bool has_hidden_list = std::any_of(entries.begin(), entries.end(),
                                             [](const Listed& e) { return e.name == ".hidden"; });
    const auto hidden = has_hidden_list ? HiddenNames(folder) : std::set<std::string, std::less<>>{};

    std::vector<std::string> subfolders;
    for (const Listed& e : entries) {
      const bool is_folder = IsFolder(folder, e);
      uint32_t attributes = is_folder ? kAttrDirectory : kAttrArchive;
      if (e.name.front() == '.' || hidden.contains(e.name)) attributes |= kAttrHidden;
      const FolderEntry entry{folder, e.name, attributes};
      visit_(entry);
      if (is_folder && enter_(entry)) subfolders.push_back(e.name);
    }
    // The listing is freed before recursing, so it is not held through the deeper walks.
    entries.clear();
    for (const std::string& name : subfolders) Walk(Join(folder, name));
  }

 private:
  // The entries of a folder not walked before; false when it was walked
  // already or cannot be read.
  bool Read(const std::string& folder, std::vector<Listed>& entries) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    // The insert fails for a device and inode pair already walked, which stops loops through links
    // back to an ancestor.
    if (fstat(fd, &st) != 0 || !seen_.insert({st.st_dev, st.st_ino}).second) {
      close(fd);
      return false;
    }
    // On success the DIR owns fd and closedir closes it; the descriptor is closed by hand only
    // when fdopendir fails.
    DIR* dir = fdopendir(fd);
    if (!dir) {
      close(fd);
      return false;
    }
    while (const dirent* e = readdir(dir)) {
      std::string_view name = e->d_name;
      if (name == "." || name == "..") continue;
      entries.push_back({std::string(name), e->d_type});
    }
    closedir(dir);
    return true;
  }

  const std::function<void(const FolderEntry&)>& visit_;
  const std::function<bool(const FolderEntry&)>& enter_;
  // The device and inode of every folder read so far in this walk.
  std::set<std::pair<dev_t, ino_t>> seen_;
};

}  // namespace

std::string FolderEntry::Path() const { return Join(folder, name); }

void WalkFolderTree(const std::string& root, const std::function<void(const FolderEntry&)>& visit,
                    const std::function<bool(const FolderEntry&)>& enter) {
  Walker(visit, enter).Walk(root);
}

}  // namespace platform
