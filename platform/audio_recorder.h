// The recorder: sound from the source element described by
// ORBALINE_AUDIO_SOURCE (a gst-launch description such as "audiotestsrc
// is-live=true"; unset or empty: the desktop's automatic audio source),
// converted to 16-bit mono PCM at a given rate and written as a WAV file.
//
// Stop sends the end of the stream and waits for the file to be complete
// (its sizes written), so that the file can be read at once.
//
// Threads: GStreamer records on threads of its own; the recorder itself is
// used by one thread at a time.
#pragma once

#include <string>

struct _GstElement;

namespace platform {

class AudioRecorder {
 public:
  AudioRecorder() = default;
  ~AudioRecorder();
  AudioRecorder(const AudioRecorder&) = delete;
  AudioRecorder& operator=(const AudioRecorder&) = delete;

  // Starts recording into `path` (created or replaced); false, with
  // ErrorText, when the source or the file cannot be opened.
  bool Start(const std::string& path, int rate);
  bool Recording() const { return pipeline_ != nullptr; }
  // Ends the recording and closes the file; false when it ended in an error.
  bool Stop();

  const std::string& ErrorText() const { return error_; }

 private:
  ::_GstElement* pipeline_ = nullptr;
  std::string error_;
};

}  // namespace platform
