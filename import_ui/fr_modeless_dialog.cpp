/*
 * Gives the recorder window's pages their common behaviour: creation as a child of the view,
 * placement on its page area, the Close button and helpers for lists and items. Derived pages call
 * OnInitDialog here before subclassing their own controls.
 */
#include "import_ui/fr_modeless_dialog.h"

#include "foundation/definition_list.h"
#include "foundation/point.h"
#include "import_ui/flight_recorder_view.h"
#include "platform/win/window.h"
#include "platform/win/window_messages.h"
#include "ui/list_ctrl.h"

FFRModelessDialog::FFRModelessDialog(UINT templateId, FFlightRecorderView* view)
    : FDialog(templateId, view), view_(view) {}

// The tab strip draws only its tabs and frame: the page lies over its body as the view's child.
BOOL FFRModelessDialog::CreatePage() { return CreateModeless(view_); }

BOOL FFRModelessDialog::OnInitDialog() {
  FDialog::OnInitDialog();
  const FRect area = view_->GetPageRect();
  // The rectangle is in the view's client coordinates, which suit a child of the view. MoveWindow
  // takes a size, not a corner: left 10 and right 210 give a width of 200.
  MoveWindow(area.left, area.top, area.right - area.left, area.bottom - area.top);
  return TRUE;
}

BOOL FFRModelessDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kCloseId) {
    view_->CloseParentFrame();
    return TRUE;
  }
  return FDialog::OnCommand(wParam, lParam);
}

BOOL FFRModelessDialog::SubclassList(FListCtrl& list, int id, const char* columns) {
  static const RECT kTemplatePlace{kUndefinedCoordinate, kUndefinedCoordinate, kUndefinedCoordinate,
                                   kUndefinedCoordinate};
  return list.SubclassItem(id, this, FDefinitionList::FDefinitionListFromText(columns, 1), kTemplatePlace);
}

void FFRModelessDialog::EnableItem(int id, BOOL enable) {
  // An id that the page's template lacks is ignored.
  if (CWnd* item = GetDlgItem(id)) item->EnableWindow(enable);
}
