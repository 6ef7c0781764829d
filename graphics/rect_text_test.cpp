// Text placed in a rectangle: origins, the capitals shift, shadows, opaque labels and
// transparent lines, with the DC's attributes given back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/rect.h"
#include "foundation/string_list.h"
#include "graphics/graphics_test_support.h"
#include "graphics/plus_context.h"
#include "graphics/rect_plus_drawing.h"
#include "graphics/rect_text.h"
#include "graphics/text_extent.h"
#include "graphics/text_metrics.h"
#include "platform/gdi/recording_dc.h"

namespace {

using graphics_testing::PaletteApplication;
using graphics_testing::ShownSites;

using namespace graphics_testing::ink;

// The tests compare these strings whole, so both the order and the arguments of the recorded calls
// matter.
std::vector<std::string> Calls(CDC& dc, const char* name) { return graphics_testing::CallsNamed(dc, {name}); }

// A recording DC with a 20-pixel Arial selected.
class RectTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LOGFONT log;
    log.lfHeight = 20;
    std::strcpy(log.lfFaceName, "Arial");
    ASSERT_TRUE(font.CreateFontIndirect(&log));
    old = dc.SelectObject(&font);
    // Selecting the font may have been recorded too; with the record emptied here, each test can
    // compare its whole list of calls.
    platform::gdi::ClearRecordedCalls(dc);
  }
  // The old font goes back first, so that the test's font is no longer selected when it is
  // destroyed.
  void TearDown() override { dc.SelectObject(old); }

  // Declared first, so it is constructed before the font and the DC and destroyed after them.
  PaletteApplication started;
  CFont font;
  CRecordingDC dc{200, 100};
  CFont* old = nullptr;
};

TEST_F(RectTextTest, TheOriginFollowsTheSideFlags) {
  const FRect box(10, 10, 110, 50);
  // Without side flags the text is neither centred nor flush: it starts 3 pixels right of and 1
  // below the corner (10, 10).
  EXPECT_EQ(TextOriginIn(box, &dc, "Lift", 0), FPoint(13, 11));
  const SIZE t = GetDCTextExtent(&dc, "Lift");
  // The added 1 rounds an odd remainder up: an extent of 37 leaves 63, and 64 / 2 gives 32 where
  // plain division would give 31.
  const LONG dx = (100 - t.cx + 1) / 2;  // half away from zero, the extents being positive here
  const LONG dy = (40 - t.cy + 1) / 2;
  EXPECT_EQ(TextOriginIn(box, &dc, "Lift", kSideCentre), FPoint(10 + dx, 10 + dy));
  // Naming the sides drops the inset that flags of 0 give, so the origin is the corner itself.
  EXPECT_EQ(TextOriginIn(box, &dc, "Lift", kSideLeft | kSideTop), FPoint(10, 10));
  // The extent is taken off the far edges, so the text ends exactly at 110 and 50.
  EXPECT_EQ(TextOriginIn(box, &dc, "Lift", kSideRight | kSideBottom), FPoint(110 - t.cx, 50 - t.cy));
}

TEST_F(RectTextTest, BottomAlignedCapitalsMoveDownOntoTheEdge) {
  const FRect box(0, 0, 120, 40);
  const LONG descent = GetTextMetricsOfDC(&dc).tmDescent;
  // The expected shift is the descent less 2; with a smaller descent the shifted and unshifted
  // rectangles could not be told apart.
  ASSERT_GT(descent, 2);
  EXPECT_EQ(DrawTextIn(box, &dc, "QNH", kBlack, static_cast<COLORREF>(-1), kSideLeft | kSideBottom, 1) != 0, true);
  DrawTextIn(box, &dc, "Qnh", kBlack, static_cast<COLORREF>(-1), kSideLeft | kSideBottom, 1);
  DrawTextIn(box, &dc, "Qnh", kBlack, static_cast<COLORREF>(-1), kSideRight | kSideTop, 1);
  DrawTextIn(box, &dc, "Qnh", kBlack, static_cast<COLORREF>(-1), 0, 1);
  // The whole rectangle moves and keeps its height: a descent of 5 would give a top of 3 and a
  // bottom of 43.
  const std::string down = std::to_string(descent - 2);
  const std::string bottom = std::to_string(40 + descent - 2);
  // "QNH" and the first "Qnh" are drawn with the same flags, yet only the text without small
  // letters moves down. Aligned to the top, the rectangle moves up by 2 instead, to -2 and 38. The
  // fifth number follows the side flags: 2088 for left and bottom, 2082 for right and top, 2085
  // for none.
  EXPECT_EQ(Calls(dc, "DrawText"),
            (std::vector<std::string>{"DrawText(0, " + down + ", 120, " + bottom + ", 2088, \"QNH\")",
                                      "DrawText(0, 0, 120, 40, 2088, \"Qnh\")",
                                      "DrawText(0, -2, 120, 38, 2082, \"Qnh\")",
                                      "DrawText(0, 0, 120, 40, 2085, \"Qnh\")"}));
  // A waypoint named "A&B" is shown as named, not with an underlined B.
  platform::gdi::ClearRecordedCalls(dc);
  DrawTextIn(box, &dc, "A&B", kBlack, static_cast<COLORREF>(-1), kSideLeft, 1);
  // This text has no small letters either, but without the bottom flag its rectangle stays at 0 to
  // 40.
  EXPECT_EQ(Calls(dc, "DrawText"), std::vector<std::string>{"DrawText(0, 0, 120, 40, 2084, \"A&B\")"});
  // No DC gives 0, the result of a failure, while an empty text counts as drawn and gives 1.
  EXPECT_EQ(DrawTextIn(box, nullptr, "QNH", kBlack, kRed, 0, 1), 0);
  EXPECT_EQ(DrawTextIn(box, &dc, "", kBlack, kRed, 0, 1), 1);
}

