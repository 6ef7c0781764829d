// The program's own start cap.
#include "graphics/line_cap.h"

#include <gtest/gtest.h>


#include <string>

#include "foundation/rect.h"
#include "foundation/test_lists.h"
#include "graphics/gdiplus_pen.h"
#include "graphics/plus_context.h"
#include "graphics/application.h"

using foundation_testing::LastBoxText;
using foundation_testing::LogicBox;

namespace {

// The cap figure's points, in pen widths.
std::vector<GpPointF> CapPoints(const FLineCap& cap) {
  GpRectF bounds{};
  // Without a matrix or a pen these are the bounds of the bare figure, returned as its upper left
  // and lower right corners.
  GdipGetPathWorldBounds(cap.GetPath().GetNative(), &bounds, nullptr, nullptr);
  return {GpPointF{bounds.X, bounds.Y}, GpPointF{bounds.X + bounds.Width, bounds.Y + bounds.Height}};
}

}  // namespace

TEST(GdiplusLineCap, HeadSizesFromTheLineAndWidth) {
  FApplication app;
  struct Case {
    FRect line;
    LONG width;
    float a, w, d;
  };
  // In the second case the line is 10 long and 0.4 × 10 is less than the width 5, so w is 5 / 5.
  // In the third, t is held at 2 for a width of 1, which makes a 20 / 2 and w 8 / 2.
  const Case cases[] = {
      {FRect(0, 0, 50, 0), 3, 20.0f / 3, 8.0f / 3, 2.0f / 3},  // h 20, H 8
      {FRect(0, 0, 6, 8), 5, 2.0f, 1.0f, 0.8f},                // h 10, H 5: the width wins over 4
      {FRect(0, 0, 0, 30), 1, 10.0f, 4.0f, 0.0f},              // t 2, D 0: a box of no size
  };
  for (const Case& c : cases) {
    FPlusContext context;
    // The constructor accepts this value, so the bits above the low word do not count towards the
    // start cap's code.
    context.PushCaps(0x20000 | 0x8100);
    context.PushStyle(c.width, -1);
    FLineCap cap(c.line, &context);
    ASSERT_NE(cap.GetCap(), nullptr) << c.width;
    REAL inset = 0;
    GdipGetCustomLineCapBaseInset(cap.GetCap()->GetNative(), &inset);
    EXPECT_NEAR(inset, c.a, 1e-5);
    const auto corners = CapPoints(cap);
    EXPECT_NEAR(corners[0].X, -c.w, 1e-5);
    EXPECT_NEAR(corners[0].Y, -c.a, 1e-5);
    EXPECT_NEAR(corners[1].X, c.w, 1e-5);
    // The tip is the lower half of an ellipse d wide and d / 2 high that starts at 0, so its
    // lowest point lies at d / 2.
    EXPECT_NEAR(corners[1].Y, c.d / 2, 1e-5);  // the rounded tip
  }
  EXPECT_TRUE(LastBoxText().empty());
}

TEST(GdiplusLineCap, OnlyTheProgramsCodeMakesACap) {
  FApplication app;
  FPlusContext context;
  // No caps were pushed, so the start cap's code is not 0x8100 and the constructor reports it.
  FLineCap plain(FRect(0, 0, 10, 0), &context);
  EXPECT_EQ(plain.GetCap(), nullptr);
  EXPECT_EQ(LastBoxText(), LogicBox("LineCap:Cstr:E001"));
  app.ClearLastErrorSite();
  context.PushCaps(0x8100);
  // This line lies beyond the coordinate limits and is refused without a report: the last box
  // checked below is still the earlier one.
  FLineCap far(FRect(0, 0, 2000000000, 0), &context);
  EXPECT_EQ(far.GetCap(), nullptr);
  GPen pen(RGB(0, 0, 0), 2);
  EXPECT_FALSE(pen.SetStartCap(nullptr));
  EXPECT_FALSE(pen.SetStartCap(&plain));
  EXPECT_EQ(LastBoxText(), LogicBox("LineCap:Cstr:E001"));

  // The line runs from right to left and is 25 long, so h is held at 20.
  FLineCap arrow(FRect(30, 20, 5, 20), &context);
  ASSERT_TRUE(pen.SetStartCap(&arrow));
  GpLineCap start = LineCapFlat;
  GdipGetPenStartCap(pen.GetNative(), &start);
  EXPECT_EQ(start, LineCapCustom);
  // Drawn: a head from the line's start back along it, the line under it.
  GpBitmap* bitmap = nullptr;
  GdipCreateBitmapFromScan0(40, 40, 0, PixelFormat32bppARGB, nullptr, &bitmap);
  GpGraphics* g = nullptr;
  GdipGetImageGraphicsContext(bitmap, &g);
  ASSERT_EQ(GdipDrawLineI(g, pen.GetNative(), 30, 20, 5, 20), Ok);
  auto alpha = [&](int x, int y) {
    ARGB c = 0;
    GdipBitmapGetPixel(bitmap, x, y, &c);
    return c >> 24;
  };
  // The point is 3 pixels off a line drawn 2 wide, so it can be covered by the head alone; the
  // next, 7 pixels off, lies outside it.
  EXPECT_EQ(alpha(20, 17), 255u);  // inside the head, off the line
  EXPECT_EQ(alpha(20, 13), 0u);
  EXPECT_EQ(alpha(8, 20), 255u);
  // The graphics draws into the bitmap, so it goes first.
  GdipDeleteGraphics(g);
  GdipDisposeImage(bitmap);
}
