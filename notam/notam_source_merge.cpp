/*
 * Takes a bulletin file through the whole merge: choosing the file, merging its NOTAMs into the
 * airspace, updating the marks, filtering, telling the views and showing a summary. The marks live
 * in two maps of the airspace, status and archive, loaded from the chart's files, changed together
 * and saved again. A map value is the whole line, with the name as field 0 and the mark letters as
 * field 1.
 */
#include "notam/notam_source_merge.h"

#include <cctype>
#include <vector>

#include "airspace/airspace.h"
#include "airspace/airspace_document.h"
#include "airspace_formats/import_steps.h"
#include "airspace_formats/string_ids.h"
#include "charts/chart_manager.h"
#include "foundation/definition_map.h"
#include "foundation/file_type_ids.h"
#include "foundation/import_status.h"
#include "foundation/nested_csv_list.h"
#include "map/map_document.h"
#include "map/string_ids.h"
#include "messages/str_build.h"
#include "messages/update_hints.h"
#include "notam/notam_filter.h"
#include "notam/notam_merge.h"
#include "notam/notam_reference_files.h"
#include "notam/notam_summary_dialog.h"
#include "notam/string_ids.h"
#include "storage/string_ids.h"
#include "ui/path_prompts.h"

namespace {

constexpr char kSourceSetting[] = "NOTAMSource";
constexpr LPARAM kNoticeMerged = 2;

CString LettersOfLine(const CString& line) { return FNestedCSVList(line, FALSE, FALSE).GetAt(1); }

void RemoveGeneratedLines(FDefinitionMap& map) {
  // Names are gathered first and removed afterwards, so the map does not change under the cursor.
  std::vector<CString> generated;
  FStringMapCursor cursor(map);
  while (cursor.Next())
    if (IsGeneratedNotamName(cursor.GetKey())) generated.push_back(cursor.GetKey());
  for (const CString& name : generated) map.Remove(name);
}

// A missing or unreadable file is an empty map; a failed save does not stop the merge (the file
// layer has reported it).
void LoadMarksFile(FDefinitionMap& map, const CString& path) {
  map.RemoveAll();
  map.Load(path, TRUE);
}

void SaveMarksFile(FDefinitionMap& map, const CString& path) {
  if (!GetNotamRefdataFolder().IsEmpty()) map.Save(path, TRUE);
}

}  // namespace

// The length test comes first and keeps the index within the name. "UNK0001" passes; "UNK001" and
// "unk0001" do not.
BOOL IsGeneratedNotamName(const CString& name) {
  if (name.GetLength() != 7 || name.Left(3) != "UNK") return FALSE;
  for (int i = 3; i < 7; ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return FALSE;
  return TRUE;
}

// Both maps must be loaded beforehand, because the status map's date decides how the bulletin is
// treated. An earlier bulletin only sets the flag, one of the same date adds new names, and a
// later one also drops N from viewed lines. Lines of names absent from the bulletin stay, except
// generated ones.
void UpdateNotamMarks(FAirspace& airspace, const FDate& bulletinDate, const FStringMap& names) {
  FDefinitionMap& status = airspace.GetNotamStatusMap();
  FDefinitionMap& archive = airspace.GetNotamArchiveMap();
  RemoveGeneratedLines(status);
  RemoveGeneratedLines(archive);

  const BOOL old = bulletinDate.IsBefore(status.GetDate());
  DWORD flags = airspace.GetNotamFlags() & ~FAirspace::kNotamOldBulletin;
  if (old) flags |= FAirspace::kNotamOldBulletin;
  airspace.SetNotamFlags(flags);

  if (bulletinDate.IsAfter(status.GetDate())) {
    std::vector<CString> viewed;
    FStringMapCursor cursor(status);
    while (cursor.Next())
      if (LettersOfLine(cursor.GetValue()).Find('V') >= 0) viewed.push_back(cursor.GetKey());
    for (const CString& name : viewed) {
      // The line is rebuilt around the changed letters: "A1234/26,NV,x" becomes "A1234/26,V,x",
      // with the fields from 2 on kept.
      FNestedCSVList fields(status.GetValue(name), FALSE, FALSE);
      CString letters = fields.GetAt(1);
      letters.Remove('N');
      CString line = name + "," + letters;
      for (int i = 2; i < static_cast<int>(fields.GetCount()); ++i) line += "," + fields.GetAt(i);
      status.Set(name, line, FALSE);
    }
  }

  if (!old) {
    FStringMapCursor cursor(names);
    while (cursor.Next()) {
      const CString& name = cursor.GetKey();
      if (status.HasKey(name)) continue;
      // A name known to the archive gets its old line back, marks included; only a name in neither
      // map starts as new, with N.
      status.Set(name, archive.HasKey(name) ? archive.GetValue(name) : name + ",N", FALSE);
    }
  }

  // Comes last so that the archive also receives the lines added and changed above.
  FStringMapCursor cursor(status);
  while (cursor.Next()) archive.Set(cursor.GetKey(), cursor.GetValue(), FALSE);
}

int MergeNotamSource(FAirspace* airspace, const CString& given, FReportSink& sink, FWorkProgress& progress) {
  if (!airspace) return 0;
  FChartManager* manager = CurrentChartManager();
  CString path = given;
  if (path.IsEmpty()) {
    const CString start = manager ? manager->ReadChartString(kSourceSetting, CString()) : CString();
    path = FInputPathPrompt(kFileTypeText, kIdsSelectNotamSource, start).GetPath();
    if (path.IsEmpty()) return 0;
  }
  // Stored before the merge, so the file is offered again next time even if the merge fails.
  if (manager) manager->WriteChartString(kSourceSetting, path);

  FNotamMerge merge(path, airspace, sink, progress);
  FImportStatus status(path);
  // A failed merge returns before the marks are loaded, so neither the maps nor their files are
  // touched.
  if (!merge.Merge(status)) return 0;
  airspace->GetNotamStatusTexts() = merge.GetHeaderLines();

  LoadMarksFile(airspace->GetNotamStatusMap(), GetNotamStatusPath());
  LoadMarksFile(airspace->GetNotamArchiveMap(), GetNotamArchivePath());
  UpdateNotamMarks(*airspace, merge.GetBulletinDate(), merge.GetMergedNames());
  SaveMarksFile(airspace->GetNotamStatusMap(), GetNotamStatusPath());
  SaveMarksFile(airspace->GetNotamArchiveMap(), GetNotamArchivePath());

  // The filter runs after the marks are updated and before the views are told, so the views redraw
  // from the finished state.
  ApplyNotamFilter(airspace, status);
  // The pointer argument carries the number 2, not an object, so a view must not follow it.
  if (ROroDocument* document = GetActiveMapDocument())
    document->UpdateAllViews(nullptr, kHintNotamNotice, reinterpret_cast<CObject*>(kNoticeMerged));

  // Logged before the counts are renamed and removed below, so those changes reach the summary
  // dialog but not this log.
  status.LogCounts(StrLoad(kIdsNotamWord));
  LogImportFileLine(kIdsCompletedFromFile, kIdsNotamMerge, path);
  status.RenameCount(StrLoad(kIdsWarningsCount), StrLoad(kIdsTextWord) + " " + StrLoad(kIdsWarningsCount));
  status.RemoveCount(StrLoad(kIdsInsertedCount));
  status.RemoveCount(StrLoad(kIdsReplacedCount));

  FNotamSummaryDialog summary(&status, airspace->GetNotamStatusTexts());
  summary.DoModal();
  return 1;
}
