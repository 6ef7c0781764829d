/*
 * Merges a CSV file or another logbook into the target logbook. DoMerge picks the way by the file
 * type, and both ways put their changes to the target into one ChangeTogether group, which
 * Conclude finishes or gives up as a whole. Type summaries are first gathered per glider type in
 * summaries_ and then merged into the target. A CSV file is read twice, for summaries and then for
 * entries, while a logbook is read once, with its summaries merged last. A bad row or record is
 * counted and left out; a failure of the target sets fatal_, which decides how the merge ends.
 */
#include "logbook/logbook_merge.h"

#include <algorithm>
#include <new>

#include "airspace/string_ids.h"
#include "foundation/date_picture.h"
#include "foundation/dictionary.h"
#include "foundation/digit_picture.h"
#include "foundation/file_type_ids.h"
#include "foundation/folders.h"
#include "foundation/nested_csv_list.h"
#include "foundation/paths.h"
#include "foundation/record_format.h"
#include "foundation/reporting.h"
#include "foundation/string_ids.h"
#include "foundation/text_file.h"
#include "import/string_ids.h"
#include "logbook/flight_set.h"
#include "logbook/logbook.h"
#include "logbook/logbook_document.h"
#include "logbook/logbook_entry.h"
#include "logbook/string_ids.h"
#include "logbook/type_experience_summary.h"
#include "map/string_ids.h"
#include "messages/labelled_text.h"
#include "messages/message.h"
#include "messages/outside_text.h"
#include "messages/plural.h"
#include "messages/report_sink.h"
#include "messages/run_log.h"
#include "messages/run_tables.h"
#include "messages/str_build.h"
#include "messages/title_case.h"
#include "messages/work_progress.h"
#include "platform/sys/same_file.h"
#include "storage/string_ids.h"
#include "waypoints/string_ids.h"

namespace {

// Column name, record-format field name, three empty places, the conversion (empty, unit,
// picture).
constexpr const char kFieldMap[] =
    "(flags,record flags),(date,flight date,,,,(,,d-mon-yyyy)),(count,flight count,,,,(,,9999999990)),"
    "(duration,flight duration,,,,(,mins,9999999990)),(capacity,crew capacity),(type,glider type),"
    "(number,glider number),(site,launch site),(launch,launch type),"
    "(distance,task distance,,,,(,km,99999999990.0)),(task,task name),(flight file,flight file),"
    "(pilot notes,pilot notes)";
constexpr int kTextBuffer = 8190;
// U+FEFF in UTF-8 is three bytes long, which is why ReadSourceLine compares and drops three
// characters.
constexpr const char kByteOrderMark[] = "\xEF\xBB\xBF";

// An index out of range gives an empty text, so a row with fewer values than there are headings
// reads as if its last values were empty.
CString Place(const std::vector<CString>& fields, int index) {
  return index >= 0 && index < static_cast<int>(fields.size()) ? fields[static_cast<size_t>(index)] : CString();
}

// Entries of the field map differ in length: "(flags,record flags)" has no place 5, and its
// conversion is then empty.
CString Place(const FStringList& list, int index) {
  return index >= 0 && index < static_cast<int>(list.GetCount()) ? list.GetAt(index) : CString();
}

// Takes a copy because Trim changes the text in place.
CString Trimmed(CString text) {
  text.Trim();
  return text;
}

bool Contains(const std::vector<LONG>& fields, LONG field) {
  return std::find(fields.begin(), fields.end(), field) != fields.end();
}

// The name is also the key of a counter in status_. Adding to, reading and zeroing a counter must
// use the same two identifiers in the same order.
CString CountName(UINT first, UINT second) { return StrLoad(first) + " " + StrLoad(second); }

// "path:" and the path, as the fatal warning names the source.
CString PathLabelled(const CString& path) { return StrLabelled(StrLoad(kIdsPathLabel), path, false); }

}  // namespace

