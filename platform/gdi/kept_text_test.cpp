// Texts kept by the thread between drawings: a pass over a whole map's labels finds every one of
// them again, whatever their number, and a label outside the clip is never shaped.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_test_fixture.h"
#include "platform/gdi/kept_line.h"
#include "platform/gdi/kept_text_extent.h"
#include "platform/gdi/recent_cache.h"
#include "platform/gdi/text_advances.h"

namespace {

using platform::gdi::testing::ImageDC;

constexpr COLORREF kGround = RGB(90, 140, 90);
constexpr COLORREF kInk = RGB(20, 30, 120);
constexpr COLORREF kShadow = RGB(255, 255, 255);
constexpr int kFormat = DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX;

HFONT LabelFont() {
  LOGFONT lf;
  lf.lfHeight = -13;
  lf.lfWeight = FW_BOLD;
  std::strncpy(lf.lfFaceName, "Arial", LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

// The label of a waypoint: a run name, one in ten repeating an earlier one.
std::string LabelOf(const std::string& run, int index) {
  return run + std::to_string(index % 10 == 9 ? index / 2 : index);
}

// Where the label of the index stands on a 640 x 480 image: rows of 64 x 16 boxes.
RECT BoxOf(int index) {
  const int column = index % 10;
  const int row = (index / 10) % 30;
  return RECT{column * 64, row * 16, column * 64 + 64, row * 16 + 16};
}

// The texts shaped while drawing count shadowed labels on the image, and the image.
std::uint64_t ShapedDrawing(ImageDC& d, const std::string& run, int count) {
  const std::uint64_t before = platform::gdi::ShapedTexts();
  for (int index = 0; index < count; ++index) {
    const std::string text = LabelOf(run, index);
    RECT box = BoxOf(index);
    DrawShadowedText(d.dc, text.c_str(), -1, &box, kFormat, kShadow, 1);
  }
  return platform::gdi::ShapedTexts() - before;
}

// The same, each label drawing through its own kept line.
std::uint64_t LookupsDrawingKept(ImageDC& d, const std::string& run, std::vector<platform::gdi::KeptLine>& kept) {
  const std::uint64_t before = platform::gdi::TextStoreLookups();
  for (std::size_t index = 0; index < kept.size(); ++index) {
    const std::string text = LabelOf(run, static_cast<int>(index));
    RECT box = BoxOf(static_cast<int>(index));
    DrawKeptShadowedText(d.dc, text.c_str(), -1, &box, kFormat, kShadow, 1, &kept[index]);
  }
  return platform::gdi::TextStoreLookups() - before;
}

struct Labelled {
  Labelled() : d(640, 480, kGround) {
    font = SelectObject(d.dc, LabelFont());
    SetBkMode(d.dc, TRANSPARENT);
    SetTextColor(d.dc, kInk);
  }
  ~Labelled() { DeleteObject(SelectObject(d.dc, font)); }
  ImageDC d;
  HGDIOBJ font;
};

}  // namespace

TEST(KeptTexts, TheLeastRecentlyUsedEntryGoesFirstAndOneAtATime) {
  platform::gdi::RecentCache<int, std::string, std::hash<int>> cache(3);
  cache.Insert(1, "one");
  cache.Insert(2, "two");
  cache.Insert(3, "three");
  ASSERT_NE(cache.Find(1), nullptr);  // 2 is now the least recent
  cache.Insert(4, "four");
  EXPECT_EQ(cache.Find(2), nullptr);
  for (const int kept : {1, 3, 4}) EXPECT_NE(cache.Find(kept), nullptr) << kept;
  for (int key = 5; key < 50; ++key) {
    cache.Insert(key, std::to_string(key));
    EXPECT_EQ(cache.Size(), 3u) << "never emptied whole";
    ASSERT_NE(cache.Find(key - 1), nullptr);
  }
  EXPECT_EQ(*cache.Find(49), "49");
  cache.Insert(49, "again");  // replaced, not added
  EXPECT_EQ(*cache.Find(49), "again");
  EXPECT_EQ(cache.Size(), 3u);
}

// Across the old bound of 8,192 texts and up to a national table's labels, a second pass shapes
// nothing: neither the texts, nor their shadows.
TEST(KeptTexts, ASecondPassOverEveryLabelShapesNone) {
  char run[] = "a";  // short labels of their own for each count, as a waypoint table's
  for (const int count : {1000, 8193, 80000}) {
    SCOPED_TRACE(count);
    ++run[0];
    Labelled first;
    EXPECT_GT(ShapedDrawing(first.d, run, count), 0u);
    Labelled second;
    EXPECT_EQ(ShapedDrawing(second.d, run, count), 0u);
    // The kept stamps paint what the first drawing painted.
    EXPECT_TRUE(second.d.SamePixels(first.d));
  }
}

// The glyphs of a label drawn from its kept stamp stand inside its box, over its shadow.
TEST(KeptTexts, ALabelDrawnAgainShowsItsGlyphsInItsBox) {
  Labelled first;
  ShapedDrawing(first.d, "Ink-", 1);
  Labelled again;
  ASSERT_EQ(ShapedDrawing(again.d, "Ink-", 1), 0u);
  const RECT box = BoxOf(0);
  int inside = 0, outside = 0;
  for (int y = 0; y < again.d.image.height(); ++y) {
    for (int x = 0; x < again.d.image.width(); ++x) {
      if (again.d.At(x, y) != kInk) continue;
      (x >= box.left && x < box.right && y >= box.top && y < box.bottom ? inside : outside) += 1;
    }
  }
  EXPECT_GT(inside, 10);
  EXPECT_EQ(outside, 0);
  EXPECT_GT(again.d.Count(kShadow), 0);
}

// Labels whose boxes miss the clip (the image's edge or a clip rectangle) draw nothing and are
// neither measured nor laid out; the height they give back is the drawn one's.
TEST(KeptTexts, LabelsOutsideTheClipAreNeverShaped) {
  Labelled d;
  IntersectClipRect(d.d.dc, 0, 0, 320, 240);
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(d.d.dc, &tm));
  const int centred = (16 - tm.tmHeight) / 2 + tm.tmHeight;
  const std::uint64_t before = platform::gdi::ShapedTexts();
  const RECT outside[] = {{330, 10, 394, 26}, {10, 250, 74, 266}, {-80, 10, -16, 26}, {700, 500, 764, 516}};
  int n = 0;
  for (const RECT& r : outside) {
    const std::string text = "Outside-" + std::to_string(n++);
    RECT box = r;
    EXPECT_EQ(DrawShadowedText(d.d.dc, text.c_str(), -1, &box, kFormat, kShadow, 1), centred);
    box = r;
    EXPECT_EQ(DrawText(d.d.dc, text.c_str(), -1, &box, DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX), 16);
  }
  EXPECT_EQ(platform::gdi::ShapedTexts(), before);
  EXPECT_EQ(d.d.Count(kGround), 640 * 480);
  // A label the clip's edge cuts is shaped and drawn.
  RECT edge{290, 100, 354, 116};
  DrawShadowedText(d.d.dc, "Edge-cut", -1, &edge, kFormat, kShadow, 1);
  EXPECT_GT(platform::gdi::ShapedTexts(), before);
  EXPECT_LT(d.d.Count(kGround), 640 * 480);
}

// Labels drawn through lines they keep: from the second pass on, at any count, no label looks its
// text up in the thread's stores (its cost cannot step with the stores' size), and the labels
// paint what labels drawn without kept lines paint.
TEST(KeptTexts, KeptLinesAreDrawnAgainWithoutTheStoresAtAnyCount) {
  char run[] = "K";
  for (const int count : {1000, 80000}) {
    SCOPED_TRACE(count);
    ++run[0];
    std::vector<platform::gdi::KeptLine> kept(static_cast<std::size_t>(count));
    Labelled first;
    EXPECT_GT(LookupsDrawingKept(first.d, run, kept), 0u);
    Labelled again;
    EXPECT_EQ(LookupsDrawingKept(again.d, run, kept), 0u);
    Labelled plain;
    ShapedDrawing(plain.d, run, count);
    EXPECT_TRUE(again.d.SamePixels(plain.d));
    EXPECT_TRUE(first.d.SamePixels(plain.d));
  }
}

// A kept line is laid out again where what it was laid out from changed: the text, the font, the
// letter spacing or the format; each drawing paints what a drawing without it paints, glyphs that
// share pixels (spacing drawn in) and texts whose glyphs are not laid from kept coverage (right to
// left) too.
TEST(KeptTexts, AKeptLineFollowsItsTextFontSpacingAndFormat) {
  platform::gdi::KeptLine kept;
  struct Case {
    const char* text;
    int height;
    int extra;
    UINT format;
  };
  const Case cases[] = {{"Alpha", -13, 0, kFormat},
                        {"Alpha", -13, 0, kFormat},
                        {"Alphb", -13, 0, kFormat},
                        {"Alphb", -17, 0, kFormat},
                        {"Alphb", -17, 2, kFormat},
                        {"Alphb", -17, 2, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM | DT_NOPREFIX},
                        {"AVAWAY", -17, -3, kFormat},
                        {"AVAWAY", -17, -3, kFormat},
                        {"\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d", -13, 0, kFormat},
                        {"\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d", -13, 0, kFormat}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.height) + " " + std::to_string(c.extra));
    ImageDC drawn(120, 40, kGround), plain(120, 40, kGround);
    for (ImageDC* d : {&drawn, &plain}) {
      LOGFONT lf;
      lf.lfHeight = c.height;
      lf.lfWeight = FW_BOLD;
      std::strncpy(lf.lfFaceName, "Arial", LF_FACESIZE - 1);
      const HGDIOBJ old = SelectObject(d->dc, CreateFontIndirect(&lf));
      SetBkMode(d->dc, TRANSPARENT);
      SetTextColor(d->dc, kInk);
      SetTextCharacterExtra(d->dc, c.extra);
      RECT box{10, 5, 110, 35};
      if (d == &drawn) {
        DrawKeptShadowedText(d->dc, c.text, -1, &box, c.format, kShadow, 1, &kept);
      } else {
        DrawShadowedText(d->dc, c.text, -1, &box, c.format, kShadow, 1);
      }
      DeleteObject(SelectObject(d->dc, old));
    }
    EXPECT_GT(drawn.Count(kInk), 10);
    EXPECT_TRUE(drawn.SamePixels(plain));
  }
}

