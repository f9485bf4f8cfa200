// The instance exports: life of an instance, version, status and errors,
// and the two self-contained speaking calls.
#include <cstdio>
#include <cstring>
#include <new>
#include <thread>

#include "speech/common/synth_result.h"
#include "speech/config/debug_log.h"
#include "speech/instance/instance.h"
#include "speech/instance/instance_notifications.h"
#include "speech/instance/instance_reset.h"
#include "speech/instance/manual_queue.h"
#include "speech/instance/send_parameters.h"
#include "speech/synth/synth_operations.h"
#include "speech/vox.h"

using vox::Trace;

namespace {

constexpr char kTestPhrase[] = "1 2 3.";
constexpr int kDefaultDevice = -1;


// voxNew's way out after the record exists: undo everything, answer null.
VoxHandle AbandonNew(VoxInstance* instance) {
  // The synthesizer is deleted only if voxNew2 set one. The record is deleted after it.
  if (instance->synthesizer != nullptr) vox::voxDelete2(instance->synthesizer);
  Trace("RETURN ERROR voxNew: failed");
  delete instance;
  return nullptr;
}

// Wave device "0" at the device's own rate, else 11025 Hz, else 8000 Hz.
int SetPrivateOutput(vox::Synthesizer* synth) {
  int result = vox::kSynthOk;
  // Rates are tried in order and the first accepted stops the loop. When all three fail, the
  // result of the 8000 Hz attempt is returned.
  for (int rate : {0, 11025, 8000}) {
    const vox::AudioFormat format{0, rate, 0, "0"};
    result = vox::voxNewAudioFormat2(synth, &format);
    if (result == vox::kSynthOk) break;
  }
  return result;
}

// Hands the text over, then speaks it to the end. Answers the result of the
// hand-over (0, or -14 for text in a language without a module) or the
// first failure.
int SpeakToTheEnd(vox::Synthesizer* synth, const char* text, bool annotations) {
  const int size = static_cast<int>(std::strlen(text));
  const int handed = vox::voxAddText2(synth, text, size, 0, annotations, 0);
  // kSynthNoModule (-14) still goes on to synthesis. Any other failure returns before anything is
  // started.
  if (handed != vox::kSynthOk && handed != vox::kSynthNoModule) return handed;
  const int started = vox::voxSynthesize2(synth);
  if (started != vox::kSynthOk) return started;
  const int finished = vox::voxSynchronize2(synth);
  // Synchronize waits for the end of speech. Its own non-negative result is dropped, e.g.
  // hand-over -14, synthesis 0, synchronize 0 gives -14.
  return finished < 0 ? finished : handed;
}

// Speaks `text` on a synthesizer of its own. Without an output nothing could
// be heard, so a text is not handed over then: that is a failure.
int SpeakOnPrivateSynthesizer(const char* text, bool annotations) {
  vox::Synthesizer* synth = nullptr;
  // Each call makes and deletes a synthesizer of its own, so no instance's voice, queue or output
  // is touched.
  int result = vox::voxNew2(&synth);
  if (result != vox::kSynthOk) return result;
  result = SetPrivateOutput(synth);
  if (result == vox::kSynthOk) result = SpeakToTheEnd(synth, text, annotations);
  // Reached on every path after voxNew2 succeeded, whether the output or the speaking failed.
  vox::voxDelete2(synth);
  return result;
}

}  // namespace

