// An integer list of control ids sends to the controls.
#include "ui/integer_list_controls.h"

#include "foundation/integer_list.h"
#include "platform/mfc/wnd.h"

void SendToEachControl(const FIntegerList& ids, CWnd* dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!dialog) return;
  for (POSITION pos = ids.GetHeadPosition(); pos;) {
    if (CWnd* control = dialog->GetDlgItem(FIntegerList::FromElement(ids.ElementAt(ids.GetNext(pos))))) {
      control->SendMessage(message, wParam, lParam);
    }
  }
}
