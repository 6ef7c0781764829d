/*
 * Keeps the record of one import command and writes it to the run log and the report. Errors and
 * warnings pass through the Add functions, which log the text, keep it for the caller to take, add
 * a report line and raise a count. Counts live in one list and are found by their display name, so
 * the fixed kinds loaded from string resources and names given by callers share the same lookup.
 * Report lines are only gathered until WriteReport goes through them in order, batching them by
 * kind and carrying a width that wide content can increase.
 */
#include "foundation/import_status.h"

#include <algorithm>
#include <vector>

#include "foundation/binary_file.h"
#include "foundation/dword_option.h"
#include "foundation/main_window_progress.h"
#include "foundation/reporting.h"
#include "foundation/string_ids.h"
#include "messages/labelled_text.h"
#include "messages/message.h"
#include "messages/run_log.h"
#include "messages/str_framed_line.h"
#include "messages/string_ids.h"
#include "messages/title_case.h"
#include "messages/trace.h"
#include "messages/trace_text.h"

namespace {

// Handed to the title casing of the LogCounts heading as the text to keep.
constexpr char kAcronyms[] = "EW,IGC,GIS,MID,MIF,CSV,ESRI,XML,JPEG,TIF,KML,CUP";

struct CountName {
  DWORD flag;
  UINT id;
};
// The table order is the order in which DeclareCounts adds counts that do not exist yet, and
// LogCounts lists them as the list holds them.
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

// The line number is the first argument of the message and the text the second, so both string
// resources used with this must take them in that order.
CString LineMessage(UINT id, const FItem& line, const CString& text) {
  return FMessage::WithTwoArguments(id, Number(line.GetId()), text).GetText();
}

}  // namespace

FImportStatus::FImportStatus(const CString& file, DWORD countFlags) : file_(file) { DeclareCounts(countFlags); }

FImportStatus::FImportStatus(const FImportStatus& other) : FItem(other) { CopyState(other); }

// The self check is needed: CopyState empties counts_ before it reads the other status's counts,
// so assigning a status to itself would lose them all.
FImportStatus& FImportStatus::operator=(const FImportStatus& other) {
  if (this == &other) return *this;
  FItem::operator=(other);
  CopyState(other);
  return *this;
}

void FImportStatus::CopyState(const FImportStatus& other) {
  mode_ = other.mode_;
  modeTextId_ = other.modeTextId_;
  contextFirst_ = other.contextFirst_;
  contextSecond_ = other.contextSecond_;
  depth_ = other.depth_;
  linesRead_ = other.linesRead_;
  subject_ = other.subject_;
  file_ = other.file_;
  fileType_ = other.fileType_;
  counts_.RemoveAll();
  // The counts are rebuilt one by one from value and name, so later changes to either status leave
  // the other's counts alone.
  for (POSITION pos = other.counts_.GetHeadPosition(); pos;) {
    auto* count = static_cast<FItem*>(other.counts_.GetNext(pos));
    counts_.AddItem(count->GetId(), count->GetName(), FALSE);
  }
  messages_ = other.messages_;
  warnedTexts_ = other.warnedTexts_;
}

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
  file_ = path;
  fileType_ = fileType;
}

void FImportStatus::SetFile(const FBinaryFile& file) { SetFile(file.GetPath(), file.GetTypeId()); }

// Counts are kept across subjects, but a warning already given through AddWarningOnce can appear
// again under the new subject.
void FImportStatus::SetSubject(const CString& subject) {
  subject_ = subject;
  messages_.RemoveAll();
  warnedTexts_.RemoveAll();
}

void FImportStatus::SetMode(int mode, UINT textId) {
  mode_ = mode;
  modeTextId_ = textId;
}

int FImportStatus::SetModeTextId(UINT textId) {
  modeTextId_ = textId;
  return 0;
}

void FImportStatus::SetContext(LONG first, LONG second) {
  contextFirst_ = first;
  contextSecond_ = second;
}

