/*
 * Reads the bytes of an NCX document into an Ncx, through the libxml2 tree helpers: the document
 * title, the headings from a recursive walk of navMap, and the pages and notes from each pageList
 * and navList. Bytes that do not parse, or whose root is not ncx, give a default Ncx whose valid
 * flag is false.
 */
#include "daisy/ncx.h"

#include <algorithm>

#include "daisy/xml_tree.h"

namespace daisy {
namespace {

// Bounds the recursion of ReadNavPoints: navPoints nested more than 100 levels deep, and their
// children, are not read.
constexpr int kMaxNesting = 100;

int ClassLevel(const xmlNode* node) {
  const std::string c = AttributeOr(node, "class");
  // Only a class of exactly two characters, "h1" to "h6" in either case, counts; "h7", "hd1" or no
  // class give 0, and the level then comes from the depth.
  if (c.size() == 2 && (c[0] == 'h' || c[0] == 'H') && c[1] >= '1' && c[1] <= '6') return c[1] - '0';
  return 0;
}

NcxEntry Entry(const xmlNode* node) {
  NcxEntry entry;
  if (const xmlNode* label = ChildElement(node, "navLabel")) {
    const xmlNode* text = ChildElement(label, "text");
    // When navLabel has no text child, the label's own text is used.
    entry.label = ElementText(text ? text : label);
  }
  if (const xmlNode* content = ChildElement(node, "content")) entry.src = AttributeOr(content, "src");
  return entry;
}

void ReadNavPoints(const xmlNode* parent, int depth, std::vector<NcxEntry>& out) {
  if (depth > kMaxNesting) return;
  for (const xmlNode* n = parent->children; n; n = n->next) {
    if (!IsElement(n, "navPoint")) continue;
    NcxEntry entry = Entry(n);
    const int level = ClassLevel(n);
    // For example, a navPoint without a class at depth 8 gets level 6.
    entry.level = level ? level : std::min(depth, 6);
    // A navPoint without src is dropped, but its children are still read one level deeper, so
    // their depth includes the dropped parent.
    if (!entry.src.empty()) out.push_back(std::move(entry));
    ReadNavPoints(n, depth + 1, out);
  }
}

void ReadTargets(const xmlNode* list, const char* name, std::vector<NcxEntry>& out, bool with_value) {
  for (const xmlNode* n = list->children; n; n = n->next) {
    if (!IsElement(n, name)) continue;
    NcxEntry entry = Entry(n);
    if (with_value) entry.value = AttributeOr(n, "value");
    if (!entry.src.empty()) out.push_back(std::move(entry));
  }
}

}  // namespace

Ncx ReadNcx(std::string_view bytes) {
  Ncx ncx;
  const XmlTree doc = ParseXmlTree(bytes);
  if (!doc) return ncx;
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  if (!IsElement(root, "ncx")) return ncx;
  ncx.valid = true;
  if (const xmlNode* title = ChildElement(root, "docTitle")) {
    const xmlNode* text = ChildElement(title, "text");
    ncx.doc_title = ElementText(text ? text : title);
  }
  if (const xmlNode* map = ChildElement(root, "navMap")) {
    ncx.has_nav_map = true;
    ReadNavPoints(map, 1, ncx.headings);
  }
  // Every pageList and navList child of the root is read, so several lists add their targets in
  // document order.
  for (const xmlNode* n = root->children; n; n = n->next) {
    if (IsElement(n, "pageList")) ReadTargets(n, "pageTarget", ncx.pages, true);
    if (IsElement(n, "navList")) ReadTargets(n, "navTarget", ncx.notes, false);
  }
  return ncx;
}

}  // namespace daisy
