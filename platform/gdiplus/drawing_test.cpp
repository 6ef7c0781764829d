// Drawing: pixel centres, smoothing, the DC's image, clip and origin, and the pen behaviours
// the layer builds itself (caps, inset, compound bands).
#include <gtest/gtest.h>

#include <QImage>
#include <QLineF>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/image_dc.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/gdiplus/gdiplus_test_support.h"

using gdiplus_testing::Alpha;
using gdiplus_testing::NewBitmap;
using gdiplus_testing::Pixel;

namespace {

struct Drawing {
  explicit Drawing(int width = 40, int height = 40) : bitmap(NewBitmap(width, height)) {
    GdipGetImageGraphicsContext(bitmap, &g);
  }
  ~Drawing() {
    for (GpPen* pen : pens) GdipDeletePen(pen);
    GdipDeleteGraphics(g);
    GdipDisposeImage(bitmap);
  }
  GpPen* Pen(REAL width, ARGB colour = 0xFF000000u) {
    GpPen* pen = nullptr;
    GdipCreatePen1(colour, width, UnitWorld, &pen);
    pens.push_back(pen);
    return pen;
  }
  GpBitmap* bitmap;
  GpGraphics* g = nullptr;
  std::vector<GpPen*> pens;
};

// A 40 x 40 bitmap of the format, cleared to a light green, drawn on with the smoothing.
template <class Draw>
GpBitmap* DrawnOn(PixelFormat format, GpSmoothingMode smoothing, Draw&& draw) {
  GpBitmap* bitmap = nullptr;
  GdipCreateBitmapFromScan0(40, 40, 0, format, nullptr, &bitmap);
  GpGraphics* g = nullptr;
  GdipGetImageGraphicsContext(bitmap, &g);
  GdipGraphicsClear(g, 0xFFE0F0D0u);
  GdipSetSmoothingMode(g, smoothing);
  draw(g);
  GdipDeleteGraphics(g);
  return bitmap;
}

}  // namespace

TEST(GdiplusDrawing, IntegerCoordinatesAreOnPixelCentres) {
  Drawing d;
  GdipSetSmoothingMode(d.g, SmoothingModeAntiAlias);
  GpPen* pen = d.Pen(1);
  // A vertical one-pixel line at x = 5 covers exactly column 5, anti-aliased or not.
  ASSERT_EQ(GdipDrawLineI(d.g, pen, 5, 0, 5, 39), Ok);
  EXPECT_EQ(Alpha(d.bitmap, 5, 20), 255);
  EXPECT_EQ(Alpha(d.bitmap, 4, 20), 0);
  EXPECT_EQ(Alpha(d.bitmap, 6, 20), 0);
  // An anti-aliased fill's edges run through pixel centres: edge pixels are half covered.
  GpSolidFill* brush = nullptr;
  GdipCreateSolidFill(0xFF0000FFu, &brush);
  ASSERT_EQ(GdipFillRectangleI(d.g, brush, 20, 10, 10, 10), Ok);
  EXPECT_EQ(Alpha(d.bitmap, 25, 15), 255);
  EXPECT_NEAR(Alpha(d.bitmap, 20, 15), 128, 2);
  EXPECT_NEAR(Alpha(d.bitmap, 30, 15), 128, 2);
  EXPECT_EQ(Alpha(d.bitmap, 31, 15), 0);
  // Without smoothing the same fill covers whole pixels 20 .. 29.
  Drawing plain;
  ASSERT_EQ(GdipFillRectangleI(plain.g, brush, 20, 10, 10, 10), Ok);
  EXPECT_EQ(Pixel(plain.bitmap, 20, 10), 0xFF0000FFu);
  EXPECT_EQ(Pixel(plain.bitmap, 29, 19), 0xFF0000FFu);
  EXPECT_EQ(Alpha(plain.bitmap, 30, 15), 0);
  EXPECT_EQ(Alpha(plain.bitmap, 25, 20), 0);
  GdipDeleteBrush(brush);
}

