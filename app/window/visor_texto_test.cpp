/*
 * Checks the editor's text rules without a display: decoding and re-encoding file bytes, the
 * cursor share, find and replace with the dialog options, the summary paragraph and its file, and
 * saving over a read-only file or under a file size limit. Each test feeds literal texts and
 * compares the answers with worked values.
 */
#include "app/window/visor_texto.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/core/test_folder.h"
#include "platform/file_size_limit.h"

namespace app::visor {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode, so CR LF and high bytes come back unchanged for exact comparison.
std::string Leer(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each file comes back byte for byte: encoding and line ends as they were.
TEST(VisorTexto, FilesRoundTripInTheirEncodingAndLineEnds) {
  struct Case {
    std::string bytes;
    Codificacion codificacion;
    FinDeLinea fin;
    QString texto;
  } cases[] = {
      {"ni\xF1o\r\nfin\r\n", Codificacion::kAnsi, FinDeLinea::kCrLf, QStringLiteral(u"niño\nfin\n")},
      {"ni\xC3\xB1o\nfin", Codificacion::kUtf8, FinDeLinea::kLf, QStringLiteral(u"niño\nfin")},
      {"Un p\xE1rrafo.\rOtro.\r", Codificacion::kAnsi, FinDeLinea::kCr, QStringLiteral(u"Un párrafo.\nOtro.\n")},
      {std::string("MZ\0\0\x90\x81\xFF\n", 8), Codificacion::kAnsi, FinDeLinea::kLf,
       QString::fromUtf16(u"MZ\0\0\u0090\u0081\u00FF\n", 8)},  // a binary file: NUL does not cut it
      {"", Codificacion::kAnsi, FinDeLinea::kCrLf, QString()},
  };
  // Each case is decoded and its form checked, then encoded again with the detected encoding and
  // line end; the last check demands the original bytes, so detection and encoding must agree.
  for (const Case& c : cases) {
    const TextoArchivo t = Decodificar(c.bytes);
    EXPECT_EQ(t.texto, c.texto) << c.bytes;
    EXPECT_EQ(t.codificacion, c.codificacion) << c.bytes;
    EXPECT_EQ(t.fin, c.fin) << c.bytes;
    EXPECT_EQ(Codificar(t.texto, t.codificacion, t.fin), c.bytes);
  }
}

TEST(VisorTexto, CursorShareCountsLineEndsAsTwo) {
  const QString texto = QStringLiteral("ab\ncd");  // "ab\r\ncd": 6
  EXPECT_EQ(PorcentajeCursor(texto, 0), 0);
  EXPECT_EQ(PorcentajeCursor(texto, 3), 66);  // before 'c': 4 of 6
  // The end of "ab\ncd" is 5 on the text and 6 on the CR LF form: 600 / 6 = 100.
  EXPECT_EQ(PorcentajeCursor(texto, texto.size()), 100);
  EXPECT_EQ(PorcentajeCursor(QString(), 0), 0);  // an empty text is no division by zero
  EXPECT_EQ(CursorEn(0), "Cursor en 0%");
}

TEST(VisorTexto, FindInBothDirectionsWithTheOptions) {
  const QString t = QStringLiteral(u"Casa casamiento CASA\n@@@\nuno\n@@@\ndos");
  OpcionesBusqueda o;
  // Case is ignored by default, so "Casa" at 0 matches; from 1 the next match is inside
  // "casamiento" at 5.
  EXPECT_EQ(Buscar(t, QStringLiteral("casa"), 0, o), 0);
  EXPECT_EQ(Buscar(t, QStringLiteral("casa"), 1, o), 5);
  o.palabra_completa = true;
  EXPECT_EQ(Buscar(t, QStringLiteral("casa"), 1, o), 16);
  o.mayusculas = true;
  // Whole words stay on, so "casamiento" is skipped and "CASA" at 16 was the match; with case
  // matched as well, neither "Casa" nor "CASA" counts.
  EXPECT_EQ(Buscar(t, QStringLiteral("casa"), 0, o), -1);
  o = {};
  // The heading marks, forward and back from between them.
  const qsizetype primera = t.indexOf(kMarcaTitular);
  const qsizetype segunda = t.indexOf(kMarcaTitular, primera + 1);
  EXPECT_EQ(Buscar(t, kMarcaTitular, primera + kMarcaTitular.size(), o), segunda);
  o.abajo = false;
  // The marks start at 20 and 28. Upwards a match must end at or before `desde`: from 28 the mark
  // at 20 ends at 25, but from 20 no mark ends in time.
  EXPECT_EQ(Buscar(t, kMarcaTitular, segunda, o), primera);
  EXPECT_EQ(Buscar(t, kMarcaTitular, primera, o), -1);
  EXPECT_EQ(Buscar(t, QString(), 3, o), -1);
}

TEST(VisorTexto, ReplaceGoesOnAfterTheInsertedText) {
  struct Case {
    const char16_t* texto;
    const char* que;
    const char* por;
    qsizetype desde;
    const char16_t* esperado;
    int veces;
  } cases[] = {
      {u"a b a", "a", "aa", 0, u"aa b aa", 2},                          // ends
      {u"uno\n\ndos\n\ntres", "^p^p", "^p", 0, u"uno\ndos\ntres", 2},  // paragraphs joined
      {u"a a a", "a", "b", 2, u"a b b", 2},                             // from the cursor on
      {u"x", "y", "z", 0, u"x", 0},
  };
  for (const Case& c : cases) {
    QString t = QString::fromUtf16(c.texto);
    // Default options search downwards, ignoring case and inside words; ConFinesDeLinea turns
    // "^p^p" into two line ends.
    EXPECT_EQ(Reemplazar(t, ConFinesDeLinea(c.que), ConFinesDeLinea(c.por), c.desde, {}), c.veces) << c.que;
    EXPECT_EQ(t, QString::fromUtf16(c.esperado)) << c.que;
  }
  EXPECT_EQ(SeEfectuaron(2), "Se efectuaron 2 reemplazos");
}

TEST(VisorTexto, TheSummaryParagraph) {
  const QString t = QStringLiteral("Primero.\nUna frase\nque sigue.\nSin punto\n");
  EXPECT_EQ(ParrafoEn(t, 2), QStringLiteral("Primero."));
  // The line ends lie at 8, 18, 29 and 39; from 12 the paragraph starts at 9 and runs past 18 to
  // the period ending its line at 28.
  EXPECT_EQ(ParrafoEn(t, 12), QStringLiteral("Una frase\nque sigue."));  // runs on to the period
  EXPECT_EQ(ParrafoEn(t, 33), QStringLiteral("Sin punto"));
  EXPECT_EQ(ParrafoEn(t, 8), std::nullopt);  // between two paragraphs
  // Position 40 is the end of the text, not a line end, so an empty paragraph comes back rather
  // than nothing.
  EXPECT_EQ(ParrafoEn(t, t.size()), QString());  // at the very end: nothing to take
  // With no line end before it, the paragraph starts at 0, so the end position 13 still takes the
  // whole line.
  EXPECT_EQ(ParrafoEn(QStringLiteral("fin sin salto"), 13), QStringLiteral("fin sin salto"));

  TestFolder dir;
  const std::string resumen = dir.File("prog/texto/resumen.txt");
  EXPECT_TRUE(AnadirAResumen(resumen, QStringLiteral(u"Un párrafo.")));
  EXPECT_TRUE(AnadirAResumen(resumen, QStringLiteral("Otro.")));
  // Each paragraph is followed by two CR LF, and á is one Windows-1252 byte.
  EXPECT_EQ(Leer(resumen), "Un p\xE1rrafo.\r\n\r\nOtro.\r\n\r\n");
  // The folder would have to be made inside the file resumen.txt, so the append fails.
  EXPECT_FALSE(AnadirAResumen(dir.File("prog/texto/resumen.txt/no"), QStringLiteral("x")));
}

TEST(VisorTexto, SavingReplacesTheFileOrLeavesItWhole) {
  TestFolder dir;
  const std::string ruta = dir.Write("libro.txt", "viejo\r\n");
  // Only owner read is left, so the save must make the file writable first.
  fs::permissions(ruta, fs::perms::owner_read);
  EXPECT_TRUE(GuardarBytes(ruta, "nuevo\r\n"));
  EXPECT_EQ(Leer(ruta), "nuevo\r\n");
  // A full disk: the save fails and the old text stays whole.
  EXPECT_EXIT(
      {
        if (platform::LimitFileSize(4) != 0) std::exit(2);
        std::exit(GuardarBytes(ruta, "un texto mucho m\xE1s largo\r\n") ? 3 : 0);
      },
      testing::ExitedWithCode(0), "");
  // The size limit held only in the death test's child, which exits 0 only when the save failed, 3
  // when it succeeded and 2 when LimitFileSize returned nonzero; the parent then finds the earlier
  // text unchanged.
  EXPECT_EQ(Leer(ruta), "nuevo\r\n");
}

}  // namespace
}  // namespace app::visor