// Linear search that gives the first match or null. The item still belongs to counts_, so the
// pointer must not be used after that count is deleted.
FItem* FImportStatus::FindCount(const CString& name) const {
  for (POSITION pos = counts_.GetHeadPosition(); pos;) {
    auto* count = static_cast<FItem*>(counts_.GetNext(pos));
    if (count->GetNameRef() == name) return count;
  }
  return nullptr;
}

// Adding 0 creates a missing count at zero and leaves an existing one unchanged, so declaring
// twice does no harm. Flags 0x05, for example, declare the inserted and errors counts.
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
    counts_.AddItem(value, name, FALSE);
}

void FImportStatus::AddToCount(const CString& name, LONG amount) {
  if (FItem* count = FindCount(name))
    count->SetId(count->GetId() + amount);
  else
    counts_.AddItem(amount, name, FALSE);
}

// A name that was never counted reads as 0, the same as a declared count that stayed at zero.
LONG FImportStatus::GetCount(const CString& name) const {
  FItem* count = FindCount(name);
  return count ? count->GetId() : 0;
}

void FImportStatus::RemoveCount(const CString& name) {
  if (FItem* count = FindCount(name)) counts_.DeleteElement(count);
}

void FImportStatus::DropCountIfZero(const CString& name) {
  FItem* count = FindCount(name);
  if (count && count->GetId() == 0) counts_.DeleteElement(count);
}

void FImportStatus::RenameCount(const CString& name, const CString& newName) {
  if (FItem* count = FindCount(name)) count->SetName(newName);
}

void FImportStatus::AddInserted(LONG n) { AddToCount(Text(kIdsInsertedCount), n); }
void FImportStatus::AddReplaced(LONG n) { AddToCount(Text(kIdsReplacedCount), n); }

// The constant TRUE becomes the result of AddError and AddLineError, while AddLineErrorIfAny gives
// FALSE without a line; callers can thus tell whether an error was recorded.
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

BOOL FImportStatus::IsWithinErrorLimit(const CString& descriptor) const {
  return IsWithinErrorLimit(FDwordOption(descriptor).GetValue());
}

// The comparison is strict and unsigned: with a limit of 3, two warnings are within it and three
// are not, and a limit of 0 is never met.
BOOL FImportStatus::IsWithinWarningLimit(const CString& descriptor) const {
  return static_cast<DWORD>(GetWarnings()) < FDwordOption(descriptor).GetValue();
}

// Unlike errors and warnings, the text does not enter messages_, so TakeMessages does not hand it
// out.
void FImportStatus::AddInformation(const CString& text) {
  WriteLogLine(text);
  AddReportLine(kPlainLine, text);
  AddToCount(Text(kIdsInformationCount), 1);
}

BOOL FImportStatus::AddError(const CString& text) {
  WriteLogLine(text);
  messages_.AddTail(text);
  AddReportLine(kPlainLine, text);
  return CountError(1);
}

BOOL FImportStatus::AddWarning(const CString& text) {
  WriteLogLine(text);
  messages_.AddTail(text);
  AddReportLine(kPlainLine, text);
  return CountWarning(1);
}

// A repeated text is dropped before AddWarning, so it is neither logged nor counted again: three
// calls with one text raise the warning count by 1.
void FImportStatus::AddWarningOnce(const CString& text) {
  if (warnedTexts_.Contains(text, TRUE)) return;
  warnedTexts_.AddTail(text);
  AddWarning(text);
}

// The run log gets the line's text, number and error separately, while the message list and the
// report get the composed sentence. Without a run log the error is still kept and counted.
BOOL FImportStatus::AddLineError(const FItem& line, const CString& text) {
  if (FRunLog* runLog = GetRunLog()) runLog->LogLineError(line.GetNameRef(), line.GetId(), text);
  CString message = LineMessage(kIdsLineError, line, text);
  messages_.AddTail(message);
  AddReportLine(kPlainLine, message);
  return CountError(1);
}

