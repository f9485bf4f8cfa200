/*
 * Tests the sound checks on files the lame encoder really writes. A three-second sine WAV is
 * encoded to a 32 kbit/s MP3, which is then decoded back to WAV; all three must count as whole,
 * and their lengths must agree. Halved copies of the MP3 and of the decoded WAV must count as
 * incomplete, as must an empty file, text under sound names and a file never written.
 */
#include "audio/sound_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "audio/lame_test_sound.h"
#include "audio/test_folder.h"
#include "platform/process_starter.h"

namespace audio {
namespace {

// The whole file as bytes; a file that cannot be opened gives an empty string.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Creates or truncates `path` and writes `bytes` unchanged, so the empty case leaves a zero-length
// file.
void WriteText(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Runs lame by its bare name and answers its exit code, or -2 when it could not be started. It
// waits for lame to end, so each output file is finished before it is checked.
int RunLame(const std::vector<std::string>& args) {
  platform::ProcessSpec spec;
  spec.argv = {"lame"};
  spec.argv.insert(spec.argv.end(), args.begin(), args.end());
  platform::Process lame;
  std::string error;
  if (!lame.Start(spec, error)) return -2;
  lame.Wait();
  return lame.ExitCode();
}

// Files lame really wrote, whole and cut: the checks must tell them apart
// and the lengths must agree with lame's own decoder.
TEST(SoundCheck, WholeAndCutFilesFromLame) {
  TestFolder folder;
  const std::string wav = folder.Write("tone.wav", SineWav(3.0));
  const std::string mp3 = folder.File("tone.mp3");
  const std::string back = folder.File("back.wav");
  ASSERT_EQ(RunLame({"--quiet", "-b", "32", wav, mp3}), 0);
  ASSERT_EQ(RunLame({"--quiet", "--decode", mp3, back}), 0);

  EXPECT_TRUE(SoundFileComplete(wav, wav));
  EXPECT_TRUE(SoundFileComplete(mp3, mp3));
  EXPECT_TRUE(SoundFileComplete(back, back));
  // The name given decides the kind (lame writes "x.mp3.part").
  EXPECT_TRUE(SoundFileComplete(mp3, "x.MP3"));

  ASSERT_TRUE(WavSeconds(wav) && Mp3Seconds(mp3) && WavSeconds(back));
  EXPECT_DOUBLE_EQ(*WavSeconds(wav), 3.0);
  // 576 samples at 16 kHz is 0.036 s, so the two lengths may differ by up to 0.072 s.
  const double frame = 576.0 / 16000;  // the longest frame lame may pick for this input
  EXPECT_NEAR(*Mp3Seconds(mp3), *WavSeconds(back), 2 * frame);
  EXPECT_NEAR(*Mp3Seconds(mp3), 3.0, 2 * frame);

  const std::string mp3_bytes = Read(mp3);
  const std::string wav_bytes = Read(back);
  // Each cut file's name also picks the kind it is checked as, so "raw.wav" is judged as a WAV and
  // "text.mp3" as an MP3.
  const struct {
    std::string name, bytes;
  } cut[] = {
      {"cut.mp3", mp3_bytes.substr(0, mp3_bytes.size() / 2)},
      {"cut.wav", wav_bytes.substr(0, wav_bytes.size() / 2)},
      {"empty.mp3", ""},
      {"text.mp3", "no sound here"},
      {"raw.wav", "no RIFF header at all"},
  };
  for (const auto& c : cut) {
    WriteText(folder.File(c.name), c.bytes);
    EXPECT_FALSE(SoundFileComplete(folder.File(c.name), c.name)) << c.name;
  }
  // Never written, so the check must also fail on a file that does not exist.
  EXPECT_FALSE(SoundFileComplete(folder.File("missing.mp3"), "missing.mp3"));
  EXPECT_FALSE(Mp3Seconds(folder.File("text.mp3")));
  EXPECT_FALSE(WavSeconds(folder.File("raw.wav")));
}

}  // namespace
}  // namespace audio
