// Statistics queries over a logbook file: one row per group value, entries totalled into their
// row and the totals, the period's years as columns, previous experience, instructing flights,
// exact glider filters, entries that match no column, and the progress shown while reading.
#include "logbook/logbook_query_result.h"

#include <string>
#include <vector>

#include "logbook/column_definition.h"
#include "logbook_ui/statistics_test_support.h"
#include "logbook/type_experience_summary.h"
#include "messages/private_messages.h"
#include "platform/testing/main_window_stand_in.h"

namespace {

// The texts keep the order of the rows, so a test can pick one by its index.
std::vector<std::string> QueryRowTexts(FLogbookQueryResult& query) {
  std::vector<std::string> texts;
  for (int k = 0; k < query.GetRows().GetCount(); ++k)
    texts.push_back(static_cast<CRowDefinition*>(query.GetRows().GetAtOrNull(k))->GetRowText().str());
  return texts;
}

class LogbookQueryTest : public StatisticsTest {
 protected:
  // The three numbers of an entry come back as count, time and distance: 3, 95 and 42.5 read 3,
  // 1:35 and 42.5. Several tests expect sums over these entries.
  void AddSeason() {
    Add(ReportEntry("20140901", "ASK 21", "P1", 5, 100, 10));  // before the period
    Add(ReportEntry("20150501", "ASK 21", "P1", 3, 95, 42.5, "KEK", "Lasham", "W", FLogbookEntry::kInstructing));
    Add(ReportEntry("20150601", "ASK 21", "P2", 1, 60, 0, "KEK", "Dunstable", "A"));
    Add(ReportEntry("20150701", "Discus", "P1", 1, 125, 300.3, "R7", "Lasham", "A"));
    Add(ReportEntry("20150702", "Discus", "", 1, 600, 700, "R7", "Lasham", "A"));  // no crew capacity
    auto summary = std::make_unique<FTypeExperienceSummary>(0, "K 13", logbook_.get());
    // P1I counts under P1 in a type summary but alone in an instructing one.
    summary->SetTotals("P1", 10, 300, 0);
    summary->SetTotals("P1I", 4, 120, 0);
    ASSERT_TRUE(logbook_->InsertSummary(std::move(summary)));
  }
};

TEST_F(LogbookQueryTest, ATypeSummaryTotalsEachGliderTypeByCrewCapacityWithProgress) {
  AddSeason();
  // Has to exist before the query runs, since it records the progress messages.
  platform::testing::MainWindowStandIn main(&started_.app);
  auto query = Query(ReportKind::kTypeSummary, "20150101", "20151231");
  // The 2014 entry is before the period, so ASK 21 shows 3 and not 8. K 13 keeps its row, but with
  // zeros, because the period has a start date. In the totals 95 and 125 minutes make 3:40, and
  // 42.5 and 300.3 make 342.8.
  EXPECT_EQ(QueryRowTexts(*query), (std::vector<std::string>{"ASK 21\t3\t1:35\t42.5\t1\t1:00\t0.0",
                                                         "Discus\t1\t2:05\t300.3\t0\t0:00\t0.0",
                                                         "K 13\t0\t0:00\t0.0\t0\t0:00\t0.0"}));
  // The entry without a crew capacity counts nowhere, not even in the totals.
  EXPECT_EQ(query->GetTotalsRow()->GetRowText(), "Totals\t4\t3:40\t342.8\t1\t1:00\t0.0");
  const auto progress = main.Messages(WM_PROGRESS_BEGIN, WM_PROGRESS_END);
  ASSERT_EQ(progress.size(), 2u);
  EXPECT_EQ(progress[0].message, WM_PROGRESS_BEGIN);
  EXPECT_EQ(progress[0].wParam, 9124u);
  EXPECT_EQ(progress[1].message, WM_PROGRESS_END);
  EXPECT_EQ(query->GetStartDate().GetDigits(), "20150101");
  EXPECT_EQ(query->GetEndDate().GetDigits(), "20151231");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(LogbookQueryTest, WithoutAStartDateThePreviousExperienceCounts) {
  AddSeason();
  auto query = Query(ReportKind::kTypeSummary, "00000000", "20151231");
  // P1 and P1I add up: 10 + 4 flights, and 300 + 120 minutes make 7:00.
  EXPECT_EQ(QueryRowTexts(*query)[2], "K 13\t14\t7:00\t0.0\t0\t0:00\t0.0");
  EXPECT_FALSE(query->GetStartDate().IsDefined());
  // Instructing flights only: the flagged entry and the summary's instructing record.
  auto instructing = Query(ReportKind::kInstructingSummary, "00000000", "20151231");
  EXPECT_EQ(QueryRowTexts(*instructing), (std::vector<std::string>{"ASK 21\t3\t1:35\t42.5", "Discus\t0\t0:00\t0.0",
                                                               "K 13\t4\t2:00\t0.0"}));
}

TEST_F(LogbookQueryTest, AMonthlySummaryHasTheTwelveMonthsAndEveryYearOfThePeriod) {
  AddSeason();
  // 2013 has no entries but still gets its columns, as the years run from the given start date.
  auto query = Query(ReportKind::kMonthlySummary, "20130101", "20151231");
  EXPECT_EQ(query->GetTotalsRow()->GetHeadingText(1), "\t2013\t2014\t2015");
  const std::vector<std::string> rows = QueryRowTexts(*query);
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[0], "Jan\t0\t0:00\t0.0\t0\t0:00\t0.0\t0\t0:00\t0.0");
  // Both Discus entries count, 125 + 600 minutes making 12:05: a missing crew capacity does not
  // matter where the columns are years.
  EXPECT_EQ(rows[6], "July\t0\t0:00\t0.0\t0\t0:00\t0.0\t2\t12:05\t1000.3");
  EXPECT_EQ(rows[8], "Sept\t0\t0:00\t0.0\t5\t1:40\t10.0\t0\t0:00\t0.0");
  // The summaries (dated "00000000") belong to no month.
  auto all = Query(ReportKind::kMonthlySummary, "00000000", "20151231");
  // Without a start date the years begin with the earliest dated entry, in 2014. The 2015 time is
  // 95 + 60 + 125 + 600 = 880 minutes, or 14:40.
  EXPECT_EQ(all->GetTotalsRow()->GetHeadingText(1), "\t2014\t2015");
  EXPECT_EQ(all->GetTotalsRow()->GetRowText(), "Totals\t5\t1:40\t10.0\t6\t14:40\t1042.8");
}

TEST_F(LogbookQueryTest, GliderFiltersMatchTheWholeNumberInItsCase) {
  AddSeason();
  struct Case {
    const char* number;
    const char* totals;
  };
  // R7 fits two entries, but the one without a crew capacity has no column, so the count is 1. KE
  // is only the beginning of KEK and matches nothing.
  const Case cases[] = {{"R7", "Totals\t1\t2:05\t300.3\t0\t0:00\t0.0"},
                        {"r7", "Totals\t0\t0:00\t0.0\t0\t0:00\t0.0"},
                        {"KE", "Totals\t0\t0:00\t0.0\t0\t0:00\t0.0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    // Made anew for each case, because the query empties the list.
    FObjectList filters;
    filters.Add(new FFilter(FFilter::kFieldEquals, LogbookFieldId::kGliderNumber, c.number));
    auto query = Query(ReportKind::kTypeSummary, filters);
    EXPECT_TRUE(filters.IsEmpty()) << "the query takes the filters over";
    EXPECT_EQ(query->GetTotalsRow()->GetRowText(), c.totals);
  }
}

TEST_F(LogbookQueryTest, ASiteDetailSplitsByLaunchTypeThenCrewCapacity) {
  AddSeason();
  auto query = Query(ReportKind::kSiteDetail, "20150101", "20151231");
  EXPECT_EQ(query->GetTotalsRow()->GetHeadingText(1), "\tA\tW");
  // Each row holds four groups of three values: A with P1 and P2, then W with P1 and P2. Lasham's
  // Discus flight is in the first group, its ASK 21 flights in the third. The last group is there
  // although no entry uses it.
  EXPECT_EQ(QueryRowTexts(*query), (std::vector<std::string>{
                                  "Dunstable\t0\t0:00\t0.0\t1\t1:00\t0.0\t0\t0:00\t0.0\t0\t0:00\t0.0",
                                  "Lasham\t1\t2:05\t300.3\t0\t0:00\t0.0\t3\t1:35\t42.5\t0\t0:00\t0.0"}));
}

TEST_F(LogbookQueryTest, AnEmptyLogbookGivesNoRowsAndZeroTotalsWithoutProgress) {
  platform::testing::MainWindowStandIn main(&started_.app);
  auto query = Query(ReportKind::kTypeSummary, "00000000", "20151231");
  EXPECT_TRUE(query->GetRows().IsEmpty());
  // Both crew capacity groups stand even without entries, so the totals have six zero values.
  EXPECT_EQ(query->GetTotalsRow()->GetRowText(), "Totals\t0\t0:00\t0.0\t0\t0:00\t0.0");
  EXPECT_TRUE(main.Messages(WM_PROGRESS_BEGIN, WM_PROGRESS_END).empty());
}

}  // namespace
