// Fonts, text metrics and text output. Glyph shapes differ from Windows: these tests check
// sizes, positions and colours, never whole images against it (only against Qt's own drawing).
#include <gtest/gtest.h>

#include <QPainter>
#include <QTextLayout>

#include <cstdint>
#include <cstring>

#include "platform/core/last_error.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_test_fixture.h"
#include "platform/gdi/glyph_coverage.h"
#include "platform/gdi/text_advances.h"
#include "platform/gdi/text_stamp.h"

namespace {

using platform::gdi::testing::ImageDC;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

HFONT MakeFont(int height, const char* face = "Arial", int weight = FW_NORMAL, int escapement = 0) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfEscapement = escapement;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

// Selects a font for the life of the object.
struct WithFont {
  WithFont(HDC dc, HFONT font) : dc(dc), font(font), old(SelectObject(dc, font)) {}
  ~WithFont() {
    SelectObject(dc, old);
    DeleteObject(font);
  }
  HDC dc;
  HFONT font;
  HGDIOBJ old;
};

TEST(Text, SettersReturnThePreviousValue) {
  ImageDC d;
  EXPECT_EQ(SetTextAlign(d.dc, TA_RIGHT | TA_BASELINE), TA_LEFT | TA_TOP);
  EXPECT_EQ(SetTextAlign(d.dc, TA_CENTER), TA_RIGHT | TA_BASELINE);
  EXPECT_EQ(SetBkMode(d.dc, TRANSPARENT), OPAQUE);
  EXPECT_EQ(SetBkMode(d.dc, OPAQUE), TRANSPARENT);
  EXPECT_EQ(SetBkMode(d.dc, 7), 0);
  EXPECT_EQ(SetTextColor(d.dc, RGB(1, 2, 3)), kBlack);
  EXPECT_EQ(SetBkColor(d.dc, RGB(4, 5, 6)), kWhite);
  EXPECT_EQ(SetTextCharacterExtra(d.dc, 3), 0);
  EXPECT_EQ(SetTextCharacterExtra(d.dc, 0), 3);
  EXPECT_EQ(SetROP2(d.dc, R2_NOTXORPEN), R2_COPYPEN);
  EXPECT_EQ(SetPolyFillMode(d.dc, WINDING), ALTERNATE);
  EXPECT_EQ(SetStretchBltMode(d.dc, COLORONCOLOR), BLACKONWHITE);
}

TEST(Fonts, FacesMapToInstalledFreeFaces) {
  EXPECT_EQ(platform::gdi::FamilyForFace("Arial", 0), "Liberation Sans");
  EXPECT_EQ(platform::gdi::FamilyForFace("arial", 0), "Liberation Sans");
  EXPECT_EQ(platform::gdi::FamilyForFace("Trebuchet MS", 0), "DejaVu Sans");
  EXPECT_EQ(platform::gdi::FamilyForFace("Courier New", 0), "Liberation Mono");
  EXPECT_EQ(platform::gdi::FamilyForFace("No Such Face", 0), "Liberation Sans");
  EXPECT_EQ(platform::gdi::FamilyForFace("", FF_ROMAN), "Liberation Serif");
}

TEST(Fonts, HeightsFollowTheLogfontSign) {
  ImageDC d;
  // Negative: the character (em) height; the cell is taller by the internal leading.
  for (int em : {8, 11, 13, 16, 24, 96, 160}) {
    WithFont f(d.dc, MakeFont(-em));
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(d.dc, &tm));
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, em);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GT(tm.tmAveCharWidth, 0);
  }
  // Positive: the cell height, within the tolerances callers check against.
  for (int cell : {10, 13, 16, 20, 27, 40, 80, 104, 160, 216, 320}) {
    WithFont f(d.dc, MakeFont(cell));
    TEXTMETRIC tm;
    GetTextMetrics(d.dc, &tm);
    const int tolerance = cell <= 20 ? 1 : cell <= 100 ? 2 : cell <= 200 ? 4 : cell <= 300 ? 6 : 8;
    EXPECT_NEAR(tm.tmHeight, cell, tolerance) << cell;
  }
  WithFont bold(d.dc, MakeFont(-13, "Arial", FW_BOLD));
  TEXTMETRIC tm;
  GetTextMetrics(d.dc, &tm);
  EXPECT_EQ(tm.tmWeight, FW_BOLD);
  char face[LF_FACESIZE];
  EXPECT_EQ(GetTextFace(d.dc, LF_FACESIZE, face), 5);
  EXPECT_STREQ(face, "Arial");
}

