// The text input exports: text and indexes into the manual queue or straight
// to the synthesizer, synthesis of the queue or of a text file, and phoneme
// text of the manual queue.
#include <cstdio>
#include <fstream>
#include <new>
#include <optional>
#include <string>

#include "speech/common/synth_result.h"
#include "speech/config/debug_log.h"
#include "speech/instance/instance.h"
#include "speech/instance/manual_queue.h"
#include "speech/instance/output_route.h"
#include "speech/instance/send_parameters.h"
#include "speech/instance/text_handover.h"
#include "speech/synth/synth_operations.h"
#include "speech/vox.h"

using vox::Synthesizer;
using vox::Trace;

namespace {

constexpr int kPhonemeCodeSet = 7;
// voxSynthesizeFile reads with a buffer of this size: lines, or parts of
// longer lines one byte shorter than the buffer.
constexpr std::size_t kFileBufferSize = 256;


bool ManualMode(const VoxInstance& instance) {
  return instance.mirror.Params()[vox::ParamSynthMode] == 1;
}

bool TracksAnnotations(const VoxInstance& instance) {
  return instance.mirror.Params()[vox::ParamAnnotationsInText] == 1;
}

VoxBool Fail(const char* line) {
  Trace("%s", line);
  return 0;
}

// Runs an export's body; memory running out anywhere in it is recorded as
// "resources low" and answered with 0.
template <typename Body>
VoxBool Guarded(VoxHandle handle, const char* name, Body body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    if (handle) vox::RecordError(*handle, VOX_STATUS_RESOURCES_LOW);
    Trace("RETURN ERROR %s: out of memory", name);
    return 0;
  }
}

// Hands text straight to the synthesizer, its annotations tracked into the
// current and the sent mirrors.
int HandOverDirect(VoxInstance& instance, std::string text) {
  vox::ParamMirror& mirror = instance.mirror;
  return vox::HandOverText(instance, std::move(text), TracksAnnotations(instance), mirror.PhysicalUnits(),
                           {{&mirror.Params(), &mirror.ActiveVoice()},
                            {&mirror.SentParams(), &mirror.SentVoice()}});
}

// The next piece of a text file: a line with its line break, or the first
// 255 bytes of a longer one. A Windows line break reads as "\n", as a text
// file does there. Nothing at the end of the file.
std::optional<std::string> ReadPiece(std::istream& file) {
  std::string piece;
  char byte;
  while (piece.size() < kFileBufferSize - 1 && file.get(byte)) {
    piece.push_back(byte);
    if (byte == '\n') break;
  }
  if (piece.empty()) return std::nullopt;
  if (piece.size() >= 2 && piece.compare(piece.size() - 2, 2, "\r\n") == 0) {
    piece.erase(piece.size() - 2, 1);
  }
  return piece;
}

// Hands a text file over piece by piece; answers the first result that is
// not an acceptance, or 0.
int HandOverFile(VoxInstance& instance, std::istream& file) {
  while (std::optional<std::string> piece = ReadPiece(file)) {
    const int result = HandOverDirect(instance, std::move(*piece));
    if (!vox::TextAccepted(result)) return result;
  }
  return vox::kSynthOk;
}

// Puts the output route that phoneme generation replaced back in place.
const char* RestoreOutput(VoxInstance& instance, int mode) {
  Synthesizer* synth = instance.synthesizer;
  instance.outputMode = vox::kOutputPhonemes;
  if (mode == vox::kOutputAudio) {
    if (vox::SetAudioOutput(instance, instance.outputTarget) != vox::kSynthOk) {
      return "RETURN ERROR voxGeneratePhonemes: setOutputToDevice failed";
    }
  } else if (mode == vox::kOutputSamples) {
    const vox::SampleFormat format{
        0, instance.mirror.Params()[vox::ParamSampleRate] == 0 ? 8000 : 11025, 16};
    int result =
        vox::RecordResult(instance, voxRegisterPhonemeBuffer2(synth, nullptr, 0, kPhonemeCodeSet));
    if (result == vox::kSynthOk) {
      result = vox::RecordResult(
          instance, voxRegisterSampleBuffer2(synth, instance.sampleBuffer,
                                             instance.sampleBufferSize * 2, &format));
    }
    if (result != vox::kSynthOk) {
      return "RETURN ERROR voxGeneratePhonemes: setOutputToSampleCallback failed";
    }
    instance.outputMode = vox::kOutputSamples;
  }
  return nullptr;
}

