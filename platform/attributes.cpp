/*
 * Maps Windows-style attribute bits onto Linux file state. GetAttributes reads stat for the
 * directory and owner-write bits, then checks the name and its folder's ".hidden" list.
 * SetAttributes flips the owner write bit with chmod, then adds or removes the name in that list.
 * Both pass the path through Trimmed first, so "carpeta/" and "carpeta" name the same entry, and
 * the hidden helpers find the list beside that entry.
 */
#include "platform/attributes.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/atomic_file.h"


namespace platform {
namespace {

namespace fs = std::filesystem;

// The entry's name and its folder, with any trailing "/" of a folder path
// ignored.
fs::path Trimmed(const std::string& path) {
  fs::path p(path);
  // A path ending in "/" has an empty filename, so its parent is taken: "dir/carpeta/" becomes
  // "dir/carpeta". The root is kept as it is.
  if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
  return p;
}

fs::path HiddenListOf(const fs::path& entry) {
  // A bare name such as "libro.txt" has no parent, so its list is ".hidden" in the current
  // directory.
  return entry.parent_path().empty() ? fs::path(".hidden") : entry.parent_path() / ".hidden";
}

std::vector<std::string> ReadLines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  // A missing or unreadable list yields no lines, which reads as nothing listed.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool IsListedHidden(const fs::path& entry) {
  const std::vector<std::string> names = ReadLines(HiddenListOf(entry));
  return std::find(names.begin(), names.end(), entry.filename().string()) != names.end();
}

bool WriteLines(const fs::path& file, const std::vector<std::string>& lines) {
  std::string content;
  for (const std::string& line : lines) content += line + '\n';
  return ReplaceFile(file.string(), content) == 0;
}

bool SetListedHidden(const fs::path& entry, bool hidden) {
  // Returns without writing when the list already agrees, so a name is not appended twice and an
  // unchanged list is not rewritten.
  if (IsListedHidden(entry) == hidden) return true;
  const fs::path list = HiddenListOf(entry);
  std::vector<std::string> names = ReadLines(list);
  const std::string name = entry.filename().string();
  if (hidden) names.push_back(name);
  else std::erase(names, name);
  return WriteLines(list, names);
}

}  // namespace

uint32_t GetAttributes(const std::string& path) {
  const fs::path entry = Trimmed(path);
  struct stat st;
  // The original string is tested for emptiness; any stat failure, such as a missing entry, gives
  // kInvalidAttributes.
  if (path.empty() || stat(entry.c_str(), &st) != 0) return kInvalidAttributes;
  // Every non-directory, not only regular files, gets the archive bit.
  uint32_t attributes = S_ISDIR(st.st_mode) ? kAttrDirectory : kAttrArchive;
  if (!(st.st_mode & S_IWUSR)) attributes |= kAttrReadOnly;
  const std::string name = entry.filename().string();
  // "." and ".." start with a dot but are not counted as hidden by name.
  if ((name.starts_with('.') && name != "." && name != "..") || IsListedHidden(entry)) attributes |= kAttrHidden;
  return attributes;
}

bool SetAttributes(const std::string& path, uint32_t attributes) {
  const fs::path entry = Trimmed(path);
  struct stat st;
  if (path.empty() || stat(entry.c_str(), &st) != 0) return false;
  // Only the owner write bit changes; group and other permissions are kept.
  const mode_t mode = (attributes & kAttrReadOnly) ? (st.st_mode & ~S_IWUSR) : (st.st_mode | S_IWUSR);
  // chmod is skipped when the mode already matches, and "& 07777" strips the file-type bits of
  // st_mode. If chmod fails, the hidden list is left untouched.
  if (mode != st.st_mode && chmod(entry.c_str(), mode & 07777) != 0) return false;
  return SetListedHidden(entry, (attributes & kAttrHidden) != 0);
}

}  // namespace platform
