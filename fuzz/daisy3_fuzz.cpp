// The DAISY 3 readers over arbitrary bytes: the package, the navigation
// control file, the SMIL clips and the clock values, then a whole book of
// three files. Checks what must hold for any input: levels are 1..6, ids
// name clips within the file, clock values are not negative and agree with
// their millisecond count, a book's clips and index lists agree, and the
// tracks of a clip-exact export hold every clip that is not empty.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "daisy/book3.h"
#include "daisy/book_folder.h"
#include "daisy/clock.h"
#include "daisy/ncx.h"
#include "daisy/package.h"
#include "daisy/pistas.h"
#include "daisy/smil_clips.h"

namespace {

// A book folder of this run's own, removed when the run ends.
const std::string& BookFolderPath() {
  static const std::string& folder = *[] {
    auto* path = new std::string("/tmp/daisy3_fuzz_" + std::to_string(getpid()) + "/");
    ::mkdir(path->c_str(), 0700);
    std::ofstream(*path + "a.mp3");
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(BookFolderPath(), ignored);
    });
    return path;
  }();
  return folder;
}

std::pair<std::string_view, std::string_view> Halves(std::string_view bytes) {
  const size_t cut = bytes.find("|||");
  if (cut == std::string_view::npos) return {bytes, {}};
  return {bytes.substr(0, cut), bytes.substr(cut + 3)};
}

void Write(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const std::string_view clock = bytes.substr(0, 64);
  const auto us = daisy::ParseClockMicros(clock);
  const auto ms = daisy::ParseClockValue(clock);
  if (us.has_value() != ms.has_value()) std::abort();
  // Digits past the third decimal count only in microseconds: at most an
  // hour's fraction apart ("0.0009999h").
  if (us && (*us < 0 || *us < *ms * 1000 || *us >= (*ms + 3600) * 1000)) std::abort();

  const daisy::Package package = daisy::ReadPackage(bytes);
  if (!package.daisy3 && (!package.manifest.empty() || !package.spine_smil.empty())) std::abort();

  const daisy::Ncx ncx = daisy::ReadNcx(bytes);
  for (const auto& heading : ncx.headings)
    if (heading.level < 1 || heading.level > 6 || heading.src.empty()) std::abort();

  const daisy::SmilClips smil = daisy::ReadSmilClips(bytes);
  for (const auto& [id, clip] : smil.ids)
    if (clip > smil.clips.size()) std::abort();
  for (const auto& clip : smil.clips)
    if (clip.begin_us < 0 || clip.end_us < -1) std::abort();

  // Package, NCX and SMIL split by "|||"; the package names "n.ncx" and
  // "a.smil", and "a.mp3" exists.
  auto [first, rest] = Halves(bytes);
  auto [second, third] = Halves(rest);
  const std::string& folder = BookFolderPath();
  Write(folder + "p.opf", first);
  Write(folder + "n.ncx", second);
  Write(folder + "a.smil", third);
  daisy::BookFolder book(folder);
  const daisy::LibroDaisy3 libro = daisy::LeerLibroDaisy3(folder + "p.opf", book);
  for (const auto& clip : libro.clips)
    if (clip.level < 0 || clip.level > 6 || clip.page < 0 || static_cast<size_t>(clip.page) > libro.page_labels.size())
      std::abort();
  const daisy::BuiltIndex built = daisy::IndexDaisy3(libro);
  const daisy::IndexLists& l = built.lists;
  if (!(l.empty() ? l.pfd.empty() && l.end.empty() && l.pad.empty() : l.Consistent())) std::abort();

  // The first part as a 2.02 NCC over the same SMIL file, and the tracks
  // of a clip-exact export: every clip lands in one track, none empty.
  Write(folder + "ncc.html", first);
  const daisy::LibroDaisy3 ncc = daisy::LeerLibroDaisy202(folder + "ncc.html", book);
  size_t kept = 0;
  for (const auto& clip : ncc.clips) kept += clip.end_us < 0 || clip.end_us > clip.begin_us;
  size_t in_tracks = 0;
  for (const daisy::Pista& pista : daisy::PlanPistas(ncc.clips, 2, ncc.title)) in_tracks += pista.clips.size();
  if (in_tracks != kept) std::abort();
  return 0;
}
