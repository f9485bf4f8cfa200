/*
 * Tests DebugLog alone and through the library's load and unload steps. A missing vox.dbg must
 * stay missing, while an existing one gets the start line, prefixed messages and the end line,
 * written over its start, and the exported logging calls and entry-point traces must appear in
 * order. The tests read each file back line by line and strip each message's clock and thread
 * prefix with ParseTraceLine, which also checks the writing thread.
 */
#include "speech/config/debug_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/thread_id.h"
#include "speech/config/library_lifecycle.h"
#include "speech/testing/test_folder.h"
#include "speech/testing/trace_line.h"
#include "speech/vox.h"

namespace vox {
namespace {

// Binary mode keeps every byte, and getline splits at '\n' and drops it, so lines compare directly
// with kLogStartLine and kLogEndLine.
std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The message part of a trace line, after the clock count and the thread id;
// checks that the id is this thread's.
std::string Message(const std::string& line) {
  std::optional<TraceLine> parsed = ParseTraceLine(line);
  // A line without the clock and thread prefix is kept but marked, so comparing it with an
  // expected message fails visibly.
  if (!parsed) return "<unprefixed> " + line;
  EXPECT_EQ(parsed->thread, platform::CurrentThreadId()) << line;
  return parsed->message;
}

TEST(DebugLogTest, MissingFileIsNeverCreated) {
  TestFolder folder;
  DebugLog log;
  EXPECT_FALSE(log.Open(folder.File("vox.dbg")));
  EXPECT_FALSE(log.IsOn());
  // Write after a failed Open must do nothing; the exists check below shows that neither it nor
  // Close created the file.
  log.Write("voxNew");
  log.Close();
  EXPECT_FALSE(std::filesystem::exists(folder.File("vox.dbg")));
}

TEST(DebugLogTest, ExistingFileGetsPrefixedLinesBetweenStartAndEnd) {
  TestFolder folder;
  std::string path = folder.Write("vox.dbg", "");
  DebugLog log;
  ASSERT_TRUE(log.Open(path));
  // The expected "(nil)" below is how printf's %p prints a null pointer on this platform.
  log.Write("voxSetParam: hVOX=%p, param=%d, value=%d", static_cast<void*>(nullptr), 3, -7);
  const char* no_format = nullptr;
  // A null format is passed through a variable, and Write then logs the fixed text checked below.
  log.Write(no_format);
  log.Write("%s", "");
  log.Close();
  EXPECT_FALSE(log.IsOn());
  // After Close this line must not reach the file; the count of five lines proves it.
  log.Write("after close");

  std::vector<std::string> lines = Lines(path);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], kLogStartLine);
  EXPECT_EQ(Message(lines[1]), "voxSetParam: hVOX=(nil), param=3, value=-7");
  EXPECT_EQ(Message(lines[2]), "NULL FORMAT STRING");
  EXPECT_EQ(Message(lines[3]), "");
  EXPECT_EQ(lines[4], kLogEndLine);
}

TEST(DebugLogTest, WritesFromTheStartWithoutTruncating) {
  TestFolder folder;
  std::string old_tail(200, 'x');
  std::string path = folder.Write("vox.dbg", old_tail + "\n");
  DebugLog log;
  ASSERT_TRUE(log.Open(path));
  log.Close();
  std::vector<std::string> lines = Lines(path);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], kLogStartLine);
  EXPECT_EQ(lines[1], kLogEndLine);
  // The two new lines and their two newlines overwrite that many bytes of the 200 x's, and the
  // rest of the old line is still there as a third line, so nothing was truncated.
  EXPECT_EQ(lines[2], old_tail.substr(lines[0].size() + lines[1].size() + 2));
}

// Runs the library's load and unload steps with `folder` as the current
// directory, around `body`.
template <typename Body>
void WhileLoaded(const TestFolder& folder, const void* module, Body body) {
  // Only the load step runs inside `folder`, because Open takes the relative name vox.dbg; the
  // directory is restored before `body` runs.
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  LibraryLoaded(module);
  std::filesystem::current_path(previous);
  body();
  LibraryUnloading();
}

TEST(DebugLogTest, LoadUnloadAndLoggingExports) {
  TestFolder folder;
  std::string path = folder.Write("vox.dbg", "");
  int module_marker = 0;
  const void* module = &module_marker;
  // This value only appears in trace lines, where %p prints it as 0x1234.
  VoxHandle handle = reinterpret_cast<VoxHandle>(0x1234);
  WhileLoaded(folder, module, [&] {
    EXPECT_EQ(LibraryModule(), module);
    voxStartLogging(handle);
    voxStopLogging(nullptr);
    EXPECT_EQ(voxGetLog(handle), nullptr);
    int value = -42;
    EXPECT_EQ(voxGetIntLog(handle, &value), 0);
    EXPECT_EQ(voxGetIntLog(handle, nullptr), 0);
  });
  EXPECT_EQ(LibraryModule(), nullptr);

  std::vector<std::string> lines = Lines(path);
  std::vector<std::string> messages;
  // The first and last lines are the start and end markers, checked separately below.
  for (size_t i = 1; i + 1 < lines.size(); ++i) messages.push_back(Message(lines[i]));
  std::ostringstream module_text;
  module_text << module;
  const std::vector<std::string> expected = {
      "DllEntryPoint: hDllInstance=" + module_text.str() + ", fdwReason=DLL_PROCESS_ATTACH",
      "voxStartLogging: hVOX=0x1234",
      "RETURN voxStartLogging",
      "voxStopLogging: hVOX=(nil)",
      "RETURN voxStopLogging",
      "voxGetLog: hVOX=0x1234",
      "voxGetIntLog: hVOX=0x1234, int=-42",
      "voxGetIntLog: hVOX=0x1234, int=NULL",
      "DllEntryPoint: hDllInstance=" + module_text.str() + ", fdwReason=DLL_PROCESS_DETACH",
  };
  EXPECT_EQ(messages, expected);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.front(), kLogStartLine);
  EXPECT_EQ(lines.back(), kLogEndLine);
}

TEST(DebugLogTest, LoadWithoutLogFileWritesNothing) {
  TestFolder folder;
  WhileLoaded(folder, nullptr, [] {
    EXPECT_FALSE(ProcessLog().IsOn());
    voxStartLogging(nullptr);
  });
  // No vox.dbg existed, so the load must leave the folder exactly as empty as it was.
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(DebugLogTest, EntryReasonTexts) {
  EXPECT_STREQ(EntryReasonText(kProcessAttach), "DLL_PROCESS_ATTACH");
  EXPECT_STREQ(EntryReasonText(kThreadAttach), "DLL_THREAD_ATTACH");
  EXPECT_STREQ(EntryReasonText(kThreadDetach), "DLL_THREAD_DETACH");
  EXPECT_STREQ(EntryReasonText(kProcessDetach), "DLL_PROCESS_DETACH");
  // 7 is none of the four reasons, so it takes the default text.
  EXPECT_STREQ(EntryReasonText(7), "ERROR");
}

}  // namespace
}  // namespace vox
