/*
 * Runs TextoAANSI and its helpers over a temporary program folder, with an origin and a
 * destination beside it. The fixture wires recording doubles for dialogs, cues, the modal progress
 * window and the button caption, plus a joining waiter. Each test can then compare the origin's
 * names and contents after a run with the tones, captions and dialogs the reader met. NombrarTxt
 * and PdfAAnsi are also driven alone, and failures (a tool that cannot start, a refused volume, a
 * size limit, missing files, a damaged book) are checked to leave the sources as they were. Tests
 * that need the shared corpus, pdftotext or soffice skip when these are absent.
 */
#include "app/jobs/texto_a_ansi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "app/core/orbaline_error.h"
#include "app/core/test_folder.h"
#include "app/dispatch/test_doubles.h"
#include "app/dispatch/ventana.h"
#include "app/jobs/ansi_archivos.h"
#include "app/jobs/pdf_a_ansi.h"
#include "platform/file_size_limit.h"
#include "platform/program_search.h"
#include "text/books/test_zip.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Corpus roots under ORB_SHARED_DIR; NeedsCorpus skips a test when kDocs does not exist.
const fs::path kDocs = fs::path(ORB_SHARED_DIR) / "corpus/docs";
const fs::path kTexts = fs::path(ORB_SHARED_DIR) / "corpus/texts";

