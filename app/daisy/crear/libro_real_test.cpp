// A book made from a real MP3 (lame) with real lengths, judged by the
// outside checker a player's author would use (tests/tools/daisy_check.py).
#include <gtest/gtest.h>

#include <filesystem>

#include "app/core/test_folder.h"
#include "app/daisy/crear/generar.h"
#include "app/daisy/crear/proyecto.h"
#include "audio/lame_test_sound.h"
#include "platform/process_starter.h"
#include "platform/sound_length.h"

namespace app::crear {
namespace {

// Runs a program and returns its exit code, or -1 when it cannot be started.
int Ejecutar(std::vector<std::string> argv) {
  platform::Process p;
  platform::ProcessSpec spec;
  spec.argv = std::move(argv);
  std::string error;
  if (!p.Start(spec, error)) return -1;
  p.Wait();
  return p.ExitCode();
}

// Real lengths and today's date; sustituir and a_papelera stay empty, which is enough because the
// library starts empty.
ServiciosGeneracion Servicios() {
  ServiciosGeneracion s;
  s.duracion = platform::SoundLengthMs;
  s.fecha = FechaDeHoy();
  return s;
}

TEST(LibroDaisyReal, TheCheckerAcceptsAMadeBook) {
  TestFolder dir;
  const char* titulo = "Cuentos & leyendas";
  CrearProyecto(dir.File("proy"), titulo);
  const std::string proy = dir.File("proy") + "/" + titulo;
  // Three seconds of sine tone at 11025 Hz, encoded by lame into the MP3 the book uses.
  const std::vector<unsigned char> wav = audio::SineWav(3.0, 11025);
  dir.Write(std::string("proy/") + titulo + "/0000.wav", std::string(wav.begin(), wav.end()));
  if (Ejecutar({"lame", "--quiet", proy + "/0000.wav", proy + "/0000.mp3"}) != 0) GTEST_SKIP() << "lame is not installed";
  Proyecto p(proy);
  p.AnadirEntrada("0000.wav", TipoEntrada::kEncabezamiento, 1, "", 0);
  p.AnadirEntrada("0000.wav", TipoEntrada::kPagina, 0, "", 1200);
  p.AnadirEntrada("0000.wav", TipoEntrada::kParrafo, 0, "Fin", 2000);
  std::filesystem::create_directories(dir.File("lib"));
  ASSERT_EQ(GenerarLibro(proy, dir.File("lib"), Servicios()),
            Generado::kHecho);
  // The external checker must exit with 0 on the made book.
  EXPECT_EQ(Ejecutar({"python3", std::string(ORB_SOURCE_DIR) + "/tests/tools/daisy_check.py",
                 dir.File("lib") + "/" + titulo, "--title", titulo}),
            0);
}

}  // namespace
}  // namespace app::crear
