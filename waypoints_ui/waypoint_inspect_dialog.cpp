/*
 * Shows one waypoint of the map in a read-only, modeless form, either whole or as a scrolling band
 * one third as high. Open and OnInspect look the waypoint up by its label and turn it into the
 * record that fills the form. The sizes measured once at the start serve both views, while mode_
 * and scroll_ say which view is on and how far it is scrolled. ScrollTo moves the content by the
 * difference from scroll_, so scroll_ must match what is on the screen whenever it is called.
 * Cancel stores both values with the chart, and the next opening reads them back.
 */
#include "waypoints_ui/waypoint_inspect_dialog.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>

#include "foundation/csv_list.h"
#include "foundation/reporting.h"
#include "map/map_document.h"
#include "map/oro_feature.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/title_case.h"
#include "messages/trace_text.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/message_pointer.h"
#include "platform/win/painting.h"
#include "platform/win/window_messages.h"
#include "ui/options_document.h"
#include "ui/window_helpers.h"
#include "waypoints/string_ids.h"
#include "waypoints_ui/waypoint_document.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoints.h"

namespace {

// Null without an active document or a waypoint file; callers have to check.
FWaypoints* InspectedTable() {
  const FWaypointDocument* document = GetWaypointDocument();
  return document ? document->GetChartWaypoints() : nullptr;
}

// The chart's strings while there is a current chart; null otherwise.
FOptionsDocument* InspectChartStrings() {
  const ROroDocument* document = GetActiveMapDocument();
  return document && document->GetCurrentChart() ? GetOptionsDocument() : nullptr;
}

bool IsTaskWaypoint(const CString& label) {
  const FWaypointDocument* document = GetWaypointDocument();
  return document && document->IsTaskWaypoint(label);
}

// The table's waypoint of the label, else the temporary one; undefined when neither holds it.
FWaypoint FindInspected(FWaypoints* table, const CString& label) {
  // Stored waypoints win over temporary ones of the same label. The result is a copy, so it does
  // not depend on the list afterwards.
  FWaypoint found = table->GetWaypointByLabel(label);
  if (!found.IsUndefined()) return found;
  FWaypointList& temporaries = table->GetTemporaryWaypoints();
  for (int i = 0; i < temporaries.GetCount(); ++i)
    if (const FWaypoint* held = temporaries.GetWaypointAt(i); held && held->GetLabel() == label) return *held;
  return FWaypoint();
}

// The stored record, or one made from a temporary waypoint.
std::unique_ptr<CWaypointRecord> RecordOf(FWaypoints* table, const FWaypoint& waypoint) {
  std::unique_ptr<CWaypointRecord> record = table->GetRecordByName(waypoint.GetName(), TRUE);
  if (!record) record = std::make_unique<CWaypointRecord>(waypoint);
  return record;
}

CString Word(UINT id) { return StrTitleCase(StrLoad(id), CString(), CString()); }

}  // namespace

FWaypointInspectDialog::FWaypointInspectDialog(ROroFeature* feature, const FWaypoint& waypoint, DWORD side,
                                               HWND mapWindow)
    : FWaypointRecordDialog(waypoint, kModeInspect, side),
      feature_(feature),
      mapWindow_(mapWindow) {
  windowKind_ = 1;
  subject_ = kLayerId;
  OnCommandId(kMoreId, [this] { OnMoreOrLess(); });
  OnCommandId(kEditId, [this] {
    // The map window may be gone by the time Edit is clicked. The message is posted, so the click
    // is finished before the map acts on it.
    if (mapWindow_ && ::IsWindow(mapWindow_))
      ::PostMessage(mapWindow_, WM_LAYER_MESSAGE, static_cast<WPARAM>(kLayerId), reinterpret_cast<LPARAM>(feature_));
  });
}

