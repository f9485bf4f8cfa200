#include "audio/make_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

namespace audio {
namespace {

constexpr std::size_t kHeader = 46;

std::uint32_t Read32(const std::vector<unsigned char>& wav, std::size_t at) {
  return wav[at] | (wav[at + 1] << 8) | (wav[at + 2] << 16) |
         (static_cast<std::uint32_t>(wav[at + 3]) << 24);
}

std::vector<unsigned char> Samples(const std::vector<unsigned char>& wav) {
  return std::vector<unsigned char>(wav.begin() + kHeader, wav.end());
}

// Largest distance from the mid level 127 among samples [from, to).
int Peak(const std::vector<unsigned char>& samples, std::size_t from, std::size_t to) {
  int peak = 0;
  for (std::size_t i = from; i < to && i < samples.size(); ++i) {
    peak = std::max(peak, std::abs(samples[i] - 127));
  }
  return peak;
}

TEST(MakeSoundImage, HeaderOfThe880HzTone) {
  const std::vector<unsigned char> wav = MakeSoundImage(1, 880, 4);
  // 880 x 55 = 48400 Hz (0x0000BD10), 48400 / 33 = 1466 samples (0x05BA).
  const std::vector<unsigned char> expected = {
      'R', 'I', 'F', 'F', 0xE0, 0x05, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
      18, 0, 0, 0, 1, 0, 1, 0, 0x10, 0xBD, 0, 0, 0x10, 0xBD, 0, 0, 1, 0, 8, 0, 0, 0,
      'd', 'a', 't', 'a', 0xBA, 0x05, 0, 0};
  ASSERT_EQ(wav.size(), kHeader + 1466);
  EXPECT_EQ(std::vector<unsigned char>(wav.begin(), wav.begin() + kHeader), expected);
}

TEST(MakeSoundImage, RateAndLengthFollowTheRoundedFrequency) {
  struct Case {
    double hz;
    std::uint32_t rate;
    std::uint32_t samples;
  };
  for (const Case& c : {Case{440, 24200, 733}, Case{172.47, 9460, 286}, Case{4000, 220000, 6666},
                        Case{110, 6050, 183}, Case{109.5, 6050, 183}}) {
    SCOPED_TRACE(c.hz);
    const std::vector<unsigned char> wav = MakeSoundImage(2, c.hz, 4);
    ASSERT_EQ(wav.size(), kHeader + c.samples);
    EXPECT_EQ(Read32(wav, 24), c.rate);
    EXPECT_EQ(Read32(wav, 28), c.rate);
    EXPECT_EQ(Read32(wav, 4), 38 + c.samples);
    EXPECT_EQ(Read32(wav, 42), c.samples);
  }
}

TEST(MakeSoundImage, NoToneBelowOneHertzOrBeyondReason) {
  for (double hz : {0.0, 0.4, -880.0, 1e6, std::numeric_limits<double>::quiet_NaN(),
                    std::numeric_limits<double>::infinity()}) {
    EXPECT_TRUE(MakeSoundImage(1, hz, 4).empty()) << hz;
  }
  EXPECT_FALSE(MakeSound(1, 0.2, 4));
}

TEST(MakeSoundImage, EveryFormStaysWithinTheVolumeStep) {
  for (int volume = 1; volume <= 5; ++volume) {
    const int full = volume * 10 + 14;
    for (int form = 1; form <= 10; ++form) {
      const std::vector<unsigned char> samples = Samples(MakeSoundImage(form, 880, volume));
      const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
      EXPECT_GE(*low, 127 - full) << "form " << form << " volume " << volume;
      EXPECT_LE(*high, 127 + full) << "form " << form << " volume " << volume;
    }
  }
}

TEST(MakeSoundImage, OddFormsFadeAndEvenFormsSwell) {
  for (int form = 1; form <= 10; form += 2) {
    SCOPED_TRACE(form);
    const std::vector<unsigned char> odd = Samples(MakeSoundImage(form, 880, 4));
    const std::vector<unsigned char> even = Samples(MakeSoundImage(form + 1, 880, 4));
    const std::size_t end = odd.size();
    EXPECT_GT(Peak(odd, 0, 110), Peak(odd, end - 110, end));
    EXPECT_LT(Peak(even, 0, 110), Peak(even, end - 110, end));
  }
  // 440 Hz, form 2: the first envelope step is amplitude 1, below a whole
  // sample step, so the tone starts in silence.
  const std::vector<unsigned char> swell = Samples(MakeSoundImage(2, 440, 4));
  ASSERT_EQ(swell.size(), 733u);
  EXPECT_EQ(Peak(swell, 0, 22), 0);
  EXPECT_EQ(Peak(swell, 22, 44), 1);
}

TEST(MakeSoundImage, EnvelopeStepsBeforeEveryTwentySecondSample) {
  // Form 3 is a square of +-0.9 starting at full strength 54, lowered by one
  // before samples 0, 22, 44 ...; form 4 starts at 0, raised likewise.
  const std::vector<unsigned char> falling = Samples(MakeSoundImage(3, 880, 4));
  EXPECT_EQ(falling[0], 127 + 47);   // trunc(0.9 x 53)
  EXPECT_EQ(falling[21], 127 + 47);  // sin(2 pi 21/55) > 0, still 53
  EXPECT_EQ(falling[22], 127 + 46);  // trunc(0.9 x 52)
  EXPECT_EQ(falling[30], 127 - 46);  // second half of the period
  const std::vector<unsigned char> rising = Samples(MakeSoundImage(4, 880, 4));
  EXPECT_EQ(rising[22 * 9], 127 - 9);       // amplitude 10, sin(2 pi 198/55) < 0
  EXPECT_EQ(rising[22 * 60 + 5], 127 + 48);  // capped at 54 from step 54 on: trunc(48.6)

  // At the lowest step an odd form dies away: amplitude 24 is spent after 24
  // steps and then wavers between 0 and 1, which rounds to silence.
  const std::vector<unsigned char> quiet = Samples(MakeSoundImage(3, 880, 1));
  EXPECT_GT(Peak(quiet, 0, 22 * 23), 0);
  EXPECT_EQ(Peak(quiet, 22 * 23, quiet.size()), 0);
}

TEST(MakeSoundImage, ShapesOfTheFormPairs) {
  // The first two envelope steps (amplitude 53, then 52) of odd forms.
  struct Case {
    int form;
    std::vector<int> allowed;  // every sample is one of these, relative to 127
  };
  const std::vector<Case> cases = {
      {3, {47, -47, 46, -46}},
      {5, {-26, 26}},  // -0.5 above s = 0.5, else 0.5
      {9, {-53, 0, 53, -52, 52}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    const std::vector<unsigned char> samples = Samples(MakeSoundImage(c.form, 880, 4));
    for (std::size_t i = 0; i < 44; ++i) {
      const int value = samples[i] - 127;
      EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), value), c.allowed.end())
          << "sample " << i << " = " << value;
    }
  }
  // Form 7: 0.5 above s = 0.1, -0.5 around the crossing, the sine below.
  const std::vector<unsigned char> mixed = Samples(MakeSoundImage(7, 880, 4));
  EXPECT_EQ(mixed[0] - 127, -26);   // s = 0: -0.5 x 53
  EXPECT_EQ(mixed[5] - 127, 26);    // s = 0.54
  EXPECT_EQ(mixed[41] - 127, -51);  // s = -0.9994 at amplitude 52: the sine, trunc(-51.97)
}

TEST(MakeSoundImage, FormsOutsideTheRangeTakeTheNearest) {
  EXPECT_EQ(MakeSoundImage(0, 440, 4), MakeSoundImage(1, 440, 4));
  EXPECT_EQ(MakeSoundImage(12, 440, 4), MakeSoundImage(10, 440, 4));
  EXPECT_EQ(MakeSoundImage(1, 440, 9), MakeSoundImage(1, 440, 5));
}

TEST(MakeSound, PlaysOnTheNullDevice) {
  setenv("ORBALINE_ALSA_DEVICE", "null", 1);
  EXPECT_TRUE(MakeSound(1, 880, 4));
  EXPECT_TRUE(MakeSound(2, 4000, 4));
  EXPECT_TRUE(MakeSound(9, 110, 1));
  setenv("ORBALINE_ALSA_DEVICE", "no_such_alsa_device", 1);
  EXPECT_FALSE(MakeSound(1, 880, 4));
  unsetenv("ORBALINE_ALSA_DEVICE");
}

}  // namespace
}  // namespace audio