FLogbookMerge::FLogbookMerge(FLogbook* target, const CString& sourcePath, FLogbookDocument* document,
                             FReportSink& reports, FWorkProgress& progress)
    : FItem(sourcePath),
      target_(target),
      document_(document),
      reports_(reports),
      progress_(progress),
      fieldMap_(FDefinitionList::FDefinitionListFromText(kFieldMap, 0)) {
  // Without the tables, the dictionary or the format no format is set here; DoMerge tests for that
  // before any work starts.
  if (FRunTables* app = GetRunTables())
    if (FDictionary* dictionary = app->GetDictionary()) format_ = dictionary->FindFormat("logbook record");
  status_.SetSubject(StrLoad(kIdsLogbookNoun) + " " + StrLoad(kIdsMergeOperationWord));
  status_.SetName(status_.GetSubject());
  // Names the counters in a fixed order, each at zero, before the merge adds to any of them.
  for (const CString& name : {StrLoad(kIdsErrorsCount), StrLoad(kIdsWarningsCount),
                              CountName(kIdsLogbookEntriesNoun, kIdsInsertedCount),
                              CountName(kIdsTypeSummariesNoun, kIdsInsertedCount),
                              CountName(kIdsTypeSummariesNoun, kIdsUpdatedWord), StrPluralFromId(kIdsFileLinkNoun)})
    status_.AddToCount(name, 0);
}

// Defaulted here, where FTypeExperienceSummary is a complete type, as deleting the summaries still
// held needs.
FLogbookMerge::~FLogbookMerge() = default;

// When a check here fails, counts is left untouched. Otherwise it gets its values even if the
// merge itself failed, since the results of MergeLogbook and MergeCSV are not looked at; after a
// merge given up, Conclude has set the counts of what went in to zero.
void FLogbookMerge::DoMerge(FDWORDList& counts) {
  if (!target_) {
    ReportLogic("LbkMrge:DoMrge:E001A", "'" + Name + "'");
    return;
  }
  // MapColumns and HasColumnFor use the format without testing it again.
  if (!format_) {
    ReportLogic("LbkMrge:DoMrge:E001B", StrJoin(kFieldMap, Name));
    return;
  }
  // Taken before the first insertion, so that Conclude can put the browser back if the merge is
  // given up.
  browseTop_ = target_->GetBrowseTop();
  browseSelection_ = target_->GetBrowseSelection();
  const int type = PathGetFileTypeId(Name);
  if (type == kFileTypeLogbook)
    MergeLogbook();
  else if (type == kFileTypeCsv)
    MergeCSV();
  else {
    ReportLogic("LbkMrge:DoMrge:E001", StrJoin(FormatByPicture(type, "9999999990"), "'" + Name + "'"));
    return;
  }
  status_.LogCounts(status_.GetSubject());
  // The order is fixed, as the values carry no names: summaries inserted, summaries updated, a
  // constant 0, entries inserted, file links, errors, warnings.
  for (const LONG value :
       {status_.GetCount(CountName(kIdsTypeSummariesNoun, kIdsInsertedCount)),
        status_.GetCount(CountName(kIdsTypeSummariesNoun, kIdsUpdatedWord)), LONG{0},
        status_.GetCount(CountName(kIdsLogbookEntriesNoun, kIdsInsertedCount)),
        status_.GetCount(StrPluralFromId(kIdsFileLinkNoun)), status_.GetErrors(), status_.GetWarnings()})
    counts.AddValue(static_cast<DWORD>(value));
}

// ---- CSV source

BOOL FLogbookMerge::ReadSourceLine(FTextFile& file) {
  if (!file.ReadNumberedRawLine(currentLine_)) return FALSE;
  CString text = currentLine_.GetNameRef();
  // A byte-order mark would hide the first heading.
  if (currentLine_.GetId() == 1 && text.Left(3) == kByteOrderMark) text = text.Mid(3);
  // The mark is looked for in the raw bytes, before StrFromOutside handles the text. The result
  // goes back into currentLine_, so splitting and the messages about the line work on the same
  // text.
  currentLine_.SetName(StrFromOutside(text));
  return TRUE;
}

std::vector<CString> FLogbookMerge::SplitCurrentLine() const {
  // The field rules of CSV lines without their bracket stripping: a last value "lift (weak)"
  // keeps its bracket.
  FStringList fields;
  fields.SplitAtChars(currentLine_.GetNameRef(), ",", FALSE, TRUE);
  std::vector<CString> held;
  held.reserve(static_cast<size_t>(fields.GetCount()));
  // Copied into a vector so that a value can be reached by the index of its column.
  for (POSITION pos = fields.GetHeadPosition(); pos;) held.push_back(fields.GetNext(pos));
  return held;
}

