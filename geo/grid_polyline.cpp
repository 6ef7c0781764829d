#include "geo/grid_polyline.h"

#include "foundation/decimal.h"
#include "messages/application.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"

namespace {

constexpr int kTracedAtEachEnd = 8;

}  // namespace

FGridLine FGridPolyline::GetOpenSegment(int index) const {
  if (GetCount() < 2) return FGridLine();
  return FGridLine(GetAt(index), GetAt(index + 1));
}

FGridLine FGridPolyline::GetSegment(int index) const {
  if (GetCount() < 2) return FGridLine();
  return FGridLine(GetAtWrapped(index), GetAtWrapped(index + 1));
}

FGridPolyline FGridPolyline::GetPart(int start, int count) const {
  FGridPolyline part;
  for (int i = start; i < start + count; ++i) part.AddPoint(GetAt(i), FALSE);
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
    if (i == kTracedAtEachEnd && count - kTracedAtEachEnd > i) i = count - kTracedAtEachEnd;
    WriteTraceLine(StrJoin(StrTraceInt(i), StrDescribeGridPoint(GetAt(i))));
  }
  return detail;
}

CString FGridPolyline::LogPoints(const CString& label) const {
  FApplication* application = GetApplication();
  for (int i = 0; i < GetCount(); ++i)
    if (application) application->WriteLog(GetAt(i).Format(), 0, 0);
  return FDecimal::FromInt(GetCount(), 0, CString(), kIntegerPicture).GetString(kIntegerPicture) + " " + label;
}
