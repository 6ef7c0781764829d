// Anti-aliased rectangles, lines, ellipses and arcs, read back from an image DC.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/rect.h"
#include "foundation/test_lists.h"
#include "graphics/gdiplus_graphics.h"
#include "graphics/graphics_test_support.h"
#include "graphics/plus_context.h"
#include "graphics/rect_plus_drawing.h"
#include "graphics/shape.h"
#include "platform/testing/modal_script.h"

using foundation_testing::LastBoxText;
using graphics_testing::ColourDC;
using namespace graphics_testing::ink;

namespace {


// The full text of the box is compared, so a change to the error number or the wording of the
// message breaks these tests.
std::string SystemBox(const std::string& site) { return "E0505  System error detected at: '" + site + "'"; }

// Neither the background nor the ink: an anti-aliased edge.
bool IsBlend(COLORREF pixel, COLORREF background, COLORREF ink) { return pixel != background && pixel != ink; }

// Each channel within 40 of the ink's: covered all but a sliver.
bool IsMostly(COLORREF pixel, COLORREF ink) {
  // The parameters are int so that the differences can go negative. Both directions are tested,
  // which makes 40 the first difference refused either way.
  auto near = [](int a, int b) { return a - b < 40 && b - a < 40; };
  return near(GetRValue(pixel), GetRValue(ink)) && near(GetGValue(pixel), GetGValue(ink)) &&
         near(GetBValue(pixel), GetBValue(ink));
}

// Scans the whole image, so the result covers every edge of the figure and not just one sampled
// point.
int CountBlends(const ColourDC& canvas, COLORREF background, COLORREF ink) {
  int n = 0;
  for (int y = 0; y < canvas.image.Height(); ++y) {
    for (int x = 0; x < canvas.image.Width(); ++x) n += IsBlend(canvas.image.At(x, y), background, ink) ? 1 : 0;
  }
  return n;
}

class PlusDrawing : public ::testing::Test {
 protected:
  // The order of these two members matters: app_ refers into started_, which must therefore be
  // constructed first. Each test gets its own started GDI+.
  graphics_testing::GdiPlusApplication started_;
  FApplication& app_ = started_.app;
};

}  // namespace

TEST_F(PlusDrawing, LinesFollowTheContextsPenWidthAndZoom) {
  ColourDC canvas(32, 32);
  FPlusContext context;
  // Top and bottom are equal on purpose, since a line's rectangle may have no height.
  const FRect line(4, 16, 28, 16);
  DrawLinePlus(line, canvas.dc, &context);
  // A fresh context has no pen colour, so DrawLinePlus returns before it makes a pen.
  EXPECT_EQ(canvas.image.Count(kWhite), 32 * 32) << "no pen colour";

  context.PushPenColour(kRed);
  DrawLinePlus(line, canvas.dc, &context);
  // Width 1 covers exactly row 16; the rows on either side must stay white even though the line is
  // anti-aliased.
  EXPECT_EQ(canvas.image.At(16, 16), kRed);
  EXPECT_EQ(canvas.image.At(16, 15), kWhite);
  EXPECT_EQ(canvas.image.At(16, 17), kWhite);
  // The end lies on the centre of pixel 4: a flat cap would cover half of it, the round cap
  // about nine tenths.
  EXPECT_LT(GetGValue(canvas.image.At(4, 16)), 64);
  // On white paper the green channel shows the coverage: 255 is untouched and 0 is solid red. A
  // value between 0 and 64 therefore means nearly but not fully covered.
  EXPECT_GT(GetGValue(canvas.image.At(4, 16)), 0);
  EXPECT_EQ(canvas.image.At(3, 16), kWhite);

  ColourDC zoomed(32, 32);
  context.PushStyle(0, -1);
  DrawLinePlus(line, zoomed.dc, &context);
  EXPECT_EQ(zoomed.image.Count(kWhite), 32 * 32) << "width 0";
  // Zooming by 3/2 without anti-aliasing: width 2 becomes 3 whole rows.
  context.PushStyle(2, -1);
  context.PushZoom("(3,2)");
  // The pushed flags hold the zoom alone, without kPlusAntiAlias, so SmoothingFor chooses
  // SmoothingModeNone and no row is partly covered.
  context.PushFlags(kPlusZoom);
  DrawLinePlus(line, zoomed.dc, &context);
  // Three rows centred on 16 are 15 to 17; rows 14 and 18 show that the line is no thicker.
  for (int y : {15, 16, 17}) EXPECT_EQ(zoomed.image.At(16, y), kRed) << y;
  for (int y : {14, 18}) EXPECT_EQ(zoomed.image.At(16, y), kWhite) << y;
  EXPECT_TRUE(LastBoxText().empty());
}

