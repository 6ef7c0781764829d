/*
 * Redraws the main window and its children at once or, while a batch lives on the same thread,
 * notes the request and redraws once when the outermost batch ends.
 */
#include "map/main_window_redraw.h"

#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"

namespace {

// Views hear of changes on the thread of the windows only.
thread_local int held = 0;
thread_local bool owed = false;

void RedrawNow() {
  if (CWnd* frame = AfxGetMainWnd())
    RedrawWindow(frame->GetSafeHwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
}

}  // namespace

FMainWindowRedrawBatch::FMainWindowRedrawBatch() { ++held; }

FMainWindowRedrawBatch::~FMainWindowRedrawBatch() {
  if (--held > 0 || !owed) return;
  // Cleared first because RDW_UPDATENOW paints inside the call: a batch that ends during that
  // painting must not find the same debt again.
  owed = false;
  RedrawNow();
}

void RedrawMainWindow() {
  if (held > 0) {
    owed = true;
    return;
  }
  RedrawNow();
}
