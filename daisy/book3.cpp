/*
 * Reads a DAISY 3 book from its package file, or a DAISY 2.02 book from its NCC, into the audio
 * clips of its SMIL files in reading order. Both readers pass each SMIL file once to
 * ClipCollector, which records its clips and where its ids land. Headings and pages are marked
 * only after every file is added, since they look clips up by file and id. IndexDaisy3 then turns
 * the book into parallel index lists, or into just a message when the book or any SMIL file could
 * not be read.
 */
#include "daisy/book3.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "daisy/book_folder.h"
#include "daisy/lines.h"
#include "daisy/ncx.h"
#include "daisy/package.h"
#include "daisy/references.h"
#include "daisy/smil_clips.h"
#include "daisy/title.h"
#include "daisy/xml_tree.h"
#include "platform/atomic_file.h"

namespace daisy {
namespace {

std::string FolderPart(const std::string& name) {
  // Either separator ends the folder, so "sub/a.smil" gives "sub/" and a bare name gives "".
  const size_t slash = name.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// `reference` of a file in folder `base` ("" or "sub/"), lower case,
// fragment dropped.
std::string Relative(const std::string& base, std::string_view reference) {
  // Drops the fragment first, so Relative("sub/", "Clip.MP3#t") gives "sub/clip.mp3"; a reference
  // starting with a slash ignores the base.
  reference = reference.substr(0, reference.find('#'));
  if (!reference.empty() && (reference.front() == '/' || reference.front() == '\\')) return AsciiLower(reference);
  return AsciiLower(base + std::string(reference));
}

bool Read(BookFolder& book, const std::string& name, std::string& bytes) {
  const std::string path = book.Resolve(name);
  // False both when the name resolves to no file and when reading it fails.
  return !path.empty() && platform::ReadWholeFile(path, bytes) == 0;
}

// The NCX: the manifest item of its media type, else the first XML item
// whose root is an ncx element (the 2002 edition lists it as text/xml).
Ncx FindNcx(const Package& package, BookFolder& book) {
  std::string bytes;
  // When the package names its NCX, only that file is tried; failing to read it gives an empty Ncx
  // without searching the manifest.
  if (!package.ncx.empty()) {
    if (Read(book, Relative("", package.ncx), bytes)) return ReadNcx(bytes);
    return Ncx();
  }
  for (const PackageItem& item : package.manifest) {
    if (item.media_type != "text/xml" && item.media_type != "application/xml") continue;
    bytes.clear();
    if (!Read(book, Relative("", item.href), bytes)) continue;
    // A cheap text test skips parsing XML files that cannot hold an ncx element.
    if (bytes.find("ncx") == std::string::npos) continue;
    Ncx ncx = ReadNcx(bytes);
    if (ncx.valid) return ncx;
  }
  return Ncx();
}

std::string FindDtbook(const Package& package, BookFolder& book) {
  for (const PackageItem& item : package.manifest)
    if (item.media_type == "application/x-dtbook+xml")
      if (std::string path = book.Resolve(Relative("", item.href)); !path.empty()) return path;
  return {};
}

// Gathers the clips of SMIL files read one after another, and marks where
// navigation targets ("file.smil#id") begin.
class ClipCollector {
 public:
  ClipCollector(LibroDaisy3& libro, BookFolder& book) : libro_(libro), book_(book) {}

  // Lets the readers skip a SMIL file listed more than once, so its clips are not added twice.
  bool Known(const std::string& name) const { return places_.count(name) != 0; }

  void Add(const std::string& name, std::string_view bytes) {
    libro_.smil.push_back(name);
    const SmilClips smil = ReadSmilClips(bytes);
    Place& place = places_[name];
    // Set before any clip is added; a file that keeps no clips points at the next file's first
    // clip, or past the end.
    place.first = libro_.clips.size();
    // Clip index in the file -> index in the book, missing audio left out.
    std::vector<size_t> kept(smil.clips.size() + 1);
    const std::string base = FolderPart(name);
    for (size_t i = 0; i < smil.clips.size(); ++i) {
      kept[i] = libro_.clips.size();
      // Set for any clip named, even one whose audio file is missing.
      libro_.audio_named = true;
      const std::string sod = Relative(base, smil.clips[i].src);
      if (!book_.Exists(sod)) {
        // The seen sets keep each name once while the vectors keep the order of first appearance.
        if (seen_missing_.insert(sod).second) libro_.missing_audio.push_back(sod);
        continue;
      }
      if (seen_audio_.insert(sod).second) libro_.audio.push_back(sod);
      libro_.clips.push_back({sod, smil.clips[i].begin_us, smil.clips[i].end_us, 0, 0, {}});
    }
    kept[smil.clips.size()] = libro_.clips.size();
    // Example: clips A, B (missing), C with 10 clips already in the book give kept = {10, 11, 11,
    // 12}, so an id on B leads to C.
    for (const auto& [id, index] : smil.ids) place.ids.emplace(id, kept[index]);
  }

  // The clip where `src` begins, or npos.
  size_t ClipOf(const std::string& src) const {
    // The file is found without the fragment, but the id is matched as written; an unknown id
    // falls back to the file's first clip.
    const size_t hash = src.find('#');
    const auto place = places_.find(Relative("", src));
    if (place == places_.end()) return std::string::npos;
    size_t clip = place->second.first;
    if (hash != std::string::npos) {
      const auto id = place->second.ids.find(src.substr(hash + 1));
      if (id != place->second.ids.end()) clip = id->second;
    }
    // Past the end only when the file kept no clips and nothing followed it.
    return clip < libro_.clips.size() ? clip : std::string::npos;
  }

  void MarkHeading(const std::string& src, int level, const std::string& label) {
    const size_t clip = ClipOf(src);
    if (clip == std::string::npos || libro_.clips[clip].level) return;  // the first heading of a clip wins
    libro_.clips[clip].level = level;
    libro_.clips[clip].heading = label;
  }

  void MarkPage(const std::string& src, const std::string& label) {
    const size_t clip = ClipOf(src);
    if (clip == std::string::npos || libro_.clips[clip].page) return;
    libro_.page_labels.push_back(label);
    // Stores a 1-based index into page_labels, so 0 keeps meaning no page; only the first page of
    // a clip counts.
    libro_.clips[clip].page = static_cast<int>(libro_.page_labels.size());
  }

 private:
  struct Place {
    size_t first = 0;
    std::unordered_map<std::string, size_t> ids;  // id -> book clip index
  };
  LibroDaisy3& libro_;
  BookFolder& book_;
  std::unordered_map<std::string, Place> places_;
  std::unordered_set<std::string> seen_audio_, seen_missing_;
};

int HeadingLevel(const xmlNode* node) {
  if (node->type != XML_ELEMENT_NODE || !node->name) return 0;
  const char* name = reinterpret_cast<const char*>(node->name);
  // Exactly two characters, h or H and a digit 1 to 6; "h7" or "hr" give 0.
  if ((name[0] != 'h' && name[0] != 'H') || name[1] < '1' || name[1] > '6' || name[2]) return 0;
  return name[1] - '0';
}

bool IsSmilReference(const std::string& href) {
  return AsciiLower(href.substr(0, href.find('#'))).ends_with(".smil");
}

// The NCC's SMIL references in order, and its headings (level, target, label).
struct NccHeading {
  int level;
  std::string src, label;
};
void WalkNcc(const xmlNode* node, std::vector<std::string>& smil, std::vector<NccHeading>& headings,
             int level, const xmlNode* heading, int depth) {
  // Caps recursion so a deeply nested NCC cannot exhaust the stack.
  if (depth > 200) return;
  for (const xmlNode* n = node->children; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    const int own = HeadingLevel(n);
    std::string href;
    if (IsElement(n, "a") && ReadAttribute(n, "href", href) && IsSmilReference(href)) {
      smil.push_back(href);
      if (heading) {
        headings.push_back({level, href, ElementText(heading)});
        heading = nullptr;  // a heading's first link is its target
      }
    }
    // A heading element passes its own level and itself to its descendants, so a link inside it
    // becomes its target; other children inherit the current heading.
    WalkNcc(n, smil, headings, own ? own : level, own ? n : heading, depth + 1);
  }
}

}  // namespace

LibroDaisy3 LeerLibroDaisy3(const std::string& package_path, BookFolder& book) {
  LibroDaisy3 libro;
  std::string bytes;
  if (platform::ReadWholeFile(package_path, bytes) != 0) {
    libro.message = ErrorNoPuedoAbrir(package_path);
    return libro;
  }
  const Package package = ReadPackage(bytes);
  const Ncx ncx = FindNcx(package, book);
  // The package title wins; the NCX title is used only when the package has none.
  libro.title = !package.title.empty() ? package.title : ncx.doc_title;
  libro.dtbook = FindDtbook(package, book);

  ClipCollector collector(libro, book);
  for (const std::string& href : package.spine_smil) {
    const std::string name = Relative("", href);
    if (collector.Known(name)) continue;
    bytes.clear();
    if (!Read(book, name, bytes)) {
      libro.missing_smil.push_back(name);
      continue;
    }
    collector.Add(name, bytes);
  }
  for (const NcxEntry& heading : ncx.headings) collector.MarkHeading(heading.src, heading.level, heading.label);
  // A page without a label is named by its value.
  for (const NcxEntry& page : ncx.pages) collector.MarkPage(page.src, page.label.empty() ? page.value : page.label);
  return libro;
}

LibroDaisy3 LeerLibroDaisy202(const std::string& ncc_path, BookFolder& book) {
  LibroDaisy3 libro;
  std::string bytes;
  // An empty NCC counts as unreadable too.
  if (platform::ReadWholeFile(ncc_path, bytes) != 0 || bytes.empty()) {
    libro.message = ErrorNoPuedoAbrir(ncc_path);
    return libro;
  }
  libro.title = TitleFromNcc(bytes).value_or("");
  std::vector<std::string> smil;
  std::vector<NccHeading> headings;
  {
    // The tree lives only in this block, so it is freed before the SMIL files are read.
    const XmlTree doc = ParseHtmlTree(bytes);
    if (!doc) {
      libro.message = ErrorNoPuedoAbrir(ncc_path);
      return libro;
    }
    WalkNcc(xmlDocGetRootElement(doc.get()), smil, headings, 0, nullptr, 0);
  }
  ClipCollector collector(libro, book);
  for (const std::string& href : smil) {
    const std::string name = Relative("", href);
    if (collector.Known(name)) continue;
    bytes.clear();
    if (!Read(book, name, bytes)) {
      // The NCC links each SMIL file many times, so a missing file is listed only once.
      if (std::find(libro.missing_smil.begin(), libro.missing_smil.end(), name) == libro.missing_smil.end())
        libro.missing_smil.push_back(name);
      continue;
    }
    collector.Add(name, bytes);
  }
  for (const NccHeading& heading : headings) collector.MarkHeading(heading.src, heading.level, heading.label);
  return libro;
}

BuiltIndex IndexDaisy3(const LibroDaisy3& libro) {
  BuiltIndex built;
  built.title = libro.title;
  // Any missing SMIL file fails the whole index, and the message names the first one.
  if (!libro.message.empty() || !libro.missing_smil.empty()) {
    built.message = !libro.message.empty() ? libro.message : MensajeSmilAusente(libro.missing_smil.front(), libro.title);
    return built;
  }
  IndexLists& lists = built.lists;
  lists.cad = libro.smil;
  // Indexed by clip level 0 to 6; entry 0 only records clips without a heading.
  bool levels[7] = {};
  bool pages = false;
  for (const ClipDaisy& clip : libro.clips) {
    lists.sod.push_back(clip.sod);
    // Microseconds to milliseconds: 2500000 becomes 2500.
    lists.pfd.push_back(clip.begin_us / 1000);
    lists.pad.push_back(clip.page);
    lists.end.push_back(clip.level);
    levels[clip.level] = true;
    pages = pages || clip.page;
  }
  for (int level = 1; level <= 6; ++level)
    if (levels[level]) built.headings += " " + std::to_string(level) + " ";
  // The page list is dropped entirely when no clip has a page.
  if (!pages) lists.pad.clear();
  // When the lists fail their consistency test they are emptied, but the title and heading levels
  // stay.
  if (!lists.Consistent()) lists.Clear();
  return built;
}

}  // namespace daisy
