/*
 * Builds a GDI+ matrix that carries a rectangle's centre to the origin, rotates there and carries
 * it back; each object owns one native matrix until its destructor runs.
 */
#include "graphics/gdiplus_matrix.h"

#include "foundation/point.h"
#include "foundation/rect.h"
#include "foundation/reporting.h"
#include "geo/angle.h"
#include "messages/str_build.h"
#include "messages/value_describers.h"

GMatrix::GMatrix() { lastStatus_ = GdipCreateMatrix(&native_); }

GMatrix::GMatrix(const FRect& rect, const FAngle& angle) : GMatrix() {
  const FPoint centre = rect.Centre();
  const auto cx = static_cast<REAL>(centre.x);
  const auto cy = static_cast<REAL>(centre.y);
  // Appending applies the steps in call order, while prepending would apply the return shift
  // first. For a centre at (50, 20) this step shifts by (-50, -20).
  Keep(GdipTranslateMatrix(native_, -cx, -cy, MatrixOrderAppend));
  Keep(GdipRotateMatrix(native_, angle.GetClockwiseDegrees(), MatrixOrderAppend));
  if (Keep(GdipTranslateMatrix(native_, cx, cy, MatrixOrderAppend)) != Ok) {
    ReportSystem("GMtrx:Cstr:E001", StrJoin(StrDescribeAngle(angle), StrDescribeRect(rect)));
  }
}

GMatrix::~GMatrix() {
  if (native_) GdipDeleteMatrix(native_);
}
