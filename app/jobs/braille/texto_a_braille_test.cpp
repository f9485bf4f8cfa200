/*
 * Tests TextoABraille over a scratch origin folder, and TextoABrailleArchivo on its own. The
 * checks cover the page layout at the width the Braille setting picks, the button captions of both
 * passes and the single end cue. They also cover the empty-folder dialog, and a failed write that
 * leaves both the source and the old ".bra" untouched.
 */
#include "app/jobs/braille/texto_a_braille.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>

#include "app/core/orbaline_error.h"
#include "app/jobs/braille/braille_test_services.h"
#include "app/jobs/braille/texto_a_braille_archivo.h"
#include "app/jobs/texto_a_ansi.h"
#include "platform/file_size_limit.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Splits on CRLF; any text after the last CRLF is dropped.
std::vector<std::string> Lines(const std::string& code) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = code.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(code.substr(start, end - start));
  }
  return lines;
}

// Pages of 28 lines whose lines keep within the width; a line is longer only
// when it holds one word too long for any line.
void ExpectPages(const std::string& code, size_t columns) {
  // For example, at 34 columns every line with i % 28 == 27 is the page line of 33 characters, its
  // first non-space character being '#'. Any other line over 32 characters may hold only one word.
  const std::vector<std::string> lines = Lines(code);
  // More than 28 lines, so at least one page line is checked.
  ASSERT_GT(lines.size(), 28u);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (i % 28 == 27) {
      EXPECT_EQ(line.size(), columns - 1) << i;
      EXPECT_EQ(line.find_first_not_of(' '), line.find('#')) << i;
    } else if (line.size() > columns - 2) {
      EXPECT_EQ(line.find(' ', 1), std::string::npos) << i << ": " << line;
    }
  }
}

using TextoABrailleTest = BrailleJobTest;

TEST_F(TextoABrailleTest, EveryTextOfTheFolderGetsItsBrailleFile) {
  NeedsCorpus();
  if (IsSkipped()) return;  // the helper skipped the test
  Copiar(kCorpus / "docs/html/es-quijote-latin1.htm", "pagina.htm");
  Copiar(kCorpus / "docs/cp850/es-quijote-cap1-8-dos850.txt", "dos");
  dir_.Write("origen/leeme.txt", "Un texto en Windows-1252 para el ni\xF1o.\r\n");
  const std::string braille = "  {la {u{n{e{s{c{o y la {o{n{u en #bjje.\r\n";
  dir_.Write("origen/codigo.bra", braille);
  // Setting 1 gives 42 columns.
  ajustes_.Braille = 1;

  // Three files: pagina, dos and leeme. codigo.bra is already code and is not counted.
  EXPECT_EQ(TextoABraille(servicios_, trabajos_, Origen(), dir_.File("destino")), 3);

  for (const char* name : {"pagina.bra", "dos.bra"}) ExpectPages(dir_.Read("origen/" + std::string(name)), 42);
  // At 42 columns, "ni7o." no longer fits on the first line and moves to a second line.
  EXPECT_EQ(dir_.Read("origen/leeme.bra"), "{un texto en {windows-#abeb para el\r\n ni7o.\r\n");
  EXPECT_EQ(dir_.Read("origen/codigo.bra"), braille);  // Braille code is not read back
  EXPECT_FALSE(fs::exists(Origen("codigo.txt")));
  EXPECT_NE(dir_.Read("origen/dos.bra").find("{mancha"), std::string::npos);

  // The ANSI pass counts its two files, then the Braille pass its three.
  EXPECT_EQ(botones_, (std::vector<std::string>{"1 de 2", "2 de 2", "C&onvertir", "1 de 3", "2 de 3", "3 de 3",
                                                "C&onvertir"}));
  const std::vector<std::string> cues = CueKinds();
  ASSERT_FALSE(cues.empty());
  EXPECT_EQ(cues.back(), "end-of-copy");
  EXPECT_EQ(std::count(cues.begin(), cues.end(), "end-of-copy"), 1);
  EXPECT_TRUE(dialogs_->asked().empty());
}

TEST_F(TextoABrailleTest, WidthFollowsTheSetting) {
  std::string text;
  // 200 sentences, so the code runs over several pages at either width.
  for (int i = 0; i < 200; ++i) text += "Palabra " + std::to_string(i) + " de la UNESCO y otras m\xE1s. ";
  dir_.Write("origen/largo.txt", text);
  for (int setting : {0, 1}) {
    ajustes_.Braille = setting;
    EXPECT_EQ(TextoABraille(servicios_, trabajos_, Origen(), dir_.File("destino")), 1);
    const std::string code = dir_.Read("origen/largo.bra");
    ExpectPages(code, setting ? 42 : 34);
    size_t longest = 0;
    for (const std::string& line : Lines(code)) longest = std::max(longest, line.size());
    // The longest line is the page line, 41 or 33 characters; text lines stay shorter.
    EXPECT_EQ(longest, setting ? 41u : 33u);  // the page lines
  }
}

TEST_F(TextoABrailleTest, EmptyFolderSaysSo) {
  EXPECT_EQ(TextoABraille(servicios_, trabajos_, Origen(), dir_.File("destino")), 0);
  ASSERT_EQ(dialogs_->asked().size(), 1u);
  EXPECT_EQ(dialogs_->asked()[0].text, "No hay archivos para convertir");
  EXPECT_EQ(CueKinds().back(), "end-of-copy");
}

TEST_F(TextoABrailleTest, FailedWriteKeepsSourceAndOldBrailleFile) {
  std::string libro;
  for (int i = 0; i < 500; ++i) libro += "palabra ";
  const std::string source = dir_.Write("origen/libro.txt", libro);
  dir_.Write("origen/libro.bra", "#b viejo\r\n");
  // The size limit of 1000 bytes is well below the Braille code of the 4000-byte text, so writing
  // the new ".bra" fails.
  rlimit before {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  ASSERT_EQ(platform::LimitFileSize(1000), 0);
  try {
    TextoABrailleArchivo(source, 34, 28);
    ADD_FAILURE() << "no error";
  } catch (const OrbalineError& e) {
    EXPECT_EQ(std::string(e.what()), "Imposible abrir [" + Origen("libro.bra") + "] para escritura");
  }
  // Restored before the remaining checks, so that later writes are not cut short.
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
  EXPECT_EQ(dir_.Read("origen/libro.bra"), "#b viejo\r\n");
  EXPECT_EQ(dir_.Read("origen/libro.txt"), libro);
  // Only the two files remain: no half-written ".bra" is left beside them.
  EXPECT_EQ(std::vector<std::string>({"libro.bra", "libro.txt"}).size(),
            static_cast<size_t>(std::distance(fs::directory_iterator(Origen()), {})));

  // Missing input; a text too short gives no file at all.
  try {
    TextoABrailleArchivo(Origen("nada.txt"), 34, 28);
    ADD_FAILURE() << "no error";
  } catch (const OrbalineError& e) {
    EXPECT_EQ(std::string(e.what()), "Imposible abrir [" + Origen("nada.txt") + "] para lectura");
  }
  // "\r\nab\r\n" is too short to give code: empty answer and no file.
  EXPECT_EQ(TextoABrailleArchivo(dir_.Write("origen/corto.txt", "\r\nab\r\n"), 34, 28), "");
  EXPECT_FALSE(fs::exists(Origen("corto.bra")));
}

}  // namespace
}  // namespace app
