// Logical to device mapping, device capabilities and clipping.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_test_fixture.h"

namespace {

using platform::gdi::testing::ImageDC;
using platform::gdi::testing::SameRect;

// The fixture's image starts out in this colour, so InkBox(kWhite) bounds whatever was drawn and a
// white pixel means untouched.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

TEST(Mapping, WindowOriginMovesTheDrawing) {
  ImageDC d(20, 20);
  // Filled with ones so that the zero checked next can only have come from the call.
  POINT previous{1, 1};
  EXPECT_TRUE(SetWindowOrgEx(d.dc, 5, 3, &previous));
  EXPECT_EQ(previous.x, 0);
  EXPECT_TRUE(OffsetWindowOrgEx(d.dc, 1, 1, &previous));
  EXPECT_EQ(previous.x, 5);
  EXPECT_EQ(previous.y, 3);
  POINT org;
  GetWindowOrgEx(d.dc, &org);
  EXPECT_EQ(org.x, 6);
  EXPECT_EQ(org.y, 4);
  HBRUSH red = CreateSolidBrush(kRed);
  // Logical (6, 4) is now the origin, so this 2 × 2 square must land on device 0..2 in both
  // directions.
  const RECT r{6, 4, 8, 6};
  FillRect(d.dc, &r, red);
  EXPECT_TRUE(SameRect(d.InkBox(kWhite), RECT{0, 0, 2, 2}));
  POINT p{6, 4};
  LPtoDP(d.dc, &p, 1);
  EXPECT_EQ(p.x, 0);
  DPtoLP(d.dc, &p, 1);
  EXPECT_EQ(p.x, 6);
  // The viewport origin moves the other way.
  SetViewportOrgEx(d.dc, 10, 10, nullptr);
  // Device = logical - window origin + viewport origin: 6 - 6 + 10 and 4 - 4 + 10 both give 10.
  p = POINT{6, 4};
  LPtoDP(d.dc, &p, 1);
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(p.y, 10);
  DeleteObject(red);
}

TEST(Mapping, LowMetricIsTenthsOfAMillimetreWithYUp) {
  ImageDC d(100, 100);
  EXPECT_EQ(SetMapMode(d.dc, MM_LOMETRIC), MM_TEXT);
  EXPECT_EQ(GetMapMode(d.dc), MM_LOMETRIC);
  // 254 units are one inch: 96 pixels, downwards for negative y.
  POINT pts[] = {{254, -254}, {0, 0}, {127, 127}};
  // Each unit is 96/254 of a pixel and y changes sign, so 127 units up become 48 pixels above the
  // device origin.
  LPtoDP(d.dc, pts, 3);
  EXPECT_EQ(pts[0].x, 96);
  EXPECT_EQ(pts[0].y, 96);
  EXPECT_EQ(pts[1].x, 0);
  EXPECT_EQ(pts[2].y, -48);
  // A device rectangle seen in logical units has its top above its bottom: negative height.
  POINT corners[] = {{0, 0}, {96, 48}};
  // The way back: 48 pixels × 254 / 96 = 127 units, negative because device y runs down.
  DPtoLP(d.dc, corners, 2);
  EXPECT_EQ(corners[0].y, 0);
  EXPECT_EQ(corners[1].y, -127);
  EXPECT_LT(corners[1].y - corners[0].y, 0);
  SIZE we;
  SIZE ve;
  GetWindowExtEx(d.dc, &we);
  GetViewportExtEx(d.dc, &ve);
  // Compared exactly, so the two extents must divide to the very same double as 96/254; rounded
  // extents would fail.
  EXPECT_EQ(static_cast<double>(ve.cx) / we.cx, 96.0 / 254.0);
  EXPECT_LT(ve.cy, 0);
  // Shapes given with y going up land where the mapping says.
  SelectObject(d.dc, GetStockObject(BLACK_BRUSH));
  SelectObject(d.dc, GetStockObject(NULL_PEN));
  // Covers device 0..96 by 0..48. With the null pen only the brush paints, so (10, 10) is black
  // and (10, 60) lies below the shape.
  Rectangle(d.dc, 0, 0, 254, -127);
  EXPECT_EQ(GetPixel(d.dc, 20, -20), RGB(0, 0, 0));
  EXPECT_EQ(d.At(10, 10), RGB(0, 0, 0));
  EXPECT_EQ(d.At(10, 60), kWhite);
  // SetMapMode returns the mode it replaces. Back in MM_TEXT the window extent is 1 again, and an
  // unknown mode gives 0.
  EXPECT_EQ(SetMapMode(d.dc, MM_TEXT), MM_LOMETRIC);
  GetWindowExtEx(d.dc, &we);
  EXPECT_EQ(we.cx, 1);
  EXPECT_EQ(SetMapMode(d.dc, 99), 0);
}

TEST(Mapping, DeviceCapabilities) {
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(screen, nullptr);
  // Tests run on a 1280 x 1024 screen.
  const QSize size = QGuiApplication::primaryScreen()->geometry().size();
  // The size checks that follow depend on this screen; when it differs, this line tells a wrong
  // setup from a wrong capability.
  EXPECT_EQ(size, QSize(1280, 1024));
  EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 1280);
  EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 1024);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
  // 1280 × 25.4 / 96 = 338.7 and 1024 × 25.4 / 96 = 270.9, both rounded to the nearest millimetre.
  EXPECT_EQ(GetDeviceCaps(screen, HORZSIZE), 339);  // millimetres at 96 DPI
  EXPECT_EQ(GetDeviceCaps(screen, VERTSIZE), 271);
  EXPECT_TRUE(GetDeviceCaps(screen, RASTERCAPS) & RC_BITBLT);
  EXPECT_TRUE(GetDeviceCaps(screen, RASTERCAPS) & RC_STRETCHBLT);
  EXPECT_EQ(GetDeviceCaps(screen, TECHNOLOGY), DT_RASDISPLAY);
  // A memory DC answers for the screen it was made from, not for the size of its own bitmap.
  HDC memory = CreateCompatibleDC(screen);
  EXPECT_EQ(GetDeviceCaps(memory, HORZRES), 1280);
  DeleteDC(memory);
  DeleteDC(screen);
  EXPECT_EQ(CreateDC("WINSPOOL", nullptr, nullptr, nullptr), nullptr);
}

