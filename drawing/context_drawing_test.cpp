// The map context's own drawing: circles, arcs and grid segments with the current state, and
// the pushed pens with their edge lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "shapes/arc_commands.h"
#include "drawing/context_commands.h"
#include "shapes/shape_commands.h"
#include "geo/dec_polyline.h"
#include "graphics/graphics_test_support.h"
#include "graphics/oro_context.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/recording_dc.h"

namespace {

using namespace graphics_testing::ink;

// 1000 m square at 10 m a pixel: grid (x, y) is pixel (x / 10, (1000 - y) / 10).
const FGridRect kArea(FGridPoint(0, 1000), FGridPoint(1000, 0));

// Keeps GDI+ running for one test at a time: gtest makes a new fixture for each test, and the
// contexts and canvases are locals of the test body, so they are gone before the destructor shuts
// GDI+ down. GDI+ objects must not outlive that shutdown.
class ContextDrawing : public ::testing::Test {
 protected:
  ContextDrawing() { app_.StartGdiPlus(); }
  ~ContextDrawing() override { app_.ShutdownGdiPlus(); }
  // Pixels of the colour in the image.
  static int Count(const graphics_testing::ColourDC& canvas, COLORREF colour) { return canvas.image.Count(colour); }
  static FDecLine Line(double x1, double y1, double x2, double y2) {
    return FDecLine(FDecPoint(x1, y1), FDecPoint(x2, y2));
  }
  // The LineTo calls the DC logged.
  static std::vector<std::string> LinesDrawn(HDC dc) {
    std::vector<std::string> lines;
    for (const auto& call : platform::gdi::RecordedCalls(dc)) {
      // Moves are kept beside the strokes, so a caller that counts strokes has to filter on the
      // LineTo prefix.
      if (call.name == "LineTo" || call.name == "MoveTo" || call.name == "MoveToEx") lines.push_back(call.ToString());
    }
    return lines;
  }

