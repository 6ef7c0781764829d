// The application's boxes, progress steps and update hints, through its windows.
#include "graphics/application.h"

#include <utility>

#include "messages/message_box.h"
#include "messages/private_messages.h"
#include "platform/mfc/afx_message_box.h"
#include "platform/mfc/document.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "platform/win/gui_thread.h"

// Carries boxes, progress steps and update hints to the windows. A box asked on the user-interface
// thread runs at once; from another thread it is posted and the caller gets the safe answer for
// its type, while the callback hears the user's answer later. Progress and posted hints go to the
// main window, direct hints to the active document, and without a target they are dropped.
int FApplication::AskUser(const CString& text, UINT type, UINT helpId, std::function<void(int)> answered) {
  // Everything is captured by value because a posted box runs after the caller has returned.
  auto ask = [text, type, helpId, answered = std::move(answered)] {
    int answer = AfxMessageBox(text, type, helpId);
    if (answered) answered(answer);
    return answer;
  };
  // Without a user interface yet (start-up) the platform shows what it can where it is.
  if (platform::IsGuiThread() || !platform::PostToGuiThread([ask] { ask(); })) return ask();
  return SafeBoxAnswer(type);
}

void FApplication::ShowProgress(FProgressStep step, UINT captionId, LPARAM value) {
  CWnd* main = AfxGetMainWnd();
  if (!main) return;
  switch (step) {
    case FProgressStep::kBegin:
      main->SendMessage(WM_PROGRESS_BEGIN, captionId, value);
      break;
    case FProgressStep::kStep:
      main->SendMessage(WM_PROGRESS_STEP, 0, value);
      break;
    case FProgressStep::kSet:
      main->SendMessage(WM_PROGRESS_SET, 0, value);
      break;
    case FProgressStep::kEnd:
      main->SendMessage(WM_PROGRESS_END, 0, 0);
      break;
    // Posting queues the end and returns at once, where the sent steps wait for the window to
    // handle them.
    case FProgressStep::kPostedEnd:
      main->PostMessage(WM_PROGRESS_END, 0, 0);
      break;
  }
}

void FApplication::UpdateActiveDocumentViews(LPARAM hint, CObject* object) {
  // A null sender means that no view is skipped.
  if (CDocument* document = GetActiveDocument()) document->UpdateAllViews(nullptr, hint, object);
}

void FApplication::PostHint(LPARAM hint, LPARAM object) {
  if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_POST_UPDATE_HINT, static_cast<WPARAM>(hint), object);
}
