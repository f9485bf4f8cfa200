// The book project readers over arbitrary bytes: the WAV chunk walk (samples
// always lie inside the file; appending and normalising never fail other
// than by answer), and the generation of a book from project files of any
// content: it either stops with a message or writes a book whose files hold
// no unfilled placeholder, and never touches the library on a stop.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/core/orbaline_error.h"
#include "app/daisy/crear/generar.h"
#include "app/daisy/crear/proyecto.h"
#include "app/daisy/crear/wav.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Root() {
  static const fs::path root = fs::temp_directory_path() / ("daisy_proyecto_fuzz_" + std::to_string(getpid()));
  return root;
}

void Write(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::error_code ec;
  fs::remove_all(Root(), ec);
  const fs::path proyecto = Root() / "proy" / "T";
  const fs::path biblioteca = Root() / "lib";
  fs::create_directories(proyecto);
  fs::create_directories(biblioteca);

  // WAV: the chunk walk, then appending a real take to it and normalising it.
  app::crear::FormatoWav f;
  std::string error;
  if (app::crear::LeerFormatoWav(input, size, f, error)) {
    if (f.datos + f.bytes > size || f.bytes % 2 != 0) __builtin_trap();
  }
  const fs::path wav = proyecto / "0000.wav";
  Write(wav, input);
  const fs::path toma = Root() / "toma.wav";
  Write(toma, app::crear::CabeceraWav(f.tasa > 0 ? f.tasa : 22050, 4) + std::string("\1\0\2\0", 4));
  if (app::crear::AnadirWav(wav.string(), toma.string(), error)) {
    app::crear::FormatoWav g;
    if (!app::crear::LeerFormatoWav(wav.string(), g, error) || g.bytes < 4) __builtin_trap();
  }
  app::crear::NormalizarWav(wav.string(), (proyecto / "tmp.wav").string(), error);
  fs::remove(proyecto / "tmp.wav", ec);

  // Project files: the input split at its first zero byte into ncc.obj and 0000.obj.
  const size_t cero = input.find('\0');
  Write(proyecto / "ncc.obj", input.substr(0, cero));
  Write(proyecto / "0000.obj", cero == std::string_view::npos ? std::string_view() : input.substr(cero + 1));
  Write(proyecto / "0000.mp3", "mp3");
  app::crear::ServiciosGeneracion s;
  s.duracion = [](const std::string&) { return 1500LL; };
  s.sustituir = [](const std::string&) { return true; };
  s.fecha = "01-01-2000";
  try {
    if (app::crear::GenerarLibro(proyecto.string(), biblioteca.string(), s) == app::crear::Generado::kHecho) {
      for (const auto& e : fs::directory_iterator(biblioteca / "T")) {
        const std::string name = e.path().filename().string();
        if (name.ends_with(".smil") || name == "ncc.html") {
          const std::string text = Read(e.path());
          if (text.find("%id%") != std::string::npos || text.find("%final%") != std::string::npos) __builtin_trap();
        }
      }
    }
  } catch (const app::OrbalineError&) {
    if (!fs::is_empty(biblioteca)) __builtin_trap();
  }
  return 0;
}
