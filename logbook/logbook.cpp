/*
 * Keeps the logbook as a record table in step with its file and hands out copies of its records.
 * Lookups by number move both the totals cursor and the table's own cursor, and the latter names
 * the record that a following replace changes. Type summaries are stored as groups of three
 * ordinary records through the same insert, replace and delete calls as entries, and are undone
 * record by record when one fails. The searches rely on those groups standing at the front of the
 * table.
 */
#include "logbook/logbook.h"

#include <new>
#include <set>
#include <string>
#include <vector>

#include "foundation/date.h"
#include "foundation/dword_option.h"
#include "foundation/file_type_ids.h"
#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "logbook/flight_set.h"
#include "logbook/logbook_block.h"
#include "logbook/logbook_cursor.h"
#include "logbook/logbook_entry.h"
#include "logbook/logbook_field_ids.h"
#include "logbook/string_ids.h"
#include "logbook/type_experience_summary.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/work_progress.h"
#include "storage/blocked_file.h"

namespace {

// Byte offsets of the text fields in a stored record, which lie end to end: 24 bytes of glider
// type from 36 end at 60, 6 of glider number at 66 and 24 of launch site at 90. They must agree
// with the widths passed to DistinctValues.
constexpr int kDateOffset = 28;
constexpr int kGliderTypeOffset = 36;
constexpr int kGliderNumberOffset = 60;
constexpr int kLaunchSiteOffset = 66;
constexpr int kLaunchTypeOffset = 90;

// The logbook's own file of its path and type, closed on every way out.
class FLogbookFile : public FBlockedFile {
 public:
  explicit FLogbookFile(FLogbook* logbook) : FBlockedFile(logbook) {}
  ~FLogbookFile() override {
    // Load closes the file itself and an open can fail, so the destructor may find nothing to
    // close.
    if (IsOpen()) Close();
  }
};

}  // namespace

FLogbook::FLogbook(const CString& path) : FRecordTable(kFileTypeLogbook, kRecordLength, path) {
  totalsCursor_ = std::make_unique<FLogbookCursor>(this);
  ResetBrowsePosition();
  // Two programs may have one logbook open (two users, a shared folder).
  WatchForOtherWriters();
}

// Defined here, where FLogbookCursor is complete, because unique_ptr needs the full type to delete
// it.
FLogbook::~FLogbook() = default;

FRecordBlock* FLogbook::MakeBlock(const FRecordBlock* templateBlock, LONG position) {
  return new FLogbookBlock(this, templateBlock, position);
}

FRecord* FLogbook::MakeRecord(const CTableCursor* cursor, int withTexts) {
  if (!cursor || cursor->IsUnpositioned()) return nullptr;
  auto* entry = new (std::nothrow) FLogbookEntry(*cursor);
  // A summary is returned before the file is touched, as texts are read for entries only. A failed
  // allocation leaves here too, as null.
  if (!entry || !withTexts || entry->IsSummary()) return entry;
  // The file the table keeps open is let go before a second file object opens the same path.
  CloseKeptFile();
  FLogbookFile file(this);
  if (file.OpenWithHeader()) entry->ReadTexts(file);
  return entry;
}

FLogbookCursor* FLogbook::GetTotalsCursor() {
  // The cursor lives as long as the logbook while records come and go, so its count is brought up
  // to date at each use.
  totalsCursor_->RefreshCount();
  return totalsCursor_.get();
}

// ---- file

BOOL FLogbook::CreateFile() {
  // A table that already has blocks is written as it stands.
  if (GetBlockCount() == 0 && !AddEmptyBlock()) {
    ReportMemory("Lbk:CrtFile:E001", Describe());
    return FALSE;
  }
  FLogbookFile file(this);
  if (!file.CreateWithHeader()) return FALSE;
  return WriteBlocks(&file);
}

