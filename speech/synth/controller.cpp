/*
 * Runs every client request on one worker thread. The Queue* methods wrap each request in a
 * Command and append it under lock_, and WorkerLoop takes them in order, running each under
 * engine_mutex_ with lock_ released. Gates from Block() hold the worker until Unblock() counts
 * them open. Stop() goes around the queue: it empties it, holds the worker back with stopping_,
 * aborts the engine through abort_mutex_, waits for the running command, then resets the
 * per-request state.
 */
#include "speech/synth/controller.h"

#include <new>

#include "speech/common/synth_result.h"

namespace vox {

// worker_ is declared last, so it is initialised after every other member and its thread never
// sees an unconstructed field.
Controller::Controller(EnvironmentStore& environment, Notifier& notifier,
                       AudioOutputRegistry& outputs, std::unique_ptr<ModuleTable> modules)
    : environment_(environment),
      notifier_(notifier),
      outputs_(outputs),
      modules_(std::move(modules)),
      worker_([this] { WorkerLoop(); }) {}

Controller::~Controller() {
  // Stop() first leaves the queue empty and the worker idle before shutdown_ is set. The worker is
  // joined before the audio output, engine pointer and modules go, since a running command uses
  // them.
  Stop();
  {
    std::lock_guard lock(lock_);
    shutdown_ = true;
    work_.notify_all();
  }
  worker_.join();
  std::lock_guard engine(engine_mutex_);
  if (route_.audio) route_.audio->Forget(this);
  SetAudio(nullptr);
  {
    std::lock_guard abort(abort_mutex_);
    current_engine_ = nullptr;
  }
  std::lock_guard lock(lock_);
  modules_.reset();
}

int Controller::Queue(Command command) {
  std::lock_guard lock(lock_);
  // A full queue answers -2 and enqueues nothing.
  if (commands_.size() >= kQueueCapacity) return kSynthNoResources;
  // The sequence is issued only once the command is sure to run.
  if (command.sequenced) command.sequence = notifier_.IssueSequence();
  commands_.push_back(std::move(command));
  work_.notify_all();
  return kSynthOk;
}

int Controller::QueueText(std::string segment) {
  return Queue({CommandKind::kRun,
                [this, segment = std::move(segment)](uint32_t) { RunText(segment); }, true});
}

int Controller::QueueAnnotation(std::string annotation) {
  return Queue({CommandKind::kRun,
                [this, annotation = std::move(annotation)](uint32_t) { RunAnnotation(annotation); }});
}

int Controller::QueueLanguageSwitch(LanguageId id) {
  if (!CanLoad(id)) return kSynthNoModule;
  return QueueSwitchTo(id);
}

// The switch is queued even when the language cannot be loaded. For example, an unloadable id that
// was queued answers -14, and a full queue answers -2 whatever the language.
int Controller::QueueTextLanguageSwitch(LanguageId id) {
  const bool loadable = CanLoad(id);
  const int result = QueueSwitchTo(id);
  return result == kSynthOk && !loadable ? kSynthNoModule : result;
}

// Engine() is the call WithModule makes to load a module, so this check may load it.
bool Controller::CanLoad(LanguageId id) {
  std::lock_guard lock(lock_);
  return modules_->Engine(id) != nullptr;
}

int Controller::QueueSwitchTo(LanguageId id) {
  const int result = Queue({CommandKind::kRun, [this, id](uint32_t) { RunLanguageSwitch(id); }});
  if (result == kSynthOk) {
    std::lock_guard lock(lock_);
    // target_language_ changes only once the queue accepted the switch, so HasEngine answers for
    // the language of the text queued next.
    target_language_ = id;
  }
  return result;
}

int Controller::QueueEngineSwitch(int32_t value) {
  return Queue({CommandKind::kRun, [this, value](uint32_t) { RunEngineSwitch(value); }});
}

int Controller::QueueIndex(int32_t value) {
  return Queue({CommandKind::kRun, [this, value](uint32_t) { RunIndex(value); }});
}

int Controller::QueueSynthesize() {
  return Queue(
      {CommandKind::kRun, [this](uint32_t sequence) { RunSynthesize(sequence); }, true});
}

int Controller::Block() {
  const int result = Queue({CommandKind::kGate, nullptr});
  if (result == kSynthOk) {
    std::lock_guard lock(lock_);
    ++gates_;
  }
  return result;
}

int Controller::Unblock() {
  std::lock_guard lock(lock_);
  // There is no gate left to open, for example gates_ 1 and opened_gates_ 1 answers -2.
  if (gates_ <= opened_gates_) return kSynthNoResources;
  ++opened_gates_;
  work_.notify_all();
  return kSynthOk;
}

bool Controller::HasEngine() {
  std::lock_guard lock(lock_);
  EngineModule* module = modules_->Loaded(target_language_);
  return module != nullptr && module->Engine() != nullptr;
}

void Controller::WorkerLoop() {
  std::unique_lock lock(lock_);
  for (;;) {
    // stopping_ keeps the worker from taking commands while Stop() clears and resets; shutdown_
    // ends the loop even with commands left.
    work_.wait(lock, [&] { return shutdown_ || (!stopping_ && !commands_.empty()); });
    if (shutdown_) return;
    Command command = std::move(commands_.front());
    commands_.pop_front();
    executing_ = true;
    if (command.kind == CommandKind::kGate) {
      PassGate(lock);
    } else {
      // lock_ is released before engine_mutex_ is taken, because the order puts engine_mutex_
      // first and a command such as a language switch takes lock_ itself.
      lock.unlock();
      {
        std::lock_guard engine(engine_mutex_);
        try {
          command.run(command.sequence);
          // Output the engine staged during the call that could not go on without waiting is
          // handed on now.
          HandOnStaged(true);
        } catch (const std::bad_alloc&) {
          // The command is lost; the client learns that memory ran short and
          // does not wait for its end.
          notifier_.Post({NotificationKind::kResourcesLow, 0, {}});
          if (command.sequenced) {
            notifier_.Post({NotificationKind::kEnd, static_cast<int32_t>(command.sequence), {}});
          }
        }
      }
      lock.lock();
    }
    executing_ = false;
    idle_.notify_all();
  }
}

void Controller::PassGate(std::unique_lock<std::mutex>& lock) {
  work_.wait(lock, [&] { return shutdown_ || stopping_ || opened_gates_ > 0; });
  if (opened_gates_ > 0) {
    --opened_gates_;
    --gates_;
  }
}

int Controller::Stop() {
  {
    std::lock_guard lock(lock_);
    stopping_ = true;
    commands_.clear();
    gates_ = opened_gates_ = 0;
    work_.notify_all();
  }
  // Once this is set, samples and staged output are dropped. The engine is then aborted under
  // abort_mutex_, which the worker takes only briefly.
  aborting_ = true;
  notifier_.Cancel(true);
  int refused = 0;
  bool audioStopped = true;
  {
    std::lock_guard abort(abort_mutex_);
    if (active_audio_) audioStopped = active_audio_->Stop(this);
    if (current_engine_) refused |= current_engine_->operations->set_abort(current_engine_, 1);
  }
  {
    std::unique_lock lock(lock_);
    // Waits for the running command to return before the engine's abort switch is turned off
    // again.
    idle_.wait(lock, [&] { return !executing_; });
  }
  {
    std::lock_guard engine(engine_mutex_);
    if (current_engine_) refused |= current_engine_->operations->set_abort(current_engine_, 0);
    markers_.Reset();
    pending_input_ = 0;
    position_ = 0;
    engine_error_reported_ = false;
    route_.samplePos = 0;
    route_.phonemePos = 0;
    staged_.clear();
    held_records_.clear();
    owed_records_.clear();
    buffer_post_ = 0;
  }
  audio_failed_ = false;
  notifier_.Reset();
  notifier_.Cancel(false);
  aborting_ = false;
  {
    std::lock_guard lock(lock_);
    stopping_ = false;
    work_.notify_all();
  }
  if (refused != 0) return kSynthEngineRefused;
  return audioStopped ? kSynthOk : kSynthAudioRefused;
}

int Controller::Pause(bool paused) {
  notifier_.SetPaused(paused);
  // The device is reached under abort_mutex_ alone, since the worker may hold engine_mutex_ while
  // it waits on the device.
  std::lock_guard abort(abort_mutex_);
  if (active_audio_ && !active_audio_->Pause(paused)) return kSynthAudioRefused;
  return kSynthOk;
}

}  // namespace vox
