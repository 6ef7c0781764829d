// Pens, brushes, matrices, paths and statuses as the program's wrappers read them back.
#include <gtest/gtest.h>

#include "platform/gdiplus/gdiplus.h"

TEST(GdiplusObjects, NullHandlesAndBadArgumentsAreInvalidParameters) {
  REAL width = 0;
  EXPECT_EQ(GdipGetPenWidth(nullptr, &width), InvalidParameter);
  EXPECT_EQ(GdipDeleteBrush(nullptr), InvalidParameter);
  EXPECT_EQ(GdipSetSmoothingMode(nullptr, SmoothingModeAntiAlias), InvalidParameter);
  EXPECT_EQ(GdipDrawLineI(nullptr, nullptr, 0, 0, 1, 1), InvalidParameter);
  GpRect bounds{};
  EXPECT_EQ(GdipGetVisibleClipBoundsI(nullptr, &bounds), InvalidParameter);
  // Non-null at the start, so the null check below proves that the failed creation wrote to the
  // output. The value is only compared, never followed.
  GpBitmap* bitmap = reinterpret_cast<GpBitmap*>(1);
  EXPECT_EQ(GdipCreateBitmapFromScan0(0, 10, 0, PixelFormat32bppARGB, nullptr, &bitmap), InvalidParameter);
  EXPECT_EQ(bitmap, nullptr);
  EXPECT_EQ(GdipCreateBitmapFromScan0(10, -1, 0, PixelFormat32bppARGB, nullptr, &bitmap), InvalidParameter);
}

TEST(GdiplusObjects, PenSettingsReadBack) {
  GpPen* pen = nullptr;
  ASSERT_EQ(GdipCreatePen1(0x80102030u, 3.5f, UnitWorld, &pen), Ok);
  // These starting values differ from the ones expected below, so a getter that reports Ok without
  // writing its output is caught.
  REAL width = 0;
  ARGB colour = 0;
  GpPenType type = static_cast<GpPenType>(7);
  GpLineJoin join = LineJoinRound;
  EXPECT_EQ(GdipGetPenWidth(pen, &width), Ok);
  EXPECT_FLOAT_EQ(width, 3.5f);
  EXPECT_EQ(GdipGetPenColor(pen, &colour), Ok);
  EXPECT_EQ(colour, 0x80102030u);
  EXPECT_EQ(GdipGetPenFillType(pen, &type), Ok);
  EXPECT_EQ(type, PenTypeSolidColor);
  EXPECT_EQ(GdipGetPenLineJoin(pen, &join), Ok);
  EXPECT_EQ(join, LineJoinMiter);  // the default the wrappers replace with round

  GpLineCap start = LineCapFlat, end = LineCapFlat;
  // One call sets both ends and the dash cap. Start and end get different shapes, so a mix-up
  // between them would show in the two getters.
  EXPECT_EQ(GdipSetPenLineCap197819(pen, LineCapRound, LineCapTriangle, DashCapFlat), Ok);
  EXPECT_EQ(GdipGetPenStartCap(pen, &start), Ok);
  EXPECT_EQ(GdipGetPenEndCap(pen, &end), Ok);
  EXPECT_EQ(start, LineCapRound);
  EXPECT_EQ(end, LineCapTriangle);
  // The program's own cap code never reaches a pen.
  EXPECT_EQ(GdipSetPenStartCap(pen, static_cast<GpLineCap>(0x8100)), InvalidParameter);
  EXPECT_EQ(GdipSetPenDashStyle(pen, DashStyleDashDot), Ok);
  EXPECT_EQ(GdipSetPenDashStyle(pen, static_cast<GpDashStyle>(9)), InvalidParameter);
  // Compound entries are fractions of the pen's width and must rise: 0.5 then 0.2 falls and is
  // refused, 0 to 0.5 rises and is taken.
  const REAL bad[] = {0.5f, 0.2f};
  const REAL band[] = {0.0f, 0.5f};
  EXPECT_EQ(GdipSetPenCompoundArray(pen, bad, 2), InvalidParameter);
  EXPECT_EQ(GdipSetPenCompoundArray(pen, band, 2), Ok);
  EXPECT_EQ(GdipDeletePen(pen), Ok);
}

TEST(GdiplusObjects, BrushCloneKeepsItsColour) {
  GpSolidFill* brush = nullptr;
  GpBrush* clone = nullptr;
  ASSERT_EQ(GdipCreateSolidFill(0x7F00FF00u, &brush), Ok);
  ASSERT_EQ(GdipCloneBrush(brush, &clone), Ok);
  // The original goes before the clone is read, so the colour must come from the clone's own copy.
  // Each of the two is deleted once.
  ASSERT_EQ(GdipDeleteBrush(brush), Ok);
  ARGB colour = 0;
  EXPECT_EQ(GdipGetSolidFillColor(clone, &colour), Ok);
  EXPECT_EQ(colour, 0x7F00FF00u);
  EXPECT_EQ(GdipDeleteBrush(clone), Ok);
}

