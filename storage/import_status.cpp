/*
 * Keeps the state of one import: its file, subject and mode, named counts, messages, and the lines
 * of a report. Errors and warnings go to the log at once, and are also counted, kept for
 * TakeMessages and queued for the report, which WriteReport lays out later. A count is an item
 * whose name is its label and whose id is its value, so counts are found by their displayed text.
 * DeclareCounts makes counts appear at zero before anything happens, and DropZeroCounts removes
 * those that stayed there.
 */
#include "storage/import_status.h"

#include <algorithm>

#include "foundation/reporting.h"
#include "messages/application.h"
#include "messages/labelled_text.h"
#include "messages/message.h"
#include "messages/str_framed_line.h"
#include "messages/title_case.h"
#include "messages/trace.h"
#include "messages/trace_text.h"
#include "storage/binary_file.h"
#include "storage/dword_option.h"
#include "storage/main_window_progress.h"
#include "messages/string_ids.h"
#include "storage/string_ids.h"

namespace {

constexpr char kAcronyms[] = "EW,IGC,GIS,MID,MIF,CSV,ESRI,XML,JPEG,TIF,KML,CUP";

// Ties a flag bit to the string that names the count. The flags are tested in the order of this
// table, whatever the order of their bits.
struct CountName {
  DWORD flag;
  UINT id;
};
constexpr CountName kCountNames[] = {{FImportStatus::kInserted, kIdsInsertedCount},   {FImportStatus::kReplaced, kIdsReplacedCount},
                                     {FImportStatus::kErrors, kIdsErrorsCount},     {FImportStatus::kWarnings, kIdsWarningsCount},
                                     {FImportStatus::kInformation, kIdsInformationCount}, {FImportStatus::kAlerts, kIdsAlertsCount}};

CString Text(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

CString Number(LONG value) {
  CString text;
  text.Format("%d", value);
  return text;
}

// Without an application the text is dropped silently, so a status also works where no log exists.
void Log(const CString& text) {
  if (FApplication* app = GetApplication()) app->WriteLog(text, 0, 1);
}

// The item's id is the number put into the message. Its name does not appear here; it goes just to
// the line log.
CString LineMessage(UINT id, const FItem& line, const CString& text) {
  return FMessage::WithTwoArguments(id, Number(line.GetId()), text).GetText();
}

}  // namespace

FImportStatus::FImportStatus(const CString& file, DWORD countFlags) : File(file) { DeclareCounts(countFlags); }

FImportStatus::FImportStatus(const FImportStatus& other) : FItem(other) { CopyState(other); }

FImportStatus& FImportStatus::operator=(const FImportStatus& other) {
  // Needed because CopyState empties Counts before it reads the other's; assigning a status to
  // itself would lose them.
  if (this == &other) return *this;
  FItem::operator=(other);
  CopyState(other);
  return *this;
}

// Started and ReportLines are not copied, so an assignment leaves the target's own start time and
// queued report lines in place.
void FImportStatus::CopyState(const FImportStatus& other) {
  Mode = other.Mode;
  ModeTextId = other.ModeTextId;
  ContextFirst = other.ContextFirst;
  ContextSecond = other.ContextSecond;
  Depth = other.Depth;
  Subject = other.Subject;
  File = other.File;
  FileType = other.FileType;
  Counts.RemoveAll();
  for (POSITION pos = other.Counts.GetHeadPosition(); pos;) {
    auto* count = static_cast<FItem*>(other.Counts.GetNext(pos));
    // A new item is made from each id and name, so later changes to one status's counts do not
    // reach the other.
    Counts.AddItem(count->GetId(), count->GetName(), FALSE);
  }
  Messages = other.Messages;
  WarnedTexts = other.WarnedTexts;
}

// Null resets the status to a fresh one, within the limits of what CopyState carries over.
void FImportStatus::CopyFrom(const FImportStatus* other) {
  if (other == this) return;
  if (other) {
    *this = *other;
    return;
  }
  FImportStatus fresh;
  *this = fresh;
}

void FImportStatus::SetFile(const CString& path, int fileType) {
  File = path;
  FileType = fileType;
}

void FImportStatus::SetFile(const FBinaryFile& file) { SetFile(file.GetPath(), file.GetTypeId()); }

// Clearing WarnedTexts lets AddWarningOnce give the same warning again for the next subject. The
// counts are left alone and run on across subjects.
void FImportStatus::SetSubject(const CString& subject) {
  Subject = subject;
  Messages.RemoveAll();
  WarnedTexts.RemoveAll();
}

void FImportStatus::SetMode(int mode, UINT textId) {
  Mode = mode;
  ModeTextId = textId;
}

// Changes the text but not the mode, and returns 0 for any id.
int FImportStatus::SetModeTextId(UINT textId) {
  ModeTextId = textId;
  return 0;
}

void FImportStatus::SetContext(LONG first, LONG second) {
  ContextFirst = first;
  ContextSecond = second;
}

// The value may sit at zero, so callers must tell a null result (no such count) from a count of 0.
FItem* FImportStatus::FindCount(const CString& name) const {
  for (POSITION pos = Counts.GetHeadPosition(); pos;) {
    auto* count = static_cast<FItem*>(Counts.GetNext(pos));
    if (count->GetNameRef() == name) return count;
  }
  return nullptr;
}

// Adding 0 creates a missing count and leaves an existing one as it is, so declaring twice does no
// harm.
void FImportStatus::DeclareCounts(DWORD flags) {
  for (const auto& count : kCountNames)
    if (flags & count.flag) AddToCount(Text(count.id), 0);
}

void FImportStatus::DropZeroCounts(DWORD flags) {
  for (const auto& count : kCountNames)
    if (flags & count.flag) DropCountIfZero(Text(count.id));
}

void FImportStatus::SetCount(const CString& name, LONG value) {
  if (FItem* count = FindCount(name))
    count->SetId(value);
  else
    Counts.AddItem(value, name, FALSE);
}

// The value lives in the item's id: a count at 3 with 2 added becomes 5. A name not seen before
// starts at the amount itself.
void FImportStatus::AddToCount(const CString& name, LONG amount) {
  if (FItem* count = FindCount(name))
    count->SetId(count->GetId() + amount);
  else
    Counts.AddItem(amount, name, FALSE);
}

// A count that was never declared reads as 0, just like one declared and not used; only the logged
// list shows the difference.
LONG FImportStatus::GetCount(const CString& name) const {
  FItem* count = FindCount(name);
  return count ? count->GetId() : 0;
}

void FImportStatus::RemoveCount(const CString& name) {
  if (FItem* count = FindCount(name)) Counts.DeleteElement(count);
}

void FImportStatus::DropCountIfZero(const CString& name) {
  FItem* count = FindCount(name);
  if (count && count->GetId() == 0) Counts.DeleteElement(count);
}

// Adding under the old name afterwards starts a new count. If the new name is already taken, two
// counts share it and the lookup finds the first.
void FImportStatus::RenameCount(const CString& name, const CString& newName) {
  if (FItem* count = FindCount(name)) count->SetName(newName);
}

void FImportStatus::AddInserted(LONG n) { AddToCount(Text(kIdsInsertedCount), n); }
void FImportStatus::AddReplaced(LONG n) { AddToCount(Text(kIdsReplacedCount), n); }

// The result is TRUE in every case, so the error methods can hand it straight back to their
// callers.
BOOL FImportStatus::CountError(LONG n) {
  AddToCount(Text(kIdsErrorsCount), n);
  return TRUE;
}

BOOL FImportStatus::CountWarning(LONG n) {
  AddToCount(Text(kIdsWarningsCount), n);
  return TRUE;
}

LONG FImportStatus::GetInserted() const { return GetCount(Text(kIdsInsertedCount)); }
LONG FImportStatus::GetReplaced() const { return GetCount(Text(kIdsReplacedCount)); }
LONG FImportStatus::GetErrors() const { return GetCount(Text(kIdsErrorsCount)); }
LONG FImportStatus::GetWarnings() const { return GetCount(Text(kIdsWarningsCount)); }
LONG FImportStatus::GetInformation() const { return GetCount(Text(kIdsInformationCount)); }

// The limit itself is already too many: with a limit of 10, 9 errors are within it and 10 are not,
// and a limit of 0 allows none. The limit is read from the profile on each call, so a changed
// setting applies at once.
BOOL FImportStatus::IsWithinErrorLimit(const CString& descriptor) const {
  return static_cast<DWORD>(GetErrors()) < FDwordOption(descriptor).GetValue();
}

BOOL FImportStatus::IsWithinWarningLimit(const CString& descriptor) const {
  return static_cast<DWORD>(GetWarnings()) < FDwordOption(descriptor).GetValue();
}

// Unlike errors and warnings, information is not added to Messages, so TakeMessages does not hand
// it on.
void FImportStatus::AddInformation(const CString& text) {
  Log(text);
  AddReportLine(kPlainLine, text);
  AddToCount(Text(kIdsInformationCount), 1);
}

BOOL FImportStatus::AddError(const CString& text) {
  Log(text);
  Messages.AddTail(text);
  AddReportLine(kPlainLine, text);
  return CountError(1);
}

BOOL FImportStatus::AddWarning(const CString& text) {
  Log(text);
  Messages.AddTail(text);
  AddReportLine(kPlainLine, text);
  return CountWarning(1);
}

void FImportStatus::AddWarningOnce(const CString& text) {
  // A repeat is neither logged nor counted, so the warning count holds one for each different text
  // passed here since the last SetSubject.
  if (WarnedTexts.Contains(text, TRUE)) return;
  WarnedTexts.AddTail(text);
  AddWarning(text);
}

BOOL FImportStatus::AddLineError(const FItem& line, const CString& text) {
  // The log takes the name, number and text separately; the message kept for the caller and the
  // report is the single formatted sentence.
  if (FApplication* app = GetApplication()) app->LogLineError(line.GetNameRef(), line.GetId(), text);
  CString message = LineMessage(kIdsLineError, line, text);
  Messages.AddTail(message);
  AddReportLine(kPlainLine, message);
  return CountError(1);
}

BOOL FImportStatus::AddLineWarning(const FItem& line, const CString& text) {
  if (FApplication* app = GetApplication()) app->LogLineWarning(line.GetNameRef(), line.GetId(), text);
  CString message = LineMessage(kIdsLineWarning, line, text);
  Messages.AddTail(message);
  AddReportLine(kPlainLine, message);
  return CountWarning(1);
}

// For callers that may have no line at hand: with null nothing is logged or counted, and FALSE
// says so.
BOOL FImportStatus::AddLineErrorIfAny(const FItem* line, const CString& text) {
  return line ? AddLineError(*line, text) : FALSE;
}

BOOL FImportStatus::AddLineWarningIfAny(const FItem* line, const CString& text) {
  return line ? AddLineWarning(*line, text) : FALSE;
}

// The messages move to the end of the caller's list, so a second call hands over just what came in
// between.
void FImportStatus::TakeMessages(FStringList& list) {
  list.AddAll(Messages);
  Messages.RemoveAll();
}

// One clock reading serves both the time put into now and the elapsed time returned, so the two
// agree in the log line.
CString FImportStatus::ElapsedText(CString& now) const {
  FClockStamp stamp;
  now = stamp.GetText();
  return FTime::FromSeconds(stamp.GetTime().SecondsAfter(Started.GetTime())).GetString("");
}

void FImportStatus::LogStarted() const {
  CString line = "////  Started " + Name + " command at: " + Started.GetText();
  if (!File.IsEmpty()) line += " - " + StrLabelled(Text(kIdsFileLabel), File, false);
  Log("\n");
  Log(line);
}

void FImportStatus::LogCompleted() const {
  CString now;
  CString elapsed = ElapsedText(now);
  Log("\n");
  Log("////  Completed " + Name + " command at: " + now + " - elapsed time: " + elapsed);
}

void FImportStatus::LogAborted(const CString& reason) const {
  CString now;
  CString elapsed = ElapsedText(now);
  Log("\n");
  Log("////  Aborted " + Name + " command at: " + now + " - elapsed time: " + elapsed + " - reason: '" + reason + "'");
}

void FImportStatus::LogCounts(const CString& subject) const {
  // Checked first so that no heading is logged without counts under it.
  if (Counts.IsEmpty()) return;
  Log("\n");
  Log("////  " + StrTitleCaseKeepingText(subject, kAcronyms) + " counts");
  for (POSITION pos = Counts.GetHeadPosition(); pos;) {
    auto* count = static_cast<FItem*>(Counts.GetNext(pos));
    Log("----  " + StrLabelledNumber(count->GetNameRef(), count->GetId(), true));
  }
}

void FImportStatus::LogCountsFromId(UINT subjectId) const { LogCounts(Text(subjectId)); }

// Calls must come in pairs. Entering once and leaving twice takes the depth through 1 and 0 to -1,
// and the last step is reported.
void FImportStatus::BumpRecursion(BOOL entering) {
  Depth += entering ? 1 : -1;
  if (Depth >= 0) return;
  ReportLogic("ImpSts:BumpRcsn:E001", "depth " + Number(Depth) + " " + Describe());
}

CString FImportStatus::Dump(const CString& tag) {
  WriteTraceLine(tag + "  " + FMessage::WithArgument(kIdsCountsFor, File).GetText());
  if (FApplication* app = GetApplication())
    if (FTrace* trace = app->GetTrace()) trace->TraceItemList(&Counts);
  return tag;
}

// The kind goes into the item's id and the text into its name, which is how WriteReport reads them
// back. Nothing is written until then.
void FImportStatus::AddReportLine(LONG kind, const CString& text) { ReportLines.AddItem(kind, text, FALSE); }

// The block goes out before the text, and each is set off by a rule. A wide block can raise the
// width, never lower it, and the new width is returned for what follows. Both lists are emptied
// even without an application, so no line can be written twice.
int FImportStatus::FlushBlockAndText(int width, FStringList& block, FStringList& text) {
  FApplication* app = GetApplication();
  if (!block.IsEmpty()) {
    if (app) width = std::max(width, app->WriteReportBlock(&block, width));
    if (app) app->WriteReportRule("////", width);
    block.RemoveAll();
  }
  if (!text.IsEmpty()) {
    if (app) app->WriteReportRule("////", width);
    if (app) app->WriteReportText(&text, width);
    text.RemoveAll();
  }
  return width;
}

// Plain lines go out last. That keeps the report's order because a starting block or text flushes
// them first, and a plain line flushes a waiting block or text before it is added.
int FImportStatus::FlushAll(int width, FStringList& block, FStringList& text, FStringList& plain) {
  width = FlushBlockAndText(width, block, text);
  if (!plain.IsEmpty()) {
    if (FApplication* app = GetApplication()) app->WriteReportLines(&plain, 0);
    plain.RemoveAll();
  }
  return width;
}

int FImportStatus::WriteReport(int width) {
  // The progress range is the number of lines. The second walk makes one step for each, and the
  // measuring walk makes none.
  SendProgressBegin(kIdsWritingReport, static_cast<LPARAM>(ReportLines.GetCount()));
  int longest = 0;
  for (POSITION pos = ReportLines.GetHeadPosition(); pos;) {
    auto* line = static_cast<FItem*>(ReportLines.GetNext(pos));
    // Just these two kinds are measured; the width a block needs comes back from WriteReportBlock
    // when it is written.
    if (line->GetId() == kPlainLine || line->GetId() == kBoxedLine)
      longest = std::max(longest, line->GetNameRef().GetLength());
  }
  // A longest line of 90 raises a width of 72 to 90; one of 60 leaves it at 72.
  if (longest >= width) width = longest;

  FStringList block, text, plain;
  FApplication* app = GetApplication();
  for (POSITION pos = ReportLines.GetHeadPosition(); pos;) {
    auto* line = static_cast<FItem*>(ReportLines.GetNext(pos));
    SendProgressStep(1);
    const CString& words = line->GetNameRef();
    switch (line->GetId()) {
      case kBoxedLine:
        // Flushed before framing, because a waiting block may widen the report and the frame is
        // drawn to the width of that moment.
        width = FlushBlockAndText(width, block, text);
        plain.AddTail(StrFramedLine(words, width));
        break;
      case kBlockStart:
        FlushAll(width, block, text, plain);
        block.AddTail(words);
        break;
      case kBlockLine:
        block.AddTail(words);
        break;
      case kTextStart:
        // Everything gathered so far belongs above the new text, so it is written before the first
        // line is added.
        width = FlushAll(width, block, text, plain);
        text.AddTail(words);
        break;
      case kTextLine:
        text.AddTail(words);
        break;
      case kClosingHeading:
        // Headings and rules are written directly, not gathered, so whatever is waiting must go
        // out before them.
        width = FlushAll(width, block, text, plain);
        if (app) app->WriteReportRule("////", width);
        if (app) app->WriteReportHeading(words, width);
        break;
      case kRule:
        width = FlushAll(width, block, text, plain);
        // A rule without words of its own is drawn with "----".
        if (app) app->WriteReportRule(words.IsEmpty() ? CString("----") : words, width);
        break;
      // Takes plain lines and also unknown kinds, so no text is lost from the report.
      default:
        width = FlushBlockAndText(width, block, text);
        plain.AddTail(words);
        break;
    }
  }
  // The last lines have no later line to push them out, so they are written here. ReportLines
  // itself is not emptied.
  FlushAll(width, block, text, plain);
  PostProgressEnd();
  return width;
}
