#pragma once
// Dialogs in tests: templates written in the test (the resources/dialogs format) and a dialog
// procedure that records every message from WM_INITDIALOG on and answers through a handler.
#include <functional>
#include <mutex>
#include <vector>

#include "platform/testing/recording_window.h"
#include "platform/win/dialog.h"

namespace platform::testing {

// The one dialog of text (tabs between fields); a line that cannot be read fails the test.
DialogTemplate TemplateFromText(const char* text);

class DialogRecorder {
 public:
  // Answers each message after recording it (FALSE, the default processing, when none is given).
  using Handler = std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)>;

  explicit DialogRecorder(Handler handler = {}) : handler_(std::move(handler)) {}
  DialogRecorder(const DialogRecorder&) = delete;
  DialogRecorder& operator=(const DialogRecorder&) = delete;

  // The dialog procedure: give Param() as the dialog's creation parameter.
  static INT_PTR Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LPARAM Param() { return reinterpret_cast<LPARAM>(this); }

  void SetHandler(Handler handler) { handler_ = std::move(handler); }
  HWND dialog() const { return dialog_; }
  std::vector<RecordedMessage> Messages(UINT min, UINT max) const;
  std::vector<UINT> Numbers(UINT min, UINT max) const;
  // The WM_COMMAND notifications so far as (id, code) pairs.
  std::vector<std::pair<int, int>> Commands() const;
  void Clear();

 private:
  HWND dialog_ = nullptr;
  Handler handler_;
  mutable std::mutex mutex_;
  std::vector<RecordedMessage> messages_;
};

}  // namespace platform::testing
