/*
 * Stages archive contents in a fresh hidden folder and then moves them out. MakeStageFolder
 * creates that folder inside the output folder with mkdtemp. StageFiles lists every regular file
 * beneath it in sorted order and fails if anything else appears. MoveFlat renames the listed files
 * into the output folder by base name.
 */
#include "platform/unpack_stage.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>

#include "platform/codepage.h"
#include "platform/file_rename.h"

namespace platform {

std::string MakeStageFolder(const std::string& folder, std::string& error) {
  std::string path = folder;
  if (path.empty() || path.back() != '/') path += '/';
  path += ".orbaline-XXXXXX";
  // mkdtemp fills in the XXXXXX in place, so the string's own buffer is passed.
  if (mkdtemp(path.data()) == nullptr) {
    error = std::strerror(errno);
    return {};
  }
  return path;
}

namespace {

bool Collect(const std::string& folder, std::vector<std::string>& files) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return false;
  std::vector<std::string> names;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  // The folder is closed before recursing, so at most one directory handle is open at a time.
  closedir(dir);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const std::string path = folder + "/" + name;
    struct stat st {};
    // Because lstat does not follow links, a symbolic link fails the walk; `files` may then hold a
    // partial list.
    if (lstat(path.c_str(), &st) != 0) return false;
    if (S_ISREG(st.st_mode)) {
      files.push_back(path);
    } else if (S_ISDIR(st.st_mode)) {
      if (!Collect(path, files)) return false;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

bool StageFiles(const std::string& stage, std::vector<std::string>& files) {
  files.clear();
  std::string root = stage;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return Collect(root, files);
}

int MoveFlat(const std::vector<std::string>& files, const std::string& folder) {
  std::string out = folder;
  if (out.empty() || out.back() != '/') out += '/';
  int failed = 0;
  for (const std::string& file : files) {
    std::string name = file.substr(file.rfind('/') + 1);
    if (!IsValidUtf8(name)) name = AnsiToUtf8(name);
    if (RenameReplacing(file, out + name) != 0) ++failed;
  }
  return failed;
}

}  // namespace platform
