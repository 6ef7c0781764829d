// The model of a statistics report: which entries the filters let through, what the cells total
// and print, the column trees of rows and the report kinds' fields.
#include "logbook/report_filter.h"

#include "logbook/column_definition.h"
#include "logbook/logbook_field_ids.h"
#include "logbook/report_cell.h"
#include "logbook_ui/statistics_test_support.h"
#include "ui/status_bar_progress.h"
#include "ui/ui_test_support.h"

namespace {

using namespace LogbookFieldId;

// Takes a day as eight digits, year first, the form in which the entries below give their dates.
FDate PeriodDay(const char* digits) { return FDate::FromTextAndPicture(digits, CString()); }

class ReportModelTest : public StatisticsTest {
 protected:
  // A query without a logbook: its totals row is one cell over the kind's value fields.
  static std::unique_ptr<FLogbookQueryResult> Detached(const char* name, int kind) {
    // Stands in for the filters, as in the tree test further down. The group and value fields come
    // from the kind, so the cell totals what that kind of report would.
    FObjectList none;
    return std::make_unique<FLogbookQueryResult>(FIntegerList(), GetReportGroupField(kind), GetReportValueFields(kind),
                                                 none, name, nullptr, StatusBarProgress());
  }
};

// Dates in year-month-day digits sort as text in calendar order, and both bounds are inclusive:
// 20150101 passes "on or after 20150101", 20141231 does not. An unset date reads 00000000, so as a
// lower bound it lets everything through, summaries dated 00000000 included, while a real lower
// bound shuts those summaries out. Texts must match whole and in case: neither "kek" nor "KE"
// finds "KEK".
TEST_F(ReportModelTest, FiltersCompareDatesAsDigitsAndTextsExactly) {
  struct Case {
    FFilter filter;
    std::unique_ptr<FLogbookEntry> entry;
    BOOL passes;
  };
  Case cases[] = {
      {FFilter(FFilter::kOnOrAfter, FDate()), ReportEntry("20150101", "ASK 21", "P1"), TRUE},
      {FFilter(FFilter::kOnOrAfter, FDate()), ReportEntry("00000000", "K 13", "P1", 1, 60, 0, "", "", "",
                                                           FLogbookEntry::kSummary), TRUE},
      {FFilter(FFilter::kOnOrAfter, PeriodDay("20150101")), ReportEntry("00000000", "K 13", "P1", 1, 60, 0, "", "", "",
                                                                   FLogbookEntry::kSummary), FALSE},
      {FFilter(FFilter::kOnOrAfter, PeriodDay("20150101")), ReportEntry("20141231", "ASK 21", "P1"), FALSE},
      {FFilter(FFilter::kOnOrAfter, PeriodDay("20150101")), ReportEntry("20150101", "ASK 21", "P1"), TRUE},
      {FFilter(FFilter::kOnOrBefore, PeriodDay("20151231")), ReportEntry("20151231", "ASK 21", "P1"), TRUE},
      {FFilter(FFilter::kOnOrBefore, PeriodDay("20151231")), ReportEntry("20160101", "ASK 21", "P1"), FALSE},
      {FFilter(FFilter::kFieldEquals, kGliderNumber, "KEK"), ReportEntry("20150101", "ASK 21", "P1"), TRUE},
      {FFilter(FFilter::kFieldEquals, kGliderNumber, "kek"), ReportEntry("20150101", "ASK 21", "P1"), FALSE},
      {FFilter(FFilter::kFieldEquals, kGliderNumber, "KE"), ReportEntry("20150101", "ASK 21", "P1"), FALSE},
      {FFilter(FFilter::kFieldEquals, kLaunchSite, "Lasham"), ReportEntry("20150101", "ASK 21", "P1"), TRUE},
      {FFilter(FFilter::kFlagsInclude, 1), ReportEntry("20150101", "ASK 21", "P1", 1, 60, 0, "KEK", "Lasham", "W",
                                                       FLogbookEntry::kInstructing), TRUE},
      {FFilter(FFilter::kFlagsInclude, 1), ReportEntry("20150101", "ASK 21", "P1"), FALSE},
  };
  for (const Case& c : cases) {
    // Names the filter and the entry's date in a failure message, since the cases share the checks
    // below.
    SCOPED_TRACE(c.filter.Describe().str() + " " + c.entry->GetDateDigits().str());
    EXPECT_EQ(c.filter.Evaluate(c.entry.get()), c.passes);
    // The list takes a non-const pointer, hence the cast; the filter itself stays in the case
    // table.
    FPointerList list(const_cast<FFilter*>(&c.filter));
    EXPECT_EQ(c.entry->PassesFilters(&list), c.passes) << "through the entry's own test";
  }
  // Even the filter that let every entry through above refuses a null entry, and it does so
  // without a message box, unlike the unknown kind in the next test.
  EXPECT_FALSE(FFilter(FFilter::kOnOrAfter, FDate()).Evaluate(nullptr));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ReportModelTest, AFilterOfAnUnknownKindFailsEveryEntryAsALogicError) {
  // Kind 9 is none the filter evaluates. It answers false, so an entry is left out of the report
  // rather than let in, and the box reports the error.
  EXPECT_FALSE(FFilter(9, 1).Evaluate(ReportEntry("20150101", "ASK 21", "P1").get()));
  ASSERT_EQ(Boxes().size(), 1u);
  // Looks for the error's code within the text, so the rest of the wording may change.
  EXPECT_NE(Boxes()[0].find("Fltr:Eval:E001"), std::string::npos) << Boxes()[0];
}

TEST_F(ReportModelTest, OnlyFieldFiltersDescribeThemselvesForThePeriodLine) {
  EXPECT_EQ(FFilter(FFilter::kFieldEquals, kGliderNumber, "KEK").GetDescription(), "Number: KEK");
  EXPECT_EQ(FFilter(FFilter::kFieldEquals, kLaunchSite, "Lasham").GetDescription(), "Site: Lasham");
  // A date filter describes itself with an empty text, so the period line gets nothing from it.
  EXPECT_EQ(FFilter(FFilter::kOnOrAfter, PeriodDay("20150101")).GetDescription(), "");
  // The digits an unset date is compared by; they sort before those of any real day.
  EXPECT_EQ(FFilter(FFilter::kOnOrAfter, FDate()).GetDateText(), "00000000");
}

TEST_F(ReportModelTest, AFlightSeriesTotalsFlightsMinutesAndKilometresAndShowsZerosWhenEmpty) {
  auto query = Detached("Type Summary", ReportKind::kTypeSummary);
  FReportCell* cell = query->GetTotalsRow()->GetCell();
  ASSERT_TRUE(dynamic_cast<FFlightSeries*>(cell));
  // AppendTexts adds to what the string already holds, so each check starts with a fresh one.
  // Every value brings its own leading tab, which leaves room for the row's name in front.
  CString empty;
  cell->AppendTexts(empty);
  EXPECT_EQ(empty, "\t0\t0:00\t0.0");
  // Flights add up to 3 + 1 = 4, minutes to 95 + 30 = 125, shown as 2:05, and kilometres to 42.54,
  // shown with one decimal as 42.5. The null entry changes nothing.
  cell->Accumulate(ReportEntry("20150501", "ASK 21", "P1", 3, 95, 42.5).get());
  cell->Accumulate(ReportEntry("20150502", "ASK 21", "P1", 1, 30, 0.04).get());
  cell->Accumulate(nullptr);
  CString totals;
  cell->AppendTexts(totals);
  EXPECT_EQ(totals, "\t4\t2:05\t42.5");
  // One sample per value, run together without tabs and each ending in "gg". The distance column's
  // sample is its heading.
  EXPECT_EQ(cell->GetSampleText(), "99990gg99999:59ggDistancegg");
  CString headings;
  cell->AppendValueHeadings(headings);
  EXPECT_EQ(headings, "\tCount\tTime\tDistance");
}

// Engine time is held in seconds: 72000 + 36061 = 108061, which prints as 30:01:01. The hours run
// on past 24 instead of turning into days, and the empty cell prints 0:00.
TEST_F(ReportModelTest, AnEngineCellKeepsCountingHoursPastADay) {
  auto query = Detached("Engine Summary", ReportKind::kEngineSummary);
  auto* cell = dynamic_cast<FEngineCell*>(query->GetTotalsRow()->GetCell());
  ASSERT_TRUE(cell);
  CString empty;
  cell->AppendTexts(empty);
  EXPECT_EQ(empty, "\t0\t0:00");
  cell->Add(2, 20 * 3600);
  cell->Add(1, 10 * 3600 + 61);
  CString totals;
  cell->AppendTexts(totals);
  EXPECT_EQ(totals, "\t3\t30:01:01");
  // An entry without a flight file, or whose file is missing, adds nothing.
  cell->Accumulate(ReportEntry("20150501", "Taurus", "P1").get());
  auto missing = ReportEntry("20150502", "Taurus", "P1");
  missing->SetFlightFile(dir_.File("none.fli").c_str());
  cell->Accumulate(missing.get());
  // Still 2 + 1 from the two Add calls, so neither entry counted as a start.
  EXPECT_EQ(cell->GetStarts(), 3);
  EXPECT_EQ(cell->GetEngineTime(), 30 * 3600 + 61);
  // Another name, also one no report has, gives flight series.
  const std::unique_ptr<FReportCell> other(Detached("Engine", ReportKind::kEngineSummary)->CreateCell());
  // The kind passed was kEngineSummary all the same, so the report's name, not its kind, decides
  // which class of cell is made.
  EXPECT_TRUE(dynamic_cast<FFlightSeries*>(other.get()));
}

// The two entries cover only W with P1 and A with P2, yet the tree gets all four combinations:
// each launch type carries every crew capacity found in the report.
TEST_F(ReportModelTest, ARowsTreeSplitsByLaunchTypeThenCrewCapacityAndFindsTheLeafOfAnEntry) {
  Add(ReportEntry("20150501", "ASK 21", "P1", 1, 60, 0, "KEK", "Lasham", "W"));
  Add(ReportEntry("20150502", "ASK 21", "P2", 1, 60, 0, "KEK", "Lasham", "A"));
  FObjectList none;
  auto query = Query(ReportKind::kTypeDetail, none);
  CReportHeadings* totals = query->GetTotalsRow();
  EXPECT_EQ(totals->GetName(), "Totals");
  // A stands before W although the W flight was added first, so the columns are sorted and don't
  // follow the entries.
  EXPECT_EQ(totals->GetHeadingText(1), "\tA\tW");
  EXPECT_EQ(totals->GetHeadingText(2), "\tP1\tP2\tP1\tP2");
  ASSERT_EQ(totals->GetChildren().GetCount(), 2);
  // Child 1 is the W column, after A, and its own child 1 is P2. The child lists hand out a base
  // type, hence the casts.
  auto* w = static_cast<FColumnDefinition*>(totals->GetChildren().GetAtOrNull(1));
  auto* wP2 = static_cast<FColumnDefinition*>(w->GetChildren().GetAtOrNull(1));
  // The fields in the order of the tree's levels. FindCell needs them to know which field of the
  // entry to match at each level, here launch type first and crew capacity second.
  const FIntegerList split = query->GetSplitFields();
  EXPECT_EQ(totals->FindCell(ReportEntry("20150503", "ASK 21", "P2", 1, 60, 0, "KEK", "Lasham", "W").get(), split),
            wP2->GetCell());
  // The launch type matches, but no leaf stands for an empty crew capacity. The result is null
  // rather than the W column's or another leaf's cell, so callers have to expect null.
  EXPECT_EQ(totals->FindCell(ReportEntry("20150503", "ASK 21", "", 1, 60, 0, "KEK", "Lasham", "W").get(), split),
            nullptr);
  EXPECT_EQ(totals->FindCell(ReportEntry("20150503", "ASK 21", "P1", 1, 60, 0, "KEK", "Lasham", "S").get(), split),
            nullptr);
  // An entry without a column is an ordinary miss and raises no box; a null entry, next, gives
  // null as well but is reported as a logic error.
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(totals->FindCell(nullptr, split), nullptr);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("RowDef:FndCell:E001"), std::string::npos);
  // One sample per data column (the group's, then three per leaf) and per heading group.
  EXPECT_EQ(totals->GetSampleTexts().GetCount(), 1 + 4 * 3);
  // One sample for the group column, then one each for A and W.
  EXPECT_EQ(totals->GetLevelSamples(1).GetCount(), 3);
  // A's sample is the samples of its P1 and P2 columns joined, which keeps a heading as wide as
  // the columns it spans. Index 0 is the group column, so A is 1 on its level and its leaves are 1
  // and 2 on theirs.
  EXPECT_EQ(totals->GetLevelSamples(1).GetAt(1), totals->GetLevelSamples(2).GetAt(1) + totals->GetLevelSamples(2).GetAt(2));
}

