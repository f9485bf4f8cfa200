// Reading the XML files of a DAISY 3 book (package, navigation control file,
// SMIL) into a tree. Nothing outside the bytes is ever read: no DTD, no
// external entity, no network; entities are not substituted, so an entity
// bomb stays a few unexpanded references. A byte-order mark is taken as
// the encoding it names. Elements are matched by their local name, without
// regard to prefix, namespace or letter case, because the 2002 and 2005
// editions of the format differ in exactly these.
#pragma once

#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>

namespace daisy {

struct XmlDocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlTree = std::unique_ptr<xmlDoc, XmlDocFree>;

// The tree of `bytes`; null when they are not well-formed XML with a root.
XmlTree ParseXmlTree(std::string_view bytes);

// The tree of an HTML file (a 2.02 NCC), read leniently; null when nothing
// could be made of it.
XmlTree ParseHtmlTree(std::string_view bytes);

// Whether `node` is an element of local name `name` (any case).
bool IsElement(const xmlNode* node, std::string_view name);

// The value of the attribute of local name `name` (any case); nothing when
// absent.
bool ReadAttribute(const xmlNode* node, std::string_view name, std::string& value);
std::string AttributeOr(const xmlNode* node, std::string_view name, std::string_view fallback = {});

// The text below `node`, runs of blanks made one blank, trimmed.
std::string ElementText(const xmlNode* node);

// The first element child of `node` of local name `name`; null if none.
const xmlNode* ChildElement(const xmlNode* node, std::string_view name);

// The first element of local name `name` at or below `node`, in document
// order; null if none.
const xmlNode* FindElement(const xmlNode* node, std::string_view name);

}  // namespace daisy
