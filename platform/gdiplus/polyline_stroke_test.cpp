// Polylines of round-joined pens, stroked straight into coverage: the same band as the
// general outline fills, each pixel painted once, and far-off points handled.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "platform/gdi/gdi.h"
#include "platform/gdi/image_dc.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/gdiplus/gdiplus_objects.h"
#include "platform/gdiplus/gdiplus_test_support.h"

using gdiplus_testing::Alpha;
using gdiplus_testing::NewBitmap;

namespace {

constexpr int kSize = 64;

struct Canvas {
  Canvas() : bitmap(NewBitmap(kSize, kSize)) {
    GdipGetImageGraphicsContext(bitmap, &g);
    GdipSetSmoothingMode(g, SmoothingModeAntiAlias);
  }
  ~Canvas() {
    GdipDeleteGraphics(g);
    GdipDisposeImage(bitmap);
  }
  GpBitmap* bitmap;
  GpGraphics* g = nullptr;
};

struct Pen {
  Pen(REAL width, GpLineCap cap, ARGB colour = 0xFF000000u) {
    GdipCreatePen1(colour, width, UnitWorld, &pen);
    GdipSetPenLineJoin(pen, LineJoinRound);
    GdipSetPenLineCap197819(pen, cap, cap, DashCapFlat);
  }
  ~Pen() { GdipDeletePen(pen); }
  GpPen* pen = nullptr;
};

// The band the general outline gives for the same pen, filled in one go.
void FillOutline(GpGraphics* g, GpPen* pen, const std::vector<GpPoint>& points, bool closed) {
  GpPath* figure = nullptr;
  GdipCreatePath(FillModeAlternate, &figure);
  GdipAddPathLine2I(figure, points.data(), static_cast<INT>(points.size()));
  if (closed) figure->path.closeSubpath();
  GpPath* outline = nullptr;
  GdipCreatePath(FillModeWinding, &outline);
  outline->path = platform::gdiplus::StrokeOutline(*pen, figure->path);
  outline->path.setFillRule(Qt::WindingFill);
  GpSolidFill* brush = nullptr;
  GdipCreateSolidFill(pen->colour, &brush);
  GdipFillPath(g, brush, outline);
  GdipDeleteBrush(brush);
  GdipDeletePath(outline);
  GdipDeletePath(figure);
}

}  // namespace

TEST(GdiplusPolylineStroke, CoversWhatTheOutlineCovers) {
  struct Case {
    std::string name;
    std::vector<GpPoint> points;
    REAL width;
    GpLineCap cap;
    bool closed;
  };
  const std::vector<Case> cases = {
      {"upright", {{30, 5}, {30, 58}}, 5, LineCapFlat, false},
      {"level, round caps", {{5, 30}, {58, 30}}, 4, LineCapRound, false},
      {"steep, square caps", {{20, 8}, {28, 55}}, 3, LineCapSquare, false},
      {"thinnest diagonal", {{5, 5}, {58, 40}}, 2, LineCapFlat, false},
      {"gentle curve", {{4, 50}, {14, 40}, {25, 33}, {37, 29}, {49, 28}, {60, 30}}, 6, LineCapFlat, false},
      {"spike", {{8, 20}, {50, 30}, {10, 40}}, 5, LineCapRound, false},
      {"zigzag", {{5, 10}, {15, 50}, {25, 10}, {35, 50}, {45, 10}, {55, 50}}, 2, LineCapFlat, false},
      {"closed", {{10, 10}, {54, 14}, {40, 52}, {12, 40}}, 4, LineCapFlat, true},
  };
  for (const Case& c : cases) {
    Canvas direct, outline;
    Pen pen(c.width, c.cap);
    const INT count = static_cast<INT>(c.points.size());
    ASSERT_EQ(c.closed ? GdipDrawPolygonI(direct.g, pen.pen, c.points.data(), count)
                       : GdipDrawLinesI(direct.g, pen.pen, c.points.data(), count),
              Ok);
    FillOutline(outline.g, pen.pen, c.points, c.closed);
    long directSum = 0, outlineSum = 0;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const int a = Alpha(direct.bitmap, x, y), b = Alpha(outline.bitmap, x, y);
        // The outline's joins bulge a little on the inside of a turn; nothing spills past it.
        EXPECT_LE(a, b + 40) << c.name << " at " << x << "," << y;
        if (b == 255) {
          EXPECT_GE(a, 96) << c.name << " at " << x << "," << y;
        }
        directSum += a;
        outlineSum += b;
      }
    }
    EXPECT_NEAR(static_cast<double>(directSum) / static_cast<double>(outlineSum), 1.0, 0.04) << c.name;
  }
}

