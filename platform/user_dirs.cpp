/*
 * Reads and edits user-dirs.dirs as a list of raw lines. The constructor splits the bytes on '\n',
 * and Find returns a key's last line. Folder unquotes that line's value and expands a leading
 * $HOME. SetFolder and RestoreLine go through Put, which replaces that one line or appends a new
 * one. Bytes joins the lines again, and LoadUserDirs and SaveUserDirs wrap this with the file
 * itself.
 */
#include "platform/user_dirs.h"

#include <cerrno>

#include "platform/atomic_file.h"
#include "platform/environment.h"
#include "platform/file_tree.h"
#include "platform/paths.h"

namespace platform {
namespace {

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

// The value part of a line "KEY=...", or nothing when the line sets another key.
std::optional<std::string_view> ValueOf(std::string_view line, std::string_view key) {
  line = TrimLeft(line);
  // The key must be followed directly by '=', so "XDG_DOC" never matches a line for
  // XDG_DOCUMENTS_DIR.
  if (line.substr(0, key.size()) != key) return std::nullopt;
  line.remove_prefix(key.size());
  if (line.empty() || line.front() != '=') return std::nullopt;
  return line.substr(1);
}

// Unquotes "..." with the shell's escapes inside double quotes; nothing when
// the text is not one quoted word (blanks and a comment may follow).
std::optional<std::string> Unquote(std::string_view text) {
  if (text.empty() || text.front() != '"') return std::nullopt;
  std::string out;
  size_t i = 1;
  // Only \", \\, \$ and \` are escapes, as inside shell double quotes; any other backslash stays
  // in the text.
  for (; i < text.size() && text[i] != '"'; ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      char next = text[i + 1];
      if (next == '"' || next == '\\' || next == '$' || next == '`') {
        out += next;
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  if (i >= text.size()) return std::nullopt;
  std::string_view rest = TrimLeft(text.substr(i + 1));
  // After the closing quote only blanks may follow, optionally then a '#' comment; a second word
  // fails, and so does a missing closing quote.
  if (!rest.empty() && rest.front() != '#') return std::nullopt;
  return out;
}

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\' || c == '$' || c == '`') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string StripTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string UserDirsPath() {
  std::optional<std::string> config = EnvironmentValue("XDG_CONFIG_HOME");
  // XDG_CONFIG_HOME counts only when it is non-empty and absolute.
  std::string base = config && !config->empty() && config->front() == '/'
                         ? *config
                         : JoinPath(HomeFolder(), ".config");
  return JoinPath(base, "user-dirs.dirs");
}

UserDirs::UserDirs(std::string_view bytes, std::string home) : home_(StripTrailingSlashes(std::move(home))) {
  // A trailing '\n' produces no empty last line; final_newline_ records it instead. For example,
  // "a\nb" gives lines a and b with no final newline, while "a\n" gives just a with one. CR
  // characters stay in the lines.
  final_newline_ = bytes.empty() || bytes.back() == '\n';
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    lines_.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
  }
}

int UserDirs::Find(std::string_view key) const {
  // Searching backwards makes a key's last line the one that counts.
  for (int i = static_cast<int>(lines_.size()) - 1; i >= 0; --i) {
    if (ValueOf(lines_[i], key)) return i;
  }
  return -1;
}

std::optional<std::string> UserDirs::Line(std::string_view key) const {
  int i = Find(key);
  if (i < 0) return std::nullopt;
  return lines_[i];
}

std::optional<std::string> UserDirs::Folder(std::string_view key) const {
  int i = Find(key);
  if (i < 0) return std::nullopt;
  std::string raw = lines_[i];
  if (!raw.empty() && raw.back() == '\r') raw.pop_back();
  // Find already matched this line, and dropping the CR leaves the key intact, so ValueOf has a
  // value here.
  std::string_view text = *ValueOf(raw, key);
  // "$HOME" counts only unescaped, at the start of the quoted text.
  if (text.rfind("\"$HOME", 0) == 0 && text.size() > 6 && (text[6] == '/' || text[6] == '"')) {
    std::optional<std::string> rest = Unquote("\"" + std::string(text.substr(6)));
    if (!rest) return std::nullopt;
    return StripTrailingSlashes(CollapseSeparators(home_ + *rest));
  }
  std::optional<std::string> value = Unquote(text);
  if (!value || value->empty() || value->front() != '/') return std::nullopt;
  return StripTrailingSlashes(*value);
}

bool UserDirs::SetFolder(std::string_view key, const std::string& folder) {
  // The explicit length keeps the NUL in the set; any of these three characters would split or cut
  // the written line.
  static const std::string kLineBreaks("\r\n\0", 3);
  if (folder.empty() || folder.front() != '/' || folder.find_first_of(kLineBreaks) != std::string::npos) {
    return false;
  }
  std::string path = StripTrailingSlashes(CollapseSeparators(folder));
  std::string value;
  if (path == home_) {
    value = "\"$HOME\"";
  } else if (home_ != "/" && path.rfind(home_ + "/", 0) == 0) {
    value = "\"$HOME/" + Quote(path.substr(home_.size() + 1)).substr(1);
  } else {
    value = Quote(path);
  }
  Put(key, std::string(key) + "=" + value);
  return true;
}

void UserDirs::RestoreLine(std::string_view key, const std::optional<std::string>& line) {
  if (line) {
    Put(key, *line);
    return;
  }
  int i = Find(key);
  // With no saved line, the key's last line is removed, which undoes an append.
  if (i >= 0) lines_.erase(lines_.begin() + i);
}

void UserDirs::Put(std::string_view key, std::string line) {
  int i = Find(key);
  if (i >= 0) {
    // A CR LF file keeps its line ends.
    bool crlf = !lines_[i].empty() && lines_[i].back() == '\r';
    if (crlf && (line.empty() || line.back() != '\r')) line += '\r';
    lines_[i] = std::move(line);
    return;
  }
  // Appending to content that lacked a final line end gives the output one.
  if (!final_newline_ && !lines_.empty()) final_newline_ = true;
  lines_.push_back(std::move(line));
}

std::string UserDirs::Bytes() const {
  std::string out;
  for (size_t i = 0; i < lines_.size(); ++i) {
    out += lines_[i];
    if (i + 1 < lines_.size() || final_newline_) out += '\n';
  }
  return out;
}

int LoadUserDirs(const std::string& path, const std::string& home, UserDirs& out) {
  std::string bytes;
  int error = ReadWholeFile(path, bytes);
  out = UserDirs(error == 0 ? bytes : std::string(), home);
  return error;
}

int SaveUserDirs(const std::string& path, const UserDirs& dirs) {
  if (int error = MakeFolderPath(DirectoryOf(path)); error != 0) return error;
  return ReplaceFile(path, dirs.Bytes());
}

}  // namespace platform
