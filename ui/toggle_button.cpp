/*
 * Keeps the down state of a push-like check box. For an owner-drawn button the state lives in
 * toggleState_, which a selecting draw notification flips and Check or Uncheck sets, and
 * IsDrawnDown reports it; otherwise the control's own check mark holds it. Both subclassing calls
 * attach first and test the style afterwards.
 */
#include "ui/toggle_button.h"

#include "foundation/reporting.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "platform/win/control_styles.h"
#include "platform/win/painting.h"
#include "ui/owner_draw_support.h"
#include "ui/window.h"

BOOL QToggleButton::SubclassItem(UINT id, CWnd* parent, int alignment) {
  if (!SubclassItemAligned(id, parent, alignment)) return FALSE;
  return CheckStyle("TgleBtn:Sub1:E001", "TgleBtn:Sub1:E002", StrTraceInt(static_cast<int>(id)));
}

BOOL QToggleButton::SubclassItemWithIcon(UINT id, CWnd* parent, UINT iconId, int alignment) {
  if (!SubclassItemAligned(id, parent, alignment)) return FALSE;
  iconId_ = iconId;
  ShowIcon(iconId);
  return CheckStyle("TgleBtn:Sub2:E001A", "TgleBtn:Sub2:E001B",
                    StrJoin(StrTraceInt(static_cast<int>(id)), StrTraceHex(GetStyle()), StrDescribeWindow(parent),
                            StrTraceInt(static_cast<int>(iconId))));
}

BOOL QToggleButton::CheckStyle(const char* notCheckBoxSite, const char* notPushLikeSite, const CString& detail) {
  const DWORD style = GetStyle();
  // The type bits are 3 for BS_AUTOCHECKBOX and 0 for BS_PUSHBUTTON, which fails. BS_OWNERDRAW
  // (11, binary 1011) also leaves 3, so an owner-drawn item passes.
  if ((style & 3) == 0) {
    ReportDefinition(notCheckBoxSite, detail);
    return FALSE;
  }
  if (!(style & BS_PUSHLIKE)) {
    ReportDefinition(notPushLikeSite, detail);
    return FALSE;
  }
  return TRUE;
}

int QToggleButton::Check() { return SetToggleState(1); }
int QToggleButton::Uncheck() { return SetToggleState(0); }

int QToggleButton::SetToggleState(DWORD state) {
  if (!m_hWnd) return 0;
  if (!IsOwnerDrawn()) {
    SetCheck(static_cast<int>(state ? BST_CHECKED : BST_UNCHECKED));
    return 1;
  }
  if (toggleState_ == state) return 1;
  toggleState_ = state;
  // This asks for a whole repaint, not a selection, so DrawItem shows the new state without
  // flipping it again.
  RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  return 1;
}

void QToggleButton::DrawItem(LPDRAWITEMSTRUCT item) {
  CDC* dc = OwnerDrawDC(item, "TgleBtn:DrwItm:E001", "TgleBtn:DrwItm:E002");
  if (!dc) return;
  // ODA_SELECT comes on press and on release. Requiring ODS_SELECTED too counts the press alone,
  // so the release does not flip the state back.
  if ((item->itemAction & ODA_SELECT) && (item->itemState & ODS_SELECTED)) toggleState_ ^= 1;
  DrawFace(*item, dc);
}

bool QToggleButton::IsDrawnDown(const DRAWITEMSTRUCT&) const { return toggleState_ == 1; }