BOOL FImportStatus::AddLineWarning(const FItem& line, const CString& text) {
  if (FRunLog* runLog = GetRunLog()) runLog->LogLineWarning(line.GetNameRef(), line.GetId(), text);
  CString message = LineMessage(kIdsLineWarning, line, text);
  messages_.AddTail(message);
  AddReportLine(kPlainLine, message);
  return CountWarning(1);
}

BOOL FImportStatus::AddLineErrorIfAny(const FItem* line, const CString& text) {
  return line ? AddLineError(*line, text) : FALSE;
}

BOOL FImportStatus::AddLineWarningIfAny(const FItem* line, const CString& text) {
  return line ? AddLineWarning(*line, text) : FALSE;
}

void FImportStatus::TakeMessages(FStringList& list) {
  list.AddAll(messages_);
  messages_.RemoveAll();
}

// One stamp supplies both the time shown and the end of the duration, so the two agree in the log
// line.
CString FImportStatus::ElapsedText(CString& now) const {
  FClockStamp stamp;
  now = stamp.GetText();
  return FTime::FromSeconds(stamp.GetTime().SecondsAfter(started_.GetTime())).GetString("");
}

void FImportStatus::LogStarted() const {
  CString line = "////  Started " + Name + " command at: " + started_.GetText();
  if (!file_.IsEmpty()) line += " - " + StrLabelled(Text(kIdsFileLabel), file_, false);
  const CString lines[] = {"\n", line};
  WriteLogLines(lines);
}

void FImportStatus::LogCompleted() const {
  CString now;
  CString elapsed = ElapsedText(now);
  const CString lines[] = {"\n", "////  Completed " + Name + " command at: " + now + " - elapsed time: " + elapsed};
  WriteLogLines(lines);
}

void FImportStatus::LogAborted(const CString& reason) const {
  CString now;
  CString elapsed = ElapsedText(now);
  const CString lines[] = {"\n", "////  Aborted " + Name + " command at: " + now + " - elapsed time: " + elapsed +
                                       " - reason: '" + reason + "'"};
  WriteLogLines(lines);
}

// An empty list writes nothing, not even the heading. Counts at zero are listed, so call
// DropZeroCounts first to leave them out.
void FImportStatus::LogCounts(const CString& subject) const {
  if (counts_.IsEmpty()) return;
  std::vector<CString> lines = {"\n", "////  " + StrTitleCaseKeepingText(subject, kAcronyms) + " counts"};
  for (POSITION pos = counts_.GetHeadPosition(); pos;) {
    auto* count = static_cast<FItem*>(counts_.GetNext(pos));
    lines.push_back("----  " + StrLabelledNumber(count->GetNameRef(), count->GetId(), true));
  }
  WriteLogLines(lines);
}

void FImportStatus::LogCountsFromId(UINT subjectId) const { LogCounts(Text(subjectId)); }

// Each call with TRUE needs a matching one with FALSE. An extra FALSE at depth 0 gives -1, which
// is reported and kept, so the next TRUE returns to 0.
void FImportStatus::BumpRecursion(BOOL entering) {
  depth_ += entering ? 1 : -1;
  if (depth_ >= 0) return;
  ReportLogic("ImpSts:BumpRcsn:E001", "depth " + Number(depth_) + " " + Describe());
}

CString FImportStatus::Dump(const CString& tag) {
  WriteTraceLine(tag + "  " + FMessage::WithArgument(kIdsCountsFor, file_).GetText());
  if (FRunLog* runLog = GetRunLog())
    if (FTrace* trace = runLog->GetTrace()) trace->TraceItemList(&counts_);
  return tag;
}

void FImportStatus::AddReportLine(LONG kind, const CString& text) { reportLines_.AddItem(kind, text, FALSE); }

