/*
 * Tests for the size-reduction and heading-marking commands. A fixture wires preset dialogs, a cue
 * log, a joining waiter, settings, and a program layout inside a temporary folder. It also
 * collects every button caption. The tests check the exact bytes of reduced and marked files, the
 * caption sequence, the cue order, and the message boxes. They also cover refusing an origin
 * mounted as a disc, and, when the corpus file is present, a real book reduced and then marked.
 */
#include "app/jobs/reducir_titulares.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "app/core/orbaline_error.h"
#include "app/core/test_folder.h"
#include "app/dispatch/test_doubles.h"
#include "text/reduce/titulares.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Reads in binary so CR bytes are compared exactly as written.
std::string Leer(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every cue in order, as the cue log would have it.
class CueLog : public RecordingCues {
 public:
  // Calls the base class so progress_hz is still recorded, then adds the kind to the ordered log.
  void Tone(audio::CueKind kind, int wave_form, double hz) override {
    RecordingCues::Tone(kind, wave_form, hz);
    if (kind == audio::CueKind::kProgress) log.push_back("progress");
  }
  void Beep(audio::CueKind) override { log.push_back("beep"); }
  void Affirmative() override { log.push_back("affirmative"); }
  void Negative() override { log.push_back("negative"); }
  std::vector<std::string> log;
};

// Bytes no text has.
std::string Binario() {
  std::string b;
  for (int i = 0; i < 512; ++i) b += static_cast<char>(i * 7 % 256);
  return b;
}

// Windows-1252 bytes with CR LF lines: a prologue line and two "CAPITULO" headings.
const char kLibro[] =
    "Pr\xF3logo del autor.\r\n"
    "CAPITULO I\r\n"
    "Era una noche oscura y\r\n"
    "fr\xED" "a.\r\n"
    "CAPITULO II\r\n"
    "Amaneci\xF3.\r\n";

class ReducirTitularesTest : public testing::Test {
 protected:
  ReducirTitularesTest() {
    fs::create_directories(dir_.File("prog"));
    fs::create_directories(dir_.File("origen"));
    fs::create_directories(dir_.File("destino"));
    servicios_.dialogs = &dialogs_;
    servicios_.cues = &cues_;
    servicios_.waiter = &waiter_;
    servicios_.ajustes = &ajustes_;
    servicios_.layout = ProgramLayout::For(dir_.File("prog") + "/");
    // Each caption is appended in order, so a test sees the percentages and the restored caption
    // as one sequence.
    servicios_.caption_boton = [this](const std::string& c) { botones_.push_back(c); };
  }
  std::string Origen(const std::string& nombre = "") const {
    return nombre.empty() ? dir_.File("origen") : dir_.File("origen/" + nombre);
  }
  int Reducir() { return ReducirTamTxt(servicios_, Origen(), dir_.File("destino")); }
  ResultadoMarcas Marcar() { return MarcarTitularesEnOrigen(servicios_, Origen()); }

  TestFolder dir_;
  RecordingDialogs dialogs_;
  CueLog cues_;
  JoiningWaiter waiter_;
  Ajustes ajustes_;
  std::vector<std::string> botones_;
  ServiciosTrabajo servicios_;
};

TEST_F(ReducirTitularesTest, ReducingTwoTextsShowsHalfThenAll) {
  dir_.Write("origen/uno.txt", "Una l\xEDnea\npartida en dos.\n");
  dir_.Write("origen/dos", "Otra pala-\r\nbra.\r\n");
  dir_.Write("origen/imagen.bin", Binario());
  dir_.Write("origen/viejo.@", "un trabajo a medias\r\n");

  // "uno.txt" and the extensionless "dos" count. The binary file and the ".@" work file do not.
  EXPECT_EQ(Reducir(), 2);

  // The LF-separated line is joined into one, and in the next check the hyphen split across lines
  // is rejoined.
  EXPECT_EQ(Leer(Origen("uno.txt")), "Una l\xEDnea partida en dos.\r\r");
  // The extensionless "dos" yields its result in "dos.txt".
  EXPECT_EQ(Leer(Origen("dos.txt")), "Otra palabra.\r\r");
  EXPECT_TRUE(fs::exists(Origen("dos")));  // a source of another name stays
  EXPECT_FALSE(fs::exists(Origen("viejo.txt")));  // a work file is no text to reduce
  EXPECT_EQ(botones_, (std::vector<std::string>{"50%", "100%", "C&onvertir"}));
  EXPECT_EQ(cues_.log, (std::vector<std::string>{"progress", "progress", "beep"}));
  // The first progress tone of a fresh ProgressTone is 170 Hz.
  EXPECT_NEAR(cues_.progress_hz.at(0), 170.0, 0.01);
  EXPECT_TRUE(dialogs_.asked.empty());
}

TEST_F(ReducirTitularesTest, ReducingRefusesAnEmptyOriginAndADisc) {
  dir_.Write("origen/imagen.bin", Binario());
  EXPECT_EQ(Reducir(), 0);
  EXPECT_EQ(dialogs_.asked, std::vector<std::string>{kNoHayArchivosParaReducir});
  // With nothing to reduce, no cue of any kind sounds.
  EXPECT_TRUE(cues_.log.empty());

  dir_.Write("origen/libro.txt", kLibro);
  // The mount table makes the root ext4 from a disk and mounts the origin as iso9660 from
  // /dev/sr0. The expectations show that this counts as a volume to refuse.
  const std::string mountinfo = dir_.Write(
      "mountinfo", "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n2 1 11:0 / " + Origen() + " ro - iso9660 /dev/sr0 ro\n");
  setenv("ORBALINE_MOUNTINFO", mountinfo.c_str(), 1);
  try {
    Reducir();
    ADD_FAILURE() << "a disc was taken";
  } catch (const OrbalineError& e) {
    EXPECT_EQ(std::string(e.what()), kNoPuedoCopiarEnUnidad);
  }
  // Cleared so that later tests read the real mount table. It runs only when the block above ends
  // without an unexpected exception.
  unsetenv("ORBALINE_MOUNTINFO");
  // The refusal happens before any text is touched.
  EXPECT_EQ(Leer(Origen("libro.txt")), kLibro);
}

// A book in a subfolder is marked too; a text without headings keeps its
// bytes and counts as not marked, so the reader hears how many were.
TEST_F(ReducirTitularesTest, MarkingTellsHowManyTextsGotMarks) {
  fs::create_directories(Origen("tomo2"));
  dir_.Write("origen/libro.txt", kLibro);
  dir_.Write("origen/tomo2/otro.txt", "Prefacio.\nCAPITULO III\nFin.\n");
  dir_.Write("origen/nota.txt", "Sin titulares.\nNada m\xE1s.\n");

  const ResultadoMarcas r = Marcar();

  EXPECT_EQ(r.marcados, 2);
  EXPECT_EQ(r.listados, 3);
  // The mark is written with CR LF even inside an LF-only text.
  EXPECT_EQ(Leer(Origen("tomo2/otro.txt")), "Prefacio.\n\r\n@@@\r\nCAPITULO III\nFin.\n");
  EXPECT_NE(Leer(Origen("libro.txt")).find("\r\n@@@\r\nCAPITULO II\r\n"), std::string::npos);
  EXPECT_EQ(Leer(Origen("nota.txt")), "Sin titulares.\nNada m\xE1s.\n");
  std::set<std::string> nombres;
  for (const auto& e : fs::recursive_directory_iterator(Origen())) nombres.insert(e.path().filename().string());
  // No work file or other extra file is left anywhere in the tree.
  EXPECT_EQ(nombres, (std::set<std::string>{"libro.txt", "nota.txt", "tomo2", "otro.txt"}));
  EXPECT_EQ(dialogs_.asked,
            std::vector<std::string>{"Se marcaron titulares en 2 archivos ANSI de los 3 existentes en Origen."});
  // Three files give 33%, 66% and 100%, then the restored caption.
  EXPECT_EQ(botones_, (std::vector<std::string>{"33%", "66%", "100%", "C&onvertir"}));
  EXPECT_EQ(std::count(cues_.log.begin(), cues_.log.end(), "affirmative"), 0);
}

TEST_F(ReducirTitularesTest, MarkingEveryTextSoundsTheAffirmativeCue) {
  dir_.Write("origen/libro.txt", kLibro);
  EXPECT_EQ(Marcar().marcados, 1);
  EXPECT_EQ(cues_.log, (std::vector<std::string>{"progress", "affirmative"}));
  EXPECT_TRUE(dialogs_.asked.empty());

  // Marked again: one mark per heading still.
  Marcar();
  const std::string dos_veces = Leer(Origen("libro.txt"));
  size_t marcas = 0;
  for (size_t p = dos_veces.find("@@@"); p != std::string::npos; p = dos_veces.find("@@@", p + 1)) ++marcas;
  EXPECT_EQ(marcas, 2u);

  // With the only text gone, the listing is empty and the command throws.
  fs::remove(Origen("libro.txt"));
  try {
    Marcar();
    ADD_FAILURE() << "an origin without texts was taken";
  } catch (const OrbalineError& e) {
    EXPECT_EQ(std::string(e.what()), NoEsPosibleUtilizar(Origen()));
  }
}

// A real book reduced and then marked: its chapters get their marks.
TEST_F(ReducirTitularesTest, ARealBookIsReducedThenMarked) {
  // ORB_SHARED_DIR must be defined at build time. The test is skipped when the corpus file is
  // absent.
  const fs::path libro = fs::path(ORB_SHARED_DIR) / "corpus/texts/es_trafalgar_galdos.cp1252.txt";
  if (!fs::exists(libro)) GTEST_SKIP() << "corpus file absent: " << libro;
  fs::copy_file(libro, Origen("trafalgar.txt"));
  EXPECT_EQ(Reducir(), 1);
  const std::string reducido = Leer(Origen("trafalgar.txt"));
  EXPECT_LT(reducido.size(), fs::file_size(libro));
  EXPECT_EQ(Marcar().marcados, 1);
  EXPECT_EQ(text::TitularesMarcados(Origen("trafalgar.txt")), 1);
  // Marking makes the reduced book longer again, which is what let it count as marked.
  EXPECT_GT(Leer(Origen("trafalgar.txt")).size(), reducido.size());
}

}  // namespace
}  // namespace app
