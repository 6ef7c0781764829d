// The log: created empty at start, then opened, appended to and closed for every line, or every
// group of lines written together, under "log mutex" (or kept open while held). Trace lines go through a collapsing writer
// and a length check.
#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "foundation/item.h"
#include "messages/append_file.h"
#include "messages/held_log.h"
#include "messages/message.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/str_trace_uint64.h"
#include "messages/string_ids.h"
#include "messages/trace.h"
#include "messages/trace_format.h"
#include "messages/writer_lock.h"
#include "platform/sys/mutex.h"
#include "platform/sys/stdio_file.h"
#include "platform/sys/threads.h"

namespace {

constexpr int kMaxRepeats = 100;

bool IsBlank(const CString& text) { return text.IsEmpty() || text == "\n"; }

// The log held open (HoldLogOpen), for the path it was opened on.
struct HeldLogFile {
  std::recursive_mutex mutex;
  std::unique_ptr<FAppendFile> file;
  CString path;
  int holds = 0;
};

HeldLogFile& HeldLog() {
  static HeldLogFile held;
  return held;
}

}  // namespace

void HoldLogOpen() {
  const FRunLog* log = GetRunLog();
  if (!log || !log->HasLog()) return;
  HeldLogFile& held = HeldLog();
  const std::lock_guard<std::recursive_mutex> lock(held.mutex);
  if (held.holds++ > 0) return;
  auto file = std::make_unique<FAppendFile>(log->GetLogPath(), true);
  // Not kept when it cannot be opened: each line then tries on its own and reports as before.
  if (file->IsOpen()) held.file = std::move(file), held.path = log->GetLogPath();
}

void ReleaseLog() {
  HeldLogFile& held = HeldLog();
  const std::lock_guard<std::recursive_mutex> lock(held.mutex);
  if (held.holds == 0 || --held.holds > 0) return;
  held.file.reset();
  held.path.Empty();
}

void FlushHeldLog() {
  HeldLogFile& held = HeldLog();
  const std::lock_guard<std::recursive_mutex> lock(held.mutex);
  if (held.file) held.file->Flush();
}

int FRunLog::CreateLogFile(const CString& path) {
  if (path.IsEmpty()) return 1;
  LogPath = path;
  platform::CStdioFile file;
  if (!file.Open(path, platform::CFile::modeCreate | platform::CFile::modeWrite | platform::CFile::typeText)) {
    // There is no log to write to: only the box.
    ShowReportBox(FMessage::WithArgument(kIdsLogCreateFailed, path).Text, false, 0);
    return 0;
  }
  file.Close();
  return 1;
}

int FRunLog::StartLog(const CString& path) {
  if (!CreateLogFile(path)) return 0;
  LogMutex = std::make_unique<platform::CMutex>(FALSE, "log mutex");
  Trace = std::make_unique<FTrace>(128);
  MainThreadId = platform::GetCurrentThreadId();
  return 1;
}

int FRunLog::WithOpenLog(const CString& failureText, const std::function<int(FAppendFile&)>& write,
                              const std::function<void()>& beforeOpening) {
  if (LogPath.IsEmpty() || !LogMutex) return -1;
  int result = -1;
  {
    WriterLock lock(LogMutex.get());
    if (!lock.Held()) {
      HoldBack(FMessage::WithArgument(kIdsWaitFailed, CString(std::to_string(lock.WaitResult()))));
    } else {
      if (beforeOpening) beforeOpening();
      // Innermost: taken after "log mutex" by every writer, alone by the holders.
      const std::lock_guard<std::recursive_mutex> held(HeldLog().mutex);
      std::optional<FAppendFile> opened;
      FAppendFile* log = HeldLog().file && HeldLog().path == LogPath ? HeldLog().file.get() : &opened.emplace(LogPath);
      if (log->IsOpen()) {
        result = write(*log);
      } else {
        NoteOpenFailure(failureText);
      }
    }
  }
  ShowHeldBackBoxes();
  return result;
}

void FRunLog::AppendLogLine(FAppendFile& log, const CString& line) {
  if (log.Length() > 0 && line.Left(1) != "\n") log.Write("\n");
  log.Write(line);
}

// Offered to the spool before the line is written: a full spool is written out there first.
void FRunLog::OfferToTrace(const CString& line, int toTrace) {
  if (toTrace && Trace) Trace->SpoolLogLine(line, 0);
}

int FRunLog::WriteLog(const CString& text, int indent, int toTrace) {
  const CString line = CString(' ', indent) + text;
  auto write = [&](FAppendFile& log) {
    AppendLogLine(log, line);
    return 1;
  };
  return WithOpenLog(text, write, [&] { OfferToTrace(line, toTrace); }) == 1;
}

void FRunLog::WriteLogLines(std::span<const CString> lines) {
  if (lines.empty() || LogPath.IsEmpty() || !LogMutex) return;
  // Each write reaches the file at once (no buffer), so a spool written out through a nested
  // opening between two lines lands between them, as with one opening per line.
  size_t written = 0;
  auto write = [&](FAppendFile& log) {
    for (; written < lines.size(); ++written) {
      if (written > 0) OfferToTrace(lines[written], 1);
      AppendLogLine(log, lines[written]);
    }
    return 1;
  };
  WithOpenLog(lines.front(), write, [&] { OfferToTrace(lines.front(), 1); });
  // Without an opened log each further line tries on its own, as it always did.
  for (size_t i = std::max<size_t>(written, 1); i < lines.size(); ++i) WriteLog(lines[i], 0, 1);
}

