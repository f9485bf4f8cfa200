/*
 * Checks EventLoopWaiter from the caller's side: a timer on the waiting thread keeps ticking and
 * sees WaitUnderWay true on every tick, work that ends at once or throws still ends the wait and
 * leaves no wait under way, and text given to a ProgressWindow on the worker can be read after the
 * wait.
 */
#include "app/files/event_loop_waiter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "app/files/progress_window.h"

namespace app {
namespace {

// Builds one QApplication on the first call and returns the same one on later calls; the offscreen
// platform is chosen only when none is set, so the tests need no display.
QApplication& App() {
  static int argc = 1;
  static char name[] = "event_loop_waiter_test";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

TEST(EventLoopWaiterTest, TimersTickDuringTheWaitAndSeeItUnderWay) {
  App();
  int ticks = 0;
  int ticks_seeing_wait = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    ++ticks;
    if (WaitUnderWay()) ++ticks_seeing_wait;
  });
  timer.start(10);
  bool worked = false;
  EventLoopWaiter waiter;
  waiter.Run([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    worked = true;
  });
  timer.stop();
  EXPECT_TRUE(worked);
  // The worker sleeps 200 ms against a 10 ms timer, so three ticks is a loose lower bound that
  // still proves the loop turned.
  EXPECT_GE(ticks, 3);
  EXPECT_EQ(ticks_seeing_wait, ticks);
  EXPECT_FALSE(WaitUnderWay());
}

TEST(EventLoopWaiterTest, WorkEndingAtOnceOrFailingEndsTheWait) {
  App();
  EventLoopWaiter waiter;
  int runs = 0;
  // Fifty near-instant runs cover work that ends before the loop starts, when exec is skipped, or
  // just after it starts; none may hang.
  for (int i = 0; i < 50; ++i) waiter.Run([&] { ++runs; });
  EXPECT_EQ(runs, 50);
  EXPECT_THROW(waiter.Run([] { throw std::runtime_error("disco roto"); }), std::runtime_error);
  EXPECT_FALSE(WaitUnderWay());
}

TEST(ProgressWindowTest, ShowsTheFileAtHandWhileTheWorkerRuns) {
  App();
  ProgressWindow window;
  EXPECT_FALSE(window.accessibleName().isEmpty());
  window.Begin("Copiando");
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.Text(), QString::fromUtf8("Copiando..."));
  EventLoopWaiter waiter;
  waiter.Run([&] {
    window.Step("/libros/capítulo 1.mp3", 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  });
  EXPECT_EQ(window.Text(), QString::fromUtf8("Copiando capítulo 1.mp3 (1)"));  // shown during the wait
  window.Step("/libros/capítulo 2.mp3", 2);
  window.End();  // the last step is shown before the window goes
  EXPECT_EQ(window.Text(), QString::fromUtf8("Copiando capítulo 2.mp3 (2)"));
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace app
