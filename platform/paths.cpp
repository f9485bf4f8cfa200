/*
 * Lexical helpers for "/"-separated path strings, plus checks of what a path names. Joining,
 * collapsing, extension handling and "."/".." resolution work on the text alone; MakeAbsolute only
 * asks getcwd for the current directory, and KindOf, which Exists, IsFile and IsDirectory wrap, is
 * the one place that calls stat.
 */
#include "platform/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace platform {

std::string JoinPath(std::string_view a, std::string_view b) {
  if (a.empty()) return std::string(b);
  if (b.empty()) return std::string(a);
  std::string out(a);
  // A separator is added only when `a` lacks one, and leading ones are stripped from `b`: "/a/"
  // and "/b" give "/a/b".
  if (out.back() != '/') out += '/';
  while (!b.empty() && b.front() == '/') b.remove_prefix(1);
  out += b;
  return out;
}

std::string CollapseSeparators(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  for (char c : path) {
    // The first slash of a run is kept and the rest dropped: "/a//b///c/" becomes "/a/b/c/".
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out += c;
  }
  return out;
}

std::string NormalizeSeparators(std::string_view path) {
  std::string out(path);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

std::string CurrentDirectory() {
  std::vector<char> buf(4096);
  // The buffer doubles while getcwd answers ERANGE; any other failure falls back to the root
  // folder.
  while (getcwd(buf.data(), buf.size()) == nullptr) {
    if (errno != ERANGE) return "/";
    buf.resize(buf.size() * 2);
  }
  return buf.data();
}

std::string MakeAbsolute(std::string_view path) {
  std::string full = (!path.empty() && path.front() == '/')
                         ? std::string(path)
                         : JoinPath(CurrentDirectory(), path);
  // Noted before splitting, because splitting drops empty parts and so loses the trailing slash.
  bool trailing = full.size() > 1 && full.back() == '/';
  std::vector<std::string> parts;
  size_t i = 0;
  while (i < full.size()) {
    size_t j = full.find('/', i);
    if (j == std::string::npos) j = full.size();
    std::string part = full.substr(i, j - i);
    // ".." pops the previous part and is ignored at the root: "/a/./b/../c" pushes a, skips ".",
    // pushes b, pops it, pushes c, giving "/a/c".
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string out;
  for (const auto& p : parts) out += "/" + p;
  // Every part was cancelled, as in "/..": the result is the root.
  if (out.empty()) return "/";
  if (trailing) out += '/';
  return out;
}

std::string DirectoryOf(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string()
                                         : std::string(path.substr(0, slash + 1));
}

std::string FileNameOf(std::string_view path) {
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

static size_t ExtensionStart(std::string_view path) {
  size_t slash = path.rfind('/');
  size_t name = slash == std::string_view::npos ? 0 : slash + 1;
  // A dot before the last slash belongs to a folder name, so "/a.d/b" gets the path's length,
  // meaning no extension.
  size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || dot < name) return path.size();
  return dot;
}

std::string ExtensionOf(std::string_view path) {
  return std::string(path.substr(ExtensionStart(path)));
}

std::string StripExtension(std::string_view path) {
  return std::string(path.substr(0, ExtensionStart(path)));
}

std::string ChangeExtension(std::string_view path, std::string_view ext) {
  return StripExtension(path) + std::string(ext);
}

PathKind KindOf(const std::string& path) {
  struct stat st;
  // An empty path is refused before stat, and any stat failure counts as missing; stat follows
  // symbolic links, so a link reports its target's kind.
  if (path.empty() || stat(path.c_str(), &st) != 0) return PathKind::kMissing;
  if (S_ISREG(st.st_mode)) return PathKind::kFile;
  if (S_ISDIR(st.st_mode)) return PathKind::kDirectory;
  return PathKind::kOther;
}

bool Exists(const std::string& path) { return KindOf(path) != PathKind::kMissing; }
bool IsFile(const std::string& path) { return KindOf(path) == PathKind::kFile; }
bool IsDirectory(const std::string& path) { return KindOf(path) == PathKind::kDirectory; }

}  // namespace platform
