/*
 * Builds the three file errors from one pattern: the text, the quoted path, then the system code
 * unless it is 0.
 */
#include "converter/error.h"

namespace converter {
namespace {

ConverterError FileMessage(const std::string& text, const std::string& path, int code) {
  std::string message = text + "\"" + path + "\"";
  // With code 13 the message ends "a.txt" (codice 13); with 0 it ends at the closing quote.
  if (code != 0) message += " (codice " + std::to_string(code) + ")";
  return ConverterError(message);
}

}  // namespace

ConverterError FileNotFound(const std::string& path, int code) {
  return FileMessage("Impossibile trovare il file ", path, code);
}

ConverterError FileNotReadable(const std::string& path, int code) {
  return FileMessage("Impossibile leggere il file ", path, code);
}

ConverterError FileNotWritable(const std::string& path, int code) {
  return FileMessage("Impossibile scrivere il file ", path, code);
}

}  // namespace converter