TEST_F(PlusDrawing, FillsTakeTheBrushAndSkipInvertedRectangles) {
  ColourDC canvas(16, 16, RGB(0, 0, 0));
  FPlusContext context;
  // The bottom, 4, lies above the top, 10, so the rectangle counts as empty and the fill returns
  // at its first check.
  FillPlus(FRect(2, 10, 12, 4), canvas.dc, &context);
  EXPECT_EQ(canvas.image.Count(RGB(0, 0, 0)), 16 * 16) << "inverted";
  // No brush colour fills white, at the context's alpha.
  FillPlus(FRect(2, 2, 12, 12), canvas.dc, &context);
  EXPECT_EQ(canvas.image.At(6, 6), kWhite);
  context.PushAlpha(128);
  ColourDC half(16, 16, RGB(0, 0, 0));
  FillPlus(FRect(2, 2, 12, 12), half.dc, &context);
  // White at alpha 128 over black gives 255 * 128 / 255 = 128 in each channel; the tolerance of 2
  // allows for GDI+'s rounding.
  const COLORREF grey = half.image.At(6, 6);
  EXPECT_NEAR(GetRValue(grey), 128, 2);
  EXPECT_EQ(GetRValue(grey), GetBValue(grey));
}

TEST_F(PlusDrawing, RoundedFillsAreAntiAliasedOnlyWithoutAnOutline) {
  FPlusContext context;
  context.PushBrushColour(kBlue);
  context.PushPenColour(kRed);
  // Width 0 cancels the outline although a pen colour is set, which is what makes the fill itself
  // anti-aliased.
  context.PushStyle(0, -1);
  ColourDC fillOnly(40, 40);
  const FRect box(4, 4, 36, 30);
  FillRoundPlus(box, fillOnly.dc, &context);
  EXPECT_EQ(fillOnly.image.At(20, 17), kBlue);
  EXPECT_EQ(fillOnly.image.Count(kRed), 0);
  // Only the curved corners can yield blended pixels in such a number, so the count shows that
  // smoothing was on during the fill.
  EXPECT_GT(CountBlends(fillOnly, kWhite, kBlue), 20) << "anti-aliased edges";

  context.PushStyle(1, -1);
  ColourDC both(40, 40);
  FillRoundPlus(box, both.dc, &context);
  EXPECT_EQ(both.image.At(20, 17), kBlue);
  // The box starts at y = 4, so its outline must be on that very row.
  EXPECT_EQ(both.image.At(20, 4), kRed) << "outline on the top edge";
  // Without smoothing the fill has no blended edge of its own: the blends that remain are
  // the outline's, so no pixel mixes blue with white.
  EXPECT_EQ(both.image.At(20, 6), kBlue);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      const COLORREF p = both.image.At(x, y);
      // Blue mixed with white has equal red and green and full blue, for example (128, 128, 255).
      // The outline's red over white keeps red at 255 with equal green and blue, so it does not
      // match.
      EXPECT_FALSE(GetRValue(p) == GetGValue(p) && GetBValue(p) == 255 && GetRValue(p) != 0 && GetRValue(p) != 255)
          << x << "," << y;
    }
  }
}

