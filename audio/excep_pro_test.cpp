#include "audio/excep_pro.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "audio/test_folder.h"

namespace audio {
namespace {

std::vector<unsigned char> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

std::string Leer(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(AplicarExcepciones, WordsMatchingKeys) {
  const std::vector<Excepcion> e =
      LeerExcepciones("Sr=señor\r\nsin igual\r\n\"ONCE\"=O N C E\nEE.UU=Estados Unidos\rdr=doctor");
  ASSERT_EQ(e.size(), 4u);  // the line without "=" is dropped
  struct Case {
    const char* texto;
    const char* esperado;
    bool cambiado;
  } cases[] = {
      // Any letter case for a plain key; longer words left alone.
      {"El sr. Pérez y el SR Gómez, Srta.\r", "El señor. Pérez y el señor Gómez, Srta.\r\n", true},
      // A quoted key matches only the word written exactly so.
      {"la ONCE y las once\r", "la O N C E y las once\r\n", true},
      // A replacement may itself meet a later key.
      {"Sr dr\r\n", "señor doctor\r\n", true},
      // CR LF and CR ends both become CR LF; a last line without one gets one.
      {"uno\r\ndos\rtres", "uno\r\ndos\r\ntres\r\n", false},
      // Keys that are no word never match: "EE.UU" holds a delimiter.
      {"EE.UU\r", "EE.UU\r\n", false},
      // Accented capitals fold as well.
      {"DR. Ñoño\r", "doctor. Ñoño\r\n", true},
  };
  for (const Case& c : cases) {
    bool cambiado = false;
    EXPECT_EQ(AplicarExcepciones(c.texto, e, cambiado), c.esperado) << c.texto;
    EXPECT_EQ(cambiado, c.cambiado) << c.texto;
  }
}

TEST(ExcepPro, OnlyChangedTextsGetATempCopy) {
  TestFolder dir;
  const std::string excep = dir.Write("accesori/ExcepPro.txt", Bytes("cap=capítulo\r\n"));
  const std::string a = dir.Write("origen/a.txt", Bytes("El cap 1\r\n"));
  const std::string b = dir.Write("origen/sub/b.txt", Bytes("Nada que ver\r\n"));
  std::filesystem::create_directories(dir.File("Temp"));
  const std::vector<std::string> copias = ExcepPro({a, b}, excep, dir.File("Temp"));
  ASSERT_EQ(copias, std::vector<std::string>{dir.File("Temp/a.txt")});
  EXPECT_EQ(Leer(copias[0]), "El capítulo 1\r\n");
  EXPECT_EQ(Leer(a), "El cap 1\r\n");  // the origin stays
}

TEST(ExcepPro, ExceptionsFileAndTextFailures) {
  TestFolder dir;
  const std::string a = dir.Write("a.txt", Bytes("texto\r\n"));
  // Missing: no entries, nothing done.
  EXPECT_TRUE(ExcepPro({a}, dir.File("none.txt"), dir.Path()).empty());
  // Binary: refused with its own message.
  std::vector<unsigned char> binario(4096, 0);
  for (size_t i = 0; i < binario.size(); ++i) binario[i] = static_cast<unsigned char>(i * 7);
  const std::string bin = dir.Write("ExcepPro.txt", binario);
  try {
    ExcepPro({a}, bin, dir.Path());
    ADD_FAILURE() << "binary exceptions file taken";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), kFormatoExcepPro);
  }
  // A text that cannot be read.
  const std::string excep = dir.Write("ok.txt", Bytes("texto=libro\r\n"));
  try {
    ExcepPro({dir.File("gone.txt")}, excep, dir.Path());
    ADD_FAILURE() << "missing text taken";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Imposible abrir [" + dir.File("gone.txt") + "] para lectura");
  }
}

}  // namespace
}  // namespace audio