int FLogbook::Load(FWorkProgress& progress) {
  FLogbookFile file(this);
  if (!file.OpenWithHeader() || !TakeHeader(&file)) return 0;
  // The length is an estimate in records: 14,200 bytes give 100 steps, though the file holds more
  // than records.
  progress.Begin(kIdsLoadingLogbook, static_cast<LPARAM>(file.GetLength() / kRecordLength));
  const BOOL read = ReadBlocks(&file);
  progress.End();
  // A chain broken after its first block keeps what came before, read-only.
  const BOOL kept = read || IsReadOnly();
  if (!read && kept) ShowDamagedReadOnly();
  // A damaged summary would bend every total that passes it: it is reported here, on load, with
  // the record named in the detail.
  CTableCursor walk(this, 0);
  // Starting at 0 puts the walk before the first record. Damaged records are reported but stay in
  // the table; FFlightSet leaves them out when it adds up totals.
  while (kept && walk.Next()) {
    if (FFlightSet::IsPlausibleRecord(walk.GetRecord())) continue;
    const FLogbookEntry damaged(walk);
    ReportCorrupt("Lbk:Load:E001", StrDescribeLogbookEntry(&damaged), &file);
  }
  file.Close();
  if (FFlagOptions("REPORTS,Table,0,logbook", "REPORTS,Table,0,load").AllSet()) WriteTableReport();
  return kept;
}

// ---- records

FLogbookEntry* FLogbook::GetRecordAt(LONG recordNumber, BOOL withTexts) {
  // The table's own cursor follows, so that ReplaceEntry replaces the record handed out.
  FLogbookCursor* cursor = GetTotalsCursor();
  // Both cursors must reach the record. Even a plain lookup such as GetEntryDate therefore changes
  // which record a later ReplaceEntry acts on.
  if (recordNumber <= 0 || !cursor->MoveToRecord(recordNumber) || !GoToRecord(recordNumber)) return nullptr;
  return static_cast<FLogbookEntry*>(MakeRecord(cursor, withTexts));
}

FLogbookEntry* FLogbook::GetLastEntry(BOOL withTexts) {
  std::unique_ptr<FLogbookEntry> last(GetRecordAt(CountRecords(), withTexts));
  // Summaries lead the table, so a summary in last place means there are no entries. It is then
  // deleted here, while an entry is released to the caller.
  return last && !last->IsSummary() ? last.release() : nullptr;
}

BOOL FLogbook::HasFlightFileAt(LONG recordNumber) {
  const std::unique_ptr<FLogbookEntry> entry(GetRecordAt(recordNumber, FALSE));
  return entry && entry->HasFlightFileLink();
}

// Reads the flags at the cursor without making entry objects, and stops at the first record that
// is not a summary.
LONG FLogbook::GetFirstEntryNumber() {
  FLogbookEntryCursor cursor(this, 0);
  while (cursor.Next())
    if (!(cursor.GetRecordFlags() & FLogbookEntry::kSummary)) return cursor.GetRecordNumber();
  return 0;
}

CString FLogbook::GetFirstEntryDate() {
  const LONG first = GetFirstEntryNumber();
  return first ? GetEntryDate(first) : FToday().GetDigits();
}

CString FLogbook::GetLastEntryDate() {
  const std::unique_ptr<FLogbookEntry> last(GetLastEntry(FALSE));
  return last ? last->GetDateDigits() : FToday().GetDigits();
}

CString FLogbook::GetEntryDate(LONG recordNumber) {
  const std::unique_ptr<FLogbookEntry> entry(GetRecordAt(recordNumber, FALSE));
  return entry ? entry->GetDateDigits() : CString("00000000");
}

CString FLogbook::GetFlightFileAt(LONG recordNumber) {
  const std::unique_ptr<FLogbookEntry> entry(GetRecordAt(recordNumber, TRUE));
  return entry ? entry->GetFlightFile() : CString();
}

BOOL FLogbook::InsertEntry(std::unique_ptr<FLogbookEntry> entry) {
  if (!entry) {
    ReportLogic("Lbk:InsEnt:E001", Describe());
    return FALSE;
  }
  if (!AddRecord(entry.get(), 0)) return FALSE;
  // After a successful add the table's cursor stands on the new record, which StoreSummaryRoles
  // relies on as well.
  const LONG inserted = GetCursor()->GetRecordNumber();
  // Top and selection move together, so the selected row keeps its place on the screen. With the
  // selection at 5, an insert at 3 makes it 6 and an insert at 7 changes nothing; 0 means no
  // selection and is left alone.
  if (browseSelection_ != 0 && browseSelection_ >= inserted) {
    ++browseSelection_;
    ++browseTop_;
  }
  return TRUE;
}

