#include "flight/track_selection.h"

#include "messages/private_messages.h"
#include "messages/update_hints.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"

namespace {


}  // namespace

void FTrackSelection::Select(DWORD recordNumber) {
  if (recordNumber == 0) {
    PopTail();
    return;
  }
  if (GetCount() >= 2) PopTail();
  AddValue(recordNumber);
}

void FTrackSelection::Unselect() {
  PopTail();
  if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_POST_UPDATE_HINT, kHintTrackSelection, 0);
}
