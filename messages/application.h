#pragma once
// FApplication: the library's application object. There is one per process, reached from
// any thread through GetApplication(). It owns the log (path and "log mutex"), the error
// reporters' state, the trace, the file-type table and the timing record, and starts the
// library (OnInit).
//
// Safe from any thread: the error reporters, the log writers and the trace. A box asked off
// the user-interface thread is posted to it; nothing here throws on another thread.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "messages/message.h"
#include "platform/mfc/win_app.h"

namespace platform {
class CMutex;
}
class CApplPalette;
class CDocument;
class FAppendFile;
class FControlVector;
class FDictionary;
class FFileDefinitions;
class FHeap;
class FItem;
class FItemList;
class FSystem;
class FProfileMap;
class FStringList;
class FTrace;

class FApplication : public CWinApp {
 public:
  // A null name takes the application title.
  explicit FApplication(LPCTSTR appName = nullptr);
  ~FApplication() override;


  // The library start-up: the registry key and a recent-file list of 6, the log, "log mutex",
  // the trace, the log header, the profile, the trace switches of the library's subjects and
  // the application's (profile section "TRACE", key the subject's name), spooling when
  // "TRACE,Spool" has the flag "start", the file-type table. 0 when the program cannot go on.
  virtual int OnInit(const CString& logPath, const FItemList* subjects = nullptr);
  // "////  Running under Linux 6.1" into the log.
  void LogWindowsVersion(const FSystem& system);
  // Ors each subject's bits from the profile into its switch word.
  void SetTraceSwitches(const FItemList* subjects);

  // "Skorvelan Software": the registry key and the log header's first words.
  static CString GetCompanyName();
  CString GetAppName() const { return m_pszAppName; }
  CString GetLogPath() const { return LogPath; }
  FFileDefinitions* GetFileDefinitions() const { return FileDefinitions.get(); }
  // The record-format dictionary, which the application shell builds and hands over; none
  // before.
  FDictionary* GetDictionary() const { return Dictionary.get(); }
  void SetDictionary(std::unique_ptr<FDictionary> dictionary);
  // The table of "control.bin" and the application palette made from it, which the
  // application shell builds and hands over; none before. Device contexts select the palette.
  FControlVector* GetControlVector() const { return ControlVector.get(); }
  void SetControlVector(std::unique_ptr<FControlVector> vector);
  CApplPalette* GetPalette() const { return Palette.get(); }
  void SetPalette(std::unique_ptr<CApplPalette> palette);

  // The private heap, growable, named with the application's name: made once after OnInit
  // ("Appl:CrtHeap:E001" when it cannot be). 1 when the heap exists.
  int CreateHeap();
  FHeap* GetHeap() const { return Heap.get(); }
  // Fixed heaps get the physical memory's share divided by this (1 unless changed).
  DWORD GetHeapDivisor() const { return heapDivisor_; }
  void SetHeapDivisor(DWORD divisor) { heapDivisor_ = divisor; }

  // The active MDI child's document, else the document the shell recorded.
  CDocument* GetActiveDocument();
  void SetDefaultDocument(CDocument* document) { DefaultDocument = document; }
  // The record list box that receives captured keys; null unregisters.
  void SetRecordListbox(CWnd* listbox);
  // With a record list box registered, a main window with an active child and an active
  // document, key-downs of captured keys are posted to the list box as WM_CAPTURED_KEY and
  // consumed, and their character messages consumed.
  BOOL PreTranslateMessage(MSG* msg) override;
  // Page up, page down, end, home, the arrows, the digits and the letters A to Z.
  static int IsCapturedKey(UINT code);

  // GDI+: started once at start-up (1 when it started), shut down at exit. The graphics that
  // need GDI+ do nothing while the flag is 0; tests shut it down for that case.
  int StartGdiPlus();
  void ShutdownGdiPlus();
  int GdiPlusStarted() const { return gdiPlusToken_ != 0; }

  // Hooks for the program's application class: the first signals a warning to the user (a
  // beep there), the second has no use yet.
  virtual void SignalWarning() {}
  virtual void SecondHook() {}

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

  // The log: created empty here (an empty path means a run without a log); 0 after the E0020
  // box when it cannot be created.
  int CreateLogFile(const CString& path);
  // The log file, "log mutex", the trace and the user-interface thread's id: what the log
  // and trace writers need. OnInit starts with it; tests that need only a log call it alone.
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

  // The profile: "profile.ini" of the program folder, loaded anew (E0700 when it is missing,
  // E0701 when it cannot be read); with announce, "New application profile loaded" follows
  // a good load. Null before the first load; option items then read their defaults.
  int LoadProfile(int announce);
  FProfileMap* GetProfile() const { return Profile.get(); }
  void SetProfile(std::shared_ptr<FProfileMap> profile) { Profile = std::move(profile); }

  FTrace* GetTrace() const { return Trace.get(); }
  DWORD GetMainThreadId() const { return MainThreadId; }

  // Timing record behind the trace's time stamps: times of day, across midnight.
  void RecordTimingStamp(const SYSTEMTIME& time);
  int GetMsSincePreviousStamp() const;
  int GetMsSinceMark() const;
  void SetMarkToPreviousStamp();

  static constexpr DWORD kMaxTraceLogLength = 128000;

 protected:
  // Writes out what the run still holds back (the trace spool, a pending repeat notice);
  // the destructor calls it while the log can still be written.
  void FlushLogAtExit();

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

  std::unique_ptr<FTrace> Trace;
  DWORD MainThreadId = 0;
  std::unique_ptr<FControlVector> ControlVector;
  std::unique_ptr<CApplPalette> Palette;
  std::unique_ptr<FDictionary> Dictionary;
  std::unique_ptr<FFileDefinitions> FileDefinitions;
  std::unique_ptr<FHeap> Heap;
  DWORD heapDivisor_ = 1;
  CDocument* DefaultDocument = nullptr;
  std::uintptr_t gdiPlusToken_ = 0;
  HWND RecordListboxWindow = nullptr;
  std::shared_ptr<FProfileMap> Profile;

  // Stamps come from any thread that traces.
  mutable std::mutex timingMutex_;
  SYSTEMTIME CurrentStamp{};
  SYSTEMTIME PreviousStamp{};
  SYSTEMTIME MarkStamp{};
};

// The one application object, or null when none exists.
FApplication* GetApplication();

// The log line of an error detail: "/--/", two blanks, the local time, a blank, the text.
CString ErrorDetailLine(const FMessage& message);

// One unindented log line, also given to the trace; nothing without an application.
void WriteLogLine(const CString& text);
// The lines under one opening of the log, when there is an application.
void WriteLogLines(std::span<const CString> lines);
