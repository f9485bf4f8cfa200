/*
 * Splits a "folder/mask" string, then walks the tree on a worker thread through the waiter and
 * keeps the matching entries whose attributes are allowed; every visited entry feeds SearchTone
 * while QuietTone holds the cue volume at 1.
 */
#include "app/files/lista_archivos.h"

#include "platform/attributes.h"
#include "platform/folder_walk.h"
#include "platform/mask.h"
#include "platform/paths.h"

namespace app {
namespace {

constexpr uint32_t kSpecialAttributes = platform::kAttrHidden | platform::kAttrDirectory;

// The search's tone volume for its lifetime, whatever way it ends.
class QuietTone {
 public:
  explicit QuietTone(audio::Cues& cues) : cues_(cues), saved_(cues.Volume()) { cues_.SetVolume(1); }
  ~QuietTone() { cues_.SetVolume(saved_); }
  QuietTone(const QuietTone&) = delete;
  QuietTone& operator=(const QuietTone&) = delete;

 private:
  audio::Cues& cues_;
  int saved_;
};

}  // namespace

void SearchTone::EntryVisited() {
  // Every entry counts, matching or not, so tones fall on the 4000th, 8000th and so on.
  if (++visited_ % kEntriesPerTone != 0) return;
  cues_.Tone(audio::CueKind::kSearch, wave_form_, hz_);
  // After the tone at or above 4000 Hz plays, the pitch drops to 170 and is raised at once, so the
  // next tone is about 180.11 Hz.
  if (hz_ >= kTopHz) hz_ = kFirstHz;
  hz_ *= kSemitone;
}

std::vector<std::string> ListaArchivos(const SearchServices& services, const std::string& path_and_mask,
                                       uint32_t attributes) {
  const std::string path = platform::CollapseSeparators(path_and_mask);
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string mask = slash == std::string::npos ? path : path.substr(slash + 1);
  // Attributes 0 refuse both bits; kAttrDirectory leaves only hidden entries refused.
  const uint32_t refused = kSpecialAttributes & ~attributes;

  std::vector<std::string> found;
  QuietTone quiet(services.cues);
  SearchTone tone(services.cues, services.wave_form);
  services.waiter.Run([&] {
    platform::WalkFolderTree(
        folder,
        [&](const platform::FolderEntry& entry) {
          tone.EntryVisited();
          if ((entry.attributes & refused) == 0 && platform::MatchesMask(entry.name, mask))
            found.push_back(entry.Path());
        },
        [&](const platform::FolderEntry& entry) {
          // Only the hidden bit decides descent, so plain folders are walked even when not listed.
          return (entry.attributes & platform::kAttrHidden & refused) == 0;
        });
  });
  return found;
}

}  // namespace app
