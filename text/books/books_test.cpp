/*
 * Tests the EPUB, DOCX and ODT readers. Small containers are built in memory with HacerZip and pin
 * the exact output: reading order, line rules and what is left out. Hostile containers check the
 * refusal message, that no text comes back, and peak memory. Corpus books, skipped when absent
 * through ORB_CORPUS_OR_SKIP, check spine order, line rules, and that one text in three formats
 * gives the same words.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <sstream>
#include <vector>

#include "text/ansi/corpus.h"
#include "text/ansi/utf8_a_ansi.h"
#include "text/books/docx_a_ansi.h"
#include "text/books/epub_a_ansi.h"
#include "text/books/odt_a_ansi.h"
#include "text/books/test_zip.h"

namespace text::books {
namespace {

// The package lives in OPS/pkg/, so "../text/" hrefs resolve to OPS/text/. Item b's href has %20
// for its space. Item x names a page that is not in the zip, and item fuera climbs out of the
// container.
std::string Epub(const std::string& opf_spine, const std::vector<EntradaZip>& paginas) {
  std::vector<EntradaZip> e = {
      {"mimetype", "application/epub+zip", true},
      {"META-INF/container.xml",
       R"(<container><rootfiles><rootfile full-path="OPS/pkg/book.opf" media-type="application/oebps-package+xml"/></rootfiles></container>)"},
      {"OPS/pkg/book.opf",
       R"(<package xmlns="http://www.idpf.org/2007/opf" xmlns:dc="http://purl.org/dc/elements/1.1/"><metadata><dc:title>Mi libro</dc:title></metadata><manifest>)"
       R"(<item id="a" href="../text/uno.xhtml"/><item id="b" href="../text/dos%20b.xhtml"/><item id="c" href="../text/tres.xhtml"/>)"
       R"(<item id="x" href="../text/falta.xhtml"/><item id="fuera" href="../../../etc/passwd"/></manifest>)" +
           opf_spine + "</package>"}};
  e.insert(e.end(), paginas.begin(), paginas.end());
  return HacerZip(e);
}

// The head carries a title "No" and a style rule, so any head text that leaked into the output
// would break the expected text.
std::string Xhtml(const std::string& cuerpo) {
  return R"(<?xml version="1.0" encoding="UTF-8"?><html xmlns="http://www.w3.org/1999/xhtml"><head><title>No</title><style>p{}</style></head><body>)" +
         cuerpo + "</body></html>";
}

TEST(EpubAAnsiTest, ReadsTheSpineInOrderWithItsLineRules) {
  // The spine order c (non-linear), x, fuera, b, a comes out as b, a, c. The non-linear page goes
  // last, and the missing and outside entries give nothing.
  const std::string libro = Epub(
      R"(<spine><itemref idref="c" linear="no"/><itemref idref="x"/><itemref idref="fuera"/><itemref idref="b"/><itemref idref="a"/></spine>)",
      {{"OPS/text/uno.xhtml", Xhtml("<h1>Uno</h1><p>Primera   <i>frase</i>\n partida.</p><p></p><p>Verso<br/>otro</p>"
                                    "<script>no()</script><table><tr><td>a</td><td>b</td></tr></table>")},
       {"OPS/text/dos b.xhtml", Xhtml("<p>Canción — «dos» €</p><div>\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 fin</div>")},
       {"OPS/text/tres.xhtml", Xhtml("<p>Nota aparte</p>")}});
  const LibroLeido r = EpubAAnsi(libro);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.titulo, "Mi libro");
  EXPECT_EQ(TituloEpub(libro), "Mi libro");
  // A zip holding only the mimetype gives an empty title.
  EXPECT_EQ(TituloEpub(HacerZip({{"mimetype", "application/epub+zip", true}})), "");
  // The empty paragraph makes no line, br splits a line, the script is dropped and table cells are
  // joined by a TAB.
  EXPECT_EQ(r.texto, ansi::Utf8AAnsi("Canción — «dos» €\r\nfin\r\nUno\r\nPrimera frase partida.\r\nVerso\r\notro\r\n"
                                     "a\tb\r\nNota aparte\r\n"));
}

TEST(DocxAAnsiTest, FindsTheMainPartAndKeepsWhatIsRead) {
  const std::string w = R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")";
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  const std::string doc = HacerZip({
      {"[Content_Types].xml", "<Types/>"},
      {"_rels/.rels", R"(<Relationships><Relationship Id="r1" Type=")" + rel +
                          R"(officeDocument" Target="texto/principal.xml"/></Relationships>)"},
      {"texto/_rels/principal.xml.rels",
       R"(<Relationships><Relationship Id="f" Type=")" + rel + R"(footnotes" Target="notas.xml"/>)" +
           R"(<Relationship Id="e" Type=")" + rel + R"(endnotes" Target="/texto/finales.xml"/></Relationships>)"},
      {"texto/principal.xml",
       "<w:document " + w + R"(><w:body><w:p><w:r><w:t>Hola </w:t></w:r><w:del><w:r><w:delText>borrado</w:delText></w:r></w:del>)"
           R"(<w:r><w:t xml:space="preserve">mundo</w:t><w:tab/><w:t>tras</w:t><w:commentReference w:id="1"/></w:r>)"
           R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText>PAGE \* MERGE</w:instrText></w:r>)"
           R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>7</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r>)"
           R"(<w:r><w:footnoteReference w:id="1"/></w:r></w:p>)"
           R"(<w:tbl><w:tr><w:tc><w:p><w:r><w:t>a1</w:t></w:r></w:p><w:p><w:r><w:t>a2</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>b</w:t></w:r></w:p></w:tc></w:tr>)"
           R"(<w:tr><w:tc><w:p/></w:tc><w:tc><w:p><w:r><w:t>d</w:t></w:r></w:p></w:tc></w:tr></w:tbl>)"
           R"(<w:p><w:r><mc:AlternateContent xmlns:mc="m"><mc:Choice><w:txbxContent><w:p><w:r><w:t>Caja</w:t></w:r></w:p></w:txbxContent></mc:Choice>)"
           R"(<mc:Fallback><w:txbxContent><w:p><w:r><w:t>Caja</w:t></w:r></w:p></w:txbxContent></mc:Fallback></mc:AlternateContent></w:r></w:p>)"
           R"(<w:sectPr><w:t>no</w:t></w:sectPr></w:body></w:document>)"},
      {"texto/notas.xml", "<w:footnotes " + w + R"(><w:footnote w:type="separator" w:id="0"><w:p><w:r><w:t>---</w:t></w:r></w:p></w:footnote>)"
                              R"(<w:footnote w:id="1"><w:p><w:r><w:footnoteRef/><w:t>Pie.</w:t></w:r></w:p></w:footnote></w:footnotes>)"},
      {"texto/finales.xml", "<w:endnotes " + w + R"(><w:endnote w:id="1"><w:p><w:r><w:t>Final.</w:t></w:r></w:p></w:endnote></w:endnotes>)"},
      {"word/document.xml", "<w:document " + w + "><w:body><w:p><w:r><w:t>Ruta fija</w:t></w:r></w:p></w:body></w:document>"},
  });
  const LibroLeido r = DocxAAnsi(doc);
  EXPECT_EQ(r.error, "");
  // Trace: the deleted run and the comment reference vanish, and the field's instruction is
  // dropped while its result "7" stays. The cell with two paragraphs gives "a1 a2". The empty cell
  // leaves a leading TAB. The text box appears once. The sectPr text and the separator note "---"
  // are left out.
  EXPECT_EQ(r.texto, "Hola mundo\ttras7\r\na1 a2\tb\r\n\td\r\nCaja\r\nPie.\r\nFinal.\r\n");
}

TEST(OdtAAnsiTest, ReadsMarksTablesAndNotesAfterTheBody) {
  const std::string odt = HacerZip(
      {{"mimetype", "application/vnd.oasis.opendocument.text", true},
       {"content.xml",
        R"(<office:document-content xmlns:office="o" xmlns:text="t" xmlns:table="b"><office:automatic-styles><x>estilo</x></office:automatic-styles>)"
        R"(<office:body><office:text><text:sequence-decls><text:sequence-decl>Ilustración</text:sequence-decl></text:sequence-decls>)"
        R"(<text:h>Capítulo</text:h><text:p>a<text:s text:c="3"/>b<text:tab/>c<text:line-break/>d)"
        R"(<text:note><text:note-citation>1</text:note-citation><text:note-body><text:p>La nota.</text:p></text:note-body></text:note> e</text:p>)"
        R"(<office:annotation><text:p>comentario</text:p></office:annotation>)"
        R"(<text:list><text:list-item><text:p>uno</text:p></text:list-item></text:list>)"
        R"(<table:table><table:table-row><table:table-cell><text:p>x</text:p></table:table-cell><table:table-cell><text:p>y</text:p></table:table-cell></table:table-row></table:table>)"
        R"(</office:text></office:body></office:document-content>)"}});
  const LibroLeido r = OdtAAnsi(odt);
  EXPECT_EQ(r.error, "");
  // The three blanks from text:s stay. The note's citation is dropped and its body comes after the
  // body text, leaving "d e". The annotation, the styles and the sequence declarations give
  // nothing.
  EXPECT_EQ(r.texto, ansi::Utf8AAnsi("Capítulo\r\na   b\tc\r\nd e\r\nuno\r\nx\ty\r\nLa nota.\r\n"));
}

// Peak resident size of the whole process, in getrusage's units (kilobytes on Linux).
long PicoKb() {
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return uso.ru_maxrss;
}

// Sets the 32-bit little-endian field at `pos`.
void Poner32(std::string& s, size_t pos, uint32_t v) {
  // Byte i gets v >> (8 * i). For example, 1 << 30 is written as 00 00 00 40.
  for (int i = 0; i < 4; ++i) s[pos + i] = static_cast<char>(v >> (8 * i));
}

TEST(ZipBooksTest, HostileContainersAreRefusedOrReadSafely) {
  // One entity is external and the other is a parameter entity. The reference is expected to
  // vanish, giving "antes despues", and no "root:" may appear.
  const std::string xxe = R"(<?xml version="1.0"?><!DOCTYPE html [<!ENTITY e SYSTEM "file:///etc/passwd"><!ENTITY % p SYSTEM "http://127.0.0.1:9/x">%p;]>)"
                          R"(<html xmlns="http://www.w3.org/1999/xhtml"><body><p>antes &e; despues</p></body></html>)";
  std::string abre, cierra;
  // Twenty thousand nested divs, far deeper than kMaxDepth. The case expects no error, and since
  // its texto is empty, its text is not checked.
  for (int i = 0; i < 20000; ++i) abre += "<div>", cierra += "</div>";
  const std::string profundo = Xhtml(abre + "hondo" + cierra);
  const std::string spine = R"(<spine><itemref idref="a"/></spine>)";
  const std::string ceros(4 * 1024 * 1024, '\0');
  // A content part whose central record claims 1 GB.
  std::string gigante = HacerZip({{"mimetype", "application/vnd.oasis.opendocument.text", true}, {"content.xml", "<a>hola</a>"}});
  // rfind finds the last central directory record, which is content.xml's. Offset 24 in that
  // record is the uncompressed size.
  const size_t central = gigante.rfind(std::string("PK\x01\x02", 4));
  Poner32(gigante, central + 24, 1u << 30);
  const std::string normal = Epub(spine, {{"OPS/text/uno.xhtml", Xhtml("<p>entero</p>")}});
  const struct {
    const char* caso;
    std::string bytes;
    bool odt;
    // A substring that the error must contain.
    std::string error_contiene;  // empty: read, with `texto`
    std::string texto;
  } casos[] = {
      {"external entity", Epub(spine, {{"OPS/text/uno.xhtml", xxe}}), false, "", "antes despues\r\n"},
      {"deep nesting", Epub(spine, {{"OPS/text/uno.xhtml", profundo}}), false, "", ""},
      {"dot-dot names", HacerZip({{"mimetype", "application/vnd.oasis.opendocument.text"}, {"../content.xml", "<a>x</a>"}}), true, "falta", ""},
      {"zero bomb", HacerZip({{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", ceros}}), true, "demasiado grande", ""},
      {"declared 1 GB", gigante, true, "demasiado grande", ""},
      {"truncated", normal.substr(0, normal.size() / 2), false, "dañado", ""},
      {"not a container", "PK\x03\x04", false, "dañado", ""},
  };
  for (const auto& c : casos) {
    const LibroLeido r = c.odt ? OdtAAnsi(c.bytes) : EpubAAnsi(c.bytes);
    if (c.error_contiene.empty()) {
      EXPECT_EQ(r.error, "") << c.caso;
      if (!c.texto.empty()) {
        EXPECT_EQ(r.texto, c.texto) << c.caso;
      }
      EXPECT_EQ(r.texto.find("root:"), std::string::npos) << c.caso;
    } else {
      EXPECT_NE(r.error.find(c.error_contiene), std::string::npos) << c.caso << ": " << r.error;
      EXPECT_EQ(r.texto, "") << c.caso;
    }
  }
  // ru_maxrss is a process-wide peak, so this bounds everything run so far. The 1 GB claim and the
  // zeros must not have been allocated in full.
  EXPECT_LT(PicoKb(), 300 * 1024) << "peak memory passed 300 MB";
}

// Splitting on white space drops TABs and CR LF, so comparisons ignore line layout.
std::vector<std::string> Palabras(const std::string& texto) {
  std::vector<std::string> palabras;
  std::istringstream in(texto);
  for (std::string p; in >> p;) palabras.push_back(p);
  return palabras;
}

std::string Linea(const std::string& texto, size_t desde) {
  const size_t fin = texto.find("\r\n", desde);
  // When no CR LF follows, substr clamps the length and returns the rest of the text.
  return texto.substr(desde, fin - desde);
}

TEST(ZipBooksCorpusTest, EveryEpubReadsInSpineOrder) {
  ORB_CORPUS_OR_SKIP(moby, "modern/epub/moby-dick.epub");
  const std::string texto = EpubAAnsi(moby).texto;
  // The first and last sentences of the book must appear in that order, which only happens when
  // the spine is read in order.
  const size_t primera = texto.find("Call me Ishmael.");
  const size_t ultima = texto.find(ansi::Utf8AAnsi("It was the devious-cruising Rachel, that in her retracing search after her missing children, only found another orphan."));
  ASSERT_NE(primera, std::string::npos);
  ASSERT_NE(ultima, std::string::npos);
  EXPECT_LT(primera, ultima);
  ORB_CORPUS_OR_SKIP(poema, "modern/epub/wasteland.epub");
  const std::string versos = EpubAAnsi(poema).texto;
  const size_t abril = versos.find("April is the cruellest month, breeding\r\n");
  ASSERT_NE(abril, std::string::npos);
  // "April is the cruellest month, breeding" is 38 characters, plus CR LF makes 40, so abril + 40
  // is the start of the next line.
  EXPECT_EQ(Linea(versos, abril + 40), "Lilacs out of the dead land, mixing");
  for (const char* nombre : {"childrens-literature", "georgia-pls-ssml", "regime-anticancer-arabic", "sous-le-vent"}) {
    ORB_CORPUS_OR_SKIP(libro, std::string("modern/epub/") + nombre + ".epub");
    const LibroLeido r = EpubAAnsi(libro);
    EXPECT_EQ(r.error, "") << nombre;
    EXPECT_FALSE(r.texto.empty()) << nombre;
    // No empty lines, on books from several sources.
    EXPECT_EQ(r.texto.find("\r\n\r\n"), std::string::npos) << nombre;
  }
}

TEST(ZipBooksCorpusTest, TheSameTextGivesTheSameWordsInEveryFormat) {
  ORB_CORPUS_OR_SKIP(epub, "modern/epub/es-trafalgar-pandoc.epub");
  ORB_CORPUS_OR_SKIP(docx, "modern/docx/es-trafalgar-pandoc.docx");
  ORB_CORPUS_OR_SKIP(odt, "modern/odt/es-trafalgar-pandoc.odt");
  // The EPUB adds a title page before the text.
  auto desde = [](std::vector<std::string> p) {
    // If the word is missing, the result is empty. The size check on the DOCX words keeps the
    // comparisons from passing on two empty lists.
    const auto inicio = std::find(p.begin(), p.end(), "permitir\xe1");
    return std::vector<std::string>(inicio, p.end());
  };
  const auto de_docx = desde(Palabras(DocxAAnsi(docx).texto));
  EXPECT_GT(de_docx.size(), 5000u);
  EXPECT_EQ(desde(Palabras(EpubAAnsi(epub).texto)), de_docx);
  EXPECT_EQ(desde(Palabras(OdtAAnsi(odt).texto)), de_docx);
}

TEST(ZipBooksCorpusTest, DocxDocuments) {
  const struct {
    const char* nombre;
    std::string texto;
  } casos[] = {
      {"footnotes", "Ouch.\r\nA tachyon walks into a bar.\r\nFin.\r\n"},
      {"endnotes", "Ouch.\r\nA tachyon walks into a bar.\r\nFin.\r\n"},
      {"comments", "Ouch.\r\n"},
      {"tables", "Above\r\nTop left\tTop right\r\nBottom left\tBottom right\r\nBelow\r\n"},
      {"text-box", "Datum plane\r\n"},
      {"strict-format", "Test\r\n"},
      {"utf8-bom", "This XML has a byte order mark.\r\n"},
      {"simple-list", "Apple\r\nBanana\r\n"},
      {"empty", ""},
  };
  for (const auto& c : casos) {
    ORB_CORPUS_OR_SKIP(doc, std::string("modern/docx/") + c.nombre + ".docx");
    const LibroLeido r = DocxAAnsi(doc);
    EXPECT_EQ(r.error, "") << c.nombre;
    EXPECT_EQ(r.texto, c.texto) << c.nombre;
  }
}

}  // namespace
}  // namespace text::books
