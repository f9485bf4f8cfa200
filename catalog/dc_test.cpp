#include "catalog/dc.h"

#include <gtest/gtest.h>

namespace catalog {
namespace {

TEST(Catalogo, LoadsWorksAuthorsAndNumbers) {
  Catalogo c = Catalogo::Cargar(
      "Bosque\x7F" "de la Rosa, Ana\x01" "1500_3\r\n"
      "\r\n"
      "Sin autor\r\n"
      "Zapatos\x7F" "DE LA ROSA, Ana\x01" "1234_2\n"
      "Corto\x7FX\x01" "9_1\r\n"
      "Agua\x7F" "de la Rosa, Ana Mar\xED" "a\r\n");
  ASSERT_EQ(c.Obras().size(), 5u);
  EXPECT_TRUE(c.ConNumeros());
  EXPECT_EQ(c.Obras()[0].numero, "1500_3");
  EXPECT_EQ(c.Obras()[1].titulo, "Sin autor");
  EXPECT_EQ(c.Obras()[1].autor, "");
  EXPECT_FALSE(c.Obras()[4].con_numero);
  // Sorted, each once whatever its case, nothing shorter than 2 bytes.
  EXPECT_EQ(c.Autores(), (std::vector<std::string>{"DE LA ROSA, Ana", "de la Rosa, Ana Mar\xED" "a"}));
  // An author's works: every author field beginning with it.
  EXPECT_EQ(c.ObrasDelAutor("de la Rosa, Ana"), (std::vector<size_t>{0, 2, 4}));
  EXPECT_EQ(c.ObrasDelAutor("de la Rosa, Ana Mar\xCD" "A"), (std::vector<size_t>{4}));
}

TEST(Catalogo, OtherFilesLoadWithoutNumbers) {
  EXPECT_FALSE(Catalogo::Cargar("El mar\x7FGarc\xED" "a\r\n").ConNumeros());
  EXPECT_TRUE(Catalogo::Cargar("").Vacio());
  // Not a catalogue at all: every line a title, nothing breaks.
  Catalogo c = Catalogo::Cargar(std::string("\0\x01\xFF\r\n\x7F", 6));
  EXPECT_EQ(c.Obras().size(), 2u);
  EXPECT_TRUE(c.Autores().empty());
}

TEST(Catalogo, ReducedTitleKeepsBytesFromCapitalAUp) {
  EXPECT_EQ(TituloReducido("1984: El a\xF1o, 2.\xAA parte"), "Ela\xF1o\xAAparte");
}

}  // namespace
}  // namespace catalog