TEST(Clipping, AClipRegionLimitsFillRect) {
  ImageDC d(20, 20);
  HRGN region = CreateEllipticRgn(0, 0, 20, 20);
  EXPECT_EQ(SelectClipRgn(d.dc, region), COMPLEXREGION);
  DeleteObject(region);  // the DC keeps its own copy
  HBRUSH red = CreateSolidBrush(kRed);
  const RECT all{0, 0, 20, 20};
  FillRect(d.dc, &all, red);
  EXPECT_EQ(d.At(10, 10), kRed);
  // The corners lie outside the ellipse although they are inside its bounding box, which
  // GetClipBox reports below.
  EXPECT_EQ(d.At(0, 0), kWhite);
  EXPECT_EQ(d.At(19, 19), kWhite);
  RECT box;
  EXPECT_EQ(GetClipBox(d.dc, &box), COMPLEXREGION);
  EXPECT_TRUE(SameRect(box, all));
  EXPECT_TRUE(PtVisible(d.dc, 10, 10));
  EXPECT_FALSE(PtVisible(d.dc, 0, 0));
  // Removing the clip: the whole surface again.
  EXPECT_EQ(SelectClipRgn(d.dc, nullptr), SIMPLEREGION);
  FillRect(d.dc, &all, red);
  EXPECT_EQ(d.Count(kRed), 400);
  DeleteObject(red);
}

TEST(Clipping, IntersectAndExcludeInLogicalUnits) {
  ImageDC d(20, 20);
  SetWindowOrgEx(d.dc, 10, 10, nullptr);
  // With the window origin at 10, this is device 0..10 in both directions, 100 pixels.
  EXPECT_EQ(IntersectClipRect(d.dc, 10, 10, 20, 20), SIMPLEREGION);
  EXPECT_EQ(ExcludeClipRect(d.dc, 12, 12, 14, 14), COMPLEXREGION);
  RECT box;
  GetClipBox(d.dc, &box);
  EXPECT_TRUE(SameRect(box, RECT{10, 10, 20, 20}));  // logical
  HBRUSH red = CreateSolidBrush(kRed);
  // Reaches past every edge of the surface, so the clip alone decides how many pixels turn red.
  const RECT all{0, 0, 40, 40};
  FillRect(d.dc, &all, red);
  EXPECT_EQ(d.Count(kRed), 100 - 4);
  // Device (2, 2) is logical (12, 12), the first pixel of the excluded 2 × 2 hole.
  EXPECT_EQ(d.At(2, 2), kWhite);
  EXPECT_EQ(IntersectClipRect(d.dc, 100, 100, 110, 110), NULLREGION);
  EXPECT_EQ(GetClipBox(d.dc, &box), NULLREGION);
  // An empty box comes back as all zeros, not shifted by the window origin to 10.
  EXPECT_TRUE(SameRect(box, RECT{}));
  const RECT any{10, 10, 20, 20};
  EXPECT_FALSE(RectVisible(d.dc, &any));
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  // 1 says that a clip region is set, even though it is empty by now; 0 would mean no clip at all.
  EXPECT_EQ(GetClipRgn(d.dc, copy), 1);
  DeleteObject(copy);
  DeleteObject(red);
}

TEST(Clipping, TheDeviceClipHoldsWhateverIsSelected) {
  // A paint DC: limited to the update region, whatever clip the drawing selects.
  ImageDC d(20, 20);
  const RECT update{0, 0, 10, 20};
  platform::gdi::SetDeviceClipRect(d.dc, &update);
  HRGN wide = CreateRectRgn(0, 0, 20, 20);
  SelectClipRgn(d.dc, wide);
  HBRUSH red = CreateSolidBrush(kRed);
  const RECT all{0, 0, 20, 20};
  FillRect(d.dc, &all, red);
  // The device clip and the selected region intersect: 10 × 20 pixels, although the region spans
  // all 20 columns.
  EXPECT_EQ(d.Count(kRed), 200);
  RECT box;
  GetClipBox(d.dc, &box);
  EXPECT_TRUE(SameRect(box, update));
  DeleteObject(wide);
  DeleteObject(red);
}

}  // namespace
