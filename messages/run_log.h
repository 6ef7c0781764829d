#pragma once
// FRunLog: the run's log, its error reporters, its report files, its trace and the timing
// record behind the trace's stamps. It knows no window: what it shows the user goes through
// the hooks below, which the program's application object fills in (FApplication is built
// on it). One is installed per process, reached from any thread through GetRunLog(); without
// one (before start-up, in a test without an application) nothing is logged or reported.
//
// Safe from any thread: the error reporters, the log writers and the trace.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

#include "messages/message.h"
#include "platform/core/clock.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

namespace platform {
class CMutex;
}
class CObject;
class FAppendFile;
class FItem;
class FStringList;
class FTrace;

// A step of the main window's progress display (foundation/main_window_progress.h): kEnd is
// sent, kPostedEnd posted.
enum class FProgressStep { kBegin, kStep, kSet, kEnd, kPostedEnd };

class FRunLog {
 public:
  FRunLog();
  virtual ~FRunLog();
  FRunLog(const FRunLog&) = delete;
  FRunLog& operator=(const FRunLog&) = delete;

  // Installed, this log is the process's until it is destroyed; the first installed stays.
  void Install();
  bool IsInstalled() const;

  // Error reporters: a report is dropped when its site equals the last reported site (of
  // any reporter); otherwise it is logged, shown and counted, and a non-empty detail is
  // logged after it. Safe from any thread.
  void ReportLogicError(const CString& site, const CString& detail);
  void ReportDefinitionError(const CString& site, const CString& detail);
  void ReportSystemError(const CString& site, const CString& detail);
  void ReportMemoryError(const CString& site, const CString& detail);
  // Corrupt data read from a file (any class with GetPath and Close, or null): the file's
  // path follows the site, the progress display ends and the file is closed.
  template <class File>
  void ReportCorruptData(const CString& site, const CString& detail, File* file) {
    if (ReportCorruptDataAt(site, detail, file ? CString(file->GetPath()) : CString()) && file) file->Close();
  }
  void ReportCorruptData(const CString& site, const CString& detail, std::nullptr_t) {
    ReportCorruptDataAt(site, detail, CString());
  }
  // The same for a file given by its path (empty: none); false when the site repeated the
  // last one and nothing was reported.
  int ReportCorruptDataAt(const CString& site, const CString& detail, const CString& filePath);
  // The next report of the last site is shown again.
  void ClearLastErrorSite();
  // Loops that may report many errors: reset before, stop once TooManyErrors holds.
  void ResetErrorCount();
  int TooManyErrors() const;

  // Reports made during the run, by reporter, and since the last ResetErrorCount.
  int GetLogicErrors() const;
  int GetDefinitionErrors() const;
  int GetSystemErrors() const;
  int GetMemoryErrors() const;
  int GetCorruptDataErrors() const;
  int GetErrorCount() const;

  CString GetLogPath() const { return LogPath; }
  // The log: created empty here (an empty path means a run without a log); 0 after the E0020
  // box when it cannot be created.
  int CreateLogFile(const CString& path);
  // The log file, "log mutex", the trace and the user-interface thread's id: what the log
  // and trace writers need. The library's start-up begins with it; tests that need only a
  // log call it alone.
  int StartLog(const CString& path);
  // One line: indent blanks and the text. Every line but the file's first is preceded by a
  // line break, so the file never ends with one.
  int WriteLog(const CString& text, int indent, int toTrace);
  // Lines as WriteLog writes each (no indent, each offered to the trace), under one opening of
  // the log: no other thread's line comes between them.
  void WriteLogLines(std::span<const CString> lines);
  // One trace line through the collapsing writer and the length check; 0 once the length
  // limit is passed. Called by the trace.
  int WriteTraceLine(const CString& text, int blankLines);
  // Lines, each after its number of empty lines, under one opening of the log.
  int WriteTraceLines(const std::vector<std::pair<CString, int>>& lines, int skipCheck);
  // About one line of a text file being read: an empty line, the message with the line
  // number, the line's first 80 characters in quotes.
  void LogLineError(const CString& lineText, int lineNumber, const CString& message);
  void LogLineWarning(const CString& lineText, int lineNumber, const CString& message);
  // Whether the log lines above are written anywhere: without a log a reader need not build
  // its messages' texts.
  bool HasLog() const { return !LogPath.IsEmpty() && LogMutex; }
  // The same for a line held as an item: its name is the text, its id the line number.
  void LogItemError(const FItem* line, const CString& message);
  void LogItemWarning(const FItem* line, const CString& message);
  void LogLineError(const FItem* line, const CString& message) { LogItemError(line, message); }
  void LogRecordError(const FItem* record, const CString& message) { LogItemError(record, message); }
  void LogRecordWarning(const FItem* record, const CString& message) { LogItemWarning(record, message); }

