// The real speech path on the real speech library, with its deterministic
// test engine (every character becomes 11 samples at 11025 Hz) and the real
// encoder library: what reaches each MP3 file, and how failures end.
#include "converter/vox_speech.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "encoder/decoded_mp3.h"
#include "platform/output_file.h"

namespace {

namespace fs = std::filesystem;
using converter::ConverterError;
using converter::ConverterSettings;
using converter::VoxSpeech;

constexpr long kSamplesPerCharacter = 11;
constexpr long kFrame = 576;

class VoxSpeechTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = encoder_testing::MakeTempFolder("vox_speech_test");
    ASSERT_FALSE(folder_.empty());
    // A copy of the library whose vox.ini beside it gives the test engine to
    // the languages the converter asks for.
    fs::copy_file(std::string(ORB_BIN_DIR) + "/libvox.so", folder_ + "/libvox.so");
    std::ofstream ini(folder_ + "/vox.ini", std::ios::binary);
    for (const char* section : {"[2.0]", "[5.0]"})
      ini << section << "\r\nPath=" << ORB_BIN_DIR << "/test_engine.syn\r\n\r\n";
    ini.close();
    settings_.speech_library = folder_ + "/libvox.so";
    settings_.encoder_library = std::string(ORB_BIN_DIR) + "/liblame_enc.so";
    settings_.tail_pause.clear();
    settings_.verbosity = 0;
    settings_.bit_rate = 32;
    settings_.priority = converter::PriorityClass::kNormal;
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Speaks `text` into a new file numbered `number`; returns its path.
  std::string SpeakFile(VoxSpeech& speech, const std::string& text, int number) {
    const std::string path = folder_ + "/" + std::to_string(number) + ".mp3";
    platform::OutputFile file;
    EXPECT_TRUE(file.Create(path));
    speech.BeginFile(file, number);
    speech.Speak(text);
    speech.FinishFile();
    return path;
  }

  static long DecodedLength(const std::string& path) {
    const auto decoded = encoder_testing::DecodeMp3(path);
    EXPECT_TRUE(decoded.ok) << decoded.error;
    return static_cast<long>(decoded.samples.size());
  }

  ConverterSettings settings_;
  std::string folder_;
};

// A fragment of almost three speech buffers, then one far shorter than a
// buffer: both files hold all their samples (within the decoder's frame of
// padding), and each ends in its own tag.
TEST_F(VoxSpeechTest, EveryFragmentReachesItsOwnFile) {
  settings_.id3_tag = true;
  VoxSpeech speech(settings_, std::cout);
  speech.Open();
  const long buffer = speech.sizes().buffer_samples;
  speech.BeginText("capitolo");
  const std::string long_text((5 * buffer / 2) / kSamplesPerCharacter, 'a');
  const std::string first = SpeakFile(speech, long_text, 299);
  const std::string second = SpeakFile(speech, "poche parole", 300);
  speech.Close();

  const long first_expected = static_cast<long>(long_text.size()) * kSamplesPerCharacter;
  EXPECT_GE(DecodedLength(first), first_expected - kFrame);
  EXPECT_LE(DecodedLength(first), first_expected + 2 * kFrame);
  const long second_expected = 12 * kSamplesPerCharacter;
  EXPECT_GE(DecodedLength(second), second_expected - kFrame);
  EXPECT_LE(DecodedLength(second), second_expected + 3 * kFrame);

  std::ifstream in(second, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  ASSERT_GT(bytes.size(), 128u);
  const std::string tag = bytes.substr(bytes.size() - 128);
  EXPECT_EQ(tag.substr(0, 3), "TAG");
  EXPECT_EQ(tag.substr(3, 10), std::string("Track 300\0", 10));
  EXPECT_EQ(tag.substr(63, 9), std::string("Capitolo\0", 9));
  EXPECT_EQ(static_cast<unsigned char>(tag[126]), 44);
  EXPECT_EQ(static_cast<unsigned char>(tag[127]), 101);
}

// A write that fails while the library is still speaking: the synthesis is
// stopped, the fragment returns, and finishing the file reports the write.
TEST_F(VoxSpeechTest, WriteFailureStopsTheSynthesisAndEndsWithTheWriteMessage) {
  VoxSpeech speech(settings_, std::cout);
  speech.Open();
  const long buffer = speech.sizes().buffer_samples;
  // Through a link of the test's own: deleting the cut file removes the link.
  const std::string full = folder_ + "/001.mp3";
  fs::create_symlink("/dev/full", full);
  platform::OutputFile file;
  ASSERT_TRUE(file.Create(full));
  speech.BeginFile(file, 1);
  speech.Speak(std::string(6 * buffer / kSamplesPerCharacter, 'b'));
  try {
    speech.FinishFile();
    ADD_FAILURE() << "no error";
  } catch (const ConverterError& e) {
    EXPECT_STREQ(e.what(), ("Errore durante la scrittura del file \"" + full + "\" (codice 28)").c_str());
  }
  speech.Close();
  EXPECT_FALSE(fs::exists(fs::symlink_status(full)));
}

TEST_F(VoxSpeechTest, SetUpFailuresEndWithTheirMessages) {
  {
    settings_.speech_library = folder_ + "/manca.so";
    VoxSpeech speech(settings_, std::cout);
    try {
      speech.Open();
      ADD_FAILURE() << "no error";
    } catch (const ConverterError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("Impossibile caricare la libreria " + folder_ + "/manca.so, errore codice ", 0), 0u)
          << e.what();
    }
  }
  {
    // The encoder library in place of the speech library: no voxNew in it.
    settings_.speech_library = settings_.encoder_library;
    VoxSpeech speech(settings_, std::cout);
    try {
      speech.Open();
      ADD_FAILURE() << "no error";
    } catch (const ConverterError& e) {
      EXPECT_EQ(std::string(e.what()),
                "Impossibile trovare la funzione voxNew nella DLL " + settings_.encoder_library);
    }
  }
}

// A language without a module: the language parameter is refused and the
// run ends with the library's error.
TEST_F(VoxSpeechTest, RefusedParameterEndsWithTheEngineError) {
  settings_.language = 0x70000;
  VoxSpeech speech(settings_, std::cout);
  try {
    speech.Open();
    ADD_FAILURE() << "no error";
  } catch (const ConverterError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Errore dell'engine di sintesi vocale (codice ", 0), 0u) << e.what();
  }
}

// At verbosity 3 each accepted buffer prints the fragment's kilobytes of
// samples so far, on one console line.
TEST_F(VoxSpeechTest, VerbosityThreeCountsKilobytesOnOneLine) {
  settings_.verbosity = 3;
  std::ostringstream out;
  VoxSpeech speech(settings_, out);
  speech.Open();
  const long buffer = speech.sizes().buffer_samples;
  speech.BeginText("t");
  const std::string text((3 * buffer / 2) / kSamplesPerCharacter, 'c');
  SpeakFile(speech, text, 1);
  speech.Close();
  const long total = static_cast<long>(text.size()) * kSamplesPerCharacter;
  EXPECT_EQ(out.str(), std::to_string(buffer / 512) + "k\r" + std::to_string(total / 512) + "k\r");
}

}  // namespace