TEST(GdiplusPolylineStroke, ATrackRetracedPaintsEachPixelOnce) {
  // Out and back twice over the same points: a translucent pen leaves what one pass leaves.
  const std::vector<GpPoint> once = {{5, 40}, {20, 12}, {33, 30}, {47, 9}, {60, 50}};
  std::vector<GpPoint> retraced = once;
  for (int lap = 0; lap < 2; ++lap) {
    retraced.insert(retraced.end(), once.rbegin() + 1, once.rend());
    retraced.insert(retraced.end(), once.begin() + 1, once.end());
  }
  Canvas single, many;
  Pen pen(5, LineCapRound, 0x80000000u);
  ASSERT_EQ(GdipDrawLinesI(single.g, pen.pen, once.data(), static_cast<INT>(once.size())), Ok);
  ASSERT_EQ(GdipDrawLinesI(many.g, pen.pen, retraced.data(), static_cast<INT>(retraced.size())), Ok);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) ASSERT_EQ(Alpha(many.bitmap, x, y), Alpha(single.bitmap, x, y)) << x << "," << y;
  }
  EXPECT_NEAR(Alpha(single.bitmap, 20, 12), 128, 1);
}

TEST(GdiplusPolylineStroke, FarOffPointsAreClippedToTheTarget) {
  Canvas canvas;
  Pen pen(3, LineCapFlat);
  // A line across the whole coordinate range, and one wholly outside.
  const GpPoint across[] = {{-2000000000, 20}, {2000000000, 20}};
  ASSERT_EQ(GdipDrawLinesI(canvas.g, pen.pen, across, 2), Ok);
  const GpPoint outside[] = {{-2000000000, -5}, {-1000000000, 2000000000}, {2000000000, 2000000000}};
  ASSERT_EQ(GdipDrawLinesI(canvas.g, pen.pen, outside, 3), Ok);
  for (int x : {0, 31, 63}) {
    EXPECT_EQ(Alpha(canvas.bitmap, x, 20), 255) << x;
    EXPECT_EQ(Alpha(canvas.bitmap, x, 21), 255) << x;
    EXPECT_EQ(Alpha(canvas.bitmap, x, 22), 0) << x;
  }
  EXPECT_EQ(Alpha(canvas.bitmap, 40, 50), 0);
}

TEST(GdiplusPolylineStroke, KeepsToTheOriginAndClipOfADeviceContext) {
  QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
  image.fill(0xFFFFFFFFu);
  HDC dc = platform::gdi::CreateImageDC(&image);
  SetWindowOrgEx(dc, -10, 0, nullptr);
  IntersectClipRect(dc, -10, 0, 10, 40);  // device columns 0 .. 19
  GpGraphics* g = nullptr;
  ASSERT_EQ(GdipCreateFromHDC(dc, &g), Ok);
  GdipSetSmoothingMode(g, SmoothingModeAntiAlias);
  Pen pen(3, LineCapFlat, 0xFFFF0000u);
  const GpPoint points[] = {{-5, 20}, {25, 20}};  // device 5 .. 35
  ASSERT_EQ(GdipDrawLinesI(g, pen.pen, points, 2), Ok);
  EXPECT_EQ(image.pixel(4, 20), 0xFFFFFFFFu);
  EXPECT_EQ(image.pixel(6, 20), 0xFFFF0000u);
  EXPECT_EQ(image.pixel(19, 21), 0xFFFF0000u);
  EXPECT_EQ(image.pixel(20, 20), 0xFFFFFFFFu);
  EXPECT_EQ(image.pixel(15, 22), 0xFFFFFFFFu);
  GdipDeleteGraphics(g);
  DeleteDC(dc);
}

