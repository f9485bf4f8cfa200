#include "platform/media_player.h"

#include <gst/gst.h>

#include <cstdlib>
#include <mutex>

namespace platform {
namespace {

// playbin's "flags": audio, no video or subtitles, and playbin's own volume
// element, so the volume applies whatever the sink (ALSA has none of its own).
constexpr int kPlayAudioOnly = 0x2 | 0x10;
constexpr GstClockTime kOpenTimeout = 5 * GST_SECOND;

bool InitOnce(std::string& error) {
  static std::once_flag once;
  static std::string init_error;
  std::call_once(once, [] {
    GError* err = nullptr;
    if (!gst_init_check(nullptr, nullptr, &err)) {
      init_error = err != nullptr ? err->message : "GStreamer cannot start";
      if (err != nullptr) g_error_free(err);
    }
  });
  error = init_error;
  return init_error.empty();
}

// The sink named by ORBALINE_AUDIO_SINK; null for playbin's own choice.
GstElement* MakeSink(std::string& error) {
  const char* description = std::getenv("ORBALINE_AUDIO_SINK");
  if (description == nullptr || *description == '\0') return nullptr;
  GError* err = nullptr;
  GstElement* sink = gst_parse_bin_from_description(description, TRUE, &err);
  if (err != nullptr) {
    error = err->message;
    g_error_free(err);
    if (sink != nullptr) gst_object_unref(gst_object_ref_sink(sink));
    return nullptr;
  }
  return sink;
}

}  // namespace

// The type of a message a streaming thread filled and handed over through the
// bus's lock. Kept out of line under its own name: that lock is a GLib futex
// the threaded tests cannot see, so they name this reader in their
// suppressions rather than every function that looks at a message.
[[gnu::noinline]] GstMessageType MediaPlayerMessageType(GstMessage* message) {
  return GST_MESSAGE_TYPE(message);
}

MediaPlayer::~MediaPlayer() { Close(); }

bool MediaPlayer::Fail(std::string text) {
  error_ = std::move(text);
  return false;
}

bool MediaPlayer::SetState(int state) {
  if (pipeline_ == nullptr) return Fail("no file open");
  if (gst_element_set_state(pipeline_, static_cast<GstState>(state)) ==
      GST_STATE_CHANGE_FAILURE) {
    return Fail("the player refused the state change");
  }
  return true;
}

bool MediaPlayer::Open(const std::string& path) {
  Close();
  error_.clear();
  if (!InitOnce(error_)) return false;
  GError* err = nullptr;
  gchar* uri = gst_filename_to_uri(path.c_str(), &err);
  if (uri == nullptr) {
    std::string text = err != nullptr ? err->message : "bad file name";
    if (err != nullptr) g_error_free(err);
    return Fail(text);
  }
  pipeline_ = gst_element_factory_make("playbin", nullptr);
  if (pipeline_ == nullptr) {
    g_free(uri);
    return Fail("playbin is not installed");
  }
  gst_object_ref_sink(pipeline_);
  g_object_set(pipeline_, "uri", uri, "flags", kPlayAudioOnly, "volume", volume_, nullptr);
  g_free(uri);
  std::string sink_error;
  if (GstElement* sink = MakeSink(sink_error)) {
    g_object_set(pipeline_, "audio-sink", sink, nullptr);
  } else if (!sink_error.empty()) {
    Close();
    return Fail(sink_error);
  }
  bus_ = gst_element_get_bus(pipeline_);

  if (!SetState(GST_STATE_PAUSED)) {
    // The bus usually says why.
    if (GstMessage* message = gst_bus_pop_filtered(bus_, GST_MESSAGE_ERROR)) Handle(message);
    Close();
    return false;
  }
  GstMessage* message = gst_bus_timed_pop_filtered(
      bus_, kOpenTimeout,
      static_cast<GstMessageType>(GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_ERROR | GST_MESSAGE_EOS));
  if (message == nullptr) {
    Close();
    return Fail("the file cannot be played");
  }
  if (MediaPlayerMessageType(message) == GST_MESSAGE_ERROR) {
    Handle(message);
    Close();
    return false;
  }
  Handle(message);
  return true;
}

void MediaPlayer::Close() {
  if (pipeline_ != nullptr) {
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    gst_object_unref(pipeline_);
    pipeline_ = nullptr;
  }
  if (bus_ != nullptr) {
    gst_object_unref(bus_);
    bus_ = nullptr;
  }
  ended_ = false;
}

bool MediaPlayer::Handle(void* raw) {
  auto* message = static_cast<GstMessage*>(raw);
  bool ends = false;
  switch (MediaPlayerMessageType(message)) {
    case GST_MESSAGE_EOS:
      ends = true;
      break;
    case GST_MESSAGE_ERROR: {
      GError* err = nullptr;
      gst_message_parse_error(message, &err, nullptr);
      error_ = err != nullptr ? err->message : "playback failed";
      if (err != nullptr) g_error_free(err);
      ends = true;
      break;
    }
    default:
      break;
  }
  gst_message_unref(message);
  if (ends) ended_ = true;
  return ends;
}

bool MediaPlayer::Play() {
  ended_ = false;
  return SetState(GST_STATE_PLAYING);
}

bool MediaPlayer::Pause() { return SetState(GST_STATE_PAUSED); }

bool MediaPlayer::Seek(long long ms) {
  if (pipeline_ == nullptr) return Fail("no file open");
  if (ms < 0) ms = 0;
  if (!gst_element_seek_simple(pipeline_, GST_FORMAT_TIME,
                               static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                               static_cast<gint64>(ms) * GST_MSECOND)) {
    return Fail("seek refused");
  }
  ended_ = false;
  // A flushing seek makes the sink preroll again; the seek is done when that
  // state change is. (Waiting for ASYNC_DONE on the bus could take one left
  // there by an earlier pause.) An end or a failure stays on the bus.
  gst_element_get_state(pipeline_, nullptr, nullptr, kOpenTimeout);
  return true;
}

long long MediaPlayer::Position() {
  gint64 at = 0;
  if (pipeline_ == nullptr || !gst_element_query_position(pipeline_, GST_FORMAT_TIME, &at) ||
      at < 0) {
    return -1;
  }
  return at / GST_MSECOND;
}

long long MediaPlayer::Length() {
  gint64 length = 0;
  if (pipeline_ == nullptr ||
      !gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &length) || length < 0) {
    return -1;
  }
  return length / GST_MSECOND;
}

bool MediaPlayer::SetVolume(double volume) {
  volume_ = volume < 0 ? 0.0 : volume;
  if (pipeline_ != nullptr) g_object_set(pipeline_, "volume", volume_, nullptr);
  return true;
}

bool MediaPlayer::AtEnd() {
  if (pipeline_ == nullptr) return true;
  while (!ended_) {
    GstMessage* message = gst_bus_pop_filtered(
        bus_, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    if (message == nullptr) break;
    Handle(message);
  }
  return ended_;
}

bool MediaPlayer::WaitForEnd(int timeout_ms) {
  if (AtEnd()) return true;
  GstMessage* message = gst_bus_timed_pop_filtered(
      bus_, static_cast<GstClockTime>(timeout_ms < 0 ? 0 : timeout_ms) * GST_MSECOND,
      static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
  if (message != nullptr) Handle(message);
  return ended_;
}

}  // namespace platform
