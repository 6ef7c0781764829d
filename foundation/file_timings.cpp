#include "foundation/dword_option.h"
#include "foundation/file.h"
#include "foundation/range_list.h"
#include "foundation/string_ids.h"
#include "messages/labelled_text.h"
#include "messages/run_log.h"

namespace {

constexpr int kTimingsReportWidth = 112;
constexpr LONG kMillisecondsPerDay = 86400000;

}  // namespace

BOOL FFile::IsTimingOn() {
  static const FFlagOption timings(CString("REPORTS,FileIO,0,timings"));
  return timings.IsSet();
}

void FFile::StartTiming() { GetLocalTime(&timingStart_); }

void FFile::AddTiming(int bytes) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  if (!timings_) timings_ = std::make_unique<FIntegerRangeList>();
  timings_->AddCopy(FIntegerRange(bytes, ElapsedMilliseconds(timingStart_, now)));
}

LONG FFile::ElapsedMilliseconds(const SYSTEMTIME& start, const SYSTEMTIME& end) {
  const LONG from = platform::MillisecondsOfDay(start);
  LONG to = platform::MillisecondsOfDay(end);
  if (to < from) to += kMillisecondsPerDay;
  return to - from;
}

void FFile::WriteTimingsReport() {
  // A file without timed reads has nothing to report; the report file itself is one of them,
  // so writing the report never reports on itself.
  if (!timings_ || timings_->IsEmpty()) return;
  FStringList heading;
  heading.AddTail(StrLabelledFromId(kIdsPathLabel, path_, true));
  timings_->WriteReport(kIdsTimingsTitle, kTimingsReportWidth, &heading);
}