  // Report files. The report path is the log's with the title "report" and the capture path
  // the log's with "capture". The writers add to the report only when a file or folder
  // already exists at its path; nothing here creates it.
  CString GetReportPath() const;
  CString GetCapturePath() const;
  void WriteReportLine(const CString& text);
  // With progress set, WM_PROGRESS_STEP goes to the main window for every line.
  void WriteReportLines(const FStringList* lines, int progress);
  void WriteReportLinesIfAny(const FStringList* lines, int progress) { WriteReportLines(lines, progress); }
  // The text framed to the width, then a rule of '/' as long as that line.
  void WriteReportHeading(const CString& text, int width);
  // One line exactly width characters long, the pattern repeated ("-" when empty); a pattern
  // framed by "////" keeps its frame at both ends.
  void WriteReportRule(const CString& pattern, int width);
  // The parts gathered into framed lines: "\n" or "////" ends a line, "////" stands as a
  // line of its own; at most 30 parts a line.
  static FStringList GroupReportText(const FStringList* parts);
  // An empty line, a rule of '/', then the grouped lines framed to the width (widened to the
  // longest); returns the width, 0 when nothing was written.
  int WriteReportBlock(const FStringList* parts, int width);
  // The same without the empty line and the first rule.
  void WriteReportText(const FStringList* parts, int width);

  // Shows what the log and trace writers held back, once the calling thread holds none of
  // their locks: a failure box, and the question W0026 after the trace stopped at the length
  // limit, whose No abandons the user-interface thread's current operation.
  void ShowHeldBackBoxes();

  // A box of messages/message_box.h and a step of the progress display, through the hooks below.
  int AskInBox(const CString& text, UINT type, UINT helpId, std::function<void(int)> answered) {
    return AskUser(text, type, helpId, std::move(answered));
  }
  void SignalProgress(FProgressStep step, UINT captionId, LPARAM value) { ShowProgress(step, captionId, value); }
  // An update hint to the active document's views (messages/active_views.h).
  void HintActiveViews(LPARAM hint, CObject* object) { UpdateActiveDocumentViews(hint, object); }
  // An update hint for the views (messages/main_window_hint.h), through the hook below.
  void SignalHint(LPARAM hint, LPARAM object) { PostHint(hint, object); }

  FTrace* GetTrace() const { return Trace.get(); }
  DWORD GetMainThreadId() const { return MainThreadId; }

  // Timing record behind the trace's time stamps: times of day, across midnight.
  void RecordTimingStamp(const SYSTEMTIME& time);
  int GetMsSincePreviousStamp() const;
  int GetMsSinceMark() const;
  void SetMarkToPreviousStamp();

  static constexpr DWORD kMaxTraceLogLength = 128000;