// Releases the current output route so that a phoneme buffer can be
// registered; the instance's fields stay for the restore.
int ReleaseOutput(VoxInstance& instance) {
  Synthesizer* synth = instance.synthesizer;
  switch (instance.outputMode) {
    case vox::kOutputAudio:
      return vox::RecordResult(instance, voxDeleteAudioFormat2(synth));
    case vox::kOutputSamples:
      return vox::RecordResult(instance, voxRegisterSampleBuffer2(synth, nullptr, 0, nullptr));
    default:
      return vox::RecordResult(instance,
                               voxRegisterPhonemeBuffer2(synth, nullptr, 0, kPhonemeCodeSet));
  }
}

}  // namespace

extern "C" {

VoxBool voxAddText(VoxHandle handle, const char* text) {
  Trace("voxAddText: hVOX=%p, text=%p", vox::TracedPointer(handle), vox::TracedPointer(text));
  if (handle == nullptr || text == nullptr) {
    if (handle) vox::RecordError(*handle, VOX_STATUS_BAD_PARAMETER);
    return Fail("RETURN ERROR voxAddText: NULL voxHandle or NULL text");
  }
  if (*text == '\0') {
    Trace("RETURN voxAddText: Text is NULL string");
    return 1;
  }
  return Guarded(handle, "voxAddText", [&]() -> VoxBool {
    VoxInstance& instance = *handle;
    if (ManualMode(instance)) {
      if (!vox::QueueManualText(instance, text)) {
        vox::RecordError(instance, VOX_STATUS_RESOURCES_LOW);
        return Fail("RETURN ERROR voxAddText: createTextElement failed");
      }
    } else {
      if (vox::ProcessManualQueue(instance) != vox::kSynthOk) {
        return Fail("RETURN ERROR voxAddText: processManualQueue failed");
      }
      if (vox::SendParameters(instance) != vox::kSynthOk) {
        return Fail("RETURN ERROR voxAddText: sendParameters");
      }
      if (!vox::TextAccepted(HandOverDirect(instance, text))) {
        return Fail("RETURN ERROR voxAddText: voxAddText2 failed");
      }
    }
    Trace("RETURN voxAddText");
    return 1;
  });
}

VoxBool voxInsertIndex(VoxHandle handle, int index) {
  Trace("voxInsertIndex: hVOX=%p, index=%d", vox::TracedPointer(handle), index);
  if (handle == nullptr) {
    Trace("RETURN voxInsertIndex");
    return 1;
  }
  return Guarded(handle, "voxInsertIndex", [&]() -> VoxBool {
    VoxInstance& instance = *handle;
    if (ManualMode(instance)) {
      if (!vox::QueueManualIndex(instance, index)) {
        vox::RecordError(instance, VOX_STATUS_RESOURCES_LOW);
        return Fail("RETURN ERROR voxInsertIndex: createIndexElement failed");
      }
    } else {
      if (vox::SendParameters(instance) != vox::kSynthOk) {
        return Fail("RETURN ERROR voxInsertIndex: sendParameters");
      }
      if (vox::RecordResult(instance, voxInsertIndex2(instance.synthesizer, index)) !=
          vox::kSynthOk) {
        return Fail("RETURN ERROR voxInsertIndex: voxInsertIndex2 failed");
      }
    }
    Trace("RETURN voxInsertIndex");
    return 1;
  });
}

VoxBool voxSynthesize(VoxHandle handle) {
  Trace("voxSynthesize: hVOX=%p", vox::TracedPointer(handle));
  if (handle == nullptr) return Fail("RETURN voxSynthesize: voxHandle NULL");
  return Guarded(handle, "voxSynthesize", [&]() -> VoxBool {
    if (vox::ProcessManualQueue(*handle) != vox::kSynthOk) {
      return Fail("RETURN voxSynthesize: processManualQueue failed");
    }
    if (vox::RecordResult(*handle, voxSynthesize2(handle->synthesizer)) != vox::kSynthOk) {
      return Fail("RETURN ERROR voxSynthesize: voxSynthesize2 failed");
    }
    Trace("RETURN voxSynthesize");
    return 1;
  });
}

VoxBool voxSynthesizeFile(VoxHandle handle, const char* filename) {
  Trace("voxSynthesizeFile: hVOX=%p, filename=%s", vox::TracedPointer(handle), filename ? filename : "(null)");
  std::ifstream file;
  if (handle != nullptr && filename != nullptr) file.open(filename, std::ios::binary);
  if (!file.is_open()) {
    return Fail("RETURN ERROR voxSynthesizeFile: NULL voxHandle or couldn't open file");
  }
  return Guarded(handle, "voxSynthesizeFile", [&]() -> VoxBool {
    VoxInstance& instance = *handle;
    if (vox::ProcessManualQueue(instance) != vox::kSynthOk) {
      return Fail("RETURN ERROR voxSynthesizeFile: processManulQueue failed");
    }
    if (vox::SendParameters(instance) != vox::kSynthOk) {
      return Fail("RETURN ERROR voxSynthesizeFile: sendParameters");
    }
    const int handedOver = HandOverFile(instance, file);
    file.close();
    // What was handed over is spoken and ended even when a piece failed, so
    // the instance is left with no request half made.
    const int synthesized = vox::RecordResult(instance, voxSynthesize2(instance.synthesizer));
    if (!vox::TextAccepted(handedOver)) {
      return Fail("RETURN ERROR voxSynthesizeFile: voxAddText2 failed");
    }
    if (synthesized != vox::kSynthOk) {
      return Fail("RETURN ERROR voxSynthesizeFile: voxSynthesize2 failed");
    }
    Trace("RETURN voxSynthesizeFile");
    return 1;
  });
}

VoxBool voxClearInput(VoxHandle handle) {
  Trace("voxClearInput: hVOX=%p", vox::TracedPointer(handle));
  if (handle == nullptr) return Fail("RETURN ERROR voxClearInput: NULL voxHandle");
  vox::DiscardManualQueue(*handle);
  Trace("RETURN voxClearInput");
  return 1;
}

VoxBool voxGeneratePhonemes(VoxHandle handle, int size, char* buffer) {
  Trace("voxGeneratePhonemes: hVOX=%p, size=%d, buffer=%p", vox::TracedPointer(handle), size, vox::TracedPointer(buffer));
  if (handle == nullptr || handle->callback == nullptr || !ManualMode(*handle)) {
    if (handle) vox::RecordError(*handle, VOX_STATUS_BAD_PARAMETER);
    return Fail(
        "RETURN ERROR voxGeneratePhonemes: NULL voxHandle or no callback registered or not in "
        "manual mode");
  }
  return Guarded(handle, "voxGeneratePhonemes", [&]() -> VoxBool {
    VoxInstance& instance = *handle;
    Synthesizer* synth = instance.synthesizer;
    const int mode = instance.outputMode;
    constexpr const char* kFailed =
        "RETURN ERROR voxGeneratePhonemes: setOutputToPhonemeCallback or processManualQueue "
        "failed";
    // Without a buffer the phonemes would go nowhere.
    if (buffer == nullptr) {
      vox::RecordError(instance, VOX_STATUS_BAD_PARAMETER);
      return Fail(kFailed);
    }
    if (ReleaseOutput(instance) != vox::kSynthOk) return Fail(kFailed);
    int result =
        vox::RecordResult(instance, voxRegisterPhonemeBuffer2(synth, buffer, size, kPhonemeCodeSet));
    if (result == vox::kSynthOk) result = vox::ProcessManualQueue(instance);
    if (result != vox::kSynthOk) {
      RestoreOutput(instance, mode);
      return Fail(kFailed);
    }
    vox::RecordResult(instance, voxSynthesize2(synth));
    vox::RecordResult(instance, voxSynchronize2(synth));
    if (const char* failure = RestoreOutput(instance, mode)) return Fail(failure);
    instance.mirror.SentParams()[vox::ParamSampleRate] =
        instance.mirror.Params()[vox::ParamSampleRate];
    Trace("RETURN voxGeneratePhonemes");
    return 1;
  });
}

}  // extern "C"
