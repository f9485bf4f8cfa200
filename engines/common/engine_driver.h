// Tests' view of an engine module: loads the shared object, creates an engine
// through getObject and records everything its callbacks report, in order.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engines/engine_interface.h"
#include "platform/dynlib.h"

namespace engines {

class EngineDriver {
 public:
  struct Event {
    enum Kind { kConsumed, kMarker, kPhoneme, kItem } kind;
    int64_t a;  // count, marker, phoneme key or item
    int64_t b;  // position (phoneme) or value (item); samples so far otherwise
  };

  // Loads `path` and creates an engine; check Ok() / Error().
  explicit EngineDriver(const std::string& path);
  ~EngineDriver();

  bool Ok() const { return iface_ != nullptr; }
  const std::string& Error() const { return error_; }
  EngineInterface* Iface() { return iface_; }
  const EngineOperations& Ops() { return *iface_->operations; }

  // initialize, register every callback, start, abort switch 0 (as the
  // library attaches a language); answers the first non-zero result.
  int Attach(const char* annotations = "`v1 `ts0 `da1 `ty1 `pp1");
  int Text(const char* text) { return Ops().take_text(iface_, text); }
  int Annotate(const char* text) { return Ops().take_annotation(iface_, text); }

  std::vector<int16_t> Samples();
  std::vector<Event> Events();
  int64_t ConsumedTotal();
  std::vector<int32_t> Markers();
  void Clear();
  // Called (once) from the sample callback when samples reach this count.
  void AbortAfterSamples(size_t count) { abort_after_ = count; }
  size_t SampleCount();

 private:
  static void OnSamples(int count, const int32_t* samples, void* data);
  static void OnConsumed(int count, void* data);
  static void OnMarker(int32_t marker, void* data);
  static void OnPhoneme(const EnginePhonemeRecord* record, uint32_t position, void* data);
  static void OnItem(int item, int32_t value, void* data);

  platform::DynamicLibrary library_;
  EngineInterface* iface_ = nullptr;
  std::string error_;
  std::mutex mutex_;
  std::vector<int16_t> samples_;
  std::vector<Event> events_;
  size_t abort_after_ = 0;
};

}  // namespace engines
