/*
 * Runs a nested Qt event loop on the calling thread until End supplies a code or a WM_QUIT ends it
 * with -1. Run keeps the QEventLoop on its stack and lends End a pointer to it, so End also works
 * before Run, and the first code given stays. The hooks are shared by all threads under one mutex,
 * while the depth is counted per thread.
 */
#include "platform/win/modal_loop.h"

#include <QEventLoop>
#include <mutex>

#include "platform/core/vector_state.h"
#include "platform/win/message_queue.h"

namespace platform {

namespace {

std::mutex hook_mutex;
ModalLoopStartHook start_hook;
ModalDialogInitialisedHook initialised_hook;
thread_local int depth = 0;

ModalLoopStartHook CurrentHook() {
  std::lock_guard lock(hook_mutex);
  return start_hook;
}

}  // namespace

class ModalLoop::Impl {
 public:
  QEventLoop loop;
};

ModalLoop::ModalLoop(const MessageBoxRequest* box, HWND window) : box_(box), window_(window) {}

ModalLoop::~ModalLoop() = default;

int ModalLoop::Run() {
  if (ended_) return code_;
  Impl impl;
  impl_ = &impl;
  running_ = true;
  ++depth;
  {
    detail::ServingLoop serving(
        [this](int) {
          if (ended_) return;
          endedByQuit_ = true;
          End(-1);
        },
        false);
    serving.messageFilter = filter_;
    if (ModalLoopStartHook hook = CurrentHook()) {
      // Queued, because an exit requested before exec starts would be lost. Serving the messages
      // may itself end the loop, hence the check before the hook.
      QMetaObject::invokeMethod(
          &impl.loop,
          [this, hook] {
            ServePendingMessages();
            if (!ended_) hook(*this);
          },
          Qt::QueuedConnection);
    }
    impl.loop.exec();
  }
  // Qt painted while the loop ran: the work that follows a dialog or a question starts settled.
  SettleVectorState();
  --depth;
  running_ = false;
  impl_ = nullptr;
  ended_ = true;
  return code_;
}

void ModalLoop::End(int code) {
  if (ended_) return;
  ended_ = true;
  code_ = code;
  if (impl_) impl_->loop.exit(code);
}

int ModalLoop::Depth() { return depth; }

void SetModalLoopStartHook(ModalLoopStartHook hook) {
  std::lock_guard lock(hook_mutex);
  start_hook = std::move(hook);
}

bool HasModalLoopStartHook() {
  std::lock_guard lock(hook_mutex);
  return static_cast<bool>(start_hook);
}

void SetModalDialogInitialisedHook(ModalDialogInitialisedHook hook) {
  std::lock_guard lock(hook_mutex);
  initialised_hook = std::move(hook);
}

void CallModalDialogInitialisedHook(HWND dialog) {
  ModalDialogInitialisedHook hook;
  {
    std::lock_guard lock(hook_mutex);
    hook = initialised_hook;
  }
  // Called without the lock, so the hook may itself set a hook.
  if (hook) hook(dialog);
}

}  // namespace platform
