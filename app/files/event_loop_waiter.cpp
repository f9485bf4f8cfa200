#include "app/files/event_loop_waiter.h"

#include <QEventLoop>
#include <QMetaObject>

namespace app {

void EventLoopWaiter::Run(const std::function<void()>& work) {
  WaitScope scope;
  QEventLoop loop;
  std::exception_ptr failure;
  // The end is posted, so it reaches the loop even when the work ends before
  // the loop has started turning.
  std::thread worker = StartWorker(work, failure, [&loop] {
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  worker.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace app
