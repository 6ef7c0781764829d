// Lines and shapes follow the Windows pixel rules: lines leave out their last pixel, filled
// figures their right and bottom edges, and mixes other than copy touch each pixel once.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_test_fixture.h"

namespace {

using platform::gdi::testing::ImageDC;
using platform::gdi::testing::SameRect;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

using Picture = std::vector<std::string>;

TEST(Lines, LineToLeavesOutItsLastPixel) {
  ImageDC d(12, 6);
  MoveToEx(d.dc, 1, 1, nullptr);
  LineTo(d.dc, 5, 1);  // horizontal
  MoveToEx(d.dc, 8, 0, nullptr);
  LineTo(d.dc, 8, 4);  // vertical
  MoveToEx(d.dc, 1, 2, nullptr);
  LineTo(d.dc, 4, 5);  // diagonal
  EXPECT_EQ(d.Picture(0, 0, 12, 6, kBlack), (Picture{
                                                "........#...",
                                                ".####...#...",
                                                ".#......#...",
                                                "..#.....#...",
                                                "...#........",
                                                "............",
                                            }));
  POINT p;
  GetCurrentPositionEx(d.dc, &p);
  EXPECT_EQ(p.x, 4);
  EXPECT_EQ(p.y, 5);
  // A line to its own start draws nothing.
  MoveToEx(d.dc, 10, 5, nullptr);
  LineTo(d.dc, 10, 5);
  EXPECT_EQ(d.At(10, 5), kWhite);
}

TEST(Lines, LineDDAGivesThePointsLineToDraws) {
  ImageDC d(20, 10);
  MoveToEx(d.dc, 1, 2, nullptr);
  LineTo(d.dc, 17, 7);
  std::vector<POINT> points;
  LineDDA(
      1, 2, 17, 7,
      [](int x, int y, LPARAM data) {
        reinterpret_cast<std::vector<POINT>*>(data)->push_back(POINT{x, y});
      },
      reinterpret_cast<LPARAM>(&points));
  ASSERT_EQ(points.size(), 16u);
  for (const POINT& p : points) EXPECT_EQ(d.At(p.x, p.y), kBlack) << p.x << "," << p.y;
  EXPECT_EQ(d.Count(kBlack), 16);
}

// Lines lying wholly inside the clip take a quicker path than those it cuts: both must give
// the same pixels, for thin and wide pens, on a rectangular and on a complex clip; wide
// segments beside the clip's columns reach into it by their round ends and sides.
TEST(Lines, ClippedLinesKeepThePixelsOfWholeOnes) {
  const POINT fan[] = {{1, 1},  {38, 3}, {3, 28}, {37, 29}, {20, 0}, {0, 15}, {39, 15},
                       {20, 29}, {2, 27}, {3, 20}, {3, 6},  {34, 8}, {35, 24}, {39, 26}, {38, 2}};
  for (int width : {1, 3, 9}) {
    ImageDC whole(40, 30);
    ImageDC cut(40, 30);
    ImageDC holed(40, 30);
    IntersectClipRect(cut.dc, 6, 5, 31, 22);
    HRGN left = CreateRectRgn(0, 0, 14, 30);
    HRGN right = CreateRectRgn(25, 0, 40, 30);
    CombineRgn(left, left, right, RGN_OR);
    SelectClipRgn(holed.dc, left);
    for (ImageDC* d : {&whole, &cut, &holed}) {
      HPEN pen = CreatePen(PS_SOLID, width, kRed);
      HGDIOBJ old = SelectObject(d->dc, pen);
      Polyline(d->dc, fan, static_cast<int>(std::size(fan)));
      SelectObject(d->dc, old);
      DeleteObject(pen);
    }
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) {
        const bool inCut = x >= 6 && x < 31 && y >= 5 && y < 22;
        EXPECT_EQ(cut.At(x, y), inCut ? whole.At(x, y) : kWhite) << width << ": " << x << "," << y;
        const bool inHoled = x < 14 || x >= 25;
        EXPECT_EQ(holed.At(x, y), inHoled ? whole.At(x, y) : kWhite) << width << ": " << x << "," << y;
      }
    }
    EXPECT_TRUE(SameRect(whole.dirty.back(), whole.InkBox(kWhite))) << width;
    DeleteObject(left);
    DeleteObject(right);
  }
}

