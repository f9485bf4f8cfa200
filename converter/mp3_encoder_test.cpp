/*
 * Runs Mp3Encoder against the real encoder library and checks the MP3 files it leaves in a
 * temporary folder made for each test. Each test binds the library and calls Initialise, then
 * follows the order the converter uses: BeginFile, then Encode and WriteEncoded for each speech
 * buffer, then Finish, with NewStream before every further file. The files are decoded again and
 * checked for sample rate, length and the share of the expected tone, and the tag is read back
 * from the last 128 bytes.
 */
#include "converter/mp3_encoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "encoder/decoded_mp3.h"
#include "platform/file_size_limit.h"
#include "platform/output_file.h"

namespace {

using converter::DynaLink;
using converter::EncodeOutcome;
using converter::Mp3Encoder;
using converter::Mp3Options;
using encoder_testing::DecodeMp3;
using encoder_testing::Tone;
using encoder_testing::ToneShare;

const std::string kEncoderLibrary = std::string(ORB_BIN_DIR) + "/liblame_enc.so";

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
std::vector<unsigned char> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Mp3EncoderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = encoder_testing::MakeTempFolder("mp3_encoder_test");
    ASSERT_FALSE(folder_.empty());
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Speaks `samples` into one MP3 file the way the encoder thread does: one
  // speech buffer at a time, each encoded and then written.
  std::string EncodeFile(Mp3Encoder& encoder, const std::vector<int16_t>& samples, int number) {
    std::string path = folder_ + "/" + std::to_string(number) + ".mp3";
    platform::OutputFile file;
    EXPECT_TRUE(file.Create(path));
    encoder.BeginFile(file, number);
    // With the 30 s buffer of the first test, its 441000 samples reach Encode as 330750 and then
    // 110250.
    const size_t buffer = encoder.sizes().buffer_samples;
    for (size_t at = 0; at < samples.size(); at += buffer) {
      size_t n = std::min(buffer, samples.size() - at);
      EXPECT_EQ(encoder.Encode(samples.data() + at, n).kind, EncodeOutcome::kOk);
      EXPECT_EQ(encoder.WriteEncoded(), 0);
    }
    // Finish flushes the encoder, appends the tag when tags are on and closes the file, so the
    // file must no longer be open afterwards.
    EXPECT_EQ(encoder.Finish(true), 0);
    EXPECT_FALSE(file.IsOpen());
    return path;
  }

  std::string folder_;
};

// Two texts' worth of files through one encoder: a new stream per file, and
// every file a complete MP3 stream that decodes to its own speech, ending in
// its own tag.
TEST_F(Mp3EncoderTest, EachFileIsAWholeStreamEndingInItsTag) {
  DynaLink library(kEncoderLibrary);
  // Speech at 11025 Hz resampled to 22050 Hz, 40 kbit/s, tag on, year 2026.
  Mp3Encoder encoder(library, {11025, 22050, 40, true, 2026});
  const auto& sizes = encoder.Initialise();
  EXPECT_EQ(sizes.chunk_samples, 576u);
  EXPECT_FALSE(encoder.format().expand_by_four);
  encoder.SetAlbum("capitolo");

  // 40 s of tone: more than one 30 s speech buffer.
  std::vector<int16_t> speech = Tone(500.0, 11025, 40 * 11025);
  std::string first = EncodeFile(encoder, speech, 299);
  // Finish closed the first file's stream, so the second file needs a fresh one.
  encoder.NewStream();
  std::string second = EncodeFile(encoder, Tone(700.0, 11025, 11025), 300);

  auto bytes = ReadAll(second);
  ASSERT_GT(bytes.size(), 128u);
  // The tag is the file's last 128 bytes; the album "capitolo" comes back with a capital first
  // letter at offset 63.
  std::string tag(bytes.end() - 128, bytes.end());
  EXPECT_EQ(tag.substr(0, 12), std::string("TAGTrack 300"));
  EXPECT_EQ(tag.substr(63, 9), std::string("Capitolo\0", 9));
  EXPECT_EQ(static_cast<unsigned char>(tag[126]), 44);
  EXPECT_EQ(static_cast<unsigned char>(tag[127]), 101);

  auto audio = DecodeMp3(first);
  ASSERT_TRUE(audio.ok) << audio.error;
  EXPECT_EQ(audio.sample_rate, 22050u);
  EXPECT_GE(audio.samples.size(), 40u * 22050);
  // The decoded sound may run past the input by less than two chunks of 576 samples, but never
  // falls short of it.
  EXPECT_LT(audio.samples.size(), 40u * 22050 + 2 * 576);
  EXPECT_GT(ToneShare(audio.samples, 22050, 500.0), 0.9);
  audio = DecodeMp3(second);
  ASSERT_TRUE(audio.ok) << audio.error;
  EXPECT_GT(ToneShare(audio.samples, 22050, 700.0), 0.9);
}

