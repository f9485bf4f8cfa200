/*
 * Builds lame commands as separate pieces, shows them as one quoted line, turns them into the
 * argument list that actually runs, and settles the result once the run has ended. TraducirLame
 * has to be called before the process starts and ConcluirLame after it has been waited on, both
 * with the same LameTraducido, so the part file lame writes and the output it is renamed to stay
 * paired.
 */
#include "audio/lame_command.h"

#include <algorithm>

#include "audio/sound_check.h"
#include "platform/file_rename.h"
#include "platform/paths.h"

namespace audio {
namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Only ASCII A–Z are lowered, so ".MP3" and ".Wav" match ".mp3" and ".wav"; accented letters stay
// as they are. `ext` is passed with its dot, just as ExtensionOf's result is compared.
bool ExtensionIs(const std::string& path, const char* ext) {
  std::string found = platform::ExtensionOf(path);
  std::transform(found.begin(), found.end(), found.begin(),
                 [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return found == ext;
}

}  // namespace

// The quotes go around the text as it is, with no escaping, so a name holding a double quote
// prints unchanged; this line is only shown and is never split back into pieces.
std::string ComandoLame::Linea() const {
  std::string line = Quoted(programa);
  for (const std::string& option : opciones) line += " " + option;
  return line + " " + Quoted(entrada) + " " + Quoted(salida);
}

ComandoLame ComandoReduccion(const std::string& programa, bool a_un_cuarto, const std::string& entrada,
                             const std::string& salida) {
  return {programa,
          {"--quiet", "--priority", "2", a_un_cuarto ? "-q5" : "-q1", "-b", a_un_cuarto ? "16" : "8"},
          entrada,
          salida};
}

ComandoLame ComandoFormato(const std::string& programa, const std::string& entrada, const std::string& salida) {
  return {programa, {}, entrada, salida};
}

LameTraducido TraducirLame(const ComandoLame& comando, const std::string& registro) {
  LameTraducido lame;
  lame.salida = comando.salida;
  lame.parte = comando.salida + kExtensionParte;
  std::vector<std::string>& argv = lame.spec.argv;
  argv.push_back(comando.programa);
  bool decode = false;
  // When "--priority" is the last option, the extra ++i takes i past the end and the loop simply
  // stops.
  for (size_t i = 0; i < comando.opciones.size(); ++i) {
    const std::string& option = comando.opciones[i];
    if (option == "--priority") {
      ++i;  // and its value
      continue;
    }
    if (option == "--decode") decode = true;
    argv.push_back(option);
  }
  // "--decode" is decided from the final output's extension, not the part's; for example "a.MP3"
  // into "a.Wav" gives lame --decode a.MP3 a.Wav.part.
  if (!decode && ExtensionIs(comando.entrada, ".mp3") && ExtensionIs(comando.salida, ".wav"))
    argv.push_back("--decode");
  // Names starting with "-" would read as options.
  argv.push_back(comando.entrada.starts_with("-") ? "./" + comando.entrada : comando.entrada);
  argv.push_back(lame.parte.starts_with("-") ? "./" + lame.parte : lame.parte);
  lame.spec.stderr_path = registro;
  return lame;
}

bool ConcluirLame(const LameTraducido& lame, int exit_code) {
  // The checks run in order: the file is only examined after exit 0, and only renamed once it is
  // whole. A failed rename also removes the part.
  if (exit_code == 0 && SoundFileComplete(lame.parte, lame.salida) &&
      platform::RenameReplacing(lame.parte, lame.salida) == 0)
    return true;
  platform::RemoveFileIfPresent(lame.parte);
  return false;
}

}  // namespace audio
