/*
 * Runs a modal picker over a waypoint table, tying each list row to its record number so that no
 * text has to be searched afterwards. OnInitDialog fills the rows, OnCommand stores the chosen
 * number before it ends the dialog, and SelectWaypoint reads the record again once DoModal has
 * returned.
 */
#include "waypoints/waypoint_browser.h"

#include "messages/str_build.h"
#include "platform/win/command_ids.h"
#include "platform/win/window_messages.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoints.h"

FWaypointBrowser::FWaypointBrowser(FWaypoints* table, CWnd* parent) : FDialog(kTemplateId, parent), table_(table) {}

FWaypoint FWaypointBrowser::SelectWaypoint() {
  if (!table_) return FWaypoint();
  // Cleared so that a choice from an earlier run cannot be returned by this one.
  selected_ = 0;
  if (DoModal() != kCloseId || selected_ == 0) return FWaypoint();
  const CTableCursor cursor(table_, selected_);
  return cursor.IsUnpositioned() ? FWaypoint() : CWaypointRecord::ReadWaypoint(cursor.GetRecord());
}

BOOL FWaypointBrowser::OnInitDialog() {
  FDialog::OnInitDialog();
  if (!table_ || !list_.Attach(kListId, this)) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  CTableCursor cursor(table_, 0);
  while (cursor.Next()) {
    const FWaypoint waypoint = CWaypointRecord::ReadWaypoint(cursor.GetRecord());
    CString row = waypoint.GetLabel();
    StrAppendWord(row, waypoint.GetName());
    list_.AddItem(row, static_cast<DWORD_PTR>(cursor.GetRecordNumber()));
  }
  AppendToCaption(table_->GetFileName());
  return TRUE;
}

BOOL FWaypointBrowser::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kCloseId && HIWORD(wParam) == BN_CLICKED) {
    const int row = list_.m_hWnd ? list_.GetCurSel() : LB_ERR;
    // Taken before EndDialog, while the list still has its rows.
    selected_ = row == LB_ERR ? 0 : static_cast<LONG>(list_.GetItemDataAt(row));
    EndDialog(kCloseId);
    return TRUE;
  }
  return FDialog::OnCommand(wParam, lParam);
}
