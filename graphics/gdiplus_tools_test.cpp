// Pens, brushes, image attributes and the encoder table.
#include <gtest/gtest.h>

#include <string>

#include "foundation/colour.h"
#include "foundation/test_lists.h"
#include "graphics/codec_list.h"
#include "graphics/gdiplus_brush.h"
#include "graphics/gdiplus_pen.h"
#include "graphics/image_attributes.h"
#include "graphics/plus_context.h"
#include "graphics/application.h"

using foundation_testing::LastBoxText;

namespace {

// The whole text of the box that ReportSystem is expected to show for a site, so the tests compare
// complete messages.
std::string SystemBox(const std::string& site) { return "E0505  System error detected at: '" + site + "'"; }

}  // namespace

// Checks the two plain constructors through the native pen and through the description. The box
// text must stay empty to the end, which shows that no call was reported.
TEST(GdiplusTools, PensHaveRoundJoinsAndTheirColours) {
  FApplication app;
  GPen plain(RGB(255, 0, 0), 3);
  // Starts as the value that is not expected, so a read that fails cannot pass the check. Other
  // tests here seed their variables the same way.
  GpLineJoin join = LineJoinMiter;
  GdipGetPenLineJoin(plain.GetNative(), &join);
  EXPECT_EQ(join, LineJoinRound);
  // A COLORREF keeps red in its lowest byte and ARGB keeps it above green and blue, so RGB(255, 0,
  // 0) at opacity 255 becomes 0xFFFF0000.
  EXPECT_EQ(plain.GetColour(), 0xFFFF0000u);
  GPen translucent(FColour(RGB(0, 0, 255), 0x40), 2);
  EXPECT_EQ(translucent.GetColour(), 0x400000FFu);
  EXPECT_TRUE(translucent.SetColour(RGB(1, 2, 3), 0x10));
  EXPECT_EQ(translucent.GetColour(), 0x10010203u);
  EXPECT_EQ(StrDescribeGPen(translucent), "<[2.00000000] '10010203' [0 0]>");
  EXPECT_TRUE(LastBoxText().empty());
}

// Covers the constructor without a context, with a solid and a dotted context, and with a dash
// style that is refused.
TEST(GdiplusTools, PensFollowTheContext) {
  FApplication app;
  // The cast picks the context constructor and makes the null pointer's type plain.
  GPen black(static_cast<const FPlusContext*>(nullptr));
  EXPECT_EQ(black.GetColour(), 0xFF000000u);
  EXPECT_EQ(black.GetLastStatus(), Ok);
  REAL blackWidth = 0;
  GdipGetPenWidth(black.GetNative(), &blackWidth);
  EXPECT_EQ(blackWidth, 1.0f);
  GpLineJoin join = LineJoinRound;
  GdipGetPenLineJoin(black.GetNative(), &join);
  // The constructor returns before it sets the join, so the GDI+ default remains.
  EXPECT_EQ(join, LineJoinMiter);

  FPlusContext context;
  context.PushPenColour(RGB(0, 0, 255));
  context.PushAlpha(0x40);
  context.PushStyle(2, -1);
  context.PushFlags(4);
  context.PushZoom("(3,2)");
  GPen zoomed(&context);
  EXPECT_EQ(zoomed.GetColour(), 0x400000FFu);
  REAL width = 0;
  GdipGetPenWidth(zoomed.GetNative(), &width);
  // Line width 2 under the zoom 3/2 gives 2 * 3 / 2 = 3.
  EXPECT_EQ(width, 3.0f);
  GpDashStyle dash = DashStyleDot;
  GdipGetPenDashStyle(zoomed.GetNative(), &dash);
  EXPECT_EQ(dash, DashStyleSolid);
  // The same context is changed and a new pen made, since a pen reads the context only while it is
  // being constructed.
  context.PushLineStyle(0x102);
  GPen dotted(&context);
  GdipGetPenDashStyle(dotted.GetNative(), &dash);
  EXPECT_EQ(dash, DashStyleDot);
  GdipGetPenLineJoin(dotted.GetNative(), &join);
  EXPECT_EQ(join, LineJoinRound);
  EXPECT_TRUE(LastBoxText().empty());

  // A dash style GDI+ refuses ends the constructor with its report: the join is never set.
  context.PushLineStyle(0x109);
  GPen refused(&context);
  EXPECT_EQ(LastBoxText(), SystemBox("Gpen:Cstr4:E003"));
  EXPECT_EQ(refused.GetLastStatus(), InvalidParameter);
  // The colour was set before the dash style was tried, so it survives the refusal.
  EXPECT_EQ(refused.GetColour(), 0x400000FFu);
  GdipGetPenLineJoin(refused.GetNative(), &join);
  EXPECT_EQ(join, LineJoinMiter);
}

