// The framework classes over the drawing calls, and the recording DC that code draws to like any
// other.
#include <gtest/gtest.h>

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_test_fixture.h"
#include "platform/gdi/image_dc.h"
#include "platform/gdi/object_table.h"
#include "platform/gdi/recording_dc.h"

namespace {

using platform::gdi::testing::ImageDC;

// What a feature might draw: it knows only CDC.
void DrawMarker(CDC& dc) {
  CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
  CBrush brush(RGB(0, 0, 255));
  // The wrapper that was selected before is kept so that it can go back at the end; the pen and
  // brush here live no longer than this function.
  CPen* oldPen = dc.SelectObject(&pen);
  CBrush* oldBrush = dc.SelectObject(&brush);
  // Right and bottom are left out, so the red outline runs over x 2 to 11 and y 2 to 7, with blue
  // inside it. The recording test reads (2, 2) for the pen and (5, 5) for the brush.
  dc.Rectangle(2, 2, 12, 8);
  dc.MoveTo(0, 10);
  dc.LineTo(14, 10);
  dc.SetBkMode(TRANSPARENT);
  dc.TextOut(1, 12, "A");
  // Both old objects go back before the locals are destroyed, so the DC is not left holding a
  // deleted pen or brush. The two calls also make the last two lines of the expected log.
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
}

TEST(FrameworkClasses, SelectObjectGivesBackThePreviousWrapper) {
  ImageDC d;
  CDC* dc = CDC::FromHandle(d.dc);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(CDC::FromHandle(d.dc), dc);  // one temporary per handle
  CPen red(PS_SOLID, 1, RGB(255, 0, 0));
  CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
  // No CPen was selected by the test yet, so the wrapper that comes back stands for the stock
  // black pen the DC started with.
  CPen* stock = dc->SelectObject(&red);
  ASSERT_NE(stock, nullptr);
  EXPECT_EQ(static_cast<HPEN>(*stock), GetStockObject(BLACK_PEN));
  EXPECT_EQ(dc->SelectObject(&blue), &red);  // the owning object, not a copy
  // Besides checking the result, this takes blue out of the DC before both pens go out of scope.
  EXPECT_EQ(dc->SelectObject(stock), &blue);
  EXPECT_EQ(CPen::FromHandle(red), &red);
  LOGPEN lp;
  red.GetLogPen(&lp);
  EXPECT_EQ(lp.lopnColor, RGB(255, 0, 0));
}

TEST(FrameworkClasses, ObjectsDeleteTheirHandles) {
  const std::size_t before = platform::gdi::ObjectTable::Instance().LiveCount();
  // Declared outside the block so that it can still be asked about once the pen that owned it is
  // gone.
  HPEN handle;
  {
    CPen pen(PS_DASH, 1, RGB(1, 1, 1));
    handle = pen;
    CBrush hatch(HS_CROSS, RGB(0, 0, 0));
    CFont font;
    EXPECT_TRUE(font.CreatePointFont(100, "Arial"));
    LOGFONT lf;
    font.GetLogFont(&lf);
    // The size is in tenths of a point: 100 is 10 points, and 10 * 96 / 72 = 13.3 rounds to 13.
    // The minus sign asks for an em height rather than a cell height.
    EXPECT_EQ(lf.lfHeight, -13);  // 10 points at 96 DPI
    CRgn a;
    CRgn b;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateEllipticRgn(0, 0, 10, 10);
    // The region is both target and first source. A square less its inscribed ellipse leaves four
    // separate corners, hence a complex region, and (0, 0) lies in one of them.
    EXPECT_EQ(a.CombineRgn(&a, &b, RGN_DIFF), COMPLEXREGION);
    EXPECT_TRUE(a.PtInRegion(0, 0));
    CDC memory;
    EXPECT_TRUE(memory.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    EXPECT_TRUE(bitmap.CreateBitmap(4, 4, 1, 32, nullptr));
    CBitmap* initial = memory.SelectObject(&bitmap);
    // The bitmap is declared after the DC and so is destroyed before it; it has to be out of the
    // DC by then.
    memory.SelectObject(initial);
    EXPECT_GT(platform::gdi::ObjectTable::Instance().LiveCount(), before);
  }
  EXPECT_EQ(GetObjectType(handle), 0u);
  // An equal count shows that the block leaked no object, whatever was alive when the test began.
  EXPECT_EQ(platform::gdi::ObjectTable::Instance().LiveCount(), before);
}

TEST(FrameworkClasses, FillSolidRectAndDraw3dRect) {
  ImageDC d(10, 10);
  CDC* dc = CDC::FromHandle(d.dc);
  const RECT r{1, 1, 4, 4};
  dc->FillSolidRect(&r, RGB(9, 8, 7));
  EXPECT_EQ(d.At(1, 1), RGB(9, 8, 7));
  // The rectangle ends before its right and bottom, so the fill covers 1 to 3 and (4, 4) keeps the
  // white ground.
  EXPECT_EQ(d.At(4, 4), RGB(255, 255, 255));
  EXPECT_EQ(dc->GetBkColor(), RGB(9, 8, 7));  // the framework leaves it set
  // The last two sizes are width and height: the frame covers 5 to 8, the first colour on the top
  // and left edges, the second on the bottom and right. (6, 6) is inside and stays untouched.
  dc->Draw3dRect(5, 5, 4, 4, RGB(255, 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(d.At(5, 5), RGB(255, 0, 0));
  EXPECT_EQ(d.At(8, 8), RGB(0, 0, 255));
  EXPECT_EQ(d.At(6, 6), RGB(255, 255, 255));
}

TEST(FrameworkClasses, ADcIsPrintingWhenItsCapabilitiesNameAPrinter) {
  ImageDC page(20, 20);
  CDC* dc = CDC::FromHandle(page.dc);
  EXPECT_FALSE(dc->IsPrinting());
  platform::gdi::DeviceCaps printer;
  printer.technology = DT_RASPRINTER;
  printer.dpiX = printer.dpiY = 600;
  ASSERT_TRUE(platform::gdi::SetDeviceCaps(page.dc, printer));
  EXPECT_TRUE(dc->IsPrinting());
  EXPECT_EQ(dc->GetDeviceCaps(LOGPIXELSX), 600);
  // It still draws on its image, pixel for pixel.
  dc->FillSolidRect(2, 2, 3, 3, RGB(255, 0, 0));
  EXPECT_EQ(page.At(3, 3), RGB(255, 0, 0));
}

TEST(RecordingDC, LogsWhatIsDrawnAndDrawsItToo) {
  CRecordingDC recording(32, 32);
  DrawMarker(recording);
  const std::vector<std::string> lines = platform::gdi::RecordedLines(recording);
  // A pen is logged as style, width and colour, a brush as style, colour and hatch. Blue is 255 <<
  // 16 = 16711680; the closing pair is the white brush (16777215) and black pen the DC began with.
  const std::vector<std::string> expected = {
      "SelectObject(0, 1, 255, pen)",
      "SelectObject(0, 16711680, 0, brush)",
      "Rectangle(2, 2, 12, 8)",
      "MoveToEx(0, 10)",
      "LineTo(14, 10)",
      "SetBkMode(1)",
      "TextOut(1, 12, \"A\")",
      "SelectObject(0, 16777215, 0, brush)",
      "SelectObject(0, 0, 0, pen)",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(recording.GetPixel(2, 2), RGB(255, 0, 0));
  EXPECT_EQ(recording.GetPixel(5, 5), RGB(0, 0, 255));

  // The same feature on a real DC draws the same pixels.
  ImageDC d(32, 32);
  DrawMarker(*CDC::FromHandle(d.dc));
  // The rows stop at 11, which takes in the rectangle and the line at y 10 but not the text, whose
  // top is at 12.
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 32; ++x) ASSERT_EQ(d.At(x, y), recording.GetPixel(x, y)) << x << "," << y;
  }
  platform::gdi::ClearRecordedCalls(recording);
  EXPECT_TRUE(platform::gdi::RecordedCalls(recording).empty());
  // Queries are not logged; the arguments of a call are kept as numbers.
  recording.GetTextExtent("Glider");
  recording.PatBlt(0, 0, 4, 4, WHITENESS);
  const auto calls = platform::gdi::RecordedCalls(recording);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].name, "PatBlt");
  // The raster operation follows x, y, width and height, so it is the argument at index 4.
  EXPECT_EQ(calls[0].args[4], static_cast<long long>(WHITENESS));
}

}  // namespace
