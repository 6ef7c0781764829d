/*
 * Edits one temporary waypoint on a copy: the constructor looks the held one up by label,
 * OnInitDialog fills the fields from the copy, and Validate reads them back into label_, name_ and
 * point_. ReplaceInList then swaps the list entry for a waypoint built from those three members,
 * so Validate has to run before it. The state of the Cancel button doubles as the edited flag. A
 * change through OK and a deletion also post a hint to the main window.
 */
#include "waypoints_ui/temporary_edit_dialog.h"

#include "charts/chart.h"
#include "geo/projection.h"
#include "map/map_document.h"
#include "messages/message.h"
#include "messages/private_messages.h"
#include "messages/update_hints.h"
#include "platform/mfc/win_app.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/window_messages.h"
#include "waypoints/string_ids.h"
#include "waypoints_ui/waypoint_document.h"
#include "waypoints_ui/waypoint_record_dialog.h"
#include "waypoints/waypoints.h"

namespace {

FWaypoints* TemporariesTable() {
  const FWaypointDocument* document = GetWaypointDocument();
  return document ? document->GetChartWaypoints() : nullptr;
}

// Returns the list's own entry, not a copy, so the pointer is good only until that entry is
// deleted. If two entries share a label, the first is found.
FWaypoint* FindTemporary(FWaypoints* table, const CString& label) {
  if (!table) return nullptr;
  FWaypointList& list = table->GetTemporaryWaypoints();
  for (int i = 0; i < list.GetCount(); ++i)
    if (FWaypoint* held = list.GetWaypointAt(i); held && held->GetLabel() == label) return held;
  return nullptr;
}

void RemoveTemporary(FWaypoints* table, const CString& label) {
  if (FWaypoint* held = FindTemporary(table, label)) table->GetTemporaryWaypoints().DeleteElement(held);
}

// The hint is posted, not sent, so the caller goes on to end the dialog before the main window
// handles it.
void PostTableChanged() {
  if (CWnd* main = AfxGetMainWnd())
    main->PostMessage(WM_POST_UPDATE_HINT, static_cast<WPARAM>(kHintWaypointsChanged), 0);
}

bool InCurrentTask(const CString& label) {
  const FWaypointDocument* document = GetWaypointDocument();
  return document && document->IsTaskWaypoint(label);
}

}  // namespace

FTemporaryEditDialog::FTemporaryEditDialog(const FWaypoint& pointed, CWnd* parent) : FDialog(kTemplate, parent) {
  if (const FWaypoint* held = FindTemporary(TemporariesTable(), pointed.GetLabel())) waypoint_ = *held;
  openedLabel_ = waypoint_.GetLabel();
  OnCommandId(kDeleteId, [this] { OnDelete(); });
  OnCommandId(kConvertId, [this] { OnConvert(); });
}

BOOL FTemporaryEditDialog::OnInitDialog() {
  if (waypoint_.IsUndefined()) {
    FDialog::OnInitDialog();
    EndDialog(IDCANCEL);
    return TRUE;
  }
  labelEdit_.SubclassItemLimited(kLabelId, this, FWaypoint::kLabelLength, 0);
  nameEdit_.SubclassItemLimited(kNameId, this, FWaypoint::kNameLength, 0);
  latitude_.SubclassItem(kLatitudeId, this, 0.0);
  longitude_.SubclassItem(kLongitudeId, this, 0.0);
  FDialog::OnInitDialog();
  EnableItem(kConvertId, TemporariesTable() != nullptr);
  SetItemText(kLabelId, waypoint_.GetLabel().GetString());
  SetItemText(kNameId, waypoint_.GetName().GetString());
  latitude_.SetLatitude(waypoint_.GetGeoPoint().GetLatitude());
  longitude_.SetLongitude(waypoint_.GetGeoPoint().GetLongitude());
  // Cancel starts disabled as the sign that nothing was edited, and ReplaceInList reads it.
  // Filling the fields above can raise change notices too; Edited ignores them because
  // initialised_ is still false at that point.
  DisableItem(IDCANCEL);
  initialised_ = true;
  if (InCurrentTask(waypoint_.GetLabel())) {
    MakeEditReadOnly(kLabelId);
    MakeEditReadOnly(kNameId);
    latitude_.SetReadOnly(TRUE);
    longitude_.SetReadOnly(TRUE);
    DisableItem(kDeleteId);
    FocusItem(IDOK);
  } else {
    FocusItem(kLabelId);
  }
  // FALSE tells Windows that the focus was set here, so it does not move it to the first control.
  return FALSE;
}

