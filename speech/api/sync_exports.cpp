// The synthesis control exports: stopping, pausing, and watching or waiting
// for the end of speech. The client's callback runs inside the waiting and
// polling calls, on the client's thread.
#include <chrono>
#include <thread>

#include "speech/common/synth_result.h"
#include "speech/config/debug_log.h"
#include "speech/instance/instance.h"
#include "speech/instance/manual_queue.h"
#include "speech/synth/synth_operations.h"
#include "speech/vox.h"

using vox::Trace;

namespace {

// How long voxSyncWait rests between two polls, so that waiting does not
// keep a processor busy.
constexpr auto kPollPause = std::chrono::milliseconds(1);

// Waits for the end of speech; a pause ends the wait and is recorded.
int Synchronize(VoxInstance& instance) {
  const int state = vox::RecordResult(instance, voxSynchronize2(instance.synthesizer));
  if (state == vox::kStatePaused) vox::RecordError(instance, VOX_STATUS_ENGINE_PAUSED);
  return state;
}

int Poll(VoxInstance& instance) {
  return vox::RecordResult(instance, voxPoll2(instance.synthesizer));
}

// Polls until speech is no longer pending or `timeoutMs` have passed;
// answers the last state.
int PollUntil(VoxInstance& instance, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  int state = Poll(instance);
  while (state == vox::kStateBusy && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(kPollPause);
    state = Poll(instance);
  }
  return state;
}

}  // namespace

extern "C" {

int voxGetIndex(VoxHandle handle) {
  Trace("voxGetIndex: hVOX=%p", vox::TracedPointer(handle));
  if (handle == nullptr) {
    Trace("RETURN ERROR voxGetIndex: NULL voxHandle");
    return 0;
  }
  Trace("RETURN voxGetIndex: retval=%d", handle->lastIndex);
  return handle->lastIndex;
}

VoxBool voxStop(VoxHandle handle) {
  Trace("voxStop: hVOX=%p", vox::TracedPointer(handle));
  if (handle == nullptr) {
    Trace("RETURN ERROR voxStop: NULL voxHandle");
    return 0;
  }
  vox::DiscardManualQueue(*handle);
  if (vox::RecordResult(*handle, voxStop2(handle->synthesizer)) != vox::kSynthOk) {
    Trace("RETURN ERROR voxStop: voxStop2 failed");
    return 0;
  }
  // What the engine had been told may have been lost with the work.
  handle->resendAll = true;
  Trace("RETURN voxStop");
  return 1;
}

VoxBool voxSpeaking(VoxHandle handle) {
  Trace("voxSpeaking: hVOX=%p", vox::TracedPointer(handle));
  if (handle == nullptr) {
    Trace("RETURN ERROR voxSpeaking: NULL voxHandle");
    return 0;
  }
  const int state = Poll(*handle);
  Trace("RETURN voxSpeaking: retval=%d", state);
  return state == vox::kStateBusy || state == vox::kStatePaused;
}

VoxBool voxSynchronize(VoxHandle handle) {
  Trace("voxSynchronize: hVOX=%p", vox::TracedPointer(handle));
  if (handle == nullptr) {
    Trace("RETURN ERROR voxSynchronize: NULL voxHandle");
    return 0;
  }
  const int state = Synchronize(*handle);
  const VoxBool result = state == vox::kStatePaused || state < 0 ? 0 : 1;
  Trace("RETURN voxSynchronize: retval=%d", result);
  return result;
}

VoxBool voxSyncWait(VoxHandle handle, int timeoutMs) {
  Trace("voxSyncWait: hVOX=%p, timeout=%d", vox::TracedPointer(handle), timeoutMs);
  if (handle == nullptr) {
    Trace("RETURN ERROR voxSyncWait: NULL voxHandle");
    return 0;
  }
  int state;
  if (timeoutMs < 0) {
    state = Synchronize(*handle);
  } else if (timeoutMs == 0) {
    state = Poll(*handle);
  } else {
    state = PollUntil(*handle, timeoutMs);
  }
  const VoxBool stillSpeaking = state == vox::kStateBusy ? 1 : 0;
  Trace("RETURN voxSyncWait: retval=%d", stillSpeaking);
  return stillSpeaking;
}

void voxSynchronizeSynth(VoxHandle handle) {
  Trace("voxSynchronizeSynth: hVOX=%p", vox::TracedPointer(handle));
  Trace("RETURN voxSynhronizeSynth");
}

VoxBool voxPause(VoxHandle handle, VoxBool on) {
  Trace("voxPause: hVOX=%p, on=%d", vox::TracedPointer(handle), on);
  if (handle == nullptr) {
    Trace("RETURN ERROR voxPause: NULL voxHandle");
    return 0;
  }
  const int result = vox::RecordResult(*handle, voxPause2(handle->synthesizer, on != 0));
  Trace("RETURN voxPause: retval=%d", result);
  return result >= 0 ? 1 : 0;
}

}  // extern "C"
