// The map drawing context: its own stacks, the attributes it passes on, and the graphics on it.
#include "graphics/oro_context.h"

#include <gtest/gtest.h>

#include "foundation/test_lists.h"
#include "graphics/gdiplus_graphics.h"
#include "graphics/graphics_test_support.h"
#include "graphics/region.h"
#include "map/map_document.h"
#include "platform/gdi/cdc.h"
#include "platform/testing/modal_script.h"

using foundation_testing::LastBoxText;

// Follows one context through its stacks in turn, so the later blocks rely on what the earlier
// ones pushed and left behind.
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
  // Both coordinates take the 3 to 2 ratio: 2 * 3 / 2 = 3 and -4 * 3 / 2 = -6.
  EXPECT_EQ(context.GetOffset(TRUE), FPoint(3, -6));
  EXPECT_EQ(context.GetOffset(FALSE), FPoint(2, -4));
  context.PopOffset();
  EXPECT_EQ(context.GetOffset(TRUE), FPoint(0, 0));

  EXPECT_TRUE(ContextHasFlags(&context, kPlusZoom));
  EXPECT_FALSE(ContextHasFlags(&context, kPlusZoom | 0x10000000));
  EXPECT_FALSE(ContextHasFlags(nullptr, kPlusZoom));
  EXPECT_EQ(StrDescribeMapContext(nullptr), "<null>");
  EXPECT_EQ(StrDescribeMapContext(&context), "<[0 0] [-1] [2] [empty] [x00000004]>");
}

// A graphics object needs a context that has a device context. A context without one leaves the
// native object null, and it shows an error box just as a null context does.
TEST(OroContext, GraphicsNeedTheContextsDeviceContext) {
  FApplication app;
  platform::testing::ResetModalScript();
  ROroContext bare;
  GGraphics none(&bare, 1);
  EXPECT_EQ(none.GetNative(), nullptr);
  EXPECT_EQ(LastBoxText(), "E0505  System error detected at: 'GGphcs:Cstr1:E001'");
  // Both failures name the same error site, so it is cleared between them; the count of two
  // further down shows that the second was reported too.
  app.ClearLastErrorSite();
  GGraphics nothing(static_cast<const ROroContext*>(nullptr), 0);
  EXPECT_EQ(LastBoxText(), "E0505  System error detected at: 'GGphcs:Cstr1:E001'");
  EXPECT_EQ(platform::testing::ShownMessageBoxes().size(), 2u);

  graphics_testing::ColourDC canvas;
  ROroContext context(canvas.dc);
  GpSmoothingMode mode = SmoothingModeDefault;
  // The second argument decides the smoothing: 1 gives the anti-alias mode, 0 some other mode.
  GGraphics plain(&context, 0);
  GGraphics smooth(&context, 1);
  GpSmoothingMode defaultMode = SmoothingModeDefault;
  ASSERT_EQ(GdipGetSmoothingMode(plain.GetNative(), &defaultMode), Ok);
  ASSERT_EQ(GdipGetSmoothingMode(smooth.GetNative(), &mode), Ok);
  EXPECT_EQ(mode, SmoothingModeAntiAlias);
  EXPECT_NE(defaultMode, SmoothingModeAntiAlias);
  EXPECT_EQ(platform::testing::ShownMessageBoxes().size(), 2u);
}