void FTemporaryEditDialog::Edited() {
  if (initialised_) EnableItem(IDCANCEL, TRUE);
}

BOOL FTemporaryEditDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  switch (id) {
    case kLabelId:
    case kNameId:
      if (code == EN_CHANGE) Edited();
      break;
    // Unlike the two text fields, the coordinate fields count any notification as an edit,
    // whatever its code.
    case kLatitudeId:
    case kLongitudeId: Edited(); return TRUE;
    default: break;
  }
  return FDialog::OnCommand(wParam, lParam);
}

bool FTemporaryEditDialog::Validate() {
  label_ = GetItemText(kLabelId);
  name_ = GetItemText(kNameId);
  if (!ValidateMinLength(label_, "LABEL", kLabelId, 1) || !ValidateMinLength(name_, "NAME", kNameId, 1)) return false;
  const double latitude = latitude_.GetLatitude();
  const double longitude = longitude_.GetLongitude();
  // One undefined field makes the whole point undefined; half a position is not kept.
  point_ = latitude == kUndefinedFieldValue || longitude == kUndefinedFieldValue ? FGeoPoint::Undefined()
                                                                                 : FGeoPoint(latitude, longitude);
  const ROroDocument* document = GetActiveMapDocument();
  const FChart* chart = document ? document->GetCurrentChart() : nullptr;
  if (!chart) return true;
  const FProjection* projection = chart->GetProjection();
  // The order of the tests matters: ToGrid is called only with a defined point and an existing
  // projection.
  if (point_.IsUndefined() || !projection || projection->ToGrid(point_).IsUndefined()) {
    FMessage::WithArgument(kIdsOutsideChartRange, chart->GetName()).ShowWarning();
    latitude_.FocusFirstElement(FALSE);
    return false;
  }
  return true;
}

bool FTemporaryEditDialog::ReplaceInList() {
  FWaypoints* table = TemporariesTable();
  if (!table || !IsItemEnabled(IDCANCEL)) return false;
  // The old entry is sought by the label the dialog opened with, since the field may hold a new
  // one. Renaming A to B removes A, appends B at the tail and sets openedLabel_ to B, so that a
  // later replacement or deletion finds the new entry.
  RemoveTemporary(table, openedLabel_);
  // Made from the position, so that its grid point follows the document's projection.
  waypoint_ = FWaypoint(point_, name_, label_);
  table->GetTemporaryWaypoints().AddTail(new FWaypoint(waypoint_));
  openedLabel_ = waypoint_.GetLabel();
  return true;
}

void FTemporaryEditDialog::OnOK() {
  if (!Validate()) return;
  // False means no table or no edit, so the dialog ends as unchanged and no hint is posted.
  if (!ReplaceInList()) {
    EndDialog(kUnchanged);
    return;
  }
  PostTableChanged();
  EndDialog(kChanged);
}

void FTemporaryEditDialog::OnDelete() {
  FWaypoints* table = TemporariesTable();
  if (!table) return;
  RemoveTemporary(table, openedLabel_);
  PostTableChanged();
  EndDialog(kDeleted);
}

// The edits go into the temporary list first, so they are kept if the nested dialog ends without
// saving and this one is shown again. After a save the temporary entry is removed by the label of
// waypoint_, which ReplaceInList keeps in step with the list.
void FTemporaryEditDialog::OnConvert() {
  if (!TemporariesTable() || !Validate()) return;
  ReplaceInList();
  ShowWindow(SW_HIDE);
  FWaypointEditDialog edit(waypoint_, FWaypointRecordDialog::kModeNew);
  const bool saved = edit.DoModal() == FWaypointEditDialog::kSaveId;
  ShowWindow(SW_SHOW);
  if (!saved) return;
  RemoveTemporary(TemporariesTable(), waypoint_.GetLabel());
  EndDialog(kConverted);
}