TEST(Text, ExtentsGrowWithCharacterExtra) {
  ImageDC d;
  WithFont f(d.dc, MakeFont(-13));
  SIZE plain;
  ASSERT_TRUE(GetTextExtentPoint32(d.dc, "Glider", 6, &plain));
  TEXTMETRIC tm;
  GetTextMetrics(d.dc, &tm);
  EXPECT_EQ(plain.cy, tm.tmHeight);
  EXPECT_GT(plain.cx, 6 * 3);
  SetTextCharacterExtra(d.dc, 2);
  SIZE spaced;
  GetTextExtentPoint32(d.dc, "Glider", 6, &spaced);
  EXPECT_EQ(spaced.cx, plain.cx + 12);
  SIZE none;
  GetTextExtentPoint32(d.dc, "", 0, &none);
  EXPECT_EQ(none.cx, 0);
  // The count is in bytes of UTF-8: "é" is two bytes and one character.
  SetTextCharacterExtra(d.dc, 0);
  SIZE accented;
  SIZE plainE;
  GetTextExtentPoint32(d.dc, "\xC3\xA9", 2, &accented);
  GetTextExtentPoint32(d.dc, "e", 1, &plainE);
  EXPECT_EQ(accented.cx, plainE.cx);
}

// Texts are drawn from glyphs kept per font, spacing and text: each call, spaced or not, in
// whichever order, underlined or aliased, paints what Qt's drawText paints with the same font
// and letter spacing.
TEST(Text, KeptGlyphsPaintAsDrawTextWithAndWithoutSpacing) {
  for (const int look : {0, 1, 2}) {
  LOGFONT lf;
  lf.lfHeight = -15;
  lf.lfUnderline = look == 1;
  lf.lfQuality = look == 2 ? NONANTIALIASED_QUALITY : DEFAULT_QUALITY;
  std::strncpy(lf.lfFaceName, "Arial", LF_FACESIZE - 1);
  const auto realised = platform::gdi::Font(lf).Realise(1, 1, look == 2);
  for (const int extra : {3, 0, 3, 1, 0}) {
    for (const bool boxed : {false, true}) {
      SCOPED_TRACE(testing::Message() << "look " << look << ", extra " << extra << (boxed ? ", DrawText" : ", TextOut"));
      ImageDC d(160, 30);
      WithFont f(d.dc, CreateFontIndirect(&lf));
      SetBkMode(d.dc, TRANSPARENT);
      SetTextCharacterExtra(d.dc, extra);
      if (boxed) {
        RECT box{5, 4, 155, 26};
        DrawText(d.dc, "Ridge W 1500", -1, &box, DT_SINGLELINE | DT_NOPREFIX);
      } else {
        TextOut(d.dc, 5, 4, "Ridge W 1500", 12);
      }
      QImage expected(160, 30, QImage::Format_ARGB32_Premultiplied);
      expected.fill(0xFFFFFFFFu);
      QPainter painter(&expected);
      QFont font = realised->MakeQFont();
      if (extra != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, extra);
      painter.setFont(font);
      painter.setPen(QColor(0, 0, 0));
      painter.drawText(QPointF(5, 4 + realised->metrics.tmAscent), QStringLiteral("Ridge W 1500"));
      painter.end();
      EXPECT_TRUE(d.image == expected);
    }
  }
  }
}