TEST(GdiplusTools, CapsSetTogetherReadBackSingly) {
  FApplication app;
  GPen pen(RGB(0, 0, 0), 1, 2, 3);
  // End cap 3 goes to the high word and start cap 2 to the low word: 3 << 16 | 2 is 0x30002.
  EXPECT_EQ(pen.GetCaps(), 0x30002u);
  EXPECT_TRUE(pen.SetCaps(0x20002));
  EXPECT_EQ(pen.GetCaps(), 0x20002u);
  EXPECT_FALSE(pen.SetCaps(0x8100));  // the program's own code is no GDI+ cap
  // SetCaps only returns FALSE and keeps the status, so the box text below is still empty.
  EXPECT_EQ(pen.GetLastStatus(), InvalidParameter);
  EXPECT_TRUE(LastBoxText().empty());
}

// The first link of the constructor's chain fails, so neither the end cap nor the join is
// attempted.
TEST(GdiplusTools, AFailingStartCapLeavesTheRestAtTheDefaults) {
  FApplication app;
  GPen pen(RGB(0, 0, 0), 1, 0x8100, 2);
  EXPECT_EQ(LastBoxText(), SystemBox("Gpen:Cstr3:E001A"));
  // End cap 2 was asked for but never set; both halves read back as flat, which is 0.
  EXPECT_EQ(pen.GetCaps(), 0u);
  GpLineJoin join = LineJoinRound;
  GdipGetPenLineJoin(pen.GetNative(), &join);
  EXPECT_EQ(join, LineJoinMiter);
}

TEST(GdiplusTools, AlignmentOnlyForFlagTwo) {
  FApplication app;
  GPen pen(RGB(0, 0, 0), 4);
  GpPenAlignment alignment = PenAlignmentInset;
  // 0x5 has bits 0 and 2 but not the bit of value 2, so this succeeds without touching the centred
  // default.
  EXPECT_TRUE(pen.SetAlignment(0x5));
  GdipGetPenMode(pen.GetNative(), &alignment);
  EXPECT_EQ(alignment, PenAlignmentCenter);
  EXPECT_TRUE(pen.SetAlignment(0x2));
  GdipGetPenMode(pen.GetNative(), &alignment);
  EXPECT_EQ(alignment, PenAlignmentInset);
}

TEST(GdiplusTools, BrushesKeepTheirStatusAndClone) {
  GBrush brush(RGB(10, 20, 30), 0x80);
  EXPECT_EQ(brush.GetLastStatus(), Ok);
  ARGB colour = 0;
  GdipGetSolidFillColor(brush.GetNative(), &colour);
  // Opacity 0x80 leads, then 10, 20 and 30 as 0A, 14 and 1E.
  EXPECT_EQ(colour, 0x800A141Eu);
  GBrush* copy = brush.Clone();
  // An assertion and not an expectation, because the next lines dereference the copy.
  ASSERT_NE(copy, nullptr);
  GdipGetSolidFillColor(copy->GetNative(), &colour);
  EXPECT_EQ(colour, 0x800A141Eu);
  // The caller owns the clone and must delete it.
  delete copy;
  GBrush opaque(RGB(1, 1, 1));
  GdipGetSolidFillColor(opaque.GetNative(), &colour);
  EXPECT_EQ(colour, 0xFF010101u);
}

