/*
 * Wraps platform::MediaPlayer with the mode, end and failure state that the reading mode polls.
 * Every public call takes lock_ first, and the Locked helpers assume it is held. Play, Pause,
 * Stop, Mode and Position run PollLocked before acting. A file that reached its end is therefore
 * seen as stopped at its length before any other decision is made.
 */
#include "audio/daisy_player.h"

#include <algorithm>

#include "platform/media_player.h"

namespace audio {

// The level is applied at construction, so the media player starts at 10/10, its full recorded
// loudness.
DaisyPlayer::DaisyPlayer() : player_(std::make_unique<platform::MediaPlayer>()) { ApplyLevelLocked(); }

DaisyPlayer::~DaisyPlayer() = default;

bool DaisyPlayer::Open(const std::string& path) {
  std::lock_guard<std::mutex> hold(lock_);
  // State is reset before the open is tried, so a failed open leaves the player closed with no
  // path.
  player_->Close();
  mode_ = PlayerMode::kClosed;
  path_.clear();
  at_end_ = false;
  end_position_ = -1;
  // failed_ is cleared only here; Close keeps the last failure and its text.
  failed_ = false;
  error_.clear();
  if (!player_->Open(path)) {
    failed_ = true;
    error_ = player_->ErrorText();
    return false;
  }
  path_ = path;
  mode_ = PlayerMode::kStopped;
  return true;
}

void DaisyPlayer::Close() {
  std::lock_guard<std::mutex> hold(lock_);
  player_->Close();
  mode_ = PlayerMode::kClosed;
  path_.clear();
  at_end_ = false;
  end_position_ = -1;
}

bool DaisyPlayer::PlayFrom(long long ms) {
  std::lock_guard<std::mutex> hold(lock_);
  if (mode_ == PlayerMode::kClosed) return false;
  // A negative position is clamped to 0 before seeking, and the seek must succeed before playing
  // starts.
  if (!player_->Seek(std::max(0LL, ms)) || !player_->Play()) {
    failed_ = true;
    error_ = player_->ErrorText();
    return false;
  }
  at_end_ = false;
  mode_ = PlayerMode::kPlaying;
  return true;
}

bool DaisyPlayer::Play() {
  std::lock_guard<std::mutex> hold(lock_);
  if (mode_ == PlayerMode::kClosed) return false;
  PollLocked();
  if (mode_ == PlayerMode::kPlaying) return true;
  // at_end_ is set only by PollLocked. A file played to its end seeks back to 0; a pause or a stop
  // resumes where it stands.
  if (at_end_ && !player_->Seek(0)) {
    failed_ = true;
    error_ = player_->ErrorText();
    return false;
  }
  if (!player_->Play()) {
    failed_ = true;
    error_ = player_->ErrorText();
    return false;
  }
  at_end_ = false;
  mode_ = PlayerMode::kPlaying;
  return true;
}

bool DaisyPlayer::Pause() {
  std::lock_guard<std::mutex> hold(lock_);
  PollLocked();
  // Polling first means a file that has just ended is already stopped, so it is not paused and the
  // call returns false.
  if (mode_ != PlayerMode::kPlaying || !player_->Pause()) return false;
  mode_ = PlayerMode::kPaused;
  return true;
}

void DaisyPlayer::Stop() {
  std::lock_guard<std::mutex> hold(lock_);
  PollLocked();
  if (mode_ == PlayerMode::kPlaying || mode_ == PlayerMode::kPaused) {
    // Stopping pauses the media player rather than closing it, so the file stays open at its
    // position.
    player_->Pause();
    mode_ = PlayerMode::kStopped;
  }
}

void DaisyPlayer::SetLevel(int level) {
  std::lock_guard<std::mutex> hold(lock_);
  level_ = std::clamp(level, 1, kMaxLevel);
  ApplyLevelLocked();
}

int DaisyPlayer::Level() const {
  std::lock_guard<std::mutex> hold(lock_);
  return level_;
}

// For example, level 3 sets the media player's volume to 0.3.
void DaisyPlayer::ApplyLevelLocked() { player_->SetVolume(static_cast<double>(level_) / kMaxLevel); }

void DaisyPlayer::PollLocked() {
  // Only a playing file can reach its end here. The length, or the last position while the length
  // is still -1, is saved so that Position() reports it from then on.
  if (mode_ != PlayerMode::kPlaying || !player_->AtEnd()) return;
  mode_ = PlayerMode::kStopped;
  at_end_ = true;
  if (!player_->ErrorText().empty()) {
    failed_ = true;
    error_ = player_->ErrorText();
  }
  const long long length = player_->Length();
  end_position_ = length >= 0 ? length : player_->Position();
}

PlayerMode DaisyPlayer::Mode() {
  std::lock_guard<std::mutex> hold(lock_);
  PollLocked();
  return mode_;
}

long long DaisyPlayer::Position() {
  std::lock_guard<std::mutex> hold(lock_);
  if (mode_ == PlayerMode::kClosed) return -1;
  PollLocked();
  if (at_end_) return end_position_;
  return player_->Position();
}

long long DaisyPlayer::Length() {
  std::lock_guard<std::mutex> hold(lock_);
  // Length does not poll; it reads straight from the media player.
  if (mode_ == PlayerMode::kClosed) return -1;
  return player_->Length();
}

std::string DaisyPlayer::Path() const {
  std::lock_guard<std::mutex> hold(lock_);
  return path_;
}

bool DaisyPlayer::Failed() const {
  std::lock_guard<std::mutex> hold(lock_);
  return failed_;
}

std::string DaisyPlayer::ErrorText() const {
  std::lock_guard<std::mutex> hold(lock_);
  return error_;
}

}  // namespace audio
