#include "app/files/event_loop_waiter.h"

#include <QEventLoop>
#include <QTimer>

#include <atomic>

namespace app {
namespace {

// How often the loop looks whether the worker has ended. The worker only
// sets a flag: nothing of Qt is touched from its thread.
constexpr int kLookEveryMs = 5;

}  // namespace

void EventLoopWaiter::Run(const std::function<void()>& work) {
  WaitScope scope;
  std::atomic<bool> ended{false};
  std::exception_ptr failure;
  std::thread worker = StartWorker(work, failure, [&ended] { ended = true; });

  QEventLoop loop;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, &loop, [&] {
    if (ended) loop.quit();
  });
  look.start(kLookEveryMs);
  if (!ended) loop.exec(QEventLoop::ExcludeUserInputEvents);
  look.stop();
  worker.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace app
