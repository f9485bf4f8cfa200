/*
 * Implements the client-facing vox*2 entry points on a Synthesizer. Each entry point that takes a
 * handle rejects a null one with kSynthBadArgument, then passes the call to the synthesizer's
 * controller, text splitter, environment or notifier, and traces the result through Return.
 * voxNew2 builds a synthesizer and attaches the configuration's default language; voxReset2 stops
 * and re-attaches the language stored then. voxPoll2 and voxSynchronize2 run notification delivery
 * on the caller's thread, so the registered handler is called from inside them.
 */
#include "speech/synth/synth_operations.h"

#include <cstdio>
#include <new>
#include <string_view>
#include <system_error>
#include <variant>

#include "speech/common/synth_result.h"
#include "speech/config/debug_log.h"
#include "speech/languages/item_setting.h"

namespace vox {
namespace {

int Return(const char* name, int result) {
  // Negative results are errors and are traced as such; the result passes through unchanged, so
  // every entry point can end with this call.
  Trace("%s %s: retval=%d", result < 0 ? "RETURN ERROR" : "RETURN", name, result);
  return result;
}

// Attaches the language the configuration names first.
int AttachDefaultLanguage(Synthesizer& synth) {
  ConfigReader configuration;
  // The configuration is read anew on each construction; with no default language, construction
  // fails with kSynthNoModule.
  configuration.Open();
  std::optional<LanguageModuleRecord> language = DefaultLanguage(configuration);
  if (!language) return kSynthNoModule;
  // Stored before attaching, so voxReset2 can attach the same language later.
  synth.environment.SetLanguage(*language);
  return synth.controller->Attach(*language);
}

}  // namespace

int voxVersion2(int* major, int* minor, int* majorBuild, int* minorBuild) {
  Trace("voxVersion2: major=%p, minor=%p, majorBuild=%p, minorBuild=%p",
        static_cast<void*>(major), static_cast<void*>(minor), static_cast<void*>(majorBuild),
        static_cast<void*>(minorBuild));
  int* const fields[] = {major, minor, majorBuild, minorBuild};
  const int values[] = {5, 0, 2, 6};
  for (int i = 0; i < 4; ++i) {
    // Fields are filled in order, so when a null pointer is found, the ones before it are already
    // written.
    if (fields[i] == nullptr) return Return("voxVersion2", kSynthBadArgument);
    *fields[i] = values[i];
  }
  return Return("voxVersion2", kSynthOk);
}

int voxNew2(Synthesizer** out) {
  Trace("voxNew2: pSynth=%p", static_cast<void*>(out));
  // Without a place to put the handle, nothing is built.
  if (out == nullptr) return Return("voxNew2", kSynthBadArgument);
  *out = nullptr;
  Synthesizer* synth = nullptr;
  try {
    // Construction can throw for memory or for the worker thread; both cases map to
    // kSynthNoResources.
    synth = new Synthesizer;
  } catch (const std::bad_alloc&) {
    return Return("voxNew2", kSynthNoResources);
  } catch (const std::system_error&) {  // no thread for the worker
    return Return("voxNew2", kSynthNoResources);
  }
  // A failed attach destroys the half-built synthesizer, and the attach result becomes voxNew2's
  // answer.
  synth->constructionResult = AttachDefaultLanguage(*synth);
  if (synth->constructionResult != kSynthOk) {
    const int result = synth->constructionResult;
    delete synth;
    return Return("voxNew2", result);
  }
  *out = synth;
  return Return("voxNew2", kSynthOk);
}

int voxDelete2(Synthesizer* synth) {
  Trace("voxDelete2: hVOX=%p", static_cast<void*>(synth));
  if (synth == nullptr) return Return("voxDelete2", kSynthBadArgument);
  delete synth;
  return Return("voxDelete2", kSynthOk);
}

int voxReset2(Synthesizer* synth) {
  Trace("voxReset2: hVOX=%p", static_cast<void*>(synth));
  if (synth == nullptr) return Return("voxReset2", kSynthBadArgument);
  int result = synth->controller->Stop();
  if (result == kSynthOk) {
    // The language chosen at construction, without reading the configuration again.
    std::optional<LanguageModuleRecord> language = synth->environment.Language();
    // Attaching runs only after a successful stop; with no stored language, the answer is
    // kSynthNoModule.
    result = language ? synth->controller->Attach(*language) : kSynthNoModule;
  }
  return Return("voxReset2", result);
}

int voxGetParam2(Synthesizer* synth, int type, int item, int32_t* value) {
  Trace("voxGetParam2: hVOX=%p, type=%d, item=%d, value=%p", static_cast<void*>(synth), type,
        item, static_cast<void*>(value));
  // Both the handle and the output pointer are required before anything is written.
  if (synth == nullptr || value == nullptr) return Return("voxGetParam2", kSynthBadArgument);
  // Unreadable items write -1 and fail; a readable item without a value also writes -1 but answers
  // kSynthOk.
  if (!IsReadableItem(type, item)) {
    *value = -1;
    return Return("voxGetParam2", kSynthOutOfRange);
  }
  *value = synth->environment.Item(item).value_or(-1);
  return Return("voxGetParam2", kSynthOk);
}

int voxSetParam2(Synthesizer* synth, int type, int item, int32_t value) {
  Trace("voxSetParam2: hVOX=%p, type=%d, item=%d, value=%d", static_cast<void*>(synth), type,
        item, value);
  if (synth == nullptr) return Return("voxSetParam2", kSynthBadArgument);
  Controller& controller = *synth->controller;
  const ItemSetting setting = ClassifySetting(type, item, value);
  // A setting that classifies as none of the three handled kinds keeps this kSynthOutOfRange.
  int result = kSynthOutOfRange;
  if (const auto* annotation = std::get_if<AnnotationSetting>(&setting)) {
    result = controller.QueueAnnotation(annotation->text);
  } else if (const auto* language = std::get_if<LanguageSetting>(&setting)) {
    result = controller.QueueLanguageSwitch(language->id);
  } else if (const auto* engineSwitch = std::get_if<EngineSwitchSetting>(&setting)) {
    result = controller.QueueEngineSwitch(engineSwitch->value);
  }
  return Return("voxSetParam2", result);
}

int voxSetStandardVoice2(Synthesizer* synth, int voice) {
  Trace("voxSetStandardVoice2: hVOX=%p, voice=%d", static_cast<void*>(synth), voice);
  if (synth == nullptr) return Return("voxSetStandardVoice2", kSynthBadArgument);
  char annotation[24];
  // A sign and up to 10 digits, plus the two leading characters and the zero, fit in 24 bytes;
  // voice 3 queues the annotation `v3.
  std::snprintf(annotation, sizeof annotation, "`v%d", voice);
  return Return("voxSetStandardVoice2", synth->controller->QueueAnnotation(annotation));
}

int voxStop2(Synthesizer* synth) {
  Trace("voxStop2: hVOX=%p", static_cast<void*>(synth));
  if (synth == nullptr) return Return("voxStop2", kSynthBadArgument);
  return Return("voxStop2", synth->controller->Stop());
}

int voxAddText2(Synthesizer* synth, const char* text, int size, int codeSet, bool annotations,
                int synthMode) {
  Trace("voxAddText2: hVOX=%p, text=%p, size=%d, codeSet=%d, annotations=%d, synthMode=%d",
        static_cast<void*>(synth), static_cast<const void*>(text), size, codeSet,
        annotations ? 1 : 0, synthMode);
  if (synth == nullptr) return Return("voxAddText2", kSynthBadArgument);
  // Mode and code set are checked before the text, so a bad mode is reported even when the text is
  // null.
  if (synthMode != 0) return Return("voxAddText2", kSynthBadSynthMode);
  if (codeSet != 0) return Return("voxAddText2", kSynthBadCodeSet);
  if (text == nullptr || size <= 0) return Return("voxAddText2", kSynthBadArgument);
  // The text is taken as exactly size bytes and need not be zero-terminated.
  const std::string_view whole(text, static_cast<std::size_t>(size));
  return Return("voxAddText2", SplitText(whole, annotations, *synth->textSplitter));
}

int voxInsertIndex2(Synthesizer* synth, int32_t index) {
  Trace("voxInsertIndex2: hVOX=%p, index=%d", static_cast<void*>(synth), index);
  if (synth == nullptr) return Return("voxInsertIndex2", kSynthBadArgument);
  return Return("voxInsertIndex2", synth->controller->QueueIndex(index));
}

int voxSynthesize2(Synthesizer* synth) {
  Trace("voxSynthesize2: hVOX=%p", static_cast<void*>(synth));
  if (synth == nullptr) return Return("voxSynthesize2", kSynthBadArgument);
  return Return("voxSynthesize2", synth->controller->QueueSynthesize());
}

int voxSynchronize2(Synthesizer* synth) {
  Trace("voxSynchronize2: hVOX=%p", static_cast<void*>(synth));
  if (synth == nullptr) return Return("voxSynchronize2", kSynthBadArgument);
  // Blocks on this thread until a state is reached, calling the handler from here.
  return Return("voxSynchronize2", synth->notifier.Synchronize());
}

int voxPause2(Synthesizer* synth, bool paused) {
  Trace("voxPause2: hVOX=%p, paused=%d", static_cast<void*>(synth), paused ? 1 : 0);
  if (synth == nullptr) return Return("voxPause2", kSynthBadArgument);
  return Return("voxPause2", synth->controller->Pause(paused));
}

int voxPoll2(Synthesizer* synth) {
  Trace("voxPoll2: hVOX=%p", static_cast<void*>(synth));
  if (synth == nullptr) return Return("voxPoll2", kSynthBadArgument);
  // Delivers whatever is queued without waiting and answers the state reached.
  return Return("voxPoll2", synth->notifier.Poll());
}

int voxRegisterSampleBuffer2(Synthesizer* synth, int16_t* buffer, int sizeBytes,
                             const SampleFormat* format) {
  Trace("voxRegisterSampleBuffer2: hVOX=%p, buffer=%p, size=%d, format=%p",
        static_cast<void*>(synth), static_cast<void*>(buffer), sizeBytes,
        static_cast<const void*>(format));
  if (synth == nullptr) return Return("voxRegisterSampleBuffer2", kSynthBadArgument);
  // A null format means a default-constructed SampleFormat.
  const SampleFormat wanted = format ? *format : SampleFormat{};
  return Return("voxRegisterSampleBuffer2",
                synth->controller->SetSampleBuffer(buffer, sizeBytes, wanted));
}

int voxRegisterPhonemeBuffer2(Synthesizer* synth, char* buffer, int size, int codeSet) {
  Trace("voxRegisterPhonemeBuffer2: hVOX=%p, buffer=%p, size=%d, codeSet=%d",
        static_cast<void*>(synth), static_cast<void*>(buffer), size, codeSet);
  if (synth == nullptr) return Return("voxRegisterPhonemeBuffer2", kSynthBadArgument);
  // Phoneme buffers accept only code set 7.
  if (codeSet != 7) return Return("voxRegisterPhonemeBuffer2", kSynthBadCodeSet);
  // Once the code set passes, the buffer and size go to the controller as given.
  return Return("voxRegisterPhonemeBuffer2", synth->controller->SetPhonemeBuffer(buffer, size));
}

int voxRegisterCallback2(Synthesizer* synth, NotificationHandler handler, void* instanceData,
                         int message, void* window) {
  Trace("voxRegisterCallback2: hVOX=%p, handler=%p, data=%p, message=%d, window=%p",
        static_cast<void*>(synth), reinterpret_cast<void*>(handler), instanceData, message,
        window);
  if (synth == nullptr) return Return("voxRegisterCallback2", kSynthBadArgument);
  // The handler cannot be replaced while the controller is busy; the call answers kSynthBusy and
  // leaves the old registration in place.
  if (synth->controller->Busy()) return Return("voxRegisterCallback2", kSynthBusy);
  // The message value is stored so that Notifier::Message can answer it.
  synth->notifier.Register(handler, instanceData, message);
  return Return("voxRegisterCallback2", kSynthOk);
}

int voxDeleteAudioFormat2(Synthesizer* synth) {
  Trace("voxDeleteAudioFormat2: hVOX=%p", static_cast<void*>(synth));
  if (synth == nullptr) return Return("voxDeleteAudioFormat2", kSynthBadArgument);
  return Return("voxDeleteAudioFormat2", synth->controller->DeleteAudioFormat());
}

int voxNewAudioFormat2(Synthesizer* synth, const AudioFormat* format) {
  Trace("voxNewAudioFormat2: hVOX=%p, format=%p", static_cast<void*>(synth),
        static_cast<const void*>(format));
  // Both the handle and the format are required; the format is passed on by reference.
  if (synth == nullptr || format == nullptr) {
    return Return("voxNewAudioFormat2", kSynthBadArgument);
  }
  return Return("voxNewAudioFormat2", synth->controller->NewAudioFormat(*format));
}

int voxBlock2(Synthesizer* synth) {
  Trace("voxBlock2: hVOX=%p", static_cast<void*>(synth));
  if (synth == nullptr) return Return("voxBlock2", kSynthBadArgument);
  return Return("voxBlock2", synth->controller->Block());
}

int voxUnblock2(Synthesizer* synth) {
  Trace("voxUnblock2: hVOX=%p", static_cast<void*>(synth));
  if (synth == nullptr) return Return("voxUnblock2", kSynthBadArgument);
  return Return("voxUnblock2", synth->controller->Unblock());
}

}  // namespace vox
