/*
 * Turns an EPUB container into Windows-1252 text. LeerPaquete finds the package document through
 * META-INF/container.xml, and EpubAAnsi then maps manifest ids to hrefs and walks the spine. Each
 * spine document that can be read and parsed is fed through Uno and Recorrer into one shared
 * TextoAnsi. Uno writes text nodes, drops elements that are never spoken and brackets block
 * elements with line ends, while Recorrer stops descending past kMaxDepth. TituloEpub reuses
 * LeerPaquete and Titulo without reading the spine.
 */
#include "text/books/epub_a_ansi.h"

#include <map>
#include <vector>

#include "text/books/zip_container.h"

namespace text::books {
namespace {

// Elements never spoken: the head, scripts, styles, ruby annotations (rt, rp) and templates. Uno
// drops each of them together with all its children.
bool Omitido(const xmlNode* n) {
  for (const char* nombre : {"head", "script", "style", "rt", "rp", "template"}) {
    if (Es(n, nombre)) return true;
  }
  return false;
}

// Elements that open and close a line. Uno also treats the SVG element "text" as a block.
bool Bloque(const xmlNode* n) {
  for (const char* nombre : {"p", "div", "h1", "h2", "h3", "h4", "h5", "h6", "li", "ul", "ol", "dl", "dt", "dd",
                             "blockquote", "pre", "section", "article", "aside", "header", "footer", "nav", "figure",
                             "figcaption", "table", "tr", "caption", "hr", "address", "main", "body", "hgroup",
                             "details", "summary", "center"}) {
    if (Es(n, nombre)) return true;
  }
  return false;
}

// Uno and Recorrer call each other, so Recorrer is declared first.
void Recorrer(const xmlNode* nodo, TextoAnsi& out, int profundidad);

void Uno(const xmlNode* n, TextoAnsi& out, int profundidad) {
  if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
    if (n->content) out.Texto(reinterpret_cast<const char*>(n->content));
    return;
  }
  // Only elements go further, so comments, processing instructions and other node types add
  // nothing.
  if (n->type != XML_ELEMENT_NODE || Omitido(n)) return;
  if (Es(n, "br")) {
    out.FinDeLinea();
    return;
  }
  // Text drawn on a page picture: each positioned span starts a line.
  if (Es(n, "tspan") && !Atributo(n, "y").empty()) out.FinDeLinea();
  const bool bloque = Bloque(n) || Es(n, "text");
  if (bloque) out.FinDeLinea();
  Recorrer(n, out, profundidad + 1);
  // The TAB follows each cell's text. A row of cells "a" and "b" therefore gives "a", TAB, "b",
  // TAB, and then the line end closing the tr block.
  if (Es(n, "td") || Es(n, "th")) out.Tab();
  if (bloque) out.FinDeLinea();
}

void Recorrer(const xmlNode* nodo, TextoAnsi& out, int profundidad) {
  // Bounds the recursion on deeply nested markup; content below kMaxDepth is left out.
  if (profundidad > kMaxDepth) return;
  for (const xmlNode* n = nodo->children; n; n = n->next) Uno(n, out, profundidad);
}

// The package document of an open container: its entry name and its parse;
// `error` set when either is missing.
struct Paquete {
  std::string nombre;
  XmlDoc doc;
  // Points into `doc`, so it lives only as long as `doc`. It is null whenever reading failed, and
  // that is what callers test.
  const xmlNode* raiz = nullptr;
};

Paquete LeerPaquete(const ZipContainer& zip, std::string& error) {
  Paquete paquete;
  if (!zip.Abierto()) {
    error = "el contenedor está dañado o no es un libro EPUB";
    return paquete;
  }
  std::string datos;
  if (!zip.Leer("META-INF/container.xml", datos, error)) return paquete;
  XmlDoc contenedor_xml = ParseXml(datos);
  const xmlNode* raiz = contenedor_xml ? Buscar(xmlDocGetRootElement(contenedor_xml.get()), "rootfile") : nullptr;
  // With an empty base, full-path is taken from the container's root. An absolute path, a path
  // with a scheme, or one climbing above the root resolves to empty, and is reported as a missing
  // package name.
  paquete.nombre = raiz ? ResolverEntrada("", Atributo(raiz, "full-path")) : std::string();
  if (paquete.nombre.empty()) {
    error = "el libro no nombra su documento de paquete";
    return paquete;
  }
  if (!zip.Leer(paquete.nombre, datos, error)) return paquete;
  paquete.doc = ParseXml(datos);
  if (!paquete.doc) {
    error = "el documento de paquete está dañado";
    return paquete;
  }
  paquete.raiz = xmlDocGetRootElement(paquete.doc.get());
  return paquete;
}

// Gives the text of the first "title" found under "metadata", or empty when either element is
// absent.
std::string Titulo(const xmlNode* raiz_opf) {
  const xmlNode* metadatos = Buscar(raiz_opf, "metadata");
  const xmlNode* titulo = metadatos ? Buscar(metadatos, "title") : nullptr;
  return titulo ? TextoDe(titulo) : std::string();
}

}  // namespace

