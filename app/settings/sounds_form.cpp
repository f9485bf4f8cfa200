/*
 * Maps the settings record onto seven selectable lists and back. The constructor turns the
 * record's values into one shown line per list. Select moves a line, marks its list as moved and
 * answers with the preview to play. Store copies only the moved lists back into the record, and
 * SoundWrites turns the record into the Varios keys. The selected_ and moved_ arrays are indexed
 * by the enum order.
 */
#include "app/settings/sounds_form.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

#include "platform/mask.h"

namespace app {
namespace {

// The enum runs kAfirm through kFrecNeg, which gives slots 0 to 6 of the kLists-sized arrays.
size_t Index(SoundList list) { return static_cast<size_t>(list); }

// The line of `name` (exact, else without regard to ASCII case), else 0.
int FileLine(const std::vector<std::string>& files, const std::string& name) {
  // An empty list gives -1 so that Selected reports no line. An exact match wins over a case-blind
  // one; for example, "FIN.WAV" against {"fin.wav", ...} gives 0.
  if (files.empty()) return -1;
  auto exact = std::find(files.begin(), files.end(), name);
  if (exact != files.end()) return static_cast<int>(exact - files.begin());
  for (size_t i = 0; i < files.size(); ++i) {
    if (!name.empty() && strcasecmp(files[i].c_str(), name.c_str()) == 0) return static_cast<int>(i);
  }
  return 0;
}

int FrequencyLine(const std::vector<int>& frequencies, int hz) {
  auto it = std::find(frequencies.begin(), frequencies.end(), hz);
  return it == frequencies.end() ? 24 : static_cast<int>(it - frequencies.begin());
}

}  // namespace

std::vector<std::string> SoundFilesIn(const std::string& folder) {
  std::vector<std::string> files;
  for (std::string& name : platform::ListMatching(folder, "*")) {
    // Empty names and names that start with a dot are left out.
    if (!name.empty() && name.front() != '.') files.push_back(std::move(name));
  }
  return files;
}

std::vector<int> SoundsForm::Frequencies() {
  std::vector<int> lines;
  double hz = 103.826;
  for (int i = 0; i < 61; ++i) {
    hz *= 1.0594631;
    lines.push_back(static_cast<int>(std::lround(hz)));
  }
  return lines;
}

SoundsForm::SoundsForm(const Ajustes& a, std::vector<std::string> sound_files,
                       std::string sounds_folder)
    : files_(std::move(sound_files)), folder_(std::move(sounds_folder)),
      frequencies_(Frequencies()) {
  selected_[Index(SoundList::kAfirm)] = FileLine(files_, a.SonAfirm);
  selected_[Index(SoundList::kNeg)] = FileLine(files_, a.SonNeg);
  selected_[Index(SoundList::kFinCopia)] = FileLine(files_, a.SonFinCopia);
  selected_[Index(SoundList::kOnda)] = std::clamp(a.SonDef, 1, 10) - 1;
  selected_[Index(SoundList::kVolumen)] = std::clamp(a.VolSonDef, 1, 5) - 1;
  selected_[Index(SoundList::kFrecAfirm)] = FrequencyLine(frequencies_, a.fSonDefAfirm);
  selected_[Index(SoundList::kFrecNeg)] = FrequencyLine(frequencies_, a.fSonDefNeg);
}

size_t SoundsForm::Count(SoundList list) const {
  switch (list) {
    case SoundList::kAfirm:
    case SoundList::kNeg:
    case SoundList::kFinCopia: return files_.size();
    case SoundList::kOnda: return 10;
    case SoundList::kVolumen: return 5;
    // Covers both frequency lists, which share frequencies_.
    default: return frequencies_.size();
  }
}

std::vector<std::string> SoundsForm::Lines(SoundList list) const {
  std::vector<std::string> lines;
  switch (list) {
    case SoundList::kAfirm:
    case SoundList::kNeg:
    case SoundList::kFinCopia: return files_;
    case SoundList::kOnda:
    case SoundList::kVolumen:
      for (size_t n = 1; n <= Count(list); ++n) lines.push_back(std::to_string(n));
      return lines;
    default:
      for (int hz : frequencies_) lines.push_back(std::to_string(hz));
      return lines;
  }
}

int SoundsForm::Selected(SoundList list) const { return selected_[Index(list)]; }

SoundPreview SoundsForm::Tone(int hz) const {
  SoundPreview preview;
  preview.wave_form = selected_[Index(SoundList::kOnda)] + 1;
  preview.volume = selected_[Index(SoundList::kVolumen)] + 1;
  preview.hz = hz;
  return preview;
}

SoundPreview SoundsForm::Select(SoundList list, int line) {
  size_t count = Count(list);
  // An empty file list answers with a default preview and leaves selected_ and moved_ unchanged.
  if (count == 0) return {};
  line = std::clamp(line, 0, static_cast<int>(count) - 1);
  selected_[Index(list)] = line;
  moved_[Index(list)] = true;
  switch (list) {
    case SoundList::kAfirm:
    case SoundList::kNeg:
    case SoundList::kFinCopia: {
      SoundPreview preview;
      preview.file = folder_ + files_[static_cast<size_t>(line)];
      return preview;
    }
    case SoundList::kFrecNeg: return Tone(frequencies_[static_cast<size_t>(line)]);
    default:  // the form, the volume and the affirmative tone sound on the affirmative frequency
      return Tone(frequencies_[static_cast<size_t>(selected_[Index(SoundList::kFrecAfirm)])]);
  }
}

void SoundsForm::Store(Ajustes& a) const {
  // A list is marked as moved only by Select after it has checked the count, so each index used
  // below lies within its list.
  auto moved = [&](SoundList list) { return moved_[Index(list)]; };
  auto line = [&](SoundList list) { return static_cast<size_t>(selected_[Index(list)]); };
  if (moved(SoundList::kAfirm)) a.SonAfirm = files_[line(SoundList::kAfirm)];
  if (moved(SoundList::kNeg)) a.SonNeg = files_[line(SoundList::kNeg)];
  if (moved(SoundList::kFinCopia)) a.SonFinCopia = files_[line(SoundList::kFinCopia)];
  if (moved(SoundList::kOnda)) a.SonDef = static_cast<int>(line(SoundList::kOnda)) + 1;
  if (moved(SoundList::kVolumen)) a.VolSonDef = static_cast<int>(line(SoundList::kVolumen)) + 1;
  if (moved(SoundList::kFrecAfirm)) a.fSonDefAfirm = frequencies_[line(SoundList::kFrecAfirm)];
  if (moved(SoundList::kFrecNeg)) a.fSonDefNeg = frequencies_[line(SoundList::kFrecNeg)];
}

std::vector<SettingWrite> SoundWrites(const Ajustes& a) {
  // Numbers are written as decimal strings, in the order that the header promises.
  const char* v = kVarios;
  return {
      {v, "SonAfirm", a.SonAfirm},
      {v, "SonNeg", a.SonNeg},
      {v, "SonFinCopia", a.SonFinCopia},
      {v, "SonDef", std::to_string(a.SonDef)},
      {v, "fSonDefAfirm", std::to_string(a.fSonDefAfirm)},
      {v, "fSonDefNeg", std::to_string(a.fSonDefNeg)},
      {v, "VolSonDef", std::to_string(a.VolSonDef)},
  };
}

}  // namespace app
