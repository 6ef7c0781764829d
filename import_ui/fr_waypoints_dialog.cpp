/*
 * Shows the chart's waypoint table beside a staging list and copies whole sets between them.
 * staged_ is filled from the recorder when the page opens, replaced by OnCopyToStage and written
 * to the recorder by OnTransfer. Both reloads end in UpdateButtons, as the buttons depend on the
 * table, on staged_ and on changed_.
 */
#include "import_ui/fr_waypoints_dialog.h"

#include <memory>

#include "foundation/string_ids.h"
#include "import_ui/flight_recorder_view.h"
#include "import/fr_transfer_message.h"
#include "import/volkslogger_dll.h"
#include "messages/str_build.h"
#include "platform/mfc/document.h"
#include "platform/win/control_messages.h"
#include "platform/win/window_messages.h"
#include "waypoints/string_ids.h"
#include "waypoints_ui/waypoint_document.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoint_table_cursor.h"
#include "waypoints/waypoints.h"

namespace {

constexpr char kChartColumns[] = "(Label,Label,8,L),(Lat/Long,Geopoint,32,L),(Name,Name,6,L)";
constexpr char kStageColumns[] = "(Label,Label,8,L),(Type,Type,8,L)";

}  // namespace

FFRWaypointsDialog::FFRWaypointsDialog(FFlightRecorderView* view) : FFRModelessDialog(kTemplateId, view) {
  OnCommandId(kCopyToStageId, [this] { OnCopyToStage(); });
  OnCommandId(kCopyToChartId, [this] { OnCopyToChart(); });
  OnCommandId(kTransferId, [this] { OnTransfer(); });
}

FWaypoints* FFRWaypointsDialog::GetChartWaypoints() const {
  const auto* document = dynamic_cast<const FWaypointDocument*>(view_->GetDocument());
  return document ? document->GetChartWaypoints() : nullptr;
}

BOOL FFRWaypointsDialog::OnInitDialog() {
  FFRModelessDialog::OnInitDialog();
  // If either list fails, the recorder is not read; the reload methods skip a list that has no
  // window.
  if (!SubclassList(chartList_, kChartListId, kChartColumns) || !SubclassList(stageList_, kStageListId, kStageColumns))
    return TRUE;
  // Index 0 is the recorder's own entry.
  FVolksloggerDLL* recorder = view_->GetRecorder();
  const int count = recorder->CountWaypoints();
  // A count of 5 stages the entries 1 to 4, and a count of 0 or 1 stages none.
  for (int i = 1; i < count; ++i) {
    std::unique_ptr<CWaypointRecord> record = recorder->ReadWaypointRecord(i);
    // An entry that cannot be read is staged under the error word with an undefined position, so
    // the pilot sees a row for it instead of a silently shorter list.
    if (!record)
      record = std::make_unique<CWaypointRecord>(FWaypoint(FGeoPoint::Undefined(), StrLoad(kIdsErrorWord), CString()));
    staged_.AddAndRelease(record);
  }
  ReloadChartList();
  ReloadStageList();
  return TRUE;
}

void FFRWaypointsDialog::ReloadChartList() {
  if (!chartList_.m_hWnd) return;
  chartList_.DeleteAllItems();
  FWaypoints* table = GetChartWaypoints();
  // Counts the rows really added, so that a missing table and a table without records both end
  // with the empty row.
  int rows = 0;
  if (table) {
    CTableCursor cursor(table, 0);
    // Next must succeed before the cursor's record is read, the first one included.
    while (cursor.Next())
      chartList_.AddRow(rows++, CWaypointRecord(cursor.GetRecord(), cursor.GetRecordNumber()).GetFieldMap());
  }
  if (rows == 0) chartList_.AddEmptyRow();
  // Without a table the statics keep what they showed.
  if (table) {
    SetStaticTextFitted(kFileId, table->GetFileName(), FALSE);
    SetStaticNumber(kChartCountId, static_cast<int>(table->CountRecords()));
  }
  UpdateButtons();
}

void FFRWaypointsDialog::ReloadStageList() {
  if (!stageList_.m_hWnd) return;
  stageList_.DeleteAllItems();
  // The count is taken from staged_, not from the list, whose empty row would make it 1 instead of
  // 0.
  const int count = static_cast<int>(staged_.GetCount());
  for (int i = 0; i < count; ++i) stageList_.AddRow(i, staged_.GetRecordAt(i)->GetFieldMap());
  if (count == 0) stageList_.AddEmptyRow();
  SetStaticNumber(kCapacityId, FVolksloggerDLL::kWaypointCapacity);
  SetStaticNumber(kStageCountId, count);
  UpdateButtons();
}

// Waypoints just read from the recorder can go to the chart but not back to the recorder: changed_
// stays 0 until OnCopyToStage sets it.
void FFRWaypointsDialog::UpdateButtons() {
  FWaypoints* table = GetChartWaypoints();
  const BOOL staged = staged_.GetCount() > 0;
  EnableItem(kCopyToStageId, table && table->CountRecords() > 0);
  // Without a table there is nothing to copy into.
  EnableItem(kCopyToChartId, staged && table);
  EnableItem(kTransferId, staged && changed_ != 0);
}

void FFRWaypointsDialog::OnCopyToStage() {
  FWaypoints* table = GetChartWaypoints();
  if (!table) return;
  // Staging replaces the earlier set and does not merge with it. The table is checked first, so
  // without one the staged waypoints survive.
  staged_.RemoveAll();
  FWaypointTableCursor cursor(table);
  // Records the cursor cannot deliver are skipped. release() hands each one to staged_, and since
  // AddOrReplace may replace an earlier entry, the staged count can be lower than the chart's.
  while (cursor.Next())
    if (std::unique_ptr<CWaypointRecord> record = cursor.GetWaypointRecord()) staged_.AddOrReplace(record.release());
  changed_ = 1;
  ReloadStageList();
}

void FFRWaypointsDialog::OnCopyToChart() {
  // The table's own hint reloads the chart list.
  if (FWaypoints* table = GetChartWaypoints()) table->ReplaceAllRecords(staged_);
  // A table that was empty may now have records, which makes copying to the stage possible.
  UpdateButtons();
}

void FFRWaypointsDialog::OnTransfer() {
  // An empty staging list is not sent, even if the command arrives while the button is disabled.
  if (staged_.GetCount() == 0) return;
  ShowTransferResult(view_->GetRecorder()->WriteWaypoints(staged_), kIdsWaypointsWord);
}
