#include "daisy/book3.h"

#include <unordered_map>
#include <unordered_set>

#include "daisy/book_folder.h"
#include "daisy/lines.h"
#include "daisy/ncx.h"
#include "daisy/package.h"
#include "daisy/smil_clips.h"
#include "platform/atomic_file.h"

namespace daisy {
namespace {

std::string FolderPart(const std::string& name) {
  const size_t slash = name.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// `reference` of a file in folder `base` ("" or "sub/"), lower case,
// fragment dropped.
std::string Relative(const std::string& base, std::string_view reference) {
  reference = reference.substr(0, reference.find('#'));
  if (!reference.empty() && (reference.front() == '/' || reference.front() == '\\')) return AsciiLower(reference);
  return AsciiLower(base + std::string(reference));
}

bool Read(BookFolder& book, const std::string& name, std::string& bytes) {
  const std::string path = book.Resolve(name);
  return !path.empty() && platform::ReadWholeFile(path, bytes) == 0;
}

// The NCX: the manifest item of its media type, else the first XML item
// whose root is an ncx element (the 2002 edition lists it as text/xml).
Ncx FindNcx(const Package& package, BookFolder& book) {
  std::string bytes;
  if (!package.ncx.empty()) {
    if (Read(book, Relative("", package.ncx), bytes)) return ReadNcx(bytes);
    return Ncx();
  }
  for (const PackageItem& item : package.manifest) {
    if (item.media_type != "text/xml" && item.media_type != "application/xml") continue;
    bytes.clear();
    if (!Read(book, Relative("", item.href), bytes)) continue;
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

}  // namespace

LibroDaisy3 LeerLibroDaisy3(const std::string& package_path, BookFolder& book) {
  LibroDaisy3 libro;
  std::string bytes;
  if (platform::ReadWholeFile(package_path, bytes) != 0) {
    libro.message = "Error: no puedo abrir [" + package_path + "] para lectura";
    return libro;
  }
  const Package package = ReadPackage(bytes);
  const Ncx ncx = FindNcx(package, book);
  libro.title = !package.title.empty() ? package.title : ncx.doc_title;
  libro.dtbook = FindDtbook(package, book);

  // Clips in spine order; per SMIL file its first clip and its ids.
  struct SmilPlace {
    size_t first = 0;
    std::unordered_map<std::string, size_t> ids;  // id -> book clip index
  };
  std::unordered_map<std::string, SmilPlace> places;
  std::unordered_set<std::string> seen_audio, seen_missing;
  for (const std::string& href : package.spine_smil) {
    const std::string name = Relative("", href);
    if (places.count(name)) continue;
    bytes.clear();
    if (!Read(book, name, bytes)) {
      libro.missing_smil.push_back(name);
      continue;
    }
    libro.smil.push_back(name);
    SmilClips smil = ReadSmilClips(bytes);
    SmilPlace& place = places[name];
    place.first = libro.clips.size();
    // Clip index in the file -> index in the book, missing audio left out.
    std::vector<size_t> kept(smil.clips.size() + 1);
    const std::string base = FolderPart(name);
    for (size_t i = 0; i < smil.clips.size(); ++i) {
      kept[i] = libro.clips.size();
      libro.audio_named = true;
      const std::string sod = Relative(base, smil.clips[i].src);
      if (!book.Exists(sod)) {
        if (seen_missing.insert(sod).second) libro.missing_audio.push_back(sod);
        continue;
      }
      if (seen_audio.insert(sod).second) libro.audio.push_back(sod);
      libro.clips.push_back({sod, smil.clips[i].begin_us, smil.clips[i].end_us, 0, 0, {}});
    }
    kept[smil.clips.size()] = libro.clips.size();
    for (const auto& [id, index] : smil.ids) place.ids.emplace(id, kept[index]);
  }

  // Where a navigation target begins: a clip index, or npos.
  auto clip_of = [&](const std::string& src) -> size_t {
    const size_t hash = src.find('#');
    const auto place = places.find(Relative("", src));
    if (place == places.end()) return std::string::npos;
    size_t clip = place->second.first;
    if (hash != std::string::npos) {
      const auto id = place->second.ids.find(src.substr(hash + 1));
      if (id != place->second.ids.end()) clip = id->second;
    }
    return clip < libro.clips.size() ? clip : std::string::npos;
  };
  for (const NcxEntry& heading : ncx.headings) {
    const size_t clip = clip_of(heading.src);
    if (clip == std::string::npos || libro.clips[clip].level) continue;  // the first heading of a clip wins
    libro.clips[clip].level = heading.level;
    libro.clips[clip].heading = heading.label;
  }
  for (const NcxEntry& page : ncx.pages) {
    const size_t clip = clip_of(page.src);
    if (clip == std::string::npos || libro.clips[clip].page) continue;
    libro.page_labels.push_back(page.label.empty() ? page.value : page.label);
    libro.clips[clip].page = static_cast<int>(libro.page_labels.size());
  }
  return libro;
}

BuiltIndex IndexDaisy3(const LibroDaisy3& libro) {
  BuiltIndex built;
  built.title = libro.title;
  if (!libro.message.empty() || !libro.missing_smil.empty()) {
    built.message = !libro.message.empty() ? libro.message : MensajeSmilAusente(libro.missing_smil.front(), libro.title);
    return built;
  }
  IndexLists& lists = built.lists;
  lists.cad = libro.smil;
  bool levels[7] = {};
  bool pages = false;
  for (const ClipDaisy& clip : libro.clips) {
    lists.sod.push_back(clip.sod);
    lists.pfd.push_back(clip.begin_us / 1000);
    lists.pad.push_back(clip.page);
    lists.end.push_back(clip.level);
    levels[clip.level] = true;
    pages = pages || clip.page;
  }
  for (int level = 1; level <= 6; ++level)
    if (levels[level]) built.headings += " " + std::to_string(level) + " ";
  if (!pages) lists.pad.clear();
  if (!lists.Consistent()) lists.Clear();
  return built;
}

}  // namespace daisy
