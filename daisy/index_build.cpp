/*
 * Builds a 2.02 book's reading index in two passes. NccScan walks the NCC once, listing each
 * existing SMIL file at its first link with the heading level open there, the levels present, and
 * per SMIL file the ids where pages begin. BuildIndex then reads those files in order, each
 * through a SmilScan that appends one entry per clip with existing audio to the parallel lists
 * sod, pfd, pad and end, erasing page ids from NccScan's map as it matches them. A SMIL file that
 * cannot be read ends the build with a message and empty lists.
 */
#include "daisy/index_build.h"

#include <unordered_map>
#include <unordered_set>

#include "daisy/book_folder.h"
#include "daisy/clock.h"
#include "daisy/lines.h"
#include "daisy/tags.h"
#include "daisy/title.h"
#include "platform/atomic_file.h"

namespace daisy {
namespace {

// One tone every kSmilPerTone SMIL files, from 170 Hz up a semitone each time, restarting once a
// played pitch is above 4000 Hz.
constexpr double kFirstToneHz = 170.0;
constexpr double kToneStep = 1.0594631;  // a semitone up
constexpr double kHighestToneHz = 4000.0;
constexpr size_t kSmilPerTone = 200;

// Blank-separated tokens compared without letter case, so "x Page-Normal" holds page-normal; a tab
// does not separate tokens.
bool HasClassToken(std::string_view classes, std::string_view token) {
  size_t i = 0;
  while (i < classes.size()) {
    while (i < classes.size() && classes[i] == ' ') ++i;
    const size_t start = i;
    while (i < classes.size() && classes[i] != ' ') ++i;
    if (EqualsIgnoringCase(classes.substr(start, i - start), token)) return true;
  }
  return false;
}

// The heading level of a tag named h1..h6, else 0.
int HeadingLevel(const Tag& tag) {
  if (tag.name.size() != 2 || (tag.name[0] != 'h' && tag.name[0] != 'H')) return 0;
  const char d = tag.name[1];
  return d >= '1' && d <= '6' ? d - '0' : 0;
}

std::string_view Fragment(std::string_view reference) {
  const size_t hash = reference.find('#');
  return hash == std::string_view::npos ? std::string_view() : reference.substr(hash + 1);
}

// What the NCC says: the SMIL files in order with the level of the heading
// each is first named in, the levels present, and where each page begins.
class NccScan {
 public:
  explicit NccScan(BookFolder& book) : book_(book) {}

  void Scan(std::string_view ncc) {
    ForEachTag(ncc, [this](const Tag& tag) { Visit(tag); });
  }

  std::vector<std::string> cad;
  std::vector<int> levels;  // per .cad entry
  // Each heading level once, as " n ", in the order first opened: h1, h2, h1 gives " 1  2 ".
  std::string headings;
  // Per SMIL name: id (a link's fragment, or a page entry's own id) -> page.
  std::unordered_map<std::string, std::unordered_map<std::string, int>> page_ids;

 private:
  // An opening h1..h6 sets the current level and its closing tag resets it to 0, so only a link
  // inside a heading gives its SMIL file a level; a file first linked outside any heading gets 0.
  void Visit(const Tag& tag) {
    if (const int level = HeadingLevel(tag)) {
      level_ = tag.closing ? 0 : level;
      const char entry[] = {' ', static_cast<char>('0' + level), ' ', '\0'};
      if (!tag.closing && headings.find(entry) == std::string::npos) headings += entry;
      return;
    }
    if (tag.closing) return;
    // A page-normal element takes the next page ordinal and holds it, with its own id, for the
    // next link to a SMIL file.
    if (const auto classes = Attribute(tag.attributes, "class"); classes && HasClassToken(*classes, "page-normal")) {
      ++pages_;
      pending_page_ = pages_;
      const auto id = Attribute(tag.attributes, "id");
      pending_page_id_ = id ? std::string(*id) : std::string();
    }
    const auto href = Attribute(tag.attributes, "href");
    if (!href) return;
    const std::string reference = AsciiLower(*href);
    const std::string name = reference.substr(0, reference.find('#'));
    if (name.size() <= 5 || !name.ends_with(".smil")) return;
    // The page is filed under the link's fragment and the page element's id before the existence
    // check, so a SMIL file already listed still gets it; try_emplace keeps the first page an id
    // was given, and an empty fragment is never looked up.
    if (pending_page_) {
      auto& ids = page_ids[name];
      const std::string_view fragment = Fragment(*href);  // ids keep their case
      ids.try_emplace(std::string(fragment), pending_page_);
      if (!pending_page_id_.empty()) ids.try_emplace(pending_page_id_, pending_page_);
      pending_page_ = 0;
    }
    // Only the first link to an existing file lists it, with the level open at that link.
    if (known_.count(name) || !book_.Exists(name)) return;
    known_.insert(name);
    cad.push_back(name);
    levels.push_back(level_);
  }

