// Fonts from definitions: their heights as delivered, the check of real heights, and text
// measured in them.
#include "graphics/draw_font.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "foundation/point.h"
#include "foundation/string_list.h"
#include "graphics/graphics_test_support.h"
#include "graphics/text_extent.h"
#include "graphics/text_metrics.h"
#include "platform/gdi/object_table.h"
#include "platform/mfc/wnd.h"
#include "platform/testing/recording_window.h"

namespace {

using graphics_testing::PaletteApplication;
using graphics_testing::ShownSites;

LONG RealHeight(CFont* font) { return GetFontTextMetrics(font).tmHeight; }

TEST(DrawFont, ADefinitionMakesNormalZoomedAndLargeFonts) {
  PaletteApplication started;
  FDrawFont zoomed(802, "Arial 08A,Arial,8,700,1,-2,(5,2)");
  EXPECT_EQ(zoomed.GetId(), 802);
  EXPECT_EQ(zoomed.GetName(), "Arial 08A");
  EXPECT_EQ(zoomed.GetZoomRatio().GetHigh(), 5u);
  EXPECT_EQ(zoomed.GetZoomRatio().GetLow(), 2u);
  LOGFONT log;
  ASSERT_TRUE(zoomed.GetNormalFont()->GetLogFont(&log));
  EXPECT_EQ(log.lfHeight, 8);
  EXPECT_EQ(log.lfWeight, 700);
  EXPECT_EQ(log.lfPitchAndFamily, 0x22);
  EXPECT_STREQ(log.lfFaceName, "Arial");
  ASSERT_NE(zoomed.GetZoomedFont(), zoomed.GetNormalFont());
  ASSERT_TRUE(zoomed.GetZoomedFont()->GetLogFont(&log));
  EXPECT_EQ(log.lfHeight, 20);
  ASSERT_TRUE(zoomed.GetLargeFont()->GetLogFont(&log));
  EXPECT_EQ(log.lfHeight, 64);
  EXPECT_EQ(zoomed.GetNormalMetrics().tmWeight, 700);

  FDrawFont plain(808, "Label 08,Arial,8,400,,");
  EXPECT_EQ(plain.GetZoomRatio().GetLow(), 0u);
  EXPECT_EQ(plain.GetZoomedFont(), plain.GetNormalFont());
  EXPECT_NE(plain.GetLargeFont()->GetSafeHandle(), nullptr);
  EXPECT_TRUE(ShownSites().empty());
}

TEST(DrawFont, HeightToleranceGrowsWithTheHeight) {
  const struct {
    LONG height, tolerance;
  } cases[] = {{-5, 1}, {8, 1}, {20, 1}, {21, 2}, {100, 2}, {101, 4}, {200, 4}, {201, 6}, {300, 6}, {301, 8}};
  for (const auto& c : cases) EXPECT_EQ(FDrawFont::GetHeightTolerance(c.height, 8), c.tolerance) << c.height;
  EXPECT_EQ(FDrawFont::GetHeightTolerance(480, 11), 11);
}

// Every height and weight of the map's font lists, and eight times each, comes out within its
// tolerance, so no start-up reports a font.
TEST(DrawFont, EveryHeightOfTheMapsFontListsIsDelivered) {
  PaletteApplication started;
  const LONG heights[] = {8, 9, 10, 11, 12, 14, 15, 16, 18, 20, 22, 24, 26, 28, 30, 32, 36, 40, 44, 48, 52, 56, 60};
  for (const LONG weight : {400, 700, 900}) {
    for (const LONG h : heights) {
      const CString definition = CString("Arial,Arial,") + CString(std::to_string(h).c_str()) + "," +
                                 CString(std::to_string(weight).c_str()) + ",1,-2,(5,2)";
      FDrawFont font(1, definition);
      const LONG real = RealHeight(font.GetNormalFont());
      EXPECT_LE(std::labs(real - h), FDrawFont::GetHeightTolerance(h, 8)) << h << " " << weight << ": " << real;
      const LONG large = RealHeight(font.GetLargeFont());
      EXPECT_LE(std::labs(large - 8 * h), FDrawFont::GetHeightTolerance(8 * h, 8)) << 8 * h << ": " << large;
    }
  }
  EXPECT_TRUE(ShownSites().empty());
}

// A negative height asks for the em, whose cell is taller: the check catches it at every
// start, even when the same site was the last one reported, and only the normal font is kept.
TEST(DrawFont, ARealHeightThatMissesIsReportedEachTimeAndKeepsOnlyTheNormalFont) {
  PaletteApplication started;
  { FDrawFont warmUp(9, "Label 08,Arial,8,400,,"); }  // whatever measuring makes once
  const std::size_t live = platform::gdi::ObjectTable::Instance().LiveCount();
  {
    FDrawFont first(1, "Miss,Arial,-40,400,,,(5,2)");
    FDrawFont second(2, "Miss,Arial,-40,400,,,(5,2)");
    EXPECT_EQ(ShownSites(), (std::vector<std::string>{"E0505 DrwFont:Crt:E001B", "E0505 DrwFont:Crt:E001B"}));
    EXPECT_NE(first.GetNormalFont()->GetSafeHandle(), nullptr);
    EXPECT_EQ(first.GetZoomedFont(), first.GetNormalFont());
    EXPECT_EQ(first.GetLargeFont()->GetSafeHandle(), nullptr);
    FDrawFont whole(3, "Arial 08A,Arial,8,700,1,-2,(5,2)");
    EXPECT_EQ(platform::gdi::ObjectTable::Instance().LiveCount(), live + 5);
  }
  // Three fonts of the whole one and one of each miss, each deleted.
  EXPECT_EQ(platform::gdi::ObjectTable::Instance().LiveCount(), live);
}

TEST(DrawFont, MetricsAndExtentsWithoutAFontOrContextAreZero) {
  PaletteApplication started;
  const TEXTMETRIC none = GetTextMetricsOfDC(nullptr);
  EXPECT_EQ(none.tmHeight, 0);
  EXPECT_EQ(none.tmAveCharWidth, 0);
  EXPECT_EQ(none.tmWeight, 0);
  EXPECT_EQ(GetFontTextMetrics(nullptr).tmHeight, 0);
  EXPECT_EQ(GetWindowTextMetrics(nullptr).tmHeight, 0);
  EXPECT_EQ(FDrawFont::GetMetrics(nullptr, TRUE).tmHeight, 0);
  const SIZE empty = GetDCTextExtent(nullptr, "QNH");
  EXPECT_EQ(empty.cx, 0);
  EXPECT_EQ(empty.cy, 0);
  EXPECT_EQ(GetFontTextExtent(nullptr, "QNH", 0).cx, 0);
  FDrawFont font(1, "Label 12,Arial,12,400,,");
  const SIZE none2 = font.GetLinesExtent(nullptr, FPoint(0, 0), FALSE, 0);
  EXPECT_EQ(none2.cx, 0);
  EXPECT_EQ(none2.cy, 0);
}

// n lines take n × the line height plus n - 1 gaps; MM_LOMETRIC turns the height negative.
TEST(DrawFont, LinesExtentStacksTheLinesWithTheirSpacing) {
  PaletteApplication started;
  FDrawFont font(1, "Arial 12A,Arial,12,700,1,-2,(5,2)");
  FStringList lines;
  lines.Append("Lift");
  lines.Append("Thermal WWW");
  lines.Append("Ridge");
  const SIZE wide = GetFontTextExtent(font.GetNormalFont(), "Thermal WWW", 0);
  const SIZE extent = font.GetLinesExtent(&lines, FPoint(0, 3), FALSE, 0);
  EXPECT_EQ(extent.cx, wide.cx);
  EXPECT_EQ(extent.cy, 3 * std::labs(wide.cy) + 2 * 3);
  const SIZE spaced = font.GetLinesExtent(&lines, FPoint(2, 0), FALSE, 0);
  EXPECT_EQ(spaced.cx, wide.cx + 2 * 11);  // one extra after each of the eleven characters

  const SIZE metric = font.GetLinesExtent(&lines, FPoint(0, 3), FALSE, 1);
  const SIZE metricLine = GetFontTextExtent(font.GetNormalFont(), "Thermal WWW", 1);
  EXPECT_EQ(metric.cy, -(3 * std::labs(metricLine.cy) + 2 * 3));

  // Zoomed: the zoomed font, and the spacing zoomed by 5/2.
  const SIZE zoomedLine = GetFontTextExtent(font.GetZoomedFont(), "Thermal WWW", 0);
  const SIZE zoomed = font.GetLinesExtent(&lines, FPoint(0, 2), TRUE, 0);
  EXPECT_EQ(zoomed.cy, 3 * zoomedLine.cy + 2 * 5);
  const SIZE one = font.GetTextExtent("Lift", FPoint(0, 7), FALSE, 0);
  EXPECT_EQ(one.cy, GetFontTextExtent(font.GetNormalFont(), "Lift", 0).cy);
}

// The map drawing thread measures on the display's information DC, the user-interface thread
// on the main window's client DC: the extents agree.
TEST(DrawFont, TextMeasuresAlikeOnAWorkerThread) {
  PaletteApplication started;
  platform::testing::RecordingWindow window;
  CWnd main;
  main.Attach(window.hwnd());
  started.app.m_pMainWnd = &main;
  FDrawFont font(1, "Arial 14A,Arial,14,700,1,-2,(5,2)");
  FStringList lines;
  lines.Append("Competition 14:05");
  lines.Append("QNH 1013");
  const SIZE here = font.GetLinesExtent(&lines, FPoint(1, 2), TRUE, 0);
  const TEXTMETRIC metricsHere = GetFontTextMetrics(font.GetNormalFont());
  SIZE there{};
  TEXTMETRIC metricsThere{};
  std::thread worker([&] {
    there = font.GetLinesExtent(&lines, FPoint(1, 2), TRUE, 0);
    metricsThere = GetFontTextMetrics(font.GetNormalFont());
  });
  worker.join();
  EXPECT_GT(here.cx, 0);
  EXPECT_EQ(there.cx, here.cx);
  EXPECT_EQ(there.cy, here.cy);
  EXPECT_EQ(metricsThere.tmHeight, metricsHere.tmHeight);
  EXPECT_EQ(metricsThere.tmAveCharWidth, metricsHere.tmAveCharWidth);
  started.app.m_pMainWnd = nullptr;
  main.Detach();
}

}  // namespace
