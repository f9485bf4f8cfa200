/*
 * Records audio into a WAV file through a GStreamer pipeline built on each Start. The pipeline
 * runs a source bin parsed from ORBALINE_AUDIO_SOURCE, then audioconvert, audioresample, a caps
 * filter fixing 16-bit little-endian mono at the given rate, wavenc and filesink. Start first
 * stops any earlier recording. Stop, which the destructor also calls, sends end-of-stream and
 * waits on the bus before tearing the pipeline down. Every failure leaves a message in error_, and
 * Take frees any GError it reads the message from.
 */
#include "platform/audio_recorder.h"

#include <gst/gst.h>

#include <cstdlib>

namespace platform {
namespace {

// Stop waits at most five seconds for end-of-stream or an error before giving up.
constexpr GstClockTime kWaitEnd = 5 * GST_SECOND;

std::string Take(GError* err, const char* otherwise) {
  // The message is copied into the string before the GError is freed.
  std::string text = err != nullptr ? err->message : otherwise;
  if (err != nullptr) g_error_free(err);
  return text;
}

}  // namespace

AudioRecorder::~AudioRecorder() { Stop(); }

bool AudioRecorder::Start(const std::string& path, int rate) {
  Stop();
  error_.clear();
  GError* err = nullptr;
  // Runs on every Start; if initialisation fails, no pipeline exists.
  if (!gst_init_check(nullptr, nullptr, &err)) {
    error_ = Take(err, "GStreamer cannot start");
    return false;
  }
  const char* env = std::getenv("ORBALINE_AUDIO_SOURCE");
  const std::string source = env != nullptr && *env != '\0' ? env : "autoaudiosrc";
  // TRUE ghosts the bin's unlinked pads, which gives the source bin a pad that can link to
  // audioconvert.
  GstElement* bin = gst_parse_bin_from_description(source.c_str(), TRUE, &err);
  // Failure is judged by err rather than by a null bin, and any partly built bin is released.
  if (err != nullptr) {
    error_ = Take(err, "bad source");
    // Sinking the floating reference before unref is what frees an element that no bin owns.
    if (bin != nullptr) gst_object_unref(gst_object_ref_sink(bin));
    return false;
  }
  GstElement* pipeline = gst_pipeline_new("recorder");
  GstElement* convert = gst_element_factory_make("audioconvert", nullptr);
  GstElement* resample = gst_element_factory_make("audioresample", nullptr);
  GstElement* filter = gst_element_factory_make("capsfilter", nullptr);
  GstElement* wavenc = gst_element_factory_make("wavenc", nullptr);
  GstElement* sink = gst_element_factory_make("filesink", nullptr);
  if (convert == nullptr || resample == nullptr || filter == nullptr || wavenc == nullptr || sink == nullptr) {
    // None of the elements has been added to the pipeline yet, so each one is released on its own.
    for (GstElement* e : {bin, convert, resample, filter, wavenc, sink}) {
      if (e != nullptr) gst_object_unref(gst_object_ref_sink(e));
    }
    gst_object_unref(pipeline);
    error_ = "GStreamer lacks an element of the recorder";
    return false;
  }
  GstCaps* caps = gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, "S16LE", "channels", G_TYPE_INT, 1,
                                      "rate", G_TYPE_INT, rate, nullptr);
  g_object_set(filter, "caps", caps, nullptr);
  gst_caps_unref(caps);
  g_object_set(sink, "location", path.c_str(), nullptr);
  // Once added, the elements belong to the pipeline, so each later failure path only unrefs the
  // pipeline.
  gst_bin_add_many(GST_BIN(pipeline), bin, convert, resample, filter, wavenc, sink, nullptr);
  if (!gst_element_link_many(bin, convert, resample, filter, wavenc, sink, nullptr)) {
    gst_object_unref(pipeline);
    error_ = "the recorder's elements do not link";
    return false;
  }
  pipeline_ = pipeline;
  if (gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    gst_object_unref(pipeline_);
    pipeline_ = nullptr;
    error_ = "the recording cannot start";
    return false;
  }
  return true;
}

bool AudioRecorder::Stop() {
  if (pipeline_ == nullptr) return true;
  // End-of-stream lets wavenc write its header sizes before the file closes.
  gst_element_send_event(pipeline_, gst_event_new_eos());
  GstBus* bus = gst_element_get_bus(pipeline_);
  // Only EOS and ERROR messages are popped; nullptr means the wait timed out.
  GstMessage* message = gst_bus_timed_pop_filtered(bus, kWaitEnd,
                                                   static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
  bool ok = message != nullptr && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
  if (message != nullptr && !ok) {
    GError* err = nullptr;
    gst_message_parse_error(message, &err, nullptr);
    error_ = Take(err, "the recording failed");
  } else if (message == nullptr) {
    // Even after a timeout the pipeline is torn down and false is returned.
    error_ = "the recording did not end";
  }
  if (message != nullptr) gst_message_unref(message);
  gst_object_unref(bus);
  // Moving to the NULL state before the last unref stops the pipeline's streaming.
  gst_element_set_state(pipeline_, GST_STATE_NULL);
  gst_object_unref(pipeline_);
  pipeline_ = nullptr;
  return ok;
}

}  // namespace platform