namespace {

// Fixes what a reader gets before anything was pushed: -1 for the colours, the group and the
// second width, while both alphas start at 255.
TEST(OroContextStacks, EmptyStacksGiveTheirDefaults) {
  ROroContext context;
  EXPECT_EQ(context.GetFlags(), 0u);
  EXPECT_EQ(context.GetStyleFlags(), 0u);
  EXPECT_EQ(context.GetPass(), 0);
  EXPECT_EQ(context.GetSymbolStepShift(), 0);
  EXPECT_EQ(context.GetTextOptions(), 0u);
  EXPECT_EQ(context.GetSymbolId(), 0u);
  EXPECT_EQ(context.GetCommandFilter(), 0u);
  EXPECT_EQ(context.GetGroup(), -1);
  EXPECT_EQ(context.GetAlpha(), 255);
  EXPECT_EQ(context.GetSecondAlpha(), 255);
  EXPECT_EQ(context.GetWidth(TRUE), 1);
  EXPECT_EQ(context.GetSecondWidth(TRUE), -1);
  EXPECT_EQ(context.GetCaps(), 0x20002u);
  EXPECT_EQ(context.GetMode(), "track");
  EXPECT_EQ(context.GetOffset(TRUE), FPoint(0, 0));
  EXPECT_EQ(context.GetFillColour(), static_cast<COLORREF>(-1));
  EXPECT_EQ(context.GetThirdColour(), static_cast<COLORREF>(-1));
  EXPECT_EQ(context.GetFont(), nullptr);
  EXPECT_EQ(context.GetSymbolsBitmap(), nullptr);
  EXPECT_EQ(context.GetLabelFields(), "");
  // Pops of empty stacks give the empty values and change nothing.
  EXPECT_EQ(context.PopFlags(), 0u);
  EXPECT_EQ(context.PopGroup(), -1);
  context.PopOffset();
  context.PopMode();
  EXPECT_EQ(context.GetMode(), "track");
  EXPECT_EQ(ROroContext(nullptr, nullptr, 0x40000).GetFlags(), 0x40000u);
  EXPECT_EQ(context.AddDetail("detail"), "detail");
}

// Pushes of flags nest with the latest in force, whereas modes and label fields are answered from
// the earliest push still there.
TEST(OroContextStacks, FlagsModesAndLabelFieldsNest) {
  ROroContext context;
  context.PushFlags(0x41);
  // Sets bit 2 and clears bit 1 of the word in force: 0x41 becomes 0x42. The result is an entry of
  // its own, so one pop brings 0x41 back.
  context.PushModifiedFlags(0x2, 0x1);
  EXPECT_EQ(context.GetFlags(), 0x42u);
  EXPECT_TRUE(context.HasFlags(0x42));
  EXPECT_FALSE(context.HasFlags(0x43));
  EXPECT_EQ(context.PopFlags(), 0x42u);
  EXPECT_EQ(context.GetFlags(), 0x41u);

  // The flags given with an offset are added to the word in force, 0x41 to 0x10000041, until that
  // offset is popped.
  context.PushOffset(FPoint(2, 3), 0x10000000);
  EXPECT_EQ(context.GetFlags(), 0x10000041u);
  context.PopOffset();
  EXPECT_EQ(context.GetFlags(), 0x41u) << "the offset's flag word goes with it";

  context.PushMode("photo");
  // The second mode waits behind the first: photo stays in force, and the pop removes it and
  // brings briefing forward.
  context.PushMode("briefing");
  EXPECT_EQ(context.GetMode(), "photo");
  EXPECT_TRUE(context.IsMode("PHOTO"));
  context.PopMode();
  EXPECT_EQ(context.GetMode(), "briefing");

  context.PushLabelFields("name,code");
  context.PushLabelFields("elevation");
  // The list names the fields to keep, and the first list pushed still counts: code is in it, Code
  // differs in case, and elevation is only in the second list.
  EXPECT_FALSE(context.OmitsLabelField("code"));
  EXPECT_TRUE(context.OmitsLabelField("Code"));
  EXPECT_TRUE(context.OmitsLabelField("elevation"));

  context.PushTextSpacing(-2, 5);
  EXPECT_EQ(context.GetCharacterExtra(), -2);
  EXPECT_EQ(context.GetLineGap(), 5);
  context.PushTextOptions(6);
  EXPECT_FALSE(context.HasTextOption1());
  EXPECT_TRUE(context.HasTextOption2());
  EXPECT_TRUE(context.HasTextOption4());
  context.PushStyles(0x0203, 0x0405);
  EXPECT_EQ(context.GetStyleCode(), 3);
  EXPECT_EQ(context.GetSecondStyleCode(), 5);
  context.PopStyles();
  EXPECT_EQ(context.GetSecondStyleCode(), 0);
  context.PushPenWidth(2.5f);
  EXPECT_FLOAT_EQ(context.GetPenWidth(), 2.5f);
  context.PushWidths(3, 7);
  EXPECT_EQ(context.GetSecondWidth(FALSE), 7);
  context.PushWidth(4);
  EXPECT_EQ(context.GetSecondWidth(FALSE), -1);
}

TEST(OroContextStacks, ColoursDropThePaletteMarker) {
  ROroContext context;
  // The top byte 02 is dropped from a colour, but -1 has to stay whole, since it means that there
  // is no colour.
  context.PushColours(0x02102030, static_cast<COLORREF>(-1), RGB(1, 2, 3), 0x02FFFFFF);
  EXPECT_EQ(context.GetColour(), 0x00102030u);
  EXPECT_EQ(context.GetSecondColour(), static_cast<COLORREF>(-1));
  EXPECT_EQ(context.GetThirdColour(), RGB(1, 2, 3));
  EXPECT_EQ(context.GetFillColour(), 0x00FFFFFFu);
  context.PopColours();
  EXPECT_EQ(context.GetColour(), static_cast<COLORREF>(-1));

  EXPECT_TRUE(context.PushPens(RGB(10, 10, 10), static_cast<COLORREF>(-1), RGB(5, 5, 5), PS_SOLID, PS_DOT, 3));
  EXPECT_TRUE(context.HasLinePen());
  EXPECT_FALSE(context.HasEdgePen()) << "no edge pen without a second colour";
  // The pushed RGB(5, 5, 5) is not read back as the third colour: with these pens in force the
  // getters give black for it and white for the fill.
  EXPECT_EQ(context.GetThirdColour(), 0u);
  EXPECT_EQ(context.GetFillColour(), 0xFFFFFFu);
  EXPECT_EQ(context.GetPenWidthOfPens(), 3);
  context.PopPens();
  EXPECT_FALSE(context.HasLinePen());
  EXPECT_EQ(context.GetPenWidthOfPens(), 1);
  EXPECT_EQ(context.GetColour(), static_cast<COLORREF>(-1));
}

// Pens and clip regions are left out of a copy, while the values that go with the pens, their
// width and colours, are taken.
TEST(OroContextStacks, ACopyTakesTheStateButNotTheClipsOrPens) {
  graphics_testing::ColourDC canvas(20, 20);
  ROroContext source(canvas.dc, nullptr, 0x41);
  source.PushColours(RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3), RGB(4, 4, 4));
  source.PushWidths(5, 9);
  source.PushMode("photo");
  FDrawFont* font = reinterpret_cast<FDrawFont*>(&canvas);  // never used as a font here
  source.PushFont(font);
  source.PushPens(RGB(7, 7, 7), RGB(8, 8, 8), RGB(9, 9, 9), PS_SOLID, PS_SOLID, 2);
  ASSERT_TRUE(source.PushClipRegion(new FRegion(FRect(0, 0, 5, 5), canvas.dc)));

