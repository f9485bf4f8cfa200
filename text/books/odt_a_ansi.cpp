/*
 * Turns an OpenDocument text into Windows-1252 text. OdtAAnsi reads content.xml, hands its body
 * element to one Lector and then takes the title from meta.xml. Lector walks the tree recursively,
 * writing text inside notes to notas_ and everything else to cuerpo_, so all note text comes after
 * the whole body. Its counters en_nota_ and en_celda_ track nesting, choosing the target buffer
 * and how a paragraph ends.
 */
#include "text/books/odt_a_ansi.h"

#include <cstdlib>

#include "text/books/zip_container.h"

namespace text::books {
namespace {

class Lector {
 public:
  void Uno(const xmlNode* n, int profundidad) {
    if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
      if (n->content) Actual().Texto(reinterpret_cast<const char*>(n->content));
      return;
    }
    if (n->type != XML_ELEMENT_NODE || profundidad > kMaxDepth) return;
    // Annotations, tracked changes, citation marks, declarations, forms and column definitions
    // carry no readable text and are skipped whole.
    for (const char* nombre : {"annotation", "tracked-changes", "note-citation", "sequence-decls", "variable-decls",
                               "user-field-decls", "forms", "table-columns", "table-column"}) {
      if (Es(n, nombre)) return;
    }
    if (Es(n, "s")) {
      const std::string c = Atributo(n, "c");
      // A space mark stands for `c` blanks, or one when `c` is absent. For example, c="3" writes
      // three blanks.
      Actual().Blancos(c.empty() ? 1 : std::atoi(c.c_str()));
      return;
    }
    if (Es(n, "tab")) return Actual().Tab();
    if (Es(n, "line-break")) return Actual().FinDeLinea();
    // While en_nota_ is above zero, Actual sends the note's children to notas_. Each note then
    // ends its own line there.
    if (Es(n, "note")) {
      ++en_nota_;
      Hijos(n, profundidad);
      --en_nota_;
      notas_.FinDeLinea();
      return;
    }
    const bool parrafo = Es(n, "p") || Es(n, "h");
    const bool celda = Es(n, "table-cell") || Es(n, "covered-table-cell");
    if (celda) ++en_celda_;
    // Paragraphs and headings are bracketed by Fin, which ends lines outside cells and writes
    // blanks inside them.
    if (parrafo) Fin();
    Hijos(n, profundidad);
    if (parrafo) Fin();
    if (celda) {
      --en_celda_;
      Actual().Tab();
    }
    // The row's line end follows the TAB of its last cell.
    if (Es(n, "table-row")) Actual().FinDeLinea();
  }

  // The body first, then every note in the order the notes were met.
  std::string Tomar() { return cuerpo_.Tomar() + notas_.Tomar(); }

 private:
  TextoAnsi& Actual() { return en_nota_ ? notas_ : cuerpo_; }
  // Paragraphs inside a table cell keep the row on one line.
  void Fin() {
    // Inside a cell, a paragraph is bounded by blanks instead of line ends. A cell with paragraphs
    // "x" and "y" reads " x  y " before its TAB, so the row stays on one line.
    if (en_celda_ && !en_nota_) Actual().Texto(" ");
    else Actual().FinDeLinea();
  }
  void Hijos(const xmlNode* n, int profundidad) {
    for (const xmlNode* h = n->children; h; h = h->next) Uno(h, profundidad + 1);
  }
  TextoAnsi cuerpo_, notas_;
  int en_nota_ = 0;
  // Counters rather than flags, so nested notes and nested cells unwind correctly.
  int en_celda_ = 0;
};

}  // namespace

LibroLeido OdtAAnsi(std::string_view contenedor) {
  LibroLeido libro;
  ZipContainer zip(contenedor);
  if (!zip.Abierto()) {
    libro.error = "el contenedor está dañado o no es un documento ODT";
    return libro;
  }
  std::string datos;
  // A missing or unreadable content.xml is the only failure, with the error set by Leer.
  if (!zip.Leer("content.xml", datos, libro.error)) return libro;
  XmlDoc doc = ParseXml(datos);
  if (!doc) {
    libro.error = "el contenido del documento está dañado";
    return libro;
  }
  const xmlNode* cuerpo = Buscar(xmlDocGetRootElement(doc.get()), "body");
  Lector lector;
  // A document with no body element gives empty text and no error.
  if (cuerpo) lector.Uno(cuerpo, 0);
  libro.texto = lector.Tomar();
  if (zip.Leer("meta.xml", datos, libro.error)) {
    if (XmlDoc meta = ParseXml(datos)) {
      if (const xmlNode* t = Buscar(xmlDocGetRootElement(meta.get()), "title")) libro.titulo = TextoDe(t);
    }
  }
  // meta.xml is optional: when it is missing or broken, only the title stays empty, and the error
  // Leer set for it is dropped here.
  libro.error.clear();
  return libro;
}

}  // namespace text::books