// A kept line drawn again under a clip of several rectangles, each cutting through its glyphs,
// paints what a line drawn without it paints there.
TEST(KeptTexts, AKeptLineCutByAClipPaintsWhatAPlainOneDoes) {
  platform::gdi::KeptLine kept;
  Labelled first;
  RECT box{10, 5, 110, 35};
  DrawKeptShadowedText(first.d.dc, "Kestrel", -1, &box, kFormat, kShadow, 1, &kept);
  Labelled again, plain;
  for (Labelled* d : {&again, &plain}) {
    const HRGN left = CreateRectRgn(0, 0, 48, 40);
    const HRGN right = CreateRectRgn(60, 22, 120, 40);
    CombineRgn(left, left, right, RGN_OR);
    SelectClipRgn(d->d.dc, left);
    DeleteObject(left);
    DeleteObject(right);
    box = RECT{10, 5, 110, 35};
    if (d == &again) {
      DrawKeptShadowedText(d->d.dc, "Kestrel", -1, &box, kFormat, kShadow, 1, &kept);
    } else {
      DrawShadowedText(d->d.dc, "Kestrel", -1, &box, kFormat, kShadow, 1);
    }
  }
  EXPECT_GT(again.d.Count(kInk), 10);
  EXPECT_LT(again.d.Count(kInk), first.d.Count(kInk));
  EXPECT_TRUE(again.d.SamePixels(plain.d));
}