TEST(Lines, XorLineDrawnTwiceLeavesTheImageUnchanged) {
  for (int mode : {R2_XORPEN, R2_NOTXORPEN}) {
    SCOPED_TRACE(mode);
    ImageDC d(64, 48);
    // A background that is not uniform, so a wrong mix shows.
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 64; ++x) d.image.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) & 0xFF));
    }
    const QImage before = d.image.copy();
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0x12, 0x34, 0x56));
    HGDIOBJ old = SelectObject(d.dc, pen);
    EXPECT_EQ(SetROP2(d.dc, mode), R2_COPYPEN);
    const POINT band[] = {{3, 3}, {60, 10}, {40, 44}, {3, 3}};
    for (int pass = 0; pass < 2; ++pass) {
      Polyline(d.dc, band, 4);
      MoveToEx(d.dc, 0, 47, nullptr);
      LineTo(d.dc, 63, 0);
      if (pass == 0) {
        EXPECT_NE(d.image, before);
      }
    }
    EXPECT_EQ(d.image, before);
    SelectObject(d.dc, old);
    DeleteObject(pen);
  }
}

TEST(Lines, PolylineDrawsEachInnerVertexOnce) {
  // Under XOR a vertex drawn twice would vanish.
  ImageDC d(10, 10, kBlack);
  SelectObject(d.dc, GetStockObject(WHITE_PEN));
  SetROP2(d.dc, R2_XORPEN);
  const POINT pts[] = {{1, 1}, {6, 1}, {6, 6}};
  Polyline(d.dc, pts, 3);
  EXPECT_EQ(d.At(6, 1), kWhite);
  EXPECT_EQ(d.At(6, 5), kWhite);
  EXPECT_EQ(d.At(6, 6), kBlack);  // the last point is left out
}

TEST(Lines, StyledPensFollowTheBackgroundMode) {
  ImageDC d(40, 4, RGB(0, 255, 0));
  HPEN dot = CreatePen(PS_DOT, 1, kBlack);
  SelectObject(d.dc, dot);
  SetBkColor(d.dc, kWhite);
  MoveToEx(d.dc, 0, 0, nullptr);
  LineTo(d.dc, 12, 0);
  EXPECT_EQ(d.Picture(0, 0, 12, 1, kBlack)[0], "###...###...");
  EXPECT_EQ(d.Picture(0, 0, 12, 1, kWhite)[0], "...###...###");  // opaque gaps
  SetBkMode(d.dc, TRANSPARENT);
  MoveToEx(d.dc, 0, 1, nullptr);
  LineTo(d.dc, 12, 1);
  EXPECT_EQ(d.Picture(0, 1, 12, 2, RGB(0, 255, 0))[0], "...###...###");  // gaps untouched
  SelectObject(d.dc, GetStockObject(BLACK_PEN));
  DeleteObject(dot);
  // A styled pen wider than one unit draws solid, as in Windows.
  HPEN wideDash = CreatePen(PS_DASH, 3, kBlack);
  SelectObject(d.dc, wideDash);
  MoveToEx(d.dc, 0, 3, nullptr);
  LineTo(d.dc, 39, 3);
  EXPECT_EQ(d.At(20, 3), kBlack);
  EXPECT_EQ(d.At(30, 3), kBlack);
  SelectObject(d.dc, GetStockObject(BLACK_PEN));
  DeleteObject(wideDash);
}