TEST_F(PlusDrawing, RoundRectanglesTakeTheirOwnRadius) {
  const struct {
    FRect rect;
    LONG radius;
  } cases[] = {
      {FRect(0, 0, 100, 40), 10},  // twice round(√40) = 12, a quarter of 40 = 10
      {FRect(0, 0, 400, 400), 40},
      {FRect(0, 0, 40, 100), 10},  // the smaller side either way
      {FRect(100, 40, 0, 0), 10},  // sides as magnitudes
  };
  // The last case has its corners swapped, which checks that negative sides give the same radius
  // as positive ones.
  for (const auto& c : cases) EXPECT_EQ(c.rect.GetRoundPlusRadius(), c.radius) << c.rect.right;

  ColourDC canvas(100, 40);
  DrawRoundPlus(FRect(0, 0, 100, 40), canvas.dc, kBlue, kRed, 1);
  EXPECT_EQ(canvas.image.At(50, 20), kBlue);
  EXPECT_EQ(canvas.image.At(50, 0), kRed);
  EXPECT_EQ(canvas.image.At(50, 39), kRed) << "bottom edge at bottom - 1";
  // With radius 10 the corner's centre is about (10, 10). Pixel (1, 1) is some 12.7 away from it
  // diagonally, so it lies outside the curve.
  EXPECT_EQ(canvas.image.At(1, 1), kWhite) << "rounded corner";
}

TEST_F(PlusDrawing, EllipsesAndCirclesUseTheBoxLessOne) {
  ColourDC canvas(24, 24);
  // No pen colour and width 0 leave only the fill, which is then smoothed; that is why the edge
  // can be checked for a blend.
  EllipsePlus(FRect(0, 0, 21, 21), canvas.dc, kBlue, kNone, 0, 255, 0);
  EXPECT_EQ(canvas.image.At(10, 10), kBlue);
  EXPECT_TRUE(IsBlend(canvas.image.At(20, 10), kWhite, kBlue)) << "edge on the centre of column 20";
  EXPECT_EQ(canvas.image.At(21, 10), kWhite);

  ColourDC ring(24, 24);
  FCircle(FRect(0, 0, 21, 21)).DrawPlus(ring.dc, kRed, 1, 255, 0);
  EXPECT_EQ(ring.image.At(10, 10), kWhite);
  // A curved line one pixel wide rarely covers a pixel completely, so the ring is tested for
  // mostly red rather than for exact red.
  EXPECT_TRUE(IsMostly(ring.image.At(10, 0), kRed));
  EXPECT_TRUE(IsMostly(ring.image.At(20, 10), kRed));
  EXPECT_EQ(ring.image.At(21, 10), kWhite);
}

TEST_F(PlusDrawing, ArcsStartFromTheirStartRadius) {
  // From straight above the centre, anticlockwise to straight left.
  const FArc arc(FRect(0, 0, 20, 20), FRect(10, 0, 0, 10), FALSE);
  // GDI+ measures angles clockwise from the positive x axis, so straight up is -90. A further
  // sweep of -90 runs anticlockwise and ends at -180, straight left.
  EXPECT_FLOAT_EQ(arc.GetPlusStartDegrees(), -90.0f);
  EXPECT_NEAR(arc.GetPlusSweepDegrees(), -90.0f, 1e-4);
  ColourDC canvas(24, 24);
  arc.DrawPlus(canvas.dc, kRed, 1, 255, 0);
  // Half-way along a circle of radius 10 around (10, 10) both coordinates are 10 - 7.07, about 3.
  // Pixel (17, 3) is its mirror image on the side the arc must not reach.
  EXPECT_NE(canvas.image.At(3, 3), kWhite) << "half-way along";
  EXPECT_EQ(canvas.image.At(17, 3), kWhite);
  EXPECT_NE(canvas.image.At(10, 0), kWhite);
  EXPECT_NE(canvas.image.At(0, 10), kWhite);
  EXPECT_EQ(canvas.image.At(20, 10), kWhite) << "the other side of the circle";
  // No colour and width 0 are both requests for nothing, so neither may raise an error box.
  arc.DrawPlus(canvas.dc, kNone, 1, 255, 0);
  arc.DrawPlus(canvas.dc, kRed, 0, 255, 0);
  EXPECT_TRUE(LastBoxText().empty());
}