namespace {

struct FontCase {
  const char* text;
  int height;
  int weight;
  int extra;
  int mapMode;
  // Laid out by its measure and drawn from it, without shaping it again (marks placed by the
  // font are kept as a width alone and laid out at each drawing).
  bool laidOnce;
};

void SelectCase(ImageDC& d, const FontCase& c) {
  LOGFONT lf;
  lf.lfHeight = c.height;
  lf.lfWeight = c.weight;
  std::strncpy(lf.lfFaceName, "Arial", LF_FACESIZE - 1);
  SelectObject(d.dc, CreateFontIndirect(&lf));
  SetMapMode(d.dc, c.mapMode);
  SetBkMode(d.dc, TRANSPARENT);
  SetTextColor(d.dc, kInk);
  SetTextCharacterExtra(d.dc, c.extra);
}

SIZE PlainExtent(HDC dc, const char* text) {
  SIZE size{};
  EXPECT_TRUE(GetTextExtentPoint32(dc, text, static_cast<int>(std::strlen(text)), &size));
  return size;
}

}  // namespace

// A line measured through its kept line measures what GetTextExtentPoint32 measures, in any font,
// spacing (ligatures and marks too, which letter spacing widens otherwise in a layout) and mapping
// mode; measured again it is found there, and drawn it is not shaped again and paints what a plain
// drawing paints. Texts a drawing shows otherwise (control characters, right to left) measure alike.
TEST(KeptTexts, AKeptLineMeasuredForPlacingIsTheOneDrawn) {
  const FontCase cases[] = {
      {"W71999", -13, FW_BOLD, 0, MM_TEXT, true},
      {"Strip 35999 ", -11, FW_NORMAL, 0, MM_TEXT, true},
      {"AVAWAY office fl", -17, FW_BOLD, 0, MM_TEXT, true},
      {"AVAWAY office fl", -17, FW_NORMAL, 2, MM_TEXT, true},
      {"Z\xc3\xbcrich e\xcc\x81te\xcc\x81", -13, FW_NORMAL, 0, MM_TEXT, false},
      {"Z\xc3\xbcrich e\xcc\x81te\xcc\x81", -13, FW_BOLD, 3, MM_TEXT, false},
      {"A&B", -9, FW_NORMAL, 0, MM_TEXT, true},
      {"Kestrel", -40, FW_NORMAL, 0, MM_LOMETRIC, true},
      {"Tab\there", -13, FW_NORMAL, 0, MM_TEXT, false},
      {"\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d", -13, FW_NORMAL, 0, MM_TEXT, false},
  };
  for (const FontCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.height) + " " + std::to_string(c.extra));
    ImageDC kept(160, 40, kGround), plain(160, 40, kGround);
    SelectCase(kept, c);
    SelectCase(plain, c);
    const int length = static_cast<int>(std::strlen(c.text));
    platform::gdi::KeptLine line;
    const SIZE expected = PlainExtent(plain.dc, c.text);
    const SIZE measured = GetKeptTextExtent(kept.dc, c.text, length, &line);
    EXPECT_EQ(measured.cx, expected.cx);
    EXPECT_EQ(measured.cy, expected.cy);
    const std::uint64_t shaped = platform::gdi::ShapedTexts();
    const SIZE again = GetKeptTextExtent(kept.dc, c.text, length, &line);
    EXPECT_EQ(again.cx, expected.cx);
    if (c.laidOnce) {
      EXPECT_EQ(platform::gdi::ShapedTexts(), shaped);
    }

    if (c.mapMode != MM_TEXT) continue;
    RECT box{10, 5, 150, 35};
    const std::uint64_t lookups = platform::gdi::TextStoreLookups();
    DrawKeptShadowedText(kept.dc, c.text, -1, &box, kFormat, kShadow, 1, &line);
    if (c.laidOnce) {
      EXPECT_EQ(platform::gdi::ShapedTexts(), shaped);
      EXPECT_EQ(platform::gdi::TextStoreLookups(), lookups);
    }
    box = RECT{10, 5, 150, 35};
    DrawShadowedText(plain.dc, c.text, -1, &box, kFormat, kShadow, 1);
    EXPECT_LT(kept.Count(kGround), 160 * 40);
    EXPECT_TRUE(kept.SamePixels(plain));
  }
}