// Gives null in every case of failure, but only a missing feature or an unknown label is reported;
// a chart without waypoints is passed over silently.
FWaypointInspectDialog* FWaypointInspectDialog::Open(ROroFeature* feature, DWORD side, HWND mapWindow) {
  if (!feature) {
    ReportLogic("WptInspDlg:Cstr:E001", CString());
    return nullptr;
  }
  FWaypoints* table = InspectedTable();
  if (!table) return nullptr;
  const CString label = feature->GetWaypoint().GetLabel();
  const FWaypoint waypoint = FindInspected(table, label);
  if (waypoint.IsUndefined()) {
    ReportLogic("WptInspDlg:Cstr:E002", StrTraceText(label));
    return nullptr;
  }
  auto* dialog = new (std::nothrow) FWaypointInspectDialog(feature, waypoint, side, mapWindow);
  if (dialog && !dialog->CreateModeless(nullptr)) {
    // Without a window nothing would ever delete it.
    delete dialog;
    dialog = nullptr;
  }
  return dialog;
}

BOOL FWaypointInspectDialog::OnInitDialog() {
  FWaypoints* table = InspectedTable();
  // The record is set before the base class's OnInitDialog runs; the layout below is skipped when
  // there is none.
  if (table && !waypoint_.IsUndefined()) SetRecord(RecordOf(table, waypoint_));
  PrefixTitle(kIdsInspectWord);
  m_nIDHelp = kHelpId;
  FWaypointRecordDialog::OnInitDialog();
  if (!m_hWnd || !record_) return TRUE;
  // The form is read-only: Edit takes Save's place and More Print's.
  const FRect save = GetItemRect(kSaveId);
  const FRect print = GetItemRect(kPrintId);
  HideItem(kSaveId);
  HideItem(kPrintId);
  for (int id : {static_cast<int>(IDCANCEL), kMoreId, kEditId}) ShowItem(id);
  MoveItemTo(kEditId, static_cast<int>(save.left), static_cast<int>(save.top), FALSE);
  MoveItemTo(kMoreId, static_cast<int>(print.left), static_cast<int>(print.top), FALSE);
  // A waypoint of the current task may be looked at but not edited.
  EnableItem(kEditId, !IsTaskWaypoint(waypoint_.GetLabel()));
  for (int id : {kLabelId, kNameId, kNumberId, kTypeId, kSourceId, kExactPointId, kDescriptionId}) MakeEditReadOnly(id);
  latitude_.SetReadOnly(TRUE);
  longitude_.SetReadOnly(TRUE);
  easting_.SetReadOnly(TRUE);
  northing_.SetReadOnly(TRUE);
  elevation_.SetReadOnly(TRUE);

  fullClient_ = FDialog::GetClientRect();
  // Whole thirds, so that the bands tile the form.
  fullClient_.bottom = fullClient_.top + 3 * Third();
  // Taken after Edit has moved to Save's place; ScrollTo places the row of buttons from it.
  editRect_ = GetItemRect(kEditId);
  // The last position shows the bottom third: with a form of 300 and a third of 100 the range is 0
  // to 200.
  SetScrollRange(kScrollId, 0, static_cast<int>(fullClient_.Size().y) - Third(), FALSE);
  SetScrollPos(kScrollId, 0, FALSE);
  DWORD stored = 0;
  if (const FOptionsDocument* strings = InspectChartStrings()) {
    // The setting is "flags,scroll". "65537,120" gives the flags 65536, as only the upper 16 bits
    // count, and the scroll position 120.
    const FCSVList entries(strings->ReadChartString("WaypointInspect", CString()), TRUE);
    stored = static_cast<DWORD>(std::strtoul(entries.GetAt(0).GetString(), nullptr, 10)) & 0xFFFF0000u;
    scroll_ = std::atoi(entries.GetAt(1).GetString());
  }
  mode_ = (mode_ & 0xFFFFu) | stored;
  // From here on Cancel may store the view; earlier it would overwrite the chart's setting with
  // values never read from it.
  initialised_ = true;
  const int wanted = scroll_;
  // The content is still unscrolled, so FullView must find 0 here, or it would shift the fields by
  // a scroll that never took place.
  scroll_ = 0;
  if (IsCompact() && (mode_ & kModeInspect)) {
    scroll_ = wanted;
    CompactView();
  } else {
    FullView();
  }
  // The place of the first view is kept as the anchor for later switches between More and Less.
  initialWindow_ = GetWindowRectOrUndefined(m_hWnd);
  // Shown without being activated, so the window in use stays active.
  ShowWindow(SW_SHOWNA);
  return TRUE;
}

