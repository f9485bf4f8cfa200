// How the converter ends early. Every error is a ConverterError carrying the
// whole message; the main routine reports it once. A StopSilently ends the
// run without any report (usage paths, set-up, a "no" to a question).
#pragma once

#include <stdexcept>
#include <string>

namespace converter {

class ConverterError : public std::runtime_error {
 public:
  explicit ConverterError(const std::string& message) : std::runtime_error(message) {}
};

struct StopSilently {};

// "Impossibile trovare il file "<path>"", with " (codice <n>)" before the
// file name is inserted when the system reported error `code` (not 0).
ConverterError FileNotFound(const std::string& path, int code = 0);
// "Impossibile leggere il file "<path>"", likewise.
ConverterError FileNotReadable(const std::string& path, int code = 0);
// "Impossibile scrivere il file "<path>"", likewise.
ConverterError FileNotWritable(const std::string& path, int code = 0);

}  // namespace converter
