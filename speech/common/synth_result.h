// Result codes of the synthesizer layer: 0 success, negative failures.
#pragma once

namespace vox {

enum SynthResult : int {
  kSynthOk = 0,
  kSynthSystemError = -1,
  kSynthNoResources = -2,      // allocation failed or a queue is full
  kSynthBadArgument = -3,      // null or invalid argument
  kSynthAudioOpenFailed = -4,
  kSynthBadSampleFormat = -5,
  kSynthOutOfRange = -6,       // item or value out of range
  kSynthBadCodeSet = -7,
  kSynthBadSynthMode = -8,
  kSynthBusy = -9,             // synthesis in progress
  kSynthAudioFormatSet = -10,
  kSynthSampleBufferSet = -11,
  kSynthPhonemeBufferSet = -12,
  kSynthAudioDeviceBusy = -13,
  kSynthNoModule = -14,        // no engine module for the language
  kSynthEngineRefused = -15,
  kSynthAudioRefused = -16,    // the audio output refused to pause or stop
};

// States answered by the waiting and polling operations.
enum SynthState : int {
  kStatePaused = 1,
  kStateIdle = 2,      // nothing pending
  kStateBusy = 3,
  kStateFinished = 4,  // the last request has just ended
};

}  // namespace vox