TEST_F(Mp3EncoderTest, ExpandingByFourFeedsTheEncoderFourTimesTheRate) {
  DynaLink library(kEncoderLibrary);
  // Resample -1 asks for expansion by four, so 8000 Hz speech reaches the encoder at 32000 Hz,
  // which the decoded rate confirms.
  Mp3Encoder encoder(library, {8000, -1, 48, false, 2026});
  encoder.Initialise();
  EXPECT_TRUE(encoder.format().expand_by_four);
  EXPECT_EQ(encoder.sizes().chunk_samples, 1152u);
  // Each buffer of 8000 Hz samples is expanded to four times its count before it is cut into
  // 1152-sample chunks.
  std::string path = EncodeFile(encoder, Tone(440.0, 8000, 2 * 8000), 1);

  auto audio = DecodeMp3(path);
  ASSERT_TRUE(audio.ok) << audio.error;
  EXPECT_EQ(audio.sample_rate, 32000u);
  EXPECT_GE(audio.samples.size(), 2u * 32000);
  EXPECT_LT(audio.samples.size(), 2u * 32000 + 2 * 1152);
  EXPECT_GT(ToneShare(audio.samples, 32000, 440.0), 0.9);
  auto bytes = ReadAll(path);
  EXPECT_NE(std::string(bytes.end() - 128, bytes.end() - 125), "TAG");  // tags off
}

// A full disk, played by a file-size limit in a child process: the write
// fails with the system's code, the message names the file, and the cut file
// is not left behind (nor given a tag).
TEST_F(Mp3EncoderTest, FailedWriteGivesTheWriteMessageAndLeavesNoCutFile) {
  const std::string path = folder_ + "/001.mp3";
  // The block runs in a child process so the file-size limit stays there; exit codes 1 to 4 name
  // the step that failed, and only 0 passes. Initialise comes before the limit is set because it
  // makes reaching the limit show up as a failed write.
  EXPECT_EXIT(
      {
        DynaLink library(kEncoderLibrary);
        Mp3Encoder encoder(library, {11025, 0, 32, true, 2026});
        encoder.Initialise();
        platform::OutputFile file;
        if (!file.Create(path) || platform::LimitFileSize(1000) != 0) std::exit(1);
        encoder.BeginFile(file, 1);
        std::vector<int16_t> speech = Tone(440.0, 11025, 11025);  // about 4 KB of MP3
        if (encoder.Encode(speech.data(), speech.size()).kind != EncodeOutcome::kOk) std::exit(2);
        int error = encoder.WriteEncoded();
        std::string message = converter::FileWriteError(path, error).what();
        if (message != "Errore durante la scrittura del file \"" + path + "\" (codice 27)") {
          std::fprintf(stderr, "%s\n", message.c_str());
          std::exit(3);
        }
        encoder.Finish(false);
        std::exit(std::filesystem::exists(path) ? 4 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

// Close on a file that BeginFile handed over deletes that file.
TEST_F(Mp3EncoderTest, ReleaseDeletesAnUnfinishedFile) {
  DynaLink library(kEncoderLibrary);
  Mp3Encoder encoder(library, {11025, 0, 32, false, 2026});
  encoder.Initialise();
  std::string path = folder_ + "/001.mp3";
  platform::OutputFile file;
  ASSERT_TRUE(file.Create(path));
  encoder.BeginFile(file, 1);
  encoder.Close();
  EXPECT_FALSE(std::filesystem::exists(path));
}

// The constructor only names the entry points; a missing library and a refused configuration both
// fail inside Initialise, and the latter reports the encoder's own result code.
TEST(Mp3EncoderErrors, UnusableLibraryOrRecordEndsAtSetUp) {
  DynaLink missing("/nonexistent/liblame_enc.so");
  Mp3Encoder without_library(missing, {11025, 0, 32, false, 2026});
  EXPECT_THROW(without_library.Initialise(), converter::EDLLoadLibError);

  DynaLink library(kEncoderLibrary);
  Mp3Encoder bad_rate(library, {11025, 96000, 32, false, 2026});  // rate the encoder refuses
  try {
    bad_rate.Initialise();
    FAIL() << "no error";
  } catch (const converter::ConverterError& e) {
    EXPECT_STREQ(e.what(), "Errore encoder MP3 (codice 2)");
  }
}

}  // namespace
