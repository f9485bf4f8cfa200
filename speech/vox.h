/* The speech library's C interface (libvox.so).
 *
 * Every function is exported with C linkage under the name given here. A
 * VoxHandle is an instance made by voxNew and ended by voxDelete; it is
 * opaque to the client. A VoxBool is one byte, 1 = true.
 *
 * Each group of functions has its own section below; every call writes its
 * trace lines into vox.dbg when that file existed in the current directory
 * as the library was loaded.
 */
#ifndef ORB_SPEECH_VOX_H
#define ORB_SPEECH_VOX_H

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