// The whole file as bytes, with no line-ending translation, for exact comparisons.
std::string Leer(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A set, so expected folder contents compare without depending on the folder's listing order.
std::set<std::string> Nombres(const std::string& carpeta) {
  std::set<std::string> nombres;
  for (const auto& e : fs::directory_iterator(carpeta)) nombres.insert(e.path().filename().string());
  return nombres;
}

// Records the PDF pass's window: each caption shown, each button text, and whether it was left
// open (Cerrar clears abierta).
class RecordingProgreso : public ProgresoModal {
 public:
  void Mostrar(const std::string& caption) override {
    abierta = true;
    captions.push_back(caption);
  }
  void Boton(const std::string& texto) override { botones.push_back(texto); }
  void Cerrar() override { abierta = false; }

  bool abierta = false;
  std::vector<std::string> captions;
  std::vector<std::string> botones;
};

// The job's services over a temporary program folder, an origin and a
// destination; the dialogs, cues and windows record what the reader met.
class TextoAAnsiTest : public testing::Test {
 protected:
  // pdftotext is looked up in the real search path and left empty when absent, which
  // NeedsPdfToText turns into a skip. Button captions land in botones_; window captions are
  // dropped.
  TextoAAnsiTest() {
    fs::create_directories(dir_.File("prog"));
    fs::create_directories(dir_.File("origen"));
    fs::create_directories(dir_.File("destino"));
    servicios_.dialogs = &dialogs_;
    servicios_.cues = &cues_;
    servicios_.waiter = &waiter_;
    servicios_.ajustes = &ajustes_;
    servicios_.layout = ProgramLayout::For(dir_.File("prog") + "/");
    servicios_.programas.pdftotext = platform::FindProgramInPath("pdftotext", platform::ProcessSearchPath());
    servicios_.ejecutor = &ejecutor_;
    servicios_.progreso_modal = &progreso_;
    servicios_.caption_boton = [this](const std::string& c) { botones_.push_back(c); };
    servicios_.caption_ventana = [](const std::string&) {};
  }

  // With no name, the origin folder itself.
  std::string Origen(const std::string& nombre = "") const {
    return nombre.empty() ? dir_.File("origen") : dir_.File("origen/" + nombre);
  }
  // Overwrites, so a test may copy onto a name already written; answers the copy's path.
  std::string Copiar(const fs::path& desde, const std::string& nombre) const {
    fs::copy_file(desde, Origen(nombre), fs::copy_options::overwrite_existing);
    return Origen(nombre);
  }
  // Default options: braille true and cierre true, so the end cue and the empty-folder box are
  // part of every run.
  int Convertir() { return TextoAANSI(servicios_, trabajos_, Origen(), dir_.File("destino")); }
  // GTEST_SKIP only leaves this helper, so callers test IsSkipped() and return themselves.
  void NeedsCorpus() const {
    if (!fs::exists(kDocs)) GTEST_SKIP() << "shared corpus absent: " << kDocs;
  }
  void NeedsPdfToText() const {
    if (servicios_.programas.pdftotext.empty()) GTEST_SKIP() << "pdftotext is not installed";
  }

  TestFolder dir_;
  RecordingDialogs dialogs_;
  RecordingCues cues_;
  JoiningWaiter waiter_;
  Ajustes ajustes_;
  Ejecutor ejecutor_;
  RecordingProgreso progreso_;
  std::vector<std::string> botones_;
  ServiciosTrabajo servicios_;
  TrabajosPendientes trabajos_;  // unpacking: nothing to unpack here
};

// A page the kind judgement takes for HTML (marks on three lines).
std::string Pagina(const std::string& cuerpo) {
  // CRLF line ends, like the other files the tests write.
  return "<html>\r\n<head>\r\n<title>t</title>\r\n</head>\r\n<body>\r\n<p>" + cuerpo + "</p>\r\n</body></html>\r\n";
}

// Tone i of a pass is 170·2^(i/48) Hz, within 0.01 Hz. The fifth tone (i = 4) is 170·2^(1/12),
// about 180.11 Hz.
void ExpectRisingFrom170(const std::vector<double>& hz, size_t desde, size_t n) {
  ASSERT_GE(hz.size(), desde + n);
  for (size_t i = 0; i < n; ++i)
    EXPECT_NEAR(hz[desde + i], 170.0 * std::pow(2.0, i / 48.0), 0.01) << "tone " << desde + i;
}

// One book of each kind, some under misleading names: each gets its text
// beside it, the sources stay (the page named .txt is replaced by its text).
TEST_F(TextoAAnsiTest, EveryKindBecomesTextBesideItsSource) {
  NeedsCorpus();
  NeedsPdfToText();
  if (IsSkipped()) return;  // the helper skipped the test
  // An HTML page named ".txt": its own name is its text's name, so it is replaced in place.
  Copiar(kDocs / "html/es-quijote-latin1.htm", "quijote.txt");
  Copiar(kDocs / "html/es-wikipedia-sarmiento.html", "sarmiento.html");
  // No extension: the kind comes from the bytes, and the text becomes "dos.txt".
  Copiar(kDocs / "cp850/es-quijote-cap1-8-dos850.txt", "dos");
  Copiar(kDocs / "rtf/es-licencia-word2013.rtf", "licencia.rtf");
  Copiar(kDocs / "doc/en-footnotes-endnotes.doc", "notas.doc");
  Copiar(kDocs / "pdf/es-apuntes-fis-pdftex.pdf", "apuntes.pdf");
  Copiar(kTexts / "es_trafalgar_galdos.utf8.txt", "trafalgar.txt");
  dir_.Write("origen/braille.bra", "  {la {u{n{e{s{c{o y la {o{n{u en #bjje.\r\n  otra l/nea.\r\n");
  // A Windows-1252 text, which must not be listed and is checked untouched.
  dir_.Write("origen/leeme.txt", "Un texto en Windows-1252: ni\xF1o.\r\n");

  // One PDF plus seven files in the second pass; leeme.txt is not counted.
  EXPECT_EQ(Convertir(), 8);

  EXPECT_EQ(Nombres(Origen()),
            (std::set<std::string>{"quijote.txt", "sarmiento.html", "sarmiento.txt", "dos", "dos.txt", "licencia.rtf",
                                   "licencia.txt", "notas.doc", "notas.txt", "apuntes.pdf", "apuntes.txt",
                                   "trafalgar.txt", "braille.bra", "braille.txt", "leeme.txt"}));
  const std::string quijote = dir_.Read("origen/quijote.txt");
  EXPECT_EQ(quijote.find('<'), std::string::npos);
  EXPECT_NE(quijote.find("Mancha"), std::string::npos);
  // The converted page keeps no blank lines.
  EXPECT_EQ(quijote.find("\r\n\r\n"), std::string::npos);  // no empty lines
  const std::string sarmiento = dir_.Read("origen/sarmiento.txt");
  EXPECT_EQ(sarmiento.find("<div"), std::string::npos);
  EXPECT_NE(sarmiento.find("Sarmiento"), std::string::npos);
  EXPECT_NE(dir_.Read("origen/dos.txt").find("\xF1"), std::string::npos);  // DOS A4 is ñ
  // A source with a new ".txt" name beside it keeps its bytes.
  EXPECT_EQ(dir_.Read("origen/dos"), Leer(kDocs / "cp850/es-quijote-cap1-8-dos850.txt"));
  EXPECT_EQ(dir_.Read("origen/licencia.txt").find("HYPERLINK"), std::string::npos);
  EXPECT_NE(dir_.Read("origen/notas.txt").find("Paragraph 1"), std::string::npos);
  EXPECT_EQ(dir_.Read("origen/notas.txt").find("no pudo extraer"), std::string::npos);
  EXPECT_EQ(dir_.Read("origen/trafalgar.txt"), Leer(kTexts / "es_trafalgar_galdos.cp1252.txt"));
  EXPECT_NE(dir_.Read("origen/braille.txt").find("UNESCO"), std::string::npos);
  EXPECT_EQ(dir_.Read("origen/leeme.txt"), "Un texto en Windows-1252: ni\xF1o.\r\n");  // left alone

  // The PDF pass in its window, one tone; then the other seven rising from
  // 170 Hz again, the button counting them, and the end cue.
  EXPECT_EQ(progreso_.captions, std::vector<std::string>{kCaptionPdf});
  EXPECT_EQ(progreso_.botones, std::vector<std::string>{"1 de 1"});
  EXPECT_FALSE(progreso_.abierta);
  ExpectRisingFrom170(cues_.progress_hz, 0, 1);
  ExpectRisingFrom170(cues_.progress_hz, 1, 7);
  EXPECT_EQ(cues_.progress_hz.size(), 8u);
  EXPECT_EQ(botones_.front(), "1 de 7");
  EXPECT_EQ(botones_[6], "7 de 7");
  // The last caption is the one CaptionDeVuelta restores after "7 de 7".
  EXPECT_EQ(botones_.back(), kCaptionConvertir);
  EXPECT_EQ(cues_.end_of_copy, 1);
  // No box, because the list was not empty.
  EXPECT_TRUE(dialogs_.asked.empty());
}

// Nothing listed: 0, the box with kNoHayArchivosParaConvertir, the end cue anyway, and no PDF
// window opened.
TEST_F(TextoAAnsiTest, AnOriginWithNothingToConvert) {
  dir_.Write("origen/leeme.txt", "texto\r\n");
  EXPECT_EQ(Convertir(), 0);
  EXPECT_EQ(dialogs_.asked, std::vector<std::string>{kNoHayArchivosParaConvertir});
  EXPECT_EQ(cues_.end_of_copy, 1);
  EXPECT_TRUE(progreso_.captions.empty());
  EXPECT_EQ(Nombres(Origen()), std::set<std::string>{"leeme.txt"});
}

// The last pass, over work files made by hand.
TEST_F(TextoAAnsiTest, WorkFilesTakeTheirTextNames) {
  // One case per rule of the renaming pass; paths in lista are made absolute before the call.
  struct Caso {
    const char* nombre;
    std::vector<std::pair<std::string, std::string>> archivos;  // before: name, content
    std::vector<EntradaAnsi> lista;                             // paths relative to the origin
    std::set<std::string> despues;
    std::string txt;        // the .txt file left
    std::string contenido;  // and its content
  } casos[] = {
      {"a page and a document of one name keep the later text",
       {{"libro.htm", "h"}, {"libro.doc", "d"}, {"libro.@", "del doc"}},
       {{"htm", "libro.htm"}, {"doc", "libro.doc"}},
       {"libro.htm", "libro.doc", "libro.txt"},
       "libro.txt",
       "del doc"},
      {"a PDF that failed keeps an existing text",
       {{"libro.pdf", "%PDF"}, {"libro.txt", "antes"}, {"libro.@", "libro.pdf no pudo ser convertido.\r\n"}},
       {{"pdf", "libro.pdf", true}},
       {"libro.pdf", "libro.txt"},
       "libro.txt",
       "antes"},
      {"a PDF that failed and no text: the placeholder is its text",
       {{"libro.pdf", "%PDF"}, {"libro.@", "aviso"}},
       {{"pdf", "libro.pdf", true}},
       {"libro.pdf", "libro.txt"},
       "libro.txt",
       "aviso"},
      {"a converted PDF replaces an existing text",
       {{"libro.pdf", "%PDF"}, {"libro.txt", "antes"}, {"libro.@", "nuevo"}},
       {{"pdf", "libro.pdf"}},
       {"libro.pdf", "libro.txt"},
       "libro.txt",
       "nuevo"},
      {"a page named .txt is replaced in place",
       {{"libro.TXT", "<html>"}, {"libro.@", "limpio"}},
       {{"htm", "libro.TXT"}},
       {"libro.TXT"},
       "libro.TXT",
       "limpio"},
      {"a DOS text without extension gains a text beside it",
       {{"libro", "dos"}, {"libro.@", "ansi"}},
       {{"asc", "libro"}},
       {"libro", "libro.txt"},
       "libro.txt",
       "ansi"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // Each case starts from an empty origin, so files from one case cannot reach the next.
    fs::remove_all(Origen());
    fs::create_directories(Origen());
    for (const auto& [nombre, contenido] : caso.archivos) dir_.Write("origen/" + nombre, contenido);
    std::vector<EntradaAnsi> lista = caso.lista;
    for (EntradaAnsi& e : lista) e.ruta = Origen(e.ruta);
    // In the first case both entries map to "libro.@": the first renames it and the second finds
    // none and is skipped. In the PDF cases sustituto decides whether an existing "libro.txt"
    // survives.
    NombrarTxt(lista);
    EXPECT_EQ(Nombres(Origen()), caso.despues);
    EXPECT_EQ(dir_.Read("origen/" + caso.txt), caso.contenido);
  }
}

// libro.htm and libro.doc through the whole job: one libro.txt, from the
// later conversion, and both sources.
TEST_F(TextoAAnsiTest, TwoBooksOfOneNameEndInOneText) {
  dir_.Write("origen/libro.htm", Pagina("De la p\xE1gina."));
  dir_.Write("origen/libro.bra", "  {la {u{n{e{s{c{o y la {o{n{u en #bjje.\r\n");
  // Both entries count, though the two share one work file.
  EXPECT_EQ(Convertir(), 2);
  EXPECT_EQ(Nombres(Origen()), (std::set<std::string>{"libro.htm", "libro.bra", "libro.txt"}));
  // The one text left is the page's; both sources stay.
  EXPECT_NE(dir_.Read("origen/libro.txt").find("De la p\xE1gina."), std::string::npos);
}

// PdfAAnsi alone: three whole PDFs, the first third of one of them, and a file with only a PDF
// header.
TEST_F(TextoAAnsiTest, PdfFilesTruncatedFakeAndReal) {
  NeedsCorpus();
  NeedsPdfToText();
  if (IsSkipped()) return;  // the helper skipped the test
  std::vector<std::string> pdfs;
  for (const char* nombre : {"es-apuntes-fis-pdftex.pdf", "es-apuntes-so-xetex.pdf", "es-manual-word2016.pdf"})
    pdfs.push_back(Copiar(kDocs / "pdf" / nombre, nombre));
  const std::string entero = Leer(kDocs / "pdf/es-manual-word2016.pdf");
  // dir_.Write answers the written path, kept in the same order as the other inputs.
  pdfs.push_back(dir_.Write("origen/cortado.pdf", entero.substr(0, entero.size() / 3)));
  pdfs.push_back(dir_.Write("origen/falso.pdf", "%PDF-1.4\r\nno es un PDF\r\n"));
  audio::ProgressTone tono;
  const std::vector<bool> sustitutos = PdfAAnsi(servicios_, pdfs, tono);

  // One flag per input, in order; only the truncated and the fake files get the placeholder.
  EXPECT_EQ(sustitutos, (std::vector<bool>{false, false, false, true, true}));
  for (size_t i = 0; i < 3; ++i) {
    // A real PDF's text is read from its "<name>.@" work file, since no renaming pass runs here.
    const std::string texto = dir_.Read("origen/" + fs::path(RutaArroba(pdfs[i])).filename().string());
    EXPECT_GT(texto.size(), 1000u) << pdfs[i];
    EXPECT_NE(texto.find(" de "), std::string::npos) << pdfs[i];
    EXPECT_NE(texto.find("\r\n"), std::string::npos) << pdfs[i];
  }
  EXPECT_EQ(dir_.Read("origen/cortado.@"), "cortado.pdf no pudo ser convertido.\r\n");
  EXPECT_EQ(dir_.Read("origen/falso.@"), "falso.pdf no pudo ser convertido.\r\n");
  // No "~" intermediate of pdftotext is left behind, not even for the failures.
  for (const std::string& nombre : Nombres(Origen())) EXPECT_FALSE(nombre.ends_with("~")) << nombre;
  EXPECT_EQ(progreso_.captions, std::vector<std::string>{kCaptionPdf});
  // Inside the PDF window its button counts the five files.
  EXPECT_EQ(progreso_.botones, (std::vector<std::string>{"1 de 5", "2 de 5", "3 de 5", "4 de 5", "5 de 5"}));
  ExpectRisingFrom170(cues_.progress_hz, 0, 5);
  // One process finished per PDF.
  EXPECT_EQ(ejecutor_.Terminados(), 5);
}

TEST_F(TextoAAnsiTest, AToolThatCannotStartStopsTheJob) {
  dir_.Write("origen/libro.pdf", "%PDF-1.4\r\n");
  // A path that does not exist, so the tool cannot start.
  servicios_.programas.pdftotext = dir_.File("no/pdftotext");
  try {
    Convertir();
    FAIL() << "no error";
  } catch (const OrbalineError& e) {
    // The message holds the full command; the tool writes to "<name>.@pdf~".
    EXPECT_EQ(std::string(e.what()), "Error al ejecutar " + dir_.File("no/pdftotext") + " -enc UTF-8 -eol dos " +
                                         Origen("libro.pdf") + " " + Origen("libro.@pdf~"));
  }
  // After the failure the window is closed, the caption is restored, and no work file is left.
  EXPECT_FALSE(progreso_.abierta);
  EXPECT_EQ(botones_.back(), kCaptionConvertir);
  EXPECT_EQ(Nombres(Origen()), std::set<std::string>{"libro.pdf"});
}

TEST_F(TextoAAnsiTest, AnOriginOnANetworkOrCdVolumeIsRefused) {
  dir_.Write("origen/libro.htm", Pagina("x"));
  // Each round points ORBALINE_MOUNTINFO at a mount table that puts the origin on a cifs or on an
  // iso9660 mount.
  for (const char* tipo : {"cifs //servidor/libros", "iso9660 /dev/sr0"}) {
    const std::string mountinfo = dir_.Write(
        "mountinfo", "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n2 1 0:50 / " + Origen() + " rw - " + tipo + " rw\n");
    setenv("ORBALINE_MOUNTINFO", mountinfo.c_str(), 1);
    try {
      Convertir();
      ADD_FAILURE() << "no error for " << tipo;
    } catch (const OrbalineError& e) {
      // The message names the origin as the mount point.
      EXPECT_EQ(std::string(e.what()), NoPuedoConvertirEn(Origen()));
    }
    // Cleared before the next round and before later tests.
    unsetenv("ORBALINE_MOUNTINFO");
  }
  // Refused before anything was written.
  EXPECT_EQ(Nombres(Origen()), std::set<std::string>{"libro.htm"});
}

// A volume that takes no more bytes: the reader hears why, and every source
// is as it was.
TEST_F(TextoAAnsiTest, AnOriginThatTakesNoFileLosesNothing) {
  // A page of over 4000 bytes, whose text cannot fit under the 1024-byte limit.
  const std::string pagina = Pagina(std::string(4000, 'a'));
  dir_.Write("origen/libro.htm", pagina);
  dir_.Write("origen/libro.txt", "el texto de antes\r\n");
  // In a child process, so the size limit never reaches the test runner. Exit 2 means the limit
  // could not be set, 3 a different error, 4 no error at all; only 0, kImposibleEscribir, passes.
  EXPECT_EXIT(
      {
        if (platform::LimitFileSize(1024) != 0) std::exit(2);
        try {
          Convertir();
        } catch (const OrbalineError& e) {
          std::exit(std::string(e.what()) == kImposibleEscribir ? 0 : 3);
        }
        std::exit(4);
      },
      testing::ExitedWithCode(0), "");
  // Back in the parent: no work file is left, and both the page and the older text are as they
  // were.
  EXPECT_EQ(Nombres(Origen()), (std::set<std::string>{"libro.htm", "libro.txt"}));
  EXPECT_EQ(dir_.Read("origen/libro.htm"), pagina);
  EXPECT_EQ(dir_.Read("origen/libro.txt"), "el texto de antes\r\n");
}

// Each reader called directly on a missing file raises its own message.
TEST_F(TextoAAnsiTest, MissingFilesGiveTheirMessages) {
  const std::string falta = Origen("falta");
  struct Caso {
    std::function<void()> convertir;
    std::string mensaje;
  } casos[] = {
      {[&] { HtmlAAnsiArchivo(falta); }, kImposibleAbrirHtml},
      {[&] { AsciiAAnsiArchivo(falta); }, "Imposible abrir [" + falta + "] para lectura"},
      {[&] { BrailleAAnsiArchivo(falta); }, "Imposible abrir [" + falta + "] para lectura"},
      {[&] { DocATxtArchivo(falta, true, {}); }, kImposibleAbrirWord},
  };
  for (const Caso& caso : casos) {
    try {
      caso.convertir();
      ADD_FAILURE() << "no error for " << caso.mensaje;
    } catch (const OrbalineError& e) {
      EXPECT_EQ(std::string(e.what()), caso.mensaje);
    }
  }
  // No reader leaves a file behind for a source it could not open.
  EXPECT_TRUE(Nombres(Origen()).empty());
}

// Zip-packed books get their text like any other kind; another container,
// and a book the reader refuses, get none.
TEST_F(TextoAAnsiTest, EpubDocxAndOdtBooksBecomeText) {
  using text::books::HacerZip;
  const std::string epub = HacerZip(
      {{"mimetype", "application/epub+zip", true},
       {"META-INF/container.xml", R"(<container><rootfiles><rootfile full-path="c.opf"/></rootfiles></container>)"},
       {"c.opf", R"(<package><manifest><item id="a" href="a.xhtml"/></manifest><spine><itemref idref="a"/></spine></package>)"},
       {"a.xhtml", "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><h1>T\xC3\xADtulo</h1><p>Texto del libro.</p></body></html>"}});
  // The namespace attribute reused by the document's "w:" elements.
  const std::string w = R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")";
  const std::string docx = HacerZip(
      {{"[Content_Types].xml", R"(<Types><Override ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)"},
       {"_rels/.rels", R"(<Relationships><Relationship Type="http://x/officeDocument" Target="word/document.xml"/></Relationships>)"},
       {"word/document.xml", "<w:document " + w + "><w:body><w:p><w:r><w:t>Una carta.</w:t></w:r></w:p></w:body></w:document>"}});
  const std::string odt = HacerZip(
      {{"mimetype", "application/vnd.oasis.opendocument.text", true},
       {"content.xml", R"(<d xmlns:office="o" xmlns:text="t"><office:body><text:p>Unas notas.</text:p></office:body></d>)"}});
  dir_.Write("origen/libro.epub", epub);
  dir_.Write("origen/carta.docx", docx);
  // No extension: found as an ODT by its content.
  dir_.Write("origen/notas", odt);  // judged by content, not by name
  // A spreadsheet container: not a kind any pass lists.
  dir_.Write("origen/hoja.ods", HacerZip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}}));

  // The three books; the spreadsheet is not counted.
  EXPECT_EQ(Convertir(), 3);
  EXPECT_EQ(Nombres(Origen()), (std::set<std::string>{"libro.epub", "libro.txt", "carta.docx", "carta.txt", "notas",
                                                      "notas.txt", "hoja.ods"}));
  // The heading and paragraph come out as CRLF lines in Windows-1252.
  EXPECT_EQ(dir_.Read("origen/libro.txt"), "T\xEDtulo\r\nTexto del libro.\r\n");
  EXPECT_EQ(dir_.Read("origen/carta.txt"), "Una carta.\r\n");
  EXPECT_EQ(dir_.Read("origen/notas.txt"), "Unas notas.\r\n");
  // The source book stays byte for byte.
  EXPECT_EQ(dir_.Read("origen/libro.epub"), epub);

  // A book without its package stops the work with the reason; nothing is
  // written for it. (A container too damaged to tell is binary, left out.)
  dir_.Write("origen/roto.epub", HacerZip({{"mimetype", "application/epub+zip", true},
                                           {"META-INF/container.xml", R"(<c><rootfile full-path="c.opf"/></c>)"}}));
  try {
    Convertir();
    ADD_FAILURE() << "a damaged book was converted";
  } catch (const OrbalineError& e) {
    // rfind from position 0 tests that the message starts with this prefix.
    EXPECT_EQ(std::string(e.what()).rfind("Imposible abrir libro [" + Origen("roto.epub") + "]: ", 0), 0u) << e.what();
  }
  // Neither a text nor a work file is left for the damaged book.
  EXPECT_FALSE(fs::exists(Origen("roto.txt")));
  EXPECT_FALSE(fs::exists(Origen("roto.@")));
}

