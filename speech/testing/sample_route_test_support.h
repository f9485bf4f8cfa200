// Routes an instance's speech into a client sample buffer straight through
// the synthesizer layer, with the instance's output fields set as the
// output exports set them (tests only).
#pragma once

#include <gtest/gtest.h>

#include "speech/instance/instance.h"
#include "speech/synth/synth_operations.h"

namespace vox {

inline void RouteToSampleBuffer(VoxHandle handle, int16_t* buffer, int samples) {
  ASSERT_EQ(voxDeleteAudioFormat2(handle->synthesizer), 0);
  SampleFormat format{0, 11025, 16};
  ASSERT_EQ(voxRegisterSampleBuffer2(handle->synthesizer, buffer, samples * 2, &format), 0);
  handle->outputMode = kOutputSamples;
  handle->sampleBuffer = buffer;
  handle->sampleBufferSize = samples;
}

}  // namespace vox
