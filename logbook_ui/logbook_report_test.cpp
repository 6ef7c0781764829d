// The statistics report as a text document: its paragraphs and their lines for each shape of
// report, headings centred and totals right-aligned in shared columns, long row names shortened
// (never the totals), the ruling, the column stops, and the printed pages.
#include "logbook_ui/logbook_report.h"

#include <string>
#include <vector>

#include "logbook/column_definition.h"
#include "logbook_ui/report_paragraphs.h"
#include "logbook_ui/statistics_test_support.h"
#include "platform/core/clock.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/pdf_reading.h"
#include "platform/testing/print_dialog_script.h"
#include "ui/print_status.h"
#include "ui/text_document_test_support.h"

namespace {

std::string ReportLine(FParagraph* paragraph, int k = 0) { return paragraph->GetLines().GetAt(k).str(); }

FParagraph* ReportParagraphAt(FLogbookReport& report, int k) {
  return static_cast<FParagraph*>(report.GetParagraphs().GetAtOrNull(k));
}

class LogbookReportTest : public StatisticsTest {
 protected:
  void SetUp() override {
    // Add relies on what the base class sets up, so this call comes first.
    StatisticsTest::SetUp();
    Add(ReportEntry("20150501", "ASK 21", "P1", 3, 95, 42.5));
    Add(ReportEntry("20150601", "ASK 21", "P2", 1, 60, 0, "KEK", "Lasham", "A"));
    // The long type name is there to overflow its column in the layout test, and R7 to fall
    // outside the KEK filter.
    Add(ReportEntry("20150701", "Schempp-Hirth Ventus 2cxM 18m", "P1", 1, 125, 300, "R7"));
  }
};

TEST_F(LogbookReportTest, ATypeSummaryHoldsThePeriodOneHeadingLevelTheValueHeadingsRowsAndTotals) {
  FObjectList filters;
  filters.Add(new FFilter(FFilter::kOnOrAfter, FDate::FromTextAndPicture("20150101", CString())));
  filters.Add(new FFilter(FFilter::kOnOrBefore, FDate::FromTextAndPicture("20151231", CString())));
  filters.Add(new FFilter(FFilter::kFieldEquals, LogbookFieldId::kGliderNumber, "KEK"));
  auto query = Query(ReportKind::kTypeSummary, filters);
  FLogbookReport report(query.get());
  EXPECT_EQ(report.GetTitle(), "Type Summary");
  ASSERT_EQ(report.GetParagraphs().GetCount(), 5);
  EXPECT_EQ(ReportLine(ReportParagraphAt(report, 0)), "Period: 01/01/15 - 31/12/15    Number: KEK");
  ASSERT_EQ(report.GetLevelHeadings().GetCount(), 1);
  EXPECT_EQ(ReportLine(ReportParagraphAt(report, 1)), "\tP1\tP2");
  EXPECT_EQ(ReportParagraphAt(report, 1)->GetSpacingBefore(), 40);
  EXPECT_EQ(ReportLine(report.GetValueHeadings()), "Glider\tCount\tTime\tDistance\tCount\tTime\tDistance");
  // The R7 flight is filtered out, but its type keeps a row, so there are two lines while the
  // totals equal the ASK 21 row.
  EXPECT_EQ(report.GetRows()->GetLineCount(), 2);
  EXPECT_EQ(ReportLine(report.GetRows(), 0), "ASK 21\t3\t1:35\t42.5\t1\t1:00\t0.0");
  EXPECT_EQ(ReportLine(report.GetTotals()), "Totals\t3\t1:35\t42.5\t1\t1:00\t0.0");
  EXPECT_EQ(report.GetFooterText(), CString(dir_.File("pilot.lbk").c_str()));
}

TEST_F(LogbookReportTest, ThePeriodLineNamesOnlyTheEndWithoutAStartAndIsLeftOutWithoutFilters) {
  // "00000000" gives an undefined start date, so the line names only the end.
  auto open = Query(ReportKind::kTypeSummary, "00000000", "20151231");
  FLogbookReport report(open.get());
  EXPECT_EQ(ReportLine(ReportParagraphAt(report, 0)), "Period: to 31/12/15");

  FObjectList none;
  auto filterless = Query(ReportKind::kTypeSummary, none);
  FLogbookReport bare(filterless.get());
  // The first paragraph is the level heading itself, which shows that no period line was put
  // before it.
  EXPECT_EQ(ReportParagraphAt(bare, 0), bare.GetLevelHeadings().GetHeadOrNull());
}

TEST_F(LogbookReportTest, TheColumnStopsComeFromTheFirstHeadingLevelElseFromTheValueHeadings) {
  LayoutDC printer(MM_LOMETRIC);
  auto detail = Query(ReportKind::kTypeDetail, "20150101", "20151231");
  FLogbookReport twoLevels(detail.get());
  ASSERT_EQ(twoLevels.GetLevelHeadings().GetCount(), 2);
  EXPECT_EQ(ReportLine(static_cast<FParagraph*>(twoLevels.GetLevelHeadings().GetAtOrNull(0))), "\tA\tW");
  EXPECT_EQ(ReportLine(static_cast<FParagraph*>(twoLevels.GetLevelHeadings().GetAtOrNull(1))), "\tP1\tP2\tP1\tP2");
  // GetColumnStops builds a new list at each call, which the caller has to delete.
  std::unique_ptr<FIntegerList> stops(twoLevels.GetColumnStops(&printer.dc));
  ASSERT_TRUE(stops);
  // Stops are column edges, one more than there are columns: both sides of the group column, then
  // the right edges of A and W.
  EXPECT_EQ(stops->GetCount(), 4) << "the group column and the two launch types";
  // The launch-type groups end where the value columns below them end.
  twoLevels.GetValueHeadings()->ComputeTabs(&printer.dc);
  // The value headings have 13 columns and so 14 edges: the group column lies between 0 and 1, A's
  // two crew capacities with three values each end at 7, and W's at 13. Their tabs had to be
  // computed first, as GetColumnStops did so only for the level heading.
  const FIntegerList& values = twoLevels.GetValueHeadings()->GetTabs();
  EXPECT_EQ(stops->GetValueAt(2), values.GetValueAt(7));
  EXPECT_EQ(stops->GetValueAt(3), values.GetValueAt(values.GetCount() - 1));

  auto instructing = Query(ReportKind::kInstructingSummary, "20150101", "20151231");
  FLogbookReport flat(instructing.get());
  EXPECT_EQ(flat.GetLevelHeadings().GetCount(), 0);
  std::unique_ptr<FIntegerList> flatStops(flat.GetColumnStops(&printer.dc));
  ASSERT_TRUE(flatStops);
  EXPECT_EQ(flatStops->GetCount(), 5) << "the group column and three values";
}

TEST_F(LogbookReportTest, HeadingsAreCentredTotalsRightAlignedAndLongNamesShortenedButNotTotals) {
  auto query = Query(ReportKind::kTypeSummary, "20150101", "20151231");
  FLogbookReport report(query.get());
  LayoutDC screen(MM_TEXT);
  const FPrintStatus done = report.LayoutPage(&screen.dc, FPrintStatus(RECT{0, 0, 1200, 1000}));
  EXPECT_TRUE(done.IsComplete());
  const FIntegerList& tabs = report.GetValueHeadings()->GetTabs();
  // One group column and two times three values make 7 columns, so 8 edges; the indexes used below
  // rely on this.
  ASSERT_EQ(tabs.GetCount(), 8);
  auto width = [&](const std::string& text) { return static_cast<int>(screen.dc.GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx); };
  const int margin = width("  ");
  // Maps each drawn text to the x positions where it was drawn. The recorded texts include their
  // quotation marks, so the keys do too. Looking up a text that was not drawn gives an empty list,
  // hence the checks before an element is read.
  std::map<std::string, std::vector<long long>> left;
  for (const auto& call : screen.Calls("TextOut")) left[call.text].push_back(call.args[0]);
  // "P1" centred over the first three value columns.
  ASSERT_EQ(left["\"P1\""].size(), 1u);
  // P1 spans edges 1 to 4. Half of the width it leaves free goes on its left, and 1 is allowed for
  // rounding.
  EXPECT_NEAR(left["\"P1\""][0], tabs.GetValueAt(1) + (tabs.GetValueAt(4) - tabs.GetValueAt(1) - width("P1")) / 2, 1);
  EXPECT_EQ(left["\"Glider\""][0], tabs.GetValueAt(0) + margin);
  // The count of the first row ends two blanks before its column's right edge.
  ASSERT_FALSE(left["\"3\""].empty());
  // Only the ASK 21 row draws a "3", since the P1 count in the totals is 3 + 1 = 4.
  EXPECT_EQ(left["\"3\""][0] + width("3"), tabs.GetValueAt(2) - margin);
  // The long type is cut to its column with "..."; "Totals" is whole.
  bool shortened = false;
  for (const auto& [text, xs] : left) {
    // With position 0, rfind tests only whether the text begins this way.
    if (text.rfind("\"Schempp-Hirth", 0) == 0) {
      shortened = text.size() > 5 && text.compare(text.size() - 4, 4, "...\"") == 0;
      // The quotation marks are taken off before measuring, as they are not part of the drawn
      // text.
      EXPECT_LT(width(text.substr(1, text.size() - 2)), tabs.GetValueAt(1) - margin);
    }
  }
  EXPECT_TRUE(shortened);
  EXPECT_EQ(left["\"Totals\""].size(), 1u);
  // Ruled: each table paragraph's column edges, and a rule above and below each.
  const auto lines = screen.Calls("LineTo");
  int verticalAtLastStop = 0;
  for (const auto& call : lines)
    if (call.args[0] == tabs.GetValueAt(7)) ++verticalAtLastStop;
  // The lower bound is 8: two rules for each of the two heading paragraphs, the rows and the
  // totals. Vertical edges at the same stop may add more.
  EXPECT_GE(verticalAtLastStop, 4 * 2) << "four table paragraphs, top and bottom rules end there";
}

TEST_F(LogbookReportTest, APrintedReportCarriesTheLogbookPathAndItsTable) {
  platform::SetFixedClock(1780056000000);
  platform::testing::MainWindowStandIn main(&started_.app);
  auto query = Query(ReportKind::kTypeSummary, "20150101", "20151231");
  FLogbookReport report(query.get());
  const std::string pdf = dir_.File("report.pdf");
  // Has to come before Print, which then writes to this file.
  platform::testing::PrintNextToPdf(pdf);
  report.Print();
  const auto pages = platform::testing::ReadPdfPages(pdf);
  ASSERT_FALSE(pages.empty());
  const std::string text = platform::testing::PageText(pages[0]);
  // 342.5 is the P1 distance, 42.5 + 300. Single words are looked for, so the check does not
  // depend on how the blanks between them come out, and the path is checked by its file name
  // alone.
  for (const char* word : {"Period:", "01/01/15", "P1", "P2", "Glider", "Distance", "ASK", "Totals", "342.5", "pilot.lbk"})
    EXPECT_NE(text.find(word), std::string::npos) << word << " in " << text;
}

}  // namespace