TEST(GdiplusDrawing, TranslucentStrokesPaintEachPixelOnce) {
  Drawing d;
  GdipSetSmoothingMode(d.g, SmoothingModeAntiAlias);
  GpPen* pen = d.Pen(4, 0x80000000u);
  GdipSetPenLineJoin(pen, LineJoinRound);
  GdipSetPenLineCap197819(pen, LineCapRound, LineCapFlat, DashCapFlat);
  // The polyline crosses itself at (20, 20).
  const GpPoint points[] = {{5, 20}, {35, 20}, {35, 30}, {20, 30}, {20, 5}};
  ASSERT_EQ(GdipDrawLinesI(d.g, pen, points, 5), Ok);
  EXPECT_NEAR(Alpha(d.bitmap, 20, 20), 128, 1);
  EXPECT_NEAR(Alpha(d.bitmap, 10, 20), 128, 1);
  // Round start cap reaches 2 pixels before (5, 20); the flat end stops at (20, 5).
  EXPECT_GT(Alpha(d.bitmap, 4, 20), 0);
  EXPECT_EQ(Alpha(d.bitmap, 20, 3), 0);
}

TEST(GdiplusDrawing, ARoundCapIsAHalfDiscBeyondTheEnd) {
  Drawing d(60, 40);
  GdipSetSmoothingMode(d.g, SmoothingModeAntiAlias);
  GpPen* pen = d.Pen(30);
  GdipSetPenLineCap197819(pen, LineCapFlat, LineCapRound, DashCapFlat);
  // A line 6 long under a pen 30 wide: the flat start stays flat, the round end reaches 15
  // beyond the end and nothing behind the start.
  ASSERT_EQ(GdipDrawLineI(d.g, pen, 20, 20, 26, 20), Ok);
  EXPECT_EQ(Alpha(d.bitmap, 18, 20), 0);
  EXPECT_EQ(Alpha(d.bitmap, 10, 20), 0);
  EXPECT_EQ(Alpha(d.bitmap, 21, 20), 255);
  EXPECT_EQ(Alpha(d.bitmap, 21, 8), 255) << "the band's full width at the start";
  EXPECT_EQ(Alpha(d.bitmap, 39, 20), 255);
  EXPECT_EQ(Alpha(d.bitmap, 43, 20), 0);
  EXPECT_EQ(Alpha(d.bitmap, 38, 8), 0) << "rounded beyond the end";
}

TEST(GdiplusDrawing, ATestCanMakeSettingATransformFail) {
  Drawing d;
  GpMatrix* shift = nullptr;
  ASSERT_EQ(GdipCreateMatrix(&shift), Ok);
  GdipTranslateMatrix(shift, 10, 0, MatrixOrderAppend);
  platform::SetGdiplusTransformFails(true);
  EXPECT_EQ(GdipSetWorldTransform(d.g, shift), OutOfMemory);
  platform::SetGdiplusTransformFails(false);
  // The transform was kept: a line at x = 5 lands on column 5.
  ASSERT_EQ(GdipDrawLineI(d.g, d.Pen(1), 5, 0, 5, 39), Ok);
  EXPECT_EQ(Alpha(d.bitmap, 5, 20), 255);
  EXPECT_EQ(GdipSetWorldTransform(d.g, shift), Ok);
  ASSERT_EQ(GdipDrawLineI(d.g, d.Pen(1), 5, 0, 5, 39), Ok);
  EXPECT_EQ(Alpha(d.bitmap, 15, 20), 255);
  GdipDeleteMatrix(shift);
}

TEST(GdiplusDrawing, CurvesOfTensionZeroAreStraight) {
  Drawing d;
  GpPen* pen = d.Pen(1);
  const GpPoint points[] = {{0, 0}, {10, 10}, {30, 10}, {39, 39}};
  ASSERT_EQ(GdipDrawCurve3I(d.g, pen, points, 4, 1, 1, 0.0f), Ok);
  for (int x = 12; x <= 28; x += 4) EXPECT_EQ(Alpha(d.bitmap, x, 10), 255) << x;
  EXPECT_EQ(Alpha(d.bitmap, 20, 11), 0);
  Drawing curved;
  ASSERT_EQ(GdipDrawCurve3I(curved.g, curved.Pen(1), points, 4, 1, 1, 0.5f), Ok);
  EXPECT_EQ(Alpha(curved.bitmap, 20, 10), 0);  // bowed away from the chord
  EXPECT_EQ(GdipDrawCurve3I(d.g, pen, points, 4, 2, 2, 0.5f), InvalidParameter);
}

