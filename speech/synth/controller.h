// The speech controller: one worker thread per synthesizer that runs every
// request as a command, in the order the client queued them, and talks to the
// current language's engine. Client operations post commands and return;
// Stop() is the one that acts at once.
//
// Locks: `lock_` guards the command queue, the worker's state and the module
// table; `engine_mutex_` is held by whoever talks to an engine (the worker
// for each command, the client while attaching or changing an output route)
// and guards the current engine, the marker pool and the output routes;
// `abort_mutex_` lets Stop() reach the current engine while the worker is
// speaking. Order: engine_mutex_, then abort_mutex_, then lock_.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engines/engine_interface.h"
#include "speech/languages/environment_store.h"
#include "speech/languages/module_table.h"
#include "speech/output/audio_format.h"
#include "speech/output/audio_output.h"
#include "speech/synth/dictionary_results.h"
#include "speech/synth/marker_pool.h"
#include "speech/synth/notifier.h"

namespace vox {

class Controller {
 public:
  // The annotation every engine receives when its language is attached.
  static constexpr const char* kAttachAnnotation = "`v1 `ts0 `da1 `ty1 `pp1";
  // Commands waiting for the worker, at most.
  static constexpr std::size_t kQueueCapacity = 65536;

  Controller(EnvironmentStore& environment, Notifier& notifier, AudioOutputRegistry& outputs,
             std::unique_ptr<ModuleTable> modules);
  ~Controller();
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  // Makes `record`'s language current: loads its module, sends the attach
  // annotation, registers the callbacks and starts the engine. -14 without
  // an engine; -15 when the engine refuses, which also unloads the module.
  int Attach(const LanguageModuleRecord& record);

  // Requests, run by the worker in order. Each answers 0 or -2 (queue full).
  int QueueText(std::string segment);
  int QueueAnnotation(std::string annotation);
  int QueueLanguageSwitch(LanguageId id);  // -14 when the language cannot be loaded
  // A language annotation in text switches even to a language that cannot
  // be loaded (answering -14 then): the text after it is in that language
  // and must not be spoken in the old one.
  int QueueTextLanguageSwitch(LanguageId id);
  int QueueEngineSwitch(int32_t value);
  int QueueIndex(int32_t value);
  int QueueSynthesize();
  // A gate that holds the worker until Unblock(); Unblock() answers -2
  // when no gate is waiting to be opened.
  int Block();
  int Unblock();

  // Stops speech at once: drops every queued command, aborts the engine and
  // resets the notifier. -15 when the engine refused the abort switch.
  int Stop();

  // True while a request is outstanding (issued, its end not yet seen).
  bool Busy() const { return notifier_.Outstanding(); }
  // Whether text queued now reaches an engine.
  bool HasEngine();

  // Runs `fn` under the controller's lock with the module of `language`
  // (loaded first when `load`), or with null when the language has no usable
  // engine; answers what `fn` answers. For the dictionary operations, which
  // an engine takes while it speaks.
  int WithModule(LanguageId language, bool load, const std::function<int(EngineModule*)>& fn);
  // The texts the dictionary operations hand back.
  DictionaryResults& DictionaryTexts() { return dictionary_texts_; }

  // Output routes. Results as the synthesizer layer's operations.
  int SetSampleBuffer(int16_t* buffer, int sizeBytes, SampleFormat format);
  int SetPhonemeBuffer(char* buffer, int size);
  int NewAudioFormat(const AudioFormat& format);
  int DeleteAudioFormat();
  int Pause(bool paused);
  // Whether text may be handed over for the audio output (client thread): 0
  // without one; -16 after it failed, until a stop; otherwise the device is
  // opened now if it is not yet (-4 failed, -13 busy).
  int AudioUsable();

 private:
  enum class CommandKind { kRun, kGate };
  struct Command {
    CommandKind kind = CommandKind::kRun;
    std::function<void(uint32_t sequence)> run;
    bool sequenced = false;  // a request the client waits for the end of
    uint32_t sequence = 0;
  };
  // What an engine produced during one of its calls, in order: samples, or
  // a notification (with an audio output: a mark in the stream). Handed on
  // as far as possible without waiting while the engine runs, and the rest
  // once the engine call has returned: an engine's callback never waits for
  // the client or a device, since the engine may hold a lock that another
  // synthesizer of the same client needs.
  struct StagedItem {
    std::vector<int16_t> samples;
    std::size_t done = 0;
    std::optional<Notification> notification;
  };
  struct OutputRoute {
    int16_t* samples = nullptr;
    int sampleBytes = 0;
    int samplePos = 0;  // in samples
    int sampleRate = 0;
    char* phonemes = nullptr;
    int phonemeRoom = 0;
    int phonemePos = 0;
    std::shared_ptr<AudioOutput> audio;
  };