void FWaypointInspectDialog::CompactView() {
  const int wanted = scroll_;
  ResizeClient(static_cast<int>(fullClient_.Size().x), Third(), TRUE);
  EnableItem(kScrollId, TRUE);
  ShowItem(kScrollId);
  SetItemText(kMoreId, Word(kIdsMoreWord).GetString());
  // Set before ScrollTo, which sizes the bar and places the buttons by IsCompact().
  mode_ |= kCompactView;
  // Nothing has been shifted yet, so the full distance to the wanted position is scrolled: from 0
  // to 120 moves the content up by 120.
  scroll_ = 0;
  ScrollTo(wanted);
}

void FWaypointInspectDialog::FullView() {
  // Brings the content back while scroll_ still holds the shift; at 120 it moves down by 120.
  ScrollTo(0);
  ResizeClient(static_cast<int>(fullClient_.Size().x), static_cast<int>(fullClient_.Size().y), TRUE);
  DisableItem(kScrollId);
  HideItem(kScrollId);
  SetItemText(kMoreId, Word(kIdsLessWord).GetString());
  mode_ &= ~kCompactView;
}

void FWaypointInspectDialog::ScrollTo(int position) {
  // ScrollWindow carries the child windows along, the buttons and the bar too. The buttons are
  // hidden meanwhile, and both are put back in place below.
  for (int id : {static_cast<int>(IDCANCEL), kMoreId, kEditId}) HideItem(id);
  SetScrollPos(kScrollId, position, TRUE);
  ::ScrollWindow(m_hWnd, 0, scroll_ - position, nullptr, nullptr);
  // Only now, as the shift above needs the old position: from 100 to 150 it is -50, upwards.
  scroll_ = position;
  // The buttons stay in the band shown: in a row at its foot, in the full form where they stood.
  const FRect cancel = GetItemRect(IDCANCEL);
  // Compact, they keep their distance from the foot of the band.
  const LONG gap = fullClient_.bottom - editRect_.bottom;
  // With a form of 300, a third of 100 and Edit from 260 to 284, the gap is 16 and the compact row
  // starts at 100 - 16 - 24 = 60.
  const LONG bandTop = IsCompact() ? Third() - gap - editRect_.Size().y : editRect_.top;
  MoveItemTo(kEditId, static_cast<int>(editRect_.left), static_cast<int>(bandTop), FALSE);
  MoveItemTo(IDCANCEL, static_cast<int>(cancel.left), static_cast<int>(bandTop), FALSE);
  MoveItemTo(kMoreId, static_cast<int>(GetItemRect(kMoreId).left), static_cast<int>(bandTop), FALSE);
  const FRect bar = GetItemRect(kScrollId);
  MoveItem(kScrollId, FRect(bar.left, 0, bar.right, IsCompact() ? Third() : fullClient_.Size().y), FALSE);
  // Over the fields the band scrolls beneath them.
  for (int id : {static_cast<int>(IDCANCEL), kMoreId, kEditId}) {
    if (CWnd* button = GetDlgItem(id)) button->SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowItem(id);
  }
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
  ::UpdateWindow(m_hWnd);
}

