// An integer list of control ids sends to the controls (declared in foundation/integer_list.h).
#include "foundation/integer_list.h"
#include "platform/mfc/wnd.h"

void FIntegerList::SendToControls(CWnd* dialog, UINT message, WPARAM wParam, LPARAM lParam) const {
  if (!dialog) return;
  for (POSITION pos = GetHeadPosition(); pos;) {
    if (CWnd* control = dialog->GetDlgItem(FromElement(ElementAt(GetNext(pos))))) {
      control->SendMessage(message, wParam, lParam);
    }
  }
}
