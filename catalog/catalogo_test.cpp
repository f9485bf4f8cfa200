/*
 * Tests catalogue recognition, UTF-8 to Windows-1252 conversion, record extraction for both
 * formats, sorting, progress calls and the file conversion. The one-pass RegistrosNumerados is
 * checked against referencia::RegistrosNumerados on a fixed catalogue and on generated texts. The
 * Carpeta fixture gives each test a fresh temporary folder, and the file tests run
 * ObtenerDatosCatalogo there to check the ".dc" written and whether the source stays.
 */
#include "catalog/catalogo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "catalog/reference_loop.h"

namespace catalog {
namespace {

namespace fs = std::filesystem;

// A numbered catalogue: a duplicate title (other case, dropped with its CD
// count consumed), an author "-", an empty author, a 3-CD work, trailing
// blanks after a title.
const std::string kNumerado =
    "Cat\xE1logo de obras DAISY\r\n"
    "\r\n"
    "T\xEDtulo: Zapatos rojos\r\n"
    "Autor/es: P\xE9rez, Ana\r\n"
    "N.Obra BIFLOS: 1234 \r\n"
    "Soporte: 2 cd\r\n"
    "\r\n"
    "T\xEDtulo:  \xE1rbol de la vida  \r\n"
    "Autor/es: -\r\n"
    "N.Obra BIFLOS: 1300\r\n"
    "Soporte: 1 cd\r\n"
    "\r\n"
    "T\xEDtulo: ZAPATOS ROJOS\r\n"
    "Autor/es: Otro\r\n"
    "N.Obra BIFLOS: 1400\r\n"
    "Soporte: 3 cd\r\n"
    "\r\n"
    "T\xEDtulo: Bosque\r\n"
    "Autor/es:\r\n"
    "N.Obra BIFLOS: 1500\r\n"
    "Soporte: 3 cd\r\n";

// The other format, in blocks of eight lines; the second block is a "tfl"
// file, the third a web page, the fourth is not corrected.
std::string Bloque(const std::string& autor, const std::string& titulo, const std::string& formato,
                   const std::string& corregido) {
  // Eight lines per block: code, author, title, format, correction state, then three filler lines
  // ending in "KBytes"; "C\xF3" "digo" is split because 'd' is a hex digit and would otherwise
  // extend the escape.
  return "C\xF3" "digo: 77\r\n" + autor + "\r\nT\xEDtulo: " + titulo + "\r\n" + formato + "\r\n" + corregido +
         "\r\nEditorial\r\nA\xF1o\r\n120 KBytes\r\n";
}
// Expected outcome: only "El mar" and "Agua" survive; the tfl, web and "Pendiente" blocks are
// skipped, "el MAR" repeats "El mar" in another case, and the leading blanks and trailing comma of
// "  García, Luis," are dropped.
const std::string kTiflo = "Listado\r\n" + Bloque("  Garc\xED" "a, Luis,", "El mar", "Formato txt", "Corregido: s\xED") +
                           Bloque("Ruiz,", "Libro tfl", "Formato tfl", "Corregido") +
                           Bloque("Ruiz,", "Libro web", "pagina.html", "Corregido") +
                           Bloque("Ruiz,", "Sin corregir", "Formato txt", "Pendiente") +
                           Bloque("Vega, Eva,", "el MAR", "Formato txt", "Corregido") +
                           Bloque("Vega, Eva,", "Agua", "Formato txt", "Corregido");

TEST(EsCatalogo, RecognisesBothFormatsAndRejectsNearMisses) {
  const std::string autor = "Autor/es: Ana\r\n";
  const std::string titulo = "T\xEDtulo: Libro\r\n";
  // Each case carries a name streamed into the failure message; the NUL case passes its length (13
  // bytes of title line plus 14 of author line, 27) because the const char* constructor would stop
  // at the first NUL.
  struct Caso {
    const char* nombre;
    std::string texto;
    bool esperado;
  } casos[] = {
      {"numerado", kNumerado, true},
      {"autor tras una linea corta", titulo + "x\r\n\r\n" + autor, true},
      {"titulo vacio", "T\xEDtulo:   \r\n" + autor, false},
      {"autor vacio", titulo + "Autor/es:   \r\n", false},
      {"siguiente linea sin autor", titulo + "Editorial\r\n" + autor, false},
      {"titulo al final", autor + "T\xEDtulo: x", false},
      {"marcas al final del todo", "Autor/es:T\xEDtulo:", false},
      {"otro formato", kTiflo, true},
      {"KBytes una linea antes", "C\xF3" "digo: 1\r\nAna,\r\nT\xEDtulo: X\r\n\r\n\r\n\r\n120 KBytes\r\n\r\n", false},
      {"autor solo una coma", "C\xF3" "digo: 1\r\n ,\r\nT\xEDtulo: X\r\n\r\n\r\n\r\n\r\nKBytes\r\n", false},
      {"vacio", "", false},
      {"solo marcas", "Autor/es:\r\nC\xF3" "digo: ", false},
      {"pagina web", "<html><body>T\xEDtulo: nada</body></html>", false},
      {"numerado en UTF-8", TextoDeCatalogo("T\xC3\xADtulo: \xC3\x89xodo\nAutor/es: Ana\n"), true},
      {"con NUL", std::string("T\xEDtulo: a\0b\r\nAutor/es: c\0\r\n", 27), true},
  };
  for (const Caso& c : casos) EXPECT_EQ(EsCatalogo(c.texto), c.esperado) << c.nombre;
}

TEST(TextoDeCatalogo, TurnsUtf8IntoWindows1252) {
  // A three-byte character that Windows-1252 holds becomes its single byte, while one it lacks
  // becomes "?".
  EXPECT_EQ(TextoDeCatalogo("T\xC3\xADtulo: \xE2\x82\xAC \xE4\xB8\x80"), "T\xEDtulo: \x80 ?");
  // The byte-order mark alone makes the text UTF-8, and it is removed.
  EXPECT_EQ(TextoDeCatalogo("\xEF\xBB\xBFN.Obra"), "N.Obra");
  // Already Windows-1252 (not valid UTF-8): untouched.
  EXPECT_EQ(TextoDeCatalogo("T\xEDtulo: \xE1rbol"), "T\xEDtulo: \xE1rbol");
}

TEST(Registros, NumberedCatalogueGivesSortedDcBytes) {
  std::vector<std::string> r = ObtenerRegistros(kNumerado);
  EXPECT_EQ(r, referencia::RegistrosNumerados(kNumerado));
  OrdenarRegistros(r);
  // Sorted result: "Bosque" has an empty author between 7F and 01, the "-" author becomes
  // "Desconocido", the blank after 1234 and around the title are trimmed, and "ZAPATOS ROJOS" is
  // gone with its 3 CDs; "\xE1rbol" sorts last since 0xE1 lies above every ASCII letter.
  EXPECT_EQ(ContenidoDc(r),
            "Bosque\x7F\x01" "1500_3\r\n"
            "Zapatos rojos\x7FP\xE9rez, Ana\x01" "1234_2\r\n"
            "\xE1rbol de la vida\x7F" "Desconocido\x01" "1300_1\r\n");
}

TEST(Registros, OtherFormatSkipsTflWebPagesAndUncorrectedEntries) {
  EXPECT_EQ(ObtenerRegistros(kTiflo),
            (std::vector<std::string>{"El mar\x7FGarc\xED" "a, Luis", "Agua\x7FVega, Eva"}));
}

TEST(Registros, BadInputGivesNoGarbage) {
  // A number without title or CD count gives no record; one with a title
  // but no CDs keeps an empty count.
  EXPECT_TRUE(ObtenerRegistros("Autor/es: x\r\nN.Obra BIFLOS: 5\r\n").empty());
  // The title after the number still forms a record, and the count is empty because no " cd"
  // follows, giving "5_".
  EXPECT_EQ(ObtenerRegistros("Autor/es: Ana\r\nN.Obra BIFLOS: 5\r\nT\xEDtulo: A"),
            std::vector<std::string>{"A\x7F" "Ana\x01" "5_"});
  // Markers at the very end and a long line read nothing past the text.
  EXPECT_TRUE(ObtenerRegistros("Autor/es:N.Obra BIFLOS:").empty());
  std::string largo;
  for (int i = 0; i < 200; ++i) largo += "N.Obra BIFLOS: 1 cd\n";
  // 200 numbers but one title give one record; the ten-million-byte title makes any read past the
  // end likely to surface.
  largo += "Autor/es: A\nT\xEDtulo: " + std::string(10'000'000, 'x');
  EXPECT_EQ(ObtenerRegistros(largo).size(), 1u);
  EXPECT_TRUE(ObtenerRegistros("C\xF3" "digo: 1").empty());
}

TEST(Registros, ProgressEveryFiftyRecords) {
  std::string t = "Autor/es: A\r\n";
  for (int i = 0; i < 120; ++i) t += "N.Obra BIFLOS: " + std::to_string(i) + "\r\nT\xEDtulo: T" + std::to_string(i) + "\r\n";
  int tonos = 0;
  RegistrosNumerados(t, [&] { ++tonos; });
  // 120 records sound a tone at record 50 and at record 100, two in all.
  EXPECT_EQ(tonos, 2);
}

TEST(Orden, IgnoresWindows1252CaseWithByteOrderAsTieBreak) {
  std::vector<std::string> r = {"b", "\xC9mile", "a", "B", "\xE9mile", "A"};
  OrdenarRegistros(r);
  // Case is ignored first ('b' before 0xC9), then byte order puts 'A' (41) before 'a' (61) and
  // 0xC9 before 0xE9.
  EXPECT_EQ(r, (std::vector<std::string>{"A", "a", "B", "b", "\xC9mile", "\xE9mile"}));
}

// The one-pass conversion against the plain loop on generated catalogues:
// titles holding " cd", fields missing, markers in odd orders.
TEST(Registros, OnePassMatchesTheReferenceLoop) {
  const std::vector<std::string> piezas = {
      "N.Obra BIFLOS: 1", "N.Obra BIFLOS:  22 ", "N.Obra BIFLOS:", " cd", "3 cd", "12 cd", "T\xEDtulo: Uno",
      "T\xEDtulo: a 2 cd b", "T\xEDtulo: UNO", "T\xEDtulo:", "Autor/es: Ana", "Autor/es: -", "Autor/es:", "Autor/es: x ",
      "\r\n", "\n", "\r", std::string(1, '\0'), "\x0D\x0A", " ", "cd", "N.Obra", "\xFF", "_",
  };
  // A fixed seed makes every generated case the same on each run, so a failing case number can be
  // reproduced.
  std::mt19937 gen(20260);
  for (int n = 0; n < 3000; ++n) {
    std::string t = "Autor/es:";
    int largo = std::uniform_int_distribution<int>(0, 60)(gen);
    for (int i = 0; i < largo; ++i) t += piezas[std::uniform_int_distribution<size_t>(0, piezas.size() - 1)(gen)];
    // ASSERT stops at the first mismatch, whose index is printed.
    ASSERT_EQ(RegistrosNumerados(t), referencia::RegistrosNumerados(t)) << "caso " << n;
  }
}

class Carpeta : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders,
    // and remove_all clears anything left by an earlier run.
    dir_ = fs::path(testing::TempDir()) / ("catalogo_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Escribir(const std::string& nombre, const std::string& bytes) {
    // Binary mode keeps CR LF and the high bytes exactly as given.
    std::ofstream(dir_ / nombre, std::ios::binary) << bytes;
    return (dir_ / nombre).string();
  }
  std::string Leer(const std::string& nombre) {
    std::ifstream in(dir_ / nombre, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir_;
};

TEST_F(Carpeta, ConversionWritesTheDcThenDeletesTheSource) {
  std::string origen = Escribir("obras.txt", kNumerado);
  // With only owner_read, deleting the source tests that the conversion makes it writable first.
  fs::permissions(origen, fs::perms::owner_read);
  ResultadoConversion r = ObtenerDatosCatalogo(origen, dir_.string());
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.registros, 3u);
  EXPECT_TRUE(r.origen_borrado);
  EXPECT_FALSE(fs::exists(origen));
  // Nine bytes: "Bosque" (6), 7F, 01 and the first digit of 1500.
  EXPECT_EQ(Leer("obras.dc").substr(0, 9), "Bosque\x7F\x01" "1");
}

TEST_F(Carpeta, TextWithoutRecordsIsDeletedWithoutDc) {
  std::string origen = Escribir("pagina.htm", "<html>Autor/es:</html>");
  ResultadoConversion r = ObtenerDatosCatalogo(origen, dir_.string());
  EXPECT_EQ(r.error, 0);
  EXPECT_TRUE(r.ruta_dc.empty());
  EXPECT_FALSE(fs::exists(origen));
  EXPECT_FALSE(fs::exists(dir_ / "pagina.dc"));
}

TEST_F(Carpeta, SourceStaysWhenTheDcCannotBeWritten) {
  std::string origen = Escribir("obras.txt", kNumerado);
  // A folder already named "obras.dc" makes the write fail, so the source must remain untouched.
  fs::create_directory(dir_ / "obras.dc");
  ResultadoConversion r = ObtenerDatosCatalogo(origen, dir_.string());
  EXPECT_NE(r.error, 0);
  EXPECT_FALSE(r.origen_borrado);
  EXPECT_EQ(Leer("obras.txt"), kNumerado);
}

TEST_F(Carpeta, NumberedCatalogueNamedDcIsNotLost) {
  std::string origen = Escribir("obras.dc", kNumerado);
  ResultadoConversion r = ObtenerDatosCatalogo(origen, dir_.string());
  EXPECT_EQ(r.error, 0);
  // Source and output share the path "obras.dc", so the converted file is kept rather than deleted
  // as the source.
  EXPECT_TRUE(fs::exists(origen));
  EXPECT_EQ(Leer("obras.dc").substr(0, 6), "Bosque");
}

}  // namespace
}  // namespace catalog