// Builds one Column for each heading, at the same index, so that headings_, columns_ and the
// values of a row go together by position. For "distance (km)" the name is "distance" and the unit
// "km"; the map gives the field "task distance" and the conversion with "km" and a picture of one
// decimal. False means that the merge cannot start.
BOOL FLogbookMerge::MapColumns() {
  headings_ = SplitCurrentLine();
  columns_.clear();
  BOOL any = FALSE;
  for (const CString& heading : headings_) {
    const int bracket = heading.Find('(');
    const CString name = Trimmed(bracket >= 0 ? heading.Left(bracket) : heading);
    CString unit = Trimmed(bracket >= 0 ? heading.Mid(bracket) : CString());
    // The brackets go only as a pair: "(km)" has 4 characters, and the 2 from index 1 are "km". A
    // unit without its closing bracket stays as it is and is judged below.
    if (unit.Left(1) == "(" && unit.Right(1) == ")") unit = Trimmed(unit.Mid(1, unit.GetLength() - 2));
    Column column;
    const CString entry = fieldMap_.GetEntryByKey(name, FALSE);
    if (!entry.IsEmpty()) {
      const FNestedCSVList places(entry, FALSE, TRUE);
      // Place 0 is the column name, 1 the field name, 2 to 4 are empty and 5 is the conversion.
      column.field = format_->FindFieldNumber(Place(places, 1));
      const CString conversion = Place(places, 5);
      if (!conversion.IsEmpty()) column.conversion = FNestedCSVList(conversion, FALSE, TRUE);
    }
    while (column.conversion.GetCount() < 3) column.conversion.AddTail(CString());
    // The conversion has at least three places by now, so its unit at 1 and its picture at 2 can
    // be read and replaced. A date takes the unit as its picture: "date (dd/mm/yyyy)" replaces
    // d-mon-yyyy. A numeric field accepts just the unit named in the map, in upper or lower case,
    // as nothing is converted between units. For other fields a unit is not supported.
    if (column.field != 0 && !unit.IsEmpty()) {
      BOOL supported = FALSE;
      if (column.field == kDate) {
        supported = !FDatePicList(unit).IsFaulty();
        if (supported) column.conversion.SetAtGrow(2, unit);
      } else if (format_->IsNumericField(column.field)) {
        supported = unit.CompareNoCase(column.conversion.GetAt(1)) == 0;
        if (supported) column.conversion.SetAtGrow(1, unit);
      }
      if (!supported) {
        // Cancel gives up the merge; OK goes on with the column's field at 0, which makes its
        // values ignored.
        if (!reports_.AskOkCancel(kIdsUnsupportedConversion, {name, unit})) return FALSE;
        column.field = 0;
      }
    }
    if (column.field != 0) any = TRUE;
    // Columns that are not recognised are added too; leaving one out would shift the columns after
    // it against the values of the rows.
    columns_.push_back(column);
  }
  if (!any) {
    status_.AddLineError(currentLine_, StrLoad(kIdsNoHeadingsRecognised));
    reports_.Warn(kIdsNoHeadingsRecognised);
    return FALSE;
  }
  return TRUE;
}

// Gives the first column of the field when headings repeat, or -1 when there is none.
int FLogbookMerge::FindColumn(LONG field) const {
  for (int k = 0; k < static_cast<int>(columns_.size()); ++k)
    if (columns_[k].field == field) return k;
  return -1;
}

BOOL FLogbookMerge::HasColumnFor(const CString& fieldName) const {
  const LONG field = format_->FindFieldNumber(fieldName);
  // A name missing from the format gives 0, which is also the field of ignored columns; without
  // the first test it would be found among them.
  return field != 0 && FindColumn(field) >= 0;
}

// Stops at the first missing name with a warning and refuses; unlike with expected columns, the
// user has no choice.
BOOL FLogbookMerge::CheckRequiredColumns(const CString& fieldNames, UINT nounId) {
  const FStringList names = FStringList::SplitAtChar(fieldNames, ',', TRUE);
  for (int k = 0; k < static_cast<int>(names.GetCount()); ++k) {
    if (HasColumnFor(names.GetAt(k))) continue;
    reports_.Warn(kIdsMissingRequiredColumn, {Name, names.GetAt(k), StrTitleCaseFromId(nounId, CString(), CString())});
    return FALSE;
  }
  return TRUE;
}

