/*
 * Tests the target rules of output_kind: which targets are device numbers, which extension picks
 * which file kind, and the rate and bits each kind fills in.
 */
#include "speech/output/output_kind.h"

#include <gtest/gtest.h>

namespace vox {
namespace {

TEST(OutputKindTest, NumbersNameDevices) {
  // The edge cases: "0x.wav" starts with 0 and is device 0, "12.wav" is device 12 by its leading
  // number, and "-0" reads as zero without a leading 0, so it is a file.
  const struct {
    const char* target;
    std::optional<int> device;
  } cases[] = {{"-1", -1}, {"0", 0}, {"3", 3}, {"007", 7}, {"0x.wav", 0},
               {"12.wav", 12}, {"a.wav", std::nullopt}, {"", std::nullopt},
               {"-0", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(DeviceNumberOf(c.target), c.device) << c.target;
}

TEST(OutputKindTest, ExtensionChoosesTheFileKind) {
  // Case does not matter and only the text after the last point counts; unknown, longer, nested or
  // empty extensions fall back to WAV.
  const struct {
    const char* path;
    OutputKind kind;
  } cases[] = {{"/t/a.wav", OutputKind::kWav},  {"/t/a.AU", OutputKind::kAu},
               {"/t/a.Snd", OutputKind::kSnd},  {"/t/a.ral", OutputKind::kRal},
               {"/t/a.RAU", OutputKind::kRau},  {"/t/a.mp3", OutputKind::kWav},
               {"/t/noextension", OutputKind::kWav}, {"/t/a.au.txt", OutputKind::kWav},
               {"/t/a.wave", OutputKind::kWav}, {"/t/a.", OutputKind::kWav}};
  for (const auto& c : cases) EXPECT_EQ(FileKindOf(c.path), c.kind) << c.path;
  EXPECT_EQ(KindOf("-1"), OutputKind::kDevice);
}

TEST(OutputKindTest, DefaultsOfTheKind) {
  // Zero rate and bits take the kind's defaults, given values are kept, the empty target becomes
  // "0", and encoding 0 comes back linear.
  const struct {
    AudioFormat in;
    int rate, bits;
    const char* target;
  } cases[] = {
      {{0, 0, 0, "x.wav"}, 11025, 16, "x.wav"}, {{0, 0, 0, "x.au"}, 8000, 8, "x.au"},
      {{0, 0, 0, "x.snd"}, 8000, 16, "x.snd"},  {{0, 0, 0, "x.ral"}, 8000, 8, "x.ral"},
      {{0, 0, 0, "x.rau"}, 8000, 8, "x.rau"},   {{0, 0, 0, "-1"}, 11025, 16, "-1"},
      {{0, 0, 0, ""}, 11025, 16, "0"},          {{0, 8000, 8, "x.wav"}, 8000, 8, "x.wav"},
  };
  for (const auto& c : cases) {
    const AudioFormat out = WithDefaults(c.in);
    EXPECT_EQ(out.rate, c.rate) << c.in.target;
    EXPECT_EQ(out.bits, c.bits) << c.in.target;
    EXPECT_EQ(out.target, c.target);
    EXPECT_EQ(out.encoding, kEncodingLinear);
  }
}

}  // namespace
}  // namespace vox