// A clip's edges cut the band's blocks of sixteen pixels anywhere, also within a four of
// pixels: the pixels inside get what an unclipped stroke gives them, none outside is touched.
TEST(GdiplusPolylineStroke, AClipEdgeWithinABlockCutsTheBandAtThatPixel) {
  const GpPoint points[] = {{0, 6}, {40, 20}, {2, 34}};
  auto draw = [&](QImage& image, const QRect* clip) {
    HDC dc = platform::gdi::CreateImageDC(&image);
    if (clip) IntersectClipRect(dc, clip->left(), clip->top(), clip->right() + 1, clip->bottom() + 1);
    GpGraphics* g = nullptr;
    GdipCreateFromHDC(dc, &g);
    GdipSetSmoothingMode(g, SmoothingModeAntiAlias);
    Pen pen(5, LineCapRound, 0xB02040C0u);
    GdipDrawLinesI(g, pen.pen, points, 3);
    GdipDeleteGraphics(g);
    DeleteDC(dc);
  };
  QImage whole(48, 40, QImage::Format_ARGB32_Premultiplied);
  whole.fill(0xFFFFFFFFu);
  draw(whole, nullptr);
  for (const QRect clip : {QRect(QPoint(5, 0), QPoint(17, 39)), QRect(QPoint(6, 3), QPoint(34, 30)),
                           QRect(QPoint(19, 0), QPoint(38, 39)), QRect(QPoint(1, 10), QPoint(22, 25))}) {
    QImage image(whole.size(), whole.format());
    image.fill(0xFFFFFFFFu);
    draw(image, &clip);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb expected = clip.contains(x, y) ? whole.pixel(x, y) : 0xFFFFFFFFu;
        ASSERT_EQ(image.pixel(x, y), expected) << x << "," << y << " in " << clip.left() << ".." << clip.right();
      }
    }
  }
}

// A premultiplied surface takes the blend straight from the coverage; it lays the same
// colours as the painter does on any other surface, over a translucent pen's own overlaps too.
TEST(GdiplusPolylineStroke, BlendingStraightIntoASurfaceMatchesThePainter) {
  const GpPoint points[] = {{4, 30}, {20, 6}, {34, 34}, {12, 36}, {36, 8}};
  for (const ARGB colour : {0xFF2040C0u, 0x9020A040u}) {
    std::vector<QImage> images;
    for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32}) {
      QImage image(40, 40, format);
      image.fill(QColor(200, 120, 30, 255));
      for (int y = 0; y < 40; y += 2) image.setPixel(y % 7, y, 0xFF000000u);
      HDC dc = platform::gdi::CreateImageDC(&image);
      GpGraphics* g = nullptr;
      ASSERT_EQ(GdipCreateFromHDC(dc, &g), Ok);
      GdipSetSmoothingMode(g, SmoothingModeAntiAlias);
      Pen pen(4, LineCapRound, colour);
      ASSERT_EQ(GdipDrawLinesI(g, pen.pen, points, 5), Ok);
      GdipDeleteGraphics(g);
      DeleteDC(dc);
      images.push_back(image.convertToFormat(QImage::Format_ARGB32));
    }
    int drawn = 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        const QRgb a = images[0].pixel(x, y), b = images[1].pixel(x, y);
        drawn += a != 0xFFC8781Eu && a != 0xFF000000u;
        ASSERT_NEAR(qRed(a), qRed(b), 1) << x << "," << y;
        ASSERT_NEAR(qGreen(a), qGreen(b), 1) << x << "," << y;
        ASSERT_NEAR(qBlue(a), qBlue(b), 1) << x << "," << y;
        ASSERT_NEAR(qAlpha(a), qAlpha(b), 1) << x << "," << y;
      }
    }
    EXPECT_GT(drawn, 200);
  }
}

TEST(GdiplusPolylineStroke, AMonochromeSurfaceTakesTheBandInBlackAndWhite) {
  QImage image(32, 32, QImage::Format_Grayscale8);
  image.fill(255);
  HDC dc = platform::gdi::CreateImageDC(&image);
  GpGraphics* g = nullptr;
  ASSERT_EQ(GdipCreateFromHDC(dc, &g), Ok);
  GdipSetSmoothingMode(g, SmoothingModeAntiAlias);
  Pen pen(4, LineCapRound);
  const GpPoint points[] = {{4, 16}, {16, 10}, {28, 16}};
  ASSERT_EQ(GdipDrawLinesI(g, pen.pen, points, 3), Ok);
  EXPECT_EQ(image.constScanLine(10)[16], 0);
  EXPECT_EQ(image.constScanLine(5)[16], 255);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const int grey = image.constScanLine(y)[x];
      EXPECT_TRUE(grey == 0 || grey == 255) << x << "," << y;
    }
  }
  GdipDeleteGraphics(g);
  DeleteDC(dc);
}

