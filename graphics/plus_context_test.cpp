#include "graphics/plus_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/test_application.h"

namespace {

TEST(PlusContext, AnEmptyContextReadsTheDefaults) {
  const FPlusContext context;
  for (COLORREF colour : {context.GetPenColour(), context.GetBrushColour(), context.GetThirdColour(),
                          context.GetFourthColour()}) {
    EXPECT_EQ(colour, kNoColour);
  }
  EXPECT_EQ(context.GetAlpha(), 255);
  EXPECT_EQ(context.GetCaps(), 0x20002u);
  EXPECT_EQ(context.GetStartCap(), 2u);
  EXPECT_EQ(context.GetEndCap(), 2u);
  EXPECT_EQ(context.GetDashStyle(), 0);
  EXPECT_EQ(context.GetFlags(), 0u);
  EXPECT_TRUE(context.HasFlags(kPlusAntiAlias));
  EXPECT_FALSE(context.HasFlags(kPlusZoom));
  EXPECT_EQ(context.GetZoom().GetLow(), 0u);
  EXPECT_EQ(context.GetZoom().GetHigh(), 0u);
  EXPECT_FALSE(context.HasZoom());
  EXPECT_EQ(context.GetTension(), 0.0f);
  EXPECT_EQ(context.GetAngle().GetValue(), 0.0);
  EXPECT_EQ(context.GetTextSpacing(), FPoint(0, 0));
  EXPECT_EQ(context.GetLineWidth(TRUE), 1);
  EXPECT_EQ(context.GetLineSpacing(TRUE), -1);
  EXPECT_TRUE(context.GetPenFColour().IsNone());
}

TEST(PlusContext, PackedValuesReadBackAsPushed) {
  FPlusContext context;
  context.PushAlpha(300);
  EXPECT_EQ(context.GetAlpha(), 44);
  context.PushTension(0.5f);
  EXPECT_EQ(context.PopTension(), 512u);
  context.PushTension(0.5f);
  EXPECT_EQ(context.GetTension(), 0.5f);
  context.PushAngle(FAngle::FromDeltas(-1, 0));  // pi itself; the radians constructor makes it -pi
  EXPECT_EQ(context.GetAngle().GetValue(), 205887 / 65536.0);
  EXPECT_EQ(context.PopAngle(), 205887u);
  context.PushAngle(FAngle(-1.0));
  EXPECT_EQ(context.GetAngle().GetValue(), -65536 / 65536.0);
  context.PushStyle(3, -1);
  EXPECT_EQ(context.GetLineWidth(FALSE), 3);
  EXPECT_EQ(context.GetLineSpacing(FALSE), -1);
  EXPECT_EQ(context.PopStyle(), 0xFFFF0003u);
  context.PushTextSpacing(-2, 5);
  EXPECT_EQ(context.GetCharacterSpacing(), -2);
  EXPECT_EQ(context.GetTextLineSpacing(), 5);
  EXPECT_EQ(context.GetTextSpacing(), FPoint(-2, 5));
  context.PushLineStyle(0x1203);
  EXPECT_EQ(context.GetDashStyle(), 3);
  context.PushCaps(0x00030000);
  EXPECT_EQ(context.GetStartCap(), 0u);
  EXPECT_EQ(context.GetEndCap(), 3u);
}

TEST(PlusContext, StacksRestoreTheOuterValueAndEmptyPopsChangeNothing) {
  FPlusContext context;
  context.PushPenColour(RGB(1, 2, 3));
  context.PushPenColour(RGB(4, 5, 6));
  EXPECT_EQ(context.PopPenColour(), RGB(4, 5, 6));
  EXPECT_EQ(context.GetPenColour(), RGB(1, 2, 3));
  context.PushBrushColour(kNoColour);
  EXPECT_EQ(context.GetBrushColour(), kNoColour);
  EXPECT_EQ(context.PopBrushColour(), kNoColour);
  EXPECT_EQ(context.PopThirdColour(), kNoColour);  // empty
  EXPECT_EQ(context.PopCaps(), 0u);
  EXPECT_EQ(context.GetCaps(), 0x20002u);
  EXPECT_EQ(context.PopAlpha(), 0u);
  EXPECT_EQ(context.GetAlpha(), 255);
  context.PopZoom();
  EXPECT_FALSE(context.HasZoom());
  // A pushed 0 is a value like any other.
  context.PushFlags(0);
  EXPECT_FALSE(context.HasFlags(kPlusAntiAlias));
  EXPECT_EQ(context.PopFlags(), 0u);
  EXPECT_TRUE(context.HasFlags(kPlusAntiAlias));
}

TEST(PlusContext, FlagsChangeAsACopyOfTheTop) {
  FPlusContext context;
  context.ChangeFlags(1, 4);
  EXPECT_EQ(context.GetFlags(), 1u);
  context.ChangeFlags(0x4200, 1);
  EXPECT_EQ(context.GetFlags(), 0x4200u);
  EXPECT_EQ(context.GetHatchFlags(), 0x4200u);
  context.PopFlags();
  EXPECT_EQ(context.GetFlags(), 1u);
}

TEST(PlusContext, WidthsZoomOnlyWithTheZoomFlagAndAFullRatio) {
  FPlusContext context;
  context.PushStyle(4, 2);
  context.PushZoom("(5,2)");
  EXPECT_TRUE(context.HasZoom());
  EXPECT_EQ(context.GetZoom().GetHigh(), 5u);
  EXPECT_EQ(context.GetLineWidth(TRUE), 4);  // no zoom flag yet
  context.PushFlags(kPlusZoom);
  EXPECT_EQ(context.GetLineWidth(TRUE), 10);
  EXPECT_EQ(context.GetLineSpacing(TRUE), 5);
  EXPECT_EQ(context.GetLineWidth(FALSE), 4);
  context.PushZoom("(6,0)");
  EXPECT_FALSE(context.HasZoom());
  EXPECT_EQ(context.GetLineWidth(TRUE), 4);
  context.PopZoom();
  EXPECT_EQ(context.GetLineWidth(TRUE), 10);
}

TEST(PlusContext, ColoursJoinTheCurrentAlpha) {
  FPlusContext context;
  context.PushPenColour(RGB(10, 20, 30));
  context.PushAlpha(128);
  const FColour pen = context.GetPenFColour();
  EXPECT_EQ(pen.GetRGB(), RGB(10, 20, 30));
  EXPECT_EQ(pen.GetAlpha(), 128);
  EXPECT_TRUE(context.GetFourthFColour().IsNone());
}

TEST(PlusContext, AssignmentCopiesEveryStackInOrder) {
  FPlusContext source;
  source.PushStyle(2, -1);
  source.PushStyle(5, 3);
  source.PushZoom("(6,2)");
  source.PushPenColour(RGB(1, 0, 0));
  source.PushBrushColour(RGB(0, 1, 0));
  source.PushThirdColour(RGB(0, 0, 1));
  source.PushFourthColour(RGB(1, 1, 1));
  source.PushFlags(5);
  source.PushLineStyle(2);
  source.PushCaps(0x30000);
  source.PushAlpha(7);
  source.PushTension(0.25f);
  source.PushAngle(FAngle(0.5));
  source.PushTextSpacing(1, 2);
  source = source;
  EXPECT_EQ(source.GetLineWidth(FALSE), 5);

  FPlusContext copy;
  copy.PushAlpha(99);
  copy = source;
  EXPECT_EQ(copy.GetLineWidth(FALSE), 5);
  EXPECT_EQ(copy.GetLineWidth(TRUE), 15);
  EXPECT_EQ(copy.GetPenColour(), RGB(1, 0, 0));
  EXPECT_EQ(copy.GetBrushColour(), RGB(0, 1, 0));
  EXPECT_EQ(copy.GetThirdColour(), RGB(0, 0, 1));
  EXPECT_EQ(copy.GetFourthColour(), RGB(1, 1, 1));
  EXPECT_EQ(copy.GetFlags(), 5u);
  EXPECT_EQ(copy.GetLineStyle(), 2u);
  EXPECT_EQ(copy.GetCaps(), 0x30000u);
  EXPECT_EQ(copy.GetAlpha(), 7);
  EXPECT_EQ(copy.GetTension(), 0.25f);
  EXPECT_EQ(copy.PopAngle(), 32768u);
  EXPECT_EQ(copy.GetTextSpacing(), FPoint(1, 2));
  EXPECT_EQ(copy.PopAlpha(), 7u);
  EXPECT_EQ(copy.PopAlpha(), 0u);  // the old 99 is gone
  copy.PopStyle();
  EXPECT_EQ(copy.GetLineWidth(FALSE), 2);  // the order came along
  copy.PopZoom();
  EXPECT_FALSE(copy.HasZoom());
  EXPECT_TRUE(source.HasZoom());  // the ratios are copies

  const FPlusContext constructed(source);
  EXPECT_EQ(constructed.GetAngle().GetValue(), 32768 / 65536.0);
}

TEST(PlusContext, DescribesAndDumpsItsState) {
  messages_testing::LoggedApplication logged;
  FPlusContext context;
  EXPECT_EQ(StrDescribePlusContext(nullptr), "<null>");
  context.PushStyle(2, -1);
  context.PushFlags(kPlusZoom | kPlusAntiAlias);
  context.PushZoom("(5,2)");
  context.PushPenColour(RGB(255, 0, 0));
  EXPECT_EQ(StrDescribePlusContext(&context), "<[5] [FF (255,255,0,0) 77] [x00000005]>");
  context.PushBrushColour(RGB(0, 0, 255));
  context.PushTextSpacing(1, -2);
  EXPECT_EQ(context.Dump("x"), "x");
  const std::vector<std::string> lines = logged.LogLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 2],
            "+cntxt: [5] [FF (255,255,0,0) 77] [x00000005] [2] [-1] [2 5 2.50000000] [FF0000 (255,0,0,255) 28]");
  EXPECT_EQ(lines.back(),
            "+cntxt: [x00000000] [2 2] [255 FF] [empty] [empty] (1 -2) [0.00000000] <[0.00000000] 0.00\xC2\xB0>");
  // A longer label widens the column.
  context.Dump("a much longer label");
  EXPECT_EQ(logged.LogLines().back().substr(0, 20), "+cntxt:" + std::string(12, ' ') + "[");
}

}  // namespace
