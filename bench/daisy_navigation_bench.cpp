// Instant reading jumps against a bare player: 300 mixed jumps (clip,
// section, heading, book start) on a copy of es-amis-ayuda through the
// reading keys' commands, each timed from the command to the sound moving
// past the jump's target, then the same targets on a bare media player
// (open, accurate seek, play), timed alike. Prints the median and the 95th
// percentile of both, their ratios (aim: 1.2 or less), and the longest
// single command call, which is how long the window's thread would not
// answer (aim: under 50 ms), beside the bare player's own open, seek and play
// and the jump's save of the resume clip.
// Usage: daisy_navigation_bench [jumps]   (ORBALINE_AUDIO_SINK defaults to
// "fakesink sync=true")
#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/daisy/teclas_daisy.h"
#include "app/dialogs/scripted_dialogs.h"
#include "audio/cue_service.h"
#include "platform/media_player.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Waits until the position passes `target`; the time since `from`.
template <typename Position>
double UntilPast(Clock::time_point from, long long target, Position position) {
  const auto limit = from + std::chrono::seconds(3);
  while (Clock::now() < limit) {
    if (position() > target) break;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return Ms(Clock::now() - from);
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5))];
}

struct Target {
  std::string path;
  long long ms;
};

}  // namespace

int main(int argc, char** argv) {
  const int jumps = argc > 1 ? std::atoi(argv[1]) : 300;
  setenv("ORBALINE_AUDIO_SINK", "fakesink sync=true", 0);
  setenv("ORBALINE_ALSA_DEVICE", "null", 0);
  const fs::path corpus = fs::path(ORB_SHARED_DIR) / "corpus/daisy/es-amis-ayuda";
  if (!fs::is_directory(corpus)) {
    std::fprintf(stderr, "no corpus at %s\n", corpus.c_str());
    return 77;
  }
  const fs::path work = fs::temp_directory_path() / ("daisy_navigation_" + std::to_string(getpid()));
  const fs::path library = work / "library";
  fs::create_directories(library);
  fs::copy(corpus, library / "es-amis-ayuda", fs::copy_options::recursive);
  for (const auto& entry : fs::recursive_directory_iterator(work))
    fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);

  audio::CueService cues{audio::CueSettings{}};
  app::ScriptedDialogs dialogs{{}};
  app::JoiningWaiter waiter;
  app::NoProgress progress;
  audio::DaisyPlayer player;
  daisy::ReadingState estado;
  app::AperturaDaisy apertura{estado, {dialogs, cues, waiter, player, {}, {}, library.string(), "", 1}};
  app::TeclasDaisy teclas{apertura, estado, app::FileOperationServices{dialogs, waiter, progress}};
  apertura.PrimeraTecla(0, "bench");
  if (estado.lists().clips() < 2) {
    std::fprintf(stderr, "the book did not open\n");
    return 1;
  }

  using app::Orden;
  const app::ComandoDaisy mix[] = {
      {Orden::kClipSiguiente},          {Orden::kClipAnterior},          {Orden::kSeccionSiguiente},
      {Orden::kSeccionAnterior},        {Orden::kEncabezamientoSiguiente, 2}, {Orden::kEncabezamientoAnterior, 2},
      {Orden::kEncabezamientoSiguiente, 3}, {Orden::kEncabezamientoAnterior, 3}, {Orden::kInicioLibro},
  };
  // The reading player is watched from a second thread while the command
  // runs (the command also saves the reading state once the sound has
  // started, and the sound does not wait for that): the first sample whose
  // file is the target and whose position is past the target's start.
  struct Sample {
    Clock::time_point at;
    std::string path;
    long long ms;
  };
  std::mutex samples_lock;
  std::vector<Sample> samples;
  std::atomic<bool> watching{true};
  std::thread watcher([&] {
    while (watching) {
      Sample sample{Clock::now(), player.Path(), player.Position()};
      {
        std::lock_guard<std::mutex> hold(samples_lock);
        samples.push_back(std::move(sample));
      }
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  });
  auto first_past = [&](const Target& t) -> std::optional<Clock::time_point> {
    std::lock_guard<std::mutex> hold(samples_lock);
    for (const Sample& s : samples)
      if (s.path == t.path && s.ms > t.ms) return s.at;
    return std::nullopt;
  };

  std::mt19937 random(25);
  std::vector<double> ours, bare, calls, bare_calls;
  platform::MediaPlayer plain;
  for (int i = 0; i < jumps; ++i) {
    const app::ComandoDaisy& c = mix[random() % std::size(mix)];
    player.Close();  // each jump opens its file, as the bare player does
    {
      std::lock_guard<std::mutex> hold(samples_lock);
      samples.clear();
    }
    const auto start = Clock::now();
    teclas.Ejecutar(c, 0, "bench");
    calls.push_back(Ms(Clock::now() - start));
    const auto place = estado.Clip(estado.current_clip());
    const Target next{place->sound_path, place->start_ms};
    const auto limit = Clock::now() + std::chrono::seconds(3);
    std::optional<Clock::time_point> past;
    while (!(past = first_past(next)) && Clock::now() < limit)
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    ours.push_back(Ms(past.value_or(Clock::now()) - start));
    player.Close();

    const auto bare_start = Clock::now();
    plain.Open(next.path);
    plain.Seek(next.ms);
    plain.Play();
    bare_calls.push_back(Ms(Clock::now() - bare_start));
    bare.push_back(UntilPast(bare_start, next.ms, [&] { return plain.Position(); }));
    plain.Close();
  }
  watching = false;
  watcher.join();
  // The part of a jump that writes the resume clip (flushed to disk).
  std::vector<double> saves;
  for (int i = 0; i < 50; ++i) {
    estado.set_current_clip(i % 2);  // a new value each time, as after a jump
    const auto start = Clock::now();
    estado.SaveReadingState();
    saves.push_back(Ms(Clock::now() - start));
  }
  const double longest_call = Percentile(calls, 1.0);
  fs::remove_all(work);

  const double m_ours = Percentile(ours, 0.5), m_bare = Percentile(bare, 0.5);
  const double p_ours = Percentile(ours, 0.95), p_bare = Percentile(bare, 0.95);
  std::printf("%d jumps, command to sound past the target (ms)\n", jumps);
  std::printf("  reading keys: median %.1f  95th %.1f\n", m_ours, p_ours);
  std::printf("  bare player:  median %.1f  95th %.1f\n", m_bare, p_bare);
  std::printf("  ratio: median %.2f  95th %.2f (aim <= 1.2)\n", m_ours / m_bare, p_ours / p_bare);
  std::printf("  command call (window thread busy): median %.1f  95th %.1f  longest %.1f ms (aim < 50)\n",
              Percentile(calls, 0.5), Percentile(calls, 0.95), longest_call);
  std::printf("  bare open + seek + play call:     median %.1f  95th %.1f  longest %.1f ms\n",
              Percentile(bare_calls, 0.5), Percentile(bare_calls, 0.95), Percentile(bare_calls, 1.0));
  std::printf("  of which saving the resume clip:  median %.1f  95th %.1f  longest %.1f ms\n",
              Percentile(saves, 0.5), Percentile(saves, 0.95), Percentile(saves, 1.0));
  return 0;
}
