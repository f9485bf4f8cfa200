// The controller's dealings with engines: attaching and switching languages,
// running the queued commands, and the callbacks the engine calls back on.
#include <cstring>

#include "speech/common/synth_result.h"
#include "speech/config/phoneme_table.h"
#include "speech/languages/item_setting.h"
#include "speech/synth/controller.h"
#include "speech/synth/phoneme_record.h"

namespace vox {
namespace {

// Every caller checks the engine for null first; this only dereferences its operations table.
const EngineOperations& Ops(EngineInterface* engine) { return *engine->operations; }

// Characters the engine counts for a piece of text: one per byte, one per
// escape form, and one implied blank when the piece does not end with one.
uint32_t EngineCharacters(const std::string& text) {
  uint32_t count = 0;
  // Four backslashes count once, two backslashes and a caret count once, and a backslash with any
  // following byte counts once. For example, "hi \q" gives h, i, blank and \q for 4, plus the
  // implied blank for 5. An empty string counts 1.
  for (std::size_t i = 0; i < text.size(); ++count) {
    if (text.compare(i, 4, "\\\\\\\\") == 0) {
      i += 4;
    } else if (text.compare(i, 3, "\\\\^") == 0) {
      i += 3;
    } else if (text[i] == '\\' && i + 1 < text.size()) {
      i += 2;
    } else {
      i += 1;
    }
  }
  if (text.empty() || text.back() != ' ') ++count;
  return count;
}

}  // namespace

bool Controller::RegisterCallbacks(EngineInterface* engine) {
  const EngineOperations& ops = Ops(engine);
  // && stops at the first refusal, leaving later callbacks unregistered. The item callback goes to
  // the environment store, not to the controller.
  return ops.set_consumed_callback(engine, &Controller::OnConsumed, this) == 0 &&
         ops.set_marker_callback(engine, &Controller::OnMarker, this) == 0 &&
         ops.set_phoneme_callback(engine, &Controller::OnPhoneme, this) == 0 &&
         ops.set_item_callback(engine, &EnvironmentStore::OnItemReported, &environment_) == 0 &&
         ops.set_samples_callback(engine, &Controller::OnSamples, this) == 0;
}

void Controller::SetCurrent(EngineInterface* engine, LanguageId language) {
  // This runs under abort_mutex_ so Stop() reads a whole engine pointer. The counters restart
  // because positions count from the engine's start.
  std::lock_guard abort(abort_mutex_);
  current_engine_ = engine;
  current_language_ = language;
  position_ = 0;
  pending_input_ = 0;
}

int Controller::Attach(const LanguageModuleRecord& record) {
  // engine_mutex_ comes before lock_, as the header's order asks. The target language is set even
  // when no engine exists.
  std::lock_guard engineLock(engine_mutex_);
  EngineInterface* engine;
  {
    std::lock_guard lock(lock_);
    target_language_ = record.id;
    engine = modules_->Engine(record.id);
  }
  if (engine == nullptr) return kSynthNoModule;
  const EngineOperations& ops = Ops(engine);
  // The engine switch is reset to 0 both in the engine and in the stored environment that language
  // switches re-send.
  ops.set_engine_switch(engine, 0);
  environment_.SetItem(ENGINE_ITEM_SWITCH, 0);
  // The consumed callback is off while the attach annotation goes in, so its characters never
  // reduce pending_input_. RegisterCallbacks turns the callback back on.
  const bool accepted =
      ops.set_item_callback(engine, &EnvironmentStore::OnItemReported, &environment_) == 0 &&
      ops.set_consumed_callback(engine, nullptr, nullptr) == 0 &&
      ops.take_annotation(engine, kAttachAnnotation) == 0 && RegisterCallbacks(engine) &&
      ops.start(engine) == 0 && ops.set_abort(engine, 0) == 0;
  if (!accepted) {
    // The engine is unusable: unload it, so the language has to be loaded
    // again before it speaks.
    SetCurrent(nullptr, record.id);
    std::lock_guard lock(lock_);
    modules_->Destroy(record.id);
    return kSynthEngineRefused;
  }
  SetCurrent(engine, record.id);
  environment_.SetLanguage(record);
  environment_.SetItem(ENGINE_ITEM_LANGUAGE, static_cast<int32_t>(record.id));
  return kSynthOk;
}

void Controller::ReportEngineError() {
  // Only one engine error is reported per request; RunSynthesize and Stop() clear the flag.
  if (engine_error_reported_) return;
  engine_error_reported_ = true;
  notifier_.Post({NotificationKind::kEngineError, 0, {}});
}

int Controller::SendWithoutConsumed(const char* annotation) {
  EngineInterface* engine = current_engine_;
  if (engine == nullptr) return kSynthOk;
  const EngineOperations& ops = Ops(engine);
  // Rate and phoneme annotations from the client thread are not text, so the consumed callback is
  // off while they go in. Without an engine they succeed at once.
  ops.set_consumed_callback(engine, nullptr, nullptr);
  const int refused = ops.take_annotation(engine, annotation);
  ops.set_consumed_callback(engine, &Controller::OnConsumed, this);
  return refused != 0 ? kSynthEngineRefused : kSynthOk;
}

void Controller::RunText(const std::string& segment) {
  EngineInterface* engine = current_engine_;
  if (engine == nullptr || aborting_) return;  // accepted without an engine: not spoken
  // The text is counted before the engine takes it, so an index queued after it lands behind it.
  // For example, "ab" moves position_ and pending_input_ by 3.
  const uint32_t count = EngineCharacters(segment);
  pending_input_ += count;
  position_ += count;
  if (Ops(engine).take_text(engine, segment.c_str()) != 0) ReportEngineError();
  if (route_.phonemes) FetchPhonemes();
}

void Controller::RunAnnotation(const std::string& annotation) {
  EngineInterface* engine = current_engine_;
  if (engine == nullptr) return;
  if (Ops(engine).take_annotation(engine, annotation.c_str()) != 0) ReportEngineError();
}

void Controller::RunEngineSwitch(int32_t value) {
  EngineInterface* engine = current_engine_;
  if (engine != nullptr) {
    if (Ops(engine).take_annotation(engine, "") != 0) ReportEngineError();
    if (Ops(engine).set_engine_switch(engine, value) != 0) ReportEngineError();
  }
  environment_.SetItem(ENGINE_ITEM_SWITCH, value);
}

void Controller::RunLanguageSwitch(LanguageId id) {
  EngineInterface* old = current_engine_;
  // Before the old engine is left, it gets the same empty annotation RunSynthesize sends and its
  // phoneme text is read.
  if (old != nullptr && Ops(old).take_annotation(old, "") != 0) ReportEngineError();
  if (route_.phonemes) FetchPhonemes();
  // The same language with a working engine needs nothing more. Without an old engine, the module
  // is asked for again.
  if (id == current_language_ && old != nullptr) return;
  EngineInterface* engine;
  {
    std::lock_guard lock(lock_);
    engine = modules_->Engine(id);
  }
  SetCurrent(engine, id);
  environment_.SetItem(ENGINE_ITEM_LANGUAGE, static_cast<int32_t>(id));
  environment_.SetLanguage(LanguageModuleRecord{id, LanguageIdText(id)});
  if (engine == nullptr) return;  // text in this language is accepted unspoken
  const EngineOperations& ops = Ops(engine);
  if (!RegisterCallbacks(engine) || ops.start(engine) != 0 || ops.set_abort(engine, 0) != 0) {
    ReportEngineError();
  }
  // The environment and rate annotations go in with the consumed callback off, as in
  // SendWithoutConsumed.
  ops.set_consumed_callback(engine, nullptr, nullptr);
  ResendEnvironment(engine);
  if (RateOfRoute() != 0 && ops.take_annotation(engine, RateAnnotation(RateOfRoute())) != 0) {
    ReportEngineError();
  }
  ops.set_consumed_callback(engine, &Controller::OnConsumed, this);
}

void Controller::ResendEnvironment(EngineInterface* engine) {
  const EngineOperations& ops = Ops(engine);
  const auto items = environment_.Items();
  for (int item = 0; item < EnvironmentStore::kItemCount; ++item) {
    // The language item is skipped because the switch itself set it. The switch item goes through
    // set_engine_switch and every other item as an annotation.
    if (item == ENGINE_ITEM_LANGUAGE) continue;
    const int refused =
        item == ENGINE_ITEM_SWITCH
            ? ops.set_engine_switch(engine, items[item])
            : ops.take_annotation(engine,
                                  ItemAnnotation(item, static_cast<uint32_t>(items[item])).c_str());
    if (refused != 0) ReportEngineError();
  }
  if (environment_.PhonemeOutput() && ops.take_annotation(engine, "`espr1") != 0) {
    ReportEngineError();
  }
}

void Controller::RunIndex(int32_t value) {
  std::optional<int32_t> slot = markers_.Take(Marker{MarkerKind::kIndex, value});
  // When the pool is full, the client hears of low resources and the index is never reported.
  if (!slot) {
    notifier_.Post({NotificationKind::kResourcesLow, 0, {}});
    return;
  }
  EngineInterface* engine = current_engine_;
  if (engine == nullptr) {
    // Nothing is spoken without an engine: the index is reached at once.
    if (std::optional<Marker> marker = markers_.Release(*slot)) FireMarker(*marker);
    return;
  }
  const EngineOperations& ops = Ops(engine);
  // While handed-over text is unconsumed, the marker goes at position_, after that text; otherwise
  // it goes at the engine's current point.
  const int refused = pending_input_ > 0 ? ops.insert_marker_at(engine, *slot, position_)
                                         : ops.insert_marker(engine, *slot);
  // A refused marker frees its slot so the pool does not fill up.
  if (refused != 0) {
    markers_.Release(*slot);
    ReportEngineError();
  }
}

void Controller::RunSynthesize(uint32_t sequence) {
  EngineInterface* engine = current_engine_;
  // The order is: engine flushed, phoneme text read, audio played out, client buffers posted, then
  // kEnd. This way the end follows every output of the request.
  if (engine != nullptr && Ops(engine).take_annotation(engine, "") != 0) ReportEngineError();
  if (route_.phonemes) FetchPhonemes();
  DrainAudio();
  FlushClientBuffers();
  notifier_.Post({NotificationKind::kEnd, static_cast<int32_t>(sequence), {}});
  engine_error_reported_ = false;
}

void Controller::FireMarker(const Marker& marker) {
  Notification notification;
  // Markers are staged, not posted, so they stay in order with the samples around them.
  // End-of-audio markers report nothing.
  switch (marker.kind) {
    case MarkerKind::kIndex:
      notification = {NotificationKind::kIndex, marker.value, {}};
      break;
    case MarkerKind::kPhoneme: {
      // Only phonemes the language's table knows are reported.
      const PhonemeEntry* entry =
          ProcessPhonemeTables().Find(current_language_, static_cast<uint32_t>(marker.value));
      if (entry == nullptr) return;
      notification = {NotificationKind::kPhonemeRecord, 0, MakePhonemeIndexRecord(*entry)};
      break;
    }
    case MarkerKind::kEndOfAudio:
      return;
  }
  StageNotification(notification);
}

void Controller::OnConsumed(int count, void* self) {
  auto* controller = static_cast<Controller*>(self);
  controller->pending_input_ -= count;
  // The count is clamped at zero, so a count larger than what is pending cannot leave a negative
  // value.
  if (controller->pending_input_ < 0) controller->pending_input_ = 0;
}

void Controller::OnMarker(int32_t marker, void* self) {
  auto* controller = static_cast<Controller*>(self);
  if (std::optional<Marker> reached = controller->markers_.Release(marker)) {
    controller->FireMarker(*reached);
  }
}

void Controller::OnPhoneme(const EnginePhonemeRecord* record, uint32_t position, void* self) {
  auto* controller = static_cast<Controller*>(self);
  EngineInterface* engine = controller->current_engine_;
  if (record == nullptr || engine == nullptr) return;
  // The phoneme is reported when speech reaches its position.
  const Marker marker{MarkerKind::kPhoneme, static_cast<int32_t>(record->key)};
  // The record's key becomes the marker value, inserted at the position the engine gave.
  // FireMarker later looks it up in the language's phoneme table.
  std::optional<int32_t> slot = controller->markers_.Take(marker);
  if (!slot) {
    controller->notifier_.Post({NotificationKind::kResourcesLow, 0, {}});
    return;
  }
  // A refused insertion frees the slot without any notification.
  if (Ops(engine).insert_marker_at(engine, *slot, position) != 0) {
    controller->markers_.Release(*slot);
  }
}

}  // namespace vox