// A kept line is found only by the thread that laid it out (its glyphs' font is that thread's):
// measured on another thread, it is laid out again by the drawing here, which paints what a plain
// drawing paints, and measured there again it stays this drawing's. A line a drawing laid out
// with letter spacing stays that drawing's when the placing measures it without.
TEST(KeptTexts, AKeptLineIsLaidOutAgainOnAnotherThreadOrSpacing) {
  const FontCase unspaced{"Skylark", -13, FW_BOLD, 0, MM_TEXT, true};
  platform::gdi::KeptLine line;
  ImageDC kept(160, 40, kGround), plain(160, 40, kGround);
  SelectCase(kept, unspaced);
  SelectCase(plain, unspaced);
  SIZE measured{};
  std::thread([&] { measured = GetKeptTextExtent(kept.dc, unspaced.text, 7, &line); }).join();
  EXPECT_EQ(measured.cx, PlainExtent(plain.dc, unspaced.text).cx);
  RECT box{10, 5, 150, 35};
  std::uint64_t shaped = platform::gdi::ShapedTexts();
  DrawKeptShadowedText(kept.dc, unspaced.text, -1, &box, kFormat, kShadow, 1, &line);
  EXPECT_GT(platform::gdi::ShapedTexts(), shaped);
  box = RECT{10, 5, 150, 35};
  DrawShadowedText(plain.dc, unspaced.text, -1, &box, kFormat, kShadow, 1);
  EXPECT_TRUE(kept.SamePixels(plain));
  // Measured on the other thread again, the line stays the drawing's here.
  std::thread([&] { measured = GetKeptTextExtent(kept.dc, unspaced.text, 7, &line); }).join();
  EXPECT_EQ(measured.cx, PlainExtent(plain.dc, unspaced.text).cx);
  std::uint64_t lookups = platform::gdi::TextStoreLookups();
  box = RECT{10, 5, 150, 35};
  DrawKeptShadowedText(kept.dc, unspaced.text, -1, &box, kFormat, kShadow, 1, &line);
  EXPECT_EQ(platform::gdi::TextStoreLookups(), lookups);

  // Drawn spaced, measured plain: the measure is the plain one and the spaced line stays kept.
  SetTextCharacterExtra(kept.dc, 1);
  box = RECT{10, 5, 150, 35};
  DrawKeptShadowedText(kept.dc, unspaced.text, -1, &box, kFormat, kShadow, 1, &line);
  SetTextCharacterExtra(kept.dc, 0);
  EXPECT_EQ(GetKeptTextExtent(kept.dc, unspaced.text, 7, &line).cx, PlainExtent(plain.dc, unspaced.text).cx);
  SetTextCharacterExtra(kept.dc, 1);
  lookups = platform::gdi::TextStoreLookups();
  shaped = platform::gdi::ShapedTexts();
  box = RECT{10, 5, 150, 35};
  DrawKeptShadowedText(kept.dc, unspaced.text, -1, &box, kFormat, kShadow, 1, &line);
  EXPECT_EQ(platform::gdi::TextStoreLookups(), lookups);
  EXPECT_EQ(platform::gdi::ShapedTexts(), shaped);
}