// A wide anti-aliased curve covers the pixels near the true spline and none away from it, for
// both tensions the track uses, and a translucent pen lays its colour once where the curve
// folds back over itself.
TEST(GdiplusDrawing, WideCurvesFollowTheSplineAndPaintEachPixelOnce) {
  const GpPoint points[] = {{5, 60}, {20, 10}, {45, 50}, {70, 15}, {60, 70}, {30, 40}, {75, 75}};
  constexpr int kCount = 7;
  constexpr REAL kWidth = 5;
  auto at = [&](int i) {
    i = std::clamp(i, 0, kCount - 1);
    return QPointF(points[i].X, points[i].Y);
  };
  for (const REAL tension : {0.5f, 1.0f}) {
    // Each pixel's distance to the spline, sampled densely from the handles that define it;
    // pixels by the flat-capped ends are left out.
    std::vector<QPointF> spline;
    for (int i = 0; i + 1 < kCount; ++i) {
      const QPointF p0 = at(i), p3 = at(i + 1);
      const QPointF c1 = p0 + tension / 3.0 * (at(i + 1) - at(i - 1));
      const QPointF c2 = p3 - tension / 3.0 * (at(i + 2) - at(i));
      for (int k = 0; k <= 120; ++k) {
        const double u = k / 120.0, v = 1 - u;
        spline.push_back(v * v * v * p0 + 3 * v * v * u * c1 + 3 * v * u * u * c2 + u * u * u * p3);
      }
    }
    std::vector<double> nearest(80 * 80, 1e9);
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 80; ++x) {
        const QPointF pixel(x, y);
        if (QLineF(pixel, at(0)).length() < kWidth || QLineF(pixel, at(kCount - 1)).length() < kWidth) continue;
        for (const QPointF& p : spline) nearest[y * 80 + x] = std::min(nearest[y * 80 + x], QLineF(p, pixel).length());
      }
    }
    for (const ARGB colour : {0xFF000000u, 0x80000000u}) {
      Drawing d(80, 80);
      GdipSetSmoothingMode(d.g, SmoothingModeAntiAlias);
      GpPen* pen = d.Pen(kWidth, colour);
      GdipSetPenLineJoin(pen, LineJoinRound);
      ASSERT_EQ(GdipDrawCurve3I(d.g, pen, points, kCount, 0, kCount - 1, tension), Ok);
      const int full = static_cast<int>(colour >> 24);
      int inside = 0, outside = 0;
      for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 80; ++x) {
          const double distance = nearest[y * 80 + x];
          const int alpha = Alpha(d.bitmap, x, y);
          ASSERT_LE(alpha, full + 1) << x << "," << y;
          if (distance < kWidth / 2 - 0.75) {
            ++inside;
            EXPECT_GE(alpha, full - 2) << "tension " << tension << " at " << x << "," << y;
          } else if (distance > kWidth / 2 + 0.75 && distance < 1e9) {
            ++outside;
            EXPECT_EQ(alpha, 0) << "tension " << tension << " at " << x << "," << y;
          }
        }
      }
      EXPECT_GT(inside, 300);
      EXPECT_GT(outside, 3000);
    }
  }
}

TEST(GdiplusDrawing, DrawsIntoTheImageOfADeviceContextWithItsOriginAndClip) {
  QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
  image.fill(0xFFFFFFFFu);
  std::vector<RECT> drawn;
  HDC dc = platform::gdi::CreateImageDC(&image, [&](const RECT& r) { drawn.push_back(r); });
  SetWindowOrgEx(dc, -10, 0, nullptr);
  IntersectClipRect(dc, -10, 0, 10, 40);  // device columns 0 .. 19
  GpGraphics* g = nullptr;
  ASSERT_EQ(GdipCreateFromHDC(dc, &g), Ok);
  // Later changes of the DC do not reach the graphics.
  SetWindowOrgEx(dc, 0, 0, nullptr);
  GpSolidFill* brush = nullptr;
  GdipCreateSolidFill(0xFFFF0000u, &brush);
  ASSERT_EQ(GdipFillRectangleI(g, brush, 0, 0, 20, 10), Ok);  // device 10 .. 29, clipped at 20
  EXPECT_EQ(image.pixel(9, 5), 0xFFFFFFFFu);
  EXPECT_EQ(image.pixel(10, 5), 0xFFFF0000u);
  EXPECT_EQ(image.pixel(19, 5), 0xFFFF0000u);
  EXPECT_EQ(image.pixel(20, 5), 0xFFFFFFFFu);
  EXPECT_EQ(GetPixel(dc, 15, 5), RGB(255, 0, 0));
  ASSERT_FALSE(drawn.empty());
  EXPECT_LE(drawn.back().left, 10);
  EXPECT_GE(drawn.back().right, 20);
  GpRect visible{};
  ASSERT_EQ(GdipGetVisibleClipBoundsI(g, &visible), Ok);
  EXPECT_EQ(visible.X, -10);
  EXPECT_EQ(visible.Width, 20);
  EXPECT_EQ(visible.Height, 40);
  GdipDeleteBrush(brush);
  GdipDeleteGraphics(g);
  DeleteDC(dc);
  EXPECT_EQ(GdipCreateFromHDC(nullptr, &g), InvalidParameter);
}

