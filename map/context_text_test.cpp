// Text on the map context, on a recording DC: line positions, shadow, alignment, the restored
// DC state, the failures without a font, and measuring with the spacing and zoomed metrics.
#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/rect.h"
#include "foundation/string_list.h"
#include "graphics/draw_font.h"
#include "graphics/graphics_test_support.h"
#include "graphics/oro_context.h"
#include "graphics/region.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_object_classes.h"
#include "platform/gdi/recording_dc.h"

namespace {

using graphics_testing::ShownSites;

// Passed as the second colour of PushColours, which DrawText uses for the shadow; kInk goes in as
// the third.
constexpr COLORREF kShadow = RGB(0, 0, 128);
constexpr COLORREF kInk = RGB(255, 255, 255);

// Members are initialised in the order they are declared, and that order matters: dc_ wraps hdc_,
// and context_ is given dc_. No font or colours are pushed here, so each test pushes what it needs
// and can also check what happens without them.
class ContextText : public ::testing::Test {
 protected:
  ContextText() : hdc_(platform::gdi::CreateRecordingDC(200, 120)), dc_(CDC::FromHandle(hdc_)) {
    platform::testing::ResetModalScript();
  }
  ~ContextText() override { DeleteDC(hdc_); }
  static FStringList Lines(std::initializer_list<const char*> texts) {
    FStringList lines;
    for (const char* text : texts) lines.Append(text);
    return lines;
  }
  // Picks out the recorded calls of one name and keeps their order, so an index into the result
  // tells which call of that kind came first.
  std::vector<platform::gdi::GdiCall> Calls(const char* name) const {
    std::vector<platform::gdi::GdiCall> calls;
    for (const auto& call : platform::gdi::RecordedCalls(hdc_)) {
      if (call.name == name) calls.push_back(call);
    }
    return calls;
  }
  // Measures with the normal font selected, because GetTextMetrics answers for whatever font the
  // DC holds. The previous font goes back afterwards, so measuring does not disturb the state
  // under test.
  LONG LineHeight() {
    CFont* previous = dc_->SelectObject(font_.GetNormalFont());
    TEXTMETRIC metrics{};
    dc_->GetTextMetrics(&metrics);
    dc_->SelectObject(previous);
    return metrics.tmHeight;
  }

