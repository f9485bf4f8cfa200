// The EPUB, DOCX and ODT readers on any markup: the first byte picks the
// part the rest becomes (a page, a package document, a main document, its
// notes, an ODT content), packed into a sound container around it, so the
// markup walk is reached past the container's checksums. No faults, and the
// text keeps its CR LF line ends with no empty lines.
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "text/books/docx_a_ansi.h"
#include "text/books/epub_a_ansi.h"
#include "text/books/odt_a_ansi.h"

namespace {

using Partes = std::vector<std::pair<std::string, std::string>>;

// The container's bytes, made in memory.
std::string Empaquetar(const Partes& partes) {
  // Builds the archive in an empty memory source. ZIP_TRUNCATE starts it with no entries, so the
  // result holds exactly the parts given.
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* memoria = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* z = memoria ? zip_open_from_source(memoria, ZIP_TRUNCATE, &error) : nullptr;
  zip_error_fini(&error);
  if (!z) std::abort();
  // An extra reference keeps the memory source alive after zip_close would otherwise free it, so
  // the finished bytes can still be read from it.
  zip_source_keep(memoria);
  for (const auto& [nombre, datos] : partes) {
    // Flag 0 leaves the bytes owned by partes, which are only read when zip_close writes the
    // entries.
    zip_source_t* s = zip_source_buffer(z, datos.data(), datos.size(), 0);
    if (zip_file_add(z, nombre.c_str(), s, 0) < 0) std::abort();
  }
  if (zip_close(z) != 0) std::abort();
  std::string bytes;
  zip_stat_t st;
  // If the finished source cannot be stated or opened, the empty string is returned and handed to
  // the reader like any other input.
  if (zip_source_stat(memoria, &st) == 0 && zip_source_open(memoria) == 0) {
    bytes.resize(st.size);
    if (zip_source_read(memoria, bytes.data(), st.size) != static_cast<zip_int64_t>(st.size)) std::abort();
    zip_source_close(memoria);
  }
  zip_source_free(memoria);
  return bytes;
}

// A result must carry a reason or a text, not both. The text may use only CR LF line ends and no
// empty line: "a\r\nb" passes, "a\n" fails on its lone LF, and "\r\na" fails as a leading empty
// line.
void Comprobar(const text::books::LibroLeido& libro) {
  const std::string& t = libro.texto;
  if (!libro.error.empty() && !t.empty()) std::abort();
  if (t.find("\r\n\r\n") != std::string::npos || t.starts_with("\r\n")) std::abort();
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\n' && (i == 0 || t[i - 1] != '\r')) std::abort();
    if (t[i] == '\r' && (i + 1 == t.size() || t[i + 1] != '\n')) std::abort();
  }
}

// Points the EPUB reader at OPS/p.opf as the package document.
const char kContenedor[] = R"(<container><rootfiles><rootfile full-path="OPS/p.opf"/></rootfiles></container>)";
// Item b's href climbs out of OPS and back in, and the spine puts the non-linear b before a; case
// 0 stores the same fuzzed markup in both pages.
const char kPaquete[] =
    R"(<package><metadata><title>t</title></metadata><manifest><item id="a" href="a.xhtml"/><item id="b" href="../OPS/b.xhtml"/></manifest>)"
    R"(<spine><itemref idref="b" linear="no"/><itemref idref="a"/></spine></package>)";
const char kRels[] =
    R"(<Relationships><Relationship Type="x/officeDocument" Target="word/document.xml"/></Relationships>)";
// The footnotes target is relative and the endnotes target absolute, so both forms lead to the
// fuzzed notes of case 3.
const char kDocRels[] =
    R"(<Relationships><Relationship Type="x/footnotes" Target="footnotes.xml"/><Relationship Type="x/endnotes" Target="/word/endnotes.xml"/></Relationships>)";
// A minimal main document with one paragraph, used when the fuzzed bytes fill another part.
const char kDoc[] = R"(<w:document xmlns:w="w"><w:body><w:p><w:r><w:t>a</w:t></w:r></w:p></w:body></w:document>)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte only chooses the case, so an empty input has nothing to test.
  if (size < 1) return 0;
  const std::string marcas(reinterpret_cast<const char*>(data) + 1, size - 1);
  // A first byte of 7 gives 7 % 6 = 1, the fuzzed package document; remainder 5 falls to the ODT
  // default.
  switch (data[0] % 6) {
    case 0:
      Comprobar(text::books::EpubAAnsi(Empaquetar(
          {{"META-INF/container.xml", kContenedor}, {"OPS/p.opf", kPaquete}, {"OPS/a.xhtml", marcas}, {"OPS/b.xhtml", marcas}})));
      break;
    case 1:
      Comprobar(text::books::EpubAAnsi(
          Empaquetar({{"META-INF/container.xml", kContenedor}, {"OPS/p.opf", marcas}, {"OPS/a.xhtml", "<p>a</p>"}})));
      break;
    case 2:
      Comprobar(text::books::DocxAAnsi(Empaquetar({{"_rels/.rels", kRels}, {"word/document.xml", marcas}})));
      break;
    case 3:
      Comprobar(text::books::DocxAAnsi(Empaquetar({{"_rels/.rels", kRels}, {"word/_rels/document.xml.rels", kDocRels},
                                                   {"word/document.xml", kDoc}, {"word/footnotes.xml", marcas},
                                                   {"word/endnotes.xml", marcas}})));
      break;
    case 4:
      Comprobar(text::books::DocxAAnsi(Empaquetar({{"_rels/.rels", marcas}, {"word/document.xml", kDoc}})));
      break;
    default:
      Comprobar(text::books::OdtAAnsi(Empaquetar({{"content.xml", marcas}, {"meta.xml", marcas}})));
      break;
  }
  return 0;
}