TEST_F(PlusDrawing, RefusedCallsReportTheirSiteOnce) {
  // The pointer passed on is not null, so the calls get past their argument checks and fail only
  // inside GDI+.
  CDC nothing;  // a DC without a handle: every graphics on it is refused
  FPlusContext context;
  context.PushPenColour(kRed);
  const FRect box(0, 0, 20, 20);
  const FArc arc(box, FRect(10, 0, 0, 10), FALSE);
  FPlusContext outlineOnly;
  // No brush colour is set, so FillRoundPlus skips its fill and the refusal comes from the
  // outline, under site E003.
  outlineOnly.PushPenColour(kRed);
  const struct {
    std::function<void()> draw;
    const char* site;
  } cases[] = {
      {[&] { DrawLinePlus(box, &nothing, &context); }, "Line:DrawPlus1:E001"},
      {[&] { FillPlus(box, &nothing, &context); }, "Rect:FillPlus:E001"},
      {[&] {
         // The brush goes into a copy, so the shared context stays without one for the other
         // cases. Here the fill is tried first, and its refusal under E002 ends the call before
         // the pen is reached.
         FPlusContext filled(context);
         filled.PushBrushColour(kBlue);
         FillRoundPlus(box, &nothing, &filled);
       },
       "Rect:RndPlus:E002"},
      {[&] { FillRoundPlus(box, &nothing, &outlineOnly); }, "Rect:RndPlus:E003"},
      {[&] { DrawRoundPlus(box, &nothing, kNone, kRed, 1); }, "Rect:RndPlus:E003"},
      {[&] { EllipsePlus(box, &nothing, kBlue, kRed, 1, 255, 0); }, "Rect:EllpsPlus:E001"},
      {[&] { EllipsePlus(box, &nothing, kNone, kRed, 1, 255, 0); }, "Rect:RndPlus:E002"},
      {[&] { arc.DrawPlus(&nothing, kRed, 1, 255, 0); }, "Arc:DrawPlus:E001"},
  };
  for (const auto& c : cases) {
    // Both resets are needed in each round: the remembered site would affect whether the next box
    // is shown, and boxes left from the previous case would spoil the count.
    app_.ClearLastErrorSite();
    platform::testing::ResetModalScript();
    c.draw();
    // The same refusal a second time must not add another box, hence the count of exactly one
    // below.
    c.draw();
    const auto boxes = platform::testing::ShownMessageBoxes();
    // ASSERT rather than EXPECT, because boxes[0] is read next and must exist.
    ASSERT_EQ(boxes.size(), 1u) << c.site;
    EXPECT_EQ(boxes[0].text, SystemBox(c.site));
  }
}

TEST_F(PlusDrawing, NothingIsDrawnWithoutGdiPlus) {
  // The fixture has started GDI+, so it is shut down here. Colours, widths and the rectangle are
  // all valid, which leaves the availability check as the only reason for drawing nothing.
  app_.ShutdownGdiPlus();
  ColourDC canvas(24, 24);
  FPlusContext context;
  context.PushPenColour(kRed);
  context.PushBrushColour(kBlue);
  const FRect box(0, 0, 20, 20);
  DrawLinePlus(box, canvas.dc, &context);
  FillPlus(box, canvas.dc, &context);
  FillRoundPlus(box, canvas.dc, &context);
  DrawRoundPlus(box, canvas.dc, kBlue, kRed, 1);
  EllipsePlus(box, canvas.dc, kBlue, kRed, 1, 255, 0);
  FArc(box, FRect(10, 0, 0, 10), FALSE).DrawPlus(canvas.dc, kRed, 1, 255, 0);
  EXPECT_EQ(canvas.image.Count(kWhite), 24 * 24);
  // Missing GDI+ is passed over silently and is not reported as an error.
  EXPECT_TRUE(LastBoxText().empty());
}