  FApplication app_;
  HDC hdc_;
  CDC* dc_;
  FDrawFont font_{1203, CString("Arial 12N,Arial,12,700,0,-2,(5,2)")};
  ROroContext context_{dc_};
};

TEST_F(ContextText, LinesGoDownByTheLineHeightOverAShadow) {
  context_.PushFont(&font_);
  context_.PushColours(RGB(1, 1, 1), kShadow, kInk, RGB(2, 2, 2));
  // Alignment, colour and background mode are given unusual values first. If DrawText left its own
  // settings behind or put back plain defaults, the checks at the end would show it.
  const UINT align = dc_->SetTextAlign(TA_BASELINE);
  const COLORREF colour = dc_->SetTextColor(RGB(9, 9, 9));
  const int mode = dc_->SetBkMode(OPAQUE);
  CFont* font = dc_->GetCurrentFont();
  const FStringList lines = Lines({"Oxford", "Kidlington", "Bicester"});
  // Forgets the setters called just above, so that the first recorded SetTextColor is DrawText's
  // own.
  platform::gdi::ClearRecordedCalls(hdc_);
  EXPECT_TRUE(context_.DrawText(FRect(20, 30, 120, 100), &lines, 0));

  const LONG height = LineHeight();
  ASSERT_GT(height, 10);
  const auto outputs = Calls("TextOut");
  // Three lines drawn twice, once as shadow and once as text. The whole shadow is finished before
  // any text, so calls 0 to 2 are shadow and 3 to 5 are text; a shadow drawn line by line could
  // cover part of the line above.
  ASSERT_EQ(outputs.size(), 6u);
  for (int i = 0; i < 3; ++i) {
    // The shadow first, one pixel right and down; then the text.
    EXPECT_EQ(outputs[i].args, (std::vector<long long>{21, 31 + i * height})) << i;
    // With no spacing pushed, line i starts i line heights below the top of the rectangle: 30, 30
    // + height, 30 + 2 * height.
    EXPECT_EQ(outputs[i + 3].args, (std::vector<long long>{20, 30 + i * height})) << i;
  }
  const auto colours = Calls("SetTextColor");
  ASSERT_GE(colours.size(), 2u);
  EXPECT_EQ(colours[0].args.front(), static_cast<long long>(kShadow));
  // Every setter put back.
  EXPECT_EQ(dc_->GetTextAlign(), static_cast<UINT>(TA_BASELINE));
  EXPECT_EQ(dc_->GetTextColor(), RGB(9, 9, 9));
  EXPECT_EQ(dc_->GetBkMode(), OPAQUE);
  EXPECT_EQ(dc_->GetTextCharacterExtra(), 0);
  EXPECT_EQ(dc_->GetCurrentFont()->GetSafeHandle(), font->GetSafeHandle());
  // Returns the DC to the settings it had before the test changed them.
  dc_->SetTextAlign(align);
  dc_->SetTextColor(colour);
  dc_->SetBkMode(mode);
}

TEST_F(ContextText, AlignmentChoosesTheAnchor) {
  context_.PushFont(&font_);
  // A second colour of -1 means no shadow, which leaves one TextOut per line to check.
  context_.PushColours(RGB(1, 1, 1), COLORREF(-1), kInk, RGB(2, 2, 2));
  const FStringList lines = Lines({"Banbury"});
  // The rectangle runs from x 20 to 120. Alignment 16 anchors at the middle, (20 + 120) / 2 = 70,
  // 4 at the right edge, 120, and 0 at the left edge, 20. Flag 8 has no effect on the horizontal
  // anchor.
  const struct {
    int alignment;
    UINT align;
    long long x;
  } cases[] = {{16, TA_CENTER, 70}, {4, TA_RIGHT, 120}, {0, TA_LEFT, 20}, {8, TA_LEFT, 20}};
  for (const auto& c : cases) {
    platform::gdi::ClearRecordedCalls(hdc_);
    EXPECT_TRUE(context_.DrawText(FRect(20, 30, 120, 100), &lines, c.alignment));
    const auto outputs = Calls("TextOut");
    ASSERT_EQ(outputs.size(), 1u) << "no shadow for a second colour of -1";
    EXPECT_EQ(outputs[0].args.front(), c.x) << c.alignment;
    const auto aligns = Calls("SetTextAlign");
    ASSERT_FALSE(aligns.empty());
    // The first SetTextAlign is the one in force while drawing; later ones may be putting the old
    // alignment back.
    EXPECT_EQ(aligns.front().args.front(), static_cast<long long>(c.align | TA_TOP)) << c.alignment;
  }
}

TEST_F(ContextText, NothingToDrawSucceedsAndNoFontFails) {
  platform::gdi::ClearRecordedCalls(hdc_);
  // A null list is a success even though no font has been pushed, so the missing font matters just
  // when there are lines to draw.
  EXPECT_TRUE(context_.DrawText(FRect(0, 0, 50, 50), nullptr, 0));
  const FStringList lines = Lines({"Thame"});
  EXPECT_FALSE(context_.DrawText(FRect(0, 0, 50, 50), &lines, 0));
  EXPECT_TRUE(Calls("TextOut").empty());
  const SIZE size = context_.GetTextExtent(&lines);
  EXPECT_EQ(size.cx, 0);
  EXPECT_EQ(size.cy, 0);
  // Drawing and measuring each report the missing font under their own site, in the order they
  // were called. The null list above added no report.
  EXPECT_EQ(ShownSites(), (std::vector<std::string>{"E0501 MapCntxt:DrwTxt:E001B", "E0501 MapCntxt:GetExt:E001"}));
  ROroContext withoutDC;
  withoutDC.PushFont(&font_);
  // A context without a DC fails even though it now has a font.
  EXPECT_FALSE(withoutDC.DrawText(FRect(0, 0, 50, 50), &lines, 0));
}

TEST_F(ContextText, TheExtentCountsSpacingAndZoomsUnderFlag4) {
  context_.PushFont(&font_);
  const FStringList one = Lines({"Didcot"});
  const FStringList two = Lines({"Didcot", "Wantage"});
  const SIZE single = context_.GetTextExtent(&one);
  const SIZE plain = context_.GetTextExtent(&two);
  EXPECT_GT(single.cx, 0);
  // With no spacing pushed, the height is the number of lines times the height of one.
  EXPECT_EQ(plain.cy, 2 * single.cy);
  context_.PushTextSpacing(2, 5);
  const SIZE spaced = context_.GetTextExtent(&two);
  // The second spacing value goes between lines and not after the last: n lines gain (n - 1) * 5,
  // here 5.
  EXPECT_EQ(spaced.cy, plain.cy + 5) << "one gap between two lines";
  const FStringList widest = Lines({"Wantage"});
  // The width is that of the widest line, not a sum. The first spacing value, 2, widens the text,
  // so both sides are measured while it is still pushed.
  EXPECT_EQ(spaced.cx, context_.GetTextExtent(&widest).cx) << "the widest line";
  EXPECT_GT(spaced.cx, plain.cx);
  // The spacing has to go before the zoomed measurement, which is compared with the plain height.
  context_.PopTextSpacing();
  context_.GetPlusContext().PushFlags(4);
  const SIZE zoomed = context_.GetTextExtent(&two);
  // The zoom is 5/2, so a plain height of 40 would give about 100. A quarter of the plain height
  // is allowed, because a font created at the larger size need not have exactly scaled metrics.
  EXPECT_NEAR(zoomed.cy, plain.cy * 5 / 2, plain.cy / 4) << "measured in the (5,2) font";
}

TEST_F(ContextText, TextClipRegionsArePushedAndSelected) {
  context_.PushTextClipRect(FRect(10, 10, 60, 40));
  EXPECT_EQ(context_.GetClipRegionCount(), 1);
  RECT box{};
  dc_->GetClipBox(&box);
  EXPECT_EQ(box.left, 10);
  EXPECT_EQ(box.bottom, 40);
  const FRegion region(FRect(0, 0, 30, 30), dc_);
  context_.PushTextClipRegion(&region);
  EXPECT_EQ(context_.GetClipRegionCount(), 2);
  dc_->GetClipBox(&box);
  EXPECT_EQ(box.right, 30);
  context_.PopClipRegion();
  context_.PopClipRegion();
  // Two pushes are matched by two pops, and the whole sequence raises no report.
  EXPECT_EQ(ShownSites(), std::vector<std::string>{});
}

}  // namespace