TEST(GdiplusObjects, MatricesAppendTheirSteps) {
  GpMatrix* matrix = nullptr;
  ASSERT_EQ(GdipCreateMatrix(&matrix), Ok);
  // Turning by -90 degrees about (10, 10): counter-clockwise on the screen.
  EXPECT_EQ(GdipTranslateMatrix(matrix, -10, -10, MatrixOrderAppend), Ok);
  // Traced for (20, 10): the first move gives (10, 0), the turn gives (0, -10), which is up on the
  // screen, and the move back gives (10, 0). The centre (10, 10) passes through the origin and
  // returns to itself. Prepending the steps instead would run them in reverse.
  EXPECT_EQ(GdipRotateMatrix(matrix, -90, MatrixOrderAppend), Ok);
  EXPECT_EQ(GdipTranslateMatrix(matrix, 10, 10, MatrixOrderAppend), Ok);
  GpPointF points[] = {{20, 10}, {10, 10}};
  ASSERT_EQ(GdipTransformMatrixPoints(matrix, points, 2), Ok);
  // The sine and cosine steps and the narrowing to REAL may leave small rounding errors, hence the
  // tolerance.
  EXPECT_NEAR(points[0].X, 10, 1e-4);
  EXPECT_NEAR(points[0].Y, 0, 1e-4);
  EXPECT_NEAR(points[1].X, 10, 1e-4);
  EXPECT_NEAR(points[1].Y, 10, 1e-4);

  GpMatrix* shear = nullptr;
  ASSERT_EQ(GdipCreateMatrix(&shear), Ok);
  // The shift in x grows with y: 0 + (-0.2) * 10 = -2 for the point below, while y stays 10
  // because the other factor is 0.
  EXPECT_EQ(GdipShearMatrix(shear, -0.2f, 0, MatrixOrderAppend), Ok);
  GpPointF p[] = {{0, 10}};
  ASSERT_EQ(GdipTransformMatrixPoints(shear, p, 1), Ok);
  EXPECT_NEAR(p[0].X, -2, 1e-5);
  EXPECT_NEAR(p[0].Y, 10, 1e-5);
  GdipDeleteMatrix(shear);
  GdipDeleteMatrix(matrix);
}

TEST(GdiplusObjects, PathArcsAndZeroSizeBoxes) {
  GpPath* path = nullptr;
  ASSERT_EQ(GdipCreatePath(FillModeAlternate, &path), Ok);
  // The last point repeats the first, so the triangle comes back to its tip without a call to
  // close the figure.
  const GpPointF cap[] = {{0, 0}, {-1, -2}, {1, -2}, {0, 0}};
  EXPECT_EQ(GdipAddPathLine2(path, cap, 4), Ok);
  // A one-pixel pen's cap has an arc in a box of no size: it must be taken.
  EXPECT_EQ(GdipAddPathArc(path, 0, 0, 0, 0, 0, 180), Ok);
  // A negative width is refused, unlike the zero one above.
  EXPECT_EQ(GdipAddPathArc(path, 0, 0, -1, 0, 0, 180), InvalidParameter);
  GpCustomLineCap* lineCap = nullptr;
  // A fill path alone is enough. The cap keeps its own copy of the outline, so the path remains
  // the test's to delete at the end.
  EXPECT_EQ(GdipCreateCustomLineCap(path, nullptr, LineCapTriangle, 2.5f, &lineCap), Ok);
  REAL inset = 0;
  EXPECT_EQ(GdipGetCustomLineCapBaseInset(lineCap, &inset), Ok);
  EXPECT_FLOAT_EQ(inset, 2.5f);
  EXPECT_EQ(GdipDeleteCustomLineCap(lineCap), Ok);

  // Clockwise degrees: an arc of a circle about (50, 50) from 270 sweeping 90 runs from the top
  // to the right.
  GpPath* arc = nullptr;
  ASSERT_EQ(GdipCreatePath(FillModeAlternate, &arc), Ok);
  EXPECT_EQ(GdipAddPathArcI(arc, 0, 0, 100, 100, 270, 90), Ok);
  GpRectF bounds{};
  EXPECT_EQ(GdipGetPathWorldBounds(arc, &bounds, nullptr, nullptr), Ok);
  // The arc goes from (50, 0) to (100, 50), so its box starts at (50, 0) and is 50 each way. With
  // the angles handed to Qt unnegated it would run from the bottom to the right, and Y would be
  // 50.
  EXPECT_NEAR(bounds.X, 50, 0.01);
  EXPECT_NEAR(bounds.Y, 0, 0.01);
  EXPECT_NEAR(bounds.Width, 50, 0.01);
  EXPECT_NEAR(bounds.Height, 50, 0.01);
  GdipDeletePath(arc);
  GdipDeletePath(path);
}
