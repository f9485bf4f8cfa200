/*
 * Turns a DOCX container into Windows-1252 text. The main part is found through the package
 * relationships, and Lector walks its body into a TextoAnsi. The footnote and endnote parts named
 * by the main part's relationships are then appended, each note ending its own line. Lector keeps
 * a stack of open fields and a table-cell depth while it walks.
 */
#include "text/books/docx_a_ansi.h"

#include <vector>

#include "text/books/zip_container.h"

namespace text::books {
namespace {

// Matching by suffix lets relationship types with different prefixes but the same last segment,
// such as "/officeDocument", match alike.
bool TipoTermina(const std::string& tipo, std::string_view final) { return tipo.ends_with(final); }

// The relationships part of `parte`: "<folder>/_rels/<name>.rels".
std::string Relaciones(const std::string& parte) {
  const size_t barra = parte.rfind('/');
  const std::string carpeta = barra == std::string::npos ? "" : parte.substr(0, barra + 1);
  // For example, "texto/principal.xml" gives "texto/_rels/principal.xml.rels", and "doc.xml" gives
  // "_rels/doc.xml.rels".
  return carpeta + "_rels/" + parte.substr(barra == std::string::npos ? 0 : barra + 1) + ".rels";
}

// The targets, as entry names, of `parte`'s relationships whose type ends
// with `tipo` (empty `parte`: the package's own relationships).
std::vector<std::string> Destinos(const ZipContainer& zip, const std::string& parte, std::string_view tipo) {
  std::vector<std::string> destinos;
  std::string datos, error;
  // A missing or unreadable relationships part gives no targets and no error.
  if (!zip.Leer(parte.empty() ? "_rels/.rels" : Relaciones(parte), datos, error)) return destinos;
  XmlDoc doc = ParseXml(datos);
  if (!doc) return destinos;
  for (const xmlNode* n = xmlDocGetRootElement(doc.get())->children; n; n = n->next) {
    // External targets point outside the package and are skipped.
    if (!Es(n, "Relationship") || Atributo(n, "TargetMode") == "External") continue;
    if (!TipoTermina(Atributo(n, "Type"), tipo)) continue;
    const std::string destino = Atributo(n, "Target");
    // A target with a leading slash is taken from the package root. Any other target is resolved
    // against the source part's folder, so "notas.xml" from texto/principal.xml gives
    // texto/notas.xml. Empty results are skipped.
    const std::string entrada = destino.starts_with("/") ? ResolverEntrada("", destino.substr(1))
                                                         : ResolverEntrada(parte, destino);
    if (!entrada.empty()) destinos.push_back(entrada);
  }
  return destinos;
}

// Writes one WordprocessingML subtree into the shared TextoAnsi.
class Lector {
 public:
  explicit Lector(TextoAnsi& out) : out_(out) {}

  void Hijos(const xmlNode* n, int profundidad) {
    if (profundidad > kMaxDepth) return;
    for (const xmlNode* h = n->children; h; h = h->next) Uno(h, profundidad + 1);
  }