// Asks about each missing column in turn: OK goes on to the next name, Cancel refuses.
BOOL FLogbookMerge::CheckExpectedColumns(const CString& fieldNames, UINT nounId) {
  const FStringList names = FStringList::SplitAtChar(fieldNames, ',', TRUE);
  for (int k = 0; k < static_cast<int>(names.GetCount()); ++k) {
    if (HasColumnFor(names.GetAt(k))) continue;
    if (!reports_.AskOkCancel(kIdsExpectedColumn, {names.GetAt(k), StrLoad(nounId)})) return FALSE;
  }
  return TRUE;
}

// Stores one value of the current row. False tells the caller to drop the row; an empty value that
// is not required, or one that was cut, still gives true. An empty value in a flagged field adds a
// warning.
BOOL FLogbookMerge::SetValue(FLogbookEntry* entry, int column, const std::vector<LONG>& required,
                             const std::vector<LONG>& flagged) {
  if (!entry || column < 0 || column >= static_cast<int>(columns_.size())) return FALSE;
  const LONG field = columns_[column].field;
  const CString heading = Trimmed(Place(headings_, column));
  const CString value = Trimmed(Place(row_, column));
  if (value.IsEmpty()) {
    if (Contains(required, field)) {
      status_.AddLineError(currentLine_, FMessage::WithArgument(kIdsEmptyRequired, heading).GetText());
      return FALSE;
    }
    if (Contains(flagged, field))
      status_.AddLineWarning(currentLine_, FMessage::WithArgument(kIdsEmptyFlaggedValue, heading).GetText());
    // Nothing is stored for an empty value, so the record keeps what it was made with: an entry
    // without a launch type stays at "A", one without a crew capacity at "P1".
    return TRUE;
  }
  switch (entry->SetFieldText(static_cast<int>(field), value, columns_[column].conversion)) {
    case FLogbookEntry::kFieldTaken: break;
    case FLogbookEntry::kFieldInvalid:
      status_.AddLineError(currentLine_, FMessage::WithTwoArguments(kIdsInvalidValue, value, heading).GetText());
      return FALSE;
    // The shortened text is already stored, so the row goes on with a warning: of a glider type of
    // 25 letters the first 24 are kept.
    case FLogbookEntry::kFieldCut:
      status_.AddLineWarning(currentLine_, FMessage::WithTwoArguments(kIdsValueTruncated, heading, value).GetText());
      break;
    default:
      ReportLogic("LbkMrge:SetVal:E001", StrJoin(heading, currentLine_.GetNameRef(), Name));
      return FALSE;
  }
  // Comes after the field was stored: the entry already has the path from the row, and
  // LinkFlightFile replaces it only if an import makes a new file.
  if (field == kFlightFile) LinkFlightFile(entry, value);
  return TRUE;
}

// The link is counted first, because the entry keeps a path in every outcome below: the one from
// the row, or that of the imported file. No outcome drops the row; problems end up as warnings or
// errors of the line.
void FLogbookMerge::LinkFlightFile(FLogbookEntry* entry, const CString& value) {
  status_.AddToCount(StrPluralFromId(kIdsFileLinkNoun), 1);
  const CString fileLink = StrLoad(kIdsFileLinkNoun);
  if (!PathExists(value)) {
    const CString missing = FMessage::WithArgument(kIdsFileDoesNotExist, value).GetText();
    status_.AddLineWarning(currentLine_, FMessage::WithTwoArguments(kIdsProcessingIncomplete, fileLink, missing).GetText());
    return;
  }
  // A flight file of the program's own is linked as it is.
  if (PathGetFileTypeId(value) == kFileTypeFlight) return;
  CString flightFile;
  // Without a document there is nothing to import with, which is treated like a failed import.
  const int result =
      document_ ? document_->ImportLogbookFlight(value, &flightFile) : FLogbookDocument::kLogbookFlightFailed;
  if (result == FLogbookDocument::kLogbookFlightSaved) {
    entry->SetFlightFile(flightFile);
    return;
  }
  // An import the user cancelled is a warning; any other failure is an error.
  if (result == FLogbookDocument::kLogbookFlightCancelled) {
    const CString cancelled = StrLoad(kIdsMakingLink) + " " + StrLoad(kIdsFailCancelled);
    status_.AddLineWarning(currentLine_, FMessage::WithTwoArguments(kIdsProcessingIncomplete, fileLink, cancelled).GetText());
    return;
  }
  const CString failed = StrLoad(kIdsImportWord) + " " + StrLoad(kIdsErrorWord);
  status_.AddLineError(currentLine_, FMessage::WithTwoArguments(kIdsProcessingFailed, fileLink, failed).GetText());
}

