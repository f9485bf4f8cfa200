// libvox.so as a client sees it: loaded by path, its log hooks run on load
// and unload, and nothing but the vox functions visible.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dynlib.h"
#include "speech/testing/test_folder.h"
#include "speech/testing/trace_line.h"
#include "speech/vox.h"

namespace vox {
namespace {

const std::string kLibrary = std::string(ORB_BIN_DIR) + "/libvox.so";

// Lines that do not parse as trace lines are kept whole, so the count covers every line in the
// file.
std::vector<std::string> Messages(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> messages;
  for (std::string line; std::getline(in, line);) {
    std::optional<TraceLine> trace = ParseTraceLine(line);
    messages.push_back(trace ? trace->message : line);
  }
  return messages;
}

// Loads the library with `folder` as the current directory.
void LoadIn(const TestFolder& folder, platform::DynamicLibrary& library) {
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  bool loaded = library.Open(kLibrary);
  std::filesystem::current_path(previous);
  ASSERT_TRUE(loaded) << library.ErrorText();
}

// A vox.dbg file in the working directory at load time makes the library log. The log must hold
// exactly five lines: the start banner, the attach entry, the voxGetIntLog call, the detach entry
// and the end banner.
TEST(VoxLibraryTest, LogWrittenFromLoadToUnload) {
  TestFolder folder;
  std::string log = folder.Write("vox.dbg", "");
  platform::DynamicLibrary library;
  LoadIn(folder, library);
  auto get_int_log = reinterpret_cast<int (*)(VoxHandle, int*)>(library.Symbol("voxGetIntLog"));
  ASSERT_NE(get_int_log, nullptr);
  // An arbitrary value, checked for being echoed in the logged call.
  int value = 17;
  EXPECT_EQ(get_int_log(nullptr, &value), 0);
  library.Close();

  std::vector<std::string> messages = Messages(log);
  ASSERT_EQ(messages.size(), 5u);
  EXPECT_EQ(messages[0], "---------------- START ------------------");
  EXPECT_EQ(messages[1].rfind("DllEntryPoint: hDllInstance=0x", 0), 0u) << messages[1];
  EXPECT_TRUE(messages[1].ends_with(", fdwReason=DLL_PROCESS_ATTACH")) << messages[1];
  EXPECT_EQ(messages[2], "voxGetIntLog: hVOX=(nil), int=17");
  // The detach line names the handle the attach line named.
  std::string handle = messages[1].substr(0, messages[1].find(','));
  EXPECT_EQ(messages[3], handle + ", fdwReason=DLL_PROCESS_DETACH");
  EXPECT_EQ(messages[4], "----------------  END  ------------------");
}

// Without a vox.dbg file, even an explicit voxStartLogging call leaves the folder empty.
TEST(VoxLibraryTest, NoLogFileNoneCreated) {
  TestFolder folder;
  platform::DynamicLibrary library;
  LoadIn(folder, library);
  auto start = reinterpret_cast<void (*)(VoxHandle)>(library.Symbol("voxStartLogging"));
  ASSERT_NE(start, nullptr);
  start(nullptr);
  library.Close();
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// A copy of the library in a folder without vox.ini (and no system file):
// voxNew fails, and the log that exists there tells each step.
TEST(VoxLibraryTest, NewWithoutConfigurationFailsAndTracesIt) {
  // A system-wide configuration would let voxNew succeed, so the test is skipped when one exists.
  if (std::filesystem::exists("/etc/vox/vox.ini")) GTEST_SKIP() << "/etc/vox/vox.ini exists";
  TestFolder folder;
  const std::string copy = folder.File("libvox.so");
  std::filesystem::copy_file(kLibrary, copy);
  const std::string log = folder.Write("vox.dbg", "");
  platform::DynamicLibrary library;
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  // Unlike LoadIn, the working directory stays changed until the library is closed, so voxNew also
  // runs inside the folder.
  ASSERT_TRUE(library.Open(copy)) << library.ErrorText();
  auto vox_new = reinterpret_cast<VoxHandle (*)()>(library.Symbol("voxNew"));
  ASSERT_NE(vox_new, nullptr);
  EXPECT_EQ(vox_new(), nullptr);
  library.Close();
  std::filesystem::current_path(previous);

  std::vector<std::string> messages = Messages(log);
  // Gives the position of message, or messages.size() when it is absent. So "< last" checks that a
  // message is present, and comparing positions checks their order.
  auto at = [&](const std::string& message) {
    return std::find(messages.begin(), messages.end(), message) - messages.begin();
  };
  const auto last = static_cast<std::ptrdiff_t>(messages.size());
  EXPECT_LT(at("voxNew"), last);
  EXPECT_LT(at("voxNew"), at("RETURN ERROR voxNew2: retval=-14"));
  EXPECT_LT(at("RETURN ERROR voxNew2: retval=-14"), at("RETURN ERROR voxNew: failed"));
  EXPECT_LT(at("RETURN ERROR voxNew: failed"), last);
}

TEST(VoxLibraryTest, ExportsOnlyTheVoxFunctions) {
  platform::DynamicLibrary library;
  ASSERT_TRUE(library.Open(kLibrary)) << library.ErrorText();
  // Every vox function listed must resolve from the library.
  for (const char* name :
       {"voxNew", "voxDelete", "voxReset", "voxVersion", "voxProgStatus", "voxErrorMessage",
        "voxClearErrors", "voxSpeakText", "voxTestPhrase", "voxGetParam", "voxSetParam",
        "voxCopyVoice", "voxGetVoiceName", "voxSetVoiceName", "voxGetVoiceParam",
        "voxSetVoiceParam", "voxAddText", "voxInsertIndex", "voxSynthesize", "voxSynthesizeFile",
        "voxClearInput", "voxGeneratePhonemes", "voxGetIndex", "voxStop", "voxSpeaking",
        "voxSynchronize", "voxSyncWait", "voxSynchronizeSynth", "voxPause", "voxSetOutputBuffer",
        "voxSetOutputFilename", "voxSetOutputDevice", "voxRegisterCallback", "voxNewDict",
        "voxGetDict", "voxSetDict", "voxDeleteDict", "voxLoadDict", "voxSaveDict",
        "voxUpdateDict", "voxDictFindFirst", "voxDictFindNext", "voxDictLookup", "voxDialogBox",
        "voxStartLogging", "voxStopLogging", "voxGetLog", "voxGetIntLog"})
    EXPECT_NE(library.Symbol(name), nullptr) << name;
  // Internal functions, C++ or C, stay inside.
  for (const char* name : {"_ZN3vox5TraceEPKcz", "_ZN3vox10ProcessLogEv",
                           "_ZN8platform15CurrentThreadIdEv", "_ZN3vox10ConfigText12FirstSectionEv"})
    EXPECT_EQ(library.Symbol(name), nullptr) << name;
}

}  // namespace
}  // namespace vox