// Acts on the record under the table's cursor, so that cursor must be placed first, by GetRecordAt
// or ReplaceEntryAt.
BOOL FLogbook::ReplaceEntry(std::unique_ptr<FLogbookEntry> entry) {
  if (!entry || GetCursor()->IsUnpositioned()) return FALSE;
  // An entry read without its texts would write them empty: the stored ones stay, unless the
  // caller set new ones. Texts that cannot be read refuse the replace rather than lose them.
  if (!entry->IsSummary() && !entry->KnowsTexts()) {
    FLogbookEntry stored(*GetCursor());
    // A stored record without text links has nothing to read, so the file is opened only when
    // there are links.
    if (stored.HasTextLinks()) {
      CloseKeptFile();
      FLogbookFile file(this);
      if (!file.OpenWithHeader() || !stored.ReadTexts(file)) return FALSE;
    }
    entry->KeepTextsOf(stored);
  }
  return UpdateRecord(entry.get());
}

BOOL FLogbook::ReplaceEntryAt(LONG recordNumber, std::unique_ptr<FLogbookEntry> entry) {
  if (!GoToRecord(recordNumber)) return FALSE;
  return ReplaceEntry(std::move(entry));
}

BOOL FLogbook::DeleteEntryAt(LONG recordNumber) { return DeleteRecord(recordNumber); }

// ---- value lists

FStringList FLogbook::DistinctValues(LONG from, int offset, int width) {
  // The set drops duplicates and sorts in byte order at once. A start of 0, which
  // GetFirstEntryNumber gives when there are no entries, yields an empty list.
  std::set<std::string> values;
  if (from <= 0) return FStringList();
  // The cursor starts one before the wanted record, since the first Next steps onto it.
  CTableCursor cursor(this, from - 1);
  while (cursor.Next()) values.insert(LogbookRecordText(cursor.GetRecord(), offset, width).str());
  FStringList list;
  for (const std::string& value : values) list.Append(CString(value));
  return list;
}

// Starts at record 1, so a type known only from a summary is listed too; the three lists below
// start after the summaries.
FStringList FLogbook::GetGliderTypes() { return DistinctValues(1, kGliderTypeOffset, 24); }
FStringList FLogbook::GetGliderNumbers() { return DistinctValues(GetFirstEntryNumber(), kGliderNumberOffset, 6); }
FStringList FLogbook::GetLaunchSites() { return DistinctValues(GetFirstEntryNumber(), kLaunchSiteOffset, 24); }
FStringList FLogbook::GetLaunchTypes() { return DistinctValues(GetFirstEntryNumber(), kLaunchTypeOffset, 2); }

// Crew capacity and month have fixed lists that do not depend on the records. The others are
// gathered by a walk through the table at each call.
FStringList FLogbook::GetValues(int id) {
  switch (id) {
    case LogbookFieldId::kGliderType:
      return GetGliderTypes();
    case LogbookFieldId::kCrewCapacity:
      return FStringList::SplitAtChar("P1,P2", ',', FALSE);
    case LogbookFieldId::kGliderNumber:
      return GetGliderNumbers();
    case LogbookFieldId::kLaunchSite:
      return GetLaunchSites();
    case LogbookFieldId::kLaunchType:
      return GetLaunchTypes();
    case LogbookFieldId::kMonth:
      return FStringList::SplitAtChar(StrLoad(kIdsMonthNames), ',', FALSE);
    default:
      ReportLogic("Lbk:GetVals:E001", StrJoin(StrTraceInt(id), Describe()));
      return FStringList();
  }
}

// ---- type summaries

LONG FLogbook::FindSummary(const CString& gliderType) {
  FLogbookEntryCursor cursor(this, 0);
  // The walk ends at the first record that is not a summary, so a group standing behind an entry
  // would not be found.
  while (cursor.Next() && (cursor.GetRecordFlags() & FLogbookEntry::kSummary)) {
    // Groups of three start at records 1, 4 and 7, whose remainder by 3 is 1, so the type is
    // compared once per group.
    if (cursor.GetRecordNumber() % 3 == 1 && cursor.GetGliderType().CompareNoCase(gliderType) == 0)
      return cursor.GetRecordNumber();
  }
  return 0;
}

