/*
 * Wraps libxml2 to parse book files into trees and query them leniently: ParseXmlTree reads strict
 * XML, ParseHtmlTree falls back to the recovering HTML parser, and both discard a document without
 * a root element. The query helpers compare element and attribute names ignoring case, and the
 * recursive walks stop past kMaxDepth, which bounds their recursion on deeply nested input.
 * XmlTree owns the xmlDoc, so node pointers returned by the helpers stay valid only while that
 * tree lives.
 */
#include "daisy/xml_tree.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

#include <climits>

#include "daisy/lines.h"

namespace daisy {
namespace {

// Trees deeper than this are not walked further: real books nest a few
// dozen levels at most.
constexpr int kMaxDepth = 200;

// A null name becomes an empty view, so comparisons with it simply fail.
std::string_view Name(const xmlChar* name) {
  return name ? std::string_view(reinterpret_cast<const char*>(name)) : std::string_view();
}

void CollectText(const xmlNode* node, std::string& out, int depth) {
  if (depth > kMaxDepth) return;
  for (const xmlNode* n = node->children; n; n = n->next) {
    if ((n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) && n->content) {
      out += reinterpret_cast<const char*>(n->content);
      // For "<p><b>a</b>b</p>" the raw text is "a b ", which ElementText trims to "a b".
      out += ' ';  // text split by elements stays split by a blank
    } else if (n->type == XML_ELEMENT_NODE) {
      CollectText(n, out, depth + 1);
    }
  }
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

const xmlNode* Find(const xmlNode* node, std::string_view name, int depth) {
  if (IsElement(node, name)) return node;
  if (depth > kMaxDepth) return nullptr;
  for (const xmlNode* n = node->children; n; n = n->next)
    if (n->type == XML_ELEMENT_NODE)
      if (const xmlNode* found = Find(n, name, depth + 1)) return found;
  return nullptr;
}

}  // namespace

XmlTree ParseXmlTree(std::string_view bytes) {
  // The function-local static runs xmlInitParser once, on the first parse, even with several
  // threads.
  static const bool init = (xmlInitParser(), true);
  (void)init;
  // libxml2 takes an int length, so larger inputs are refused rather than truncated.
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return nullptr;
  XmlTree doc(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                            XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA));
  if (doc && !xmlDocGetRootElement(doc.get())) doc.reset();
  return doc;
}

XmlTree ParseHtmlTree(std::string_view bytes) {
  // Well-formed XHTML keeps its strict XML tree; only other input goes to the lenient HTML parser.
  if (XmlTree doc = ParseXmlTree(bytes)) return doc;
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return nullptr;
  XmlTree doc(htmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                             HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_RECOVER));
  if (doc && !xmlDocGetRootElement(doc.get())) doc.reset();
  return doc;
}

bool IsElement(const xmlNode* node, std::string_view name) {
  return node && node->type == XML_ELEMENT_NODE && EqualsIgnoringCase(Name(node->name), name);
}

bool ReadAttribute(const xmlNode* node, std::string_view name, std::string& value) {
  for (const xmlAttr* a = node->properties; a; a = a->next) {
    if (!EqualsIgnoringCase(Name(a->name), name)) continue;
    value.clear();
    // The value is the concatenation of the attribute's text children; children of other node
    // types add nothing.
    for (const xmlNode* t = a->children; t; t = t->next)
      if (t->type == XML_TEXT_NODE && t->content) value += reinterpret_cast<const char*>(t->content);
    // Present with an empty value still answers true, so callers can tell empty from absent.
    return true;
  }
  return false;
}

std::string AttributeOr(const xmlNode* node, std::string_view name, std::string_view fallback) {
  std::string value;
  return ReadAttribute(node, name, value) ? value : std::string(fallback);
}

std::string ElementText(const xmlNode* node) {
  std::string raw;
  CollectText(node, raw, 0);
  std::string out;
  bool blank = false;
  for (char c : raw) {
    if (IsBlank(c)) {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

const xmlNode* ChildElement(const xmlNode* node, std::string_view name) {
  for (const xmlNode* n = node ? node->children : nullptr; n; n = n->next)
    if (IsElement(n, name)) return n;
  return nullptr;
}

const xmlNode* FindElement(const xmlNode* node, std::string_view name) {
  return node ? Find(node, name, 0) : nullptr;
}

}  // namespace daisy
