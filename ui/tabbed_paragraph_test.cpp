// Tabbed and maxima paragraphs on a recording DC: lines split between pages, gaps, line
// heights, the maxima tab stops, and the ways out of lines that cannot be placed as written.
#include "ui/maxima_paragraph.h"

#include <gtest/gtest.h>

#include "ui/print_status.h"
#include "ui/text_document.h"
#include "ui/text_document_test_support.h"

namespace {

FStringList Numbered(int count) {
  FStringList lines;
  for (int k = 0; k < count; ++k) lines.Append(CString("row ") + CString(std::to_string(k).c_str()) + "\tvalue");
  return lines;
}

// The tops of the lines' first parts. Recorded texts begin with a quote, and rfind from position 0
// is a test for the prefix; the "value" parts do not match, so each line gives one top.
std::vector<long long> TextTops(const LayoutDC& surface) {
  std::vector<long long> tops;
  for (auto& call : surface.Calls("TextOut"))
    if (call.text.rfind("\"row ", 0) == 0) tops.push_back(call.args[1]);
  return tops;
}

TEST(TabbedParagraph, ResumesAtTheFirstLineThatDidNotFitWithTheGapOnlyUnderItsFlag) {
  // Without and with the flag for a gap above every line.
  for (LONG flags : {0, 0x20}) {
    LayoutDC screen(MM_TEXT);
    const int h = screen.LineHeight();
    FTextDocument document("Maxima", 1);
    FMaximaParagraph* table = FMaximaParagraph::FMaximaParagraphWithFormat(
        LinesOf({"row 00", "value"}), Numbered(10), FormatOf({20, 0, 0, 6, 4, 0, flags}));
    document.AddParagraph(table);
    // The same height stops both runs after four lines. With h = 16 it is 87: under 0x20 the lines
    // end at 86 and the next needs 19; without it they end at 10 + 3 + 64 = 77 and the next needs
    // 16.
    const int pageHeight = 10 + 4 * (h + 3) + 1;  // the spacing and four lines with their gaps
    const FPrintStatus first = document.LayoutPage(&screen.dc, FPrintStatus(RECT{0, 0, 600, pageHeight}));
    ASSERT_EQ(first.GetResumeParagraph(), table);
    const int placed = first.GetResumeLine();
    EXPECT_EQ(placed, 4);
    const auto tops = TextTops(screen);
    ASSERT_EQ(static_cast<int>(tops.size()), placed);
    EXPECT_EQ(tops[0], 10 + 3);  // spacing 20 and gap 6, halved on screen
    EXPECT_EQ(tops[1], 10 + 3 + h + (flags ? 3 : 0));

    screen.Clear();
    // The new status takes the resume paragraph and line from the first one, so the second page
    // starts at row 4.
    const FPrintStatus second = document.LayoutPage(&screen.dc, FPrintStatus(first, POINT{0, 0}));
    const auto resumed = TextTops(screen);
    ASSERT_FALSE(resumed.empty());
    EXPECT_EQ(resumed[0], flags ? 3 : 0) << "no spacing again; the gap only under 0x20";
    const auto outs = screen.Calls("TextOut");
    EXPECT_EQ(outs.front().text, "\"row " + std::to_string(placed) + "\"");
    EXPECT_TRUE(second.IsComplete() || second.GetResumeLine() > placed);
  }
}

TEST(TabbedParagraph, ALineIsTheFontsHeightOrItsWrappedHeight) {
  LayoutDC printer(MM_LOMETRIC);
  const int h = printer.LineHeight();
  FMaximaParagraph plain(new FStringList(LinesOf({"Nimbus", "Cumulus"})),
                         new FStringList(LinesOf({"one\ttwo", "three\tfour"})), 0);
  EXPECT_EQ(plain.Measure(&printer.dc, SIZE{1880, 2574}).cy, 2 * h);
  // Under 0x10 a part wider than its column wraps: the line takes the tallest column.
  TEXTMETRIC tm{};
  printer.dc.GetTextMetrics(&tm);
  // DT_EXTERNALLEADING adds the font's external leading to each wrapped line, so a height of whole
  // lines is a multiple of this.
  const int led = h + tm.tmExternalLeading;
  // The empty first sample puts stop 0 at 0. The middle part has a column four W's wide and needs
  // at least three lines there.
  std::unique_ptr<FMaximaParagraph> wrapped(FMaximaParagraph::FMaximaParagraphWithFormat(
      LinesOf({"", "WWWW", "WWWW"}), LinesOf({"x\tstrong lift near the ridge\ty"}), FormatOf({0, 0, 0, 0, 0, 0, 0x10})));
  const SIZE size = wrapped->Measure(&printer.dc, SIZE{1880, 2574});
  EXPECT_GE(size.cy, 3 * led);
  EXPECT_EQ(size.cy % led, 0);
  const FPrintStatus done = wrapped->Place(&printer.dc, FPrintStatus(RECT{0, 0, 1880, -2574}));
  // The depth is negative because y grows upwards in MM_LOMETRIC.
  EXPECT_EQ(done.GetDepth(), -size.cy);
  const auto drawn = printer.Calls("DrawText");
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back().args[4] & (DT_WORDBREAK | DT_EXTERNALLEADING), DT_WORDBREAK | DT_EXTERNALLEADING);
}

