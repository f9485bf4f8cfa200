/*
 * Implements the engine side reached through the operation table. TakeText decodes input into runs
 * and moves input_end_ forward. For each run it speaks the text through the active dictionary,
 * applies the run's annotation, and calls Reach to report consumed input and due markers. Each
 * step stops once Aborted() sees an abort. SetAbort may arrive from another thread: under mutex_
 * it bumps abort_generation_ and clears markers, phoneme text and positions, so work tagged with
 * an older work_generation_ gives up. Dictionaries sit under their own dictionary_mutex_ so their
 * operations can run while text is spoken.
 */
#include "engines/common/engine_core.h"

#include <algorithm>
#include <cstring>

#include "engines/common/dictionary_file.h"
#include "engines/common/engine_table.h"

namespace engines {

// handle_ pairs the interface, whose operations point at the shared table, with this core so From
// can get back to it.
EngineCore::EngineCore() : handle_{{&EngineOperationTable()}, this} {}

EngineCore::~EngineCore() = default;

// Handle's first member is the interface, so the interface address is also the Handle's address.
EngineCore* EngineCore::From(EngineInterface* iface) {
  return iface ? reinterpret_cast<Handle*>(iface)->core : nullptr;
}

// A repeated call is a no-op answering 0. A failed Initialize leaves initialized_ false, so a
// later call tries again.
int EngineCore::InitializeOp() {
  if (initialized_) return 0;
  const int result = Initialize();
  initialized_ = result == 0;
  return result;
}

int EngineCore::TerminateOp() {
  if (initialized_) Terminate();
  initialized_ = false;
  return 0;
}

int EngineCore::StartOp() { return initialized_ ? 0 : -1; }

// Refused while the abort switch is on. Outside a running text, new work takes the current
// generation, so aborts before this point no longer count. Inside one (busy_), the running text's
// generation is kept.
bool EngineCore::BeginWork() {
  std::lock_guard lock(mutex_);
  if (abort_switch_) return false;
  if (!busy_) work_generation_ = abort_generation_;
  return true;
}

int EngineCore::TakeText(const char* text) {
  if (!initialized_ || text == nullptr) return -1;
  if (RefusesText()) return -1;
  // A call arriving while a text is being spoken, or while the abort switch is on, answers 0
  // without speaking.
  if (busy_ || !BeginWork()) return 0;
  DecodedInput input;
  {
    std::lock_guard lock(mutex_);
    // Decoding starts from the current end, then the end moves past this text's count.
    input = DecodeInput(text, input_end_);
    input_end_ += input.count;
  }
  busy_ = true;
  for (const InputRun& run : input.runs) {
    if (!run.text.empty()) SpeakRun(run.text);
    // The abort check comes before the annotation, so an aborted run changes no settings.
    if (Aborted()) break;
    if (run.has_annotation) ApplyAnnotation(run.annotation);
    if (!Reach(run.end)) break;
  }
  // Cleared even after an abort, so the next text can start.
  busy_ = false;
  return 0;
}

void EngineCore::SpeakRun(const PositionedText& text) {
  const PositionedText spoken = WithDictionary(text);
  if (!settings_.PhonemeOutput()) {
    Speak(spoken);
    return;
  }
  const std::string phonemes = SpellPhonemes(spoken);
  std::lock_guard lock(mutex_);
  // Phonemes from aborted work are dropped.
  if (abort_switch_ || abort_generation_ != work_generation_ || phonemes.empty()) return;
  // The separator belongs to the stream, not to what is still unread: the
  // client fetches after every text, so the buffer is often empty here.
  if (phoneme_word_open_) phoneme_text_ += ' ';
  phoneme_text_ += phonemes;
  // If the previous chunk ended without a blank, a separator goes first. For example "a b" then
  // "c" gives "a b c", while "a " then "c" gives "a c".
  phoneme_word_open_ = phonemes.back() != ' ';
}

int EngineCore::TakeAnnotation(const char* text) {
  if (!initialized_ || text == nullptr) return -1;
  if (RefusesAnnotations()) return -1;
  if (busy_ || !BeginWork()) return 0;
  // An empty annotation flushes: it reports all input taken so far and delivers every pending
  // marker regardless of its position.
  if (*text == '\0') {
    std::unique_lock lock(mutex_);
    const uint32_t end = input_end_;
    // The lock is released first because Advance locks mutex_ itself.
    lock.unlock();
    Advance(end, true);
    return 0;
  }
  for (const Annotation& a : ParseAnnotationText(text)) ApplyAnnotation(a);
  return 0;
}

// The settings handle codes they know and report the items they adopted; other codes go to the
// module hook.
void EngineCore::ApplyAnnotation(const Annotation& annotation) {
  std::vector<ItemReport> adopted;
  if (!settings_.Apply(annotation, adopted)) OtherAnnotation(annotation);
  for (const ItemReport& r : adopted)
    if (item_.fn) item_.fn(r.item, r.value, item_.data);
}

int EngineCore::SetEngineSwitch(int32_t value) {
  if (!initialized_) return -1;
  const ItemReport r = settings_.SetEngineSwitch(value);
  if (item_.fn) item_.fn(r.item, r.value, item_.data);
  return 0;
}

bool EngineCore::Reach(uint32_t position) { return Advance(position, false); }

// The position is clamped to input_end_ and only the rise over reported_ is reported, so repeated
// or backward reaches report nothing. Example: reported_ 5, position 9, input_end_ 8 gives delta 3
// and reported_ 8. The callback runs outside the lock.
bool EngineCore::Advance(uint32_t position, bool flush) {
  int delta = 0;
  {
    std::lock_guard lock(mutex_);
    if (abort_switch_ || abort_generation_ != work_generation_) return false;
    position = std::min(position, input_end_);
    if (position > reported_) {
      delta = static_cast<int>(position - reported_);
      reported_ = position;
    }
  }
  if (delta > 0 && consumed_.fn) consumed_.fn(delta, consumed_.data);
  DeliverMarkers(flush);
  return !Aborted();
}

// Under the lock it takes one due marker at a time: the lowest position, with ties going to the
// earlier insertion. The callback then runs outside the lock, so it may insert markers or abort.
void EngineCore::DeliverMarkers(bool flush) {
  if (delivering_) return;  // the running loop below picks new markers up
  delivering_ = true;
  for (;;) {
    int32_t marker;
    {
      std::lock_guard lock(mutex_);
      if (abort_switch_ || abort_generation_ != work_generation_) break;
      auto due = markers_.end();
      for (auto it = markers_.begin(); it != markers_.end(); ++it) {
        // Without a flush, markers beyond the input reported so far keep waiting.
        if (!flush && it->position > reported_) continue;
        if (due == markers_.end() || it->position < due->position ||
            (it->position == due->position && it->order < due->order))
          due = it;
      }
      if (due == markers_.end()) break;
      marker = due->marker;
      markers_.erase(due);
    }
    if (marker_.fn) marker_.fn(marker, marker_.data);
  }
  delivering_ = false;
}

// The marker sits at the current end of input, so it becomes due once all text taken so far has
// been consumed.
int EngineCore::InsertMarker(int32_t marker) {
  uint32_t end;
  {
    std::lock_guard lock(mutex_);
    end = input_end_;
  }
  return InsertMarkerAt(marker, end);
}

int EngineCore::InsertMarkerAt(int32_t marker, uint32_t position) {
  if (!initialized_) return -1;
  // While the abort switch is on, the marker is dropped and 0 is still answered.
  if (!BeginWork()) return 0;
  {
    std::lock_guard lock(mutex_);
    markers_.push_back({position, marker_order_++, marker});
  }
  DeliverMarkers(false);
  return 0;
}

// Flag 0 only lowers the switch; the generation stays bumped, so work from before the abort stays
// aborted. A non-zero flag resets positions to 0 for the next text.
int EngineCore::SetAbort(int flag) {
  if (flag == 0) {
    abort_switch_ = false;
    return 0;
  }
  {
    std::lock_guard lock(mutex_);
    abort_switch_ = true;
    ++abort_generation_;
    markers_.clear();
    phoneme_text_.clear();
    phoneme_word_open_ = false;
    input_end_ = reported_ = 0;
  }
  aborted_cv_.notify_all();
  return 0;
}

bool EngineCore::Aborted() const {
  std::lock_guard lock(mutex_);
  return abort_switch_ || abort_generation_ != work_generation_;
}

void EngineCore::WaitForAbort() {
  std::unique_lock lock(mutex_);
  aborted_cv_.wait(lock, [&] { return abort_switch_ || abort_generation_ != work_generation_; });
}

// Copies up to room bytes, with no terminator, and removes them from the buffer; the rest waits
// for the next call. With room 0, a null buffer is accepted and written becomes 0.
int EngineCore::ReadPhonemes(char* buffer, int room, int* written) {
  if (written == nullptr || room < 0 || (buffer == nullptr && room > 0)) return -1;
  std::lock_guard lock(mutex_);
  const size_t n = std::min(phoneme_text_.size(), static_cast<size_t>(room));
  if (n > 0) std::memcpy(buffer, phoneme_text_.data(), n);
  phoneme_text_.erase(0, n);
  *written = static_cast<int>(n);
  return 0;
}

void EngineCore::EmitSamples(const int16_t* samples, size_t count) {
  if (count == 0 || !samples_.fn || Aborted()) return;
  // The samples are widened into the reused int32_t slots_, the element type the callback takes.
  slots_.assign(samples, samples + count);
  samples_.fn(static_cast<int>(count), slots_.data(), samples_.data);
}

void EngineCore::EmitPhoneme(const char* symbol, uint32_t position) {
  if (!phoneme_.fn || Aborted()) return;
  EnginePhonemeRecord record{};
  // The symbol is truncated to leave room for the terminator. The key packs up to its first four
  // bytes, first byte lowest: "ab" gives 'a' | 'b'<<8.
  std::strncpy(record.symbol, symbol, sizeof(record.symbol) - 1);
  for (int i = 0; i < 4 && record.symbol[i]; ++i)
    record.key |= static_cast<uint32_t>(static_cast<unsigned char>(record.symbol[i])) << (8 * i);
  phoneme_.fn(&record, position, phoneme_.data);
}

std::string EngineCore::LastError() const {
  std::lock_guard lock(dictionary_mutex_);
  return last_error_;
}

// Ids start at 1, so active id 0 means no dictionary and the text comes back as is. The lock keeps
// updates from changing the dictionary mid-run.
PositionedText EngineCore::WithDictionary(const PositionedText& text) const {
  std::lock_guard lock(dictionary_mutex_);
  auto active = dictionaries_.find(active_dictionary_);
  return active == dictionaries_.end() ? text : ApplyDictionary(active->second, text);
}

// Ids count up from 1 and are never reused.
int EngineCore::NewDictionary() {
  std::lock_guard lock(dictionary_mutex_);
  const int id = next_dictionary_++;
  dictionaries_.emplace(id, Dictionary{});
  return id;
}

// Id 0 is always accepted; it switches dictionaries off.
int EngineCore::ActivateDictionary(int id) {
  std::lock_guard lock(dictionary_mutex_);
  if (id != 0 && !dictionaries_.count(id)) return -1;
  active_dictionary_ = id;
  return 0;
}

int EngineCore::DeleteDictionary(int id) {
  std::lock_guard lock(dictionary_mutex_);
  if (!dictionaries_.erase(id)) return -1;
  // Deleting the active dictionary switches dictionaries off.
  if (active_dictionary_ == id) active_dictionary_ = 0;
  return 0;
}

int EngineCore::LoadDictionary(int id, int volume, const char* file) {
  if (file == nullptr || !IsValidVolume(volume)) return -1;
  // The file is read before the lock is taken: speech goes on meanwhile.
  Dictionary::Volume contents;
  std::string error;
  const bool read = ReadDictionaryFile(file, volume, contents, error);
  std::lock_guard lock(dictionary_mutex_);
  // The id is checked after reading, so a dictionary deleted meanwhile is not recreated. The
  // volume is replaced as a whole, and only when the read succeeded.
  auto it = dictionaries_.find(id);
  if (it == dictionaries_.end()) return -1;
  if (!read) {
    last_error_ = error;
    return -1;
  }
  it->second.ReplaceVolume(volume, std::move(contents));
  return 0;
}

int EngineCore::SaveDictionary(int id, int volume, const char* file) {
  std::lock_guard lock(dictionary_mutex_);
  auto it = dictionaries_.find(id);
  if (it == dictionaries_.end() || file == nullptr || !it->second.VolumeAt(volume)) return -1;
  // The writer puts any error straight into last_error_ while the lock is held.
  return WriteDictionaryFile(file, *it->second.VolumeAt(volume), last_error_) ? 0 : -1;
}

int EngineCore::UpdateDictionary(int id, int volume, const char* key, const char* translation) {
  std::lock_guard lock(dictionary_mutex_);
  auto it = dictionaries_.find(id);
  if (it == dictionaries_.end() || key == nullptr) return -1;
  std::optional<std::string_view> value;
  // A null translation stays nullopt, which asks Update to remove the key.
  if (translation) value = translation;
  return it->second.Update(volume, key, value) ? 0 : -1;
}

// The copies live in members, so the returned pointers stay valid until the next FirstEntry or
// NextEntry overwrites them.
int EngineCore::ReportEntry(const DictionaryEntry* entry, const char** key,
                            const char** translation) {
  if (!entry) return -1;
  found_key_ = entry->key;
  found_translation_ = entry->translation;
  *key = found_key_.c_str();
  *translation = found_translation_.c_str();
  return 0;
}

int EngineCore::FirstEntry(int id, int volume, const char** key, const char** translation) {
  if (!key || !translation) return -1;
  *key = *translation = nullptr;
  std::lock_guard lock(dictionary_mutex_);
  auto it = dictionaries_.find(id);
  return it == dictionaries_.end() ? -1 : ReportEntry(it->second.First(volume), key, translation);
}

int EngineCore::NextEntry(int id, int volume, const char** key, const char** translation) {
  if (!key || !translation) return -1;
  *key = *translation = nullptr;
  std::lock_guard lock(dictionary_mutex_);
  auto it = dictionaries_.find(id);
  return it == dictionaries_.end() ? -1 : ReportEntry(it->second.Next(volume), key, translation);
}

const char* EngineCore::Lookup(int id, int volume, const char* key) {
  std::lock_guard lock(dictionary_mutex_);
  auto it = dictionaries_.find(id);
  if (it == dictionaries_.end() || key == nullptr) return nullptr;
  const std::string* found = it->second.Lookup(volume, key);
  if (!found) return nullptr;
  // The pointer stays valid until the next Lookup.
  looked_up_ = *found;
  return looked_up_.c_str();
}

}  // namespace engines