BOOL FLogbookMerge::MergeCSV() {
  FRecordTable::ChangeTogether together(target_);
  FTextFile file(Name, kTextBuffer);
  if (!file.OpenForReading()) return FALSE;
  status_.SetFile(Name, kFileTypeCsv);
  // The first line must be the headings. Progress and the log start after this check, so giving up
  // here does not have to end them.
  if (!ReadSourceLine(file) || !MapColumns()) {
    file.Close();
    return FALSE;
  }
  const LONGLONG length = file.GetLength();
  // The scale covers both passes: for a file of 1000 bytes it runs to 2000, and pass 2 starts at
  // 1000.
  progress_.Begin(kIdsMergingEntries, static_cast<LPARAM>(2 * length));
  status_.LogStarted();
  const auto progressTo = [this](LONGLONG position) { progress_.Set(static_cast<LPARAM>(position)); };
  // The way out for everything after Begin. Conclude must come first, since it can set fatal_ when
  // the group does not finish, and fatal_ then decides between the warning and the "completed" log
  // line.
  const auto end = [&](BOOL result) {
    Conclude(together);
    progress_.End();
    file.Close();
    if (fatal_) ShowFatal(PathLabelled(Name));
    else status_.LogCompleted();
    return result;
  };

  // Pass 1: the type summaries, when a column carries the record flags.
  const int flagsColumn = FindColumn(kFlags);
  // Without a flags column no row can be known as a summary; the pass is left out and each row is
  // taken as an entry.
  if (flagsColumn >= 0) {
    WriteLogLine(FMessage::WithArgument(kIdsMergeStarted, StrLoad(kIdsPassOne)).GetText());
    BOOL checked = FALSE;
    while (ReadSourceLine(file)) {
      progressTo(file.GetNextLineOffset());
      if (Trimmed(currentLine_.GetNameRef()).IsEmpty()) continue;
      row_ = SplitCurrentLine();
      // A scratch record reads the flags, so the rules for flag texts stay in SetFieldText. A row
      // with invalid flags is passed over here without a message; pass 2 takes it for an entry,
      // and SetValue refuses it there.
      FLogbookEntry flags(FLogbookEntry::kSummary);
      if (flags.SetFieldText(kFlags, Trimmed(Place(row_, flagsColumn)), FStringList()) != FLogbookEntry::kFieldTaken ||
          !flags.IsSummary())
        continue;
      // The columns are checked at the first summary row, so a file without summaries raises no
      // questions about them. A refusal ends this pass only, and the entries still follow.
      if (!checked) {
        checked = TRUE;
        if (!CheckRequiredColumns("crew capacity,glider type", kIdsTypeSummariesNoun) ||
            !CheckExpectedColumns("flight count,flight duration", kIdsTypeSummariesNoun))
          break;
      }
      auto record = std::make_unique<FLogbookEntry>(FLogbookEntry::kSummary);
      for (int k = 0; k < static_cast<int>(columns_.size()); ++k) {
        const LONG field = columns_[k].field;
        // Only the fields a summary keeps. A summary has its count and minutes where an entry has
        // its text links, so link fields have no place here.
        if (!Contains({kFlags, kCount, kDuration, kCrew, kType, kDistance}, field)) continue;
        // A row without crew capacity or glider type is dropped, since its numbers could not be
        // assigned; a missing count or duration just adds a warning.
        if (!SetValue(record.get(), k, {kCrew, kType}, {kCount, kDuration})) {
          record.reset();
          break;
        }
      }
      // The record is null for a dropped row, which CollectSummary accepts.
      if (!CollectSummary(std::move(record))) return end(FALSE);
    }
    if (!MergeSummaries()) return end(FALSE);
  }

  // Pass 2: the entries.
  WriteLogLine(FMessage::WithArgument(kIdsMergeStarted, StrLoad(kIdsPassTwo)).GetText());
  file.Rewind();
  // Steps over the headings, which were mapped before pass 1.
  if (!ReadSourceLine(file)) return end(FALSE);
  BOOL checked = FALSE;
  while (ReadSourceLine(file)) {
    progressTo(length + file.GetNextLineOffset());
    if (Trimmed(currentLine_.GetNameRef()).IsEmpty()) continue;
    row_ = SplitCurrentLine();
    // The same test as in pass 1, now to leave out the summary rows, which were dealt with there.
    if (flagsColumn >= 0) {
      FLogbookEntry flags(FLogbookEntry::kSummary);
      if (flags.SetFieldText(kFlags, Trimmed(Place(row_, flagsColumn)), FStringList()) == FLogbookEntry::kFieldTaken &&
          flags.IsSummary())
        continue;
    }
    if (!checked) {
      checked = TRUE;
      if (!CheckRequiredColumns("flight date", kIdsLogbookEntriesNoun) ||
          !CheckExpectedColumns("crew capacity,glider type,glider number,launch site,launch type", kIdsLogbookEntriesNoun))
        break;
    }
    auto entry = std::make_unique<FLogbookEntry>(0);
    BOOL taken = TRUE;
    // Ends at the first refused value, so a bad row gives one error and not one for each column.
    for (int k = 0; k < static_cast<int>(columns_.size()) && taken; ++k) {
      if (columns_[k].field == 0) continue;
      taken = SetValue(entry.get(), k, {kDate}, {kCrew, kType, kNumber, kSite, kLaunch});
    }
    if (!taken) continue;
    // The target refusing an entry is not a matter of one row: fatal_ makes Conclude give up all
    // changes, earlier entries and summaries included.
    if (!target_->InsertEntry(std::move(entry))) {
      fatal_ = TRUE;
      return end(FALSE);
    }
    status_.AddToCount(CountName(kIdsLogbookEntriesNoun, kIdsInsertedCount), 1);
  }
  return end(TRUE);
}

