#include "app/dispatch/conversion_list.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(ConversionListTest, VoiceLinesOnlyWithTheConverter) {
  EXPECT_EQ(ListaConversiones(false),
            (std::vector<std::string>{"Daisy2", "*.* a texto (ANSI)", "*.* a Braille", "WAV a MP3/MP3 a WAV"}));
  const auto with = ListaConversiones(true);
  ASSERT_EQ(with.size(), 8u);
  EXPECT_EQ(with[1], "Hombre vel normal");
  EXPECT_EQ(with[4], "Mujer vel rápida");
  EXPECT_EQ(LineaDeVozPorDefecto(with), 1);
  EXPECT_EQ(LineaDeVozPorDefecto(ListaConversiones(false)), -1);
}

TEST(ConversionListTest, BookFilesByTheFirstFiveCharactersOfTheExtension) {
  const struct {
    const char* name;
    bool book;
  } cases[] = {
      {"/l/a.MP3", true},   {"/l/b.smil", true}, {"/l/c.html", true},  {"/l/c.htmlx", true},
      {"/l/d.htm", false},  {"/l/e.mp3x", false}, {"/l/f.wav", true},  {"/l/g.mpg", true},
      {"/l/h.txt", false},  {"/l.mp3/h", false},  {"/l/mp3", false},
  };
  for (const auto& c : cases) EXPECT_EQ(EsArchivoDeLibro(c.name), c.book) << c.name;
}

TEST(ConversionListTest, WorkOfLineAndLineChosen) {
  EXPECT_EQ(TrabajoDeLinea("*.* a Braille"), Trabajo::kBraille);
  EXPECT_EQ(TrabajoDeLinea("*.* a texto (ANSI)"), Trabajo::kAnsi);
  EXPECT_EQ(TrabajoDeLinea("WAV a MP3/MP3 a WAV"), Trabajo::kFormatoSonido);
  EXPECT_EQ(TrabajoDeLinea("Daisy2"), Trabajo::kOtro);
  EXPECT_EQ(TrabajoDeLinea(""), Trabajo::kOtro);

  const struct {
    int linea, libro, voz, expected;
  } cases[] = {
      {3, 2, 1, 3},    // two MP3 among texts: the voice line chosen stays
      {0, 2, 1, 1},    // DAISY line but no book: the default voice
      {-1, 0, 1, 1},   // nothing selected: the default voice
      {3, 3, 1, 0},    // three book files: DAISY
      {-1, 50, 1, 0},
      {0, 2, -1, 0},   // no voice lines: the DAISY line stays (and fails later)
  };
  for (const auto& c : cases)
    EXPECT_EQ(ElegirLinea(c.linea, c.libro, c.voz), c.expected) << c.linea << " " << c.libro;
}

}  // namespace
}  // namespace app
