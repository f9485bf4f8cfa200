#include "converter/command_line.h"

#include <strings.h>

#include "converter/error.h"
#include "converter/options.h"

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

}  // namespace

std::vector<std::string> ApplyCommandLine(const std::vector<std::string>& args,
                                          ConverterSettings& settings) {
  settings.layout_option_given = false;
  size_t i = 0;
  for (; i < args.size() && args[i].starts_with('/'); ++i) ApplySwitchOrOption(args[i], settings);
  std::vector<std::string> inputs(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
  if (settings.resume && !inputs.empty()) throw ConverterError("Il file di ripristino non esiste");
  if (!settings.resume && inputs.empty()) {
    throw ConverterError("Nessun file di testo specificato nella riga comandi");
  }
  return inputs;
}

}  // namespace converter
