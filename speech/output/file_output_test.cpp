/*
 * Writes a test tone through the file outputs that OpenAudioOutput builds, then reads each file
 * back with sox and compares the samples within a tolerance that suits the file's coding. Open and
 * WriteAll drive an output the way speech does: Ready first, then two writes, each followed by a
 * drain. The fixture skips every test when sox is missing and gives each test a folder for its
 * files. Further tests cover rewriting existing files, targets that must fail to open, marks that
 * fire at once, and a registry that shares one output among equal formats.
 */
#include "speech/output/file_output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "speech/common/synth_result.h"
#include "speech/output/output_kind.h"
#include "speech/testing/sox_reader.h"
#include "speech/testing/test_folder.h"

namespace vox {
namespace {

std::vector<int16_t> Tone(std::size_t count, int rate) {
  std::vector<int16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    samples[i] = static_cast<int16_t>(12000 * std::sin(2 * M_PI * 440 * static_cast<double>(i) / rate));
  }
  return samples;
}

// Uses EXPECT rather than ASSERT, so a wrong result is reported with its target and the test goes
// on; the returned pointer is null when opening failed.
std::unique_ptr<AudioOutput> Open(const AudioFormat& format, int expected = kSynthOk) {
  std::unique_ptr<AudioOutput> out;
  EXPECT_EQ(OpenAudioOutput(format, &out), expected) << format.target;
  return out;
}

// A failing ASSERT here ends only this helper, not the calling test.
void WriteAll(AudioOutput& out, const std::vector<int16_t>& samples) {
  ASSERT_EQ(out.Ready(), kSynthOk);
  // In pieces, as speech arrives, with a drain (end of a request) between.
  const std::size_t half = samples.size() / 2;
  ASSERT_TRUE(out.Write(nullptr, samples.data(), half));
  ASSERT_TRUE(out.Drain(nullptr));
  ASSERT_TRUE(out.Write(nullptr, samples.data() + half, samples.size() - half));
  ASSERT_TRUE(out.Drain(nullptr));
}

class FileOutputTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!SoxAvailable()) GTEST_SKIP() << "sox is not installed";
  }
  TestFolder folder_;
};

// The largest difference of a companded copy, relative to the sample: G.711
// keeps about 4 significant bits of mantissa.
void ExpectNear(const std::vector<int16_t>& got, const std::vector<int16_t>& want, double rel,
                int floor) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    // Example: with rel 1/16 and floor 16, a wanted 12000 may be off by 750 and a wanted 100 only
    // by 16.
    const double allowed = std::max<double>(floor, std::abs(want[i]) * rel);
    ASSERT_LE(std::abs(got[i] - want[i]), allowed) << "sample " << i;
  }
}

TEST_F(FileOutputTest, SoxReadsBackEveryKind) {
  const std::vector<int16_t> tone = Tone(5000, 11025);
  // Each case gives the sox type for the headerless raw files, the rate sox should report, and the
  // tolerance. 8-bit linear drops the low 8 bits, hence a floor of 256, and companded codes are
  // allowed 1/16 of the sample.
  const struct {
    const char* name;
    AudioFormat format;
    const char* soxType;
    int rate;
    double rel;
    int floor;
  } cases[] = {
      {"pcm16.wav", {0, 11025, 0, ""}, "", 11025, 0, 0},
      {"pcm8.wav", {2, 8000, 8, ""}, "", 8000, 0, 256},
      {"mulaw.wav", {3, 8000, 0, ""}, "", 8000, 1.0 / 16, 16},
      {"alaw.WAV", {4, 11025, 0, ""}, "", 11025, 1.0 / 16, 32},
      {"linear8.au", {0, 0, 0, ""}, "", 8000, 0, 256},
      {"linear16.snd", {0, 0, 0, ""}, "", 8000, 0, 0},
      {"mulaw.au", {3, 8000, 0, ""}, "", 8000, 1.0 / 16, 16},
      {"raw.rau", {0, 8000, 0, ""}, "ul", 8000, 1.0 / 16, 16},
      {"raw.ral", {0, 8000, 0, ""}, "al", 8000, 1.0 / 16, 32},
      {"other.txt", {0, 0, 0, ""}, "wav", 11025, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AudioFormat format = c.format;
    format.target = folder_.File(c.name);
    {
      // The inner scope destroys the output before sox reads the file.
      std::unique_ptr<AudioOutput> out = Open(format);
      ASSERT_TRUE(out);
      WriteAll(*out, tone);
    }
    const SoxReading back = ReadWithSox(format.target, c.soxType, c.rate);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.rate, c.rate);
    ExpectNear(back.samples, tone, c.rel, c.floor);
  }
}

