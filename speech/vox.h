/* The speech library's C interface (libvox.so).
 *
 * Every function is exported with C linkage under the name given here. A
 * VoxHandle is an instance made by voxNew and ended by voxDelete; it is
 * opaque to the client. A VoxBool is one byte, 1 = true.
 *
 * Failure values: a VoxBool function answers 0, an int function -1 (unless
 * said otherwise), a handle function null. The instance keeps the code of
 * its last error (voxErrorMessage) and accumulates status bits
 * (voxProgStatus) until voxClearErrors or voxReset.
 *
 * Each group of functions has its own section below; every call writes its
 * trace lines into vox.dbg when that file existed in the current directory
 * as the library was loaded.
 */
#ifndef ORB_SPEECH_VOX_H
#define ORB_SPEECH_VOX_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define VOX_API __attribute__((visibility("default")))
#else
#define VOX_API
#endif

typedef struct VoxInstance* VoxHandle;
typedef unsigned char VoxBool;
/* A dictionary made by voxNewDict; it belongs to the instance's synthesizer. */
typedef struct VoxDictionary* VoxDictHandle;

/* Status bits (voxProgStatus); the same numbers are the error codes
 * (voxErrorMessage). */
enum {
  VOX_STATUS_SYSTEM_ERROR = 1,
  VOX_STATUS_RESOURCES_LOW = 2,
  VOX_STATUS_ENGINE_ERROR = 16,
  VOX_STATUS_AUDIO_ERROR = 32,
  VOX_STATUS_BAD_PARAMETER = 128,
  VOX_STATUS_ENGINE_BUSY = 256,
  VOX_STATUS_AUDIO_BUSY = 512,
  VOX_STATUS_ENGINE_PAUSED = 1024
};

/* Messages of the client callback, and the answer that accepts one. */
enum {
  MsgSampleBuffer = 0,  /* lParam: 16-bit samples now in the client buffer */
  MsgPhonemeBuffer = 1, /* lParam: bytes of phoneme text in the client buffer */
  MsgIndexReply = 2,    /* lParam: the index value reached */
  MsgPhonemeIndex = 3   /* lParam: address of the 17-byte phoneme index record */
};
enum { DataProcessed = 1 };

/* Called on the client's own thread, inside voxSynchronize, voxSpeaking,
 * voxSyncWait or voxGeneratePhonemes. Any answer other than DataProcessed
 * leaves the message unaccepted: it is offered again about 30 ms later. */
typedef int (*VoxCallback)(VoxHandle handle, int message, intptr_t lParam, void* data);

/* ---- Instances ----------------------------------------------------------- */

/* A new instance on the default language, output to the default audio
 * device; null on failure. */
VOX_API VoxHandle voxNew(void);
/* Ends the instance; always null. */
VOX_API VoxHandle voxDelete(VoxHandle handle);
/* Back to the state of voxNew; the callback stays registered. */
VOX_API VoxBool voxReset(VoxHandle handle);
/* Writes "5.0.2.6"; the buffer needs 16 bytes. */
VOX_API void voxVersion(char* buffer);
/* The status bit set; 128 for a null handle. */
VOX_API int voxProgStatus(VoxHandle handle);
/* The text of the last error, "" when none; the buffer needs 35 bytes. */
VOX_API void voxErrorMessage(VoxHandle handle, char* buffer);
VOX_API void voxClearErrors(VoxHandle handle);
/* Speaks `text` on the wave device at once, without an instance; blocks
 * until the speech has ended. */
VOX_API VoxBool voxSpeakText(const char* text, VoxBool annotations);
/* Starts speaking "1 2 3." with preset voice 1; does not wait. */
VOX_API VoxBool voxTestPhrase(VoxHandle handle);
/* Ignores its arguments; always 1. */
VOX_API VoxBool voxDialogBox(void* a, void* b, void* c, void* d, void* e);

/* ---- Parameters and voices ------------------------------------------------
 * Parameters 0..11, voices 0 (active), 1..8 (presets of the current
 * language, read-only), 9..16 (user voices), voice parameters 0..7. These
 * calls change the instance only; the values reach the engine with the next
 * text or index. */