// An RTF or Word text in DOS code page goes on through ".asc"; when that is
// the source's own name, the source stays.
TEST_F(TextoAAnsiTest, DosTextInsideAnRtfGoesThroughItsIntermediate) {
  // An RTF whose escaped bytes carry DOS code-page text.
  const std::string rtf = "{\\rtf1\\ansi\\ansicpg1252 {\\fonttbl{\\f0 Courier;}}\\f0 El ni\\'a4o y la ma\\'a4ana.\\par}";
  dir_.Write("origen/cuento.rtf", rtf);
  dir_.Write("origen/otro.asc", rtf);
  // The RTF's ".asc" intermediate stays beside it; "otro.asc" is its own intermediate, so nothing
  // more is made for it.
  EXPECT_EQ(Convertir(), 2);
  EXPECT_EQ(Nombres(Origen()), (std::set<std::string>{"cuento.rtf", "cuento.asc", "cuento.txt", "otro.asc", "otro.txt"}));
  EXPECT_NE(dir_.Read("origen/cuento.txt").find("ni\xF1o"), std::string::npos);
  EXPECT_NE(dir_.Read("origen/otro.txt").find("ni\xF1o"), std::string::npos);
  // A source that is its own intermediate keeps its bytes.
  EXPECT_EQ(dir_.Read("origen/otro.asc"), rtf);
}

