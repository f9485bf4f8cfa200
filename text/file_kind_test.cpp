/*
 * Tests KindOfContent on contents held in memory and TipoDeArchivo on files written to a temporary
 * folder for each process. It also tests UTF-8 detection and, when a shared corpus folder exists,
 * a set of real documents. Each case table pairs a content or a file with the kind expected for
 * it. The fixture creates its folder before each file test and removes it afterwards.
 */
#include "text/file_kind.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace text {
namespace {

namespace fs = std::filesystem;

// Concatenates piece `times` times; zero times gives an empty string.
std::string Repeat(std::string_view piece, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// About 17 KB of plain Spanish ANSI text with CR LF line ends.
std::string LongAnsiText() {
  // Each line is 81 bytes and there are 230 of them, so 18630 bytes in all. That is past
  // kKindSniffBytes (16641), so anything appended after this text is never examined.
  return Repeat("En un lugar de la Mancha, de cuyo nombre no quiero acordarme, viv\xED" "a un hidalgo.\r\n", 230);
}

// `what` labels the row in a failure message.
struct Case {
  const char* what;
  std::string content;
  std::string kind;
};

TEST(FileKindTest, ContentRules) {
  // Lines are capped at 256 bytes, so 254 'x' leave "<s" on one line and "mil>" on the next, and
  // the mark is lost; with 250 'x' the mark stays whole. HTML counts lines that carry a mark, not
  // the marks themselves, so a single line with three marks counts once.
  const Case cases[] = {
      {"empty", "", ""},
      {"plain ANSI", "Hola, \xBFqu\xE9 tal? \xC1rbol, ni\xF1o.\r\n", ""},
      {"long ANSI text", LongAnsiText(), ""},
      {"marks past the limit are not seen", LongAnsiText() + "<smil>\r\n", ""},
      {"smil", "<?xml version=\"1.0\"?>\n<SMIL>\n<head>", "smi"},
      {"html: three marked lines", "<html>\n<HEAD>\n<title>x</title>\n</head>\n<body bgcolor=white>\n", "htm"},
      {"html: one mark per line", "<head><title>x</title></head><body>\n", ""},
      {"html: two marked lines in 5 KB", "<head>\n<title>x</title>\n" + Repeat("texto sin marcas\n", 300), ""},
      {"rtf", "{\\rtf1\\ansi\\deff0 {\\fonttbl}}", "rtf"},
      {"rtf only on line 1", "\r\n{\\rtf1\\ansi}", ""},
      {"pdf", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj", "pdf"},
      {"pdf only on line 1", "hola\n%PDF-1.4\n", ""},
      {"word binary", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10), "doc"},
      {"riff has no kind of its own", std::string("RIFF\x24\x08\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0", 24), "bin"},
      {"riff with text only", "RIFF de texto\r\n", ""},
      {"coded byte", "dato=x#65x fin\n", "bin"},
      {"coded byte, four digits at most", "a#0065a\n", "bin"},
      {"coded byte, fifth digit", "a#00065a\n", ""},
      {"coded byte above 255", "x#256x\n", ""},
      {"coded byte, different ends", "x#65y\n", ""},
      {"coded byte after a blank", "a #65 \n", ""},
      {"two control bytes in a line", "abc\x01 def\x02\n", "bin"},
      {"0xFF counts as control", "\xFF\xFF\n", "bin"},
      {"one control byte per line", "abc\x01\ndef\x1A\n", ""},
      {"bytes that never count", std::string("a\0b\t\x0B\x0C\x0E\x0F", 8), ""},
      {"dos letters", "Espa\xA4" "a y Per\xA3\r\n", "asc"},
      {"dos 0xA1 alone is not enough", "Mar\xA1" "a dijo\r\n", ""},
      {"dos 0x82", "caf\x82\n", "asc"},
      {"braille code", "{hola, #b veces.\r\n  {el mundo\r\n", "bra"},
      {"braille needs the hint on the first text line", "hola, 2 veces.\r\n{el mundo\r\n", ""},
      {"line cap splits a mark", Repeat("x", 254) + "<smil>", ""},
      {"line under the cap", Repeat("x", 250) + "<smil>", "smi"},
  };
  for (const Case& c : cases) EXPECT_EQ(KindOfContent(c.content), c.kind) << c.what;
}

// Shows that bytes past the sniff limit cannot change the kind.
TEST(FileKindTest, OnlyTheFirstBytesCount) {
  // Lines are capped at 256 bytes, so the limit is met at most 257 bytes past
  // 16384 bytes: anything later must not change the answer.
  const std::string head = Repeat("una l\xEDnea corriente\r\n", 900);
  // 900 lines of 21 bytes give 18900 bytes, which is beyond the limit.
  ASSERT_GT(head.size(), kKindSniffBytes);
  // These two control bytes would give "bin" if they were ever examined.
  EXPECT_EQ(KindOfContent(head + "\x01\x01\n"), "");
  const std::string long_lines = Repeat("z", 16384 - 10) + "\n" + Repeat("y", 250) + "<smil>";
  // The 16374 'z' are read as 63 capped pieces plus a 246-byte line, which puts pos at 16375. The
  // next line of 256 bytes is checked for "<smil>" before the give-up test runs.
  EXPECT_EQ(KindOfContent(long_lines), "smi");  // the line that crosses the limit is still looked at
  // long_lines is 16631 bytes, within kKindSniffBytes, so cutting it to that length keeps the
  // deciding line whole.
  EXPECT_EQ(KindOfContent(long_lines.substr(0, kKindSniffBytes)), "smi");
}

class FileKindFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run at the same time in separate
    // folders.
    dir_ = fs::temp_directory_path() / ("file_kind_test_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  // Removes the folder together with every file written into it.
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before anything reads it.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  fs::path dir_;
};

TEST_F(FileKindFileTest, ReadsFilesByContent) {
  EXPECT_EQ(TipoDeArchivo((dir_ / "missing.txt").string()), "");
  // A path that names a folder also answers empty.
  EXPECT_EQ(TipoDeArchivo(dir_.string()), "");
  EXPECT_EQ(TipoDeArchivo(Write("libro.txt", "{\\rtf1\\ansi hola}")), "rtf");
  // An empty file leaves an empty head, and an empty head has no kind.
  EXPECT_EQ(TipoDeArchivo(Write("vacio.doc", "")), "");
  // A large file whose distinguishing bytes lie past the limit.
  EXPECT_EQ(TipoDeArchivo(Write("grande.txt", LongAnsiText() + Repeat("caf\x82\n", 100000))), "");
}

TEST(FileKindTest, Utf8TextIsNeverDosText) {
  // "à" is C3 A0 in UTF-8, and A0 is the DOS "á".
  EXPECT_EQ(KindOfContent("Voil\xC3\xA0 un texte.\r\n"), "");
  // 0xA4 cannot begin a UTF-8 sequence, so the text is not UTF-8 and its DOS letter bytes are
  // counted.
  EXPECT_EQ(KindOfContent("Espa\xA4" "a, \xA0rbol.\r\n"), "asc");  // DOS text is not valid UTF-8
  EXPECT_EQ(KindOfContent("<html>\n<head>\n<title>\xC3\xA0</title>\n<body>\n"), "htm");
  // A sequence cut short by the end passes. A 0xC0 lead, a surrogate (ED A0 80) and a value above
  // U+10FFFF (F4 90 80 80) all fail.
  const std::pair<std::string, bool> cases[] = {
      {"a\xC3\xA1" "b", true}, {"plain ASCII", false}, {"a\xE1" "b", false},
      {"cut \xE2\x82", true},  // a sequence cut by the end of a file's head
      {"\xC0\xAF", false},     // overlong
      {"\xED\xA0\x80", false}, // surrogate
      {"\xF4\x90\x80\x80", false},
  };
  // The bytes themselves are printed with a failure.
  for (const auto& [bytes, utf8] : cases) EXPECT_EQ(EsUtf8Multibyte(bytes), utf8) << bytes;
}

// Real documents made by word processors, TeX, web sites and iconv.
TEST(FileKindCorpusTest, RealDocumentsClassify) {
  // ORB_SHARED_DIR is a macro this test expects at compile time.
  const fs::path docs = fs::path(ORB_SHARED_DIR) / "corpus";
  // The test is skipped, not failed, when the corpus is absent.
  if (!fs::is_directory(docs)) GTEST_SKIP() << "shared corpus not found at " << docs;
  const std::pair<const char*, const char*> cases[] = {
      {"docs/pdf/es-apuntes-fis-pdftex.pdf", "pdf"},
      {"docs/pdf/es-apuntes-so-xetex.pdf", "pdf"},
      {"docs/pdf/es-manual-word2016.pdf", "pdf"},
      {"docs/doc/en-revisions-unicode.doc", "doc"},
      {"docs/doc/zh-wps-fastsaved.doc", "doc"},
      {"docs/doc/fr-tables-fields-headers.doc", "doc"},
      {"docs/rtf/es-licencia-word2013.rtf", "rtf"},
      {"docs/rtf/xx-unicode-uc.rtf", "rtf"},
      {"docs/html/es-quijote-entities.htm", "htm"},
      {"docs/html/es-quijote-latin1.htm", "htm"},
      {"docs/html/es-tutorial-python-controlflow.html", "htm"},
      {"docs/cp850/es-quijote-cap1-8-dos850.txt", "asc"},
      {"texts/es_trafalgar_galdos.cp850.txt", "asc"},
      {"texts/es_trafalgar_galdos.cp1252.txt", ""},
      {"texts/es_trafalgar_galdos.utf8.txt", ""},
      {"docs/html/es-wikipedia-sarmiento.html", "htm"},
      {"daisy/en-daisy-brochure/d202_1.smil", "smi"},
      {"daisy/en-daisy-brochure/ncc.html", "htm"},
      {"daisy/en-daisy-brochure/d200003.mp3", "bin"},
  };
  // Each file is judged only through TipoDeArchivo, so only its first bytes decide.
  for (const auto& [file, kind] : cases) EXPECT_EQ(TipoDeArchivo((docs / file).string()), kind) << file;
}

}  // namespace
}  // namespace text
