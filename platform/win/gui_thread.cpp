/*
 * Brings work to the thread of Qt's application object, with or without waiting for it. The
 * waiting form runs the function directly when already there, since blocking would stop the very
 * loop that has to run it; otherwise it queues the function and sleeps until told.
 */
#include "platform/win/gui_thread.h"

#include <QCoreApplication>
#include <QThread>

#include <memory>

#include <condition_variable>
#include <mutex>

#include "platform/sys/threads.h"
#include "platform/win/message_queue.h"

namespace platform {

bool IsGuiThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

bool RunOnGuiThread(const std::function<void()>& fn) {
  if (!QCoreApplication::instance()) return false;
  if (IsGuiThread()) {
    fn();
    return true;
  }
  struct Done {
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
  };
  auto done = std::make_shared<Done>();
  bool posted = PostToGuiThread([&fn, done] {
    // Reporting from a destructor wakes the waiting thread even when fn leaves by an exception.
    struct Tell {
      Done& d;
      ~Tell() {
        std::lock_guard lock(d.mutex);
        d.done = true;
        d.changed.notify_all();
      }
    } tell{*done};
    fn();
  });
  if (!posted) return false;
  std::unique_lock lock(done->mutex);
  done->changed.wait(lock, [&] { return done->done; });
  return true;
}

bool PostToGuiThread(std::function<void()> fn) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  // Through the layer's queue, in order with the messages posted there.
  if (DWORD gui = detail::GuiThreadId(); gui && PostToThread(gui, fn)) return true;
  // When the direct post fails, Qt's event loop carries the function over, and it still joins the
  // layer's queue there.
  return QMetaObject::invokeMethod(
      app, [fn = std::move(fn)] { PostToThread(GetCurrentThreadId(), fn); }, Qt::QueuedConnection);
}

}  // namespace platform
