// Debug-log lines of the parameter and voice exports: the entry line with the
// arguments, and the return line with the result (printf formats).
#pragma once

namespace vox {

// Each export has a pair of lines. The entry line takes the handle through TracedPointer for %p
// and the int arguments as %d, and the return line prints retval as %d. The tests compare this
// text exactly, so a changed format fails them.
inline constexpr char kTraceGetParam[] = "voxGetParam: hVOX=%p, param=%d";
inline constexpr char kTraceGetParamReturn[] = "RETURN voxGetParam: retval=%d";
inline constexpr char kTraceSetParam[] = "voxSetParam: hVOX=%p, param=%d, value=%d";
inline constexpr char kTraceSetParamReturn[] = "RETURN voxSetParam: retval=%d";
inline constexpr char kTraceCopyVoice[] = "voxCopyVoice: hVOX=%p, voiceFrom=%d, voiceTo=%d";
inline constexpr char kTraceCopyVoiceReturn[] = "RETURN voxCopyVoice: retval=%d";
// The name argument is logged as a pointer, so the text of a voice name never appears in the log.
inline constexpr char kTraceGetVoiceName[] = "voxGetVoiceName: hVOX=%p, voice=%d, name=%p";
inline constexpr char kTraceGetVoiceNameReturn[] = "RETURN voxGetVoiceName: retval=%d";
inline constexpr char kTraceSetVoiceName[] = "voxSetVoiceName: hVOX=%p, voice=%d, name=%p";
inline constexpr char kTraceSetVoiceNameReturn[] = "RETURN voxSetVoiceName: retval=%d";
inline constexpr char kTraceGetVoiceParam[] = "voxGetVoiceParam: hVOX=%p, voice=%d, param=%d";
inline constexpr char kTraceGetVoiceParamReturn[] = "RETURN voxGetVoiceParam: retval=%d";
// The format is split over two lines only for length; it is still one string.
inline constexpr char kTraceSetVoiceParam[] =
    "voxSetVoiceParam: hVOX=%p, voice=%d, param=%d, value=%d";
inline constexpr char kTraceSetVoiceParamReturn[] = "RETURN voxSetVoiceParam: retval=%d";

}  // namespace vox
