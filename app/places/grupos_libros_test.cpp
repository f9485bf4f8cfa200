/*
 * Tests grouping, line parsing errors, share and size formatting, and registration against a real
 * file. The table-driven cases run through CalcularGrupos and compare the shown lines, the
 * recommended titles and the recommended index. Error texts are captured through Error.
 * RegistroTest gives each test a fresh folder named with the process id and removes it afterwards.
 */
#include "app/places/grupos_libros.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "app/core/orbaline_error.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Returns the OrbalineError message, or "(sin error)" when nothing was thrown, so a missing throw
// shows up as a text mismatch.
std::string Error(const std::function<void()>& f) {
  try {
    f();
  } catch (const OrbalineError& e) {
    return e.what();
  }
  return "(sin error)";
}

TEST(GruposLibros, PassesShowEachGroupOnceAndRecommendTheFirstLargest) {
  struct Caso {
    std::vector<std::string> archivo;
    std::vector<std::string> lineas;
    std::vector<std::string> titulos;
  } casos[] = {
      // One pass per book, each skipping its own book from three books on.
      {{"[A]=[60]", "[B]=[30]", "[C]=[30]"},
       {"B + C = 60%", "(Recomendado) A + C = 90%", "A + B = 90%"},
       {"A", "C"}},
      // Two books that do not fit together: each line once.
      {{"[A]=[70]", "[B]=[70]"}, {"(Recomendado) A = 70%"}, {"A"}},
      // "Below 100" is strict.
      {{"[A]=[50]", "[B]=[50]"}, {"(Recomendado) A = 50%"}, {"A"}},
      // Sums keep 15 significant digits.
      {{"[A]=[0.1]", "[B]=[0.2]"}, {"(Recomendado) A + B = 0.3%"}, {"A", "B"}},
      // Split at the last "]=[": the title keeps its own "]=[", and blank lines are skipped.
      {{"[Uno]=[dos]=[10]", "", "[x = y]=[5.5]"}, {"(Recomendado) Uno]=[dos + x = y = 15.5%"}, {"Uno]=[dos", "x = y"}},
      // A book that fits with none makes no line of its own.
      {{"[Lleno]=[100]"}, {}, {}},
  };
  for (const Caso& c : casos) {
    const GruposCalculados g = CalcularGrupos(c.archivo);
    EXPECT_EQ(g.lineas, c.lineas) << c.archivo.front();
    EXPECT_EQ(g.titulos, c.titulos) << c.archivo.front();
    // The expected index comes from the table: the one case with three lines recommends its second
    // line (A + C), the others their first line, and an empty case gives -1.
    EXPECT_EQ(g.recomendada, c.lineas.empty() ? -1 : (c.lineas.size() == 3 ? 1 : 0));
  }
  EXPECT_EQ(TextoGrupoElegido({"A", "C \"2\""}), "\"A\" + \"C \"2\"\"");
}

TEST(GruposLibros, MalformedLinesAndSharesAreNamed) {
  struct Caso {
    const char* linea;
    const char* error;
  } casos[] = {
      {"A]=[10]", "Datos no válidos en lista libros Daisy (A]=[10])"},
      {"[A]=[10", "Datos no válidos en lista libros Daisy ([A]=[10)"},
      {"[A]-[10]", "Datos no válidos en lista libros Daisy ([A]-[10])"},
      {"[A]=[abc]", "Datos porcentaje no válidos en lista libros Daisy (abc)"},
      {"[A]=[1e999]", "Datos porcentaje no válidos en lista libros Daisy (1e999)"},
      {"[A]=[]", "Datos porcentaje no válidos en lista libros Daisy ()"},
      {"[A]=[12,5]", "Datos porcentaje no válidos en lista libros Daisy (12,5)"},
  };
  // Each bad line follows the valid "[B]=[1]", so the reported error comes from the bad line
  // itself.
  for (const Caso& c : casos) EXPECT_EQ(Error([&] { CalcularGrupos({"[B]=[1]", c.linea}); }), c.error);
}

