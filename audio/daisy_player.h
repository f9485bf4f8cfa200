// The player of the instant DAISY reading mode: one sound file of a book at
// a time, over the program's media player (platform/media_player.h, a
// GStreamer playbin on the sink ORBALINE_AUDIO_SINK names).
//
// It keeps the modes of a media device: closed (no file), stopped (a file
// open, not moving), playing, paused. Opening prerolls the file and leaves it
// stopped at its start; PlayFrom starts at a position in milliseconds (an
// accurate seek, so a clip starts where the index says); Stop keeps the file
// open where it is. Playing to the end of the file, or a failure while
// decoding, leaves it stopped: at the end, Position() is the file's length;
// after a failure, Failed() is true. A file that is missing or cannot be
// decoded does not open at all; both count as a missing file for the
// reading mode.
//
// The volume is a reading level 1..10 (the book's `Volumen`), played at
// level/10 of the recorded loudness; the level stays across files.
//
// Nothing is pushed to the caller: the reading mode polls Mode(), Position()
// and Length() from its 500 ms tick. Length() is -1 until the stream tells
// it (an MP3 file's length comes a little after it starts playing).
//
// Threads: every member may be called from any thread. One lock guards the
// player and is held for the whole of each call, Open's preroll included
// (a few milliseconds for a local file, at most about five seconds), so
// calls never interleave. GStreamer's own threads only post to the bus,
// which the calls read.
#pragma once

#include <memory>
#include <mutex>
#include <string>

namespace platform {
class MediaPlayer;
}

namespace audio {

enum class PlayerMode { kClosed, kStopped, kPlaying, kPaused };

class DaisyPlayer {
 public:
  static constexpr int kMaxLevel = 10;

  DaisyPlayer();
  ~DaisyPlayer();
  DaisyPlayer(const DaisyPlayer&) = delete;
  DaisyPlayer& operator=(const DaisyPlayer&) = delete;

  // Closes the file open, then opens `path`, stopped at its start. False
  // (closed, ErrorText set) when the file is missing or cannot be played.
  bool Open(const std::string& path);
  void Close();

  // Plays from `ms` (negative counts as 0). False when no file is open or
  // the player refused.
  bool PlayFrom(long long ms);
  // Plays on from where the file stands: a pause or a stop resumes; a file
  // played to its end starts again from the top.
  bool Play();
  // A playing file pauses; in any other mode nothing changes (false).
  bool Pause();
  // Stops where it is; the file stays open.
  void Stop();

  // The reading level, clamped to 1..10; applied at once and to every file
  // opened later.
  void SetLevel(int level);
  int Level() const;

  PlayerMode Mode();
  // Milliseconds from the file's start; -1 with no file open or while
  // unknown.
  long long Position();
  long long Length();
  // The file open (empty when closed).
  std::string Path() const;
  // The last open or play failed; ErrorText says why.
  bool Failed() const;
  std::string ErrorText() const;

 private:
  // Reads the bus: the end or a failure leaves the file stopped. The lock
  // is held.
  void PollLocked();
  void ApplyLevelLocked();

  mutable std::mutex lock_;
  std::unique_ptr<platform::MediaPlayer> player_;
  PlayerMode mode_ = PlayerMode::kClosed;
  int level_ = kMaxLevel;
  bool at_end_ = false;
  long long end_position_ = -1;
  bool failed_ = false;
  std::string path_;
  std::string error_;
};

}  // namespace audio