// With at 0 the three roles are inserted; otherwise they replace the records at, at + 1 and at +
// 2. The records are taken out of the summary, so it is used up whatever the result.
BOOL FLogbook::StoreSummaryRoles(FTypeExperienceSummary& summary, LONG at) {
  const auto& keys = FTypeExperienceSummary::kRoleKeys;
  // What to restore: the records replaced so far, or the numbers inserted so far.
  std::vector<std::unique_ptr<FLogbookEntry>> replaced;
  std::vector<LONG> inserted;
  for (const char* key : keys) {
    std::unique_ptr<FLogbookEntry> record = summary.TakeRole(key);
    BOOL stored;
    if (at == 0) {
      stored = InsertEntry(std::move(record));
      if (stored) inserted.push_back(GetCursor()->GetRecordNumber());
    } else {
      // The number of records replaced so far gives the next place: with at 4 and one replaced,
      // the next is 5.
      const LONG number = at + static_cast<LONG>(replaced.size());
      // The old record is copied before it is replaced, because the copy is what a later failure
      // puts back.
      std::unique_ptr<FLogbookEntry> old(GetRecordAt(number, FALSE));
      stored = old && ReplaceEntryAt(number, std::move(record));
      if (stored) replaced.push_back(std::move(old));
    }
    if (stored) continue;
    // Deleting from the last insert back keeps the remaining numbers valid. If 4 and 5 were
    // inserted, deleting 4 first would turn 5 into 4.
    for (auto number = inserted.rbegin(); number != inserted.rend(); ++number) DeleteEntryAt(*number);
    for (size_t i = 0; i < replaced.size(); ++i)
      ReplaceEntryAt(at + static_cast<LONG>(i), std::move(replaced[i]));
    return FALSE;
  }
  return TRUE;
}

BOOL FLogbook::InsertSummary(std::unique_ptr<FTypeExperienceSummary> summary) {
  if (!summary || !summary->HasAllRoles()) {
    ReportLogic("Lbk:InsrtSmry:E001", StrJoin(summary ? summary->Describe() : CString(), Describe()));
    return FALSE;
  }
  // FindSummary returns the first group of a type, so a second group of the same type could never
  // be reached by name.
  if (FindSummary(summary->GetName())) {
    ReportLogic("Lbk:InsrtSmry:E001", StrJoin(summary->Describe(), Describe()));
    return FALSE;
  }
  return StoreSummaryRoles(*summary, 0);
}

BOOL FLogbook::ReplaceSummary(std::unique_ptr<FTypeExperienceSummary> summary) {
  if (!summary) return FALSE;
  const LONG at = summary->GetId();
  // Built before the checks so that all three reports below carry the same detail.
  const CString detail = StrJoin(summary->Describe(), Describe());
  if (!summary->HasAllRoles()) {
    ReportLogic("Lbk:RepSmry:E001C", detail);
    return FALSE;
  }
  // All three records are checked before the first one is changed, so a refusal here needs no
  // undoing.
  for (LONG number = at; number < at + 3; ++number) {
    FLogbookEntryCursor cursor(this, number);
    // A number of 0 has to be refused: StoreSummaryRoles would take it as a request to insert.
    if (number <= 0 || !(cursor.GetRecordFlags() & FLogbookEntry::kSummary)) {
      ReportLogic("Lbk:RepSmry:E001A", detail);
      return FALSE;
    }
    if (cursor.GetGliderType().CompareNoCase(summary->GetName()) != 0) {
      ReportLogic("Lbk:RepSmry:E001B", detail);
      return FALSE;
    }
  }
  return StoreSummaryRoles(*summary, at);
}

int FLogbook::MergeSummary(std::unique_ptr<FTypeExperienceSummary> summary) {
  if (!summary) return kMergeFailed;
  const LONG at = FindSummary(summary->GetName());
  if (at == 0) return InsertSummary(std::move(summary)) ? kMergeInserted : kMergeFailed;
  // The stored group is read into a summary of its own, the new roles are added to it, and the sum
  // replaces the group at the same numbers.
  auto stored = std::make_unique<FTypeExperienceSummary>(at, summary->GetName(), this);
  for (const char* key : FTypeExperienceSummary::kRoleKeys) stored->MergeTypeSummary(summary->TakeRole(key));
  return ReplaceSummary(std::move(stored)) ? kMergeAdded : kMergeFailed;
}

// ---- browse position

void FLogbook::SetBrowsePosition(LONG topRecord, LONG selection, BOOL keep) {
  browseTop_ = topRecord;
  browseSelection_ = selection;
  keepBrowsePosition_ = keep;
}

void FLogbook::ResetBrowsePosition() {
  // The flag works once: the first reset clears it and keeps the position, the next one sets both
  // numbers to 0, after which inserts no longer move them.
  if (keepBrowsePosition_) {
    keepBrowsePosition_ = FALSE;
    return;
  }
  browseTop_ = 0;
  browseSelection_ = 0;
}
