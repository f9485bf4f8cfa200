/*
 * Splits settings text into lines and applies each option line to a settings record, numbering
 * lines for error messages. ReadSettingsFile loads the file, sorts load errors into missing or
 * unreadable, and then hands the text to ApplySettingsText.
 */
#include "converter/settings_file.h"

#include <cerrno>

#include "converter/error.h"
#include "converter/options.h"
#include "platform/atomic_file.h"

namespace converter {

std::vector<std::string_view> TextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Only one CR before the LF is removed, so CR LF and LF files give the same lines.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // A last line without LF ends the loop. A final LF leaves the text empty, so it adds no empty
    // line.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

void ApplySettingsText(std::string_view text, ConverterSettings& settings) {
  // The byte-order mark is skipped only at the very start of the text.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::string_view> lines = TextLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    // Only lines with no bytes at all are skipped; a line of blanks goes to ApplyOption.
    if (line.empty() || line.front() == ';') continue;
    if (!ApplyOption(line, settings)) {
      // i counts every line, skipped ones included, so the number matches the line in an editor.
      throw ConverterError("Errore nel file di configurazione, riga " + std::to_string(i + 1));
    }
  }
}

void ReadSettingsFile(const std::string& path, ConverterSettings& settings) {
  std::string text;
  int error = platform::ReadWholeFile(path, text);
  // A missing file or a missing folder on the path counts as not found; any other error, such as
  // the path being a folder, counts as unreadable.
  if (error == ENOENT || error == ENOTDIR) throw FileNotFound(path, error);
  if (error != 0) throw FileNotReadable(path, error);
  ApplySettingsText(text, settings);
}

}  // namespace converter