TEST(GdiplusDrawing, ClearingADcWithATranslucentColourBlendsAndStaysOpaque) {
  QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
  image.fill(0xFF0000FFu);  // opaque blue
  HDC dc = platform::gdi::CreateImageDC(&image);
  GpGraphics* g = nullptr;
  ASSERT_EQ(GdipCreateFromHDC(dc, &g), Ok);
  ASSERT_EQ(GdipGraphicsClear(g, 0x80FF0000u), Ok);  // half-opaque red
  const QRgb p = image.pixel(3, 3);
  EXPECT_EQ(qAlpha(p), 255);
  EXPECT_NEAR(qRed(p), 128, 2);
  EXPECT_NEAR(qBlue(p), 127, 2);
  GdipDeleteGraphics(g);
  DeleteDC(dc);
}

TEST(GdiplusDrawing, InsetPensStayInsideClosedFigures) {
  Drawing d;
  GpPen* pen = d.Pen(4);
  GdipSetPenMode(pen, PenAlignmentInset);
  ASSERT_EQ(GdipDrawRectangleI(d.g, pen, 10, 10, 20, 20), Ok);
  // The band runs from the edge (pixel centre 10) four pixels in.
  EXPECT_EQ(Alpha(d.bitmap, 9, 20), 0);
  EXPECT_EQ(Alpha(d.bitmap, 11, 20), 255);
  EXPECT_EQ(Alpha(d.bitmap, 13, 20), 255);
  EXPECT_EQ(Alpha(d.bitmap, 15, 20), 0);
}

TEST(GdiplusDrawing, CompoundHalfBandLiesOutsideTheFigure) {
  Drawing d;
  GpPen* pen = d.Pen(6);  // twice the band of 3
  const REAL band[] = {0.0f, 0.5f};
  ASSERT_EQ(GdipSetPenCompoundArray(pen, band, 2), Ok);
  GpPath* path = nullptr;
  GdipCreatePath(FillModeAlternate, &path);
  GdipAddPathRectangleI(path, 10, 10, 20, 20);
  ASSERT_EQ(GdipDrawPath(d.g, pen, path), Ok);
  EXPECT_EQ(Alpha(d.bitmap, 11, 20), 0);
  EXPECT_EQ(Alpha(d.bitmap, 9, 20), 255);
  EXPECT_EQ(Alpha(d.bitmap, 8, 20), 255);
  EXPECT_EQ(Alpha(d.bitmap, 6, 20), 0);
  GdipDeletePath(path);
}

TEST(GdiplusDrawing, ARoundAnchorIsADiscTwiceThePensWidthOnTheEnd) {
  Drawing d;
  GpPen* pen = d.Pen(2);
  ASSERT_EQ(GdipSetPenEndCap(pen, LineCapRoundAnchor), Ok);
  GpLineCap cap = LineCapFlat;
  ASSERT_EQ(GdipGetPenEndCap(pen, &cap), Ok);
  EXPECT_EQ(cap, LineCapRoundAnchor);
  ASSERT_EQ(GdipDrawLineI(d.g, pen, 10, 20, 30, 20), Ok);
  // The disc of radius 2 about (30, 20): above and below the line's band and beyond its end.
  EXPECT_EQ(Alpha(d.bitmap, 30, 18), 255);
  EXPECT_EQ(Alpha(d.bitmap, 30, 21), 255);
  EXPECT_GT(Alpha(d.bitmap, 31, 20), 0);
  EXPECT_EQ(Alpha(d.bitmap, 30, 23), 0);
  EXPECT_EQ(Alpha(d.bitmap, 20, 18), 0) << "the band itself is the pen's width";
  EXPECT_EQ(Alpha(d.bitmap, 10, 18), 0) << "the start keeps its flat cap";
}