// ---- logbook source

BOOL FLogbookMerge::MergeLogbook() {
  const CString targetPath = target_->GetPathName();
  // The names are compared first, then the files themselves, as one file can be reached by two
  // different paths. Merging a logbook into itself would add its own records again.
  if (Name.CompareNoCase(targetPath) == 0 || platform::IsSameFile(Name.GetString(), targetPath.GetString())) {
    reports_.Warn(kIdsSameSourceAndTarget, {StrPluralFromId(kIdsLogbookNoun)});
    return FALSE;
  }
  status_.SetFile(Name, kFileTypeLogbook);
  FRecordTable::ChangeTogether together(target_);
  auto source = std::make_unique<FLogbook>(Name);
  if (!source->Load(progress_)) {
    ShowFatal(PathLabelled(Name));
    return FALSE;
  }
  const LONG records = source->CountRecords();
  progress_.Begin(kIdsMergingEntries, records);
  status_.LogStarted();
  // Record numbers start at 1, so the last one is equal to the count.
  for (LONG n = 1; n <= records && !fatal_; ++n) {
    progress_.Step(1);
    std::unique_ptr<FLogbookEntry> record(source->GetRecordAt(n, TRUE));
    if (!record) {
      fatal_ = TRUE;
      break;
    }
    // A damaged record (its load reported it) is not carried into the target.
    if (!FFlightSet::IsPlausibleRecord(record->GetBytes())) {
      status_.CountError(1);
      continue;
    }
    // Summaries wait until all records are read, because several of them can belong to one glider
    // type.
    if (record->IsSummary()) {
      if (!CollectSummary(std::move(record))) fatal_ = TRUE;
      continue;
    }
    // Asked before the links are cleared, as GetFlightFile may need the link to find the path, and
    // before the record is moved into the target.
    const BOOL linked = !record->GetFlightFile().IsEmpty();
    // Its texts become new text blocks of the target file.
    record->ClearTextLinks();
    if (!target_->InsertEntry(std::move(record))) {
      fatal_ = TRUE;
      break;
    }
    status_.AddToCount(CountName(kIdsLogbookEntriesNoun, kIdsInsertedCount), 1);
    if (linked) status_.AddToCount(StrPluralFromId(kIdsFileLinkNoun), 1);
  }
  if (!fatal_ && !MergeSummaries()) fatal_ = TRUE;
  // As in the CSV merge, this comes before fatal_ is tested, because it can still set it.
  Conclude(together);
  progress_.End();
  if (fatal_) ShowFatal(PathLabelled(Name));
  else status_.LogCompleted();
  return !fatal_;
}

