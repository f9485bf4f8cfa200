#include "text/reduce/red_tam_txt_ansi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "text/ansi/corpus.h"

namespace text {
namespace {

namespace fs = std::filesystem;

TEST(NormalizarEspacios, LimitsLeadingInnerAndTrailingBlanks) {
  EXPECT_EQ(NormalizarEspacios(2, 1, 1, "     a    b   "), "  a b ");
  EXPECT_EQ(NormalizarEspacios(2, 1, 1, "sinblancos"), "sinblancos");
  EXPECT_EQ(NormalizarEspacios(0, 2, 0, " a     b "), "a  b");
  EXPECT_EQ(NormalizarEspacios(2, 1, 1, "     "), "  ");
}

TEST(ReducirTexto, ParagraphsJoinAndClutterGoes) {
  struct Case {
    const char* texto;
    const char* esperado;
  } cases[] = {
      // Wrapped lines of a paragraph become one line ended by a lone CR.
      {"Era una noche\r\noscura y fr\xED" "a.\r\n", "Era una noche oscura y fr\xED" "a.\r\r"},
      // A word split at the line end is joined without its hyphen ...
      {"Una pala-\r\nbra partida.\r\n", "Una palabra partida.\r\r"},
      // ... but a line ending in ".-" keeps it.
      {"Fin de la frase.-\r\nOtra cosa aqu\xED" ".\r\n", "Fin de la frase.-\rOtra cosa aqu\xED" ".\r\r"},
      // A separator line of seven '*' vanishes; 'a ** b' keeps its asterisks.
      {"Primera parte.\r\n*******\r\nSegunda a ** b parte.\r\n", "Primera parte.\rSegunda a ** b parte.\r\r"},
      // Control bytes and tabs become blanks, guillemets quotes.
      {"Dijo\t\x01\xABhola\xBB.\r\n", "Dijo \"hola\".\r\r"},
      // Next to nothing left.
      {"\r\n--\r\n", "t.txt no contiene texto.\r"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReducirTexto(c.texto, "t.txt"), c.esperado) << c.texto;
}

// Where headings are bare numbers, every line of digits alone is taken for a
// page number: it vanishes and the text runs on across it with one blank.
TEST(ReducirTexto, PageNumbersOfABookWithNumberedChaptersVanish) {
  const std::string texto =
      "1\r\n"
      "El camino era largo y la noche\r\n"
      "\r\n"
      "12\r\n"
      "\r\n"
      "Cay\xF3" " sobre ellos.\r\n"
      "2\r\n"
      "Amaneci\xF3" ".\r\n";
  EXPECT_EQ(ReducirTexto(texto, "t.txt"), "El camino era largo y la noche Cay\xF3" " sobre ellos. Amaneci\xF3" ".\r\r");
  // Other headings are set apart by two empty lines.
  EXPECT_EQ(ReducirTexto("CAPITULO I\r\nEra.\r\nCAPITULO II\r\nFin.\r\n", "t.txt"),
            "\r\rCAPITULO I\rEra.\r\rCAPITULO II\rFin.\r\r");
}

// Numbers and separators inside a line: a page number after two blanks
// before a capital, a pair of numbers, a run of five or more equal signs.
TEST(ReducirTexto, NumbersAndSeparatorsInsideLines) {
  struct Case {
    const char* texto;
    const char* esperado;
  } cases[] = {
      {"la casa  134 Entonces vino.\r\n", "la casa Entonces vino.\r\r"},
      {"Mapa 12 34 del puerto.\r\n", "Mapa del puerto.\r\r"},
      {"En 1805 hubo guerra.\r\n", "En 1805 hubo guerra.\r\r"},
      {"Uno ===== dos ... tres.\r\n", "Uno dos ... tres.\r\r"},
      {"Precio 3,50 y 4 reales.\r\n", "Precio 3,50 y 4 reales.\r\r"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReducirTexto(c.texto, "t.txt"), c.esperado) << c.texto;
}

// A line of 1.5 MB cluttered with numbers and separators is cleaned in
// one walk: a tenth of a second, where removing each piece in place (the
// rest of the line moved every time) takes seconds.
TEST(ReducirTexto, LongClutteredLinesTakeLinearTime) {
  std::string linea = "Texto ";
  for (size_t i = 0; i < 100000; ++i) linea += "1 2 3 ----- 45 ";
  linea += "fin.\r\n";
  const auto inicio = std::chrono::steady_clock::now();
  EXPECT_EQ(ReducirTexto(linea, "t.txt").substr(0, 6), "Texto ");
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count(), 2.0);
}

// A real book: LF and CR LF copies give one result, each paragraph on one
// line ended by a lone CR, never three CRs in a row, no control bytes.
TEST(ReducirTexto, BookReducesTheSameWhateverItsLineEnds) {
  ORB_CORPUS_OR_SKIP(libro, "texts/es_trafalgar_galdos.cp1252.txt");
  std::string crlf;
  for (char c : libro) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  const std::string r = ReducirTexto(libro, "t.txt");
  EXPECT_EQ(r, ReducirTexto(crlf, "t.txt"));
  EXPECT_EQ(r.find('\n'), std::string::npos);
  EXPECT_EQ(r.find("\r\r\r"), std::string::npos);
  for (char c : r) EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\r') << int(c);
  EXPECT_LT(r.size(), libro.size());
  // The book's wrapped lines are joined: far fewer lines than it had.
  const auto lineas = [](const std::string& s, char fin) { return std::count(s.begin(), s.end(), fin); };
  EXPECT_LT(lineas(r, '\r') * 3, lineas(libro, '\n'));
  EXPECT_NE(r.find("Se me permitir\xE1 que antes de referir el gran suceso de que fui testigo, diga algunas palabras"),
            std::string::npos);
}

TEST(RedTamTxtAnsi, ReplacesTheTextInOneStep) {
  const fs::path dir = fs::temp_directory_path() / ("redtam_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string ruta = (dir / "libro.txt").string();
  std::ofstream(ruta, std::ios::binary) << "Una l\xED" "nea\r\npartida.\r\n";
  EXPECT_EQ(RedTamTxtAnsi(ruta), ruta);
  std::ifstream in(ruta, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "Una l\xED" "nea partida.\r\r");
  EXPECT_FALSE(fs::exists(dir / "libro.@"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace text