// An inset pen paints its doubled band through the closed figures instead of intersecting
// outlines: a strip one pen wide inside the figure and nothing outside it, on the direct
// stroker (smooth, one figure) and on the general band (unsmoothed, or translucent figures).
TEST(GdiplusPolylineStroke, InsetPensPaintAStripInsideTheirFigures) {
  struct Case {
    std::string name;
    GpSmoothingMode smoothing;
    ARGB colour;
    REAL width;
    bool square;  // a second figure, apart from the circle
  };
  const std::vector<Case> cases = {
      {"smooth", SmoothingModeAntiAlias, 0xFF000000u, 4, false},
      {"smooth, translucent", SmoothingModeAntiAlias, 0x80000000u, 3, false},
      {"two translucent figures", SmoothingModeAntiAlias, 0x80000000u, 3, true},
      {"two opaque figures", SmoothingModeAntiAlias, 0xFF000000u, 3, true},
      {"unsmoothed", SmoothingModeNone, 0xFF000000u, 3, false},
  };
  constexpr double kCentre = 26, kRadius = 20, kMargin = 0.9;
  for (const Case& c : cases) {
    GpPath* figure = nullptr;
    GdipCreatePath(FillModeAlternate, &figure);
    GdipAddPathEllipseI(figure, 6, 6, 40, 40);
    if (c.square) GdipAddPathRectangleI(figure, 50, 50, 10, 10);
    Canvas canvas;
    GdipSetSmoothingMode(canvas.g, c.smoothing);
    Pen pen(c.width, LineCapRound, c.colour);
    GdipSetPenMode(pen.pen, PenAlignmentInset);
    ASSERT_EQ(GdipDrawPath(canvas.g, pen.pen, figure), Ok);
    const int full = static_cast<int>(c.colour >> 24);
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 48; ++x) {
        const double d = std::hypot(x - kCentre, y - kCentre);
        const int a = Alpha(canvas.bitmap, x, y);
        if (d > kRadius + kMargin || d < kRadius - c.width - kMargin) {
          EXPECT_EQ(a, 0) << c.name << " at " << x << "," << y;
        } else if (d < kRadius - kMargin && d > kRadius - c.width + kMargin) {
          EXPECT_GE(a, full - 8) << c.name << " at " << x << "," << y;
        }
      }
    }
    if (c.square) {
      EXPECT_GE(Alpha(canvas.bitmap, 51, 55), full - 8) << c.name;
      EXPECT_EQ(Alpha(canvas.bitmap, 55, 55), 0) << c.name;
      EXPECT_EQ(Alpha(canvas.bitmap, 49, 55), 0) << c.name;
    }
    GdipDeletePath(figure);
  }
}

