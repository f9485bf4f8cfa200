#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "converter/dyna_link.h"
#include "encoder/lame_enc.h"

namespace {

// The encoder thread and the main thread may make their first call into the
// library at the same moment: one load, one pointer, no race.
TEST(DynaLinkThreads, ConcurrentFirstCallsAgreeOnOneEntryPoint) {
  converter::DynaLink library(std::string(ORB_BIN_DIR) + "/liblame_enc.so");
  converter::BoundFunction<BeCloseStreamFn> close_stream(library, "beCloseStream");
  std::vector<BeCloseStreamFn> seen(4);
  std::vector<std::thread> threads;
  for (auto& slot : seen)
    threads.emplace_back([&close_stream, &slot] {
      slot = close_stream.get();
      close_stream(nullptr);
    });
  for (auto& t : threads) t.join();
  for (auto fn : seen) EXPECT_EQ(fn, seen.front());
  EXPECT_NE(seen.front(), nullptr);
}

}  // namespace
