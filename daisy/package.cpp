/*
 * Reads a DAISY 3 package file through the libxml2 tree helpers. Metadata decides whether the file
 * names Z39.86 and gives the title; manifest items become PackageItems indexed by id; spine
 * itemrefs are looked up through that index and keep only SMIL hrefs, in reading order. The folder
 * functions take the first "*.opf" that passes EsPaqueteDaisy3, and they build on it to tell
 * whether a folder holds a book of either edition or a DAISY 3 book with audio.
 */
#include "daisy/package.h"

#include <unordered_map>

#include "daisy/lines.h"
#include "daisy/xml_tree.h"
#include "platform/atomic_file.h"
#include "platform/mask.h"
#include "platform/paths.h"
#include "platform/read_at.h"

namespace daisy {
namespace {

// Package files are a few kilobytes; a larger "*.opf" is no book's.
constexpr uint64_t kMaxPackageBytes = 8u << 20;

// -1 for a character that is not a hex digit, so DecodeHref keeps the '%' and the characters that
// follow it.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string DecodeHref(std::string_view href) {
  // The fragment is dropped before decoding; without a '#', find gives npos and the whole href is
  // kept.
  href = href.substr(0, href.find('#'));
  std::string out;
  for (size_t i = 0; i < href.size(); ++i) {
    // For example, "a%20b.smil#x" decodes to "a b.smil"; "%zz" or a '%' among the last two
    // characters stays as written.
    if (href[i] == '%' && i + 2 < href.size()) {
      const int hi = HexDigit(href[i + 1]), lo = HexDigit(href[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += href[i];
  }
  return out;
}

bool IsSmil(const PackageItem& item) {
  // Either test is enough: a media type containing "smil", or an href ending in ".smil" in any
  // case.
  return item.media_type.find("smil") != std::string::npos ||
         AsciiLower(item.href).ends_with(".smil");
}

void ReadMetadata(const xmlNode* node, Package& package, int depth) {
  // Descends at most 8 levels below metadata.
  if (depth > 8) return;
  for (const xmlNode* n = node->children; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    // Any other element is searched in turn, so Format and Title are found inside a wrapping
    // element too.
    if (IsElement(n, "Format")) {
      if (ElementText(n).find("Z39.86") != std::string::npos) package.daisy3 = true;
    } else if (IsElement(n, "Title")) {
      // The first Title found wins.
      if (package.title.empty()) package.title = ElementText(n);
    } else {
      ReadMetadata(n, package, depth + 1);  // dc-metadata of the 2002 edition
    }
  }
}

}  // namespace

Package ReadPackage(std::string_view bytes) {
  Package package;
  const XmlTree doc = ParseXmlTree(bytes);
  if (!doc) return package;
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  if (!IsElement(root, "package")) return package;
  if (const xmlNode* metadata = ChildElement(root, "metadata")) ReadMetadata(metadata, package, 0);
  // Without Z39.86 the title already read is discarded and a default Package is returned.
  if (!package.daisy3) return Package();

  std::unordered_map<std::string, size_t> by_id;
  const xmlNode* manifest = ChildElement(root, "manifest");
  for (const xmlNode* item = manifest ? manifest->children : nullptr; item; item = item->next) {
    if (!IsElement(item, "item")) continue;
    PackageItem entry{AttributeOr(item, "id"), DecodeHref(AttributeOr(item, "href")),
                      AsciiLower(AttributeOr(item, "media-type"))};
    // An item without href is skipped entirely, so an itemref naming its id finds nothing.
    if (entry.href.empty()) continue;
    // try_emplace keeps the first item of a repeated id; later duplicates stay in the manifest but
    // the spine cannot reach them.
    by_id.try_emplace(entry.id, package.manifest.size());
    if (package.ncx.empty() && entry.media_type == "application/x-dtbncx+xml") package.ncx = entry.href;
    if (entry.media_type.starts_with("audio/")) package.audio_items = true;
    package.manifest.push_back(std::move(entry));
  }
  if (const xmlNode* spine = ChildElement(root, "spine")) {
    for (const xmlNode* ref = spine->children; ref; ref = ref->next) {
      if (!IsElement(ref, "itemref")) continue;
      // An idref with no manifest item, or an item that is not SMIL, adds nothing to spine_smil.
      const auto it = by_id.find(AttributeOr(ref, "idref"));
      if (it == by_id.end()) continue;
      const PackageItem& item = package.manifest[it->second];
      if (IsSmil(item)) package.spine_smil.push_back(item.href);
    }
  }
  return package;
}

bool IsPackageName(std::string_view name) {
  // The name must be longer than 4, so ".opf" alone does not count.
  return name.size() > 4 && EqualsIgnoringCase(name.substr(name.size() - 4), ".opf");
}

bool EsPaqueteDaisy3(const std::string& path) {
  const auto size = platform::RegularFileSize(path);
  // A file that is missing, not regular, or larger than 8 MiB (8 << 20) is rejected before it is
  // read.
  if (!size || *size > kMaxPackageBytes) return false;
  std::string bytes;
  return platform::ReadWholeFile(path, bytes) == 0 && ReadPackage(bytes).daisy3;
}

std::string PaqueteDaisy3(const std::string& folder) {
  // Accepts either a folder or a file path inside it.
  const std::string where = platform::IsFile(folder) ? platform::DirectoryOf(folder) : folder;
  // The first package that passes, in the order ListMatching returns them, is the answer.
  for (const std::string& name : platform::ListMatching(where, "*.opf")) {
    const std::string path = platform::JoinPath(where, name);
    if (EsPaqueteDaisy3(path)) return path;
  }
  return {};
}

bool LibroDaisy3ConSonido(const std::string& folder) {
  const std::string package = PaqueteDaisy3(folder);
  std::string bytes;
  // The package is read a second time here, because PaqueteDaisy3 answers only its path.
  return !package.empty() && platform::ReadWholeFile(package, bytes) == 0 && ReadPackage(bytes).audio_items;
}

bool CarpetaConLibroDaisy(const std::string& folder) {
  const std::string where = platform::IsFile(folder) ? platform::DirectoryOf(folder) : folder;
  return !platform::FindCaseInsensitive(where, "ncc.html").empty() || !PaqueteDaisy3(where).empty();
}

}  // namespace daisy