TEST(GdiplusTools, RecolouringMatrices) {
  const ColorMatrix red = GImageAttributes::RecolouringMatrix(FColour(RGB(255, 0, 0), 255), 1.0f);
  // Row 4 of a colour matrix is added to each pixel: 1 in the first column gives full red whatever
  // the source was, and the last 1 belongs to the matrix form.
  const float constant[5] = {1, 0, 0, 0, 1};
  for (int j = 0; j < 5; ++j) EXPECT_EQ(red.m[4][j], constant[j]);
  // The source alpha is carried over at full strength while the source red is multiplied by 0, so
  // the shape stays and its own colour goes.
  EXPECT_EQ(red.m[3][3], 1.0f);
  EXPECT_EQ(red.m[0][0], 0.0f);
  // Black as a colour reference leaves the image alone; as an FColour it paints black.
  GImageAttributes none(RGB(0, 0, 0));
  EXPECT_EQ(none.GetLastStatus(), Ok);
  GpBitmap* image = nullptr;
  GdipCreateBitmapFromScan0(1, 1, 0, PixelFormat32bppARGB, nullptr, &image);
  GdipBitmapSetPixel(image, 0, 0, 0xFF00FF00u);
  // Draws the one green pixel through the attributes onto a new 1 by 1 bitmap and returns the
  // result. The graphics object goes before the pixel is read and the bitmap it draws on is
  // disposed of.
  auto drawn = [&](const GImageAttributes& attributes) {
    GpBitmap* target = nullptr;
    GdipCreateBitmapFromScan0(1, 1, 0, PixelFormat32bppARGB, nullptr, &target);
    GpGraphics* g = nullptr;
    GdipGetImageGraphicsContext(target, &g);
    GdipDrawImageRectRectI(g, image, 0, 0, 1, 1, 0, 0, 1, 1, UnitPixel, attributes.GetNative(), nullptr, nullptr);
    GdipDeleteGraphics(g);
    ARGB pixel = 0;
    GdipBitmapGetPixel(target, 0, 0, &pixel);
    GdipDisposeImage(target);
    return pixel;
  };
  EXPECT_EQ(drawn(none), 0xFF00FF00u);
  EXPECT_EQ(drawn(GImageAttributes(FColour(RGB(0, 0, 0), 255))), 0xFF000000u);
  // Only the alpha byte is compared, since colour means nothing in a fully transparent pixel.
  EXPECT_EQ(drawn(GImageAttributes(FColour(RGB(0, 0, 255), 0))) >> 24, 0u);
  EXPECT_EQ(drawn(GImageAttributes(RGB(0, 0, 255))), 0xFF0000FFu);
  // The two colours are the ends of a range made transparent; green 255 lies within 250 to 255, so
  // the pixel disappears.
  EXPECT_EQ(drawn(GImageAttributes(RGB(0, 250, 0), RGB(0, 255, 0))) >> 24, 0u);
  GdipDisposeImage(image);
}

TEST(GdiplusTools, TheEncoderTableNeedsGdiPlus) {
  FApplication app;
  CLSID classId{};
  // A marker value: it must still be 7 after the search that finds nothing.
  classId.Data1 = 7;
  FCodecList before;
  EXPECT_EQ(before.GetCount(), 0u);
  // FindEncoder returns 1 for a format it does not find and 0 for one it does.
  EXPECT_EQ(before.FindEncoder(ImageFormatBMP, &classId), 1);
  EXPECT_EQ(classId.Data1, 7u);
  ASSERT_EQ(app.StartGdiPlus(), 1);
  // A new list is made after the start, because the first one was built while no encoders were
  // available.
  FCodecList after;
  EXPECT_EQ(after.FindEncoder(ImageFormatJPEG, &classId), 0);
  EXPECT_TRUE(classId == JpegEncoderClassId);
  EXPECT_EQ(after.FindEncoder(ImageFormatBMP, &classId), 0);
  EXPECT_TRUE(classId == BmpEncoderClassId);
  app.ShutdownGdiPlus();
  EXPECT_EQ(app.GdiPlusStarted(), 0);
}