// The figures cut the doubled band as an anti-aliased clip path does: each figure's centred
// band, scaled by the share of each pixel Qt's own fill of all the figures covers, composited
// figure after figure. Convex, concave, crossing (where the fill rule decides), nested and
// partly outside figures, blended straight in or (under a clip of the whole target) through
// the painter.
TEST(GdiplusPolylineStroke, InsetBandsAreCutAsAClipPathCutsThem) {
  using Figure = std::vector<GpPoint>;
  struct Case {
    std::string name;
    std::vector<Figure> figures;
    GpFillMode mode;
    bool clipped = false;
  };
  const Figure hexagon = {{10, 8}, {40, 5}, {56, 25}, {48, 52}, {20, 58}, {6, 35}};
  const Figure notch = {{8, 8}, {56, 8}, {56, 56}, {33, 56}, {31, 20}, {29, 56}, {8, 56}};
  const Figure star = {{32, 3}, {45, 58}, {3, 22}, {61, 22}, {19, 58}};
  const Figure inner = {{20, 20}, {44, 21}, {43, 44}, {30, 46}, {21, 43}};
  const Figure across = {{-30, -10}, {50, -20}, {90, 30}, {45, 50}, {20, 40}, {-10, 60}};
  const std::vector<Case> cases = {
      {"convex", {hexagon}, FillModeAlternate},
      {"concave", {notch}, FillModeWinding},
      {"crossing, odd-even", {star}, FillModeAlternate},
      {"crossing, winding", {star}, FillModeWinding},
      {"nested, odd-even", {hexagon, inner}, FillModeAlternate},
      {"partly outside", {across}, FillModeAlternate},
      {"nested, odd-even, through the painter", {hexagon, inner}, FillModeAlternate, true},
      {"crossing, winding, through the painter", {star}, FillModeWinding, true},
  };
  constexpr REAL kWidth = 3;
  for (const Case& c : cases) {
    GpPath* path = nullptr;
    GdipCreatePath(c.mode, &path);
    for (const Figure& f : c.figures) GdipAddPathPolygonI(path, f.data(), static_cast<INT>(f.size()));
    Canvas inset;
    if (c.clipped) GdipSetClipRectI(inset.g, 0, 0, kSize, kSize, CombineModeReplace);
    Pen pen(kWidth, LineCapRound);
    GdipSetPenMode(pen.pen, PenAlignmentInset);
    ASSERT_EQ(GdipDrawPath(inset.g, pen.pen, path), Ok) << c.name;

    // Qt's fill of the figures: the clip's share of each pixel.
    QImage share(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    share.fill(0);
    {
      QPainter painter(&share);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.translate(0.5, 0.5);  // pixel centres at integers
      painter.fillPath(path->path, Qt::black);
    }
    // Each figure's band unclipped, then cut and laid over the others.
    std::vector<double> expected(kSize * kSize, 0);
    for (const Figure& f : c.figures) {
      Canvas band;
      Pen centred(2 * kWidth, LineCapRound);
      ASSERT_EQ(GdipDrawPolygonI(band.g, centred.pen, f.data(), static_cast<INT>(f.size())), Ok);
      for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
          const double a = Alpha(band.bitmap, x, y) / 255.0 * qAlpha(share.pixel(x, y)) / 255.0;
          double& e = expected[static_cast<std::size_t>(y * kSize + x)];
          e = e + a * (1 - e);
        }
      }
    }
    long drawn = 0;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const double e = expected[static_cast<std::size_t>(y * kSize + x)] * 255;
        EXPECT_NEAR(Alpha(inset.bitmap, x, y), e, 4) << c.name << " at " << x << "," << y;
        drawn += Alpha(inset.bitmap, x, y);
      }
    }
    EXPECT_GT(drawn, 255 * 60) << c.name;
    GdipDeletePath(path);
  }

  // A figure reaching far beyond the target: its one side across it bands the rows below.
  const GpPoint far[] = {{-2000000000, 30}, {0, 30}, {2000000000, 30}, {2000000000, 2000000000},
                         {0, 2000000000}, {-2000000000, 2000000000}};
  GpPath* path = nullptr;
  GdipCreatePath(FillModeAlternate, &path);
  GdipAddPathPolygonI(path, far, 6);
  Canvas canvas;
  Pen pen(kWidth, LineCapRound);
  GdipSetPenMode(pen.pen, PenAlignmentInset);
  ASSERT_EQ(GdipDrawPath(canvas.g, pen.pen, path), Ok);
  for (int x : {0, 31, 63}) {
    EXPECT_EQ(Alpha(canvas.bitmap, x, 28), 0) << x;
    EXPECT_EQ(Alpha(canvas.bitmap, x, 31), 255) << x;
    EXPECT_EQ(Alpha(canvas.bitmap, x, 36), 0) << x;
  }
  GdipDeletePath(path);
}