// Texts laid from their kept coverage paint what Qt's painter paints with the clip: on both
// 32-bit formats, spaced or not, in a clip of two rectangles, drawn twice over.
TEST(Text, KeptCoveragePaintsAsThePainterInEveryClip) {
  LOGFONT lf;
  lf.lfHeight = -17;
  std::strncpy(lf.lfFaceName, "Arial", LF_FACESIZE - 1);
  const auto realised = platform::gdi::Font(lf).Realise(1, 1, false);
  for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
    for (const int extra : {0, 2}) {
      for (const bool boxed : {false, true}) {
        for (const QString& text : {QStringLiteral("Ridge W 1500"), QStringLiteral("AVAWWM")}) {
          SCOPED_TRACE(testing::Message() << "format " << format << ", extra " << extra
                                          << (boxed ? ", DrawText, " : ", TextOut, ") << text.toStdString());
          ImageDC d(160, 30, RGB(90, 140, 90), format);
          WithFont f(d.dc, CreateFontIndirect(&lf));
          SetBkMode(d.dc, TRANSPARENT);
          SetTextCharacterExtra(d.dc, extra);
          SetTextColor(d.dc, RGB(250, 240, 20));
          const HRGN two = CreateRectRgn(0, 0, 40, 30);
          const HRGN right = CreateRectRgn(60, 8, 160, 30);
          CombineRgn(two, two, right, RGN_OR);
          SelectClipRgn(d.dc, two);
          DeleteObject(right);
          DeleteObject(two);
          const QByteArray bytes = text.toUtf8();
          for (int pass = 0; pass < 2; ++pass) {  // the second from the kept coverage
            if (boxed) {
              RECT box{5, 4, 155, 26};
              DrawText(d.dc, bytes.constData(), -1, &box, DT_SINGLELINE | DT_NOPREFIX);
            } else {
              TextOut(d.dc, 5, 4, bytes.constData(), static_cast<int>(bytes.size()));
            }
          }
          QImage expected(160, 30, format);
          expected.fill(QColor(90, 140, 90));
          QPainter painter(&expected);
          painter.setClipRegion(QRegion(0, 0, 40, 30).united(QRegion(60, 8, 100, 22)));
          QFont font = realised->MakeQFont();
          if (extra != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, extra);
          painter.setFont(font);
          painter.setPen(QColor(250, 240, 20));
          for (int pass = 0; pass < 2; ++pass) painter.drawText(QPointF(5, 4 + realised->metrics.tmAscent), text);
          painter.end();
          EXPECT_TRUE(d.image == expected);
        }
      }
    }
  }
}

// Qt blends each glyph on its own: kept coverage lays glyphs that share pixels in turn, and
// paints what the glyph runs paint, spaced apart or into each other.
TEST(Text, KeptCoverageLaysTheGlyphsInTurn) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(17);
  font.setKerning(false);
  for (const int spacing : {0, -6}) {
    SCOPED_TRACE(testing::Message() << "spacing " << spacing);
    QFont spaced = font;
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    QTextLayout layout(QStringLiteral("Ridge AVAWWM 1500"), spaced);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const platform::gdi::TextGlyphRuns glyphs{layout.glyphRuns(), line.ascent(), nullptr};
    const platform::gdi::TextStamp stamp(glyphs);
    ASSERT_TRUE(stamp.Usable());
    QImage drawn(200, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 200; ++x) drawn.setPixel(x, y, qRgb(x, 255 - y * 8, (x * y) & 255));
    }
    QImage laid = drawn;
    {
      QPainter painter(&drawn);
      painter.setPen(QColor(40, 20, 200));
      for (const QGlyphRun& run : glyphs.runs) painter.drawGlyphRun(QPointF(3, 22 - glyphs.ascent), run);
    }
    stamp.Paint(laid, QRect(0, 0, 200, 30), 3, 22, qRgb(40, 20, 200));
    EXPECT_TRUE(drawn == laid);
  }
  EXPECT_FALSE(platform::gdi::TextStamp(platform::gdi::TextGlyphRuns{}).Usable());
  EXPECT_FALSE(platform::gdi::TextStamp::Takes(QImage(4, 4, QImage::Format_Grayscale8)));
}

