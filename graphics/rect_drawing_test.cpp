// The rectangle's fills, frames, edges, grids and triangles: positions from the recording
// DC's log, colours from the image at interior points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/rect.h"
#include "graphics/graphics_test_support.h"
#include "graphics/rect_drawing.h"
#include "graphics/rect_plus_drawing.h"
#include "platform/gdi/recording_dc.h"

namespace {

using graphics_testing::PaletteApplication;
using graphics_testing::ShownSites;
using graphics_testing::Tools;

// Lets the tests pass a braced list of call names and get back just those calls in the order they
// were made.
std::vector<std::string> Calls(CDC& dc, std::initializer_list<const char*> names) {
  return graphics_testing::CallsNamed(dc, names);
}

using namespace graphics_testing::ink;

TEST(RectFill, EmptyRectanglesDrawNothingAndNoColourPaintsNothing) {
  CRecordingDC dc(40, 40);
  EXPECT_EQ(PaintRect(FRect(0, 20, 10, 5), &dc, kRed), 1);  // inverted
  EXPECT_EQ(PaintRect(FRect(), &dc, kRed), 1);
  // An empty rectangle counts as done even without a context, while the real one on the next line
  // gives 0.
  EXPECT_EQ(PaintRect(FRect(0, 20, 10, 5), nullptr, kRed), 1);
  EXPECT_EQ(PaintRect(FRect(0, 0, 10, 10), nullptr, kRed), 0);
  EXPECT_TRUE(Calls(dc, {"FillRect"}).empty());
  // Painting with no colour still reports 1, so the result alone does not tell whether pixels
  // changed.
  EXPECT_EQ(PaintRect(FRect(2, 2, 20, 20), &dc, kNone), 1);
  EXPECT_EQ(dc.GetPixel(10, 10), kWhite);
  EXPECT_EQ(PaintRect(FRect(2, 2, 20, 20), &dc, kBlue), 1);
  EXPECT_EQ(dc.GetPixel(19, 19), kBlue);
  // The right and bottom edges are exclusive: a fill up to 20 ends at pixel 19.
  EXPECT_EQ(dc.GetPixel(20, 20), kWhite);
}

// Printing turns y upwards: a rectangle's top then lies above its bottom, and only the other way
// round is it empty.
TEST(RectFill, WithYUpwardsARectangleWhoseTopIsAboveItsBottomIsFilled) {
  graphics_testing::ColourDC paper(40, 40);
  // The mode has to come first, because the extents are ignored in a fixed mode such as MM_TEXT.
  // The settings then map y to 40 - y, so the rectangle with y from 30 down to 10 covers the image
  // rows from 10 to 30.
  paper.dc->SetMapMode(MM_ANISOTROPIC);
  paper.dc->SetWindowExt(1, 1);
  paper.dc->SetViewportExt(1, -1);
  paper.dc->SetViewportOrg(0, 40);
  EXPECT_EQ(PaintRect(FRect(5, 30, 15, 10), paper.dc, kBlue), 1);
  // Here (30 - 10) * -1 is -20, so the rectangle counts as empty: the result is 1 and the image
  // stays white at its place.
  EXPECT_EQ(PaintRect(FRect(20, 10, 30, 30), paper.dc, kRed), 1);  // the wrong way up here
  paper.dc->SetMapMode(MM_TEXT);
  EXPECT_EQ(paper.image.At(10, 20), kBlue);
  EXPECT_EQ(paper.image.At(25, 20), kWhite);
}

TEST(RectFill, AFramedFillInsetsTheFillByTheFrameWidthTurningRoundWithYUp) {
  CRecordingDC dc(40, 40);
  // Taken before drawing and compared afterwards, to show that the context got its own tools back.
  const Tools before(dc);
  FillRectFramed(FRect(0, 0, 30, 30), &dc, kBlue, kRed, 3);
  // Two fills in this order: red (255) over the whole, then blue (16711680) inset by 3 on each
  // side. The reverse order would bury the fill under the frame colour.
  EXPECT_EQ(Calls(dc, {"FillRect"}),
            (std::vector<std::string>{"FillRect(0, 0, 30, 30, 0, 255)", "FillRect(3, 3, 27, 27, 0, 16711680)"}));
  EXPECT_EQ(dc.GetPixel(1, 15), kRed);
  EXPECT_EQ(dc.GetPixel(15, 15), kBlue);
  // The inner fill stops before 27, so 28 still belongs to the frame.
  EXPECT_EQ(dc.GetPixel(28, 28), kRed);

  platform::gdi::ClearRecordedCalls(dc);
  FillRectFramed(FRect(0, 0, 30, 30), &dc, kBlue, kRed, 1);
  // A frame of width 1 takes the other path, a single Rectangle with pen and brush.
  EXPECT_EQ(Calls(dc, {"Rectangle"}), std::vector<std::string>{"Rectangle(0, 0, 30, 30)"});
  EXPECT_EQ(Tools(dc), before);

  platform::gdi::ClearRecordedCalls(dc);
  dc.SetMapMode(MM_LOMETRIC);
  // In this mode y grows upwards, so the top moves down from 300 to 297 and the bottom up from 0
  // to 3. An inset with the sign unturned would make the inner rectangle taller instead.
  FillRectFramed(FRect(0, 300, 300, 0), &dc, kBlue, kRed, 3);
  EXPECT_EQ(Calls(dc, {"FillRect"}),
            (std::vector<std::string>{"FillRect(0, 300, 300, 0, 0, 255)", "FillRect(3, 297, 297, 3, 0, 16711680)"}));
}

TEST(RectEdges, RightAndBottomEdgesLieInsideTheRectangle) {
  CRecordingDC dc(40, 40);
  const Tools before(dc);
  const FRect box(5, 5, 25, 25);
  // One side at a time, so that the log shows the position of each: 25 - 1 = 24 for the right edge
  // and for the bottom one.
  DrawRectEdges(box, &dc, 4, kRed, 1);
  DrawRectEdges(box, &dc, 8, kRed, 1);
  EXPECT_EQ(Calls(dc, {"MoveToEx", "LineTo"}),
            (std::vector<std::string>{"MoveToEx(24, 5)", "LineTo(24, 25)", "MoveToEx(5, 24)", "LineTo(25, 24)"}));
  EXPECT_EQ(dc.GetPixel(24, 10), kRed);
  EXPECT_EQ(dc.GetPixel(10, 24), kRed);
  EXPECT_EQ(dc.GetPixel(25, 10), kWhite);
  EXPECT_EQ(Tools(dc), before);

  platform::gdi::ClearRecordedCalls(dc);
  DrawRectFrame(box, &dc, kRed, 1);
  EXPECT_EQ(Calls(dc, {"LineTo"}).size(), 4u);
  platform::gdi::ClearRecordedCalls(dc);
  dc.SetMapMode(MM_LOMETRIC);
  DrawRectEdges(box, &dc, 8, kRed, 1);
  // With y up the step is -1, so the bottom edge lies at 25 + 1 = 26.
  EXPECT_EQ(Calls(dc, {"MoveToEx", "LineTo"}), (std::vector<std::string>{"MoveToEx(5, 26)", "LineTo(25, 26)"}));
  platform::gdi::ClearRecordedCalls(dc);
  // One undefined coordinate is enough here to stop all four sides, and no pen is selected either.
  DrawRectEdges(FRect(5, 5, kUndefinedCoordinate, 25), &dc, 15, kRed, 1);
  EXPECT_TRUE(platform::gdi::RecordedLines(dc).empty());
}

TEST(RectGrid, GridLinesStartOneSpacingInsideTheFrame) {
  CRecordingDC dc(120, 120);
  const Tools before(dc);
  DrawRectGrid(FRect(0, 0, 100, 100), &dc, kWhite, kBlue, 20, 2, 1);
  std::vector<std::string> lines = Calls(dc, {"MoveToEx"});
  // The frame of 2 leaves an inside from 2 to 98, which the lines span. Vertical lines go from
  // left to right, while horizontal ones start at the bottom: 98 - 20 = 78, then upwards in steps
  // of 20.
  EXPECT_EQ(lines, (std::vector<std::string>{"MoveToEx(21, 2)", "MoveToEx(41, 2)", "MoveToEx(61, 2)", "MoveToEx(81, 2)",
                                             "MoveToEx(2, 78)", "MoveToEx(2, 58)", "MoveToEx(2, 38)", "MoveToEx(2, 18)"}));
  EXPECT_EQ(Calls(dc, {"LineTo"})[0], "LineTo(21, 98)");
  EXPECT_EQ(Calls(dc, {"LineTo"})[4], "LineTo(98, 78)");
  EXPECT_EQ(dc.GetPixel(21, 50), kBlue);
  EXPECT_EQ(dc.GetPixel(50, 78), kBlue);
  EXPECT_EQ(dc.GetPixel(50, 50), kWhite);
  EXPECT_EQ(dc.GetPixel(1, 50), kBlue);  // the frame
  EXPECT_EQ(Tools(dc), before);

  platform::gdi::ClearRecordedCalls(dc);
  DrawRectGridLines(FRect(0, 0, 10, 10), &dc, kRed, 5);
  // Both edges get a line, so a width of 10 with a step of 5 gives three lines each way: at 0, 5
  // and 10.
  EXPECT_EQ(Calls(dc, {"MoveToEx"}), (std::vector<std::string>{"MoveToEx(0, 0)", "MoveToEx(5, 0)", "MoveToEx(10, 0)",
                                                               "MoveToEx(0, 0)", "MoveToEx(0, 5)", "MoveToEx(0, 10)"}));
}

// A step of 0 or less would never end; such a grid draws nothing.
TEST(RectGrid, ASpacingOrStepBelowOneDrawsNothing) {
  CRecordingDC dc(40, 40);
  for (const int step : {0, -3}) {
    DrawRectGrid(FRect(0, 0, 30, 30), &dc, kWhite, kBlue, step, 2, 1);
    DrawRectGridLines(FRect(0, 0, 30, 30), &dc, kBlue, step);
  }
  EXPECT_TRUE(platform::gdi::RecordedLines(dc).empty());
}

TEST(RectTriangle, DirectionsPickTheCornersAndOthersAreReported) {
  PaletteApplication started;
  CRecordingDC dc(40, 40);
  const FRect box(0, 0, 30, 30);
  // Direction 5 joins the bits of two opposite sides, which share no corner; it is reported and
  // nothing is drawn.
  DrawTriangle(box, &dc, 5, kRed);
  EXPECT_EQ(ShownSites(), std::vector<std::string>{"E0501 Rect:Trngl:E001"});
  EXPECT_TRUE(platform::gdi::RecordedLines(dc).empty());

  DrawTriangle(box, &dc, 9, kRed);
  // Direction 9 is 1 + 8, left and bottom, so the right angle sits in the lower left corner,
  // (0,30), which is also the first point of the polygon.
  EXPECT_EQ(Calls(dc, {"Polygon"}), std::vector<std::string>{"Polygon(0, 30, 0, 0, 30, 30)"});
  EXPECT_EQ(dc.GetPixel(5, 25), kRed);    // lower left
  EXPECT_EQ(dc.GetPixel(25, 5), kWhite);  // upper right

  // A single bit puts the first point in the middle of a side, such as (0,15) for 1, and the other
  // two at the ends of the opposite side. A sum of two neighbouring bits starts at the corner they
  // share, such as (30,0) for 6.
  const struct {
    int direction;
    const char* polygon;
  } cases[] = {
      {1, "Polygon(0, 15, 30, 0, 30, 30)"},  {2, "Polygon(15, 0, 30, 30, 0, 30)"},
      {4, "Polygon(30, 15, 0, 30, 0, 0)"},   {8, "Polygon(15, 30, 0, 0, 30, 0)"},
      {3, "Polygon(0, 0, 30, 0, 0, 30)"},    {6, "Polygon(30, 0, 30, 30, 0, 0)"},
      {12, "Polygon(30, 30, 0, 30, 30, 0)"},
  };
  for (const auto& c : cases) {
    // The log keeps growing, so without clearing it each case would also see the polygons of the
    // earlier ones.
    platform::gdi::ClearRecordedCalls(dc);
    DrawTriangle(box, &dc, c.direction, kRed);
    EXPECT_EQ(Calls(dc, {"Polygon"}), std::vector<std::string>{c.polygon}) << c.direction;
  }
}

}  // namespace

TEST(RectLine, ThePointBeforeTheEndIsTheLastOneTheLineVisits) {
  // The line visits x = 0, 1 and 2 but not its end at 3, so 2 is the last point stored.
  const FPoint before = GetPointBeforeLineEnd(FRect(0, 0, 3, 0));
  EXPECT_EQ(before.x, 2);
  EXPECT_EQ(before.y, 0);
  // A line without length visits no point, and the start comes back unchanged.
  const FPoint same = GetPointBeforeLineEnd(FRect(4, 4, 4, 4));
  EXPECT_EQ(same.x, 4);
  EXPECT_EQ(same.y, 4);
}
