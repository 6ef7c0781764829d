#pragma once
// The thread that runs the user interface: the thread of Qt's application object.
#include <functional>

namespace platform {

// True on the user-interface thread; false on every thread while no Qt application exists.
bool IsGuiThread();

// Runs fn on the user-interface thread and returns when it has run: at once when called there,
// otherwise through that thread's event loop (the caller blocks). False, without running fn,
// when there is no Qt application.
bool RunOnGuiThread(const std::function<void()>& fn);

// Queues fn to run on the user-interface thread's event loop and returns at once, also when
// called there: it goes through the layer's queue, so it runs in order with the messages posted
// to that thread and not while a loop holds them back. False, without running fn, when there is
// no Qt application.
bool PostToGuiThread(std::function<void()> fn);

}  // namespace platform