 protected:
  // What the user sees, filled in by the program's application object; without it nothing is
  // shown, the trace goes on past its length limit and no operation is abandoned.
  // An error report's or a failure's box: exclamation marks a warning's icon.
  virtual void ShowReportBox(const CString& /*text*/, bool /*exclamation*/, UINT /*helpId*/) {}
  // W0026: true to go on tracing.
  virtual bool AskToGoOnTracing() { return true; }
  // Abandons the user-interface thread's current operation (called on that thread).
  virtual void AbandonOperation() {}
  // The failed operation's progress display ends (from any thread).
  virtual void EndProgressDisplay() {}
  // A box (messages/message_box.h): its answer, answered(answer) once the user has answered.
  // Not shown: the safe answer (SafeBoxAnswer), answered not run.
  virtual int AskUser(const CString& text, UINT type, UINT helpId, std::function<void(int)> answered);
  // The progress display: a caption's string id and steps to begin, steps or a position after.
  virtual void ShowProgress(FProgressStep /*step*/, UINT /*captionId*/, LPARAM /*value*/) {}
  // The active document's views told the hint (CDocument::UpdateAllViews); without windows no
  // view is told.
  virtual void UpdateActiveDocumentViews(LPARAM /*hint*/, CObject* /*object*/) {}
  // An update hint and its object, posted to the views (from any thread).
  virtual void PostHint(LPARAM /*hint*/, LPARAM /*object*/) {}

  // Writes out what the run still holds back (the trace spool, a pending repeat notice);
  // the owner calls it while the log can still be written.
  void FlushLogAtExit();
  // The log's mutex and the trace go, in that order, before the owner's other parts.
  void CloseLog();

  std::unique_ptr<FTrace> Trace;
  DWORD MainThreadId = 0;

 private:
  enum ReporterKind { kLogic, kDefinition, kSystem, kMemory, kCorrupt, kReporterKinds };
  // Remembers and counts the site; false when it repeats the last one.
  bool TakeSite(const CString& site, ReporterKind kind);
  void Report(ReporterKind kind, const CString& siteText, const CString& detail);

  // Runs write on the log opened at its end under "log mutex" and returns its result; -1
  // without a log, or when the wait or the open failed (held back for the user).
  // beforeOpening runs under the mutex before the log is opened.
  int WithOpenLog(const CString& failureText, const std::function<int(FAppendFile&)>& write,
                  const std::function<void()>& beforeOpening = {});
  void WriteCollapsed(FAppendFile& log, const CString& text, int blankLines);
  static void AppendLogLine(FAppendFile& log, const CString& line);
  void OfferToTrace(const CString& line, int toTrace);
  int CheckTraceLength(FAppendFile& log);
  void WritePendingRepeatNotice();
  void NoteOpenFailure(const CString& text);
  void HoldBack(const FMessage& message);
  int WriteFramedLines(const FStringList* parts, int width, bool leadingRule);

  // Error reporters' state, changed under its own lock. The count is also read without it:
  // the analysis loops ask TooManyErrors after every fix.
  mutable std::mutex reporterMutex_;
  CString LastErrorSite;
  int errorCounts_[kReporterKinds] = {};
  std::atomic<int> ErrorCount{0};

  // The log. LastLogLine and RepeatCount change only under "log mutex".
  CString LogPath;
  std::unique_ptr<platform::CMutex> LogMutex;
  CString LastLogLine;
  int RepeatCount = 0;
  DWORD MaxTraceLogLength = kMaxTraceLogLength;
  std::atomic<bool> openFailureShown_{false};
  std::atomic<bool> traceLimitQuestionPending_{false};
  std::mutex heldBackMutex_;
  std::vector<FMessage> heldBack_;

  // Stamps come from any thread that traces.
  mutable std::mutex timingMutex_;
  SYSTEMTIME CurrentStamp{};
  SYSTEMTIME PreviousStamp{};
  SYSTEMTIME MarkStamp{};
};

// The process's log, or null when none is installed.
FRunLog* GetRunLog();

// The log line of an error detail: "/--/", two blanks, the local time, a blank, the text.
CString ErrorDetailLine(const FMessage& message);

// One unindented log line, also given to the trace; nothing without a log.
void WriteLogLine(const CString& text);
// The lines under one opening of the log, when there is a log.
void WriteLogLines(std::span<const CString> lines);