LibroLeido EpubAAnsi(std::string_view contenedor) {
  LibroLeido libro;
  ZipContainer zip(contenedor);
  const Paquete paquete = LeerPaquete(zip, libro.error);
  if (!paquete.raiz) return libro;
  const std::string& opf = paquete.nombre;
  const xmlNode* raiz_opf = paquete.raiz;
  libro.titulo = Titulo(raiz_opf);
  std::string datos;
  // Maps item id to href; when an id is repeated, the last href wins.
  std::map<std::string, std::string> manifiesto;
  if (const xmlNode* m = Buscar(raiz_opf, "manifest")) {
    for (const xmlNode* n = m->children; n; n = n->next) {
      if (Es(n, "item")) manifiesto[Atributo(n, "id")] = Atributo(n, "href");
    }
  }
  std::vector<std::string> lineales, aparte;
  if (const xmlNode* s = Buscar(raiz_opf, "spine")) {
    for (const xmlNode* n = s->children; n; n = n->next) {
      if (!Es(n, "itemref")) continue;
      const auto item = manifiesto.find(Atributo(n, "idref"));
      // An itemref whose idref has no manifest entry is dropped silently.
      if (item == manifiesto.end()) continue;  // a spine item the manifest lacks
      (Atributo(n, "linear") == "no" ? aparte : lineales).push_back(item->second);
    }
  }
  // Items marked linear="no" are still read, but only after every linear item, each group keeping
  // its spine order.
  lineales.insert(lineales.end(), aparte.begin(), aparte.end());
  TextoAnsi out;
  for (const std::string& href : lineales) {
    // Hrefs are relative to the package document's folder. For example, "OPS/content.opf" with
    // href "ch1.xhtml" gives "OPS/ch1.xhtml".
    const std::string parte = ResolverEntrada(opf, href);
    // A local error, so that a missing part neither stops the book nor reports it as failed.
    std::string error;
    if (parte.empty() || !zip.Leer(parte, datos, error)) continue;  // missing documents are skipped
    XmlDoc pagina = ParseXml(datos, true);
    if (!pagina) continue;
    // The root element goes through Uno at depth 0, so the omit and block rules apply to it too.
    // The line end after each document keeps documents from running into one another.
    Uno(xmlDocGetRootElement(pagina.get()), out, 0);
    out.FinDeLinea();
  }
  libro.texto = out.Tomar();
  return libro;
}

std::string TituloEpub(std::string_view contenedor) {
  ZipContainer zip(contenedor);
  std::string error;
  const Paquete paquete = LeerPaquete(zip, error);
  return paquete.raiz ? Titulo(paquete.raiz) : std::string();
}

}  // namespace text::books