VOX_API int voxGetParam(VoxHandle handle, int param);
/* The previous value, -1 when refused. */
VOX_API int voxSetParam(VoxHandle handle, int param, int value);
VOX_API VoxBool voxCopyVoice(VoxHandle handle, int voiceFrom, int voiceTo);
/* The buffer needs 31 bytes. */
VOX_API VoxBool voxGetVoiceName(VoxHandle handle, int voice, char* name);
VOX_API VoxBool voxSetVoiceName(VoxHandle handle, int voice, const char* name);
VOX_API int voxGetVoiceParam(VoxHandle handle, int voice, int param);
/* The previous value, -1 when refused. */
VOX_API int voxSetVoiceParam(VoxHandle handle, int voice, int param, int value);

/* ---- Text input and synthesis control ------------------------------------ */

VOX_API VoxBool voxAddText(VoxHandle handle, const char* text);
/* 1 for a null handle. */
VOX_API VoxBool voxInsertIndex(VoxHandle handle, int index);
VOX_API VoxBool voxSynthesize(VoxHandle handle);
VOX_API VoxBool voxSynthesizeFile(VoxHandle handle, const char* filename);
VOX_API VoxBool voxClearInput(VoxHandle handle);
VOX_API VoxBool voxGeneratePhonemes(VoxHandle handle, int size, char* buffer);
/* The last index reached; 0 for a null handle. */
VOX_API int voxGetIndex(VoxHandle handle);
VOX_API VoxBool voxStop(VoxHandle handle);
VOX_API VoxBool voxSpeaking(VoxHandle handle);
VOX_API VoxBool voxSynchronize(VoxHandle handle);
/* 1 when speech was still pending when the wait ended. */
VOX_API VoxBool voxSyncWait(VoxHandle handle, int timeoutMs);
VOX_API void voxSynchronizeSynth(VoxHandle handle);
VOX_API VoxBool voxPause(VoxHandle handle, VoxBool on);

/* ---- Output routing and notifications ------------------------------------ */

/* `size` in samples; register the callback first. */
VOX_API VoxBool voxSetOutputBuffer(VoxHandle handle, int size, int16_t* buffer);
VOX_API VoxBool voxSetOutputFilename(VoxHandle handle, const char* filename);
/* -1 is the system's default device. */
VOX_API VoxBool voxSetOutputDevice(VoxHandle handle, int device);
VOX_API void voxRegisterCallback(VoxHandle handle, VoxCallback callback, void* data);

/* ---- Dictionaries ----------------------------------------------------------
 * Volumes 0..2. Result codes: 0 success, 2 out of memory, 4 no entry,
 * 6 any other failure. Texts handed out belong to the library and stay valid
 * until the next call of the same kind. */

VOX_API VoxDictHandle voxNewDict(VoxHandle handle);
VOX_API VoxDictHandle voxGetDict(VoxHandle handle);
/* A null dictionary deactivates the instance's dictionaries. */
VOX_API int voxSetDict(VoxHandle handle, VoxDictHandle dict);
/* Always 0. */
VOX_API int voxDeleteDict(VoxHandle handle, VoxDictHandle dict);
VOX_API int voxLoadDict(VoxHandle handle, VoxDictHandle dict, int volume, const char* filename);
VOX_API int voxSaveDict(VoxHandle handle, VoxDictHandle dict, int volume, const char* filename);
VOX_API int voxUpdateDict(VoxHandle handle, VoxDictHandle dict, int volume, const char* key,
                          const char* translation);
VOX_API int voxDictFindFirst(VoxHandle handle, VoxDictHandle dict, int volume, const char** key,
                             const char** translation);
VOX_API int voxDictFindNext(VoxHandle handle, VoxDictHandle dict, int volume, const char** key,
                            const char** translation);
/* The translation of `key`, or null. */
VOX_API const char* voxDictLookup(VoxHandle handle, VoxDictHandle dict, int volume,
                                  const char* key);

/* ---- Logging ------------------------------------------------------------
 * The log is the file vox.dbg, present or not when the library is loaded;
 * these calls only leave their trace lines and change nothing. */

VOX_API void voxStartLogging(VoxHandle handle);
VOX_API void voxStopLogging(VoxHandle handle);
/* Always null. */
VOX_API char* voxGetLog(VoxHandle handle);
/* Traces the pointed-to value; always 0. */
VOX_API int voxGetIntLog(VoxHandle handle, int* value);

#ifdef __cplusplus
}
#endif

#endif /* ORB_SPEECH_VOX_H */
