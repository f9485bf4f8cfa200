/*
 * Streams sine waves through the resampler in uneven chunks, as speech arrives, then flushes. The
 * tests check duration and energy after conversion, filtering of tones above the new Nyquist
 * frequency, a clean restart after Flush, identical output regardless of earlier streams, and
 * pass-through at equal rates.
 */
#include "engines/espeak/resampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace engines::espeak {
namespace {

// Amplitude 10000, whose RMS is 10000/√2 ≈ 7071, the value the energy check expects.
std::vector<int16_t> Sine(double hz, int rate, size_t count) {
  std::vector<int16_t> s(count);
  for (size_t i = 0; i < count; ++i)
    s[i] = static_cast<int16_t>(10000 * std::sin(2 * std::numbers::pi * hz * i / rate));
  return s;
}

// skip leaves out the filter's start-up samples.
double Rms(const std::vector<int16_t>& s, size_t skip = 0) {
  double sum = 0;
  for (size_t i = skip; i < s.size(); ++i) sum += double(s[i]) * s[i];
  return s.size() > skip ? std::sqrt(sum / (s.size() - skip)) : 0;
}

// Streams `in` in uneven chunks and flushes, as speech arrives.
std::vector<int16_t> Stream(Resampler& r, const std::vector<int16_t>& in) {
  std::vector<int16_t> all, out;
  for (size_t at = 0; at < in.size();) {
    // Chunks of 700 to 1012 samples, varying with the position, so block boundaries fall unevenly.
    const size_t n = std::min<size_t>(in.size() - at, 700 + at % 313);
    r.Process(in.data() + at, n, out);
    all.insert(all.end(), out.begin(), out.end());
    at += n;
  }
  r.Flush(out);
  all.insert(all.end(), out.begin(), out.end());
  return all;
}

TEST(ResamplerTest, KeepsDurationAndSpeechBandEnergy) {
  for (int rate : {8000, 11025}) {
    Resampler r(22050, rate);
    ASSERT_TRUE(r.Ok());
    const std::vector<int16_t> out = Stream(r, Sine(1000, 22050, 22050));
    // One second at 22050 Hz must come out as one second at the new rate, within 2 samples.
    EXPECT_NEAR(double(out.size()), rate, 2) << rate;
    EXPECT_NEAR(Rms(out, 200), 7071, 150) << rate;
  }
}

TEST(ResamplerTest, RemovesWhatTheNewRateCannotCarryAndRestartsCleanly) {
  Resampler r(22050, 8000);
  // 5000 Hz is above 8000 Hz's Nyquist frequency: dropping samples would fold
  // it back as a loud alias; a real resampler filters it out.
  EXPECT_LT(Rms(Stream(r, Sine(5000, 22050, 22050)), 200), 200);
  // Reused after Flush: 11025 input samples, half a second, must give 4000 samples at 8000 Hz.
  const std::vector<int16_t> again = Stream(r, Sine(500, 22050, 11025));
  EXPECT_NEAR(double(again.size()), 4000, 2);
}

TEST(ResamplerTest, SameSpeechComesOutIdenticalAfterOtherSpeech) {
  // Each request's audio must not depend on what the engine spoke before it.
  std::vector<int16_t> speech = Sine(180, 22050, 30011);
  const std::vector<int16_t> overtone = Sine(2300, 22050, speech.size());
  for (size_t i = 0; i < speech.size(); ++i) speech[i] = speech[i] / 2 + overtone[i] / 3;
  for (int rate : {8000, 11025}) {
    Resampler alone(22050, rate);
    Resampler after(22050, rate);
    // The second resampler has already streamed other audio; the outputs must still match sample
    // for sample.
    Stream(after, Sine(700, 22050, 17003));
    EXPECT_EQ(Stream(alone, speech), Stream(after, speech)) << rate;
  }
}

TEST(ResamplerTest, SameRatePassesThrough) {
  Resampler r(22050, 22050);
  std::vector<int16_t> out;
  const int16_t in[] = {1, -2, 3};
  r.Process(in, 3, out);
  EXPECT_EQ(out, (std::vector<int16_t>{1, -2, 3}));
  r.Flush(out);
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace engines::espeak