TEST_F(ReportModelTest, TheReportKindsFixTheirFields) {
  struct Case {
    int kind;
    int group;
    std::vector<LONG> split, values;
  };
  // The order within a split list sets the levels of the column tree: a site detail splits by
  // launch type first and by crew capacity inside it. An empty split leaves a row with a single
  // cell. The last case, kind 8, gets the root as its group and no fields at all.
  const Case cases[] = {
      {ReportKind::kTypeSummary, kGliderType, {kCrewCapacity}, {kFlightCount, kDuration, kDistance}},
      {ReportKind::kInstructingSummary, kGliderType, {}, {kFlightCount, kDuration, kDistance}},
      {ReportKind::kMonthlySummary, kMonth, {kYear}, {kFlightCount, kDuration, kDistance}},
      {ReportKind::kEngineSummary, kMonth, {kYear}, {kEngineStarts, kEngineDuration}},
      {ReportKind::kSiteDetail, kLaunchSite, {kLaunchType, kCrewCapacity}, {kFlightCount, kDuration, kDistance}},
      {8, kRoot, {}, {}},
  };
  // Copies the list into a vector, which the test library can compare and print.
  auto values = [](const FIntegerList& list) {
    std::vector<LONG> v;
    for (int k = 0; k < list.GetCount(); ++k) v.push_back(list.GetValueAt(k));
    return v;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(GetReportGroupField(c.kind), c.group);
    EXPECT_EQ(values(GetReportSplitFields(c.kind)), c.split);
    EXPECT_EQ(values(GetReportValueFields(c.kind)), c.values);
  }
  FFullReportList full;
  // Eight reports with 7 as the id of Instructing Detail; the summary list below holds five.
  EXPECT_EQ(full.GetCount(), 8);
  EXPECT_EQ(full.GetNameById(7), "Instructing Detail");
  EXPECT_EQ(FSummaryReportList().GetCount(), 5);
}

}  // namespace