  FApplication app_;
  ROroTransform view_{kArea, FScale(10.0), -1};
};

TEST_F(ContextDrawing, SegmentFlagsSkipWideOrHighSegments) {
  const struct {
    DWORD flags;
    bool horizontal, vertical, diagonal;
  } cases[] = {{0, true, true, true}, {kContextSkipWide, false, true, false}, {kContextSkipHigh, true, false, true}};
  // A fresh canvas and context for each case, so a line drawn under one flag can't satisfy the
  // check for another. The horizontal is 30 pixels wide and 0 high, the vertical 0 by 30 and the
  // diagonal 20 by 20: equal extents are expected to survive either flag.
  for (const auto& c : cases) {
    graphics_testing::ColourDC canvas(100, 100);
    ROroContext context(canvas.dc, &view_, c.flags);
    context.PushColours(kRed, kNone, kNone, kNone);
    context.PushWidth(2);
    context.DrawLinePlus(Line(100, 500, 400, 500));  // pixels (10, 50) to (40, 50)
    context.DrawLinePlus(Line(700, 100, 700, 400));  // (70, 90) to (70, 60)
    context.DrawLinePlus(Line(100, 900, 300, 700));  // (10, 10) to (30, 30)
    EXPECT_EQ(canvas.image.At(25, 50) == kRed, c.horizontal) << std::hex << c.flags;
    EXPECT_EQ(canvas.image.At(70, 75) == kRed, c.vertical) << std::hex << c.flags;
    EXPECT_EQ(canvas.image.At(20, 20) != kWhite, c.diagonal) << std::hex << c.flags;
  }
}

TEST_F(ContextDrawing, NoColourOrNoWidthDrawsNothing) {
  const FCircleCommand circle(FGridPoint(500, 500), 200);
  const FArcCommand arc(FGridPoint(500, 500), FGridPoint(700, 500), FGridPoint(500, 700), FALSE, 0);
  // Variant 0 is the control that proves the shapes do reach the sampled pixels; 1 takes away the
  // colour and 2 the width, and then all 10,000 pixels must stay white. Radius 200 is 20 pixels
  // around (50, 50), hence west at (30, 50) and south at (50, 70).
  for (int variant = 0; variant < 3; ++variant) {
    graphics_testing::ColourDC canvas(100, 100);
    ROroContext context(canvas.dc, &view_, 0);
    context.PushColours(variant == 1 ? kNone : kBlue, kNone, kNone, kNone);
    context.PushWidth(variant == 2 ? 0 : 2);
    DrawCircle(context, &circle);
    DrawArc(context, &arc);
    context.DrawLinePlus(Line(100, 100, 900, 900));
    if (variant == 0) {
      EXPECT_NE(canvas.image.At(30, 50), kWhite) << "the circle's west";
      EXPECT_NE(canvas.image.At(50, 70), kWhite) << "the circle's south";
      EXPECT_NE(canvas.image.At(50, 50), kWhite) << "the line through the centre";
    } else {
      EXPECT_EQ(Count(canvas, kWhite), 100 * 100) << variant;
    }
  }
  // Commands of another kind, or no DC: nothing.
  graphics_testing::ColourDC canvas(100, 100);
  ROroContext context(canvas.dc, &view_, 0);
  context.PushColours(kBlue, kNone, kNone, kNone);
  DrawCircle(context, &arc);
  DrawArc(context, &circle);
  ROroContext withoutDc(nullptr, &view_, 0);
  DrawCircle(withoutDc, &circle);
  EXPECT_EQ(Count(canvas, kWhite), 100 * 100);
}

TEST_F(ContextDrawing, AnOffsetMovesCirclesAndLinesOnlyUnderItsFlag) {
  graphics_testing::ColourDC canvas(100, 100);
  ROroContext context(canvas.dc, &view_, 0);
  context.PushColours(kRed, kNone, kNone, kNone);
  // The offset is pushed without its flag, so the line has to stay at x 50. No width is pushed in
  // this test: the stroke relies on the width the context starts with.
  context.PushOffset(FPoint(-20, 0), 0);
  context.DrawLinePlus(Line(500, 900, 500, 600));  // (50, 10) to (50, 40)
  EXPECT_EQ(canvas.image.At(50, 25), kRed);
  // A window origin of -20 shows logical x 50 at device x 50 - (-20) = 70. This line runs from y
  // 50 to 80, clear of the first one at y 10 to 40, so the white check at (50, 65) can't hit the
  // earlier stroke.
  context.PushOffset(FPoint(-20, 0), kContextOffset);
  context.DrawLinePlus(Line(500, 500, 500, 200));
  EXPECT_EQ(canvas.image.At(70, 65), kRed) << "moved right by the origin's move";
  EXPECT_EQ(canvas.image.At(50, 65), kWhite);
  EXPECT_EQ(canvas.dc->GetWindowOrg().x, 0) << "the origin comes back";
}

TEST_F(ContextDrawing, PlainGdiCirclesArcsAndLinesUseASolidPen) {
  CRecordingDC dc(100, 100);
  ROroContext context(&dc, &view_, 0);
  context.PushColours(kGreen, kNone, kNone, kNone);
  context.PushWidth(1);
  // Read before the first draw, to show afterwards that drawing left the DC's pen, brush and
  // background mode as they were.
  const HGDIOBJ pen = ::GetCurrentObject(dc, OBJ_PEN);
  const HGDIOBJ brush = ::GetCurrentObject(dc, OBJ_BRUSH);
  const int mode = dc.GetBkMode();
  DrawCircleGdi(context, std::make_unique<FCircleCommand>(FGridPoint(500, 500), 200).get());
  DrawArcGdi(context, std::make_unique<FArcCommand>(FGridPoint(500, 500), FGridPoint(700, 500), FGridPoint(500, 700),
                                                   FALSE, 0)
                         .get());
  // Without clipping the ends would be pixels -500 and 500. It is drawn last, so the final logged
  // call is its LineTo, which stops at 101, one past the view's right edge at 100.
  context.DrawLineGdi(FDecPoint(-5000, 500), FDecPoint(5000, 500));
  EXPECT_EQ(dc.GetPixel(30, 50), kGreen);
  EXPECT_EQ(dc.GetPixel(50, 50), kGreen) << "the clipped line";
  EXPECT_EQ(dc.GetPixel(50, 40), kWhite) << "the circle is hollow";
  EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), pen);
  EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), brush);
  EXPECT_EQ(dc.GetBkMode(), mode);
  const std::vector<std::string> lines = LinesDrawn(dc);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "LineTo(101, 50)") << "clipped to the view widened by one pixel";
}