  ROroContext copy(source, nullptr, nullptr, nullptr);
  EXPECT_EQ(copy.GetDC(), canvas.dc);
  EXPECT_EQ(copy.GetFlags(), 0x41u);
  EXPECT_EQ(copy.GetColour(), RGB(7, 7, 7));
  EXPECT_EQ(copy.GetSecondColour(), RGB(8, 8, 8));
  EXPECT_EQ(copy.GetWidth(FALSE), 5);
  EXPECT_EQ(copy.GetSecondWidth(FALSE), 9);
  EXPECT_EQ(copy.GetFont(), font);
  EXPECT_EQ(copy.GetMode(), "photo");
  EXPECT_EQ(copy.GetPenWidthOfPens(), 2);
  EXPECT_EQ(copy.GetClipRegionCount(), 0);
  EXPECT_FALSE(copy.HasLinePen());
  EXPECT_FALSE(copy.HasEdgePen());
  // Changes to the copy must not reach the source, so the two may not share their stacks.
  copy.PushFlags(0x80);
  copy.PopMode();
  EXPECT_EQ(source.GetFlags(), 0x41u);
  EXPECT_EQ(source.GetMode(), "photo");
}

TEST(OroContextStacks, TheDestructorUnwindsEveryPush) {
  CRecordingDC dc(20, 20);
  const HGDIOBJ firstPen = ::GetCurrentObject(dc, OBJ_PEN);
  const HGDIOBJ firstBrush = ::GetCurrentObject(dc, OBJ_BRUSH);
  const POINT firstOrigin = dc.GetWindowOrg();
  CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
  CBrush brush;
  brush.CreateSolidBrush(RGB(0, 255, 0));
  {
    // The inner block ends the context's life before the checks below. Pen and brush are declared
    // outside it because a GDI object must outlive its selection into a device context.
    ROroContext context(&dc, nullptr, 0);
    EXPECT_TRUE(context.PushClipRegion(new FRegion(FRect(0, 0, 10, 10), &dc)));
    EXPECT_TRUE(context.PushClipRegion(new FRegion(FRect(2, 2, 5, 5), &dc)));
    context.PushGdiObject(&pen);
    EXPECT_TRUE(context.LastPushSelected());
    context.PushGdiObject(&brush);
    context.PushWindowOrigin(FPoint(3, 4));
    EXPECT_EQ(dc.GetWindowOrg().x, firstOrigin.x + 3);
    // Logical coordinates are device coordinates plus the origin: the corner (2, 2) reads as (2 +
    // 3, 2 + 4) = (5, 6), and (5, 5) as (8, 9).
    RECT box{};
    EXPECT_EQ(::GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(FRect(box), FRect(5, 6, 8, 9)) << "the second region, seen through the moved origin";
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), pen.GetSafeHandle());
  }
  EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), firstPen);
  EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), firstBrush);
  EXPECT_EQ(dc.GetWindowOrg().x, firstOrigin.x);
  // GetClipRgn writes into a region that must exist already, and it returns 0 when the device
  // context has no clip region.
  HRGN clip = ::CreateRectRgn(0, 0, 1, 1);
  EXPECT_EQ(::GetClipRgn(dc, clip), 0) << "no clip region left";
  ::DeleteObject(clip);

  // Without a DC a push does nothing and a pop still deletes the head.
  ROroContext bare;
  bare.PushGdiObject(&pen);
  EXPECT_FALSE(bare.LastPushSelected());
  auto* region = new FRegion(FRect(0, 0, 1, 1), &dc);
  // A refused push leaves the region with the caller, hence the delete; the pushes that succeed
  // above hand theirs over.
  EXPECT_FALSE(bare.PushClipRegion(region));
  delete region;
  EXPECT_FALSE(bare.IsMappedMode());
  EXPECT_EQ(bare.GetVerticalSign(), 1);
}