  BookFolder& book_;
  std::unordered_set<std::string> known_;
  int level_ = 0;
  int pages_ = 0;
  int pending_page_ = 0;
  std::string pending_page_id_;
};

// The clips of one SMIL file appended to the lists.
class SmilScan {
 public:
  // page_ids is null when the NCC filed no page for this SMIL file; level marks only the file's
  // first clip.
  SmilScan(BookFolder& book, IndexLists& lists, std::unordered_map<std::string, int>* page_ids, int level)
      : book_(book), lists_(lists), page_ids_(page_ids), level_(level) {}

  void Scan(std::string_view smil) {
    ForEachTag(smil, [this](const Tag& tag) { Visit(tag); });
  }

 private:
  // While no page is pending, a matched id gives the next clip its page; the id is erased either
  // way, so it cannot mark a later clip.
  void MatchPage(std::string_view id) {
    if (!page_ids_ || id.empty()) return;
    auto it = page_ids_->find(std::string(id));
    if (it == page_ids_->end()) return;
    if (!pending_page_) pending_page_ = it->second;
    page_ids_->erase(it);
  }

  void Visit(const Tag& tag) {
    if (tag.closing) return;
    const bool par = IsTag(tag, "par"), text = IsTag(tag, "text"), audio = IsTag(tag, "audio");
    if (!par && !text && !audio) return;
    // An id on a par, text or audio tag, and the fragment of a text's src, can each match a page
    // id.
    if (const auto id = Attribute(tag.attributes, "id")) MatchPage(*id);
    if (text) {
      if (const auto src = Attribute(tag.attributes, "src")) MatchPage(Fragment(*src));
      return;
    }
    if (!audio) return;
    const auto src = Attribute(tag.attributes, "src");
    if (!src || src->empty()) return;
    const std::string name = AsciiLower(*src);
    if (!book_.Exists(name)) return;  // a clip without its file is left out of every list
    long long start = 0;
    // The hyphenated clip-begin is read in milliseconds; a missing or unreadable value starts the
    // clip at 0.
    if (const auto begin = Attribute(tag.attributes, "clip-begin")) start = ParseClockValue(*begin).value_or(0);
    lists_.sod.push_back(name);
    lists_.pfd.push_back(start);
    lists_.pad.push_back(pending_page_);
    lists_.end.push_back(level_);
    pending_page_ = 0;
    level_ = 0;  // the SMIL's level marks its first clip only
  }

  BookFolder& book_;
  IndexLists& lists_;
  std::unordered_map<std::string, int>* page_ids_;
  int level_;
  int pending_page_ = 0;
};

bool AnyAbove(const std::vector<int>& values) {
  for (int v : values)
    if (v > 0) return true;
  return false;
}

}  // namespace

// The message heard when a SMIL file of the cad list cannot be read, naming it and the book's
// title.
std::string MensajeSmilAusente(const std::string& smil, const std::string& title) {
  return "Archivo [" + smil + "] no existe en el libro \"" + title + "\".";
}

BuiltIndex BuildIndex(std::string_view ncc_bytes, BookFolder& book, const ToneCallback& tone) {
  BuiltIndex built;
  built.title = TitleFromNcc(ncc_bytes).value_or("");
  NccScan ncc(book);
  ncc.Scan(ncc_bytes);
  built.headings = std::move(ncc.headings);
  IndexLists& lists = built.lists;
  lists.cad = std::move(ncc.cad);

  double hz = kFirstToneHz;
  for (size_t i = 0; i < lists.cad.size(); ++i) {
    const std::string& smil = lists.cad[i];
    // Tones fall at i = 0, 200, 400 and so on: 170 Hz first, then about 180.1 Hz; after a pitch
    // above 4000 Hz the next is again about 180.1 Hz.
    if (i % kSmilPerTone == 0) {
      if (tone) tone(hz);
      if (hz > kHighestToneHz) hz = kFirstToneHz;
      hz *= kToneStep;
    }
    std::string bytes;
    const std::string path = book.Resolve(smil);
    // One unreadable SMIL file empties every list, so the book gets its message and no index.
    if (path.empty() || platform::ReadWholeFile(path, bytes) != 0) {
      built.message = MensajeSmilAusente(smil, built.title);
      lists.Clear();
      return built;
    }
    auto pages = ncc.page_ids.find(smil);
    // levels[i] belongs to cad[i]; the file's page ids go to the scan only when the NCC filed any.
    SmilScan(book, lists, pages == ncc.page_ids.end() ? nullptr : &pages->second, ncc.levels[i]).Scan(bytes);
  }
  // When no clip starts a page the pad list is emptied, so a book without pages has no page list
  // at all.
  if (!AnyAbove(lists.pad)) lists.pad.clear();
  if (!lists.Consistent()) lists.Clear();  // no clip starts a file: nothing to read
  return built;
}

}  // namespace daisy
