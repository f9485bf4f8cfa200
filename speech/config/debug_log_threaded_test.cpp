/*
 * Checks DebugLog under concurrent use. Six threads write 400 long lines each, and every line must
 * come out whole, each writer's lines in their own order under one thread id. A Close that races a
 * writer must still leave the end line last. Lines are read back and parsed with ParseTraceLine.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "speech/config/debug_log.h"
#include "speech/testing/test_folder.h"
#include "speech/testing/trace_line.h"

namespace vox {
namespace {

TEST(DebugLogThreadedTest, ConcurrentWritersNeverInterleave) {
  constexpr int kWriters = 6;
  constexpr int kLines = 400;
  TestFolder folder;
  std::string path = folder.Write("vox.dbg", "");
  DebugLog log;
  ASSERT_TRUE(log.Open(path));
  // The 120 dots lengthen each line, so unserialised writes would be more likely to split lines.
  const std::string padding(120, '.');
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w)
    writers.emplace_back([&, w] {
      for (int i = 0; i < kLines; ++i) log.Write("writer %d line %d %s", w, i, padding.c_str());
    });
  for (std::thread& t : writers) t.join();
  log.Close();

  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Six writers with 400 lines each give 2400 message lines, plus the start and end lines, 2402 in
  // all.
  ASSERT_EQ(lines.size(), size_t{kWriters * kLines + 2});
  EXPECT_EQ(lines.front(), kLogStartLine);
  EXPECT_EQ(lines.back(), kLogEndLine);

  std::map<int, unsigned long> thread_of_writer;
  std::vector<int> next_line(kWriters, 0);
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    std::optional<TraceLine> parsed = ParseTraceLine(lines[i]);
    ASSERT_TRUE(parsed) << lines[i];
    int writer = -1, line = -1, end = 0;
    // %n records where the padding starts and is not counted in sscanf's result, so 2 means both
    // numbers were read.
    ASSERT_EQ(std::sscanf(parsed->message.c_str(), "writer %d line %d %n", &writer, &line, &end), 2)
        << lines[i];
    ASSERT_TRUE(writer >= 0 && writer < kWriters) << lines[i];
    // Mixed output from two writers would damage the padding or the numbers of some line.
    EXPECT_EQ(parsed->message.substr(end), padding) << lines[i];
    // Each writer's lines come in its own order, all with its own thread id.
    EXPECT_EQ(line, next_line[writer]++);
    auto [it, first] = thread_of_writer.emplace(writer, parsed->thread);
    if (!first) {
      EXPECT_EQ(it->second, parsed->thread);
    }
  }
  // All six writers must appear, each under one stable thread id.
  EXPECT_EQ(thread_of_writer.size(), size_t{kWriters});
}

TEST(DebugLogThreadedTest, CloseWhileOthersWrite) {
  TestFolder folder;
  std::string path = folder.Write("vox.dbg", "");
  DebugLog log;
  ASSERT_TRUE(log.Open(path));
  std::thread writer([&] {
    for (int i = 0; i < 2000; ++i) log.Write("line %d", i);
  });
  // Close may land before, during or after the writer's lines; in every case nothing may follow
  // the end line.
  log.Close();
  writer.join();

  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.front(), kLogStartLine);
  EXPECT_EQ(lines.back(), kLogEndLine);  // nothing written after the end line
}

}  // namespace
}  // namespace vox