TEST_F(RectTextTest, AShadowIsDrawnWithTheTextInOneCallUnlessItIsTheTextColour) {
  const FRect box(0, 0, 120, 40);
  // The shadow colour equals the text colour here, so a shadow could not be seen and the plain
  // call is expected.
  DrawTextIn(box, &dc, "Thermal", kBlue, kBlue, kSideLeft, 2);
  EXPECT_EQ(Calls(dc, "DrawText").size(), 1u);
  EXPECT_TRUE(Calls(dc, "DrawShadowedText").empty());

  platform::gdi::ClearRecordedCalls(dc);
  DrawTextIn(box, &dc, "Thermal", kBlue, kRed, kSideLeft, 2);
  EXPECT_TRUE(Calls(dc, "DrawText").empty());
  // 255 is kRed as a COLORREF, with red in the low byte, and the 2 after it is the shadow distance
  // passed in.
  EXPECT_EQ(Calls(dc, "DrawShadowedText"),
            std::vector<std::string>{"DrawShadowedText(0, 0, 120, 40, 2084, 255, 2, \"Thermal\")"});
  // The distance goes into the call itself; the DC's window origin must not be moved to place the
  // shadow.
  EXPECT_TRUE(Calls(dc, "SetWindowOrgEx").empty());
  EXPECT_EQ(dc.GetBkMode(), OPAQUE);
  EXPECT_EQ(dc.GetTextColor(), kBlack);
  // Some red shows beside the blue glyphs.
  bool red = false;
  // Both loops also test the flag, so the search ends at the first red pixel.
  for (int x = 0; x < 120 && !red; ++x) {
    for (int y = 0; y < 40 && !red; ++y) red = dc.GetPixel(x, y) == kRed;
  }
  EXPECT_TRUE(red);
}

TEST_F(RectTextTest, AnOpaqueLabelPaintsTheWholeRectangleAndPlacesTheTextAtTheOrigin) {
  const FRect box(10, 10, 110, 50);
  DrawTextOpaqueIn(box, &dc, "Ridge", kBlack, kBlue, kSideRight);
  // The origin is computed with the same box, text and flags as the drawing, so the test holds for
  // whatever extent the font gives.
  const FPoint origin = TextOriginIn(box, &dc, "Ridge", kSideRight);
  // A result of 0 from rfind with start position 0 means that the call begins with this text; the
  // arguments after it are left open.
  EXPECT_EQ(Calls(dc, "ExtTextOut").at(0).rfind("ExtTextOut(" + std::to_string(origin.x) + ", " +
                                                    std::to_string(origin.y) + ", 6",
                                                0),
            0u);
  // A rectangle's right and bottom edges are exclusive in GDI, so (109, 49) is the last pixel
  // inside and (9, 9) lies just outside the opposite corner.
  EXPECT_EQ(dc.GetPixel(11, 11), kBlue);
  EXPECT_EQ(dc.GetPixel(109, 49), kBlue);
  EXPECT_EQ(dc.GetPixel(9, 9), kWhite);
  EXPECT_EQ(dc.GetBkColor(), kWhite);
  EXPECT_EQ(dc.GetTextColor(), kBlack);
}

