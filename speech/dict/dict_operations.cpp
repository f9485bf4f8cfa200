/*
 * Runs the synthesizer's dictionary operations against the engine module that serves a
 * dictionary's language. Each entry point traces its arguments, checks the synthesizer, the
 * record, the volume, the out pointers and a code set of 0, then reaches the module through
 * controller->WithModule and calls its operation table with the engine's dictionary id. A record
 * in synth->dictionaries holds the language, the module's serial and that id. A record whose
 * serial no longer matches the module gives a bad-argument result. Find and lookup texts are kept
 * in the controller's DictionaryTexts and cleared by the next call of the same kind. Every result
 * passes through Return, which traces it.
 */
#include "speech/dict/dict_operations.h"

#include <new>
#include <optional>
#include <string>

#include "speech/common/synth_result.h"
#include "speech/config/debug_log.h"
#include "speech/params/language_id.h"

namespace vox {
namespace {

// Positive, so Return traces it as a plain RETURN and the exports' DictCode does not treat it as a
// failure.
constexpr int kNoEntry = 5;

int Return(const char* name, int result) {
  Trace("%s %s: retval=%d", result < 0 ? "RETURN ERROR" : "RETURN", name, result);
  return result;
}

void* P(const void* pointer) { return const_cast<void*>(pointer); }

// Valid volumes run from 0 to ENGINE_DICTIONARY_VOLUMES minus one; the export test refuses volumes
// 3 and -1.
bool ValidVolume(int volume) { return volume >= 0 && volume < ENGINE_DICTIONARY_VOLUMES; }

// Every operation taking a record starts with this check, so a record removed by voxDeleteDict2 is
// refused afterwards.
bool Known(Synthesizer& synth, const DictionaryRecord* dict) {
  return synth.dictionaries.Contains(dict);
}

// Runs `fn` with the engine that made `dict`. A dictionary whose module has
// been unloaded since (its engine refused a language attach) is gone: -3.
template <typename Fn>
int WithEngineOf(Synthesizer& synth, const DictionaryRecord& dict, Fn fn) {
  // Comparing serials keeps a record's engine id from being used on a different module that now
  // serves the same language.
  return synth.controller->WithModule(dict.language, false, [&](EngineModule* module) {
    if (module == nullptr || module->Serial() != dict.module) return int{kSynthBadArgument};
    return fn(*module, module->Ops(), module->Engine());
  });
}

// Shared by first and next. Out values and the controller's find texts are cleared before the
// engine is asked, so no-entry and failure both leave null pointers and zero sizes.
int FindEntry(const char* name, bool first, Synthesizer* synth, DictionaryRecord* dict,
              int volume, const char** key, int* keySize, const char** translation,
              int* translationSize, int codeSet) {
  Trace("%s: hVOX=%p, hDict=%p, volume=%d, key=%p, keySize=%p, translation=%p, "
        "translationSize=%p, codeSet=%d",
        name, P(synth), P(dict), volume, P(key), P(keySize), P(translation),
        P(translationSize), codeSet);
  if (synth == nullptr || !Known(*synth, dict) || !ValidVolume(volume) || key == nullptr ||
      keySize == nullptr || translation == nullptr || translationSize == nullptr) {
    return Return(name, kSynthBadArgument);
  }
  if (codeSet != 0) return Return(name, kSynthBadCodeSet);
  *key = *translation = nullptr;
  *keySize = *translationSize = 0;
  DictionaryResults& texts = synth->controller->DictionaryTexts();
  texts.foundKey.Clear();
  texts.foundTranslation.Clear();
  return Return(name, WithEngineOf(*synth, *dict, [&](EngineModule&, const EngineOperations& ops,
                                                      EngineInterface* engine) {
    const char* foundKey = nullptr;
    const char* foundTranslation = nullptr;
    const int refused = first ? ops.first_entry(engine, dict->id, volume, &foundKey,
                                                &foundTranslation)
                              : ops.next_entry(engine, dict->id, volume, &foundKey,
                                               &foundTranslation);
    // An engine refusal and a null text are both reported as no entry, with a positive result
    // rather than an error.
    if (refused != 0 || foundKey == nullptr || foundTranslation == nullptr) return kNoEntry;
    try {
      *key = texts.foundKey.Set(foundKey);
      *translation = texts.foundTranslation.Set(foundTranslation);
    } catch (const std::bad_alloc&) {
      // If copying the translation fails after the key was stored, the key text is cleared too, so
      // no half result remains.
      texts.foundKey.Clear();
      *key = *translation = nullptr;
      return int{kSynthNoResources};
    }
    *keySize = texts.foundKey.Size();
    *translationSize = texts.foundTranslation.Size();
    return int{kSynthOk};
  }));
}

}  // namespace

// The engine's id 0 means it could not create a dictionary. If registering the record fails, the
// engine dictionary is deleted again so no engine dictionary is left without a record.
int voxNewDict2(Synthesizer* synth, LanguageId language, DictionaryRecord** out) {
  Trace("voxNewDict2: hVOX=%p, language=%u.%d, pDict=%p", P(synth), LanguageOf(language),
        DialectOf(language), P(out));
  if (synth == nullptr || out == nullptr) return Return("voxNewDict2", kSynthBadArgument);
  *out = nullptr;
  return Return("voxNewDict2", synth->controller->WithModule(language, true, [&](EngineModule* m) {
    if (m == nullptr) return int{kSynthNoModule};
    const int id = m->Ops().new_dictionary(m->Engine());
    if (id == 0) return int{kSynthNoResources};
    try {
      *out = synth->dictionaries.Add({language, m->Serial(), id});
    } catch (const std::bad_alloc&) {
      m->Ops().delete_dictionary(m->Engine(), id);
      return int{kSynthNoResources};
    }
    return int{kSynthOk};
  }));
}

// When the module is gone or its serial differs, only the record is removed. Clearing the module's
// active id first keeps voxGetActiveDict2 from naming a deleted dictionary.
int voxDeleteDict2(Synthesizer* synth, DictionaryRecord* dict) {
  Trace("voxDeleteDict2: hVOX=%p, hDict=%p", P(synth), P(dict));
  if (synth == nullptr || !Known(*synth, dict)) return Return("voxDeleteDict2", kSynthBadArgument);
  synth->controller->WithModule(dict->language, false, [&](EngineModule* m) {
    if (m == nullptr || m->Serial() != dict->module) return 0;  // gone with its module
    if (m->ActiveDictionary() == dict->id) m->SetActiveDictionary(0);
    m->Ops().delete_dictionary(m->Engine(), dict->id);
    return 0;
  });
  synth->dictionaries.Remove(dict);
  return Return("voxDeleteDict2", kSynthOk);
}

// Maps the module's active id back to a record by serial and id. The result stays null when
// nothing is active or no record matches.
int voxGetActiveDict2(Synthesizer* synth, LanguageId language, DictionaryRecord** out) {
  Trace("voxGetActiveDict2: hVOX=%p, language=%u.%d, pDict=%p", P(synth), LanguageOf(language),
        DialectOf(language), P(out));
  if (synth == nullptr || out == nullptr) return Return("voxGetActiveDict2", kSynthBadArgument);
  *out = nullptr;
  return Return("voxGetActiveDict2",
                synth->controller->WithModule(language, true, [&](EngineModule* m) {
                  if (m == nullptr) return int{kSynthNoModule};
                  if (m->ActiveDictionary() != 0) {
                    *out = synth->dictionaries.Find(m->Serial(), m->ActiveDictionary());
                  }
                  return int{kSynthOk};
                }));
}

// The module remembers the id only after the engine accepted the activation, so a refusal leaves
// the earlier active dictionary recorded.
int voxActivateDict2(Synthesizer* synth, DictionaryRecord* dict) {
  Trace("voxActivateDict2: hVOX=%p, hDict=%p", P(synth), P(dict));
  if (synth == nullptr || !Known(*synth, dict)) {
    return Return("voxActivateDict2", kSynthBadArgument);
  }
  return Return("voxActivateDict2",
                WithEngineOf(*synth, *dict, [&](EngineModule& m, const EngineOperations& ops,
                                                EngineInterface* engine) {
                  if (ops.activate_dictionary(engine, dict->id) != 0) {
                    return int{kSynthEngineRefused};
                  }
                  m.SetActiveDictionary(dict->id);
                  return int{kSynthOk};
                }));
}

// Activating id 0 turns the engine's dictionary off. A record that is not the active one, or whose
// module is gone, succeeds without any engine call.
int voxDeactivateDict2(Synthesizer* synth, DictionaryRecord* dict) {
  Trace("voxDeactivateDict2: hVOX=%p, hDict=%p", P(synth), P(dict));
  if (synth == nullptr || !Known(*synth, dict)) {
    return Return("voxDeactivateDict2", kSynthBadArgument);
  }
  return Return("voxDeactivateDict2",
                synth->controller->WithModule(dict->language, false, [&](EngineModule* m) {
                  // Another dictionary that has taken its place stays active.
                  if (m == nullptr || m->Serial() != dict->module ||
                      m->ActiveDictionary() != dict->id) {
                    return int{kSynthOk};
                  }
                  if (m->Ops().activate_dictionary(m->Engine(), 0) != 0) {
                    return int{kSynthEngineRefused};
                  }
                  m->SetActiveDictionary(0);
                  return int{kSynthOk};
                }));
}

int voxGetDictLanguage2(Synthesizer* synth, DictionaryRecord* dict, LanguageId* out) {
  Trace("voxGetDictLanguage2: hVOX=%p, hDict=%p, pLanguage=%p", P(synth), P(dict), P(out));
  if (synth == nullptr || !Known(*synth, dict) || out == nullptr) {
    return Return("voxGetDictLanguage2", kSynthBadArgument);
  }
  *out = dict->language;
  return Return("voxGetDictLanguage2", kSynthOk);
}

int voxLoadDictVolume2(Synthesizer* synth, DictionaryRecord* dict, int volume, const char* file) {
  Trace("voxLoadDictVolume2: hVOX=%p, hDict=%p, volume=%d, file=%s", P(synth), P(dict), volume,
        file ? file : "(null)");
  if (synth == nullptr || !Known(*synth, dict) || file == nullptr || !ValidVolume(volume)) {
    return Return("voxLoadDictVolume2", kSynthBadArgument);
  }
  return Return("voxLoadDictVolume2",
                WithEngineOf(*synth, *dict, [&](EngineModule&, const EngineOperations& ops,
                                                EngineInterface* engine) {
                  return ops.load_dictionary(engine, dict->id, volume, file) != 0
                             ? int{kSynthEngineRefused}
                             : int{kSynthOk};
                }));
}

int voxSaveDictVolume2(Synthesizer* synth, DictionaryRecord* dict, int volume, const char* file) {
  Trace("voxSaveDictVolume2: hVOX=%p, hDict=%p, volume=%d, file=%s", P(synth), P(dict), volume,
        file ? file : "(null)");
  if (synth == nullptr || !Known(*synth, dict) || file == nullptr || !ValidVolume(volume)) {
    return Return("voxSaveDictVolume2", kSynthBadArgument);
  }
  return Return("voxSaveDictVolume2",
                WithEngineOf(*synth, *dict, [&](EngineModule&, const EngineOperations& ops,
                                                EngineInterface* engine) {
                  return ops.save_dictionary(engine, dict->id, volume, file) != 0
                             ? int{kSynthEngineRefused}
                             : int{kSynthOk};
                }));
}

// Key and translation are copied with their given sizes into strings so the engine receives
// terminated texts; the export passes 3 for "ONU". A null translation stays null, and the export
// test uses that to remove a key.
int voxUpdateDict2(Synthesizer* synth, DictionaryRecord* dict, int volume, const char* key,
                   int keySize, const char* translation, int translationSize, int codeSet) {
  Trace("voxUpdateDict2: hVOX=%p, hDict=%p, volume=%d, key=%p, keySize=%d, translation=%p, "
        "translationSize=%d, codeSet=%d",
        P(synth), P(dict), volume, P(key), keySize, P(translation), translationSize, codeSet);
  if (synth == nullptr || !Known(*synth, dict) || !ValidVolume(volume) || key == nullptr ||
      keySize < 1 || translationSize < 0) {
    return Return("voxUpdateDict2", kSynthBadArgument);
  }
  if (codeSet != 0) return Return("voxUpdateDict2", kSynthBadCodeSet);
  std::string keyCopy;
  std::optional<std::string> translationCopy;
  try {
    keyCopy.assign(key, static_cast<std::size_t>(keySize));
    if (translation) translationCopy.emplace(translation, static_cast<std::size_t>(translationSize));
  } catch (const std::bad_alloc&) {
    return Return("voxUpdateDict2", kSynthNoResources);
  }
  return Return("voxUpdateDict2",
                WithEngineOf(*synth, *dict, [&](EngineModule&, const EngineOperations& ops,
                                                EngineInterface* engine) {
                  const char* value = translationCopy ? translationCopy->c_str() : nullptr;
                  return ops.update_dictionary(engine, dict->id, volume, keyCopy.c_str(),
                                               value) != 0
                             ? int{kSynthEngineRefused}
                             : int{kSynthOk};
                }));
}

// The key is copied with its size, as in voxUpdateDict2. The answer is stored in the controller's
// lookup text, cleared above before the engine is asked.
int voxLookupDict2(Synthesizer* synth, DictionaryRecord* dict, int volume, const char* key,
                   int keySize, const char** translation, int* translationSize, int codeSet) {
  Trace("voxLookupDict2: hVOX=%p, hDict=%p, volume=%d, key=%p, keySize=%d, translation=%p, "
        "translationSize=%p, codeSet=%d",
        P(synth), P(dict), volume, P(key), keySize, P(translation), P(translationSize), codeSet);
  if (synth == nullptr || !Known(*synth, dict) || !ValidVolume(volume) || key == nullptr ||
      keySize < 1 || translation == nullptr || translationSize == nullptr) {
    return Return("voxLookupDict2", kSynthBadArgument);
  }
  if (codeSet != 0) return Return("voxLookupDict2", kSynthBadCodeSet);
  *translation = nullptr;
  *translationSize = 0;
  ResultText& result = synth->controller->DictionaryTexts().lookupTranslation;
  result.Clear();
  std::string keyCopy;
  try {
    keyCopy.assign(key, static_cast<std::size_t>(keySize));
  } catch (const std::bad_alloc&) {
    return Return("voxLookupDict2", kSynthNoResources);
  }
  return Return("voxLookupDict2",
                WithEngineOf(*synth, *dict, [&](EngineModule&, const EngineOperations& ops,
                                                EngineInterface* engine) {
                  const char* answer = ops.lookup(engine, dict->id, volume, keyCopy.c_str());
                  // Positive no-entry leaves the translation null and the size 0, as set before
                  // the engine call.
                  if (answer == nullptr) return kNoEntry;
                  try {
                    *translation = result.Set(answer);
                  } catch (const std::bad_alloc&) {
                    return int{kSynthNoResources};
                  }
                  *translationSize = result.Size();
                  return int{kSynthOk};
                }));
}

int voxFindFirstDictEntry2(Synthesizer* synth, DictionaryRecord* dict, int volume,
                           const char** key, int* keySize, const char** translation,
                           int* translationSize, int codeSet) {
  return FindEntry("voxFindFirstDictEntry2", true, synth, dict, volume, key, keySize,
                   translation, translationSize, codeSet);
}

int voxFindNextDictEntry2(Synthesizer* synth, DictionaryRecord* dict, int volume,
                          const char** key, int* keySize, const char** translation,
                          int* translationSize, int codeSet) {
  return FindEntry("voxFindNextDictEntry2", false, synth, dict, volume, key, keySize,
                   translation, translationSize, codeSet);
}

}  // namespace vox