TEST(Lines, WidePensAreCentredWithRoundEnds) {
  ImageDC d(30, 20);
  HPEN pen = CreatePen(PS_SOLID, 5, kRed);
  SelectObject(d.dc, pen);
  MoveToEx(d.dc, 5, 10, nullptr);
  LineTo(d.dc, 25, 10);
  EXPECT_TRUE(SameRect(d.InkBox(kWhite), RECT{3, 8, 28, 13}));
  EXPECT_EQ(d.At(3, 8), kWhite);  // rounded end
  EXPECT_EQ(d.At(15, 8), kRed);
  SelectObject(d.dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

TEST(Shapes, RectangleLeavesOutRightAndBottom) {
  ImageDC d(8, 8);
  HBRUSH red = CreateSolidBrush(kRed);
  SelectObject(d.dc, red);
  Rectangle(d.dc, 1, 1, 6, 5);
  EXPECT_EQ(d.Picture(0, 0, 8, 7, kBlack), (Picture{
                                               "........",
                                               ".#####..",
                                               ".#...#..",
                                               ".#...#..",
                                               ".#####..",
                                               "........",
                                               "........",
                                           }));
  EXPECT_EQ(d.Picture(1, 2, 6, 4, kRed), (Picture{".###.", ".###."}));
  // Without a pen the filled figure is one pixel smaller.
  ImageDC n(8, 8);
  SelectObject(n.dc, GetStockObject(NULL_PEN));
  SelectObject(n.dc, red);
  Rectangle(n.dc, 1, 1, 6, 5);
  EXPECT_TRUE(SameRect(n.InkBox(kWhite), RECT{1, 1, 5, 4}));
  SelectObject(d.dc, GetStockObject(WHITE_BRUSH));
  SelectObject(n.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
}

TEST(Shapes, InsideFramePenStaysInTheBox) {
  ImageDC d(30, 30);
  HPEN frame = CreatePen(PS_INSIDEFRAME, 4, kBlack);
  HPEN centred = CreatePen(PS_SOLID, 5, kBlack);
  SelectObject(d.dc, GetStockObject(NULL_BRUSH));
  SelectObject(d.dc, frame);
  Rectangle(d.dc, 5, 5, 25, 25);
  EXPECT_TRUE(SameRect(d.InkBox(kWhite), RECT{5, 5, 25, 25}));
  EXPECT_EQ(d.At(8, 15), kBlack);
  EXPECT_EQ(d.At(9, 15), kWhite);
  ImageDC c(30, 30);
  SelectObject(c.dc, GetStockObject(NULL_BRUSH));
  SelectObject(c.dc, centred);
  Rectangle(c.dc, 5, 5, 25, 25);
  EXPECT_TRUE(SameRect(c.InkBox(kWhite), RECT{3, 3, 27, 27}));
  SelectObject(d.dc, GetStockObject(BLACK_PEN));
  SelectObject(c.dc, GetStockObject(BLACK_PEN));
  DeleteObject(frame);
  DeleteObject(centred);
}

TEST(Shapes, EllipseIsSymmetricInItsBox) {
  ImageDC d(24, 24);
  HBRUSH red = CreateSolidBrush(kRed);
  SelectObject(d.dc, red);
  Ellipse(d.dc, 2, 2, 22, 16);
  EXPECT_TRUE(SameRect(d.InkBox(kWhite), RECT{2, 2, 22, 16}));
  EXPECT_EQ(d.At(12, 9), kRed);   // inside
  EXPECT_EQ(d.At(2, 2), kWhite);  // corner of the box
  EXPECT_EQ(d.At(2, 9), kBlack);  // outline at the sides
  EXPECT_EQ(d.At(21, 9), kBlack);
  for (int y = 2; y < 16; ++y) {
    for (int x = 2; x < 22; ++x) ASSERT_EQ(d.At(x, y), d.At(23 - x, y)) << x << "," << y;
  }
  SelectObject(d.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
}

TEST(Shapes, ArcPieAndChordKeepTheirSide) {
  // Start ray to the right, end ray upwards: counterclockwise on screen, the upper right quarter.
  ImageDC arc(40, 40);
  Arc(arc.dc, 0, 0, 40, 40, 40, 20, 20, 0);
  EXPECT_EQ(arc.Count(kWhite) < 40 * 40, true);
  const RECT arcBox = arc.InkBox(kWhite);
  EXPECT_GE(arcBox.left, 18);
  EXPECT_LE(arcBox.bottom, 22);

  ImageDC pie(40, 40);
  HBRUSH red = CreateSolidBrush(kRed);
  SelectObject(pie.dc, red);
  Pie(pie.dc, 0, 0, 40, 40, 40, 20, 20, 0);
  EXPECT_EQ(pie.At(28, 12), kRed);    // inside the quarter
  EXPECT_EQ(pie.At(12, 28), kWhite);  // the opposite quarter
  EXPECT_EQ(pie.At(12, 12), kWhite);

  // Clockwise walks the other way round: three quarters.
  ImageDC cw(40, 40);
  SelectObject(cw.dc, red);
  SetArcDirection(cw.dc, AD_CLOCKWISE);
  Pie(cw.dc, 0, 0, 40, 40, 40, 20, 20, 0);
  EXPECT_EQ(cw.At(28, 12), kWhite);
  EXPECT_EQ(cw.At(12, 28), kRed);

  ImageDC chord(40, 40);
  SelectObject(chord.dc, red);
  Chord(chord.dc, 0, 0, 40, 40, 40, 20, 20, 0);
  EXPECT_EQ(chord.At(32, 8), kRed);     // between the chord and the arc
  EXPECT_EQ(chord.At(22, 18), kWhite);  // on the centre's side of the chord
  for (ImageDC* d : {&pie, &cw, &chord}) SelectObject(d->dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
}

TEST(Shapes, PolygonOutlineAndFillUnderXorTouchEachPixelOnce) {
  ImageDC d(20, 20, kBlack);
  SelectObject(d.dc, GetStockObject(WHITE_PEN));
  SelectObject(d.dc, GetStockObject(WHITE_BRUSH));
  SetROP2(d.dc, R2_XORPEN);
  const POINT tri[] = {{2, 2}, {17, 2}, {10, 16}};
  Polygon(d.dc, tri, 3);
  EXPECT_EQ(d.At(2, 2), kWhite);   // a vertex
  EXPECT_EQ(d.At(17, 2), kWhite);  // the outline covers the right corner
  EXPECT_EQ(d.At(10, 8), kWhite);  // interior
  EXPECT_EQ(d.At(9, 2), kWhite);   // top edge: both outline and fill, painted once
  Polygon(d.dc, tri, 3);
  EXPECT_EQ(d.Count(kBlack), 20 * 20);
}

// Masks are drawn from a polygon's region, made once, and its outline as a closed polyline:
// the same pixels as the polygon drawn with a one-pixel pen, on either surface, under a
// window origin and where the figure runs off the image.
TEST(Shapes, PolygonRegionFilledAndItsClosedOutlineAreThePolygon) {
  const std::vector<std::vector<POINT>> figures = {
      {{2, 2}, {27, 3}, {15, 25}},                                          // triangle
      {{3, 3}, {26, 3}, {26, 26}, {14, 10}, {3, 26}},                       // concave
      {{15, 1}, {20, 27}, {2, 9}, {28, 9}, {9, 27}},                        // star (alternate)
      {{-6, 4}, {12, 4}, {12, 12}, {25, 40}, {-6, 20}},                     // off the image
      {{4, 4}, {24, 4}, {24, 24}, {4, 24}, {4, 4}},                         // closed already
      {{5, 20}, {6, 6}, {7, 20}, {8, 6}, {22, 7}, {23, 21}, {16, 13}},      // thin spikes
  };
  for (const QImage::Format format : {QImage::Format_Grayscale8, QImage::Format_ARGB32_Premultiplied}) {
    for (const POINT origin : {POINT{0, 0}, POINT{-3, 5}}) {
      for (std::size_t f = 0; f < figures.size(); ++f) {
        const std::vector<POINT>& points = figures[f];
        ImageDC polygon(30, 30, kWhite, format);
        ImageDC parts(30, 30, kWhite, format);
        for (ImageDC* d : {&polygon, &parts}) {
          SetWindowOrgEx(d->dc, origin.x, origin.y, nullptr);
          SelectObject(d->dc, GetStockObject(BLACK_PEN));
          SelectObject(d->dc, GetStockObject(BLACK_BRUSH));
        }
        Polygon(polygon.dc, points.data(), static_cast<int>(points.size()));
        // The region in device pixels (as made for a clip), filled in logical units.
        std::vector<POINT> device(points);
        LPtoDP(parts.dc, device.data(), static_cast<int>(device.size()));
        HRGN region = CreatePolygonRgn(device.data(), static_cast<int>(device.size()), ALTERNATE);
        OffsetRgn(region, origin.x, origin.y);
        FillRgn(parts.dc, region, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        DeleteObject(region);
        std::vector<POINT> closed(points);
        closed.push_back(points.front());
        Polyline(parts.dc, closed.data(), static_cast<int>(closed.size()));
        EXPECT_EQ(parts.Picture(0, 0, 30, 30, kBlack), polygon.Picture(0, 0, 30, 30, kBlack))
            << "figure " << f << ", origin " << origin.x << ", " << origin.y << ", format " << format;
      }
    }
  }
}

TEST(Shapes, FillRectCopiesWhateverTheMixMode) {
  ImageDC d(10, 10);
  HBRUSH red = CreateSolidBrush(kRed);
  SetROP2(d.dc, R2_XORPEN);
  const RECT r{2, 3, 5, 7};
  EXPECT_EQ(FillRect(d.dc, &r, red), 1);
  EXPECT_EQ(d.Count(kRed), 3 * 4);
  EXPECT_TRUE(SameRect(d.InkBox(kWhite), r));
  // On a monochrome bitmap, within a clip rectangle that cuts it.
  HDC memory = CreateCompatibleDC(nullptr);
  HBITMAP mono = CreateBitmap(8, 6, 1, 1, nullptr);
  HGDIOBJ old = SelectObject(memory, mono);
  IntersectClipRect(memory, 1, 0, 6, 4);
  const RECT wide{0, 1, 8, 6};
  EXPECT_EQ(FillRect(memory, &wide, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))), 1);
  SelectClipRgn(memory, nullptr);
  int white = 0;
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool inside = x >= 1 && x < 6 && y >= 1 && y < 4;
      EXPECT_EQ(GetPixel(memory, x, y), inside ? RGB(255, 255, 255) : RGB(0, 0, 0)) << x << "," << y;
      white += inside;
    }
  }
  EXPECT_EQ(white, 15);
  SelectObject(memory, old);
  DeleteObject(mono);
  DeleteDC(memory);
  // Frame: one unit wide, inside the rectangle.
  ImageDC f(10, 10);
  const RECT box{1, 1, 9, 9};
  FrameRect(f.dc, &box, red);
  EXPECT_EQ(f.Count(kRed), 8 * 8 - 6 * 6);
  // Inverting twice restores.
  const QImage before = f.image.copy();
  InvertRect(f.dc, &box);
  EXPECT_EQ(f.At(1, 1), RGB(0, 255, 255));
  InvertRect(f.dc, &box);
  EXPECT_EQ(f.image, before);
  DeleteObject(red);
}

TEST(Shapes, FocusRectInvertsADottedFrameAndTakesItOffAgain) {
  ImageDC d(8, 6);
  const QImage before = d.image.copy();
  const RECT r{1, 1, 7, 5};
  EXPECT_TRUE(DrawFocusRect(d.dc, &r));
  EXPECT_EQ(d.Picture(0, 0, 8, 6, kBlack), (Picture{
                                               "........",
                                               ".#.#.#..",
                                               "......#.",
                                               ".#......",
                                               "..#.#.#.",
                                               "........",
                                           }));
  DrawFocusRect(d.dc, &r);
  EXPECT_EQ(d.image, before);
  EXPECT_FALSE(DrawFocusRect(d.dc, nullptr));
}

TEST(Shapes, HatchedBrushesAndTransparentGaps) {
  ImageDC d(16, 16, RGB(0, 255, 0));
  HBRUSH hatch = CreateHatchBrush(HS_CROSS, kBlack);
  const RECT r{0, 0, 16, 16};
  SetBkColor(d.dc, kWhite);
  FillRect(d.dc, &r, hatch);
  EXPECT_EQ(d.Count(kBlack), 2 * (16 + 16) - 4);  // two lines each way per 8 pixels
  EXPECT_EQ(d.Count(RGB(0, 255, 0)), 0);
  ImageDC t(16, 16, RGB(0, 255, 0));
  SetBkMode(t.dc, TRANSPARENT);
  FillRect(t.dc, &r, hatch);
  EXPECT_EQ(t.Count(kBlack), 2 * (16 + 16) - 4);
  EXPECT_EQ(t.Count(kWhite), 0);
  DeleteObject(hatch);
}

TEST(Shapes, PixelsAndTheDirtyHook) {
  ImageDC d(10, 10);
  EXPECT_EQ(SetPixel(d.dc, 3, 4, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(d.dc, 3, 4), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(d.dc, 10, 4), CLR_INVALID);
  EXPECT_EQ(SetPixel(d.dc, -1, 4, kRed), CLR_INVALID);
  ASSERT_EQ(d.dirty.size(), 1u);
  EXPECT_TRUE(SameRect(d.dirty[0], RECT{3, 4, 4, 5}));
  d.dirty.clear();
  Rectangle(d.dc, 2, 2, 20, 5);
  ASSERT_EQ(d.dirty.size(), 1u);
  EXPECT_TRUE(SameRect(d.dirty[0], RECT{2, 2, 10, 5}));  // what was drawn, within the image
}

TEST(Shapes, PaletteRelativeColoursArePlainRgb) {
  ImageDC d(4, 4);
  HBRUSH brush = CreateSolidBrush(0x02000000 | RGB(10, 20, 30));
  const RECT r{0, 0, 4, 4};
  FillRect(d.dc, &r, brush);
  EXPECT_EQ(d.At(1, 1), RGB(10, 20, 30));
  HPEN pen = CreatePen(PS_SOLID, 1, 0x02000000 | RGB(40, 50, 60));
  SelectObject(d.dc, pen);
  MoveToEx(d.dc, 0, 0, nullptr);
  LineTo(d.dc, 4, 0);
  EXPECT_EQ(d.At(2, 0), RGB(40, 50, 60));
  SelectObject(d.dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
  DeleteObject(brush);
}

TEST(Shapes, PenOrBrushOfColourMinusOnePaintsNothing) {
  ImageDC d(10, 10);
  HPEN pen = CreatePen(PS_SOLID, 1, CLR_INVALID);
  HBRUSH brush = CreateSolidBrush(CLR_INVALID);
  SelectObject(d.dc, pen);
  SelectObject(d.dc, brush);
  Rectangle(d.dc, 0, 0, 10, 10);
  const RECT r{0, 0, 10, 10};
  FillRect(d.dc, &r, brush);
  EXPECT_EQ(d.Count(kWhite), 100);
  SelectObject(d.dc, GetStockObject(BLACK_PEN));
  SelectObject(d.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(pen);
  DeleteObject(brush);
}

}  // namespace
