// Native path helpers. Paths are UTF-8 byte strings with "/" separators.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Joins two path pieces with exactly one separator between them.
std::string JoinPath(std::string_view a, std::string_view b);

// Collapses runs of "/" into one (a doubled separator produced by joining).
std::string CollapseSeparators(std::string_view path);

// Turns "\" into "/": a path typed in the Windows style becomes native.
std::string NormalizeSeparators(std::string_view path);

// Absolute form of `path` against the current directory; "." and ".." parts
// are resolved lexically, the file need not exist.
std::string MakeAbsolute(std::string_view path);

// The current working directory.
std::string CurrentDirectory();

// Folder part of a path, with its trailing "/" ("" when there is none).
std::string DirectoryOf(std::string_view path);
// Last component of a path.
std::string FileNameOf(std::string_view path);
// Extension of the last component including its dot ("" when none).
std::string ExtensionOf(std::string_view path);
// The path without the extension of its last component.
std::string StripExtension(std::string_view path);
// The path with its extension replaced by `ext` (which includes the dot).
std::string ChangeExtension(std::string_view path, std::string_view ext);

enum class PathKind { kMissing, kFile, kDirectory, kOther };
PathKind KindOf(const std::string& path);
bool Exists(const std::string& path);
bool IsFile(const std::string& path);
bool IsDirectory(const std::string& path);

}  // namespace platform