// A track's shadow is the same band drawn again a few pixels off, and its line the same band
// again after the other stretches: the stroker may composite a band it kept instead of
// gathering it anew, also one cut by the target's edge or with other strokes between, but it
// paints exactly what a fresh stroke paints, and never for other points.
TEST(GdiplusPolylineStroke, ABandDrawnAgainAtAShiftPaintsWhatAFreshStrokePaints) {
  const std::vector<GpPoint> track = {{6, 30}, {18, 8}, {30, 28}, {44, 12}, {50, 40}};
  std::vector<GpPoint> moved = track;
  moved[2].Y += 3;  // as many points, one elsewhere
  const std::vector<GpPoint> other = {{2, 2}, {40, 50}};
  struct Step {
    int x, y;  // the window origin
    const std::vector<GpPoint>* points;
  };
  auto draw = [](QImage& image, const Step& step, ARGB colour) {
    HDC dc = platform::gdi::CreateImageDC(&image);
    SetWindowOrgEx(dc, step.x, step.y, nullptr);
    GpGraphics* g = nullptr;
    GdipCreateFromHDC(dc, &g);
    GdipSetSmoothingMode(g, SmoothingModeAntiAlias);
    Pen pen(2, LineCapRound, colour);
    GdipDrawLinesI(g, pen.pen, step.points->data(), static_cast<INT>(step.points->size()));
    GdipDeleteGraphics(g);
    DeleteDC(dc);
  };
  const std::pair<Step, Step> cases[] = {
      {{0, 0, &track}, {3, 2, &track}},     // whole both times
      {{0, 0, &track}, {-20, 0, &track}},   // the second runs off the right edge
      {{-20, 0, &track}, {0, 0, &track}},   // the first ran off it
      {{0, 0, &track}, {3, 2, &moved}},     // other points
  };
  for (const ARGB colour : {0xFF2040C0u, 0x9020A040u}) {
    for (const bool between : {false, true}) {
      for (const auto& [first, second] : cases) {
        QImage kept(kSize, kSize, QImage::Format_ARGB32_Premultiplied), fresh = kept, elsewhere = kept;
        for (QImage* image : {&kept, &fresh, &elsewhere}) image->fill(0xFFFFFFFFu);
        draw(kept, first, colour);
        if (between) draw(kept, {0, 0, &other}, 0xFF000000u);
        draw(kept, second, colour);
        draw(fresh, first, colour);
        draw(elsewhere, {0, 0, &other}, 0xFF000000u);  // a stroke on another surface: nothing kept
        if (between) draw(fresh, {0, 0, &other}, 0xFF000000u);
        draw(fresh, second, colour);
        int drawn = 0;
        for (int y = 0; y < kSize; ++y)
          for (int x = 0; x < kSize; ++x) drawn += kept.pixel(x, y) != 0xFFFFFFFFu;
        EXPECT_GT(drawn, 100);
        EXPECT_TRUE(kept == fresh) << first.x << "," << first.y << " then " << second.x << "," << second.y
                                   << (between ? ", another stroke between" : "");
      }
    }
  }
}

namespace {

// Upright lines a block apart down a large target: each figure's band touches a block in
// every row of every line, a megabyte and a half of kept blocks for little coverage.
std::vector<GpPoint> Zigzag(int from, int size) {
  std::vector<GpPoint> points;
  for (int x = from; x < size; x += 16) {
    points.push_back({x, x % 32 == from % 32 ? 0 : size - 1});
    points.push_back({x, x % 32 == from % 32 ? size - 1 : 0});
  }
  return points;
}

}  // namespace

// More bands than the store has room for: the oldest are dropped and gathered again when drawn
// again, the newer still found, and each figure paints what a fresh stroke paints.
TEST(GdiplusPolylineStroke, BandsBeyondTheStoresRoomAreGatheredAgain) {
  constexpr int kLarge = 1024, kFigures = 12;
  auto draw = [](QImage& image, const std::vector<GpPoint>& points, ARGB colour) {
    HDC dc = platform::gdi::CreateImageDC(&image);
    GpGraphics* g = nullptr;
    GdipCreateFromHDC(dc, &g);
    GdipSetSmoothingMode(g, SmoothingModeAntiAlias);
    Pen pen(2, LineCapRound, colour);
    GdipDrawLinesI(g, pen.pen, points.data(), static_cast<INT>(points.size()));
    GdipDeleteGraphics(g);
    DeleteDC(dc);
  };
  QImage kept(kLarge, kLarge, QImage::Format_ARGB32_Premultiplied), fresh = kept, elsewhere(kSize, kSize, kept.format());
  for (QImage* image : {&kept, &fresh, &elsewhere}) image->fill(0xFFFFFFFFu);
  // Forwards, then the newest (found) and the first (dropped) again.
  std::vector<int> order;
  for (int f = 0; f < kFigures; ++f) order.push_back(f);
  order.insert(order.end(), {kFigures - 1, kFigures - 2, 0});
  auto colour = [](int f) { return 0xFF000000u | static_cast<ARGB>(f * 18) << 16 | static_cast<ARGB>(255 - f * 18); };
  for (const int f : order) draw(kept, Zigzag(f, kLarge), colour(f));
  const std::vector<GpPoint> dot = {{1, 1}, {5, 5}};
  for (const int f : order) {
    draw(elsewhere, dot, 0xFF000000u);  // a stroke on another surface: nothing kept
    draw(fresh, Zigzag(f, kLarge), colour(f));
  }
  EXPECT_TRUE(kept == fresh);
}

