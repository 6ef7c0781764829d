/*
 * Builds a grid point from text, sorts it into a quarter of the plane and turns it back into text
 * for people, CSV records and the trace. Numbers in both text forms go through FDecimal with a
 * picture, and the undefined marker is tested for first so that it shows as a word. Arithmetic
 * comes from the base class, and its result replaces the whole point.
 */
#include "geo/grid_point.h"

#include "foundation/csv_list.h"
#include "foundation/decimal.h"
#include "foundation/rounded_division.h"
#include "messages/col_str.h"
#include "messages/labelled_text.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "messages/string_ids.h"

namespace {

constexpr char kCoordinatePicture[] = "999999990.00";
constexpr char kDefaultCSVPicture[] = "99999999990";

double ReadDecimal(const FCSVList& entries, int index) {
  // An index past the entries yields 0, so "7" becomes the point (7, 0).
  if (index >= static_cast<int>(entries.GetCount())) return 0;
  return FDecimal::FromText(entries.GetAt(index), 0, CString(), CString()).GetValue();
}

CString CoordinateText(double value) {
  if (value == kUndefinedDecCoordinate) return StrLoad(kIdsNullWord);
  return FDecimal(value, 0, CString(), kCoordinatePicture).GetString(kCoordinatePicture);
}

}  // namespace

FGridPoint::FGridPoint(const CString& text) {
  const FCSVList entries(text, TRUE);
  SetXY(ReadDecimal(entries, 0), ReadDecimal(entries, 1));
}

LONG FGridPoint::GetRoundedX() const { return RoundToNearestInt(x_); }

LONG FGridPoint::GetRoundedY() const { return RoundToNearestInt(y_); }

FGridPoint& FGridPoint::operator+=(const FDecPoint& other) {
  *this = Plus(other);
  return *this;
}

FGridPoint& FGridPoint::operator-=(const FDecPoint& other) {
  *this = Minus(other);
  return *this;
}

int FGridPoint::GetQuadrant() const {
  if (IsUndefined() || (x_ == 0 && y_ == 0)) return 0;
  // The comparisons decide the half-axes: (0, -1) stops here as 1, (1, 0) gives 2, (0, 1) gives 3,
  // and (-1, 0) falls through to 4.
  if (x_ <= 0 && y_ < 0) return 1;
  if (x_ > 0 && y_ <= 0) return 2;
  if (x_ >= 0 && y_ > 0) return 3;
  return 4;
}

CString FGridPoint::Format() const {
  return StrLabelled("E", CoordinateText(x_), false, 2) + " " + StrLabelled("N", CoordinateText(y_), false, 2);
}

CString FGridPoint::FormatCSV(const CString& picture) const {
  if (IsUndefined()) return ColStrMake(StrLoad(kIdsNullWord), picture, ' ');
  const CString used = picture.IsEmpty() ? CString(kDefaultCSVPicture) : picture;
  // Rounding comes before formatting, so 512.5 prints as 513 and -0.5 as -1.
  return FDecimal::FromInt(GetRoundedX(), 0, CString(), used).GetString(used) + "," +
         FDecimal::FromInt(GetRoundedY(), 0, CString(), used).GetString(used);
}

CString FGridPoint::Dump(const CString& detail) {
  WriteTraceLine(StrJoin(StrQuoted(Describe(), false), StrDescribeGridPoint(*this), StrTraceHex(static_cast<DWORD>(Id))));
  return detail;
}

CString StrDescribeGridPoint(const FGridPoint& point) { return StrInParentheses(point.Format()); }