// A Word text in Windows-1252 that holds a pound sign meets the marks of DOS
// text; it stays as it is, accents and quotes whole, with no intermediate.
TEST_F(TextoAAnsiTest, AWindowsTextWithAPoundSignIsNotReadAsDosText) {
  NeedsCorpus();
  if (IsSkipped()) return;  // the helper skipped the test
  // A Word file whose Windows-1252 text holds a pound sign.
  Copiar(kDocs / "doc/en-unicode-headers-footers.doc", "monedas.doc");
  EXPECT_EQ(Convertir(), 1);
  // Only the text is added, with no ".asc" intermediate.
  EXPECT_EQ(Nombres(Origen()), (std::set<std::string>{"monedas.doc", "monedas.txt"}));
  const std::string texto = dir_.Read("origen/monedas.txt");
  // Each currency sign, quote and accented letter must survive as its Windows-1252 byte.
  for (const char* palabra : {"GBP - \xA3", "EUR - \x80", "we\x92ll", "Moli\xE8re", "Pr\xE9" "cieuses"})
    EXPECT_NE(texto.find(palabra), std::string::npos) << palabra;
}

// An RTF whose text is Braille code goes on through ".bra" and ends as text;
// the Braille folder operation leaves the code as it is.
TEST_F(TextoAAnsiTest, BrailleCodeInsideAnRtfGoesThroughItsIntermediate) {
  const std::string rtf =
      "{\\rtf1\\ansi {\\fonttbl{\\f0 Courier;}}\\f0   \\{la \\{u\\{n\\{e\\{s\\{c\\{o y la \\{o\\{n\\{u en #bjje.\\par\n"
      "  otra l/nea.\\par}";
  dir_.Write("origen/codigo.rtf", rtf);
  EXPECT_EQ(Convertir(), 1);
  EXPECT_EQ(Nombres(Origen()), (std::set<std::string>{"codigo.rtf", "codigo.bra", "codigo.txt"}));
  const std::string texto = dir_.Read("origen/codigo.txt");
  EXPECT_NE(texto.find("UNESCO"), std::string::npos) << texto;
  EXPECT_NE(texto.find("l\xEDnea"), std::string::npos) << texto;
  // The RTF source is left unchanged.
  EXPECT_EQ(dir_.Read("origen/codigo.rtf"), rtf);

  // The first run's outputs are removed so the second starts from the RTF alone.
  fs::remove(Origen("codigo.txt"));
  fs::remove(Origen("codigo.bra"));
  // The Braille folder operation: the RTF is read without its Braille code being translated.
  TextoAANSI(servicios_, trabajos_, Origen(), dir_.File("destino"), {.braille = false});
  // No ".bra" intermediate this time.
  EXPECT_EQ(Nombres(Origen()), (std::set<std::string>{"codigo.rtf", "codigo.txt"}));
  // The Braille code is kept as it was written.
  EXPECT_NE(dir_.Read("origen/codigo.txt").find("{u{n{e"), std::string::npos);
}

