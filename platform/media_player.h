// The media player: one sound file played through a GStreamer playbin, audio
// only, on the sink element described by ORBALINE_AUDIO_SINK (a gst-launch
// description such as "fakesink sync=true"; unset or empty: the desktop's
// automatic audio sink).
//
// Open prerolls the file paused; Play, Pause, Seek, Position, Length and
// SetVolume act on it; AtEnd and WaitForEnd read the end of the stream (or a
// failure while playing) from the pipeline's bus. Positions and lengths are
// in milliseconds, -1 while unknown: an MP3 file's length is known only a
// little after it starts playing.
//
// Threads: GStreamer plays on threads of its own; the player itself is used
// by one thread at a time and holds no lock.
#pragma once

#include <string>

struct _GstElement;
struct _GstBus;

namespace platform {

class MediaPlayer {
 public:
  MediaPlayer() = default;
  ~MediaPlayer();
  MediaPlayer(const MediaPlayer&) = delete;
  MediaPlayer& operator=(const MediaPlayer&) = delete;

  // Opens `path` and waits (at most a few seconds) until it is ready to
  // play; false, with ErrorText, when it cannot be played.
  bool Open(const std::string& path);
  bool IsOpen() const { return pipeline_ != nullptr; }
  void Close();

  bool Play();
  bool Pause();
  bool Seek(long long ms);
  long long Position();
  long long Length();
  // Linear volume, 1.0 = as recorded. It stays for the files opened later
  // and is set before they preroll, so their first sound has it too; with no
  // file open it is only kept (true).
  bool SetVolume(double volume);

  // Whether the stream has ended (or failed while playing).
  bool AtEnd();
  // Waits up to `timeout_ms` for the end of the stream; true when it came.
  bool WaitForEnd(int timeout_ms);

  const std::string& ErrorText() const { return error_; }

 private:
  bool Fail(std::string text);
  // Handles one bus message; true when it ends the stream.
  bool Handle(void* message);
  bool SetState(int state);

  ::_GstElement* pipeline_ = nullptr;
  ::_GstBus* bus_ = nullptr;
  bool ended_ = false;
  double volume_ = 1.0;
  std::string error_;
};

}  // namespace platform
