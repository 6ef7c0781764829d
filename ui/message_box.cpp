/*
 * Shows a message box from any thread. The GUI thread waits for the user's answer; another thread
 * posts the box and continues at once, and the user's answer then reaches only the callback.
 */
#include "messages/message_box.h"

#include "platform/mfc/afx_message_box.h"
#include "platform/win/gui_thread.h"

int ShowBox(const CString& text, UINT type, UINT helpId) { return AskBox(text, type, helpId, {}); }

int AskBox(const CString& text, UINT type, UINT helpId, std::function<void(int)> answered) {
  // Everything is captured by value, since a posted box can run after AskBox has returned.
  auto ask = [text, type, helpId, answered = std::move(answered)] {
    int answer = AfxMessageBox(text, type, helpId);
    if (answered) answered(answer);
    return answer;
  };
  // Without a user interface yet (start-up) the platform shows what it can where it is.
  if (platform::IsGuiThread() || !platform::PostToGuiThread([ask] { ask(); })) return ask();
  switch (type & MB_TYPEMASK) {
    case MB_YESNO:
      return IDNO;
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
      return IDCANCEL;
    default:
      return IDOK;
  }
}