TEST_F(ContextDrawing, EdgeLinesLieBesideTheLineAndGoAtCoarseScales) {
  const COLORREF grey = RGB(128, 128, 128);
  const COLORREF bright = RGB(250, 250, 250);
  const COLORREF dark = RGB(10, 10, 10);
  {
    graphics_testing::ColourDC canvas(100, 100, kBlue);
    ROroContext context(canvas.dc, &view_, 0);
    context.PushPens(grey, bright, kNone, PS_SOLID, PS_SOLID, 1);
    context.DrawLineWithPens(Line(100, 500, 900, 500), TRUE, TRUE);  // y 50
    context.DrawLineWithPens(Line(300, 900, 300, 600), TRUE, TRUE);  // x 30
    EXPECT_EQ(canvas.image.At(50, 50), grey);
    EXPECT_EQ(canvas.image.At(50, 49), bright) << "a bright edge above";
    EXPECT_EQ(canvas.image.At(50, 51), kBlue);
    EXPECT_EQ(canvas.image.At(29, 25), bright) << "and left";
    context.PopPens();
  }
  {
    graphics_testing::ColourDC canvas(100, 100, kBlue);
    ROroContext context(canvas.dc, &view_, 0);
    // Only the edge colour differs from the pens above: the bright one went above and left, the
    // dark one goes below and right. The polyline turns at pixel (90, 50), so its second leg has
    // its edge at x 91.
    context.PushPens(grey, dark, kNone, PS_SOLID, PS_SOLID, 1);
    FDecPolyline corner;
    for (const FDecPoint& p : {FDecPoint(100, 500), FDecPoint(900, 500), FDecPoint(900, 100)}) corner.AddPoint(p, FALSE);
    context.DrawPolylineWithPens(corner, TRUE, TRUE);
    EXPECT_EQ(canvas.image.At(50, 51), dark) << "a dark edge below";
    EXPECT_EQ(canvas.image.At(50, 49), kBlue);
    EXPECT_EQ(canvas.image.At(91, 70), dark) << "and right";
    EXPECT_EQ(canvas.image.At(90, 50), grey) << "lines drawn over the edges";
  }
  // At 261 m a pixel and above, no edge.
  const ROroTransform coarse(kArea, FScale(261.0), -1);
  CRecordingDC dc(20, 20);
  ROroContext context(&dc, &coarse, 0);
  context.PushPens(grey, dark, kNone, PS_SOLID, PS_SOLID, 1);
  context.DrawLineWithPens(Line(0, 500, 1000, 500), TRUE, TRUE);
  std::vector<std::string> lines = LinesDrawn(dc);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("LineTo", 0) == 0; }),
            1);
  // One metre a pixel finer than the coarse view, this pins the limit from the other side: two
  // strokes, the line and its edge, against one.
  const ROroTransform fine(kArea, FScale(260.0), -1);
  ROroContext finer(&dc, &fine, 0);
  finer.PushPens(grey, dark, kNone, PS_SOLID, PS_SOLID, 1);
  // Both contexts draw on the same DC, so its log still holds the coarse stroke; without clearing
  // it the count would be 3.
  platform::gdi::ClearRecordedCalls(dc);
  finer.DrawLineWithPens(Line(0, 500, 1000, 500), TRUE, TRUE);
  lines = LinesDrawn(dc);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("LineTo", 0) == 0; }),
            2);
}

}  // namespace