TEST_F(RectTextTest, TheContextGivesColoursSpacingAndAZoomedShadow) {
  FPlusContext context;
  context.PushThirdColour(kBlack);
  // This colour comes back as the shadow's in the recorded call: 16777215 is white.
  context.PushFourthColour(kWhite);
  context.PushTextSpacing(3, 0);
  const FRect box(0, 0, 150, 40);
  DrawTextWithContext(box, &dc, "Wave", &context, kSideLeft);
  // The spacing is set for the drawing and put back to 0 afterwards, hence two calls for one text.
  EXPECT_EQ(Calls(dc, "SetTextCharacterExtra"),
            (std::vector<std::string>{"SetTextCharacterExtra(3)", "SetTextCharacterExtra(0)"}));
  EXPECT_EQ(Calls(dc, "DrawShadowedText").at(0), "DrawShadowedText(0, 0, 150, 40, 2084, 16777215, 1, \"Wave\")");

  platform::gdi::ClearRecordedCalls(dc);
  // With these flags pushed, the spacing of 3 becomes 6 and the shadow distance of 1 becomes 2,
  // while the rectangle stays as it was.
  context.PushFlags(4);
  DrawTextWithContext(box, &dc, "Wave", &context, kSideLeft);
  EXPECT_EQ(Calls(dc, "SetTextCharacterExtra").at(0), "SetTextCharacterExtra(6)");
  EXPECT_EQ(Calls(dc, "DrawShadowedText").at(0), "DrawShadowedText(0, 0, 150, 40, 2084, 16777215, 2, \"Wave\")");
  // Neither call has an expectation: a missing context or DC only has to be survived.
  DrawTextWithContext(box, &dc, "Wave", nullptr, kSideLeft);
  DrawTextWithContext(box, nullptr, "Wave", &context, kSideLeft);
}

TEST_F(RectTextTest, TransparentLinesStepByTheFontHeightAndTheGapAndRestoreTheDC) {
  FStringList lines;
  lines.Append("Start");
  lines.Append("Turn 1");
  lines.Append("Finish");
  const LONG height = GetTextMetricsOfDC(&dc).tmHeight;
  // Read before drawing, since the alignment has to be compared with what the DC held then.
  const UINT align = dc.GetTextAlign();
  DrawLinesIn(FRect(10, 5, 190, 95), &dc, &lines, kRed, 1, 4, kSideRight);
  // A height of 20 with the gap of 4 would put the three lines at 5, 29 and 53.
  const std::string step1 = std::to_string(5 + height + 4);
  const std::string step2 = std::to_string(5 + 2 * (height + 4));
  // Each line gets the same x, the right edge 190; the text alignment, not a measured width, makes
  // it end there.
  EXPECT_EQ(Calls(dc, "TextOut"), (std::vector<std::string>{"TextOut(190, 5, \"Start\")",
                                                            "TextOut(190, " + step1 + ", \"Turn 1\")",
                                                            "TextOut(190, " + step2 + ", \"Finish\")"}));
  EXPECT_EQ(Calls(dc, "SetTextAlign").at(0), "SetTextAlign(2)");
  EXPECT_EQ(dc.GetTextAlign(), align);
  EXPECT_EQ(dc.GetTextColor(), kBlack);
  EXPECT_EQ(dc.GetBkMode(), OPAQUE);
  EXPECT_EQ(dc.GetTextCharacterExtra(), 0);

  platform::gdi::ClearRecordedCalls(dc);
  DrawLinesIn(FRect(10, 5, 190, 95), &dc, &lines, kRed, 0, 0, kSideCentre);
  // The centred x is the middle of the edges, (10 + 190) / 2 = 100.
  EXPECT_EQ(Calls(dc, "TextOut").at(0), "TextOut(100, 5, \"Start\")");
}

// A memory DC without a bitmap of its own cannot draw: the first line fails, is reported, and
// the DC gets its attributes back.
TEST(RectTextFailure, AFailedTextOutIsReportedAndTheAttributesRestored) {
  PaletteApplication started;
  CDC info;
  ASSERT_TRUE(info.CreateCompatibleDC(nullptr));
  FStringList lines;
  lines.Append("one");
  lines.Append("two");
  // The attributes are noted before the call, so the test does not depend on a new DC's defaults.
  const COLORREF colour = info.GetTextColor();
  const UINT align = info.GetTextAlign();
  const int mode = info.GetBkMode();
  DrawLinesIn(FRect(0, 0, 50, 50), &info, &lines, kRed, 2, 0, kSideRight);
  // Two lines were given but one report is expected, so the drawing has to stop at the first
  // failure.
  EXPECT_EQ(ShownSites(), std::vector<std::string>{"E0505 GphcRect:DrwTxtTrans:E001"});
  EXPECT_EQ(info.GetTextColor(), colour);
  EXPECT_EQ(info.GetTextAlign(), align);
  EXPECT_EQ(info.GetBkMode(), mode);
  EXPECT_EQ(info.GetTextCharacterExtra(), 0);
}

}  // namespace
