/*
 * Turns a bulletin file into airspace entities in one forward read. Merge takes the header lines
 * and excluded kinds first, then looks for a line that begins a NOTAM, and only when one turns up
 * removes the old NOTAMs and parses the rest. References to other NOTAMs wait in a list until the
 * file has been read, since what they point at may come later. Counts and report lines collect in
 * the import status along the way, and the optional report is put together from them at the end.
 */
#include "notam/notam_merge.h"

#include <memory>
#include <new>

#include "airspace/airspace.h"
#include "airspace_formats/import_steps.h"
#include "airspace_formats/string_ids.h"
#include "foundation/dword_option.h"
#include "foundation/import_status.h"
#include "foundation/text_file.h"
#include "map/layer_change_lock.h"
#include "map/map_document.h"
#include "messages/held_log.h"
#include "messages/labelled_text.h"
#include "messages/message.h"
#include "messages/plural.h"
#include "messages/report_sink.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/str_search.h"
#include "messages/trace_format.h"
#include "notam/notam_entity.h"
#include "notam/notam_line.h"
#include "notam/notam_parse_report.h"
#include "notam/notam_pattern.h"
#include "notam/notam_progress.h"
#include "notam/string_ids.h"
#include "platform/core/time_value.h"
#include "platform/sys/file_times.h"

namespace {

void WriteRunLog(const CString& text) {
  if (FRunLog* log = GetRunLog()) log->WriteLog(text, 0, 0);
}

constexpr int kBufferSize = 8190;
constexpr LONG kReportHeader = 4;
constexpr LONG kReportHeading = 5;
constexpr LONG kReportDetail = 6;
constexpr LONG kReportClosing = 9;
constexpr UINT kIdsImportOperation = 9011;

// A line at which a NOTAM begins.
BOOL BeginsNotam(const FNotamLine& line, FImportStatus& status) {
  // The view reference comes last because it builds and matches a pattern, and || skips that work
  // when a cheaper test has already answered.
  return line.IsQLine() || line.GetKind() != 0 || line.IsViewReference(status);
}

// The words after "... PIB ... INCLUDES", less the kinds kept out, join the excluded kinds.
void ParseIncludes(const FNotamLine& line, FImportStatus& status, const FStringList& keptOut) {
  FNotamPattern includes("*pib,*includes", 0);
  int start = 0, end = 0;
  const FStringList& words = line.GetWords();
  if (!includes.Find(&words, status, start, end, static_cast<int>(words.GetCount()) - 1)) return;
  // Stepped through, not read by index: a long line would be walked from its head per word.
  for (POSITION pos = words.FindIndex(end); pos;) {
    const CString& word = words.GetNext(pos);
    if (keptOut.Find(word, FALSE) < 0) status.GetExcludedKinds().AddTail(word);
  }
}

// The airspace's merge indexes held for the scope.
class HeldMergeIndexes {
 public:
  explicit HeldMergeIndexes(FAirspace& airspace) : airspace_(airspace) { airspace_.HoldMergeIndexes(TRUE); }
  ~HeldMergeIndexes() { airspace_.HoldMergeIndexes(FALSE); }
  // A copy would release the hold a second time when it was destroyed.
  HeldMergeIndexes(const HeldMergeIndexes&) = delete;
  HeldMergeIndexes& operator=(const HeldMergeIndexes&) = delete;

 private:
  FAirspace& airspace_;
};

// Under the airspace layer's lock, NOTAM by NOTAM: a NOTAM of the same name is deleted here.
void AddToAirspace(FAirspace& airspace, FNotamEntity* notam, FImportStatus& status) {
  // The lock ends with this call, so parsing the next NOTAM does not hold it.
  const FLayerChangeLock drawing(kLayerAirspace);
  airspace.AddEntity(notam, status);
}

constexpr int kParseReportWidth = 0x70;

}  // namespace

