// The converter's settings file: one option per line in the option grammar;
// empty lines and lines starting with ";" are skipped. Lines are numbered
// from 1 over all lines, skipped ones included.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "converter/settings.h"

namespace converter {

// Lines of a text with LF or CR LF ends; a final line end adds no line.
std::vector<std::string_view> TextLines(std::string_view text);

// Applies every option line of `text` (UTF-8; a leading byte-order mark is
// ignored). An invalid line throws ConverterError
// "Errore nel file di configurazione, riga <n>".
void ApplySettingsText(std::string_view text, ConverterSettings& settings);

// Reads the settings file at `path`; it must exist.
void ReadSettingsFile(const std::string& path, ConverterSettings& settings);

}  // namespace converter