// ---- type summaries

BOOL FLogbookMerge::CollectSummary(std::unique_ptr<FLogbookEntry> record) {
  // A row dropped by the CSV merge arrives as null and is no failure.
  if (!record) return TRUE;
  const CString type = record->GetGliderType();
  FTypeExperienceSummary* summary = nullptr;
  // Glider types are compared without regard to case: "ls4" and "LS4" share one summary, which has
  // the spelling met first.
  for (const auto& collected : summaries_)
    if (collected->GetNameRef().CompareNoCase(type) == 0) summary = collected.get();
  if (!summary) {
    // The nothrow form gives null when memory runs out, so this is reported and returned as a
    // failure instead of thrown.
    std::unique_ptr<FTypeExperienceSummary> made(new (std::nothrow) FTypeExperienceSummary(0, type, target_));
    if (!made) {
      ReportMemory("LbkMrge:ClctSmry:E001", StrJoin(type, Name));
      return FALSE;
    }
    // The pointer stays good while summaries_ grows, because the vector moves its unique_ptrs and
    // not the summaries they own.
    summary = made.get();
    summaries_.push_back(std::move(made));
  }
  summary->MergeTypeSummary(std::move(record));
  return TRUE;
}

BOOL FLogbookMerge::MergeSummaries() {
  // Takes the summaries in the order they were first met. Each leaves the list before its
  // ownership passes to the target, so none is merged twice.
  while (!summaries_.empty()) {
    std::unique_ptr<FTypeExperienceSummary> summary = std::move(summaries_.front());
    summaries_.erase(summaries_.begin());
    const int result = target_->MergeSummary(std::move(summary));
    if (result == FLogbook::kMergeInserted) {
      status_.AddToCount(CountName(kIdsTypeSummariesNoun, kIdsInsertedCount), 1);
    } else if (result == FLogbook::kMergeAdded) {
      status_.AddToCount(CountName(kIdsTypeSummariesNoun, kIdsUpdatedWord), 1);
    } else {
      // Names the summaries as the part that failed. The caller's own warning, with the path of
      // the source, follows because fatal_ is set.
      ShowFatal(StrLoad(kIdsTypeSummariesNoun));
      status_.CountError(1);
      fatal_ = TRUE;
      return FALSE;
    }
  }
  return TRUE;
}

// Finishes the group: it asks to keep the changes unless fatal_ is set. Finish gives false both
// when they were to be given up and when keeping them failed, so fatal_ is set for either case and
// callers must read it after this call. Errors and warnings keep their counts, as they explain
// what happened.
void FLogbookMerge::Conclude(FRecordTable::ChangeTogether& together) {
  if (together.Finish(!fatal_)) return;
  fatal_ = TRUE;
  // Nothing went in: the counts say so, and the browse position is where it was.
  for (const CString& name : {CountName(kIdsLogbookEntriesNoun, kIdsInsertedCount),
                              CountName(kIdsTypeSummariesNoun, kIdsInsertedCount),
                              CountName(kIdsTypeSummariesNoun, kIdsUpdatedWord), StrPluralFromId(kIdsFileLinkNoun)})
    status_.SetCount(name, 0);
  target_->SetBrowsePosition(browseTop_, browseSelection_, FALSE);
}

// Only shows the warning; setting fatal_ and counting an error are left to the callers.
void FLogbookMerge::ShowFatal(const CString& what) const { reports_.Warn(kIdsMergeFatal, {what}); }
