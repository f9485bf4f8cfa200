// The voice job with the real converter, speech library and encoder of the
// build: a book goes in, numbered MP3 files come out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/core/test_folder.h"
#include "app/dispatch/test_doubles.h"
#include "app/jobs/conversor_voz.h"
#include "audio/voice_settings.h"
#include "text/books/test_zip.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// A Spanish EPUB made of the first 20 KB of the Trafalgar text (enough for
// two fragments, little enough to speak in seconds): the ANSI pass gives
// its text, the converter speaks it, and "Mover" hands the copy loop its
// files in the subfolder its title names, numbered from 0 with the short
// title before the number.
TEST(ConversorVozReal, AnEpubBookBecomesNumberedMp3Files) {
  std::ifstream texto(fs::path(ORB_SHARED_DIR) / "corpus/texts/es_trafalgar_galdos.utf8.txt", std::ios::binary);
  std::string cuerpo, linea;
  while (cuerpo.size() < 20000 && std::getline(texto, linea)) {
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    std::string p;
    for (const char c : linea) p += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
    cuerpo += "<p>" + p + "</p>\n";
  }
  if (cuerpo.size() < 20000) GTEST_SKIP() << "shared corpus not available";
  const fs::path bin = ORB_BIN_DIR;
  for (const char* f : {"vorandel", "libvox.so", "liblame_enc.so", "esp.syn"}) {
    if (!fs::exists(bin / f)) GTEST_SKIP() << f << " is not built";
  }
  TestFolder dir;
  dir.Write("prog/Temp/TMP3Temp/.keep", "");
  fs::create_directories(dir.File("prog/accesori/OtrosExe/Vorandel"));
  fs::create_symlink(bin / "vorandel", dir.File("prog/accesori/OtrosExe/Vorandel/vorandel"));
  fs::create_symlink(bin / "liblame_enc.so", dir.File("prog/accesori/OtrosExe/Vorandel/liblame_enc.so"));
  fs::create_directories(dir.File("origen"));
  fs::create_directories(dir.File("destino"));
  dir.Write("origen/trafalgar.epub",
            text::books::HacerZip(
                {{"mimetype", "application/epub+zip", true},
                 {"META-INF/container.xml", R"(<container><rootfiles><rootfile full-path="OPS/libro.opf"/></rootfiles></container>)"},
                 {"OPS/libro.opf",
                  R"(<package><metadata><dc:title xmlns:dc="http://purl.org/dc/elements/1.1/">Trafalgar</dc:title></metadata>)"
                  R"(<manifest><item id="c" href="c.xhtml"/></manifest><spine><itemref idref="c"/></spine></package>)"},
                 {"OPS/c.xhtml", "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body>" + cuerpo + "</body></html>"}}));

  RecordingDialogs dialogs;
  dialogs.answers = {Answer::kNo};  // "¿Marcar titulares?": fragments by size
  RecordingCues cues;
  JoiningWaiter waiter;
  Ajustes ajustes;
  ajustes.Vox = (bin / "libvox.so").string();
  ajustes.UsarExcepPro = 2;
  ajustes.SubcarpetaEnDestino = true;
  ajustes.TextoEnNombreMP3 = true;
  Ejecutor ejecutor;
  audio::AjustesVoz voz;
  const std::string idiomas = " SP ";
  ServiciosTrabajo s;
  s.dialogs = &dialogs;
  s.cues = &cues;
  s.waiter = &waiter;
  s.ajustes = &ajustes;
  s.ruta_ajustes = dir.File("prog/orbaline.ini");
  s.layout = ProgramLayout::For(dir.File("prog") + "/");
  s.ejecutor = &ejecutor;
  s.voz = &voz;
  s.idiomas = &idiomas;
  TrabajosPendientes trabajos;
  int mover = 0;
  GanchosVoz ganchos;
  ganchos.pulsar_mover = [&] { ++mover; };
  ConversorVoz conversor(s, ganchos);

  conversor.TextoAMp3(trabajos, dir.File("origen"), dir.File("destino"), "Hombre vel rápida");
  ASSERT_TRUE(conversor.Convirtiendo()) << testing::PrintToString(dialogs.asked);
  ejecutor.Esperar(120000);
  ASSERT_EQ(mover, 1);
  const ResultadoVoz r = conversor.Mover(dir.File("destino"));
  EXPECT_EQ(r.error, "");
  EXPECT_FALSE(r.conservar_origen);
  // 20 KB of text in 16 KB fragments.
  ASSERT_EQ(r.lista_copia.size(), 2u);
  for (size_t k = 0; k < r.lista_copia.size(); ++k) {
    const std::string& linea = r.lista_copia[k];
    const std::string fuente = linea.substr(0, linea.find('|'));
    EXPECT_EQ(linea.substr(linea.find('|') + 1),
              dir.File("destino") + "/Trafalgar/Trafalga - 0000000" + std::to_string(k) + ".mp3");
    std::ifstream in(fuente, std::ios::binary);
    char cabecera[2] = {};
    in.read(cabecera, 2);
    // Speech: a frame header at the start and more than a few frames.
    EXPECT_EQ(static_cast<unsigned char>(cabecera[0]), 0xFF) << fuente;
    EXPECT_GT(fs::file_size(fuente), 10000u) << fuente;
  }
  EXPECT_TRUE(fs::exists(dir.File("origen/trafalgar.txt")));
}

}  // namespace
}  // namespace app
