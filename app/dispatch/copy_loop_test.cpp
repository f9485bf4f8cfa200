#include "app/dispatch/copy_loop.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "app/dispatch/test_doubles.h"
#include "app/files/test_folder.h"
#include "platform/file_copy.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class CopyLoopTest : public ::testing::Test {
 protected:
  CopyLoopTest()
      : carpetas_(CarpetasDeTrabajoEn(dir_ / "prog")),
        loop_(ServiciosCopia{cues_, 3, carpetas_, [this] { return now_; }, {}}) {
    fs::create_directories(carpetas_.voz);
    fs::create_directories(dir_ / "destino");
  }

  // Ticks until the list is done, letting each copy end between ticks;
  // answers the number of ticks.
  int RunToEnd() {
    int ticks = 1;
    while (!loop_.Tick(boton_)) {
      buttons_.push_back(boton_);
      loop_.Esperar();
      ++ticks;
    }
    return ticks;
  }

  TestFolder dir_;
  CarpetasDeTrabajo carpetas_;
  RecordingCues cues_;
  uint64_t now_ = 0;
  BucleCopia loop_;
  std::string boton_;
  std::vector<std::string> buttons_;
};

TEST_F(CopyLoopTest, ToneRisesAQuarterSemitonePerFileAndFallsBackAfterTheTop) {
  constexpr int kFiles = 222;
  std::vector<std::string> lines;
  for (int i = 0; i < kFiles; ++i) {
    const std::string name = "f" + std::to_string(i) + ".mp3";
    lines.push_back(dir_.Write("libro/" + name, "sonido " + std::to_string(i)) + "|" + (dir_ / ("destino/" + name)));
  }
  loop_.Empezar(lines);
  EXPECT_EQ(RunToEnd(), kFiles + 1);  // one file a tick, then the tick that finds the end
  EXPECT_FALSE(loop_.Activo());

  ASSERT_EQ(cues_.progress_hz.size(), size_t{kFiles});
  EXPECT_EQ(cues_.last_wave_form, 3);
  EXPECT_NEAR(cues_.progress_hz[0], 170.0, 0.005);
  EXPECT_NEAR(cues_.progress_hz[1], 172.47, 0.005);
  EXPECT_NEAR(cues_.progress_hz[2], 174.98, 0.005);
  int top = -1;
  for (int i = 0; i < kFiles && top < 0; ++i) {
    if (cues_.progress_hz[i] >= 4000) top = i;
  }
  ASSERT_GT(top, 200);
  ASSERT_LT(top + 1, kFiles);
  EXPECT_NEAR(cues_.progress_hz[top + 1], 172.47, 0.005);  // back near the start
  EXPECT_NEAR(cues_.progress_hz[48] / cues_.progress_hz[0], 2.0, 0.001);  // an octave every 48 files

  ASSERT_EQ(buttons_.size(), size_t{kFiles});
  EXPECT_EQ(buttons_.front(), "1 de 222");
  EXPECT_EQ(buttons_.back(), "222 de 222");
  EXPECT_EQ(dir_.Read("destino/f221.mp3"), "sonido 221");
  EXPECT_TRUE(loop_.Fallos().empty());
}

TEST_F(CopyLoopTest, NumberedSourcesGoOnlyFromTheWorkingFoldersAndFallbacksAreFound) {
  const std::string work = carpetas_.voz + "001.mp3";
  dir_.Write("prog/Temp/TMP3Temp/001.mp3", "voz");
  const std::string reader = dir_.Write("libro/a01.mp3", "del lector");
  dir_.Write("libro/cap.mpg", "vídeo");
  loop_.Empezar({work + "|" + (dir_ / "destino/001.mp3"), reader + "|" + (dir_ / "destino/a01.mp3"),
                 (dir_ / "libro/cap") + "|" + (dir_ / "destino/cap.mpg")});
  RunToEnd();
  EXPECT_FALSE(fs::exists(work));
  EXPECT_TRUE(fs::exists(reader));
  EXPECT_EQ(dir_.Read("destino/001.mp3"), "voz");
  EXPECT_EQ(dir_.Read("destino/a01.mp3"), "del lector");
  EXPECT_EQ(dir_.Read("destino/cap.mpg"), "vídeo");
  EXPECT_EQ(loop_.Contador(), 3u);
}

TEST_F(CopyLoopTest, FailingLinesAreRetriedForAWhileThenSkippedWithTheirCause) {
  fs::create_symlink("bucle", dir_ / "bucle");  // a folder no one can write into
  const std::string a = dir_.Write("libro/a.mp3", "a");
  const std::string b = dir_.Write("libro/b.mp3", "b");
  loop_.Empezar({(dir_ / "libro/falta.mp3") + "|" + (dir_ / "destino/falta.mp3"),
                 a + "|" + (dir_ / "bucle/a.mp3"), b + "|" + (dir_ / "destino/b.mp3")});

  auto tick = [this] {
    const bool end = loop_.Tick(boton_);
    loop_.Esperar();
    return end;
  };
  tick();  // starts the missing one
  tick();  // skipped at once; starts a.mp3
  EXPECT_EQ(boton_, "2 de 3");
  tick();  // the first failure: tried again
  now_ += 1000;
  tick();
  EXPECT_EQ(boton_, "2 de 3");
  EXPECT_EQ(loop_.Contador(), 1u);
  now_ += 1000;
  tick();  // two seconds of failures: skipped
  EXPECT_EQ(boton_, "3 de 3");
  EXPECT_TRUE(tick());

  ASSERT_EQ(loop_.Fallos().size(), 2u);
  EXPECT_EQ(loop_.Fallos()[0].origen, dir_ / "libro/falta.mp3");
  EXPECT_EQ(loop_.Fallos()[0].causa, "no se encuentra el archivo o la carpeta");
  EXPECT_EQ(loop_.Fallos()[1].origen, a);
  EXPECT_EQ(dir_.Read("destino/b.mp3"), "b");
  EXPECT_EQ(cues_.progress_hz.size(), 1u);
}

