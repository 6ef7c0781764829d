// The five error reporters. A report whose site repeats the last reported site is dropped;
// any other is logged, shown and counted. Safe from any thread: the site and the counts are
// kept under a lock of their own, and a report made off the user-interface thread is logged
// at once while its box is posted to that thread (boxes only on the user-interface thread).
#include "messages/held_log.h"
#include "messages/message.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/string_ids.h"

namespace {

constexpr UINT kReporterMessages[] = {
    10117,  // E0501 logic
    10119,  // E0508 definition
    10115,  // E0505 system
    10100,  // E0506 memory
    10114,  // E0507 corrupt data
};
constexpr int kErrorThreshold = 20;

}  // namespace

CString ErrorDetailLine(const FMessage& message) { return StrPrefixedLine(message.Text, "/--/", 1); }

bool FRunLog::TakeSite(const CString& site, ReporterKind kind) {
  std::lock_guard<std::mutex> lock(reporterMutex_);
  if (site == LastErrorSite) return false;
  LastErrorSite = site;
  ++errorCounts_[kind];
  ++ErrorCount;
  return true;
}

void FRunLog::Report(ReporterKind kind, const CString& siteText, const CString& detail) {
  FMessage message = FMessage::WithArgument(kReporterMessages[kind], siteText);
  WriteLog("\n", 0, 1);
  WriteLog(message.LogLine(FMessage::kError), 0, 1);
  // What a held log keeps is on disk before the box waits on the user.
  FlushHeldLog();
  // Off the user-interface thread the box is posted, so the detail follows the report
  // line at once; on it, the detail is logged once the box is closed.
  ShowReportBox(message.Text, true, message.Id);
  if (!detail.IsEmpty()) WriteLog(ErrorDetailLine(FMessage::WithArgument(kIdsErrorDetail, detail)), 0, 1);
}

void FRunLog::ReportLogicError(const CString& site, const CString& detail) {
  if (TakeSite(site, kLogic)) Report(kLogic, site, detail);
}

void FRunLog::ReportDefinitionError(const CString& site, const CString& detail) {
  if (TakeSite(site, kDefinition)) Report(kDefinition, site, detail);
}

void FRunLog::ReportSystemError(const CString& site, const CString& detail) {
  if (TakeSite(site, kSystem)) Report(kSystem, site, detail);
}

void FRunLog::ReportMemoryError(const CString& site, const CString& detail) {
  if (TakeSite(site, kMemory)) Report(kMemory, site, detail);
}

int FRunLog::ReportCorruptDataAt(const CString& site, const CString& detail, const CString& filePath) {
  if (!TakeSite(site, kCorrupt)) return 0;
  CString siteText = site;
  StrAppendWord(siteText, filePath);
  Report(kCorrupt, siteText, detail);
  // The failed operation's progress display ends; an end without a display open is harmless.
  EndProgressDisplay();
  return 1;
}

void FRunLog::ClearLastErrorSite() {
  std::lock_guard<std::mutex> lock(reporterMutex_);
  LastErrorSite.Empty();
}

void FRunLog::ResetErrorCount() {
  std::lock_guard<std::mutex> lock(reporterMutex_);
  ErrorCount = 0;
}

int FRunLog::TooManyErrors() const { return ErrorCount.load(std::memory_order_relaxed) >= kErrorThreshold; }

int FRunLog::GetErrorCount() const {
  std::lock_guard<std::mutex> lock(reporterMutex_);
  return ErrorCount;
}

int FRunLog::GetLogicErrors() const {
  std::lock_guard<std::mutex> lock(reporterMutex_);
  return errorCounts_[kLogic];
}

int FRunLog::GetDefinitionErrors() const {
  std::lock_guard<std::mutex> lock(reporterMutex_);
  return errorCounts_[kDefinition];
}

int FRunLog::GetSystemErrors() const {
  std::lock_guard<std::mutex> lock(reporterMutex_);
  return errorCounts_[kSystem];
}

int FRunLog::GetMemoryErrors() const {
  std::lock_guard<std::mutex> lock(reporterMutex_);
  return errorCounts_[kMemory];
}

int FRunLog::GetCorruptDataErrors() const {
  std::lock_guard<std::mutex> lock(reporterMutex_);
  return errorCounts_[kCorrupt];
}
