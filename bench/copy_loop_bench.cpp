// The copy loop on one file, ticked as often as an event loop would run:
// prints the wall time of the whole copy and the longest time one tick kept
// the caller (the window's thread) busy.
// Usage: copy_loop_bench <source> <target>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "app/dispatch/copy_loop.h"
#include "bench/counted_tones.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: copy_loop_bench <source> <target>\n");
    return 2;
  }
  using Clock = std::chrono::steady_clock;
  bench::CountedTones cues;
  app::BucleCopia loop(app::ServiciosCopia{cues, 1, {}, {}, {}});
  loop.Empezar({std::string(argv[1]) + "|" + argv[2]});
  std::string button;
  Clock::duration longest{};
  const auto start = Clock::now();
  for (;;) {
    const auto tick_start = Clock::now();
    const bool ended = loop.Tick(button);
    longest = std::max(longest, Clock::now() - tick_start);
    if (ended) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  std::printf("%.0f %.2f %zu\n", ms(Clock::now() - start), ms(longest), loop.Fallos().size());
  return loop.Fallos().empty() ? 0 : 1;
}
