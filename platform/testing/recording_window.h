#pragma once
// A plain window for tests that records every message that reaches it, in order, sent or posted.
#include <functional>
#include <mutex>
#include <vector>

#include "platform/win/window.h"

namespace platform::testing {

struct RecordedMessage {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  bool posted = false;  // delivered by DispatchMessage rather than sent
  DWORD thread = 0;     // the thread its procedure ran on

  friend bool operator==(const RecordedMessage&, const RecordedMessage&) = default;
};

class RecordingWindow {
 public:
  // Answers each message after recording it; DefWindowProc when none is given.
  using Handler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

  explicit RecordingWindow(HWND parent = nullptr, int id = 0, DWORD style = WS_OVERLAPPEDWINDOW);
  ~RecordingWindow();  // destroys the window when it still exists
  RecordingWindow(const RecordingWindow&) = delete;
  RecordingWindow& operator=(const RecordingWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  void SetHandler(Handler handler) { handler_ = std::move(handler); }

  // Every message so far, or those numbered min to max.
  std::vector<RecordedMessage> Messages() const;
  std::vector<RecordedMessage> Messages(UINT min, UINT max) const;
  std::vector<UINT> Numbers(UINT min, UINT max) const;
  void Clear();

  // Records one message and answers it (called by the window procedure).
  LRESULT Deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  HWND hwnd_ = nullptr;
  Handler handler_;
  mutable std::mutex mutex_;
  std::vector<RecordedMessage> messages_;
};

}  // namespace platform::testing
