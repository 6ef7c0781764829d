/*
 * Creates a window whose procedure finds its RecordingWindow through the window's user data and
 * hands each message to Deliver, which stores it and then answers it. The list is guarded by a
 * mutex, and readers get copies. The object must stay at one address while the window lives.
 */
#include "platform/testing/recording_window.h"

#include "platform/sys/threads.h"
#include "platform/win/message_queue.h"

namespace platform::testing {

namespace {

constexpr const char* kClassName = "SkorvelanRecordingWindow";

void RegisterOnce() {
  static const bool registered = [] {
    WNDCLASS c;
    c.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
      if (message == WM_NCCREATE) {
        // The constructor passes this as the creation parameter. Messages before this one find no
        // object and get the default answer, unrecorded.
        auto* create = reinterpret_cast<CREATESTRUCT*>(lParam);
        SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
      }
      auto* self = reinterpret_cast<RecordingWindow*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
      return self ? self->Deliver(hwnd, message, wParam, lParam) : DefWindowProc(hwnd, message, wParam, lParam);
    };
    c.lpszClassName = kClassName;
    return RegisterClass(&c) != 0;
  }();
  (void)registered;
}

}  // namespace

RecordingWindow::RecordingWindow(HWND parent, int id, DWORD style) {
  RegisterOnce();
  hwnd_ = CreateWindowEx(0, kClassName, "", style, 0, 0, 640, 480, parent,
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, this);
}

RecordingWindow::~RecordingWindow() {
  // The members still exist here, so the messages of destruction are recorded and answered as
  // usual.
  if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

LRESULT RecordingWindow::Deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  {
    // The lock ends before the handler runs, since a handler may send this window another message
    // or read the list.
    std::lock_guard lock(mutex_);
    messages_.push_back({message, wParam, lParam, CurrentMessageWasPosted(), GetCurrentThreadId()});
  }
  // Detaches the object from the dying window; this last message is still answered below.
  if (message == WM_NCDESTROY) SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
  return handler_ ? handler_(hwnd, message, wParam, lParam) : DefWindowProc(hwnd, message, wParam, lParam);
}

std::vector<RecordedMessage> RecordingWindow::Messages() const {
  std::lock_guard lock(mutex_);
  return messages_;
}

std::vector<RecordedMessage> RecordingWindow::Messages(UINT min, UINT max) const {
  std::vector<RecordedMessage> out;
  // Works on a copy from Messages(), which takes the lock itself, so the mutex must not be held
  // here. Both bounds are included.
  for (const RecordedMessage& m : Messages()) {
    if (m.message >= min && m.message <= max) out.push_back(m);
  }
  return out;
}

std::vector<UINT> RecordingWindow::Numbers(UINT min, UINT max) const {
  std::vector<UINT> out;
  for (const RecordedMessage& m : Messages(min, max)) out.push_back(m.message);
  return out;
}

void RecordingWindow::Clear() {
  std::lock_guard lock(mutex_);
  messages_.clear();
}

}  // namespace platform::testing