// The result is built in a separate list, the new lines first and then copies of the held ones,
// and replaces reportLines_ only once complete.
void FImportStatus::PrependReportLines(const FItemList& lines) {
  FItemList all(lines);
  for (POSITION pos = reportLines_.GetHeadPosition(); pos;)
    all.AddCopyOf(*static_cast<const FItem*>(reportLines_.GetNext(pos)));
  reportLines_ = all;
}

// Writes the pending block, then the pending text, and empties both even without a run log, so
// nothing is carried into the next section. The block may come out wider than asked: if 80 is
// passed and the block returns 95, the rules and the text that follow use 95. The result is never
// below the width passed in.
int FImportStatus::FlushBlockAndText(int width, FStringList& block, FStringList& text) {
  FRunLog* runLog = GetRunLog();
  if (!block.IsEmpty()) {
    if (runLog) width = std::max(width, runLog->WriteReportBlock(&block, width));
    if (runLog) runLog->WriteReportRule("////", width);
    block.RemoveAll();
  }
  if (!text.IsEmpty()) {
    if (runLog) runLog->WriteReportRule("////", width);
    if (runLog) runLog->WriteReportText(&text, width);
    text.RemoveAll();
  }
  return width;
}

// Plain lines go last. WriteReport keeps the report in order by flushing them before a block or
// text starts, so block and text lines should follow their start kind.
int FImportStatus::FlushAll(int width, FStringList& block, FStringList& text, FStringList& plain) {
  width = FlushBlockAndText(width, block, text);
  if (!plain.IsEmpty()) {
    if (FRunLog* runLog = GetRunLog()) runLog->WriteReportLines(&plain, 0);
    plain.RemoveAll();
  }
  return width;
}

int FImportStatus::WriteReport(int width) {
  SendProgressBegin(kIdsWritingReport, static_cast<LPARAM>(reportLines_.GetCount()));
  // First pass: the longest plain or boxed line sets the least width, so lines of 72 characters
  // raise a requested 60 to 72 before anything is written. Other kinds are not measured here.
  int longest = 0;
  for (POSITION pos = reportLines_.GetHeadPosition(); pos;) {
    auto* line = static_cast<FItem*>(reportLines_.GetNext(pos));
    if (line->GetId() == kPlainLine || line->GetId() == kBoxedLine)
      longest = std::max(longest, line->GetNameRef().GetLength());
  }
  if (longest >= width) width = longest;

  FStringList block, text, plain;
  FRunLog* runLog = GetRunLog();
  for (POSITION pos = reportLines_.GetHeadPosition(); pos;) {
    auto* line = static_cast<FItem*>(reportLines_.GetNext(pos));
    SendProgressStep(1);
    const CString& words = line->GetNameRef();
    switch (line->GetId()) {
      case kBoxedLine:
        // Flushing before framing lets the frame use the width the block may have reached. The
        // framed line joins the plain batch, which keeps it in sequence with its plain neighbours.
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
        width = FlushAll(width, block, text, plain);
        text.AddTail(words);
        break;
      case kTextLine:
        text.AddTail(words);
        break;
      // Written at once rather than gathered, so everything pending has to go out first.
      case kClosingHeading:
        width = FlushAll(width, block, text, plain);
        if (runLog) runLog->WriteReportRule("////", width);
        if (runLog) runLog->WriteReportHeading(words, width);
        break;
      case kRule:
        width = FlushAll(width, block, text, plain);
        // Empty words select a default rule of dashes; otherwise the words themselves are the
        // rule's pattern.
        if (runLog) runLog->WriteReportRule(words.IsEmpty() ? CString("----") : words, width);
        break;
      // Takes kPlainLine and any kind without a case of its own. Only block and text are flushed,
      // so consecutive plain lines gather into one batch.
      default:
        width = FlushBlockAndText(width, block, text);
        plain.AddTail(words);
        break;
    }
  }
  // Sections are otherwise written when a later line ends them, so the last one would be lost
  // without this flush.
  FlushAll(width, block, text, plain);
  PostProgressEnd();
  return width;
}
