/*
 * Turns dictionary volume files into Dictionary::Volume maps and back. ParseDictionaryText builds
 * a local map line by line and hands it over only once the "[end]" line has been seen.
 * FormatDictionaryText writes the entries in folded-key order with their keys as written. The file
 * functions wrap these with platform calls.
 */
#include "engines/common/dictionary_file.h"

#include <cstring>

#include "platform/atomic_file.h"

namespace engines {
namespace {

std::string_view Trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  // Only spaces and tabs are trimmed; an all-blank line becomes empty.
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool IsCommentOrBlank(std::string_view trimmed) {
  return trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#';
}

std::string LineError(int number, const char* what) {
  return "line " + std::to_string(number) + ": " + what;
}

}  // namespace

bool ParseDictionaryText(std::string_view contents, int volume, Dictionary::Volume& entries,
                         std::string& error) {
  if (!IsValidVolume(volume)) {
    error = "there is no dictionary volume " + std::to_string(volume);
    return false;
  }
  Dictionary::Volume read;
  bool ended = false;
  int number = 0;
  while (!contents.empty()) {
    // Every line counts toward the number reported in errors, comments and blanks included.
    ++number;
    const std::size_t newline = contents.find('\n');
    std::string_view line = contents.substr(0, newline);
    // A last line with no newline is taken whole; a trailing newline leaves nothing behind, so it
    // adds no empty line.
    contents.remove_prefix(newline == std::string_view::npos ? contents.size() : newline + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view trimmed = Trimmed(line);
    if (IsCommentOrBlank(trimmed)) continue;
    // This check comes after the comment test so that comment and blank lines never trip it.
    if (ended) {
      error = LineError(number, "text after the \"[end]\" line");
      return false;
    }
    if (trimmed == kDictionaryEndLine) {
      ended = true;
      continue;
    }
    // The first "=" splits the line: the key is trimmed, but the translation keeps its blanks, so
    // "ONU= Naciones" translates to " Naciones".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      error = LineError(number, "not a \"word=translation\" entry");
      return false;
    }
    const std::string_view key = Trimmed(line.substr(0, equals));
    const std::string_view translation = line.substr(equals + 1);
    if (!IsValidKey(volume, key)) {
      error = LineError(number, volume == kAbbreviationVolume
                                    ? "the key is not an abbreviation"
                                    : "the key is not one word");
      return false;
    }
    // Lines are already split on "\n" and one trailing "\r" is dropped, so this catches a NUL or a
    // "\r" inside the line.
    if (!IsValidTranslation(translation)) {
      error = LineError(number, "the translation holds a control character");
      return false;
    }
    // A later line with the same folded key replaces an earlier one.
    read.insert_or_assign(FoldKey(volume, key),
                          DictionaryEntry{std::string(key), std::string(translation)});
  }
  if (!ended) {
    error = "the \"[end]\" line is missing: the file is incomplete";
    return false;
  }
  entries = std::move(read);
  return true;
}

std::string FormatDictionaryText(const Dictionary::Volume& entries) {
  std::string text =
      "; Pronunciation dictionary: one \"word=translation\" a line.\r\n"
      "; The last line marks the end of the file: keep it there.\r\n";
  for (const auto& [folded, entry] : entries) {
    text += entry.key;
    text += '=';
    text += entry.translation;
    text += "\r\n";
  }
  // The "[end]" line comes last so that ParseDictionaryText accepts the text back.
  text += kDictionaryEndLine;
  text += "\r\n";
  return text;
}

bool ReadDictionaryFile(const std::string& path, int volume, Dictionary::Volume& entries,
                        std::string& error) {
  std::string contents;
  if (const int code = platform::ReadWholeFile(path, contents); code != 0) {
    error = "cannot read the dictionary file " + path + ": " + std::strerror(code);
    return false;
  }
  if (!ParseDictionaryText(contents, volume, entries, error)) {
    error = path + ", " + error;
    return false;
  }
  return true;
}

bool WriteDictionaryFile(const std::string& path, const Dictionary::Volume& entries,
                         std::string& error) {
  if (const int code = platform::ReplaceFile(path, FormatDictionaryText(entries)); code != 0) {
    error = "cannot write the dictionary file " + path + ": " + std::strerror(code);
    return false;
  }
  return true;
}

}  // namespace engines
