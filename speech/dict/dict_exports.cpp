// The dictionary exports: the synthesizer's dictionary operations for the
// language of the instance's parameter 9, the instance's own table of the
// dictionaries it activated, and the result codes clients see.
#include <cstring>

#include "speech/common/synth_result.h"
#include "speech/config/debug_log.h"
#include "speech/dict/dict_operations.h"
#include "speech/instance/instance.h"
#include "speech/params/language_id.h"
#include "speech/vox.h"

using vox::Trace;

namespace {

// Codes the exports return. DictCode yields 0, 2 or 6 from a synthesizer result, and only
// FindEntry returns 4.
constexpr int kDictOk = 0;
constexpr int kDictNoMemory = 2;
constexpr int kDictNoEntry = 4;
constexpr int kDictFailure = 6;

// Null texts are traced as "(null)" instead of being passed to the trace format.
const char* Text(const char* text) { return text ? text : "(null)"; }
// A volume shown in the form the trace lines give it.
void* VolumePtr(int volume) { return reinterpret_cast<void*>(static_cast<intptr_t>(volume)); }

// Record and Handle only reinterpret the pointer. Whether it names a live dictionary is checked by
// the synthesizer operations, which refuse records they do not hold.
vox::DictionaryRecord* Record(VoxDictHandle dict) {
  return reinterpret_cast<vox::DictionaryRecord*>(dict);
}
VoxDictHandle Handle(vox::DictionaryRecord* record) {
  return reinterpret_cast<VoxDictHandle>(record);
}

// Records a synthesizer result in the instance and gives its dictionary code.
int DictCode(VoxInstance& instance, int result) {
  // Example: kSynthNoResources gives 2, any other negative result gives 6, and zero or a positive
  // result such as the operations' no-entry value 5 gives 0.
  vox::RecordResult(instance, result);
  if (result == vox::kSynthNoResources) return kDictNoMemory;
  return result < 0 ? kDictFailure : kDictOk;
}

// A null text counts as size 0. voxUpdateDict2 and voxLookupDict2 then refuse a null key, while a
// null translation reaches the engine as null.
int TextSize(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

// The instance's table entry of a language, null when it has none there.
VoxDictHandle* TableEntry(VoxInstance& instance, vox::LanguageId language) {
  // Language numbers start at 1 and dialects at 0, so language 1.1 maps to activeDicts[0][1].
  // Anything outside the table gives null, and callers then leave the table alone.
  const uint32_t number = vox::LanguageOf(language);
  const int dialect = vox::DialectOf(language);
  if (number < 1 || number > vox::kDictLanguages || dialect < 0 || dialect >= vox::kDictDialects) {
    return nullptr;
  }
  return &instance.activeDicts[number - 1][dialect];
}

// The language comes from the instance's mirrored parameters, not from a call to the synthesizer,
// so it is only as current as the last environment reset.
vox::LanguageId CurrentLanguage(const VoxInstance& instance) {
  return static_cast<vox::LanguageId>(instance.mirror.GetParam(vox::ParamLanguage));
}

// Deactivates every dictionary the instance activated; the first failure's result.
int DeactivateAll(VoxInstance& instance) {
  // Every entry is deactivated and cleared even after a failure. The value returned is the first
  // result that was not kSynthOk.
  int result = vox::kSynthOk;
  for (auto& language : instance.activeDicts) {
    for (VoxDictHandle& entry : language) {
      if (entry == nullptr) continue;
      const int deactivated = vox::voxDeactivateDict2(instance.synthesizer, Record(entry));
      if (result == vox::kSynthOk) result = deactivated;
      entry = nullptr;
    }
  }
  return result;
}

using FindOperation = int (*)(vox::Synthesizer*, vox::DictionaryRecord*, int, const char**, int*,
                              const char**, int*, int);

// Shared by both find exports. Both out pointers are nulled first, so every failure leaves them
// null. A null handle records nothing, because there is no instance to record in. A missing out
// pointer records a bad-parameter error on the instance.
int FindEntry(const char* name, FindOperation operation, VoxHandle handle, VoxDictHandle dict,
              int volume, const char** key, const char** translation) {
  Trace("%s: hVOX=%p, hDict=%p, Volume=%p, key=%p, translation=%p", name, vox::TracedPointer(handle), vox::TracedPointer(dict),
        VolumePtr(volume), vox::TracedPointer(key), vox::TracedPointer(translation));
  if (key) *key = nullptr;
  if (translation) *translation = nullptr;
  if (handle == nullptr) {
    Trace("RETURN ERROR %s: NULL voxHandle", name);
    return kDictFailure;
  }
  if (key == nullptr || translation == nullptr) {
    vox::RecordError(*handle, vox::kErrorBadParameter);
    Trace("RETURN ERROR %s: retval=%d", name, kDictFailure);
    return kDictFailure;
  }
  const char* foundKey = nullptr;
  const char* foundTranslation = nullptr;
  int keySize = 0;
  int translationSize = 0;
  const int result = operation(handle->synthesizer, Record(dict), volume, &foundKey, &keySize,
                               &foundTranslation, &translationSize, 0);
  const int code = DictCode(*handle, result);
  // DictCode has already recorded the result. When the synthesizer finds no entry it returns 5
  // with both sizes 0, and that is turned into 4 here.
  if (result >= 0 && (keySize == 0 || translationSize == 0)) {
    Trace("RETURN ERROR %s: key or translation size 0", name);
    return kDictNoEntry;
  }
  if (result >= 0) {
    // The texts belong to the synthesizer's controller, which clears them at the start of its next
    // find. The instance keeps the pointers and sizes next to the caller's copies.
    handle->dictKey = *key = foundKey;
    handle->dictTranslation = *translation = foundTranslation;
    handle->dictKeySize = keySize;
    handle->dictTranslationSize = translationSize;
  }
  Trace("RETURN %s: retval=%d", name, code);
  return code;
}

}  // namespace

extern "C" {

// Creates a dictionary for the instance's current language. On failure voxNewDict2 has left the
// record null, so null is returned, and the result is recorded either way.
VoxDictHandle voxNewDict(VoxHandle handle) {
  Trace("voxNewDict: hVOX=%p", vox::TracedPointer(handle));
  if (handle == nullptr) {
    Trace("RETURN ERROR voxNewDict: NULL voxHandle");
    return nullptr;
  }
  vox::DictionaryRecord* dict = nullptr;
  vox::RecordResult(*handle,
                    vox::voxNewDict2(handle->synthesizer, CurrentLanguage(*handle), &dict));
  Trace("RETURN voxNewDict: retval=%p", vox::TracedPointer(dict));
  return Handle(dict);
}

// Asks the engine module which dictionary it has active for the current language, rather than
// reading the instance's table. It gives null when none is active or the module cannot be reached.
VoxDictHandle voxGetDict(VoxHandle handle) {
  Trace("voxGetDict: hVOX=%p", vox::TracedPointer(handle));
  if (handle == nullptr) {
    Trace("RETURN ERROR voxGetDict: NULL voxHandle");
    return nullptr;
  }
  vox::DictionaryRecord* dict = nullptr;
  vox::RecordResult(*handle,
                    vox::voxGetActiveDict2(handle->synthesizer, CurrentLanguage(*handle), &dict));
  Trace("RETURN voxGetDict: retval=%p", vox::TracedPointer(dict));
  return Handle(dict);
}

// A null dictionary deactivates everything in the instance's table. Otherwise the dictionary is
// activated, which replaces whatever its module had active. It is then stored in the table under
// its own language, overwriting that entry.
int voxSetDict(VoxHandle handle, VoxDictHandle dict) {
  Trace("voxSetDict: hVOX=%p, hDict=%p", vox::TracedPointer(handle), vox::TracedPointer(dict));
  if (handle == nullptr) {
    Trace("RETURN ERROR voxSetDict: NULL voxHandle");
    return kDictFailure;
  }
  int result;
  if (dict == nullptr) {
    result = DeactivateAll(*handle);
  } else {
    result = vox::voxActivateDict2(handle->synthesizer, Record(dict));
    vox::LanguageId language = 0;
    if (result == vox::kSynthOk &&
        vox::voxGetDictLanguage2(handle->synthesizer, Record(dict), &language) == vox::kSynthOk) {
      // A language outside the table leaves the dictionary active but untracked, so a later null
      // set will not deactivate it.
      if (VoxDictHandle* entry = TableEntry(*handle, language)) *entry = dict;
    }
  }
  const int code = DictCode(*handle, result);
  Trace("REUTRN voxSetDict: ret=%d", code);
  return code;
}

// Always returns 0, even for a null handle; failures are only recorded. The table is cleared
// before deletion because voxGetDictLanguage2 refuses the record once it has been removed.
int voxDeleteDict(VoxHandle handle, VoxDictHandle dict) {
  Trace("voxDeleteDict: hVOX=%p, hDict=%p", vox::TracedPointer(handle), vox::TracedPointer(dict));
  if (handle == nullptr) {
    Trace("RETURN ERROR voxDeleteDict: NULL voxHandle");
    return 0;
  }
  vox::LanguageId language = 0;
  if (vox::voxGetDictLanguage2(handle->synthesizer, Record(dict), &language) == vox::kSynthOk) {
    VoxDictHandle* entry = TableEntry(*handle, language);
    // The entry is cleared only while it still holds this dictionary, so a different dictionary
    // active for that language stays tracked.
    if (entry != nullptr && *entry == dict) *entry = nullptr;
  }
  vox::RecordResult(*handle, vox::voxDeleteDict2(handle->synthesizer, Record(dict)));
  Trace("RETURN voxDeleteDict");
  return 0;
}

// Volume, file and record are checked by the synthesizer. An out-of-range volume or a missing file
// comes back as a negative result, which becomes 6.
int voxLoadDict(VoxHandle handle, VoxDictHandle dict, int volume, const char* filename) {
  Trace("voxLoadDict: hVOX=%p, hDict=%p, Volume=%p, filename=%s", vox::TracedPointer(handle), vox::TracedPointer(dict),
        VolumePtr(volume), Text(filename));
  if (handle == nullptr) {
    Trace("RETURN ERROR voxLoadDict: NULL voxHandle");
    return kDictFailure;
  }
  const int code = DictCode(
      *handle, vox::voxLoadDictVolume2(handle->synthesizer, Record(dict), volume, filename));
  Trace("RETURN voxLoadDict: retval=%d", code);
  return code;
}

int voxSaveDict(VoxHandle handle, VoxDictHandle dict, int volume, const char* filename) {
  Trace("voxSaveDict: hVOX=%p, hDict=%p, Volume=%p, filename=%s", vox::TracedPointer(handle), vox::TracedPointer(dict),
        VolumePtr(volume), Text(filename));
  if (handle == nullptr) {
    Trace("RETURN ERROR voxSaveDict: NULL voxHandle");
    return kDictFailure;
  }
  const int code = DictCode(
      *handle, vox::voxSaveDictVolume2(handle->synthesizer, Record(dict), volume, filename));
  Trace("RETURN voxSaveDict: retval=%d", code);
  return code;
}

int voxUpdateDict(VoxHandle handle, VoxDictHandle dict, int volume, const char* key,
                  const char* translation) {
  Trace("voxUpdateDict: hVOX=%p, hDict=%p, Volume=%p, key=%s, translation=%s", vox::TracedPointer(handle),
        vox::TracedPointer(dict), VolumePtr(volume), Text(key), Text(translation));
  if (handle == nullptr) {
    Trace("RETURN ERROR voxUpdateDict: NULL voxHandle");
    return kDictFailure;
  }
  const int code =
      DictCode(*handle, vox::voxUpdateDict2(handle->synthesizer, Record(dict), volume, key,
                                            TextSize(key), translation, TextSize(translation), 0));
  Trace("RETURN voxUpdateDict: retval=%d", code);
  return code;
}

int voxDictFindFirst(VoxHandle handle, VoxDictHandle dict, int volume, const char** key,
                     const char** translation) {
  return FindEntry("voxDictFindFirst", &vox::voxFindFirstDictEntry2, handle, dict, volume, key,
                   translation);
}

int voxDictFindNext(VoxHandle handle, VoxDictHandle dict, int volume, const char** key,
                    const char** translation) {
  return FindEntry("voxDictFindNext", &vox::voxFindNextDictEntry2, handle, dict, volume, key,
                   translation);
}

// The returned pointer is the controller's lookup text and is replaced by the next lookup. The
// result is recorded even on failure.
const char* voxDictLookup(VoxHandle handle, VoxDictHandle dict, int volume, const char* key) {
  Trace("voxDictLookup: hVOX=%p, hDict=%p, Volume=%p, key=%s", vox::TracedPointer(handle), vox::TracedPointer(dict),
        VolumePtr(volume), Text(key));
  if (handle == nullptr) {
    Trace("RETURN ERROR voxDictLookup: NULL voxHandle");
    return nullptr;
  }
  const char* translation = nullptr;
  int size = 0;
  const int result = vox::voxLookupDict2(handle->synthesizer, Record(dict), volume, key,
                                         TextSize(key), &translation, &size, 0);
  DictCode(*handle, result);
  if (result < 0) {
    Trace("RETURN ERROR voxDictLookup: retval=%p", nullptr);
    return nullptr;
  }
  // A missing key makes the synthesizer return its positive no-entry value. That value is not a
  // failure to DictCode, so it is caught here and gives null.
  if (result != vox::kSynthOk || size == 0) {
    Trace("RETURN ERROR voxDictLookup: size is 0");
    return nullptr;
  }
  handle->dictTranslation = translation;
  handle->dictTranslationSize = size;
  Trace("RETURN voxDictLookup: retval=%p", vox::TracedPointer(translation));
  return translation;
}

}  // extern "C"