TEST(GdiplusDrawing, CustomStartCapsSitOnTheLineAndShortenIt) {
  // An arrow head 6 widths long, 4 wide, drawn at the start of a line from (30, 20) to (5, 20).
  GpPath* head = nullptr;
  GdipCreatePath(FillModeAlternate, &head);
  const GpPointF figure[] = {{0, 0}, {-2, -6}, {2, -6}, {0, 0}};
  GdipAddPathLine2(head, figure, 4);
  GpCustomLineCap* cap = nullptr;
  ASSERT_EQ(GdipCreateCustomLineCap(head, nullptr, LineCapTriangle, 6, &cap), Ok);
  Drawing d;
  GpPen* pen = d.Pen(2, 0x80000000u);
  ASSERT_EQ(GdipSetPenCustomStartCap(pen, cap), Ok);
  GpLineCap start = LineCapFlat;
  GdipGetPenStartCap(pen, &start);
  EXPECT_EQ(start, LineCapCustom);
  ASSERT_EQ(GdipDrawLineI(d.g, pen, 30, 20, 5, 20), Ok);
  // The head spans x 18 .. 30, 8 pixels wide at its base; the stroke starts under its base, and
  // the translucent pen paints the overlap once.
  EXPECT_NEAR(Alpha(d.bitmap, 19, 23), 128, 1);
  EXPECT_NEAR(Alpha(d.bitmap, 20, 22), 128, 1);
  EXPECT_NEAR(Alpha(d.bitmap, 20, 20), 128, 1);
  EXPECT_EQ(Alpha(d.bitmap, 29, 23), 0);
  EXPECT_NEAR(Alpha(d.bitmap, 10, 20), 128, 1);
  EXPECT_EQ(Alpha(d.bitmap, 10, 22), 0);
  GdipDeleteCustomLineCap(cap);
  GdipDeletePath(head);
}

TEST(GdiplusDrawing, RoundCappedPathsOfArcsAndFiguresPaintEachPixelOnce) {
  // A half-transparent round-capped pen: an arc figure and a line figure crossing it.
  Drawing d;
  GpPen* pen = d.Pen(4, 0x80000000u);
  GdipSetPenLineCap197819(pen, LineCapRound, LineCapRound, DashCapFlat);
  GdipSetPenLineJoin(pen, LineJoinRound);
  GdipSetSmoothingMode(d.g, SmoothingModeAntiAlias);
  GpPath* path = nullptr;
  GdipCreatePath(FillModeAlternate, &path);
  GdipAddPathArcI(path, 10, 10, 20, 20, 180, 180);  // the upper half, (10, 20) to (30, 20)
  GdipClosePathFigure(path);
  GdipStartPathFigure(path);
  GdipAddPathLineI(path, 20, 0, 20, 39);
  ASSERT_EQ(GdipDrawPath(d.g, pen, path), Ok);
  EXPECT_EQ(Alpha(d.bitmap, 20, 10), 0x80);  // arc and line cross: still painted once
  EXPECT_EQ(Alpha(d.bitmap, 20, 20), 0x80);  // the closing chord and the line
  EXPECT_EQ(Alpha(d.bitmap, 16, 16), 0);     // inside the half disc
  EXPECT_EQ(Alpha(d.bitmap, 20, 30), 0x80);
  EXPECT_EQ(Alpha(d.bitmap, 25, 30), 0);
  GdipDeletePath(path);

  // Opaque: the arc alone, its ends round.
  Drawing opaque;
  GpPen* solid = opaque.Pen(4);
  GdipSetPenLineCap197819(solid, LineCapRound, LineCapRound, DashCapFlat);
  GdipSetPenLineJoin(solid, LineJoinRound);
  GdipSetSmoothingMode(opaque.g, SmoothingModeAntiAlias);
  GdipCreatePath(FillModeAlternate, &path);
  GdipAddPathArcI(path, 10, 10, 20, 20, 180, 180);
  ASSERT_EQ(GdipDrawPath(opaque.g, solid, path), Ok);
  EXPECT_EQ(Alpha(opaque.bitmap, 20, 10), 255);
  EXPECT_EQ(Alpha(opaque.bitmap, 10, 21), 255);  // the round cap past the arc's end
  EXPECT_EQ(Alpha(opaque.bitmap, 20, 20), 0);
  GdipDeletePath(path);
}