// A shadow's two copies drawn by one call on two graphics paint what two calls paint, one on
// each graphics, and tell the window of the same areas: rows apart (one pass), across, off the
// target's edge, under a clip of one rectangle or of two, in a translucent colour whose copies
// overlap, as lines and as a curve.
TEST(GdiplusPolylineStroke, DrawingOnTwoGraphicsAtOncePaintsWhatTwoCallsPaint) {
  const std::vector<GpPoint> track = {{6, 30}, {18, 8}, {30, 28}, {44, 12}, {50, 40}, {20, 52}};
  struct Case {
    const char* name;
    POINT first;  // the graphics' window origins
    POINT second;
    std::vector<RECT> clip;  // device pixels; none: no clip
  };
  const Case cases[] = {
      {"rows lower", {-2, 0}, {-2, -2}, {}},
      {"rows higher", {0, 0}, {0, 3}, {}},
      {"across", {0, 0}, {-2, -2}, {}},
      {"the second off the bottom edge", {0, 0}, {0, -30}, {}},
      {"the first off the top edge", {0, 40}, {0, 10}, {}},
      {"clipped to one rectangle", {0, 0}, {0, -2}, {{4, 10, 40, 50}}},
      {"clipped to two rectangles", {0, 0}, {0, -2}, {{4, 10, 20, 50}, {30, 0, 60, 30}}},
  };
  struct Drawn {
    QImage image{kSize, kSize, QImage::Format_ARGB32_Premultiplied};
    std::vector<RECT> dirty;
  };
  for (const ARGB colour : {0xFF2040C0u, 0x9020A040u}) {
    for (const bool curve : {false, true}) {
      for (const Case& c : cases) {
        Drawn once, twice;
        for (Drawn* drawn : {&once, &twice}) {
          drawn->image.fill(0xFFFFFFFFu);
          HDC dc = platform::gdi::CreateImageDC(&drawn->image, [drawn](const RECT& r) { drawn->dirty.push_back(r); });
          if (!c.clip.empty()) {
            HRGN region = CreateRectRgn(0, 0, 0, 0);
            for (const RECT& r : c.clip) {
              HRGN piece = CreateRectRgn(r.left, r.top, r.right, r.bottom);
              CombineRgn(region, region, piece, RGN_OR);
              DeleteObject(piece);
            }
            SelectClipRgn(dc, region);
            DeleteObject(region);
          }
          GpGraphics* graphics[2] = {nullptr, nullptr};
          SetWindowOrgEx(dc, c.first.x, c.first.y, nullptr);
          GdipCreateFromHDC(dc, &graphics[0]);
          SetWindowOrgEx(dc, c.second.x, c.second.y, nullptr);
          GdipCreateFromHDC(dc, &graphics[1]);
          for (GpGraphics* g : graphics) GdipSetSmoothingMode(g, SmoothingModeAntiAlias);
          Pen pen(2, LineCapRound, colour);
          const auto count = static_cast<INT>(track.size());
          if (drawn == &once) {
            EXPECT_EQ(curve ? platform::DrawCurveOnBoth(graphics[0], graphics[1], pen.pen, track.data(), count, 0, count - 1, 0.5f)
                            : platform::DrawLinesOnBoth(graphics[0], graphics[1], pen.pen, track.data(), count),
                      Ok);
          } else {
            for (GpGraphics* g : graphics) {
              EXPECT_EQ(curve ? GdipDrawCurve3I(g, pen.pen, track.data(), count, 0, count - 1, 0.5f)
                              : GdipDrawLinesI(g, pen.pen, track.data(), count),
                        Ok);
            }
          }
          for (GpGraphics* g : graphics) GdipDeleteGraphics(g);
          DeleteDC(dc);
        }
        int drawn = 0;
        for (int y = 0; y < kSize; ++y)
          for (int x = 0; x < kSize; ++x) drawn += once.image.pixel(x, y) != 0xFFFFFFFFu;
        EXPECT_GT(drawn, 100) << c.name;
        EXPECT_TRUE(once.image == twice.image) << c.name << (curve ? ", curve" : ", lines");
        ASSERT_EQ(once.dirty.size(), twice.dirty.size()) << c.name;
        for (std::size_t i = 0; i < once.dirty.size(); ++i) {
          EXPECT_EQ(once.dirty[i].left, twice.dirty[i].left) << c.name;
          EXPECT_EQ(once.dirty[i].top, twice.dirty[i].top) << c.name;
          EXPECT_EQ(once.dirty[i].right, twice.dirty[i].right) << c.name;
          EXPECT_EQ(once.dirty[i].bottom, twice.dirty[i].bottom) << c.name;
        }
      }
    }
  }
}

