// The calls the converter makes into the speech library, in order, as the
// library's own trace (vox.dbg) records them. A process of its own: the
// trace is opened when the library is loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "converter/vox_speech.h"
#include "converter/test_folder.h"
#include "platform/output_file.h"

namespace {

using converter::ConverterSettings;
using converter::TestFolder;
using converter::VoxSpeech;

// The entry lines of the exports the converter calls, without clock,
// thread and handle: "voxSetParam: param=9, value=131072".
std::vector<std::string> EntryLines(const std::string& log_path) {
  static const std::set<std::string> kExports = {
      "voxNew", "voxDelete", "voxSetParam", "voxCopyVoice", "voxSetVoiceParam",
      "voxRegisterCallback", "voxSetOutputBuffer", "voxAddText", "voxSynthesize",
      "voxSynchronize", "voxStop", "voxProgStatus", "voxErrorMessage"};
  std::ifstream in(log_path);
  std::vector<std::string> calls;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // "<clock> <thread id> <message>"
    const size_t first = line.find(' ');
    const size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
    if (second == std::string::npos) continue;
    std::string call = line.substr(second + 1);
    if (!kExports.contains(call.substr(0, call.find(':')))) continue;
    const size_t handle = call.find("hVOX=");
    if (handle != std::string::npos) {
      const size_t end = call.find(", ", handle);
      call.erase(handle, end == std::string::npos ? std::string::npos : end + 2 - handle);
    }
    calls.push_back(call);
  }
  return calls;
}

// Voice 3 with "*" for pitch, speed and volume: the only voice call is the
// copy of voice 3 to voice 0.
TEST(VoxCallOrderTest, OpeningSetsEveryParameterInOrderAndSpeakingWrapsThePauses) {
  TestFolder folder;
  std::ofstream(folder / "vox.dbg").close();
  // A copy of the library with a vox.ini of the test's own beside it.
  std::filesystem::copy_file(std::string(ORB_BIN_DIR) + "/libvox.so", folder / "libvox.so");
  std::ofstream(folder / "vox.ini") << "[2.0]\r\nPath=" << ORB_BIN_DIR << "/test_engine.syn\r\n\r\n";

  ConverterSettings settings;
  settings.speech_library = folder / "libvox.so";
  settings.encoder_library = std::string(ORB_BIN_DIR) + "/liblame_enc.so";
  settings.language = 0x20000;
  settings.voice = 3;
  settings.pitch = -1;  // "*": the voice's own value
  settings.speed = -1;
  settings.volume = -1;
  settings.head_pause = converter::PauseAnnotation(300) + "\r\n";
  settings.verbosity = 0;
  settings.priority = converter::PriorityClass::kNormal;
  int buffer = 0;
  {
    VoxSpeech speech(settings, std::cout);
    speech.Open();
    buffer = static_cast<int>(speech.sizes().buffer_samples);
    speech.BeginText("t");
    platform::OutputFile file;
    ASSERT_TRUE(file.Create(folder / "001.mp3"));
    speech.BeginFile(file, 1);
    speech.Speak("hola");
    speech.FinishFile();
    speech.Close();
  }

  const std::vector<std::string> calls = EntryLines(folder / "vox.dbg");
  const std::vector<std::string> expected = {
      "voxNew",
      "voxSetParam: param=9, value=131072",
      "voxSetParam: param=5, value=1",
      "voxSetParam: param=3, value=1",
      "voxSetParam: param=10, value=0",
      "voxSetParam: param=8, value=1",
      "voxCopyVoice: voiceFrom=3, voiceTo=0",
      "voxRegisterCallback: callback=",
      "voxSetOutputBuffer: size=" + std::to_string(buffer) + ", buffer=",
      "voxSetParam: param=1, value=1",
      "voxAddText: text=",
      "voxSetParam: param=1, value=0",
      "voxAddText: text=",  // the fragment
      "voxSetParam: param=1, value=1",  // the default tail pause
      "voxAddText: text=",
      "voxSetParam: param=1, value=0",
      "voxSynthesize",
      "voxSynchronize",
      "voxDelete",
  };
  ASSERT_EQ(calls.size(), expected.size()) << ::testing::PrintToString(calls);
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(calls[i].rfind(expected[i], 0), 0u) << i << ": " << calls[i];
}

}  // namespace