TEST(GruposLibros, SharesAndSizesAreCutNotRounded) {
  // One third gives 33.333…, cut to 33.33. Two thirds gives 66.66 rather than 66.67, which shows
  // truncation.
  EXPECT_EQ(TextoCuota(CuotaDeCopia(1, 3)), "33.33");
  EXPECT_EQ(TextoCuota(CuotaDeCopia(2, 3)), "66.66");
  EXPECT_EQ(TextoCuota(CuotaDeCopia(1, 4)), "25");
  // The shortest text "0.001" is cut to "0.00".
  EXPECT_EQ(TextoCuota(CuotaDeCopia(1, 100000)), "0.00");
  // No free space is no division by zero: the share is above 100.
  EXPECT_TRUE(std::isinf(CuotaDeCopia(10, 0)));
  // Zero over zero is infinity because of the zero check, not NaN, so it prints as ">100".
  EXPECT_EQ(TextoCuota(CuotaDeCopia(0, 0)), ">100");

  const uint64_t mib = 1048576;
  EXPECT_EQ(TextoTamano(1536 * mib), "1.5 gigabytes");
  // 1.999 gigabytes is truncated to 1.99.
  EXPECT_EQ(TextoTamano(static_cast<uint64_t>(1.999 * 1024 * 1024 * 1024)), "1.99 gigabytes");
  EXPECT_EQ(TextoTamano(1023 * mib + mib / 2), "1023.5 megabytes");
  // The shortest form drops trailing zeros, and the unit stays plural.
  EXPECT_EQ(TextoTamano(1024 * mib), "1 gigabytes");
  EXPECT_EQ(TextoTamano(0), "0 megabytes");

  // The title's CR LF becomes one blank in the report.
  EXPECT_EQ(InformeEspacio(1536 * mib, "/media/ana/LIBROS", 300 * mib, "/", "Mi libro\r\nII", 19.53),
            "1.5 gigabytes libres en unidad Destino (/media/ana/LIBROS)\n"
            "300 megabytes de espacio ocupado por datos MP3 de ORBALINE en unidad Origen (/)\n"
            "\"Mi libro II\" ocupa el 19.53% del espacio libre en Destino.");
}

class RegistroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps concurrent test runs out of each other's folders.
    dir_ = fs::temp_directory_path() / ("grupos_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    ruta_ = (dir_ / "orbaline.lld").string();
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Archivo() const {
    std::ifstream f(ruta_, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  fs::path dir_;
  std::string ruta_;
};

TEST_F(RegistroTest, RegistersOnceAndRefusesBooksAboveTheSpace) {
  // A title containing "]=[" must read back whole; one third of 100 is stored as 33.33.
  RegistrarLibro(ruta_, "A]=[b", 60);
  RegistrarLibro(ruta_, "Dos\r\nlíneas \"x\"", 1.0 / 3 * 100);
  EXPECT_EQ(Error([&] { RegistrarLibro(ruta_, "A]=[b", 10); }), "El libro \"A]=[b\" ya ha sido registrado");
  // This title differs in its line break, but it matches once line breaks become blanks.
  EXPECT_EQ(Error([&] { RegistrarLibro(ruta_, "Dos\nlíneas \"x\"", 10); }),
            "El libro \"Dos líneas \"x\"\" ya ha sido registrado");
  EXPECT_EQ(Error([&] { RegistrarLibro(ruta_, "Grande", 100.5); }), "\"Grande\" ocupa el 100.5% del Destino de copia");
  EXPECT_EQ(Error([&] { RegistrarLibro(ruta_, "Sin sitio", CuotaDeCopia(5, 0)); }),
            "\"Sin sitio\" ocupa el >100% del Destino de copia");
  // A share of exactly 100 is accepted and written as "100".
  RegistrarLibro(ruta_, "Justo", 100);
  EXPECT_EQ(Archivo(), "[A]=[b]=[60]\r\n[Dos líneas \"x\"]=[33.33]\r\n[Justo]=[100]\r\n");
  // The file reads back as written.
  const GruposCalculados g = CalcularGrupos({"[A]=[b]=[60]", "[Dos líneas \"x\"]=[33.33]", "[Justo]=[100]"});
  // Justo at 100 never fits, since a sum must stay below 100. The pass skipping Justo gives A +
  // Dos = 93.33, the best sum.
  EXPECT_EQ(g.titulos, (std::vector<std::string>{"A]=[b", "Dos líneas \"x\""}));
}

}  // namespace
}  // namespace app