// A small figure's band, centred or inset (kept within the figure), is kept for its shape: the
// same circle or polygon drawn elsewhere on the surface, whole or over the edge, paints what a
// stroke of its own paints. The reference has points below zero moved back by the window
// origin, which are never kept by their shape.
TEST(GdiplusPolylineStroke, AFiguresBandServesItsShapeElsewhere) {
  const auto path = [](bool circle, int x, int y) {
    GpPath* figure = nullptr;
    GdipCreatePath(FillModeAlternate, &figure);
    if (circle) {
      GdipAddPathEllipseI(figure, x, y, 17, 17);
    } else {
      const GpPoint points[] = {{x, y + 2}, {x + 9, y}, {x + 20, y + 4}, {x + 18, y + 15}, {x + 7, y + 19}, {x + 1, y + 11}};
      GdipAddPathLine2I(figure, points, 6);
      GdipClosePathFigure(figure);
    }
    return figure;
  };
  const auto draw = [&](QImage& image, bool circle, int x, int y, int origin, GpPen* pen) {
    HDC dc = platform::gdi::CreateImageDC(&image);
    SetWindowOrgEx(dc, origin, origin, nullptr);
    GpGraphics* g = nullptr;
    GdipCreateFromHDC(dc, &g);
    GdipSetSmoothingMode(g, SmoothingModeAntiAlias);
    GpPath* figure = path(circle, x + origin, y + origin);
    EXPECT_EQ(GdipDrawPath(g, pen, figure), Ok);
    GdipDeletePath(figure);
    GdipDeleteGraphics(g);
    DeleteDC(dc);
  };
  const struct {
    int x, y;
  } places[] = {{30, 20}, {4, 41}, {52, 3}, {33, 50}};
  for (const bool inset : {false, true}) {
    for (const ARGB colour : {0xFF2040C0u, 0x9020A040u}) {
      Pen pen(inset ? 4 : 3, LineCapRound, colour);
      if (inset) GdipSetPenMode(pen.pen, PenAlignmentInset);
      for (const bool circle : {true, false}) {
        QImage kept(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
        kept.fill(0xFFFFFFFFu);
        draw(kept, circle, 6, 5, 0, pen.pen);
        for (const auto& at : places) {
          kept.fill(0xFFFFFFFFu);
          draw(kept, circle, at.x, at.y, 0, pen.pen);
          QImage fresh(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
          fresh.fill(0xFFFFFFFFu);
          draw(fresh, circle, at.x, at.y, -100, pen.pen);
          int drawn = 0;
          for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) drawn += fresh.pixel(x, y) != 0xFFFFFFFFu;
          EXPECT_GT(drawn, 30);
          EXPECT_TRUE(kept == fresh) << (inset ? "inset " : "centred ") << (circle ? "circle" : "polygon") << " at "
                                     << at.x << "," << at.y;
        }
      }
    }
  }
}
