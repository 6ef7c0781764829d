#include "graphics/polyline.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "foundation/string_list.h"
#include "geo/angle.h"
#include "graphics/dc_selection.h"
#include "graphics/application.h"
#include "messages/labelled_text.h"
#include "messages/str_build.h"
#include "messages/string_ids.h"
#include "messages/trace.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "messages/value_describers.h"

namespace {

// The limit of a page allocation.
constexpr std::size_t kMaxPointBytes = 0x10000000;

}  // namespace

FPolyline::FPolyline(int count) { Allocate(count, TRUE); }

FPolyline::FPolyline(const FPolyline* source) {
  if (!source) {
    Allocate(1, TRUE);
    return;
  }
  CopyPointsFrom(*source);
}

FPolyline& FPolyline::operator=(const FPolyline& source) {
  if (this != &source) CopyPointsFrom(source);
  return *this;
}

FPolyline::~FPolyline() { std::free(points_); }

void FPolyline::CopyPointsFrom(const FPolyline& source) {
  // A source left empty by a failed allocation gives one zeroed point, never an unset one.
  if (!Allocate(source.count_, source.count_ < 1)) return;
  if (source.count_ > 0) std::memcpy(points_, source.points_, sizeof(FPoint) * static_cast<std::size_t>(source.count_));
  bounds_ = source.bounds_;
}

BOOL FPolyline::Allocate(int count, BOOL zeroed) {
  if (count < 1) count = 1;
  if (count > kMaxPolylineCount) count = kMaxPolylineCount;
  std::free(points_);
  points_ = nullptr;
  count_ = 0;
  const std::size_t bytes = sizeof(FPoint) * static_cast<std::size_t>(count);
  if (bytes <= kMaxPointBytes) {
    points_ = static_cast<FPoint*>(zeroed ? std::calloc(static_cast<std::size_t>(count), sizeof(FPoint))
                                         : std::malloc(bytes));
  }
  if (!points_) {
    if (FApplication* app = GetApplication()) app->ReportMemoryError("Plyln:Alloc:E001", CString());
    return FALSE;
  }
  count_ = count;
  return TRUE;
}

FPoint FPolyline::GetPoint(int index) const {
  if (index < 0 || index >= count_) return FPoint();
  return points_[index];
}

void FPolyline::SetPoint(int index, const FPoint& point) {
  if (index < 0 || index >= count_) return;
  points_[index] = point;
  bounds_.IncludePoint(point);
}

void FPolyline::PointsWritten() {
  // Plain minima and maxima in one pass: SetPoint's growth rect by rect costs more than the
  // conversion of the point.
  LONG left = kCoordinateLimit, top = kCoordinateLimit, right = -kCoordinateLimit, bottom = -kCoordinateLimit;
  bool any = false;
  for (int i = 0; i < count_; ++i) {
    const FPoint& point = points_[i];
    if (point.IsUndefined()) continue;
    any = true;
    left = std::min(left, point.x);
    top = std::min(top, point.y);
    right = std::max(right, point.x);
    bottom = std::max(bottom, point.y);
  }
  bounds_ = any ? FRect(left, top, right, bottom) : FRect();
}

FRect FPolyline::GetSegment(int index) const {
  if (count_ < 2) return FRect();
  return FRect(GetPoint(index), GetPoint(index + 1));
}

double FPolyline::GetAngleIn(int index) const {
  if (count_ < 2) return 0.0;
  return NormaliseAngle(FRect(GetPoint(index - 1), GetPoint(index)).GetDirection());
}

double FPolyline::GetAngleOut(int index) const {
  if (count_ < 2) return 0.0;
  return NormaliseAngle(FRect(GetPoint(index), GetPoint(index + 1)).GetDirection());
}

BOOL FPolyline::Render(CDC* dc) { return !Draw(dc, RGB(0, 0, 0), 1, PS_SOLID); }

BOOL FPolyline::Draw(CDC* dc, COLORREF colour, int width, int style) {
  if (const BOOL undefined = IsUndefined()) return undefined;
  if (!dc) return FALSE;
  FDCSelection tools(dc);
  tools.SelectPen(width == 1 ? style : PS_SOLID, width, colour);
  dc->Polyline(points_, count_);
  return FALSE;
}

FStringList FPolyline::GetPointTexts(const FIntegerRange& range, BOOL bracketed) const {
  FIntegerRange indexes = range.IntersectRange(GetIndexRange());
  if (indexes.IsUndefined()) indexes = GetIndexRange();
  FStringList texts;
  for (int i = indexes.GetLowInt(); i <= indexes.GetHighInt() && i < count_; ++i) {
    texts.Add(points_[i].ToTextOrNull(bracketed), FALSE, TRUE);
  }
  return texts;
}

CString FPolyline::DescribeForDump() const { return StrDescribeRect(bounds_); }

CString FPolyline::Dump(const CString& label) {
  WriteUnstampedTraceLine(StrJoin(GetDisplayName(), StrLabelledNumber("V", count_, false), DescribeForDump()));
  WriteUnstampedTraceLine(GetPointTexts(FIntegerRange(0, kDumpPoints - 1), TRUE).Join(TRUE));
  WriteUnstampedTraceLine(GetPointTexts(FIntegerRange(count_ - kDumpPoints, count_ - 1), TRUE).Join(TRUE));
  return label;
}

CString StrDescribePolyline(const FPolyline& shape) {
  const int n = shape.GetCount();
  if (n <= 0) return StrAngleBracket(StrLoad(kIdsEmptyWord), CString());
  FStringList parts;
  parts.Add(StrTraceInt(n), FALSE, TRUE);
  for (int i = 0; i < n; ++i) {
    if (i == 2) parts.Add("...", FALSE, TRUE);
    parts.Add(StrDescribePoint(shape.GetPoint(i)), FALSE, TRUE);
    if (i == 2 && n - 4 >= 2) i = n - 4;  // on at n - 3
  }
  return StrAngleBracket(parts.Join(TRUE), CString());
}
