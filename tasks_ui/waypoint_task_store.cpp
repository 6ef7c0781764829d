/*
 * Keeps a task store beside a waypoint table, as the companion that the table's holder makes
 * through Maker. CreateFile and Load each replace store_ with a new store built on the table, and
 * drop it again when its file cannot be made, found or scanned. Of leads from the chart's part to
 * whatever store is left, so its callers must expect null.
 */
#include "tasks_ui/waypoint_task_store.h"

#include <new>

#include "foundation/folders.h"
#include "foundation/main_window_progress.h"
#include "foundation/reporting.h"
#include "graphics/application.h"
#include "messages/message.h"
#include "messages/run_log.h"
#include "storage/storage_describers.h"
#include "tasks_ui/string_ids.h"
#include "tasks/task_store.h"
#include "waypoints_ui/chart_waypoints.h"
#include "waypoints/string_ids.h"
#include "waypoints/waypoints.h"

FWaypointTaskStore::FWaypointTaskStore(FWaypoints& table) : table_(table) {}

FWaypointTaskStore::~FWaypointTaskStore() = default;

FWaypointCompanionMaker FWaypointTaskStore::Maker() {
  return [](FWaypoints& table) -> std::unique_ptr<FWaypointCompanion> {
    return std::unique_ptr<FWaypointCompanion>(new (std::nothrow) FWaypointTaskStore(table));
  };
}

FTaskStore* FWaypointTaskStore::Of(const FChartWaypoints* part) {
  // The companion may be absent or of another kind; the cast turns both into null.
  const auto* companion = part ? dynamic_cast<const FWaypointTaskStore*>(part->GetCompanion()) : nullptr;
  return companion ? companion->GetStore() : nullptr;
}

BOOL FWaypointTaskStore::CreateFile() {
  store_.reset(new (std::nothrow) FTaskStore(&table_));
  if (!store_) {
    ReportMemory("Wpts:CrtFile:E002", StrDescribeRecordTableFields(table_));
    return 0;
  }
  if (!store_->CreateFile()) {
    store_.reset();
    return 0;
  }
  if (FRunLog* log = GetRunLog())
    log->WriteLog(FMessage::WithTwoArguments(kIdsFileCreated, FTaskStore::GetKindName(), store_->GetFileName()).GetText(),
                  0, FALSE);
  return 1;
}

BOOL FWaypointTaskStore::Load() {
  store_.reset(new (std::nothrow) FTaskStore(&table_));
  if (!store_) return 0;
  // A missing file is a normal case, so it answers 1 with no store.
  if (!PathExists(store_->GetFileName())) {
    store_.reset();
    return 1;
  }
  SendProgressBegin(kIdsLoadingTemplates, 0);
  // A failed scan also ends in 1, and the progress display is closed either way.
  if (!store_->Scan()) store_.reset();
  SendProgressEnd();
  return 1;
}