 private:
  void Uno(const xmlNode* n, int profundidad) {
    if (n->type != XML_ELEMENT_NODE) return;
    // Skipping an element drops its whole subtree. This list covers properties, deleted and
    // moved-from text, field instructions, comment and note marks, and vanish.
    for (const char* nombre : {"pPr", "rPr", "sectPr", "tblPr", "trPr", "tcPr", "tblGrid", "del", "delText",
                               "instrText", "delInstrText", "moveFrom", "commentReference", "annotationRef",
                               "footnoteRef", "endnoteRef", "vanish"}) {
      if (Es(n, nombre)) return;
    }
    if (Es(n, "t")) {
      if (!EnInstruccion()) out_.Texto(TextoDe(n));
      return;
    }
    if (Es(n, "tab")) return out_.Tab();
    if (Es(n, "br") || Es(n, "cr")) return out_.FinDeLinea();
    if (Es(n, "noBreakHyphen")) return out_.Texto("-");
    // begin pushes true, meaning the field is in its instruction. separate flips the innermost
    // field to its result. end pops it. A separate or end with no open field is ignored. In the
    // test, begin gives [true], separate gives [false] so "7" is written, and end gives [].
    if (Es(n, "fldChar")) {
      const std::string tipo = Atributo(n, "fldCharType");
      if (tipo == "begin") campos_.push_back(true);
      else if (tipo == "separate" && !campos_.empty()) campos_.back() = false;
      else if (tipo == "end" && !campos_.empty()) campos_.pop_back();
      return;
    }
    if (Es(n, "AlternateContent")) {
      // The same content twice: the first choice, else the fallback.
      const xmlNode* eleccion = nullptr;
      for (const xmlNode* h = n->children; h && !eleccion; h = h->next) {
        if (Es(h, "Choice")) eleccion = h;
      }
      for (const xmlNode* h = n->children; h && !eleccion; h = h->next) {
        if (Es(h, "Fallback")) eleccion = h;
      }
      if (eleccion) Hijos(eleccion, profundidad);
      return;
    }
    // Cell example: "a1", a blank, "a2", a blank, TAB, "b", a blank, TAB. The pending blanks are
    // never written, and the row's line end trims the last TAB, giving "a1 a2\tb".
    const bool parrafo = Es(n, "p");
    const bool celda = Es(n, "tc");
    // Ending the line first puts the box's text on its own line.
    if (Es(n, "txbxContent")) out_.FinDeLinea();
    if (celda) ++en_celda_;
    Hijos(n, profundidad);
    if (celda) {
      --en_celda_;
      out_.Tab();
    }
    if (parrafo) {
      // Paragraphs inside a table cell keep the row on one line.
      if (en_celda_) out_.Texto(" ");
      else out_.FinDeLinea();
    }
    if (Es(n, "tr") || Es(n, "txbxContent")) out_.FinDeLinea();
  }

  bool EnInstruccion() const { return !campos_.empty() && campos_.back(); }

  TextoAnsi& out_;
  // One entry per open field, true while its instruction is being read. Nested fields stack.
  std::vector<bool> campos_;
  // A counter rather than a flag, so a nested table's cell does not end the outer cell's state.
  int en_celda_ = 0;
};

// The notes of a footnotes or endnotes part, the separators left out.
void Notas(const ZipContainer& zip, const std::string& parte, TextoAnsi& out) {
  std::string datos, error;
  if (!zip.Leer(parte, datos, error)) return;
  XmlDoc doc = ParseXml(datos);
  if (!doc) return;
  for (const xmlNode* n = xmlDocGetRootElement(doc.get())->children; n; n = n->next) {
    if (!Es(n, "footnote") && !Es(n, "endnote")) continue;
    const std::string tipo = Atributo(n, "type");
    // Notes with no type or with "normal" are kept. Separators and the other types are skipped.
    if (!tipo.empty() && tipo != "normal") continue;
    // Each note gets a new Lector, so field and cell state never carries from one note to the
    // next.
    Lector(out).Hijos(n, 0);
    out.FinDeLinea();
  }
}

}  // namespace

LibroLeido DocxAAnsi(std::string_view contenedor) {
  LibroLeido libro;
  ZipContainer zip(contenedor);
  if (!zip.Abierto()) {
    libro.error = "el contenedor está dañado o no es un documento DOCX";
    return libro;
  }
  // Only the first officeDocument target is read.
  const std::vector<std::string> principal = Destinos(zip, "", "/officeDocument");
  if (principal.empty()) {
    libro.error = "el documento no nombra su parte principal";
    return libro;
  }
  std::string datos;
  // On failure, Leer writes its own message into libro.error.
  if (!zip.Leer(principal[0], datos, libro.error)) return libro;
  XmlDoc doc = ParseXml(datos);
  if (!doc) {
    libro.error = "la parte principal del documento está dañada";
    return libro;
  }
  TextoAnsi out;
  // A part with no body gives empty text and no error.
  if (const xmlNode* cuerpo = Buscar(xmlDocGetRootElement(doc.get()), "body")) Lector(out).Hijos(cuerpo, 0);
  // Ends the body's last line so that the first note starts a line of its own.
  out.FinDeLinea();
  for (const std::string& parte : Destinos(zip, principal[0], "/footnotes")) Notas(zip, parte, out);
  for (const std::string& parte : Destinos(zip, principal[0], "/endnotes")) Notas(zip, parte, out);
  libro.texto = out.Tomar();
  return libro;
}

}  // namespace text::books
