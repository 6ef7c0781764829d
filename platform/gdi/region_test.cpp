#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "platform/gdi/polygon_fill.h"
#include "platform/gdi/region.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_test_fixture.h"

namespace {

using platform::gdi::testing::ImageDC;
using platform::gdi::testing::SameRect;

struct Regions {
  ~Regions() {
    for (HRGN r : owned) DeleteObject(r);
  }
  HRGN Rect(int l, int t, int r, int b) { return owned.emplace_back(CreateRectRgn(l, t, r, b)); }
  HRGN Empty() { return Rect(0, 0, 0, 0); }
  std::vector<HRGN> owned;
};

TEST(Regions, CombineGivesWindowsKindsAndAreas) {
  // Two overlapping 10 × 10 squares: (0,0)-(10,10) and (5,5)-(15,15).
  struct Case {
    int mode;
    int kind;
    RECT box;
    POINT inside;
    POINT outside;
  };
  const Case cases[] = {
      {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {7, 7}, {2, 2}},
      {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, {12, 12}, {12, 2}},
      {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {2, 2}, {7, 7}},
      {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {2, 7}, {7, 7}},
      {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, {9, 9}, {10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Regions r;
    HRGN a = r.Rect(0, 0, 10, 10);
    HRGN b = r.Rect(5, 5, 15, 15);
    HRGN out = r.Empty();
    EXPECT_EQ(CombineRgn(out, a, b, c.mode), c.kind);
    RECT box;
    EXPECT_EQ(GetRgnBox(out, &box), c.kind);
    EXPECT_TRUE(SameRect(box, c.box));
    EXPECT_TRUE(PtInRegion(out, c.inside.x, c.inside.y));
    EXPECT_FALSE(PtInRegion(out, c.outside.x, c.outside.y));
  }
}

TEST(Regions, EmptyAndDegenerateRegions) {
  Regions r;
  const RECT none{-1, -1, -1, -1};
  HRGN empty = r.owned.emplace_back(CreateRectRgnIndirect(&none));
  RECT box{1, 2, 3, 4};
  EXPECT_EQ(GetRgnBox(empty, &box), NULLREGION);
  EXPECT_TRUE(SameRect(box, RECT{}));

  // Corners in either order make the same rectangle; a null source counts as empty.
  HRGN swapped = r.Rect(10, 10, 0, 0);
  EXPECT_TRUE(EqualRgn(swapped, r.Rect(0, 0, 10, 10)));
  HRGN out = r.Empty();
  EXPECT_EQ(CombineRgn(out, swapped, nullptr, RGN_OR), SIMPLEREGION);
  EXPECT_EQ(CombineRgn(out, swapped, nullptr, RGN_AND), NULLREGION);
  // A region combined with itself: XOR empties it.
  EXPECT_EQ(CombineRgn(out, swapped, swapped, RGN_XOR), NULLREGION);
  EXPECT_EQ(CombineRgn(nullptr, swapped, swapped, RGN_OR), ERROR);
  EXPECT_EQ(CombineRgn(out, swapped, swapped, 9), ERROR);
}

TEST(Regions, LakesAsHolesThroughXor) {
  // Land with a lake: XOR of the outline and the lake leaves a hole.
  Regions r;
  const POINT land[] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
  const POINT lake[] = {{5, 5}, {15, 5}, {15, 15}, {5, 15}};
  HRGN a = r.owned.emplace_back(CreatePolygonRgn(land, 4, ALTERNATE));
  HRGN b = r.owned.emplace_back(CreatePolygonRgn(lake, 4, ALTERNATE));
  HRGN out = r.Empty();
  EXPECT_EQ(CombineRgn(out, a, b, RGN_XOR), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(out, 2, 2));
  EXPECT_FALSE(PtInRegion(out, 10, 10));
  EXPECT_TRUE(PtInRegion(out, 19, 19));
  EXPECT_FALSE(PtInRegion(out, 20, 19));  // right edge left out
  EXPECT_TRUE(PtInRegion(out, 15, 10));   // the lake's right edge belongs to the land
}

TEST(Regions, PolygonFillModes) {
  // A five-pointed star: its centre is inside under WINDING only.
  const POINT star[] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
  Regions r;
  HRGN alternate = r.owned.emplace_back(CreatePolygonRgn(star, 5, ALTERNATE));
  HRGN winding = r.owned.emplace_back(CreatePolygonRgn(star, 5, WINDING));
  EXPECT_FALSE(PtInRegion(alternate, 50, 50));
  EXPECT_TRUE(PtInRegion(winding, 50, 50));
  EXPECT_TRUE(PtInRegion(alternate, 50, 10));
  EXPECT_TRUE(PtInRegion(winding, 50, 10));
}

TEST(Regions, PolygonsHoldThePixelsWhoseCentresTheyHold) {
  // Random polygons, steep and flat edges, off the window too: a pixel is in when its centre
  // lies at or right of an odd number (ALTERNATE) or a non-zero sum (WINDING) of the crossings
  // of its row's centre line, worked out exactly.
  std::mt19937 random(5);
  std::uniform_int_distribution<int> coordinate(-12, 52);
  std::uniform_int_distribution<int> corners(3, 9);
  for (int set = 0; set < 200; ++set) {
    std::vector<POINT> points(static_cast<std::size_t>(corners(random)));
    for (POINT& p : points) p = POINT{coordinate(random) * (set % 3 == 0 ? 7 : 1), coordinate(random)};
    for (const bool winding : {false, true}) {
      const platform::gdi::Region region = platform::gdi::FillPolygon(points, winding);
      for (int y = -4; y < 44; ++y) {
        for (int x = -4; x < 44; ++x) {
          int count = 0;
          for (std::size_t i = 0; i < points.size(); ++i) {
            POINT a = points[i];
            POINT b = points[(i + 1) % points.size()];
            if (a.y == b.y) continue;
            const int dir = a.y < b.y ? 1 : -1;
            if (a.y > b.y) std::swap(a, b);
            if (y < a.y || y >= b.y) continue;
            const std::int64_t dx = b.x - a.x;
            const std::int64_t dy = b.y - a.y;
            if (2 * std::int64_t{a.x} * dy + (2 * std::int64_t{y} + 1 - 2 * std::int64_t{a.y}) * dx <=
                (2 * std::int64_t{x} + 1) * dy) {
              count += winding ? dir : 1;
            }
          }
          const bool in = winding ? count != 0 : count % 2 != 0;
          ASSERT_EQ(region.Contains(x, y), in) << "set " << set << (winding ? " winding" : " alternate") << " at " << x
                                               << ", " << y;
        }
      }
    }
  }
}

TEST(Regions, OffsetAndRectangleTests) {
  Regions r;
  HRGN a = r.Rect(0, 0, 10, 10);
  EXPECT_EQ(OffsetRgn(a, 5, -5), SIMPLEREGION);
  RECT box;
  GetRgnBox(a, &box);
  EXPECT_TRUE(SameRect(box, RECT{5, -5, 15, 5}));
  const RECT touching{15, 0, 20, 5};
  const RECT overlapping{14, 4, 20, 5};
  EXPECT_FALSE(RectInRegion(a, &touching));
  EXPECT_TRUE(RectInRegion(a, &overlapping));
  EXPECT_TRUE(SetRectRgn(a, 1, 1, 2, 2));
  EXPECT_TRUE(PtInRegion(a, 1, 1));
  EXPECT_FALSE(PtInRegion(a, 2, 2));
}

TEST(Regions, EllipticRegionStaysInItsBox) {
  Regions r;
  HRGN e = r.owned.emplace_back(CreateEllipticRgn(0, 0, 10, 20));
  RECT box;
  EXPECT_EQ(GetRgnBox(e, &box), COMPLEXREGION);
  EXPECT_TRUE(SameRect(box, RECT{0, 0, 10, 20}));
  EXPECT_TRUE(PtInRegion(e, 5, 10));
  EXPECT_FALSE(PtInRegion(e, 0, 0));
  EXPECT_FALSE(PtInRegion(e, 9, 19));
}

TEST(Regions, ManyRectanglesAtOnceMakeTheSameRegionAsOneByOne) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> place(-20, 300);
  std::uniform_int_distribution<int> extent(-5, 60);  // some inverted, some empty
  for (int count : {0, 1, 2, 50, 800}) {
    std::vector<RECT> rects;
    platform::gdi::Region oneByOne;
    for (int i = 0; i < count; ++i) {
      int x = place(random), y = place(random);
      RECT r{x, y, x + extent(random), y + extent(random)};
      rects.push_back(r);
      oneByOne = oneByOne.Combined(platform::gdi::Region::FromRect(r), RGN_OR);
    }
    EXPECT_TRUE(platform::gdi::Region::FromRects(rects) == oneByOne) << count << " rectangles";
  }
}

// A region cut to a rectangle (either side of the intersection) holds the pixels both hold, in
// the same bands as the general combination gives (taking away what lies outside).
TEST(Regions, IntersectionWithARectangleKeepsTheCommonPixelsInTheSameBands) {
  using platform::gdi::Region;
  std::mt19937 random(11);
  std::uniform_int_distribution<int> place(0, 60);
  std::uniform_int_distribution<int> extent(1, 25);
  const RECT cuts[] = {{-10, -10, 200, 200}, {10, 5, 40, 50}, {0, 0, 1, 1}, {30, -5, 31, 100},
                       {-5, 20, 100, 21},     {90, 90, 95, 95}, {0, 0, 86, 86}, {20, 20, 20, 40}};
  for (int trial = 0; trial < 20; ++trial) {
    std::vector<RECT> rects;
    for (int i = 0; i < 12; ++i) {
      const int x = place(random), y = place(random);
      rects.push_back({x, y, x + extent(random), y + extent(random)});
    }
    const Region region = Region::FromRects(rects);
    for (const RECT& cut : cuts) {
      const Region rect = Region::FromRect(cut);
      const Region outside = region.Combined(rect, RGN_DIFF);
      const Region expected = region.Combined(outside, RGN_DIFF);
      const Region kept = region.Combined(rect, RGN_AND);
      EXPECT_TRUE(kept == expected) << trial << " " << cut.left << "," << cut.top;
      EXPECT_TRUE(rect.Combined(region, RGN_AND) == expected) << trial << " " << cut.left << "," << cut.top;
      for (int y = -1; y < 90; y += 3) {
        for (int x = -1; x < 90; ++x) {
          const bool inCut = x >= cut.left && x < cut.right && y >= cut.top && y < cut.bottom;
          ASSERT_EQ(kept.Contains(x, y), region.Contains(x, y) && inCut) << x << "," << y;
        }
      }
    }
  }
}

// The union of random rectangle sets against a pixel mask, read back as bands row by row: the
// sweep must cover exactly those pixels and give the same bands (rows alike merged). Rows or
// columns are also stretched far apart, which takes the other ways of sweeping.
TEST(Regions, ManyRectanglesCoverWhatAPixelMaskCovers) {
  using platform::gdi::Region;
  using platform::gdi::Span;
  constexpr int kSize = 48;
  constexpr int kLow = -8;  // the mask covers kLow .. kHigh - 1 both ways
  constexpr int kHigh = kSize + 16;
  std::mt19937 random(11);
  std::uniform_int_distribution<int> place(-4, kSize - 4);
  std::uniform_int_distribution<int> extent(-3, 16);
  std::uniform_int_distribution<int> count(0, 40);
  std::uniform_int_distribution<int> shape(0, 5);
  for (auto [wide, tall] : {std::pair{1, 1}, std::pair{1, 100000}, std::pair{100000, 1}}) {
    for (int set = 0; set < 300; ++set) {
      std::vector<RECT> rects;
      const int n = count(random);
      for (int i = 0; i < n; ++i) {
        int x = place(random), y = place(random);
        RECT r{x, y, x + extent(random), y + extent(random)};
        // Repeats, rectangles inside the last one and one holding them all, now and then.
        if (!rects.empty() && shape(random) == 0) r = rects.back();
        if (!rects.empty() && shape(random) == 0) {
          const RECT& last = rects.back();
          if (last.right - last.left > 2 && last.bottom - last.top > 2) {
            r = RECT{last.left + 1, last.top, last.right, last.bottom - 1};
          }
        }
        if (shape(random) == 0 && set % 7 == 0) r = RECT{-4, -4, kSize, kSize};
        rects.push_back(r);
      }
      bool mask[kHigh - kLow][kHigh - kLow] = {};
      for (const RECT& r : rects) {
        for (int y = std::min(r.top, r.bottom); y < std::max(r.top, r.bottom); ++y) {
          for (int x = std::min(r.left, r.right); x < std::max(r.left, r.right); ++x) mask[y - kLow][x - kLow] = true;
        }
      }
      platform::gdi::RegionBuilder expected;
      for (int y = kLow; y < kHigh; ++y) {
        std::vector<Span> spans;
        for (int x = kLow; x < kHigh; ++x) {
          if (!mask[y - kLow][x - kLow]) continue;
          if (!spans.empty() && spans.back().x2 == x * wide) {
            spans.back().x2 += wide;
          } else {
            spans.push_back({x * wide, (x + 1) * wide});
          }
        }
        expected.AddBand(y * tall, (y + 1) * tall, spans);
      }
      for (RECT& r : rects) {
        r = RECT{r.left * wide, r.top * tall, r.right * wide, r.bottom * tall};
      }
      EXPECT_TRUE(Region::FromRects(rects) == expected.Take()) << "set " << set << " stretched by " << wide << " × " << tall;
    }
  }
}

TEST(Regions, PaintingUnderAClipOfManyRectanglesTouchesTheirCommonPixelsOnce) {
  // Regions filled, and wide lines drawn, under clips of one rectangle, of several and of
  // none at all: exactly the pixels both hold are painted, once each (XOR shows a repeat).
  constexpr COLORREF kWhite = RGB(255, 255, 255);
  constexpr COLORREF kBlack = RGB(0, 0, 0);
  Regions r;
  std::vector<HRGN> clips = {nullptr, r.Rect(3, 4, 25, 20), r.owned.emplace_back(CreateEllipticRgn(2, 1, 28, 27))};
  HRGN ring = r.owned.emplace_back(CreateEllipticRgn(0, 0, 30, 30));
  CombineRgn(ring, ring, r.owned.emplace_back(CreateEllipticRgn(9, 9, 21, 21)), RGN_DIFF);
  CombineRgn(ring, ring, r.Rect(26, 2, 29, 6), RGN_OR);
  clips.push_back(ring);
  const std::vector<HRGN> shapes = {r.owned.emplace_back(CreateEllipticRgn(5, -4, 36, 22)), ring,
                                    r.owned.emplace_back(CreatePolygonRgn(
                                        std::vector<POINT>{{1, 28}, {14, 0}, {29, 27}, {8, 12}}.data(), 4, ALTERNATE))};
  for (std::size_t c = 0; c < clips.size(); ++c) {
    for (std::size_t s = 0; s < shapes.size(); ++s) {
      ImageDC d(30, 30, kBlack);
      SelectClipRgn(d.dc, clips[c]);
      SetROP2(d.dc, R2_XORPEN);
      FillRgn(d.dc, shapes[s], static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
          const bool in = PtInRegion(shapes[s], x, y) && (!clips[c] || PtInRegion(clips[c], x, y));
          EXPECT_EQ(d.At(x, y), in ? kWhite : kBlack) << "clip " << c << ", shape " << s << " at " << x << ", " << y;
        }
      }
      // A wide line under the same clip: painted within it, each pixel once.
      ImageDC line(30, 30, kBlack);
      ImageDC whole(30, 30, kBlack);
      for (ImageDC* dc : {&line, &whole}) {
        SetROP2(dc->dc, R2_XORPEN);
        SelectObject(dc->dc, CreatePen(PS_SOLID, 7, kWhite));
        MoveToEx(dc->dc, 2, 3, nullptr);
        LineTo(dc->dc, 27, 25);
        LineTo(dc->dc, 4, 26);
        DeleteObject(SelectObject(dc->dc, GetStockObject(BLACK_PEN)));
      }
      SelectClipRgn(line.dc, clips[c]);
      SetROP2(line.dc, R2_XORPEN);
      SelectObject(line.dc, CreatePen(PS_SOLID, 7, kWhite));
      // Drawn once more under the clip: what the clip holds goes back to black.
      MoveToEx(line.dc, 2, 3, nullptr);
      LineTo(line.dc, 27, 25);
      LineTo(line.dc, 4, 26);
      DeleteObject(SelectObject(line.dc, GetStockObject(BLACK_PEN)));
      for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
          const bool clipped = !clips[c] || PtInRegion(clips[c], x, y);
          EXPECT_EQ(line.At(x, y), clipped ? kBlack : whole.At(x, y)) << "clip " << c << " at " << x << ", " << y;
        }
      }
    }
  }
}

}  // namespace

namespace {

TEST(RegionSpans, NormalisedRowsAreSortedMergedAndHoldNoEmptySpans) {
  using platform::gdi::Span;
  struct Case {
    std::vector<Span> in;
    std::vector<Span> out;
  };
  const Case cases[] = {
      {{}, {}},
      {{{1, 4}}, {{1, 4}}},
      {{{2, 2}}, {}},  // a lone empty span goes too
      {{{3, 1}}, {}},
      {{{5, 7}, {1, 3}}, {{1, 3}, {5, 7}}},
      {{{1, 4}, {3, 6}}, {{1, 6}}},
      {{{1, 3}, {3, 5}}, {{1, 5}}},
      {{{1, 3}, {4, 4}}, {{1, 3}}},
  };
  for (const Case& c : cases) {
    std::vector<Span> spans = c.in;
    platform::gdi::NormaliseSpans(spans);
    EXPECT_EQ(spans, c.out) << c.in.size();
  }
}

}  // namespace