// An office program that fails leaves the work to the direct reader.
TEST_F(TextoAAnsiTest, AFailingOfficeProgramFallsBackToTheDirectReader) {
  NeedsCorpus();
  if (IsSkipped()) return;  // the helper skipped the test
  const fs::path doc = kDocs / "doc/en-footnotes-endnotes.doc";
  Copiar(doc, "directo.doc");
  // The direct reader alone (no office callback) writes the expected text, which is moved aside
  // before the job runs.
  DocATxtArchivo(Origen("directo.doc"), true, {});
  // A program that always exits with failure.
  servicios_.programas.office = "/bin/false";
  fs::rename(Origen("directo.@"), Origen("directo.esperado"));
  EXPECT_EQ(Convertir(), 1);
  // The job falls back to the direct reader and writes the same bytes.
  EXPECT_EQ(dir_.Read("origen/directo.txt"), dir_.Read("origen/directo.esperado"));
}

TEST_F(TextoAAnsiTest, TheOfficeProgramReadsFieldResults) {
  NeedsCorpus();
  if (IsSkipped()) return;  // the helper skipped the test
  const std::string office = platform::FindProgramInPath("soffice", platform::ProcessSearchPath());
  // Skipped unless soffice is found in the search path.
  if (office.empty()) GTEST_SKIP() << "no office program (soffice) installed: its branch is not exercised";
  servicios_.programas.office = office;
  Copiar(kDocs / "doc/fr-tables-fields-headers.doc", "formulario.doc");
  EXPECT_EQ(Convertir(), 1);
  const std::string texto = dir_.Read("origen/formulario.txt");
  // Field instructions must not remain as text: only their results are read.
  EXPECT_EQ(texto.find("DOCPROPERTY"), std::string::npos);
  EXPECT_EQ(texto.find("FILENAME"), std::string::npos);
  EXPECT_GT(texto.size(), 200u);
}

}  // namespace
}  // namespace app