extern "C" {

VoxHandle voxNew(void) {
  Trace("voxNew");
  // nothrow new gives null on allocation failure and no exception crosses the C interface. There
  // is no record yet, so AbandonNew is not used.
  VoxInstance* instance = new (std::nothrow) VoxInstance(vox::ProcessPresets());
  if (instance == nullptr) {
    Trace("RETURN ERROR voxNew: malloc pInstData failed");
    return nullptr;
  }
  // Notifications reach the client on the thread that made the instance.
  instance->window.clientThread = std::this_thread::get_id();
  // Every later step needs the synthesizer, so it is made first. Each failure from here on goes
  // through AbandonNew.
  if (vox::voxNew2(&instance->synthesizer) != vox::kSynthOk) return AbandonNew(instance);
  if (!vox::ResetEnvironment(*instance) || !vox::ResetActiveVoice(*instance)) {
    Trace("RETURN ERROR voxNew: Initialize environment failed");
    return AbandonNew(instance);
  }
  // Runs after the environment and active voice are reset.
  vox::RefillVoices(*instance);
  // The instance is registered as callback data, which is why it has to stay alive until
  // voxDelete.
  if (vox::voxRegisterCallback2(instance->synthesizer, &vox::DeliverToClient, instance,
                                instance->window.message, &instance->window) != vox::kSynthOk) {
    return AbandonNew(instance);
  }
  // -1 becomes the device text "-1" in voxSetOutputDevice.
  if (!voxSetOutputDevice(instance, kDefaultDevice)) {
    Trace("RETURN ERROR voxNew: voxSetOutputDevice failed");
    return AbandonNew(instance);
  }
  Trace("RETURN voxNew: retval=%p", static_cast<void*>(instance));
  return instance;
}

// Always answers null, so a caller can write handle = voxDelete(handle). A null handle only
// traces.
VoxHandle voxDelete(VoxHandle handle) {
  Trace("voxDelete: hVOX=%p", vox::TracedPointer(handle));
  if (handle != nullptr) {
    vox::voxDelete2(handle->synthesizer);
    handle->synthesizer = nullptr;
    // The dictionary texts belonged to the synthesizer.
    handle->dictTranslation = nullptr;
    handle->dictKey = nullptr;
    // The queue is emptied after the synthesizer is gone and before the record is freed.
    vox::DiscardManualQueue(*handle);
    delete handle;
  }
  Trace("RETURN voxDelete");
  return nullptr;
}

VoxBool voxReset(VoxHandle handle) {
  Trace("voxReset: hVOX=%p", vox::TracedPointer(handle));
  if (handle == nullptr) {
    Trace("RETURN ERROR voxReset: NULL voxHandle");
    return 0;
  }
  // RecordResult puts a failure into status and lastError, so voxProgStatus and voxErrorMessage
  // can report it after the 0 answer.
  if (vox::RecordResult(*handle, vox::voxReset2(handle->synthesizer)) != vox::kSynthOk) {
    Trace("RETURN ERROR voxReset: voxReset2 failed");
    return 0;
  }
  // Text queued before the reset is thrown away before voices are rebuilt.
  vox::DiscardManualQueue(*handle);
  if (!vox::ResetEnvironment(*handle) || !vox::ResetActiveVoice(*handle)) {
    Trace("RETURN ERROR voxReset: Reset environment and active voice failed");
    return 0;
  }
  vox::RefillVoices(*handle);
  if (!voxSetOutputDevice(handle, kDefaultDevice)) {
    Trace("RETURN ERROR voxReset: voxSetOutputDevice failed");
    return 0;
  }
  // Errors are cleared only when every step succeeded. An early return leaves what the failed step
  // recorded.
  voxClearErrors(handle);
  Trace("RETURN voxReset");
  return 1;
}

void voxVersion(char* buffer) {
  Trace("voxVersion: buffer=%p", static_cast<void*>(buffer));
  int major = 0, minor = 0, majorBuild = 0, minorBuild = 0;
  vox::voxVersion2(&major, &minor, &majorBuild, &minorBuild);
  // The caller's buffer must hold four decimal numbers and three dots. A null buffer still queries
  // the version but writes nothing.
  if (buffer != nullptr) std::sprintf(buffer, "%d.%d.%d.%d", major, minor, majorBuild, minorBuild);
  Trace("RETURN voxVersion");
}

int voxProgStatus(VoxHandle handle) {
  Trace("voxProgStatus: hVOX=%p", vox::TracedPointer(handle));
  // A null handle reads as VOX_STATUS_BAD_PARAMETER, 128 in the tests.
  const int status = handle != nullptr ? handle->status : VOX_STATUS_BAD_PARAMETER;
  Trace("RETURN voxProgStatus: retval=%d", status);
  return status;
}

void voxErrorMessage(VoxHandle handle, char* buffer) {
  Trace("voxErrorMessage: hVOX=%p, buffer=%p", vox::TracedPointer(handle), static_cast<void*>(buffer));
  if (buffer != nullptr) {
    // A null handle reports the low-resources text. A lastError of 0 gives an empty string in the
    // tests. The buffer must be large enough for the longest text.
    const int code = handle != nullptr ? handle->lastError : VOX_STATUS_RESOURCES_LOW;
    std::strcpy(buffer, vox::ErrorText(code));
  }
  Trace("RETURN voxErrorMessage");
}

void voxClearErrors(VoxHandle handle) {
  Trace("voxClearErrors: hVOX=%p", vox::TracedPointer(handle));
  if (handle == nullptr) return;
  handle->lastError = 0;
  handle->status = 0;
}

VoxBool voxSpeakText(const char* text, VoxBool annotations) {
  Trace("voxSpeakText: text=%p, annotations=%d", vox::TracedPointer(text), annotations);
  // A null text fails as a bad argument without creating a synthesizer.
  const int result = text != nullptr ? SpeakOnPrivateSynthesizer(text, annotations != 0)
                                     : static_cast<int>(vox::kSynthBadArgument);
  // Text in a language without a module still counts as spoken.
  if (result != vox::kSynthOk && result != vox::kSynthNoModule) {
    Trace("RETURN ERROR voxSpeakText: voxSpeakText2 failed");
    return 0;
  }
  Trace("RETURN voxSpeakText: retval=%d", 1);
  return 1;
}

VoxBool voxTestPhrase(VoxHandle handle) {
  Trace("voxTestPhrase: hVOX=%p", vox::TracedPointer(handle));
  if (handle == nullptr) {
    Trace("RETURN ERROR voxTestPhrase: NULL voxHandle");
    return 0;
  }
  // Short-circuit: a failed stop or voice copy skips the rest. The phrase is spoken with voice 1's
  // settings after copying it into the active voice.
  bool spoken = voxStop(handle) && voxCopyVoice(handle, 1, vox::kActiveVoice) &&
                vox::SendParameters(*handle) == vox::kSynthOk;
  if (spoken) {
    const int handed = vox::RecordResult(
        *handle, vox::voxAddText2(handle->synthesizer, kTestPhrase,
                                  static_cast<int>(std::strlen(kTestPhrase)), 0, false, 0));
    // Unlike voxSpeakText there is no synchronize, so the call returns while the phrase may still
    // be playing.
    spoken = (handed == vox::kSynthOk || handed == vox::kSynthNoModule) &&
             vox::RecordResult(*handle, vox::voxSynthesize2(handle->synthesizer)) == vox::kSynthOk;
  }
  if (!spoken) {
    Trace("RETURN ERROR voxTestPhrase: Speaking error");
    return 0;
  }
  Trace("RETURN voxTestPhrase: retval=%d", 1);
  return 1;
}

// Accepts any arguments, null included, and always answers 1.
VoxBool voxDialogBox(void*, void*, void*, void*, void*) { return 1; }

}  // extern "C"