void FWaypointInspectDialog::OnMoreOrLess() {
  // Hidden while it changes size and place, so that the two steps are not seen one by one.
  ShowWindow(SW_HIDE);
  if (IsCompact())
    FullView();
  else
    CompactView();
  if (!initialWindow_.IsUndefined()) {
    const FRect now = GetWindowRectOrUndefined(m_hWnd);
    const LONG width = now.Size().x, height = now.Size().y;
    const LONG left = initialWindow_.left + (initialWindow_.Size().x - width) / 2;
    // A dialog placed at the top keeps its top edge, any other its bottom edge: with the bottom at
    // 700, a height of 300 starts at 400 and one of 120 at 580.
    const LONG top = (placementCode_ & 0xFFFF) == kPlaceTop ? initialWindow_.top : initialWindow_.bottom - height;
    SetWindowPos(nullptr, static_cast<int>(left), static_cast<int>(top), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ShowWindow(SW_SHOW);
}

void FWaypointInspectDialog::OnVScroll(UINT code, UINT position, CWnd* bar) {
  // Only the form's own bar counts; a window's standard scroll bar comes with a null pointer.
  if (!bar || bar->GetSafeHwnd() != ::GetDlgItem(m_hWnd, kScrollId)) return;
  int minimum = 0, maximum = 0;
  ::GetScrollRange(bar->GetSafeHwnd(), SB_CTL, &minimum, &maximum);
  const int third = std::max(1, Third());
  const int current = scroll_;
  int next = current;
  switch (code) {
    case SB_LINEUP: next = std::max(minimum, current - 1); break;
    case SB_LINEDOWN: next = std::min(maximum, current + 1); break;
    // Pages stop at whole thirds. With a third of 100, up from 150 goes to 100 and from 100 to 0;
    // down from 50 goes to 100 and from 100 to 200.
    case SB_PAGEUP: next = std::max(minimum, (current - 1) / third * third); break;
    case SB_PAGEDOWN: next = std::min(maximum, (current + 1 + third - 1) / third * third); break;
    case SB_TOP: next = minimum; break;
    case SB_BOTTOM: next = maximum; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = static_cast<int>(static_cast<short>(position)); break;
    // Other codes, such as SB_ENDSCROLL after a drag, leave the position alone.
    default: return;
  }
  ScrollTo(next);
}

BOOL FWaypointInspectDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_INSPECT_FEATURE) {
    OnInspect(platform::PostedPointer<ROroFeature>(lParam));
    *result = 0;
    return TRUE;
  }
  return FWaypointRecordDialog::OnWndMsg(message, wParam, lParam, result);
}

void FWaypointInspectDialog::OnInspect(ROroFeature* feature) {
  // Inspecting the waypoint already shown closes the dialog, as does a message without a feature.
  if (!feature || feature == feature_) {
    CloseDialog();
    return;
  }
  feature_ = feature;
  FWaypoints* table = InspectedTable();
  if (!table) return;
  const CString label = feature->GetWaypoint().GetLabel();
  const FWaypoint waypoint = FindInspected(table, label);
  if (waypoint.IsUndefined()) {
    ReportLogic("WptInspDlg:nInspt:E001", StrTraceText(label));
    return;
  }
  waypoint_ = waypoint;
  SetRecord(RecordOf(table, waypoint_));
  if (!PopulateDialog()) {
    CloseDialog();
    return;
  }
  ShowTitle();
  AppendToCaption(name_);
  // Copies the members into the controls, so it has to follow PopulateDialog.
  UpdateData(FALSE);
  EnableItem(kEditId, !IsTaskWaypoint(waypoint_.GetLabel()));
}

void FWaypointInspectDialog::OnCancel() {
  // A dialog that never got through its start leaves the stored view as it was.
  if (initialised_) {
    if (FOptionsDocument* strings = InspectChartStrings())
      strings->WriteChartString("WaypointInspect", CString(std::to_string(mode_ & 0xFFFF0000u) + "," + std::to_string(scroll_)));
  }
  // Comes last, since closing the window may delete the dialog, and the lines above still read its
  // members.
  FWaypointRecordDialog::OnCancel();
}
