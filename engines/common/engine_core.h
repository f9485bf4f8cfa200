// What every engine module shares behind the operation table: callbacks,
// input positions and consumed counts, markers, annotations, the abort
// switch, phoneme text and dictionaries. A module derives from EngineCore and
// supplies the voice: Speak() turns positioned text into samples (reporting
// progress with Reach) and SpellPhonemes() into phoneme text.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engines/common/dictionary.h"
#include "engines/common/input_text.h"
#include "engines/common/voice_settings.h"
#include "engines/engine_interface.h"

namespace engines {

class EngineCore {
 public:
  EngineCore();
  virtual ~EngineCore();
  EngineCore(const EngineCore&) = delete;
  EngineCore& operator=(const EngineCore&) = delete;

  EngineInterface* Interface() { return &handle_.iface; }
  static EngineCore* From(EngineInterface* iface);

  // The operations of the table.
  int InitializeOp();
  int TerminateOp();
  int StartOp();
  int TakeText(const char* text);
  int TakeAnnotation(const char* text);
  int ReadPhonemes(char* buffer, int room, int* written);
  int SetAbort(int flag);
  int InsertMarker(int32_t marker);
  int InsertMarkerAt(int32_t marker, uint32_t position);
  int SetEngineSwitch(int32_t value);
  void SetSamplesCallback(EngineSamplesFn fn, void* data) { samples_ = {fn, data}; }
  void SetConsumedCallback(EngineConsumedFn fn, void* data) { consumed_ = {fn, data}; }
  void SetMarkerCallback(EngineMarkerFn fn, void* data) { marker_ = {fn, data}; }
  void SetPhonemeCallback(EnginePhonemeFn fn, void* data) { phoneme_ = {fn, data}; }
  void SetItemCallback(EngineItemFn fn, void* data) { item_ = {fn, data}; }

  int NewDictionary();
  int ActivateDictionary(int id);
  int DeleteDictionary(int id);
  int LoadDictionary(int id, int volume, const char* file);
  int SaveDictionary(int id, int volume, const char* file);
  int UpdateDictionary(int id, int volume, const char* key, const char* translation);
  int FirstEntry(int id, int volume, const char** key, const char** translation);
  int NextEntry(int id, int volume, const char** key, const char** translation);
  const char* Lookup(int id, int volume, const char* key);

  const VoiceSettings& Settings() const { return settings_; }
  // Why the last dictionary file could not be read or written.
  std::string LastError() const;

 protected:
  // Module hooks. Initialize answers 0 when the engine can speak.
  virtual int Initialize() = 0;
  virtual void Terminate() {}
  virtual void Speak(const PositionedText& text) = 0;
  virtual std::string SpellPhonemes(const PositionedText& text) = 0;
  // Refusals a module may impose (the test module's failure switches).
  virtual bool RefusesText() { return false; }
  virtual bool RefusesAnnotations() { return false; }
  // An annotation whose code the shared settings do not know.
  virtual void OtherAnnotation(const Annotation&) {}

  // For Speak(): speech has reached `position`; reports consumed input and
  // every marker due. Answers false once the work has been aborted.
  bool Reach(uint32_t position);
  void EmitSamples(const int16_t* samples, size_t count);
  void EmitPhoneme(const char* symbol, uint32_t position);
  // True once an abort has come since the current text was taken.
  bool Aborted() const;
  // Blocks until the current work is aborted (the test module's stall).
  void WaitForAbort();

 private:
  struct Handle {
    EngineInterface iface;
    EngineCore* core;
  };
  template <typename Fn>
  struct Callback {
    Fn fn = nullptr;
    void* data = nullptr;
  };
  struct PendingMarker {
    uint32_t position;
    uint64_t order;
    int32_t marker;
  };

  bool BeginWork();
  PositionedText WithDictionary(const PositionedText& text) const;
  int ReportEntry(const DictionaryEntry* entry, const char** key, const char** translation);
  void SpeakRun(const PositionedText& text);
  void ApplyAnnotation(const Annotation& annotation);
  // Reports consumed input up to `position` (all markers when `flush`).
  bool Advance(uint32_t position, bool flush);
  void DeliverMarkers(bool flush);

  Handle handle_;
  bool initialized_ = false;
  VoiceSettings settings_;
  std::string last_error_;
  Callback<EngineSamplesFn> samples_;
  Callback<EngineConsumedFn> consumed_;
  Callback<EngineMarkerFn> marker_;
  Callback<EnginePhonemeFn> phoneme_;
  Callback<EngineItemFn> item_;
  std::vector<int32_t> slots_;

  // Shared with set_abort, which may come from any thread.
  mutable std::mutex mutex_;
  std::condition_variable aborted_cv_;
  std::atomic<bool> abort_switch_{false};
  std::atomic<uint64_t> abort_generation_{0};
  uint64_t work_generation_ = 0;  // generation the current text was taken in
  uint32_t input_end_ = 0;        // position after all text taken
  uint32_t reported_ = 0;         // consumed input reported so far
  std::vector<PendingMarker> markers_;
  uint64_t marker_order_ = 0;
  bool delivering_ = false;  // operation thread only
  bool busy_ = false;        // inside take_text (operation thread only)
  std::string phoneme_text_;
  bool phoneme_word_open_ = false;  // phonemes produced so far end without a blank

  // Dictionaries: their operations may come from another thread while a
  // text is spoken, so they and the speaking side meet under this lock.
  mutable std::mutex dictionary_mutex_;
  std::map<int, Dictionary> dictionaries_;
  int next_dictionary_ = 1;
  int active_dictionary_ = 0;
  std::string found_key_, found_translation_, looked_up_;
};

}  // namespace engines
