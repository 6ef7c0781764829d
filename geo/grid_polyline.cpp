/*
 * Takes segments, parts and bounds out of a polyline and writes its points to the trace or the
 * log. Indexes outside the polyline are harmless here: open segments get undefined ends, closed
 * ones wrap and parts are clipped. The segments and parts are new objects, so changing them leaves
 * the polyline alone.
 */
#include "geo/grid_polyline.h"

#include <algorithm>

#include "foundation/decimal.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"

namespace {

constexpr int kTracedAtEachEnd = 8;

}  // namespace

FGridLine FGridPolyline::GetOpenSegment(int index) const {
  if (GetCount() < 2) return FGridLine();
  // Past the end the next index is outside too; checked first so it cannot overflow.
  return FGridLine(GetAt(index), index >= GetCount() ? FGridPoint() : GetAt(index + 1));
}

FGridLine FGridPolyline::GetSegment(int index) const {
  if (GetCount() < 2) return FGridLine();
  // The index is normalised before 1 is added, so a huge index cannot overflow; with three points,
  // segment 2 runs from point 2 back to point 0.
  return FGridLine(GetAtWrapped(index), GetAtWrapped(NormaliseIndex(index) + 1));
}

FGridPolyline FGridPolyline::GetPart(int start, int count) const {
  FGridPolyline part;
  // Indexes outside the polyline would add nothing, so the walk keeps to it (and a large
  // count cannot overflow the end index).
  const long long first = std::max<long long>(start, 0);
  const long long end = std::min<long long>(static_cast<long long>(start) + count, GetCount());
  for (long long i = first; i < end; ++i) part.AddPoint(GetAt(static_cast<int>(i)), FALSE);
  return part;
}

FGridRect FGridPolyline::GetBounds(double margin) const {
  FGridRect bounds = GetGridBounds();
  if (margin != 0) bounds.Inflate(margin, margin);
  return bounds;
}

CString FGridPolyline::Dump(const CString& detail) {
  WriteTraceLine(StrJoin(StrQuoted(Describe(), false), " V: ", StrTraceInt(GetCount()),
                         StrTraceDouble(GetMeanSegmentLength())));
  const int count = GetCount();
  for (int i = 0; i < count; ++i) {
    // With 20 points, i jumps from 8 to 12, leaving out four; with 16 or fewer nothing is skipped.
    if (i == kTracedAtEachEnd && count - kTracedAtEachEnd > i) i = count - kTracedAtEachEnd;
    WriteTraceLine(StrJoin(StrTraceInt(i), StrDescribeGridPoint(GetAt(i))));
  }
  return detail;
}

CString FGridPolyline::LogPoints(const CString& label) const {
  FRunLog* runLog = GetRunLog();
  for (int i = 0; i < GetCount(); ++i)
    if (runLog) runLog->WriteLog(GetAt(i).Format(), 0, 0);
  // The count is returned even when there is no log to write to.
  return FDecimal::FromInt(GetCount(), 0, CString(), kIntegerPicture).GetString(kIntegerPicture) + " " + label;
}