// A label made of glyphs the thread has drawn before is stamped from their kept coverage, not
// drawn again, and paints what its glyph runs paint, at any size and spacing.
TEST(Text, KeptGlyphsStampWhatTheGlyphRunsPaint) {
  for (const int size : {9, 13, 17}) {
    for (const int spacing : {0, 1, -2}) {
      for (const QString& text : {QStringLiteral("W71999"), QStringLiteral("Strip 3599"), QStringLiteral("gjq AVA")}) {
        SCOPED_TRACE(testing::Message() << "size " << size << " spacing " << spacing << " " << text.toStdString());
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(size);
        font.setKerning(false);
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        QTextLayout layout(text, font);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        const platform::gdi::TextGlyphRuns glyphs{layout.glyphRuns(), line.ascent(), nullptr};
        const platform::gdi::TextStamp first(glyphs);
        const std::uint64_t drawn = platform::gdi::DrawnGlyphs();
        const platform::gdi::TextStamp again(glyphs);
        EXPECT_EQ(platform::gdi::DrawnGlyphs(), drawn);
        ASSERT_TRUE(again.Usable());
        QImage expected(120, 30, QImage::Format_RGB32);
        for (int y = 0; y < 30; ++y) {
          for (int x = 0; x < 120; ++x) expected.setPixel(x, y, qRgb(x * 2, 255 - y * 8, (x * y) & 255));
        }
        QImage laid = expected;
        {
          QPainter painter(&expected);
          painter.setPen(QColor(10, 90, 30));
          for (const QGlyphRun& run : glyphs.runs) painter.drawGlyphRun(QPointF(4, 21 - glyphs.ascent), run);
        }
        again.Paint(laid, laid.rect(), 4, 21, qRgb(10, 90, 30));
        EXPECT_TRUE(laid == expected);
      }
    }
  }
}

TEST(Text, TextOutHonoursTheAlignment) {
  ImageDC d(120, 60);
  WithFont f(d.dc, MakeFont(-16));
  TEXTMETRIC tm;
  GetTextMetrics(d.dc, &tm);
  SIZE size;
  GetTextExtentPoint32(d.dc, "HHH", 3, &size);

  // Opaque background: the cell is painted in the background colour.
  SetBkColor(d.dc, RGB(0, 0, 255));
  TextOut(d.dc, 10, 5, "HHH", 3);
  EXPECT_EQ(d.At(10, 5), RGB(0, 0, 255));
  EXPECT_EQ(d.At(10 + size.cx - 1, 5 + tm.tmHeight - 1), RGB(0, 0, 255));
  EXPECT_EQ(d.At(10 + size.cx, 5), kWhite);
  EXPECT_EQ(d.At(9, 5), kWhite);

  // Right and baseline: the text ends at x and stands on y.
  ImageDC r(120, 60);
  WithFont f2(r.dc, MakeFont(-16));
  SetBkMode(r.dc, TRANSPARENT);
  SetTextAlign(r.dc, TA_RIGHT | TA_BASELINE);
  TextOut(r.dc, 100, 40, "HHH", 3);
  const RECT ink = r.InkBox(kWhite);
  EXPECT_LE(ink.right, 100);
  EXPECT_GE(ink.right, 100 - 4);
  EXPECT_LE(ink.bottom, 41);
  EXPECT_GE(ink.bottom, 39);
  EXPECT_NEAR(ink.top, 40 - 12, 2);  // capital height of a 16-pixel em

  // Centre and update the current position.
  ImageDC c(120, 60);
  WithFont f3(c.dc, MakeFont(-16));
  SetBkMode(c.dc, TRANSPARENT);
  SetTextAlign(c.dc, TA_CENTER);
  TextOut(c.dc, 60, 10, "HHH", 3);
  const RECT centred = c.InkBox(kWhite);
  EXPECT_NEAR((centred.left + centred.right) / 2, 60, 2);
  SetTextAlign(c.dc, TA_UPDATECP);
  MoveToEx(c.dc, 5, 30, nullptr);
  TextOut(c.dc, 0, 0, "HHH", 3);
  POINT cp;
  GetCurrentPositionEx(c.dc, &cp);
  EXPECT_EQ(cp.x, 5 + size.cx);
  EXPECT_EQ(cp.y, 30);
}