  int Queue(Command command);
  void WorkerLoop();
  void PassGate(std::unique_lock<std::mutex>& lock);
  bool CanLoad(LanguageId id);
  int QueueSwitchTo(LanguageId id);

  // Engine side (controller_engine.cpp); engine_mutex_ held.
  bool RegisterCallbacks(EngineInterface* engine);
  void SetCurrent(EngineInterface* engine, LanguageId language);
  void RunText(const std::string& segment);
  void RunAnnotation(const std::string& annotation);
  void RunLanguageSwitch(LanguageId id);
  void RunEngineSwitch(int32_t value);
  void RunIndex(int32_t value);
  void RunSynthesize(uint32_t sequence);
  void ResendEnvironment(EngineInterface* engine);
  void ReportEngineError();
  int SendWithoutConsumed(const char* annotation);
  void FireMarker(const Marker& marker);

  // Output side (controller_output.cpp); engine_mutex_ held.
  int RateOfRoute() const;
  void StoreSamples(int count, const int32_t* samples);
  void StageNotification(const Notification& notification);
  // Hands staged items on; without `wait` only what needs no waiting.
  void HandOnStaged(bool wait);
  bool HandOnSamples(StagedItem& item, bool wait);
  bool HandOnNotification(const Notification& notification, bool wait);
  bool SampleRoom(bool wait);
  bool PostSampleBuffer(bool wait);
  bool ReleaseOwedRecords(bool wait);
  void FetchPhonemes();
  void FlushClientBuffers();
  void DrainAudio();
  void ReportAudioFailure();
  void SetAudio(std::shared_ptr<AudioOutput> audio);

  static void OnSamples(int count, const int32_t* samples, void* self);
  static void OnConsumed(int count, void* self);
  static void OnMarker(int32_t marker, void* self);
  static void OnPhoneme(const EnginePhonemeRecord* record, uint32_t position, void* self);

  EnvironmentStore& environment_;
  Notifier& notifier_;
  AudioOutputRegistry& outputs_;

  // lock_
  std::mutex lock_;
  std::condition_variable work_;
  std::condition_variable idle_;
  std::deque<Command> commands_;
  std::unique_ptr<ModuleTable> modules_;
  LanguageId target_language_ = 0;  // language of the text queued next
  int gates_ = 0;                   // gates queued and not yet opened
  int opened_gates_ = 0;
  bool executing_ = false;
  bool stopping_ = false;
  bool shutdown_ = false;

  // engine_mutex_ (current_engine_ is also written under abort_mutex_)
  std::mutex engine_mutex_;
  std::mutex abort_mutex_;
  EngineInterface* current_engine_ = nullptr;
  LanguageId current_language_ = 0;
  MarkerPool markers_;
  OutputRoute route_;
  std::deque<StagedItem> staged_;
  uint64_t buffer_post_ = 0;  // the sample-buffer notification not yet accepted
  // Phoneme records waiting for the sample buffer that holds their samples
  // to be posted; held only while that buffer is being filled.
  std::deque<Notification> held_records_;
  // Records of a posted buffer that found the queue full; they go before
  // anything else the worker posts.
  std::deque<Notification> owed_records_;
  int64_t pending_input_ = 0;  // characters handed over, not yet reported consumed
  uint32_t position_ = 0;      // characters handed over since start or abort
  bool engine_error_reported_ = false;
  std::atomic<bool> aborting_{false};
  // The audio output as the client's thread sees it (abort_mutex_): a stop
  // must reach it while the worker waits for it to play.
  std::shared_ptr<AudioOutput> active_audio_;
  std::atomic<bool> audio_failed_{false};  // reported; text refused until a stop

  DictionaryResults dictionary_texts_;  // client thread only

  std::thread worker_;
};

}  // namespace vox
