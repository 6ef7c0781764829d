/*
 * Puts a waypoint merge's questions and outcome to the user in dialogs. Answers go back through
 * the reference arguments, and the set-up question also returns whether to go on. The class adds
 * no fields of its own, so one shared instance serves every caller.
 */
#include "waypoints_ui/waypoint_merge_windows.h"

#include "foundation/integer_list.h"
#include "foundation/nested_csv_list.h"
#include "map/map_document.h"
#include "map/map_redraw_batch.h"
#include "messages/update_hints.h"
#include "ui/options_document.h"
#include "ui/selection_dialogs.h"
#include "ui/string_ids.h"
#include "waypoints/waypoint_type.h"
#include "waypoints_ui/waypoint_merge_dialogs.h"
#include "waypoints_ui/waypoint_merge_setup_dialog.h"

namespace {

constexpr LONG kWaypointLayerId = 9349;

}  // namespace

bool FWaypointMergeWindows::AskCsvSettings(const CString& sourcePath, const CString& tablePath,
                                           FWaypointMergeSettings& settings) {
  const FOptionsDocument* manager = GetOptionsDocument();
  if (!manager) return false;
  FWptMergeSetupDialog setup(sourcePath, tablePath);
  // Any result but kMerge returns before the first assignment, leaving the caller's settings as
  // they were.
  if (setup.DoModal() != FWptMergeSetupDialog::kMerge) return false;
  // The column and parameter lists come from the stored chart options; the dialog supplies only
  // the coordinate format and start offset.
  settings.columns = FNestedCSVList(manager->ReadChartString("WaypointMergeColumns", CString()), FALSE, TRUE);
  settings.parameters = FNestedCSVList(manager->ReadChartString("WaypointMergeParms", CString()), FALSE, TRUE);
  settings.coordinateFormat = setup.GetCoordinateFormat();
  settings.startOffset = setup.GetStartOffset();
  return true;
}

void FWaypointMergeWindows::AskTurnPointStyles(FItemList& turnPointStyles) {
  const FWaypointCUPStyles styles;
  const FDWORDList all = FDWORDList::FromItems(styles);
  // Any end but OK chooses none: the merge goes on with no style taken as a turn point.
  const FDWORDList chosen = FSelectItemsDialog(styles, &all, kIdsCupTurnpointStyles).GetSelection();
  turnPointStyles.RemoveAll();
  // An id without a matching style is skipped. Copies are added because styles ends with this
  // call.
  for (int i = 0; i < chosen.GetCount(); ++i)
    if (const FItem* style = styles.FindById(static_cast<LONG>(chosen.GetValueAt(i))))
      turnPointStyles.AddCopyOf(*style);
}

void FWaypointMergeWindows::ShowCompleted(const FWaypointMerge& merge) {
  // The batch ends with this block, before the modal dialog opens. Without an active map only the
  // dialog is shown.
  if (ROroDocument* document = GetActiveMapDocument()) {
    // Both changes redraw the map: drawn once, with the merged waypoints shown.
    const FMapRedrawBatch batch;
    document->UpdateAllViews(nullptr, kHintWaypointsChanged, nullptr);
    // The waypoints shown again, should the pilot have hidden them.
    document->ResetItemFlags(FIntegerList::FromValues(kWaypointLayerId), TRUE, TRUE);
  }
  CMergeCompDlg(&merge).DoModal();
}

void FWaypointMergeWindows::ShowStopped(const FWaypointMerge& merge) { CMergeTerminatedDlg(&merge).DoModal(); }

FWaypointMergeFront& WaypointMergeWindows() {
  // Built on the first call and kept until the program exits, so the returned reference may be
  // held.
  static FWaypointMergeWindows windows;
  return windows;
}