TEST(Text, EscapementTurnsTheText) {
  ImageDC d(80, 120);
  WithFont f(d.dc, MakeFont(-16, "Arial", FW_NORMAL, 900));  // a quarter turn, reading upwards
  SetBkMode(d.dc, TRANSPARENT);
  TextOut(d.dc, 20, 100, "HHHHH", 5);
  const RECT ink = d.InkBox(kWhite);
  EXPECT_GT(ink.bottom - ink.top, ink.right - ink.left);
  EXPECT_LE(ink.bottom, 101);
  EXPECT_GE(ink.left, 19);
}

TEST(Text, MonochromeTextIsAliased) {
  ImageDC d(60, 30, kWhite, QImage::Format_Grayscale8);
  WithFont f(d.dc, MakeFont(-20));
  SetBkMode(d.dc, TRANSPARENT);
  SetTextColor(d.dc, RGB(200, 0, 0));  // dark red shows as black
  TextOut(d.dc, 2, 2, "Wg", 2);
  int black = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 60; ++x) {
      const uchar v = d.image.constScanLine(y)[x];
      ASSERT_TRUE(v == 0 || v == 255);
      black += v == 0;
    }
  }
  EXPECT_GT(black, 20);
}

TEST(DrawText, EndEllipsisFitsTheRectangle) {
  ImageDC d(200, 40);
  WithFont f(d.dc, MakeFont(-13));
  SetBkMode(d.dc, TRANSPARENT);
  const char* text = "A rather long waypoint description that cannot fit";
  RECT r{10, 5, 90, 25};
  const int height = DrawText(d.dc, text, -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  EXPECT_GT(height, 0);
  const RECT ink = d.InkBox(kWhite);
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.right, 90);
  EXPECT_GT(ink.right, 60);  // the shortened text still fills most of the width
  // Without the ellipsis the text is cut by the rectangle instead.
  ImageDC c(200, 40);
  WithFont f2(c.dc, MakeFont(-13));
  DrawText(c.dc, text, -1, &r, DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_LE(c.InkBox(kWhite).right, 90);
}

TEST(DrawText, CalcRectMeasuresWithoutDrawing) {
  ImageDC d(200, 100);
  WithFont f(d.dc, MakeFont(-13));
  TEXTMETRIC tm;
  GetTextMetrics(d.dc, &tm);
  SIZE size;
  GetTextExtentPoint32(d.dc, "Thermal", 7, &size);
  RECT r{5, 5, 6, 6};
  EXPECT_EQ(DrawText(d.dc, "Thermal", -1, &r, DT_CALCRECT | DT_SINGLELINE), tm.tmHeight);
  EXPECT_EQ(r.right, 5 + size.cx);
  EXPECT_EQ(r.bottom, 5 + tm.tmHeight);
  EXPECT_EQ(d.Count(kWhite), 200 * 100);
  // Two lines: the widest line and both heights.
  RECT two{0, 0, 1, 1};
  DrawText(d.dc, "Lift\nThermal", -1, &two, DT_CALCRECT);
  EXPECT_EQ(two.right, size.cx);
  EXPECT_EQ(two.bottom, 2 * tm.tmHeight);
  // A prefix character takes no room; "&&" is one ampersand.
  RECT prefixed{0, 0, 1, 1};
  DrawText(d.dc, "&Thermal", -1, &prefixed, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(prefixed.right, size.cx);
  RECT literal{0, 0, 1, 1};
  DrawText(d.dc, "&Thermal", -1, &literal, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_GT(literal.right, size.cx);
  // In a y-up mapping the rectangle grows downwards: its height is negative.
  SetMapMode(d.dc, MM_LOMETRIC);
  RECT metric{0, 0, 1, 1};
  const int h = DrawText(d.dc, "Thermal", -1, &metric, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_GT(h, 0);
  EXPECT_EQ(metric.bottom, -h);
  // Font heights are logical units too: 4.2 mm of character height.
  WithFont metricFont(d.dc, MakeFont(-42));
  TEXTMETRIC logical;
  GetTextMetrics(d.dc, &logical);
  EXPECT_NEAR(logical.tmHeight - logical.tmInternalLeading, 42, 3);
}

TEST(DrawText, CentresInTheRectangleAndUnderlinesThePrefix) {
  ImageDC d(100, 40);
  WithFont f(d.dc, MakeFont(-16));
  SetBkMode(d.dc, TRANSPARENT);
  RECT r{0, 0, 100, 40};
  DrawText(d.dc, "HHH", -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  const RECT ink = d.InkBox(kWhite);
  EXPECT_NEAR((ink.left + ink.right) / 2, 50, 2);
  EXPECT_NEAR((ink.top + ink.bottom) / 2, 20, 3);

  // The prefixed letter gets a line under it, below the baseline.
  ImageDC u(100, 40);
  WithFont fu(u.dc, MakeFont(-16));
  SetBkMode(u.dc, TRANSPARENT);
  RECT ru{0, 0, 100, 40};
  DrawText(u.dc, "&HHH", -1, &ru, DT_SINGLELINE);
  ImageDC p(100, 40);
  WithFont fp(p.dc, MakeFont(-16));
  SetBkMode(p.dc, TRANSPARENT);
  DrawText(p.dc, "HHH", -1, &ru, DT_SINGLELINE);
  EXPECT_GT(u.InkBox(kWhite).bottom, p.InkBox(kWhite).bottom);
  ImageDC hidden(100, 40);
  WithFont fh(hidden.dc, MakeFont(-16));
  SetBkMode(hidden.dc, TRANSPARENT);
  DrawText(hidden.dc, "&HHH", -1, &ru, DT_SINGLELINE | DT_HIDEPREFIX);
  EXPECT_EQ(hidden.image, p.image);
}

// The shadowed text in one call paints what the shadow drawn twice through a moved window
// origin and the text over it paint: clipped, spaced, opaque, on several lines with a prefix,
// and in a mapping mode whose rounding can move the rectangle's edges apart.
TEST(DrawText, AShadowInOneCallPaintsAsThreeCalls) {
  struct Case {
    const char* text;
    UINT format;
    int extra;
    int bkMode;
    int mapMode;
    bool clipped;
  };
  const Case cases[] = {
      {"Ridge W 1500", DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX, 0, TRANSPARENT, MM_TEXT, false},
      {"Ridge W 1500", DT_SINGLELINE | DT_RIGHT | DT_BOTTOM | DT_NOPREFIX, 2, TRANSPARENT, MM_TEXT, true},
      {"Lift\n&Sink", DT_LEFT, 0, OPAQUE, MM_TEXT, false},
      {"Thermal", DT_SINGLELINE | DT_CENTER | DT_END_ELLIPSIS, 1, TRANSPARENT, MM_TEXT, true},
      {"Wave 7", DT_SINGLELINE | DT_CENTER | DT_VCENTER, 1, TRANSPARENT, MM_ANISOTROPIC, false},
  };
  for (const Case& c : cases) {
    for (const int offset : {1, 2}) {
      SCOPED_TRACE(testing::Message() << c.text << ", format " << c.format << ", offset " << offset);
      ImageDC one(140, 60, RGB(90, 140, 90)), three(140, 60, RGB(90, 140, 90));
      for (ImageDC* d : {&one, &three}) {
        SelectObject(d->dc, MakeFont(-15));
        SetBkMode(d->dc, c.bkMode);
        SetBkColor(d->dc, RGB(200, 220, 240));
        SetTextCharacterExtra(d->dc, c.extra);
        SetTextColor(d->dc, RGB(20, 30, 120));
        if (c.mapMode == MM_ANISOTROPIC) {
          SetMapMode(d->dc, MM_ANISOTROPIC);
          SetWindowExtEx(d->dc, 3, 3, nullptr);
          SetViewportExtEx(d->dc, 2, 2, nullptr);
          SetWindowOrgEx(d->dc, 5, 5, nullptr);
        }
        if (c.clipped) IntersectClipRect(d->dc, 10, 10, 90, 40);
      }
      RECT r1{6, 5, 131, 45}, r3 = r1;
      const int drawn = DrawShadowedText(one.dc, c.text, -1, &r1, c.format, RGB(255, 255, 255), offset);
      POINT origin;
      GetWindowOrgEx(three.dc, &origin);
      SetTextColor(three.dc, RGB(255, 255, 255));
      SetWindowOrgEx(three.dc, origin.x - offset, origin.y, nullptr);
      DrawText(three.dc, c.text, -1, &r3, c.format);
      SetWindowOrgEx(three.dc, origin.x - offset, origin.y - offset, nullptr);
      DrawText(three.dc, c.text, -1, &r3, c.format);
      SetWindowOrgEx(three.dc, origin.x, origin.y, nullptr);
      SetTextColor(three.dc, RGB(20, 30, 120));
      EXPECT_EQ(drawn, DrawText(three.dc, c.text, -1, &r3, c.format));
      EXPECT_TRUE(one.SamePixels(three));
      // An opaque text's background covers its shadow but for the offset's edge.
      if (c.bkMode == TRANSPARENT && c.mapMode == MM_TEXT) {
        EXPECT_GT(one.Count(RGB(255, 255, 255)), 0);
      }
      EXPECT_GT(one.Count(RGB(20, 30, 120)), 0);
      POINT after;
      GetWindowOrgEx(one.dc, &after);
      EXPECT_EQ(after.x, origin.x);
      EXPECT_EQ(after.y, origin.y);
      EXPECT_EQ(GetTextColor(one.dc), RGB(20, 30, 120));
      DeleteObject(SelectObject(one.dc, GetStockObject(SYSTEM_FONT)));
      DeleteObject(SelectObject(three.dc, GetStockObject(SYSTEM_FONT)));
    }
  }
}

}  // namespace

namespace {

// Lines of a wrapped DrawText in the DC's current mode: the height it gives back and the
// rectangle it measures from (0, 0) at the given width.
struct Wrapped {
  int height;
  RECT rect;
};

Wrapped MeasureWrapped(HDC dc, const char* text, int width, UINT extra = 0) {
  RECT r{0, 0, width, 0};
  const int h = DrawText(dc, text, -1, &r, DT_CALCRECT | DT_WORDBREAK | extra);
  return {h, r};
}

}  // namespace

TEST(DrawText, WrapsAtBlanksInBothMappingModes) {
  const char* text = "Ridge lift along the western slopes until late afternoon";
  ImageDC screen(400, 200);
  WithFont f(screen.dc, MakeFont(15));
  TEXTMETRIC tm;
  GetTextMetrics(screen.dc, &tm);
  const Wrapped pixels = MeasureWrapped(screen.dc, text, 150);
  const int lines = pixels.height / tm.tmHeight;
  EXPECT_GT(lines, 2);
  EXPECT_EQ(pixels.height, lines * tm.tmHeight);
  EXPECT_EQ(pixels.rect.right, 150);  // wrapped text keeps the width
  EXPECT_EQ(pixels.rect.bottom, pixels.height);

  // The printer's mode: 0.1 mm, y up. A font of height 40 is 4 mm whatever the resolution, and
  // the same text wraps into the same number of lines of that height, measured downwards.
  ImageDC metric(800, 800);
  SetMapMode(metric.dc, MM_LOMETRIC);
  WithFont g(metric.dc, MakeFont(40));
  TEXTMETRIC logical;
  GetTextMetrics(metric.dc, &logical);
  EXPECT_NEAR(logical.tmHeight, 40, 2);
  const Wrapped tenths = MeasureWrapped(metric.dc, text, 397);  // 150 pixels at 96 DPI
  EXPECT_GT(tenths.height, 0);
  EXPECT_EQ(tenths.rect.bottom, -tenths.height);
  EXPECT_EQ(tenths.rect.right, 397);
  EXPECT_EQ(tenths.height % logical.tmHeight, 0);
  EXPECT_GT(tenths.height / logical.tmHeight, 2);

  // A word wider than the rectangle stands alone and widens it.
  const Wrapped wide = MeasureWrapped(screen.dc, "Aerotow Winchlaunch", 10);
  EXPECT_EQ(wide.height, 2 * tm.tmHeight);
  EXPECT_GT(wide.rect.right, 10);
}

TEST(DrawText, ExternalLeadingAddsToEveryLine) {
  const char* text = "one two three four five six seven eight";
  for (int mode : {MM_TEXT, MM_LOMETRIC}) {
    ImageDC d(800, 800);
    SetMapMode(d.dc, mode);
    WithFont f(d.dc, MakeFont(mode == MM_TEXT ? 15 : 40));
    TEXTMETRIC tm;
    GetTextMetrics(d.dc, &tm);
    const Wrapped plain = MeasureWrapped(d.dc, text, mode == MM_TEXT ? 80 : 212);
    const Wrapped led = MeasureWrapped(d.dc, text, mode == MM_TEXT ? 80 : 212, DT_EXTERNALLEADING);
    const int lines = (plain.height + tm.tmHeight / 2) / tm.tmHeight;
    EXPECT_GT(lines, 1) << mode;
    EXPECT_NEAR(led.height, plain.height + lines * tm.tmExternalLeading, lines) << mode;
  }
}

TEST(DrawText, WrappedTextStandsUprightInsideItsRectangleOnTheMetricMode) {
  // Drawn in MM_LOMETRIC the lines run down the page from the rectangle's top, upright: the
  // ink of the first line sits above the ink of the second, and nothing spills past the bottom.
  ImageDC d(400, 400);
  SetMapMode(d.dc, MM_LOMETRIC);
  SetBkMode(d.dc, TRANSPARENT);
  WithFont f(d.dc, MakeFont(40));
  RECT r{100, -100, 400, -100};
  DrawText(d.dc, "Lift Lift Lift Lift Lift Lift Lift Lift", -1, &r, DT_CALCRECT | DT_WORDBREAK);
  ASSERT_LE(r.bottom, -100 - 2 * 40);  // two lines at least
  DrawText(d.dc, "Lift Lift Lift Lift Lift Lift Lift Lift", -1, &r, DT_WORDBREAK);
  POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  LPtoDP(d.dc, corners, 2);
  const RECT ink = d.InkBox(kWhite);
  EXPECT_GE(ink.top, corners[0].y);
  EXPECT_LE(ink.bottom, corners[1].y + 1);
  EXPECT_GE(ink.left, corners[0].x);
  // Upright: the letter 'L' has its stem at the left of each word, so the leftmost ink column
  // reaches from near the top of the line to its baseline.
  int stem = 0;
  for (int y = ink.top; y < ink.top + 10; ++y) stem += d.image.pixel(ink.left, y) != 0xFFFFFFFFu;
  EXPECT_GT(stem, 5);
}

TEST(Fonts, RefusedCreationsFailUntilTheCountIsUsedUp) {
  platform::gdi::RefuseFontCreations(1);
  SetLastError(0);
  EXPECT_EQ(CreateFont(40, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 38, "Arial"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
  HFONT font = CreateFont(40, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 38, "Arial");
  EXPECT_NE(font, nullptr);
  DeleteObject(font);
}