TEST_F(FileOutputTest, ExistingFilesAreRewrittenFromTheirData) {
  const std::vector<int16_t> tone = Tone(3000, 8000);
  // A longer WAV first: the new one ends where its samples end.
  const AudioFormat wav{0, 8000, 16, folder_.File("again.wav")};
  WriteAll(*Open(wav), Tone(9000, 8000));
  WriteAll(*Open(wav), tone);
  // 3000 16-bit samples make 6000 bytes after the 44-byte header, so the file is cut down from the
  // longer first write.
  EXPECT_EQ(std::filesystem::file_size(wav.target), 44u + 6000);
  SoxReading back = ReadWithSox(wav.target);
  ASSERT_TRUE(back.ok);
  ExpectNear(back.samples, tone, 0, 0);

  // An existing AU file gives its own format: 16-bit at 8000 Hz here,
  // although 8 bits were asked for.
  const AudioFormat snd{0, 8000, 0, folder_.File("again.snd")};
  WriteAll(*Open(snd), Tone(100, 8000));
  std::unique_ptr<AudioOutput> au = Open(AudioFormat{0, 8000, 8, snd.target});
  EXPECT_EQ(au->Format().bits, 16);
  WriteAll(*au, tone);
  // Releases the output before sox reads the file.
  au.reset();
  back = ReadWithSox(snd.target);
  ASSERT_TRUE(back.ok);
  ExpectNear(back.samples, tone, 0, 0);
}

TEST_F(FileOutputTest, FilesThatCannotBeWrittenFailToOpen) {
  const std::string notWav = folder_.Write("text.wav", "This is no sound file at all.");
  // Starts with RIFF but is named .au, so it is judged by the AU header check, not the WAV one.
  const std::string notAu = folder_.Write("text.au", "RIFF and more text here, long enough.");
  const std::string empty = folder_.Write("empty.wav", "");
  Open(AudioFormat{0, 0, 0, notWav}, kSynthAudioOpenFailed);
  Open(AudioFormat{0, 0, 0, notAu}, kSynthAudioOpenFailed);
  Open(AudioFormat{0, 0, 0, folder_.File("no/such/folder/x.wav")}, kSynthAudioOpenFailed);
  // 12 bits is neither 8 nor 16.
  Open(AudioFormat{0, 11025, 12, folder_.File("twelve.wav")}, kSynthAudioOpenFailed);
  Open(AudioFormat{4, 8000, 0, folder_.File("alaw.au")}, kSynthAudioOpenFailed);
  // A file that fails is left as it was.
  EXPECT_EQ(std::filesystem::file_size(notWav), 29u);
  // An empty file is a new one.
  EXPECT_TRUE(Open(AudioFormat{0, 0, 0, empty}));
}

TEST_F(FileOutputTest, MarksFireAtOnceAndTheRegistrySharesEqualFormats) {
  std::unique_ptr<AudioOutput> out = Open(AudioFormat{0, 0, 0, folder_.File("m.wav")});
  int fired = 0;
  // A file output runs the callback inside Mark itself.
  out->Mark(this, [&] { ++fired; });
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(out->Pause(true));
  EXPECT_TRUE(out->Stop(this));
  EXPECT_FALSE(out->Failed());

  AudioOutputRegistry registry;
  registry.SetOpener(&OpenAudioOutput);
  const AudioFormat format{0, 0, 0, folder_.File("shared.wav")};
  std::shared_ptr<AudioOutput> a, b, c;
  ASSERT_EQ(registry.Acquire(format, &a), kSynthOk);
  ASSERT_EQ(registry.Acquire(format, &b), kSynthOk);
  // Same target but a different rate, so the registry builds a second output.
  ASSERT_EQ(registry.Acquire(AudioFormat{0, 8000, 0, format.target}, &c), kSynthOk);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // The first format asked for rate 0 and got the WAV default.
  EXPECT_EQ(a->Format().rate, 11025);
}

}  // namespace
}  // namespace vox
