/*
 * Asks GStreamer's discoverer, with a 10 s limit, for a file's duration and converts it to
 * milliseconds. It answers -1 when initialisation, the URI, the discovery or the duration fails.
 */
#include "platform/sound_length.h"

#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>

namespace platform {

long long SoundLengthMs(const std::string& path) {
  if (!gst_init_check(nullptr, nullptr, nullptr)) return -1;
  gchar* uri = gst_filename_to_uri(path.c_str(), nullptr);
  if (uri == nullptr) return -1;
  long long ms = -1;
  GstDiscoverer* discoverer = gst_discoverer_new(10 * GST_SECOND, nullptr);
  if (discoverer != nullptr) {
    GstDiscovererInfo* info = gst_discoverer_discover_uri(discoverer, uri, nullptr);
    if (info != nullptr) {
      if (gst_discoverer_info_get_result(info) == GST_DISCOVERER_OK) {
        const GstClockTime d = gst_discoverer_info_get_duration(info);
        // Durations are in nanoseconds and the division truncates, so 2.5004 s gives 2500 ms.
        if (GST_CLOCK_TIME_IS_VALID(d)) ms = static_cast<long long>(d / GST_MSECOND);
      }
      g_object_unref(info);
    }
    g_object_unref(discoverer);
  }
  g_free(uri);
  return ms;
}

}  // namespace platform