// A path drawn twice in one call gives the pixels of two calls on a premultiplied surface, for
// a one-pixel translucent pen (its kept outline laid twice over), a dashed one and a wide
// round-capped one (the direct stroker); and twice differs from once.
TEST(GdiplusDrawing, APathDrawnTimesOverPaintsAsThatManyCalls) {
  struct Case {
    REAL width;
    ARGB colour;
    GpDashStyle dash;
    GpLineCap cap;
  };
  const Case cases[] = {{1, 0x80C02040u, DashStyleSolid, LineCapFlat},
                        {1, 0xFF204080u, DashStyleDash, LineCapFlat},
                        {3, 0x90306090u, DashStyleSolid, LineCapRound}};
  const GpPoint figure[] = {{3, 4}, {35, 9}, {30, 36}, {6, 27}, {12, 15}, {20, 18}};
  for (const Case& c : cases) {
    GpPath* path = nullptr;
    GdipCreatePath(FillModeAlternate, &path);
    GdipAddPathLine2I(path, figure, 6);
    GdipClosePathFigure(path);
    GpPen* pen = nullptr;
    GdipCreatePen1(c.colour, c.width, UnitWorld, &pen);
    GdipSetPenDashStyle(pen, c.dash);
    GdipSetPenStartCap(pen, c.cap);
    GdipSetPenEndCap(pen, c.cap);
    // Drawn once, twice by two calls, twice in one call.
    GpBitmap* bitmaps[3] = {};
    for (int b = 0; b < 3; ++b) {
      bitmaps[b] = DrawnOn(PixelFormat32bppPARGB, SmoothingModeAntiAlias, [&](GpGraphics* g) {
        if (b == 2) {
          EXPECT_EQ(platform::DrawPathTimes(g, pen, path, 2), Ok);
        } else {
          for (int time = 0; time <= b; ++time) EXPECT_EQ(GdipDrawPath(g, pen, path), Ok);
        }
      });
    }
    int differFromOnce = 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        EXPECT_EQ(Pixel(bitmaps[2], x, y), Pixel(bitmaps[1], x, y)) << "width " << c.width << " at " << x << "," << y;
        differFromOnce += Pixel(bitmaps[2], x, y) != Pixel(bitmaps[0], x, y);
      }
    }
    EXPECT_GT(differFromOnce, 20) << "width " << c.width;
    for (GpBitmap* bitmap : bitmaps) GdipDisposeImage(bitmap);
    GdipDeletePen(pen);
    GdipDeletePath(path);
  }
}

TEST(GdiplusDrawing, AKeptFillPaintsAsTheFill) {
  // A box with rounded corners, and a figure crossing itself (filled odd-even).
  GpPath* box = nullptr;
  GdipCreatePath(FillModeAlternate, &box);
  GdipAddPathArcI(box, 4, 5, 6, 6, 180, 90);
  GdipAddPathArcI(box, 28, 5, 6, 6, 270, 90);
  GdipAddPathArcI(box, 28, 22, 6, 6, 0, 90);
  GdipAddPathArcI(box, 4, 22, 6, 6, 90, 90);
  GdipClosePathFigure(box);
  GpPath* star = nullptr;
  GdipCreatePath(FillModeAlternate, &star);
  const GpPoint points[] = {{20, 2}, {30, 37}, {3, 14}, {37, 14}, {9, 37}};
  GdipAddPathLine2I(star, points, 5);
  GdipClosePathFigure(star);
  GpSolidFill* brush = nullptr;
  GdipCreateSolidFill(0x80903090u, &brush);
  for (GpPath* path : {box, star}) {
    for (const PixelFormat format : {PixelFormat32bppPARGB, PixelFormat32bppRGB}) {
      for (const GpSmoothingMode smoothing : {SmoothingModeAntiAlias, SmoothingModeNone}) {
        // Filled as GDI+ does, then kept twice: the second from the kept coverage.
        GpBitmap* bitmaps[3] = {};
        for (int b = 0; b < 3; ++b) {
          bitmaps[b] = DrawnOn(format, smoothing, [&](GpGraphics* g) {
            EXPECT_EQ(b == 0 ? GdipFillPath(g, brush, path) : platform::FillPathKept(g, brush, path), Ok);
          });
        }
        int filled = 0;
        for (int y = 0; y < 40; ++y) {
          for (int x = 0; x < 40; ++x) {
            const ARGB fresh = Pixel(bitmaps[0], x, y);
            filled += fresh != Pixel(bitmaps[0], 0, 39);
            EXPECT_EQ(Pixel(bitmaps[1], x, y), fresh) << x << "," << y;
            EXPECT_EQ(Pixel(bitmaps[2], x, y), fresh) << x << "," << y;
          }
        }
        EXPECT_GT(filled, 200);
        for (GpBitmap* bitmap : bitmaps) GdipDisposeImage(bitmap);
      }
    }
  }
  GdipDeleteBrush(brush);
  GdipDeletePath(star);
  GdipDeletePath(box);
}

