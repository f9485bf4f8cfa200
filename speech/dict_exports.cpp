// The dictionary exports. Not available yet in this build: each writes its
// trace lines and answers its failure value.
#include "speech/debug_log.h"
#include "speech/vox.h"

using vox::Trace;

namespace {

// kDictFailure is answered by set, load, save and update, and kDictNoEntry by the two finds.
constexpr int kDictFailure = 6;
constexpr int kDictNoEntry = 4;

// Drops const so that any handle or text pointer can be passed to Trace for %p.
void* Ptr(const void* p) { return const_cast<void*>(p); }
// Gives %s "(null)" in place of a null file name.
const char* Text(const char* text) { return text ? text : "(null)"; }

}  // namespace

extern "C" {

// Answers null after a trace line marked ERROR, and creates nothing.
VoxDictHandle voxNewDict(VoxHandle handle) {
  Trace("voxNewDict: hVOX=%p", Ptr(handle));
  Trace("RETURN ERROR voxNewDict: retval=%p", nullptr);
  return nullptr;
}

VoxDictHandle voxGetDict(VoxHandle handle) {
  Trace("voxGetDict: hVOX=%p", Ptr(handle));
  Trace("RETURN ERROR voxGetDict: retval=%p", nullptr);
  return nullptr;
}

int voxSetDict(VoxHandle handle, VoxDictHandle dict) {
  Trace("voxSetDict: hVOX=%p, hDict=%p", Ptr(handle), Ptr(dict));
  Trace("REUTRN voxSetDict: ret=%d", kDictFailure);
  return kDictFailure;
}

// The only export here that answers 0, whatever handles it gets.
int voxDeleteDict(VoxHandle handle, VoxDictHandle dict) {
  Trace("voxDeleteDict: hVOX=%p, hDict=%p", Ptr(handle), Ptr(dict));
  Trace("RETURN voxDeleteDict");
  return 0;
}

int voxLoadDict(VoxHandle handle, VoxDictHandle dict, int volume, const char* filename) {
  Trace("voxLoadDict: hVOX=%p, hDict=%p, Volume=%d, filename=%s", Ptr(handle), Ptr(dict), volume,
        Text(filename));
  Trace("RETURN voxLoadDict: retval=%d", kDictFailure);
  return kDictFailure;
}

int voxSaveDict(VoxHandle handle, VoxDictHandle dict, int volume, const char* filename) {
  Trace("voxSaveDict: hVOX=%p, hDict=%p, Volume=%d, filename=%s", Ptr(handle), Ptr(dict), volume,
        Text(filename));
  Trace("RETURN voxSaveDict: retval=%d", kDictFailure);
  return kDictFailure;
}

int voxUpdateDict(VoxHandle handle, VoxDictHandle dict, int volume, const char* key,
                  const char* translation) {
  // Key and translation are traced as addresses, not as text, so null or unterminated strings are
  // never read.
  Trace("voxUpdateDict: hVOX=%p, hDict=%p, Volume=%d, key=%p, translation=%p", Ptr(handle),
        Ptr(dict), volume, Ptr(key), Ptr(translation));
  Trace("RETURN voxUpdateDict: retval=%d", kDictFailure);
  return kDictFailure;
}

int voxDictFindFirst(VoxHandle handle, VoxDictHandle dict, int volume, const char** key,
                     const char** translation) {
  Trace("voxDictFindFirst: hVOX=%p, hDict=%p, Volume=%d, key=%p, translation=%p", Ptr(handle),
        Ptr(dict), volume, Ptr(key), Ptr(translation));
  // Each output given is cleared and null outputs are skipped, so a caller sees null texts
  // together with kDictNoEntry.
  if (key) *key = nullptr;
  if (translation) *translation = nullptr;
  Trace("RETURN voxDictFindFirst: retval=%d", kDictNoEntry);
  return kDictNoEntry;
}

int voxDictFindNext(VoxHandle handle, VoxDictHandle dict, int volume, const char** key,
                    const char** translation) {
  Trace("voxDictFindNext: hVOX=%p, hDict=%p, Volume=%d, key=%p, translation=%p", Ptr(handle),
        Ptr(dict), volume, Ptr(key), Ptr(translation));
  if (key) *key = nullptr;
  if (translation) *translation = nullptr;
  Trace("RETURN voxDictFindNext: retval=%d", kDictNoEntry);
  return kDictNoEntry;
}

// Always answers null, with a trace line marked ERROR.
const char* voxDictLookup(VoxHandle handle, VoxDictHandle dict, int volume, const char* key) {
  Trace("voxDictLookup: hVOX=%p, hDict=%p, Volume=%d, key=%p", Ptr(handle), Ptr(dict), volume,
        Ptr(key));
  Trace("RETURN ERROR voxDictLookup: retval=%p", nullptr);
  return nullptr;
}

}  // extern "C"
