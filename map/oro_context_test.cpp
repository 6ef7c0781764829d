// The map drawing context: its own stacks, the attributes it passes on, and the graphics on it.
#include "map/oro_context.h"

#include <gtest/gtest.h>

#include "foundation/test_lists.h"
#include "graphics/gdiplus_graphics.h"
#include "graphics/graphics_test_support.h"
#include "platform/testing/modal_script.h"

using foundation_testing::LastBoxText;

TEST(OroContext, SecondAlphaAndOffsetStacks) {
  ROroContext context;
  EXPECT_EQ(context.GetSecondAlpha(), 255);
  EXPECT_EQ(context.GetColour(), static_cast<COLORREF>(-1));
  EXPECT_EQ(context.GetSecondColour(), static_cast<COLORREF>(-1));
  context.PushAlphas(96, 0x1130);
  EXPECT_EQ(context.GetAlpha(), 96);
  EXPECT_EQ(context.GetSecondAlpha(), 0x30);
  context.PopAlphas();
  context.PopAlphas();  // nothing left: no effect
  EXPECT_EQ(context.GetAlpha(), 255);
  EXPECT_EQ(context.GetSecondAlpha(), 255);

  context.GetPlusContext().PushFourthColour(RGB(1, 2, 3));
  EXPECT_EQ(context.GetSecondColour(), RGB(1, 2, 3));

  EXPECT_EQ(context.GetOffset(TRUE), FPoint(0, 0));
  context.PushOffset(FPoint(2, -4));
  FPlusContext& plus = context.GetPlusContext();
  plus.PushZoom("(3,2)");
  EXPECT_EQ(context.GetOffset(TRUE), FPoint(2, -4)) << "zooming not asked for by flag 4";
  plus.PushFlags(kPlusZoom);
  EXPECT_EQ(context.GetOffset(TRUE), FPoint(3, -6));
  EXPECT_EQ(context.GetOffset(FALSE), FPoint(2, -4));
  context.PopOffset();
  EXPECT_EQ(context.GetOffset(TRUE), FPoint(0, 0));

  EXPECT_TRUE(ContextHasFlags(&context, kPlusZoom));
  EXPECT_FALSE(ContextHasFlags(&context, kPlusZoom | 0x10000000));
  EXPECT_FALSE(ContextHasFlags(nullptr, kPlusZoom));
  EXPECT_EQ(StrDescribeMapContext(nullptr), "<null>");
  EXPECT_EQ(StrDescribeMapContext(&context), "<[0 0] [0] [2] [empty] [x00000004]>");
}

TEST(OroContext, GraphicsNeedTheContextsDeviceContext) {
  FApplication app;
  platform::testing::ResetModalScript();
  ROroContext bare;
  GGraphics none(&bare, 1);
  EXPECT_EQ(none.GetNative(), nullptr);
  EXPECT_EQ(LastBoxText(), "E0505  System error detected at: 'GGphcs:Cstr1:E001'");
  app.ClearLastErrorSite();
  GGraphics nothing(static_cast<const ROroContext*>(nullptr), 0);
  EXPECT_EQ(LastBoxText(), "E0505  System error detected at: 'GGphcs:Cstr1:E001'");
  EXPECT_EQ(platform::testing::ShownMessageBoxes().size(), 2u);

  graphics_testing::ColourDC canvas;
  ROroContext context(canvas.dc);
  GpSmoothingMode mode = SmoothingModeDefault;
  GGraphics plain(&context, 0);
  GGraphics smooth(&context, 1);
  GpSmoothingMode defaultMode = SmoothingModeDefault;
  ASSERT_EQ(GdipGetSmoothingMode(plain.GetNative(), &defaultMode), Ok);
  ASSERT_EQ(GdipGetSmoothingMode(smooth.GetNative(), &mode), Ok);
  EXPECT_EQ(mode, SmoothingModeAntiAlias);
  EXPECT_NE(defaultMode, SmoothingModeAntiAlias);
  EXPECT_EQ(platform::testing::ShownMessageBoxes().size(), 2u);
}
