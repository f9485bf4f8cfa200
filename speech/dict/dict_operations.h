// The synthesizer layer's dictionary operations. A dictionary is made by the
// engine module of one language; the synthesizer hands out its record as
// the dictionary handle and remembers which dictionary is active in each
// loaded module. Results as the other operations (synth_operations.h);
// besides, 5 means "no such entry". Only code set 0 exists (-7 otherwise).
#pragma once

#include "speech/synth/dictionary_records.h"
#include "speech/synth/synthesizer.h"

namespace vox {

// A new, empty dictionary of `language` (its module loaded if needed).
// -14: no engine for the language; -2: the engine or memory refused.
int voxNewDict2(Synthesizer* synth, LanguageId language, DictionaryRecord** out);
// Deactivates it if it is active, then deletes it; the handle is invalid
// afterwards.
int voxDeleteDict2(Synthesizer* synth, DictionaryRecord* dict);
// The language's active dictionary, null when none (-14: no engine).
int voxGetActiveDict2(Synthesizer* synth, LanguageId language, DictionaryRecord** out);
// Makes it the active dictionary of its language's module.
int voxActivateDict2(Synthesizer* synth, DictionaryRecord* dict);
// Leaves its module without an active dictionary, when it is the active one.
int voxDeactivateDict2(Synthesizer* synth, DictionaryRecord* dict);
int voxGetDictLanguage2(Synthesizer* synth, DictionaryRecord* dict, LanguageId* out);

// Volumes 0..2, in the module's file format. -15: the engine could not read
// (the volume is then unchanged) or write the file.
int voxLoadDictVolume2(Synthesizer* synth, DictionaryRecord* dict, int volume, const char* file);
int voxSaveDictVolume2(Synthesizer* synth, DictionaryRecord* dict, int volume, const char* file);

// Texts come with sizes in bytes; a null translation removes the entry.
int voxUpdateDict2(Synthesizer* synth, DictionaryRecord* dict, int volume, const char* key,
                   int keySize, const char* translation, int translationSize, int codeSet);
// The translation of `key` (size with its terminating zero); 5 when the
// volume has no such key. Valid until the next lookup.
int voxLookupDict2(Synthesizer* synth, DictionaryRecord* dict, int volume, const char* key,
                   int keySize, const char** translation, int* translationSize, int codeSet);
// The first or next entry of a volume; 5 when there is none (more). Valid
// until the next find.
int voxFindFirstDictEntry2(Synthesizer* synth, DictionaryRecord* dict, int volume,
                           const char** key, int* keySize, const char** translation,
                           int* translationSize, int codeSet);
int voxFindNextDictEntry2(Synthesizer* synth, DictionaryRecord* dict, int volume,
                          const char** key, int* keySize, const char** translation,
                          int* translationSize, int codeSet);

}  // namespace vox
