// Collects the trace lines the process's log receives while it lives (tests
// only): the log is pointed at vox.dbg in the test's folder.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "speech/config/debug_log.h"
#include "speech/testing/test_folder.h"
#include "speech/testing/trace_line.h"

namespace vox {

class TraceCapture {
 public:
  explicit TraceCapture(const TestFolder& folder) : path_(folder.Write("vox.dbg", "")) {
    ProcessLog().Open(path_);
  }
  ~TraceCapture() { ProcessLog().Close(); }

  // Ends the capture; the messages written, without clock and thread.
  std::vector<std::string> Messages() {
    ProcessLog().Close();
    std::vector<std::string> messages;
    std::ifstream in(path_);
    for (std::string line; std::getline(in, line);) {
      if (std::optional<TraceLine> trace = ParseTraceLine(line)) messages.push_back(trace->message);
    }
    return messages;
  }

 private:
  std::string path_;
};

// Whether `line` is `pattern`, where each "*" of the pattern stands for any run.
inline bool MatchesLine(std::string_view line, std::string_view pattern) {
  const std::size_t star = pattern.find('*');
  if (star == std::string_view::npos) return line == pattern;
  if (line.substr(0, star) != pattern.substr(0, star)) return false;
  const std::string_view rest = pattern.substr(star + 1);
  for (std::size_t from = star; from <= line.size(); ++from) {
    if (MatchesLine(line.substr(from), rest)) return true;
  }
  return false;
}

// True when `lines` holds `wanted` in that order (other lines may come between).
inline testing::AssertionResult HasInOrder(const std::vector<std::string>& lines,
                                           const std::vector<std::string>& wanted) {
  std::size_t next = 0;
  for (const std::string& line : lines) {
    if (next < wanted.size() && MatchesLine(line, wanted[next])) ++next;
  }
  if (next == wanted.size()) return testing::AssertionSuccess();
  std::string all;
  for (const std::string& line : lines) all += "\n  " + line;
  return testing::AssertionFailure() << "missing \"" << wanted[next] << "\" in:" << all;
}

}  // namespace vox