TEST(MaximaParagraph, TabStopsFromTheSampleWidths) {
  LayoutDC printer(MM_LOMETRIC);
  const CString fifty('W', 50);
  FStringList samples = LinesOf({"WW", "WWWWWWWW"});
  samples.Append(fifty);
  // This constructor leads to a stop at 0 before those of the samples, so three samples give four
  // stops; with a format the stops start at the first sample's width and there are three.
  FMaximaParagraph spaced(new FStringList(samples), new FStringList(), 0);
  spaced.ComputeTabs(&printer.dc);
  ASSERT_EQ(spaced.GetTabs().GetCount(), 4);
  EXPECT_EQ(spaced.GetTabs().GetValueAt(0), 0);
  EXPECT_EQ(spaced.GetTabs().GetValueAt(1), printer.dc.GetTextExtent("WW").cx);

  std::unique_ptr<FMaximaParagraph> formatted(
      FMaximaParagraph::FMaximaParagraphWithFormat(samples, FStringList(), FormatOf({0})));
  formatted->ComputeTabs(&printer.dc);
  const FIntegerList& stops = formatted->GetTabs();
  ASSERT_EQ(stops.GetCount(), 3);
  EXPECT_EQ(stops.GetValueAt(0), printer.dc.GetTextExtent("WW").cx);
  EXPECT_NEAR(stops.GetValueAt(2) - stops.GetValueAt(1), printer.dc.GetTextExtent(fifty).cx, 1);
  // Computed once; nothing without a context.
  formatted->ComputeTabs(&printer.dc);
  // A second call must not append the stops again, which would make six.
  EXPECT_EQ(formatted->GetTabs().GetCount(), 3);
  std::unique_ptr<FMaximaParagraph> none(FMaximaParagraph::FMaximaParagraphWithFormat(samples, FStringList(), FormatOf({0})));
  none->ComputeTabs(nullptr);
  EXPECT_EQ(none->GetTabs().GetCount(), 0);
}

TEST(TabbedParagraph, ALineTallerThanTheBodyIsDrawnClippedOnAnEmptyPageAndTheLayoutGoesOn) {
  LayoutDC printer(MM_LOMETRIC);
  FTextDocument document("Maxima", 1);
  document.AddParagraph(new FMaximaParagraph(new FStringList(LinesOf({"Wave"})), new FStringList(Numbered(3)), 0));
  // A body 10 high makes every line too tall. Each page starts empty, draws one line clipped and
  // moves on: three lines, three pages.
  FPrintStatus status(RECT{0, 0, 600, -10});  // lower than one line
  int pages = 0;
  do {
    status = document.LayoutPage(&printer.dc, FPrintStatus(status, POINT{0, 0}));
    // Ends the test if the resume line ever stops advancing.
    ASSERT_LT(++pages, 10) << "endless pages";
  } while (!status.IsComplete());
  EXPECT_EQ(pages, 3);
  EXPECT_EQ(TextTops(printer).size(), 3u);
  const auto clips = printer.Calls("IntersectClipRect");
  ASSERT_EQ(clips.size(), 3u);
  // Top and bottom are min(0, -10) and max(0, -10), across the full body width.
  EXPECT_EQ(clips[0].args, (std::vector<long long>{0, -10, 600, 0}));
  EXPECT_EQ(printer.Calls("RestoreDC").size(), 3u);
}

TEST(TabbedParagraph, APartAfterTheLastStopFollowsThePreviousPartAfterTwoBlanks) {
  LayoutDC screen(MM_TEXT);
  std::unique_ptr<FMaximaParagraph> table(FMaximaParagraph::FMaximaParagraphWithFormat(
      LinesOf({"WW", "WWWW"}), LinesOf({"a\tbb\tccc\tdddd"}), FormatOf({0})));
  // DrawTabbedLine does not compute the stops itself, so this must come first. Two samples give
  // two stops: parts 0 and 1 stand on them, parts 2 and 3 follow the end of the part before.
  table->ComputeTabs(&screen.dc);
  const SIZE drawn = table->DrawTabbedLine(&screen.dc, 0, "a\tbb\tccc\tdddd");
  const auto outs = screen.Calls("TextOut");
  ASSERT_EQ(outs.size(), 4u);
  const int blanks = screen.dc.GetTextExtent("  ").cx;
  EXPECT_EQ(outs[0].args[0], table->GetTabs().GetValueAt(0));
  EXPECT_EQ(outs[1].args[0], table->GetTabs().GetValueAt(1));
  EXPECT_EQ(outs[2].args[0], outs[1].args[0] + screen.dc.GetTextExtent("bb").cx + blanks);
  EXPECT_EQ(outs[3].args[0], outs[2].args[0] + screen.dc.GetTextExtent("ccc").cx + blanks);
  EXPECT_EQ(drawn.cx, outs[3].args[0] + screen.dc.GetTextExtent("dddd").cx);
}

}  // namespace
