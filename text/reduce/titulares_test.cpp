/*
 * Tests the heading marks through real files in a temporary folder made per test. It covers
 * marking a book and marking it again, keeping each line's own end, the two questions on marked
 * and unmarked texts, and the error for a missing file. Write and Read move bytes unchanged, so
 * the expected strings compare byte for byte.
 */
#include "text/reduce/titulares.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace text {
namespace {

namespace fs = std::filesystem;

class TitularesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name is joined to the process id, so each test gets its own folder and TearDown
    // removes only that one.
    dir_ = fs::temp_directory_path() / ("titulares_" + std::to_string(getpid()) + "_" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return (dir_ / name).string();
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_;
};

TEST_F(TitularesTest, MarkingPutsAMarkBeforeEachHeading) {
  const std::string ruta = Write("libro.txt", "Prólogo\r\nCAPITULO 1\r\nUno.\r\nCAPITULO 2\r\nDos.");
  const std::string marcado = MarcarTitulares(ruta);
  EXPECT_EQ(marcado, (dir_ / "libro.@").string());
  // "Dos." has no line end in the source, so the marked text ends without one too.
  EXPECT_EQ(Read(marcado), "Prólogo\r\n\r\n@@@\r\nCAPITULO 1\r\nUno.\r\n\r\n@@@\r\nCAPITULO 2\r\nDos.");
  EXPECT_EQ(Read(ruta), "Prólogo\r\nCAPITULO 1\r\nUno.\r\nCAPITULO 2\r\nDos.");  // source stays
  // The source's headings carry no marks, so it answers 0, while the ".@" copy answers 1.
  EXPECT_EQ(TitularesMarcados(ruta), 0);
  EXPECT_EQ(TitularesMarcados(marcado), 1);

  // Marking again: still one mark per heading, one more empty line.
  const std::string otra = Write("otra.txt", Read(marcado));
  // Each heading now follows three empty lines: the one added by the first marking, the emptied
  // old mark, and the one added by this marking before "@@@".
  EXPECT_EQ(Read(MarcarTitulares(otra)),
            "Prólogo\r\n\r\n\r\n\r\n@@@\r\nCAPITULO 1\r\nUno.\r\n\r\n\r\n\r\n@@@\r\nCAPITULO 2\r\nDos.");
}

// Each line keeps its own end: a text without headings comes back byte for
// byte whatever its line ends, and an LF book stays an LF book.
TEST_F(TitularesTest, MarkingKeepsEachLineEnd) {
  // The second text mixes LF, CR and CR LF and has no final end; the empty text comes back empty.
  for (const char* texto : {"Sin titulares.\nNada m\xE1s.\n", "Uno.\rDos.\r\nTres.", ""})
    EXPECT_EQ(TextoConTitularesMarcados(texto), texto);
  // The heading line keeps its LF, but the inserted empty line and mark end in CR LF.
  EXPECT_EQ(TextoConTitularesMarcados("Uno.\nCAPITULO II\nDos.\n"), "Uno.\n\r\n@@@\r\nCAPITULO II\nDos.\n");
}

TEST_F(TitularesTest, QuestionsOfTheJob) {
  struct Case {
    const char* texto;
    bool hay;
    int marcados;
  } cases[] = {
      {"Sin titulares.\r\nNada.\r\n", false, -1},
      {"CAPITULO I\r\ntexto\r\n", true, 0},  // a first-line heading is not marked
      {"@@@\r\nCAPITULO I\r\ntexto\r\n@@@\r\nCAPITULO II\r\n", true, 1},
      {"@@@\r\nCAPITULO I\r\ntexto\r\nCAPITULO II\r\n", true, 0},
      {"@@@\nCAPITULO I\ntexto\n", true, 1},  // LF ends as well
  };
  // Every case rewrites the same t.txt, so each case reads only its own text.
  for (const Case& c : cases) {
    const std::string ruta = Write("t.txt", c.texto);
    EXPECT_EQ(HayTitulares(ruta), c.hay) << c.texto;
    EXPECT_EQ(TitularesMarcados(ruta), c.marcados) << c.texto;
  }
}

TEST_F(TitularesTest, MissingFileIsReported) {
  const std::string ruta = (dir_ / "no.txt").string();
  // The unary plus turns each captureless lambda into a function pointer, giving the initializer
  // list one element type.
  for (auto call : {+[](const std::string& r) { HayTitulares(r); }, +[](const std::string& r) { TitularesMarcados(r); },
                    +[](const std::string& r) { MarcarTitulares(r); }}) {
    try {
      call(ruta);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      // MarcarTitulares fails on reading before it writes anything, so all three calls report
      // "para lectura".
      EXPECT_EQ(std::string(e.what()), "Imposible abrir [" + ruta + "] para lectura");
    }
  }
}

}  // namespace
}  // namespace text