// A small box filled or stroked on a plain target keeps its coverage for its shape, not its
// place: drawn again moved by whole pixels (label boxes in a new view), partly off the edge,
// or at half pixels, it must paint what a drawing of its own gives. The fill's reference is
// the plain fill, the stroke's the same stroke through a clip, which takes no kept coverage.
TEST(GdiplusDrawing, AKeptBoxServesItsShapeMovedByWholePixels) {
  const auto box = [](REAL x, REAL y) {
    GpPath* path = nullptr;
    GdipCreatePath(FillModeAlternate, &path);
    GdipAddPathArc(path, x, y, 4, 4, 180, 90);
    GdipAddPathArc(path, x + 17, y, 4, 4, 270, 90);
    GdipAddPathArc(path, x + 17, y + 9, 4, 4, 0, 90);
    GdipAddPathArc(path, x, y + 9, 4, 4, 90, 90);
    GdipClosePathFigure(path);
    return path;
  };
  GpSolidFill* brush = nullptr;
  GdipCreateSolidFill(0x80903090u, &brush);
  const struct {
    REAL x, y;
  } places[] = {{5, 6}, {12, 20}, {-7, 3}, {30, 33}, {8.5f, 10.5f}, {19.5f, 2}, {5, 6}};
  GpBitmap* blank = DrawnOn(PixelFormat32bppPARGB, SmoothingModeAntiAlias, [](GpGraphics*) {});
  const ARGB background = Pixel(blank, 0, 0);
  GdipDisposeImage(blank);
  for (const REAL width : {0.0f, 1.0f, 3.0f}) {
    GpPen* pen = nullptr;
    GdipCreatePen1(0xC0203080u, width, UnitWorld, &pen);
    for (const auto& at : places) {
      GpPath* path = box(at.x, at.y);
      GpBitmap* bitmaps[2] = {};
      for (int b = 0; b < 2; ++b) {
        bitmaps[b] = DrawnOn(PixelFormat32bppPARGB, SmoothingModeAntiAlias, [&](GpGraphics* g) {
          if (width == 0) {
            EXPECT_EQ(b == 0 ? GdipFillPath(g, brush, path) : platform::FillPathKept(g, brush, path), Ok);
            return;
          }
          if (b == 0) GdipSetClipRectI(g, 0, 0, 40, 40, CombineModeReplace);
          EXPECT_EQ(GdipDrawPath(g, pen, path), Ok);
        });
      }
      int painted = 0;
      for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
          const ARGB fresh = Pixel(bitmaps[0], x, y);
          painted += fresh != background;
          EXPECT_EQ(Pixel(bitmaps[1], x, y), fresh) << "width " << width << " at " << at.x << "," << at.y << ": " << x << "," << y;
        }
      }
      EXPECT_GT(painted, 10) << "width " << width << " at " << at.x << "," << at.y;
      for (GpBitmap* bitmap : bitmaps) GdipDisposeImage(bitmap);
      GdipDeletePath(path);
    }
    GdipDeletePen(pen);
  }
  GdipDeleteBrush(brush);
}