FNotamMerge::FNotamMerge(const CString& bulletinPath, FAirspace* airspace, FReportSink& sink, FWorkProgress& progress)
    : FAirspaceMerge(bulletinPath, airspace, kIdsImportOperation, sink, progress) {}

FNotamMerge::~FNotamMerge() = default;

int FNotamMerge::Merge(FImportStatus& status) {
  FAirspace* airspace = GetAirspace();
  if (!airspace || GetPath().IsEmpty()) return 0;
  FTextFile file(GetPath(), kBufferSize);
  if (!file.OpenForReading()) return 0;
  const std::int64_t modified = platform::ModifiedTimeNanoseconds(GetPath().GetString());
  // The date is that of the file's last change, not one read from its text; the division turns
  // nanoseconds into seconds.
  bulletinDate_ = FDate::FromTime(CTime(modified / 1000000000));
  status.SetMode(1, kIdsNotamMerge);
  status.DeclareCounts(0x04 | 0x08 | 0x10);
  const CString total = StrLoad(kIdsTotalWord) + " " + StrPluralFromId(kIdsNotamWord);
  const CString noQLine = StrLoad(kIdsWithNoQLine), navws = StrPluralFromId(kIdsNavwWord);
  const CString airways = StrPluralFromId(kIdsTemporaryAirway), skipped = StrLoad(kIdsSkippedWord);
  // Each count starts at 0; four of them are dropped again at the end if nothing raised them.
  for (const CString& count : {total, noQLine, navws, airways, skipped}) status.SetCount(count, 0);
  WriteRunLog("\n");
  LogImportFileLine(9018, kIdsNotamMerge, GetPath());
  Progress().Begin(kIdsMergingNotams, static_cast<LPARAM>(file.GetLength()));
  headerLines_.RemoveAll();

  // The header, up to the dashes or the first NOTAM.
  FStringList keptOut;
  keptOut.AddTail(StrLoadUpper(kIdsNotamWord));
  BOOL collecting = FALSE, collected = FALSE;
  FItem raw;
  while (file.ReadNumberedRawLine(raw)) {
    SendBulletinProgress(file, Progress());
    const CString text = raw.GetName();
    if (text.Left(4) == "----") break;
    const FNotamLine line(text, 0);
    // Headings come before the NOTAM test so that one standing in the header neither ends it nor
    // joins the kept lines.
    if (line.IsSectionHeading() || line.IsAerodromeHeading()) continue;
    if (BeginsNotam(line, status)) {
      // The line goes back to the file because the search below must meet it again as the first
      // NOTAM; a line of dashes is simply used up.
      file.UnreadLine();
      break;
    }
    // Once the period has been seen, collected stops a later line with Bulletin in it from
    // starting a second run. A line holding both words is kept on its own.
    if (!collecting && !collected && StrContains(text, "Bulletin", false)) collecting = TRUE;
    ParseIncludes(line, status, keptOut);
    if (collecting) {
      headerLines_.AddTail(line.GetText());
      if (StrContains(text, "PERIOD:", false)) collecting = FALSE, collected = TRUE;
    }
  }
  for (const char* kind : {"SNOWTAM", "BIRDTAM", "ASHTAM"}) {
    if (status.GetExcludedKinds().Find(kind, FALSE) < 0) status.GetExcludedKinds().AddTail(kind);
  }

  // The first NOTAM; none (an error page, an empty download) leaves the NOTAMs held.
  BOOL found = FALSE;
  FItem first;
  while (!found && file.ReadNumberedLine(first, TRUE)) {
    SendBulletinProgress(file, Progress());
    if (BeginsNotam(FNotamLine(first, 0), status)) {
      file.UnreadLine();
      found = TRUE;
    }
  }
  if (!found) {
    Progress().End();
    Sink().Warn(kIdsNoNotamsFound);
    file.Close();
    return 0;
  }
  // A line per NOTAM: the log is opened once for them all.
  const FHeldLog heldLog;
  // The search above must succeed before this runs: from here on the old NOTAMs are gone.
  airspace->RemoveNotams(FALSE);
  // Each NOTAM's labels step off those already placed, and a repeated name replaces.
  const HeldMergeIndexes indexes(*airspace);
  // The briefing prints the header of the bulletin the chart's NOTAMs came from.
  airspace->GetNotamBulletinHeader() = headerLines_;

  mergedNames_.RemoveAll();
  FNotamList postponed;
  while (file.ReadNumberedLine(first, TRUE)) {
    SendBulletinProgress(file, Progress());
    status.AddToCount(total, 1);
    auto* notam = new (std::nothrow) FNotamEntity();
    if (!notam) {
      Sink().Report({0, "NtmMrge:Mrge:E001", {}, FReportSeverity::kMemoryError});
      return 0;
    }
    // Parse is given the file as well as the first line, so one turn of this loop can use up
    // several lines.
    const int parsed = notam->Parse(first, &file, status, Progress());
    if (parsed && notam->IsViewReference()) {
      postponed.Add(notam);
      // Takes back the 1 added above, so the total leaves references out.
      status.AddToCount(total, -1);
    } else if (parsed) {
      // The name is copied before the entity is handed over; the pointer is not used after that.
      const CString name = notam->GetName();
      AddToAirspace(*airspace, notam, status);
      // The map serves as a set of names, with empty values.
      mergedNames_.Store(name, CString());
      WriteRunLog(FMessage::WithArgument(kIdsNotamMerged, name).GetText());
    } else {
      WriteRunLog(FMessage::WithArgument(kIdsNotamSkipped, notam->GetName()).GetText());
      delete notam;
      status.AddToCount(skipped, 1);
    }
  }
  const CString referencesSkipped = FMessage::WithArgument(kIdsReferencesCount, skipped).GetText();
  const CString referencesRetained =
      FMessage::WithArgument(kIdsReferencesCount, StrLoad(kIdsRetainedWord)).GetText();
  // All other NOTAMs are in place by now, so a lookup by name settles whether a reference is still
  // needed.
  for (POSITION pos = postponed.GetHeadPosition(); pos;) {
    auto* reference = static_cast<FNotamEntity*>(FEntityList::EntityAt(postponed.GetNext(pos)));
    if (airspace->FindEntityByName(reference->GetName())) {
      delete reference;
      status.AddToCount(referencesSkipped, 1);
    } else {
      AddToAirspace(*airspace, reference, status);
      status.AddToCount(referencesRetained, 1);
    }
  }
  postponed.RemoveAll();
  file.Close();
  Progress().End();

  status.RemoveCount("UNK0000");
  status.DropZeroCounts(0x04 | 0x08 | 0x10);
  for (const CString& count : {noQLine, navws, airways, skipped}) status.DropCountIfZero(count);

  if (FFlagOption(kNotamParseReport).IsSet()) {
    FItemList head;
    head.AddItem(kReportHeading, StrLoad(kIdsNotamParsing), FALSE);
    head.AddItem(kReportDetail, GetPath(), FALSE);
    head.AddItem(kReportDetail, "\n", FALSE);
    const FItemList& counts = status.GetCounts();
    for (POSITION pos = counts.GetHeadPosition(); pos;) {
      // A count is stored as an item with its label as the name and its tally as the id.
      const auto* count = static_cast<const FItem*>(counts.GetNext(pos));
      head.AddItem(kReportDetail, StrLabelled(count->GetName(), StrFromInt(static_cast<int>(count->GetId())), true),
                   FALSE);
    }
    for (POSITION pos = headerLines_.GetHeadPosition(); pos;) head.AddItem(kReportHeader, headerLines_.GetNext(pos), FALSE);
    // Lines written while parsing are already in the report, and the counts are known only now, so
    // this head is placed before them.
    status.PrependReportLines(head);
    status.AddReportLine(kReportClosing, StrLoad(kIdsEndOfNotamParsing));
    status.WriteReport(kParseReportWidth);
  }
  return 1;
}
