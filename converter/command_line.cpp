#include "converter/command_line.h"

#include <strings.h>

#include "converter/error.h"
#include "converter/options.h"
#include "platform/file_probe.h"

namespace converter {
namespace {

bool IsSwitch(const std::string& arg, const char* name) { return ::strcasecmp(arg.c_str(), name) == 0; }

void ApplySwitchOrOption(const std::string& arg, ConverterSettings& settings) {
  if (IsSwitch(arg, "/TEST")) {
    settings.test_mode = true;
  } else if (IsSwitch(arg, "/RIPRENDI") || IsSwitch(arg, "/R")) {
    settings.resume = true;
  } else if (!ApplyOption(arg, settings)) {
    throw ConverterError("Parametro non valido " + arg);
  }
}

// Absolute paths start with "/" here as switches do. An argument is taken
// as a path, the first input, when a "/" follows its first character before
// any "=" ("/libri/cap1.txt", but not "/D=/libri") or when it names an
// existing file; the switches themselves are recognised first.
bool IsSwitchOrOption(const std::string& arg) {
  if (!arg.starts_with('/')) return false;
  if (IsSwitch(arg, "/TEST") || IsSwitch(arg, "/RIPRENDI") || IsSwitch(arg, "/R")) return true;
  size_t equals = arg.find('=');
  if (arg.find('/', 1) < equals) return false;
  return platform::ProbeRegularFile(arg) != 0;
}

}  // namespace

std::vector<std::string> ApplyCommandLine(const std::vector<std::string>& args,
                                          ConverterSettings& settings) {
  settings.layout_option_given = false;
  size_t i = 0;
  for (; i < args.size() && IsSwitchOrOption(args[i]); ++i) ApplySwitchOrOption(args[i], settings);
  std::vector<std::string> inputs(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
  if (settings.resume && !inputs.empty()) throw ConverterError("Il file di ripristino non esiste");
  if (!settings.resume && inputs.empty()) {
    throw ConverterError("Nessun file di testo specificato nella riga comandi");
  }
  return inputs;
}

}  // namespace converter
