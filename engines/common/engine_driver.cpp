/*
 * Loads an engine module, gets its interface through the entry point, and records what its
 * callbacks report. Each callback receives this driver as data and appends under mutex_ to
 * samples_ or events_. Consumed and marker events are stamped with the sample count so far, so
 * tests can see where they fall in the audio. The destructor terminates and releases the engine
 * only if one was obtained.
 */
#include "engines/common/engine_driver.h"

namespace engines {

EngineDriver::EngineDriver(const std::string& path) {
  if (!library_.Open(path)) {
    error_ = library_.ErrorText();
    return;
  }
  auto get = reinterpret_cast<EngineGetObjectFn>(library_.Symbol(ENGINE_ENTRY_POINT));
  if (!get) {
    error_ = "no getObject in " + path;
    return;
  }
  // A non-zero result or a null object both leave iface_ null, so Ok() answers false.
  if (get(ENGINE_OBJECT_INTERFACE, &iface_) != 0 || !iface_) {
    iface_ = nullptr;
    error_ = "getObject gave no engine";
  }
}

EngineDriver::~EngineDriver() {
  if (!iface_) return;
  Ops().terminate(iface_);
  Ops().release(iface_);
}

// The item callback is set before the annotation so settings adopted from it are recorded. The
// chain stops at the first non-zero result.
int EngineDriver::Attach(const char* annotations) {
  const EngineOperations& ops = Ops();
  int r = ops.initialize(iface_);
  if (r == 0) r = ops.set_item_callback(iface_, &OnItem, this);
  if (r == 0) r = ops.take_annotation(iface_, annotations);
  if (r == 0) r = ops.set_consumed_callback(iface_, &OnConsumed, this);
  if (r == 0) r = ops.set_marker_callback(iface_, &OnMarker, this);
  if (r == 0) r = ops.set_phoneme_callback(iface_, &OnPhoneme, this);
  if (r == 0) r = ops.set_samples_callback(iface_, &OnSamples, this);
  if (r == 0) r = ops.start(iface_);
  if (r == 0) r = ops.set_abort(iface_, 0);
  return r;
}

std::vector<int16_t> EngineDriver::Samples() {
  std::lock_guard lock(mutex_);
  return samples_;
}

size_t EngineDriver::SampleCount() {
  std::lock_guard lock(mutex_);
  return samples_.size();
}

std::vector<EngineDriver::Event> EngineDriver::Events() {
  std::lock_guard lock(mutex_);
  return events_;
}

int64_t EngineDriver::ConsumedTotal() {
  int64_t total = 0;
  for (const Event& e : Events())
    if (e.kind == Event::kConsumed) total += e.a;
  return total;
}

std::vector<int32_t> EngineDriver::Markers() {
  std::vector<int32_t> markers;
  for (const Event& e : Events())
    if (e.kind == Event::kMarker) markers.push_back(static_cast<int32_t>(e.a));
  return markers;
}

void EngineDriver::Clear() {
  std::lock_guard lock(mutex_);
  samples_.clear();
  events_.clear();
}

// Samples are narrowed back to 16 bits. The abort fires from inside the engine's speaking, and
// abort_after_ is zeroed first so it happens at most once.
void EngineDriver::OnSamples(int count, const int32_t* samples, void* data) {
  auto* self = static_cast<EngineDriver*>(data);
  bool abort = false;
  {
    std::lock_guard lock(self->mutex_);
    for (int i = 0; i < count; ++i) self->samples_.push_back(static_cast<int16_t>(samples[i]));
    if (self->abort_after_ && self->samples_.size() >= self->abort_after_) {
      self->abort_after_ = 0;
      abort = true;
    }
  }
  // set_abort is called after the driver's lock is released.
  if (abort) self->Ops().set_abort(self->iface_, 1);
}

void EngineDriver::OnConsumed(int count, void* data) {
  auto* self = static_cast<EngineDriver*>(data);
  std::lock_guard lock(self->mutex_);
  self->events_.push_back({Event::kConsumed, count, static_cast<int64_t>(self->samples_.size())});
}

void EngineDriver::OnMarker(int32_t marker, void* data) {
  auto* self = static_cast<EngineDriver*>(data);
  std::lock_guard lock(self->mutex_);
  self->events_.push_back({Event::kMarker, marker, static_cast<int64_t>(self->samples_.size())});
}

void EngineDriver::OnPhoneme(const EnginePhonemeRecord* record, uint32_t position, void* data) {
  auto* self = static_cast<EngineDriver*>(data);
  std::lock_guard lock(self->mutex_);
  // Here b carries the phoneme's position, not the sample count.
  self->events_.push_back({Event::kPhoneme, record->key, position});
}

void EngineDriver::OnItem(int item, int32_t value, void* data) {
  auto* self = static_cast<EngineDriver*>(data);
  std::lock_guard lock(self->mutex_);
  self->events_.push_back({Event::kItem, item, value});
}

}  // namespace engines
