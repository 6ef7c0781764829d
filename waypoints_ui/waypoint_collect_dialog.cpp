/*
 * Runs a modeless window that collects waypoints picked on the map and can save their records as a
 * new waypoint file. It is driven by messages: they ask which of the two toggles is pressed,
 * preview what the pointer would pick, and deliver the chosen set, which replaces collected_. Save
 * As is enabled only while that set has entries. Closing the window also resets the current tool.
 */
#include "waypoints_ui/waypoint_collect_dialog.h"

#include <new>

#include "map/feature_list.h"
#include "map/map_document.h"
#include "map/oro_feature.h"
#include "messages/private_messages.h"
#include "messages/update_hints.h"
#include "platform/mfc/win_app.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/focus.h"
#include "platform/win/message_pointer.h"
#include "shell/tool_manager.h"
#include "waypoints_ui/waypoint_document.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoint_record_list.h"

FWaypointCollectDialog::FWaypointCollectDialog() : FModelessDialog(kTemplate, kWindowKind, kLayerId) {
  placementCode_ = kPlaceTopRight;
  for (int toggle : {kCircle, kCursor}) OnCommandId(toggle, [this, toggle] { OnToggle(toggle); });
  OnCommandId(kSaveAs, [this] { SaveAs(); });
}

FWaypointCollectDialog* FWaypointCollectDialog::Open() {
  // A failed allocation and a failed window both end in null, so the caller has one result to
  // test.
  auto* dialog = new (std::nothrow) FWaypointCollectDialog();
  if (dialog && !dialog->CreateModeless(nullptr)) {
    // Without a window nothing would ever delete it.
    delete dialog;
    dialog = nullptr;
  }
  return dialog;
}

BOOL FWaypointCollectDialog::OnInitDialog() {
  circle_.SubclassDlgItem(kCircle, this);
  cursor_.SubclassDlgItem(kCursor, this);
  FModelessDialog::OnInitDialog();
  SetStaticNumber(kCount, 0);
  // One toggle has to be pressed from the start, as OnToggle only passes the pressed state between
  // the two.
  circle_.Press();
  UpdateButtons();
  if (ROroDocument* document = GetActiveMapDocument()) document->UpdateAllViews(nullptr, kHintProcessStarted, nullptr);
  // Shows the window without activating it, so the window in use stays active.
  ShowWindow(SW_SHOWNA);
  return TRUE;
}

void FWaypointCollectDialog::UpdateButtons() {
  if (collected_.GetCount() == 0)
    DisableAndSwitchDefault(kSaveAs, IDCANCEL);
  else
    EnableAndMakeDefault(kSaveAs);
}

// Keeps exactly one toggle pressed: clicking the released one swaps them, and clicking the pressed
// one releases it and presses the other. The focus then goes back to the dialog itself, so that
// neither button keeps it.
void FWaypointCollectDialog::OnToggle(int id) {
  PToggleButton& clicked = id == kCircle ? circle_ : cursor_;
  PToggleButton& other = id == kCircle ? cursor_ : circle_;
  if (clicked.Toggle())
    other.Release();
  else
    other.Press();
  ::SetFocus(m_hWnd);
}

BOOL FWaypointCollectDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_QUERY_TOGGLE_BUTTON:
      *result = (lParam == kCircle && circle_.IsPressed()) || (lParam == kCursor && cursor_.IsPressed()) ? 1 : 0;
      return TRUE;
    case WM_LAYER_HIGHLIGHTS: {
      // What the pointer would collect: picking an already collected waypoint takes it out.
      const auto* list = platform::PostedPointer<const FFeatureList>(lParam);
      *result = 0;
      // Highlights of other layers are answered but leave the count as it is.
      if (static_cast<LONG>(wParam) != kLayerId || !list) return TRUE;
      // Only the number shown changes here, not the collection. With three collected and the
      // pointer over one of them and one new waypoint, the cursor toggle gives 3 - 1 + 1 = 3 and
      // the circle toggle 3 + 1 = 4.
      int count = collected_.GetCount();
      for (int i = 0; i < list->GetCount(); ++i) {
        const ROroFeature* feature = list->GetFeatureAt(i);
        if (!feature) continue;
        bool held = false;
        for (int k = 0; k < collected_.GetCount() && !held; ++k)
          held = collected_.GetWaypointAt(k)->GetLabel() == feature->GetWaypoint().GetLabel();
        if (!held)
          ++count;
        else if (cursor_.IsPressed())
          --count;
      }
      SetStaticNumber(kCount, count);
      return TRUE;
    }
    case WM_LAYER_SELECTION: {
      const auto* list = platform::PostedPointer<const FFeatureList>(lParam);
      *result = 0;
      if (!list) return TRUE;
      // The message carries the whole selection, not an addition to it, so the collection and the
      // list box are both rebuilt. The waypoints are copied, so they do not depend on the sender's
      // list after the message.
      collected_.RemoveAll();
      ::SendDlgItemMessage(m_hWnd, kList, LB_RESETCONTENT, 0, 0);
      for (int i = 0; i < list->GetCount(); ++i) {
        const ROroFeature* feature = list->GetFeatureAt(i);
        if (!feature) continue;
        collected_.AddTail(new FWaypoint(feature->GetWaypoint()));
        ::SendDlgItemMessage(m_hWnd, kList, LB_ADDSTRING, 0,
                             reinterpret_cast<LPARAM>(feature->GetWaypoint().GetLabel().GetString()));
      }
      SetStaticNumber(kCount, collected_.GetCount());
      UpdateButtons();
      return TRUE;
    }
    case WM_POST_UPDATE_HINT:
      *result = 0;
      // A changed waypoint table ends the collection, as the copies held here may no longer match
      // its records. No member is used after OnCancel, since this object may go with its window.
      if (wParam == 2 || wParam == kHintWaypointsChanged) OnCancel();
      return TRUE;
    default: break;
  }
  return FModelessDialog::OnWndMsg(message, wParam, lParam, result);
}

// The base call stays last because it closes the window; the tool and the main window are dealt
// with while this object still exists.
void FWaypointCollectDialog::OnCancel() {
  const ROroDocument* document = GetActiveMapDocument();
  // The tool ends with its window, which is this one going now.
  if (FToolManager* tools = document ? document->GetToolManager() : nullptr) tools->ResetTool(TRUE, FALSE);
  if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
    main->PostMessage(WM_POST_UPDATE_HINT, static_cast<WPARAM>(kHintTaskDisplay), 0);
  FModelessDialog::OnCancel();
}

// The order is essential: the full records are read from the present table before NewWaypointFile,
// and the table is asked for again afterwards, as the document may then hold another one.
// Waypoints are looked up by name, and one without a stored record is left out. FALSE means there
// was no table, no new file was made or the records could not be written.
BOOL FWaypointCollectDialog::SaveAs() {
  FWaypointDocument* document = GetWaypointDocument();
  FWaypoints* table = document ? document->GetChartWaypoints() : nullptr;
  if (!table) return FALSE;
  FWaypointRecordList records;
  for (int i = 0; i < collected_.GetCount(); ++i)
    if (std::unique_ptr<CWaypointRecord> record = table->GetRecordByName(collected_.GetWaypointAt(i)->GetName(), TRUE))
      records.AddTail(record.release());
  if (!document->NewWaypointFile(TRUE)) return FALSE;
  FWaypoints* made = document->GetChartWaypoints();
  return made && made->ReplaceAllRecords(records);
}