// Which failures wait for a retry: only those that may pass (a busy or
// flaky device); a full or read-only volume, a refused permission or a
// missing source is skipped on the tick that sees it.
TEST_F(CopyLoopTest, HopelessFailuresAreSkippedAtOnce) {
  const struct {
    int error;
    bool retried;
  } cases[] = {{ENOSPC, false}, {EDQUOT, false}, {EROFS, false}, {EACCES, false}, {EPERM, false},
               {ENOENT, false}, {EIO, true},     {ELOOP, true},  {EBUSY, true}};
  for (const auto& c : cases) {
    cues_.progress_hz.clear();
    BucleCopia loop(ServiciosCopia{cues_, 3, carpetas_, [this] { return now_; },
                                   [&](const std::string&, const std::string&, const std::atomic<bool>*) {
                                     return c.error;
                                   }});
    loop.Empezar({dir_.Write("libro/a.mp3", "a") + "|" + (dir_ / "destino/a.mp3")});
    loop.Tick(boton_);
    loop.Esperar();
    loop.Tick(boton_);  // the first failure
    EXPECT_EQ(loop.Contador(), c.retried ? 0u : 1u) << c.error;
    EXPECT_EQ(loop.Fallos().size(), c.retried ? 0u : 1u) << c.error;
    EXPECT_TRUE(cues_.progress_hz.empty());
  }
}

// A file that takes long to copy: every tick meanwhile returns at once (the
// window goes on answering), the caption stays on that file and no tone
// sounds until it has ended; the loop then moves on.
TEST_F(CopyLoopTest, TicksReturnWhileABigFileCopies) {
  std::atomic<bool> release{false};
  BucleCopia loop(ServiciosCopia{
      cues_, 3, carpetas_, {}, [&](const std::string& from, const std::string& to, const std::atomic<bool>* stop) {
        // Ten seconds at most: a tick that waited for the copy fails below
        // instead of hanging.
        for (int i = 0; i < 10000 && !release.load() && !stop->load(); ++i)
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return platform::CopyFileReplacing(from, to, stop);
      }});
  const std::string big = dir_.Write("libro/grande.wav", "grande");
  const std::string small = dir_.Write("libro/chico.mp3", "chico");
  loop.Empezar({big + "|" + (dir_ / "destino/grande.wav"), small + "|" + (dir_ / "destino/chico.mp3")});
  EXPECT_FALSE(loop.Tick(boton_));
  for (int i = 0; i < 50; ++i) {
    EXPECT_FALSE(loop.Tick(boton_));
    ASSERT_EQ(boton_, "1 de 2");
  }
  EXPECT_EQ(loop.Contador(), 0u);
  EXPECT_TRUE(cues_.progress_hz.empty());
  EXPECT_FALSE(dir_.Has("destino/grande.wav"));

  release = true;
  loop.Esperar();
  EXPECT_FALSE(loop.Tick(boton_));  // collects the big one, starts the next
  EXPECT_EQ(boton_, "2 de 2");
  loop.Esperar();
  EXPECT_TRUE(loop.Tick(boton_));
  EXPECT_EQ(cues_.progress_hz.size(), 2u);
  EXPECT_EQ(dir_.Read("destino/grande.wav"), "grande");
  EXPECT_EQ(dir_.Read("destino/chico.mp3"), "chico");
}

TEST_F(CopyLoopTest, CancelLeavesTheTargetWholeAndFinishCompletesIt) {
  const std::string big = dir_ / "libro/grande.wav";
  fs::create_directories(dir_ / "libro");
  const int fd = ::open(big.c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_EQ(::ftruncate(fd, 1LL << 30), 0);  // a sparse gigabyte
  ::close(fd);
  dir_.Write("destino/grande.wav", "el libro anterior");

  loop_.Empezar({big + "|" + (dir_ / "destino/grande.wav")});
  EXPECT_FALSE(loop_.Tick(boton_));
  loop_.Cancelar();
  EXPECT_FALSE(loop_.Activo());
  EXPECT_EQ(dir_.Read("destino/grande.wav"), "el libro anterior");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "destino"), fs::directory_iterator()), 1);

  const std::string small = dir_.Write("libro/001.mp3", "corto");
  loop_.Empezar({small + "|" + (dir_ / "destino/001.mp3")});
  loop_.Tick(boton_);
  loop_.Terminar();
  EXPECT_EQ(dir_.Read("destino/001.mp3"), "corto");
  EXPECT_EQ(loop_.Contador(), 1u);
  EXPECT_FALSE(loop_.Activo());
}

}  // namespace
}  // namespace app
