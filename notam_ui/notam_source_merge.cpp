/*
 * Runs a whole bulletin merge: settles the path, merges the file into the airspace, renews the
 * pilot's marks, filters, notifies the views and ends in a modal summary. One FImportStatus
 * travels through the merge, the filter, the log and the summary, gathering counts on the way. The
 * marks live in two maps of the airspace that are reloaded from their files before the update and
 * written back after it.
 */
#include "notam_ui/notam_source_merge.h"

#include "airspace/airspace.h"
#include "airspace/airspace_document.h"
#include "airspace_formats/import_steps.h"
#include "airspace_formats/string_ids.h"
#include "charts/chart_manager.h"
#include "foundation/definition_map.h"
#include "foundation/file_type_ids.h"
#include "foundation/import_status.h"
#include "map/map_document.h"
#include "map/string_ids.h"
#include "messages/str_build.h"
#include "messages/update_hints.h"
#include "notam/notam_filter.h"
#include "notam/notam_marks.h"
#include "notam/notam_merge.h"
#include "notam/notam_reference_files.h"
#include "notam_ui/notam_summary_dialog.h"
#include "notam/string_ids.h"
#include "storage/string_ids.h"
#include "ui/path_prompts.h"

namespace {

constexpr char kSourceSetting[] = "NOTAMSource";
constexpr LPARAM kNoticeMerged = 2;

// A missing or unreadable file is an empty map; a failed save does not stop the merge (the file
// layer has reported it).
void LoadMarksFile(FDefinitionMap& map, const CString& path) {
  // The map belongs to the airspace and outlives a merge, so it is emptied first; otherwise
  // earlier marks could remain when the file cannot be read.
  map.RemoveAll();
  map.Load(path, TRUE);
}

void SaveMarksFile(FDefinitionMap& map, const CString& path) {
  if (!GetNotamRefdataFolder().IsEmpty()) map.Save(path, TRUE);
}

}  // namespace

int MergeNotamSource(FAirspace* airspace, const CString& given, FReportSink& sink, FWorkProgress& progress) {
  if (!airspace) return 0;
  FChartManager* manager = CurrentChartManager();
  CString path = given;
  if (path.IsEmpty()) {
    const CString start = manager ? manager->ReadChartString(kSourceSetting, CString()) : CString();
    path = FInputPathPrompt(kFileTypeText, kIdsSelectNotamSource, start).GetPath();
    if (path.IsEmpty()) return 0;
  }
  // Stored before the merge is tried, so even a file that fails to merge is where the next prompt
  // starts.
  if (manager) manager->WriteChartString(kSourceSetting, path);

  FNotamMerge merge(path, airspace, sink, progress);
  FImportStatus status(path);
  // Leaving here keeps the heading, the mark maps and their files as they were.
  if (!merge.Merge(status)) return 0;
  airspace->GetNotamStatusTexts() = merge.GetHeaderLines();

  LoadMarksFile(airspace->GetNotamStatusMap(), GetNotamStatusPath());
  LoadMarksFile(airspace->GetNotamArchiveMap(), GetNotamArchivePath());
  UpdateNotamMarks(*airspace, merge.GetBulletinDate(), merge.GetMergedNames());
  SaveMarksFile(airspace->GetNotamStatusMap(), GetNotamStatusPath());
  SaveMarksFile(airspace->GetNotamArchiveMap(), GetNotamArchivePath());

  // Must follow the marks update, because the filter reads the marks: a NOTAM whose line carries H
  // comes out hidden.
  ApplyNotamFilter(airspace, status);
  if (ROroDocument* document = GetActiveMapDocument())
    document->UpdateAllViews(nullptr, kHintNotamNotice, reinterpret_cast<CObject*>(kNoticeMerged));

  status.LogCounts(StrLoad(kIdsNotamWord));
  LogImportFileLine(kIdsCompletedFromFile, kIdsNotamMerge, path);
  // The counts are renamed and removed only after LogCounts, so the log keeps the full set while
  // the summary shows the shorter one.
  status.RenameCount(StrLoad(kIdsWarningsCount), StrLoad(kIdsTextWord) + " " + StrLoad(kIdsWarningsCount));
  status.RemoveCount(StrLoad(kIdsInsertedCount));
  status.RemoveCount(StrLoad(kIdsReplacedCount));

  FNotamSummaryDialog summary(&status, airspace->GetNotamStatusTexts());
  summary.DoModal();
  return 1;
}
