/*
 * Implements the set-up command that records the speech library's path in the settings file.
 * ResolveSetupTarget turns the value into the path of an existing file, and WithSpeechLibraryLine
 * builds the new settings text. RecordSpeechLibrary reads the old settings text, treating a
 * missing file as empty, and writes the new text through ReplaceFile. RunSetupCommand checks the
 * arguments and chains these steps.
 */
#include "converter/setup_command.h"

#include <cerrno>
#include <strings.h>

#include "converter/banner.h"
#include "converter/error.h"
#include "converter/settings_file.h"
#include "platform/atomic_file.h"
#include "platform/file_probe.h"

namespace converter {
namespace {

// The existing line's own prefix is kept on replacement, so its letter case survives.
constexpr std::string_view kLinePrefix = "VOXDLL=";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // The size check comes first, so strncasecmp never reads past the end of a shorter text.
  return text.size() >= prefix.size() &&
         ::strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

}  // namespace

bool IsSetupCommand(std::string_view argument) { return StartsWithNoCase(argument, kSetupSwitch); }

std::string ResolveSetupTarget(const std::string& value) {
  std::string path = value;
  // A value that is already a file is used as it is. Otherwise "/libvox.so" is appended unless it
  // ends in "/"; for example "Voci" becomes "Voci/libvox.so".
  if (platform::ProbeRegularFile(path) != 0 && !path.ends_with('/')) {
    path += "/" + std::string(kSpeechLibraryName);
  }
  // The second probe checks the final path, and its error code goes into the message.
  int error = platform::ProbeRegularFile(path);
  if (error != 0) throw FileNotFound(path, error);
  return path;
}

std::string WithSpeechLibraryLine(std::string_view settings_text, const std::string& library) {
  // One CR LF anywhere makes every written line end in CR LF; otherwise, empty text included, LF
  // is used.
  const std::string_view eol = settings_text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  std::string out;
  bool replaced = false;
  for (std::string_view existing : TextLines(settings_text)) {
    // Only the first matching line is replaced, and the prefix must start the line, so " VOXDLL="
    // does not match.
    if (!replaced && StartsWithNoCase(existing, kLinePrefix)) {
      out += std::string(existing.substr(0, kLinePrefix.size())) + library;
      replaced = true;
    } else {
      out += existing;
    }
    // Every line gets a line end, so a last line that had none gains one.
    out += eol;
  }
  if (!replaced) out += std::string(kLinePrefix) + library + std::string(eol);
  return out;
}

void RecordSpeechLibrary(const std::string& settings_path, const std::string& library,
                         ConverterSettings& settings, std::ostream& out) {
  std::string text;
  int error = platform::ReadWholeFile(settings_path, text);
  // A missing file is allowed: the text stays empty and the file is created with just the library
  // line.
  if (error != 0 && error != ENOENT) throw FileNotReadable(settings_path, error);
  error = platform::ReplaceFile(settings_path, WithSpeechLibraryLine(text, library));
  if (error != 0) throw FileNotWritable(settings_path, error);
  if (settings.verbosity > 0) {
    PrintBanner(settings, out);
    out << "Aggiornato il file VORANDEL.INI\r\n";
  }
}

void RunSetupCommand(const std::vector<std::string>& args, const std::string& settings_path,
                     ConverterSettings& settings, std::ostream& out) {
  // Only the switch itself may be given; the first extra argument is named in the error.
  if (args.size() > 1) throw ConverterError("Parametro non valido " + args[1]);
  // Expects args[0] to start with the switch, as IsSetupCommand checks before this is called.
  std::string value = args[0].substr(kSetupSwitch.size());
  if (value.empty()) throw ConverterError("Parametro non valido " + args[0]);
  RecordSpeechLibrary(settings_path, ResolveSetupTarget(value), settings, out);
}

}  // namespace converter