// The scale questions, with the document's scale steps 8 ... 2048.
class OroContextScale : public ::testing::Test {
 protected:
  OroContextScale() {
    app_.StartGdiPlus();
    document_.OnNewDocument();
    app_.SetDefaultDocument(&document_);
  }
  // The default document is withdrawn first: members are destroyed in reverse order, so document_
  // goes while app_ still exists and would otherwise hold its address.
  ~OroContextScale() override {
    app_.SetDefaultDocument(nullptr);
    app_.ShutdownGdiPlus();
  }
  static ROroTransform At(double metresPerPixel) {
    ROroTransform transform;
    transform.SetScale(metresPerPixel);
    return transform;
  }
  FApplication app_;
  ROroDocument document_;
};

TEST_F(OroContextScale, TheStepComesFromTheDocumentsScales) {
  const ROroTransform view = At(30);
  ROroContext context(nullptr, &view, 0);
  EXPECT_EQ(context.GetScaleStep(), 2);
  // The alternative scale counts only when three things meet: the caller passes 1, the zoom flag
  // is set and the scale is defined. The checks below leave these out one at a time.
  context.SetAlternativeScale(FScale(100.0));
  EXPECT_EQ(context.GetScaleStep(1), 2) << "graphics flag 4 not set";
  context.GetPlusContext().PushFlags(kPlusZoom);
  EXPECT_EQ(context.GetScaleStep(1), 4);
  EXPECT_EQ(context.GetScaleStep(0), 2);
  context.SetAlternativeScale(FScale());
  EXPECT_EQ(context.GetScaleStep(1), 2) << "no alternative scale";
  const ROroTransform far = At(5000);
  EXPECT_EQ(ROroContext(nullptr, &far, 0).GetScaleStep(), 8) << "beyond every step: the last";

  // The scale step picks the tuple and the second argument the value in it, both counted from 0:
  // step 2 is (7,5), whose value 1 is 5.
  EXPECT_EQ(context.GetScaledValue("(4,2),(3,1),(7,5)", 1), 5);
  EXPECT_EQ(context.GetScaledValue("(4,2),(3,1),(7,5)", 2), 0) << "past the tuple";
  EXPECT_EQ(context.GetScaledValue("(4,2),(3,1)", 0), 0) << "past the table";
}

// Level and class change at different sizes: 33 and 66 share level 3 but fall in classes 2 and 1.
// A limit belongs to the upper side, as 520.9 gives level 5 and 521 gives 6.
TEST(OroContextLevels, PixelSizesAreClassified) {
  const struct {
    double metresPerPixel;
    int level;
    int sizeClass;
  } cases[] = {{14.9, 0, 4}, {15, 2, 3}, {30, 2, 3}, {33, 3, 2}, {66, 3, 1}, {100, 3, 1}, {132, 4, 1},
               {261, 5, 1}, {520.9, 5, 1}, {521, 6, 0}, {1042, 7, 0}};
  for (const auto& c : cases) {
    ROroTransform view;
    view.SetScale(c.metresPerPixel);
    const ROroContext context(nullptr, &view, 0);
    EXPECT_EQ(context.GetPixelSizeLevel(), c.level) << c.metresPerPixel;
    EXPECT_EQ(context.GetPixelSizeClass(), c.sizeClass) << c.metresPerPixel;
  }
}

}  // namespace