int FRunLog::WriteTraceLine(const CString& text, int blankLines) {
  return WithOpenLog(text, [&](FAppendFile& log) {
           WriteCollapsed(log, text, blankLines);
           return CheckTraceLength(log);
         }) != 0;
}

int FRunLog::WriteTraceLines(const std::vector<std::pair<CString, int>>& lines, int skipCheck) {
  return WithOpenLog(lines.empty() ? CString() : lines.front().first, [&](FAppendFile& log) {
           for (const auto& [text, blanks] : lines) {
             WriteCollapsed(log, text, blanks);
             if (!skipCheck && !CheckTraceLength(log)) return 0;
           }
           return 1;
         }) != 0;
}

void FRunLog::WriteCollapsed(FAppendFile& log, const CString& text, int blankLines) {
  const bool blank = IsBlank(text);
  if (text == LastLogLine && RepeatCount < kMaxRepeats) {
    ++RepeatCount;
  } else {
    if (RepeatCount > 0 && !blank) {
      log.Write("\n");
      log.Write(FMessage::WithNumber(kIdsRepeated, RepeatCount).Text);
      RepeatCount = 0;
    }
    // While a repeat count is pending, blank lines are dropped.
    if (RepeatCount == 0) {
      if (!blank) {
        for (int i = 0; i < blankLines; ++i) log.Write("\n");
      }
      log.Write("\n");
      log.Write(text);
    }
  }
  if (!blank) LastLogLine = text;
}

int FRunLog::CheckTraceLength(FAppendFile& log) {
  LONGLONG length = log.Length();
  if (length <= static_cast<LONGLONG>(MaxTraceLogLength)) return 1;
  // Tracing stops at once; the question waits until every writer lock is released (a box
  // under "log mutex" would hold up every thread that logs).
  if (Trace) Trace->Disable();
  log.Write("\n");
  const FMessage notice = FMessage::WithThreeArguments(kIdsLengthNotice, LogPath, StrTraceUInt64(static_cast<ULONGLONG>(length)),
                                                       StrTraceHex(MaxTraceLogLength));
  log.Write(notice.Text);
  traceLimitQuestionPending_ = true;
  return 0;
}

void FRunLog::NoteOpenFailure(const CString& text) {
  // Once per run: a deleted log would otherwise ask for one box per line.
  if (!openFailureShown_.exchange(true)) HoldBack(FMessage::WithTwoArguments(kIdsLogOpenFailed, LogPath, text));
}

void FRunLog::HoldBack(const FMessage& message) {
  std::lock_guard<std::mutex> lock(heldBackMutex_);
  heldBack_.push_back(message);
}

void FRunLog::ShowHeldBackBoxes() {
  if (WriterLock::ThreadHoldsAny()) return;
  std::vector<FMessage> boxes;
  {
    std::lock_guard<std::mutex> lock(heldBackMutex_);
    boxes.swap(heldBack_);
  }
  for (const FMessage& box : boxes) ShowReportBox(box.Text, true, 0);

  if (!traceLimitQuestionPending_.exchange(false)) return;
  const bool onUiThread = platform::GetCurrentThreadId() == MainThreadId;
  const bool goOn = AskToGoOnTracing();
  // No abandons the operation in progress, through the exception that the user-interface
  // thread's dispatch catches; other threads simply go on without tracing.
  if (!goOn && onUiThread && std::uncaught_exceptions() == 0) AbandonOperation();
}

void FRunLog::WritePendingRepeatNotice() {
  WithOpenLog(CString(), [&](FAppendFile& log) {
    if (RepeatCount > 0) {
      log.Write("\n");
      log.Write(FMessage::WithNumber(kIdsRepeated, RepeatCount).Text);
      RepeatCount = 0;
    }
    return 1;
  });
}

void FRunLog::LogLineError(const CString& lineText, int lineNumber, const CString& message) {
  const CString lines[] = {"\n", FMessage::WithNumberAndText(kIdsLineError, lineNumber, message).Text,
                           StrQuoted(StrLeft(lineText, 80), 0)};
  WriteLogLines(lines);
}

void FRunLog::LogLineWarning(const CString& lineText, int lineNumber, const CString& message) {
  const CString lines[] = {"\n", FMessage::WithNumberAndText(kIdsLineWarning, lineNumber, message).Text,
                           StrQuoted(StrLeft(lineText, 80), 0)};
  WriteLogLines(lines);
}

void FRunLog::LogItemError(const FItem* line, const CString& message) {
  if (line) LogLineError(line->GetName(), line->GetId(), message);
}

void FRunLog::LogItemWarning(const FItem* line, const CString& message) {
  if (line) LogLineWarning(line->GetName(), line->GetId(), message);
}

void WriteLogLine(const CString& text) {
  if (FRunLog* log = GetRunLog()) log->WriteLog(text, 0, 1);
}

void WriteLogLines(std::span<const CString> lines) {
  if (FRunLog* log = GetRunLog()) log->WriteLogLines(lines);
}
