// Selection, saved states, stock objects and object lifetimes.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_test_fixture.h"
#include "platform/gdi/object_table.h"

namespace {

using platform::gdi::testing::ImageDC;

TEST(Selection, SelectObjectReturnsWhatItReplaced) {
  ImageDC d;
  // The DC starts with the stock pen, brush and font; each selection below must hand back the
  // handle it displaced.
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
  HFONT font = CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  EXPECT_EQ(SelectObject(d.dc, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(d.dc, brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(d.dc, font), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(GetCurrentObject(d.dc, OBJ_PEN), pen);
  // Replacing the three objects with stock ones drops their selection counts to zero, which lets
  // the deletions further down succeed.
  EXPECT_EQ(SelectObject(d.dc, GetStockObject(NULL_PEN)), pen);
  EXPECT_EQ(SelectObject(d.dc, GetStockObject(HOLLOW_BRUSH)), brush);
  EXPECT_EQ(SelectObject(d.dc, GetStockObject(DEFAULT_GUI_FONT)), font);
  // Unknown handles and handles of deleted objects are refused.
  EXPECT_EQ(SelectObject(d.dc, nullptr), nullptr);
  EXPECT_TRUE(DeleteObject(pen));
  // The handle's slot is empty now, so selecting, asking the type and deleting again all fail on
  // the lookup.
  EXPECT_EQ(SelectObject(d.dc, pen), nullptr);
  EXPECT_EQ(GetObjectType(pen), 0u);
  EXPECT_FALSE(DeleteObject(pen));
  DeleteObject(brush);
  DeleteObject(font);
}

TEST(Selection, SelectedObjectsAreNotDeleted) {
  ImageDC d;
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  SelectObject(d.dc, pen);
  // The refusal must leave the handle working, which the type check on the next line confirms.
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_EQ(GetObjectType(pen), OBJ_PEN);
  // Selecting another pen releases the last selection of this one, and the same DeleteObject call
  // now succeeds.
  SelectObject(d.dc, GetStockObject(BLACK_PEN));
  EXPECT_TRUE(DeleteObject(pen));
  // Stock objects survive DeleteObject.
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), OBJ_PEN);
}

TEST(Selection, StockObjectsDescribeThemselves) {
  // Pairs each stock index with the type its handle must report; a failing case prints the index.
  struct Case {
    int id;
    UINT type;
  };
  for (const Case& c : {Case{WHITE_BRUSH, OBJ_BRUSH}, Case{GRAY_BRUSH, OBJ_BRUSH}, Case{NULL_BRUSH, OBJ_BRUSH},
                        Case{BLACK_PEN, OBJ_PEN}, Case{WHITE_PEN, OBJ_PEN}, Case{NULL_PEN, OBJ_PEN},
                        Case{SYSTEM_FONT, OBJ_FONT}, Case{DEFAULT_GUI_FONT, OBJ_FONT}}) {
    EXPECT_EQ(GetObjectType(GetStockObject(c.id)), c.type) << c.id;
  }
  LOGBRUSH lb;
  ASSERT_EQ(GetObject(GetStockObject(GRAY_BRUSH), sizeof lb, &lb), static_cast<int>(sizeof lb));
  EXPECT_EQ(lb.lbColor, RGB(128, 128, 128));
  ASSERT_EQ(GetObject(GetStockObject(NULL_BRUSH), sizeof lb, &lb), static_cast<int>(sizeof lb));
  EXPECT_EQ(lb.lbStyle, BS_NULL);
  LOGPEN lp;
  GetObject(GetStockObject(WHITE_PEN), sizeof lp, &lp);
  EXPECT_EQ(lp.lopnColor, RGB(255, 255, 255));
  // Index 9 lies in the gap between NULL_PEN (8) and OEM_FIXED_FONT (10) and names no stock
  // object.
  EXPECT_EQ(GetStockObject(9), nullptr);
}

TEST(Selection, SaveAndRestoreStates) {
  ImageDC d;
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  // SaveDC returns the depth of the saved stack: level 1 holds the defaults, level 2 below holds
  // the changed pen, colour, origin and clip.
  const int first = SaveDC(d.dc);
  EXPECT_EQ(first, 1);
  SelectObject(d.dc, pen);
  SetTextColor(d.dc, RGB(9, 9, 9));
  SetWindowOrgEx(d.dc, 5, 5, nullptr);
  const RECT clip{0, 0, 4, 4};
  IntersectClipRect(d.dc, clip.left, clip.top, clip.right, clip.bottom);
  EXPECT_EQ(SaveDC(d.dc), 2);
  SetTextColor(d.dc, RGB(7, 7, 7));
  // A negative argument counts back from the newest state, so -1 pops level 2 and undoes only the
  // second colour change.
  EXPECT_TRUE(RestoreDC(d.dc, -1));
  EXPECT_EQ(GetTextColor(d.dc), RGB(9, 9, 9));
  // A positive argument names a level. Level 1 was saved before any change, so colour, pen, origin
  // and clip must all return to their defaults.
  EXPECT_TRUE(RestoreDC(d.dc, first));
  EXPECT_EQ(GetTextColor(d.dc), RGB(0, 0, 0));
  EXPECT_EQ(GetCurrentObject(d.dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  POINT org;
  GetWindowOrgEx(d.dc, &org);
  EXPECT_EQ(org.x, 0);
  RECT box;
  EXPECT_EQ(GetClipBox(d.dc, &box), SIMPLEREGION);
  // The 4 × 4 clip is gone and the box spans the whole surface, 32 pixels wide when the fixture is
  // given no size.
  EXPECT_EQ(box.right, 32);
  EXPECT_FALSE(RestoreDC(d.dc, 1));  // already gone
  // With no saved state left, a relative restore fails just as the absolute one does.
  EXPECT_FALSE(RestoreDC(d.dc, -1));
  EXPECT_TRUE(DeleteObject(pen));  // no saved state holds it any more
}

TEST(Bitmaps, CopiedPixelsAreSharedUntilEitherBitmapIsDrawnOn) {
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  HBITMAP source = CreateCompatibleBitmap(screen, 6, 4);
  HBITMAP target = CreateCompatibleBitmap(screen, 6, 4);
  HBITMAP smaller = CreateCompatibleBitmap(screen, 5, 4);
  HDC memory = CreateCompatibleDC(screen);
  // Kept so that it can be selected again: that takes the test bitmap out of the DC, and a bitmap
  // still selected cannot be deleted.
  HGDIOBJ initial = SelectObject(memory, source);
  SetPixel(memory, 1, 1, RGB(10, 20, 30));
  SelectObject(memory, initial);
  ASSERT_TRUE(CopyBitmapPixels(target, source));
  EXPECT_FALSE(CopyBitmapPixels(smaller, source)) << "another size";
  EXPECT_FALSE(CopyBitmapPixels(target, nullptr));
  // Drawing on the source leaves the copy as it was.
  SelectObject(memory, source);
  SetPixel(memory, 1, 1, RGB(200, 0, 0));
  SelectObject(memory, target);
  EXPECT_EQ(GetPixel(memory, 1, 1), RGB(10, 20, 30));
  SetPixel(memory, 2, 2, RGB(0, 0, 200));
  SelectObject(memory, source);
  // Pixel (3, 3) was never drawn on, so equality shows that the blue dot at (2, 2) stayed in the
  // copy.
  EXPECT_EQ(GetPixel(memory, 2, 2), GetPixel(memory, 3, 3)) << "nor drawing on the copy the source";
  SelectObject(memory, initial);
  DeleteDC(memory);
  DeleteDC(screen);
  // All three deletions succeed only if neither the copy nor the refused attempts left a selection
  // counted.
  for (HGDIOBJ o : {static_cast<HGDIOBJ>(source), static_cast<HGDIOBJ>(target), static_cast<HGDIOBJ>(smaller)})
    EXPECT_TRUE(DeleteObject(o));
}

// Large bitmaps' pixels serve again once deleted: a new bitmap is black all the same, and
// pixels a copy still shares serve no other bitmap.
TEST(Bitmaps, ANewBitmapIsBlackWhereADeletedOneWasDrawn) {
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  HDC memory = CreateCompatibleDC(screen);
  const RECT all{0, 0, 300, 300};
  HBITMAP drawn = CreateCompatibleBitmap(screen, 300, 300);
  HGDIOBJ initial = SelectObject(memory, drawn);
  // Painted white so that pixels reused without clearing would show up in the next bitmap.
  FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SelectObject(memory, initial);
  EXPECT_TRUE(DeleteObject(drawn));
  HBITMAP fresh = CreateCompatibleBitmap(screen, 300, 300);
  SelectObject(memory, fresh);
  // Both far corners and the centre, so that a clear that stops partway is noticed too.
  for (const POINT p : {POINT{0, 0}, POINT{150, 150}, POINT{299, 299}}) EXPECT_EQ(GetPixel(memory, p.x, p.y), RGB(0, 0, 0));
  // The copy shares the fresh bitmap's pixels when that is deleted; the next bitmap is its own.
  FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SelectObject(memory, initial);
  HBITMAP copy = CreateCompatibleBitmap(screen, 300, 300);
  ASSERT_TRUE(CopyBitmapPixels(copy, fresh));
  // The fresh bitmap's handle goes away while the copy still needs the pixels, the one moment when
  // reuse would be wrong.
  EXPECT_TRUE(DeleteObject(fresh));
  HBITMAP next = CreateCompatibleBitmap(screen, 300, 300);
  SelectObject(memory, next);
  // Had the new bitmap been given the shared pixels, it would read white here, or clearing them
  // would have blackened the copy checked next.
  EXPECT_EQ(GetPixel(memory, 150, 150), RGB(0, 0, 0));
  SelectObject(memory, copy);
  EXPECT_EQ(GetPixel(memory, 150, 150), RGB(255, 255, 255));
  SelectObject(memory, initial);
  DeleteDC(memory);
  DeleteDC(screen);
  EXPECT_TRUE(DeleteObject(next));
  EXPECT_TRUE(DeleteObject(copy));
}

TEST(Bitmaps, MemoryDCsAndCompatibleBitmaps) {
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  HDC memory = CreateCompatibleDC(screen);
  // A fresh memory DC holds a one-pixel monochrome bitmap, so bitmaps made for it are monochrome.
  BITMAP bm;
  HGDIOBJ initial = GetCurrentObject(memory, OBJ_BITMAP);
  GetObject(initial, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 1);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  HBITMAP mono = CreateCompatibleBitmap(memory, 9, 4);
  GetObject(mono, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  // Monochrome rows are padded to 16 bits: (9 + 15) / 16 × 2 = 2 bytes. The colour bitmap below
  // needs 9 × 4 = 36.
  EXPECT_EQ(bm.bmWidthBytes, 2);
  HBITMAP colour = CreateCompatibleBitmap(screen, 9, 4);
  GetObject(colour, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  EXPECT_EQ(bm.bmWidthBytes, 36);

  EXPECT_EQ(SelectObject(memory, colour), initial);
  // Same DC as for the monochrome bitmap above, but the depth follows the bitmap selected now, so
  // this one gets 32 bits.
  HBITMAP fromColour = CreateCompatibleBitmap(memory, 2, 2);
  GetObject(fromColour, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 32);

  // A bitmap goes into one DC at a time, and is not deleted while selected.
  HDC other = CreateCompatibleDC(nullptr);
  // The refusal must not disturb the first DC, which still returns the colour bitmap as its
  // current one two lines down.
  EXPECT_EQ(SelectObject(other, colour), nullptr);
  EXPECT_FALSE(DeleteObject(colour));
  EXPECT_EQ(SelectObject(memory, initial), colour);
  EXPECT_NE(SelectObject(other, colour), nullptr);
  // Deleted with the bitmap still selected: the DC must give up its selection when it goes, or the
  // next deletion would fail.
  DeleteDC(other);
  EXPECT_TRUE(DeleteObject(colour));               // freed with the DC that held it
  EXPECT_EQ(SelectObject(screen, mono), nullptr);  // only memory DCs take bitmaps
  for (HGDIOBJ o : {static_cast<HGDIOBJ>(mono), static_cast<HGDIOBJ>(fromColour)}) EXPECT_TRUE(DeleteObject(o));
  EXPECT_TRUE(DeleteDC(memory));
  // The first call took the handle out of use, so a second one reports failure.
  EXPECT_FALSE(DeleteDC(memory));
  DeleteDC(screen);
}

TEST(Bitmaps, BitsRoundTripInWindowsRowLayout) {
  // 9 × 2 monochrome: rows of 2 bytes, leftmost pixel in the top bit, 1 for white.
  const BYTE bits[] = {0xA5, 0x80, 0x00, 0x00};
  // 0xA5 is 1010 0101, so pixels 0, 2, 5 and 7 are white; the top bit of 0x80 is the ninth pixel,
  // and the second row is all black.
  HBITMAP mono = CreateBitmap(9, 2, 1, 1, bits);
  BYTE back[4] = {};
  EXPECT_EQ(GetBitmapBits(mono, sizeof back, back), 4);
  EXPECT_EQ(back[0], 0xA5);
  EXPECT_EQ(back[1], 0x80);
  HDC memory = CreateCompatibleDC(nullptr);
  SelectObject(memory, mono);
  EXPECT_EQ(GetPixel(memory, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(memory, 1, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(memory, 8, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(memory, 8, 1), RGB(0, 0, 0));
  DeleteDC(memory);
  DeleteObject(mono);

  // Every byte value, then a ragged end of five pixels (the padding reads back as 0).
  constexpr int kWidth = 256 * 8 + 5;
  // kWidth is 2053, so a row takes (2053 + 15) / 16 × 2 = 258 bytes: 256 full ones, one for the
  // last five pixels and one of padding.
  constexpr int kRowBytes = (kWidth + 15) / 16 * 2;
  std::vector<BYTE> all(kRowBytes, 0);
  for (int b = 0; b < 256; ++b) all[b] = static_cast<BYTE>(b);
  // 1101 1000: the five pixels are 1, 1, 0, 1, 1 and the three unused bits are already 0, so the
  // row can be compared whole.
  all[256] = 0xD8;
  HBITMAP wide = CreateBitmap(kWidth, 1, 1, 1, all.data());
  // Filled with a value other than 0, so that padding left unwritten by GetBitmapBits shows as a
  // difference.
  std::vector<BYTE> wideBack(kRowBytes, 0xEE);
  EXPECT_EQ(GetBitmapBits(wide, kRowBytes, wideBack.data()), kRowBytes);
  EXPECT_EQ(wideBack, all);
  memory = CreateCompatibleDC(nullptr);
  SelectObject(memory, wide);
  // Byte b starts at pixel 8 × b and holds the value b, so pixel 8 × 0xA5 is the top bit of 0xA5.
  EXPECT_EQ(GetPixel(memory, 8 * 0xA5, 0), RGB(255, 255, 255));  // 1010 0101
  EXPECT_EQ(GetPixel(memory, 8 * 0xA5 + 1, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(memory, 8 * 0xA5 + 7, 0), RGB(255, 255, 255));
  // Pixel 2051 is the fourth of the ragged end and white; pixel 2050, the third, is its only black
  // one.
  EXPECT_EQ(GetPixel(memory, kWidth - 2, 0), RGB(255, 255, 255));  // 1101 1
  EXPECT_EQ(GetPixel(memory, kWidth - 3, 0), RGB(0, 0, 0));
  DeleteDC(memory);
  DeleteObject(wide);

  // Rows of several lengths round trip, whether their whole bytes pair up or one is left over.
  for (const int width : {8, 16, 24, 29, 40, 47}) {
    // Width 24 fills 3 bytes of a 4-byte row and leaves one of padding; width 29 uses all 4, the
    // last only in part.
    const int rowBytes = (width + 15) / 16 * 2;
    std::vector<BYTE> rows(static_cast<std::size_t>(rowBytes) * 3, 0);
    for (int y = 0; y < 3; ++y) {
      BYTE* row = rows.data() + static_cast<std::ptrdiff_t>(y) * rowBytes;
      // The pattern varies with row and byte, so swapped rows or bytes cannot pass. Padding bytes
      // are not touched and stay 0.
      for (int b = 0; b < (width + 7) / 8; ++b) row[b] = static_cast<BYTE>(y * 91 + b * 37 + 11);
      // The bits past the last pixel are not kept.
      if (width % 8) row[width / 8] &= static_cast<BYTE>(0xFF00 >> (width % 8));
    }
    // The partial byte has been masked by now: for width 29, 0xFF00 >> 5 is 0x07F8, whose low byte
    // 0xF8 keeps the top five bits.
    HBITMAP ragged = CreateBitmap(width, 3, 1, 1, rows.data());
    std::vector<BYTE> read(rows.size(), 0xEE);
    EXPECT_EQ(GetBitmapBits(ragged, static_cast<LONG>(read.size()), read.data()), static_cast<LONG>(rows.size()));
    EXPECT_EQ(read, rows) << width;
    DeleteObject(ragged);
  }

  // These pixels hold red in bits 16 to 23, the reverse of COLORREF: 0x00445566 reads back as
  // RGB(0x44, 0x55, 0x66).
  const DWORD pixels[] = {0x00112233, 0x00445566};
  HBITMAP colour = CreateBitmap(2, 1, 1, 32, pixels);
  DWORD out[2] = {};
  EXPECT_EQ(GetBitmapBits(colour, sizeof out, out), 8);
  // Only the three colour bytes are compared; the test makes no demand on the top one.
  EXPECT_EQ(out[0] & 0xFFFFFF, 0x112233u);
  memory = CreateCompatibleDC(nullptr);
  SelectObject(memory, colour);
  EXPECT_EQ(GetPixel(memory, 1, 0), RGB(0x44, 0x55, 0x66));
  DeleteDC(memory);
  DeleteObject(colour);
  // Ten thousand million pixels: the request must end in a null handle, not in a crash.
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, 100000, 100000), nullptr);
}

TEST(Objects, HandlesAreSafeAcrossThreads) {
  // Two drawing threads make, select and delete objects while the other does the same.
  const std::size_t before = platform::gdi::ObjectTable::Instance().LiveCount();
  // Each pass checks its own pixels and deletions, so a handle that resolved to the other thread's
  // object would show as a wrong colour or a failed delete.
  auto work = [] {
    for (int i = 0; i < 200; ++i) {
      HDC dc = CreateCompatibleDC(nullptr);
      HBITMAP bitmap = CreateBitmap(16, 16, 1, 32, nullptr);
      HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
      // The red value is the pass number, at most 199, so it fits a colour byte and differs from
      // pass to pass.
      HPEN pen = CreatePen(PS_SOLID, 1, RGB(i, 0, 0));
      HGDIOBJ oldPen = SelectObject(dc, pen);
      MoveToEx(dc, 0, i % 16, nullptr);
      // The end point is left out, so the line covers columns 0 to 15, the full width of the
      // bitmap.
      LineTo(dc, 16, i % 16);
      EXPECT_EQ(GetPixel(dc, 3, i % 16), RGB(i, 0, 0));
      // Pen and bitmap have to leave the DC first; DeleteObject refuses an object that is still
      // selected.
      SelectObject(dc, oldPen);
      SelectObject(dc, oldBitmap);
      EXPECT_TRUE(DeleteObject(pen));
      EXPECT_TRUE(DeleteDC(dc));
      EXPECT_TRUE(DeleteObject(bitmap));
    }
  };
  std::thread a(work);
  std::thread b(work);
  a.join();
  b.join();
  // Read after both joins, when no thread changes the table. Stock objects are not counted, so any
  // made along the way cannot upset the comparison.
  EXPECT_EQ(platform::gdi::ObjectTable::Instance().LiveCount(), before);
}

}  // namespace
