/*
 * Plays short feedback cues and logs each one first. Affirmative and negative cues use their
 * configured sound file when one is found in the sounds folder, else a synthesized tone;
 * end-of-copy falls back to the desktop information sound or a beep callback instead. Files play
 * on one worker thread started at the first request; a new request replaces any pending one and
 * cuts the playing file short within about 50 ms. lock_ guards request_, playing_ and stopping_,
 * and the destructor stops and joins the worker.
 */
#include "audio/cue_service.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "audio/make_sound.h"
#include "platform/cue_log.h"
#include "platform/desktop_sound.h"
#include "platform/mask.h"
#include "platform/media_player.h"
#include "platform/paths.h"

namespace audio {
namespace {

// How often the file thread looks for a newer cue while one plays.
constexpr int kFileCheckMs = 50;

// Fixed two decimals with a point, whatever the locale of the program.
std::string Hz(double hz) {
  // to_chars ignores the locale, e.g. 440 gives "440.00".
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, hz, std::chars_format::fixed, 2);
  return std::string(text, result.ptr);
}

void Log(CueKind kind, const std::string& rest) {
  platform::AppendCueLog(std::string(CueKindName(kind)) + " " + rest);
}

}  // namespace

const char* CueKindName(CueKind kind) {
  switch (kind) {
    case CueKind::kAffirmative: return "affirmative";
    case CueKind::kNegative: return "negative";
    case CueKind::kEndOfCopy: return "end-of-copy";
    case CueKind::kProgress: return "progress";
    case CueKind::kSearch: return "search";
    case CueKind::kPreview: return "preview";
    case CueKind::kStep: return "step";
  }
  return "cue";
}

// Volume is kept in 1..5: 0 becomes 1 and 9 becomes 5.
CueService::CueService(CueSettings settings, std::function<void()> beep_fallback)
    : settings_(std::move(settings)),
      volume_(std::clamp(settings_.volume, 1, 5)),
      beep_fallback_(std::move(beep_fallback)) {}

CueService::~CueService() {
  {
    // Set under the lock so the worker cannot miss it between its check and its wait.
    const std::scoped_lock hold(lock_);
    stopping_ = true;
  }
  changed_.notify_all();
  // A playing file is abandoned at the worker's next 50 ms check.
  if (file_thread_.joinable()) file_thread_.join();
}

void CueService::SetSettings(CueSettings settings) {
  settings_ = std::move(settings);
  volume_ = std::clamp(settings_.volume, 1, 5);
}

void CueService::SetVolume(int volume) { volume_ = std::clamp(volume, 1, 5); }

void CueService::Tone(CueKind kind, int wave_form, double hz) {
  // Logged as e.g. "affirmative tone 880.00 1 3": kind, Hz, wave form, volume.
  Log(kind, "tone " + Hz(hz) + " " + std::to_string(wave_form) + " " + std::to_string(volume_));
  MakeSound(wave_form, hz, volume_);
}

void CueService::File(CueKind kind, const std::string& path) {
  Log(kind, "file " + path);
  PlayInBackground(path);
}

void CueService::Beep(CueKind kind) {
  Log(kind, "beep");
  // With no desktop sound and no fallback the cue is silent.
  const std::string sound = platform::FindDesktopSound(platform::kInformationSound);
  if (!sound.empty()) {
    PlayInBackground(sound);
  } else if (beep_fallback_) {
    beep_fallback_();
  }
}

std::string CueService::SoundFile(const std::string& name) const {
  if (name.empty()) return "";
  const std::string native = platform::NormalizeSeparators(name);
  const std::string path = platform::JoinPath(settings_.sounds_folder, native);
  if (platform::IsFile(path)) return path;
  // A settings file brought from elsewhere may spell the name in another case.
  std::string folder = platform::DirectoryOf(path);
  if (folder.empty()) folder = ".";
  const std::string found = platform::FindCaseInsensitive(folder, platform::FileNameOf(path));
  if (found.empty()) return "";
  const std::string candidate = platform::JoinPath(folder, found);
  return platform::IsFile(candidate) ? candidate : "";
}

void CueService::Affirmative() {
  const std::string file = SoundFile(settings_.affirmative_file);
  if (!file.empty()) return File(CueKind::kAffirmative, file);
  Tone(CueKind::kAffirmative, settings_.wave_form, settings_.affirmative_hz);
}

void CueService::Negative() {
  const std::string file = SoundFile(settings_.negative_file);
  if (!file.empty()) return File(CueKind::kNegative, file);
  Tone(CueKind::kNegative, settings_.wave_form, settings_.negative_hz);
}

void CueService::EndOfCopy() {
  const std::string file = SoundFile(settings_.end_of_copy_file);
  if (!file.empty()) return File(CueKind::kEndOfCopy, file);
  Beep(CueKind::kEndOfCopy);
}

// A request not yet taken is overwritten, so only the latest pending file plays.
void CueService::PlayInBackground(const std::string& path) {
  {
    const std::scoped_lock hold(lock_);
    request_ = path;
    if (!file_thread_.joinable()) file_thread_ = std::thread([this] { FileThread(); });
  }
  // Notified after the lock is released.
  changed_.notify_all();
}

// True once nothing plays or waits; false when the timeout passes first.
bool CueService::WaitForFiles(int timeout_ms) {
  std::unique_lock hold(lock_);
  return changed_.wait_for(hold, std::chrono::milliseconds(timeout_ms),
                           [this] { return !playing_ && !request_; });
}

void CueService::FileThread() {
  platform::MediaPlayer player;
  std::unique_lock hold(lock_);
  for (;;) {
    changed_.wait(hold, [this] { return stopping_ || request_; });
    // Stopping wins over a pending request, which is then never played.
    if (stopping_) break;
    const std::string path = std::move(*request_);
    request_.reset();
    // playing_ is set before the lock is dropped, so WaitForFiles never sees idle between taking a
    // request and playing it.
    playing_ = true;
    hold.unlock();

    // A file that cannot be played (or no device) is simply not heard.
    if (player.Open(path) && player.Play()) {
      while (!player.WaitForEnd(kFileCheckMs)) {
        const std::scoped_lock peek(lock_);
        // A newer request or stopping cuts the file short; Close then stops it.
        if (stopping_ || request_) break;
      }
    }
    player.Close();

    hold.lock();
    playing_ = false;
    // Wakes WaitForFiles callers and the worker's own next wait.
    changed_.notify_all();
  }
}

}  // namespace audio
