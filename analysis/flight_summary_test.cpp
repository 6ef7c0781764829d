// The flight summary: take-off and landing found in one walk over a flight's fixes, the options
// it reads, the ranges it answers and its 72-byte block in the flight file.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "analysis/flight_summary.h"
#include "flight/fix_cursor.h"
#include "flight/fix_record.h"
#include "flight/flight_file.h"
#include "flight/flight_range.h"
#include "flight/test_flights.h"
#include "foundation/block_buffer.h"
#include "foundation/file.h"
#include "foundation/record_format.h"
#include "foundation/string_option.h"
#include "foundation/test_files.h"
#include "foundation/value_kinds.h"
#include "geo/dec_rect.h"
#include "tasks_ui/active_task.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

// A fix: its time, metres east of the start along latitude 52 and its altitude.
struct Step {
  LONG seconds;
  double east;
  double altitude = 500;
};

constexpr double kMetresPerDegreeEast = 6371000.0 * 0.6156614753256583 * 3.1415926535 / 180;  // cos 52°

// A fix at its predecessor's time, which no import keeps, is stored a second later and then
// set back in its record.
std::unique_ptr<CFlight> FlightOf(const std::vector<Step>& steps) {
  auto flight = std::make_unique<CFlight>();
  LONG previous = -1;
  for (const Step& s : steps) {
    const bool repeated = s.seconds == previous;
    previous = s.seconds;
    EXPECT_TRUE(flight->AddFix(MakeFix(*flight, 36000 + s.seconds + (repeated ? 1 : 0), s.altitude, 52,
                                       -1 + s.east / kMetresPerDegreeEast))
                    .stored);
    if (repeated) PutFixRecordLong(FFixCursor(flight.get(), flight->CountRecords()).GetRecord(), kFixTime, 36000 + s.seconds);
  }
  return flight;
}

std::pair<LONG, LONG> Range(const CFlight& flight) {
  return {flight.GetSummary()->GetTakeOffFix(), flight.GetSummary()->GetLandingFix()};
}

std::pair<LONG, LONG> Detected(const std::vector<Step>& steps) {
  auto flight = FlightOf(steps);
  flight->GetSummary()->Analyse(1);
  return Range(*flight);
}

using Fixes = std::pair<LONG, LONG>;

TEST_F(FlightTest, WithoutDetectionOrWithoutATakeOffTheRangeIsFixed) {
  // Fast all the way, and climbing.
  const std::vector<Step> fast = {{0, 0, 300}, {10, 300, 400}, {20, 600, 500}, {30, 900, 600}, {40, 1200, 700}};
  auto flight = FlightOf(fast);
  flight->GetSummary()->Analyse(0);
  EXPECT_EQ(Range(*flight), Fixes(1, 5));
  EXPECT_EQ(flight->GetSummary()->GetLowestAltitude(), 300);
  EXPECT_EQ(flight->GetSummary()->GetHighestAltitude(), 700);
  // The importer that answers no take-off search gets the whole flight.
  auto imported = FlightOf(fast);
  imported->AnalyseImport(0, StatusBarProgress());
  EXPECT_EQ(Range(*imported), Fixes(1, 5));

  EXPECT_EQ(Detected({{0, 0}, {10, 0}, {20, 5}, {30, 5}, {40, 5}}), Fixes(5, 5));

  CFlight empty;
  empty.GetSummary()->Analyse(1);
  EXPECT_EQ(Range(empty), Fixes(1, 1));
}

TEST_F(FlightTest, TheSpeedTestNeedsThePeriodCoveredByFastPairs) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    Fixes range;
  } cases[] = {
      // Pair (2, 3) alone lasts 40 s: without fix 4 there is no take-off.
      {"long first pair", {{0, 0}, {10, 0}, {50, 800}}, {3, 3}},
      // Fix 4 reaches the period; the slow pair (3, 4) is not tested.
      {"pair reaching the period", {{0, 0}, {10, 0}, {50, 800}, {51, 800}}, {2, 4}},
      // Fixes 2 and 3 share a time: speed 0, no take-off at 2; the equal time makes fix 3 fast.
      {"equal times", {{0, 0}, {10, 0}, {10, 500}, {50, 1300}, {60, 1300}, {61, 1300}}, {3, 5}},
      // A slow pair inside the period.
      {"slow pair", {{0, 0}, {10, 0}, {20, 200}, {30, 250}, {40, 450}}, {5, 5}},
  };
  for (const Case& c : cases) EXPECT_EQ(Detected(c.steps), c.range) << c.name;
}

TEST_F(FlightTest, TheClimbTestComparesMagnitudesOverTheClimbPeriod) {
  // Standing still, every 5 s; 20 m per step is 4 m/s.
  const auto climbing = [](double rate, int steps) {
    std::vector<Step> list = {{0, 0, 1000}, {5, 0, 1000}};
    for (int i = 1; i <= steps; ++i) list.push_back({5 + 5 * i, 0, 1000 + rate * 5 * i});
    return list;
  };
  EXPECT_EQ(Detected(climbing(4, 4)).first, 2) << "climb";
  EXPECT_EQ(Detected(climbing(-4, 4)).first, 2) << "sink";
  // Ends 10 s into the 20 s period.
  EXPECT_EQ(Detected(climbing(10, 2)).first, 4) << "too short";
  // An average of exactly ClimbAverage fails.
  ASSERT_TRUE(FDecimalOption("IMPORT,ClimbAverage,3.088677").SetValue(4.0));
  EXPECT_EQ(Detected(climbing(4, 4)).first, 6) << "equal average";
}

TEST_F(FlightTest, TheLandingIsTheFirstFixOfTheFinalSlowRun) {
  // Fast from fix 2 (20 m/s for 50 s).
  std::vector<Step> flown = {{0, 0}, {10, 0}};
  for (int i = 1; i <= 5; ++i) flown.push_back({10 + 10 * i, 200.0 * i});
  const auto with = [&](const std::vector<Step>& tail) {
    std::vector<Step> steps = flown;
    steps.insert(steps.end(), tail.begin(), tail.end());
    return Detected(steps);
  };
  // Take-off at fix 2, itself slow: the landing candidate until fix 3 moves it to the last fix.
  EXPECT_EQ(with({}), Fixes(2, 7));
  EXPECT_EQ(with({{70, 1000}, {80, 1000}, {90, 1300}, {100, 1310}, {110, 1310}}), Fixes(2, 11));
  // A fix at its predecessor's time elsewhere is fast; at the same place it changes nothing.
  EXPECT_EQ(with({{70, 1000}, {80, 1000}, {80, 1100}}), Fixes(2, 10));
  EXPECT_EQ(with({{70, 1000}, {80, 1000}, {80, 1000}}), Fixes(2, 8));
}

TEST_F(FlightTest, OptionsAreReadWithoutTheLocale) {
  // 11 m/s: above the default threshold of 10.29559, below 12.
  const std::vector<Step> steps = {{0, 0}, {10, 0}, {20, 110}, {30, 220}, {40, 330}, {50, 440}};
  EXPECT_EQ(Detected(steps).first, 2);
  // 10.2 m/s: fast for a threshold read as 10 or as the list's second number, slow for 10.29559.
  EXPECT_EQ(Detected({{0, 0}, {10, 0}, {20, 102}, {30, 204}, {40, 306}, {50, 408}}).first, 6);
  ASSERT_TRUE(FStringOption::FromText("IMPORT,SpeedThreshold,(10.29559,2.5738975)").SetValue("12"));
  EXPECT_EQ(Detected(steps).first, 6);
  ASSERT_TRUE(FStringOption::FromText("IMPORT,SpeedThreshold,(10.29559,2.5738975)").SetValue("(10.5,1)"));
  EXPECT_EQ(Detected(steps).first, 2);
  // 30.9 s is 30 s: fix 5 at 30 s after fix 2 is enough.
  ASSERT_TRUE(FStringOption::FromText("IMPORT,SpeedPeriod,30").SetValue("30.9"));
  EXPECT_EQ(Detected({{0, 0}, {10, 0}, {20, 110}, {30, 220}, {40, 330}}).first, 2);
  ASSERT_TRUE(FStringOption::FromText("IMPORT,SpeedPeriod,30").SetValue("31"));
  EXPECT_EQ(Detected({{0, 0}, {10, 0}, {20, 110}, {30, 220}, {40, 330}}).first, 5);
  // A period past any whole number of seconds is held, not overflowed: nothing is that long.
  ASSERT_TRUE(FStringOption::FromText("IMPORT,SpeedPeriod,30").SetValue("1e30"));
  EXPECT_EQ(Detected(steps).first, 6);
}

TEST_F(FlightTest, TheAnalysisRangeStopsAtTheCutOffFix) {
  CFlight flight;
  FFlightSummary& summary = *flight.GetSummary();
  summary.SetFlyingRange(10, 50);
  const auto analysed = [&](LONG cutOff) {
    summary.SetAdjustableFix(cutOff);
    const FFlightRange range = summary.GetAnalysisRange();
    return Fixes(static_cast<LONG>(range.GetLow()), static_cast<LONG>(range.GetHigh()));
  };
  EXPECT_EQ(analysed(0), Fixes(10, 50));
  EXPECT_EQ(analysed(30), Fixes(10, 30));
  EXPECT_EQ(analysed(5), Fixes(5, 5));
  EXPECT_EQ(analysed(60), Fixes(10, 50));
  summary.SetFlyingRange(0, 0);
  EXPECT_EQ(analysed(30), Fixes(30, 30));
}

TEST_F(FlightTest, BoundsAreKeptForTheNationalGridOnly) {
  CFlight flight;
  FFlightSummary& summary = *flight.GetSummary();
  const FDecRect rect(FDecPoint(100, 900), FDecPoint(400, 200));
  summary.SetBounds(rect, 0);
  EXPECT_EQ(summary.GetBoundsEast(), 400);
  EXPECT_EQ(summary.GetBoundsWest(), 100);
  EXPECT_EQ(summary.GetBoundsNorth(), 900);
  EXPECT_EQ(summary.GetBoundsSouth(), 200);
  for (WORD id : {1, 2, 3}) {
    summary.SetBounds(rect, id);
    EXPECT_EQ(summary.GetBoundsEast() + summary.GetBoundsWest() + summary.GetBoundsNorth() + summary.GetBoundsSouth(), 0);
  }
}

TEST_F(FlightTest, ABufferLengthNeedsARecordFormat) {
  CFlight flight;
  FFlightSummary& summary = *flight.GetSummary();
  FBuffer buffer;
  const auto format = [](const char* name) {
    auto list = std::make_unique<FFieldList>(name);
    list->Append(FFieldItem(1, "a", kKindDouble, 0));
    list->Append(FFieldItem(103, "noise", kKindDword, 0));
    list->Append(FFieldItem(2, "b", kKindDword, 0));
    return list;
  };
  EXPECT_EQ(summary.GetBufferLength(&buffer, format("flight basic summary").get()), 16);
  EXPECT_EQ(summary.GetBufferLength(&buffer, format("flight data record").get()), 12);
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
  EXPECT_EQ(summary.GetBufferLength(&buffer, nullptr), 0);
  EXPECT_NE(BoxText(0).find("FliSumAns:GetBufLen:E001"), std::string::npos) << BoxText(0);
}

LONG Le32(const std::string& bytes, size_t at) {
  LONG value;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}
double Le64(const std::string& bytes, size_t at) {
  double value;
  std::memcpy(&value, bytes.data() + at, 8);
  return value;
}

TEST_F(FlightTest, TheBlockGoesThroughAFlightFileByteForByte) {
  auto flight = FlightOf({{0, 0, 310}, {10, 0, 300}, {20, 300, 420}, {30, 600, 450}, {40, 600, 440}});
  flight->GetSummary()->Analyse(1);
  flight->GetSummary()->SetAdjustableFix(4);
  flight->GetSummary()->SetBounds(FDecRect(FDecPoint(-1.5, 2.25), FDecPoint(3.75, -4.5)), 0);
  const std::string path = programFolder.File("summary.fli");
  ASSERT_TRUE(flight->SaveAs(path.c_str(), GetCurrentTask(), BoxReportSink()));
  const std::string bytes = ReadAll(path);
  const LONG at = Le32(bytes, 42 + FFlightFile::kSummaryLink);
  ASSERT_GT(at, 0);
  ASSERT_LE(static_cast<size_t>(at) + 72, bytes.size());
  const std::string block = bytes.substr(static_cast<size_t>(at), 72);
  EXPECT_EQ(block.substr(0, 4), std::string("\x06\x00\x00\x00", 4));
  EXPECT_EQ(Le32(block, 4), -1);
  const double doubles[] = {3.75, -1.5, 2.25, -4.5, 300, 450};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Le64(block, 8 + 8 * i), doubles[i]) << i;
  EXPECT_EQ(Le32(block, 56), 4);
  EXPECT_EQ(Le32(block, 60), 0);
  EXPECT_EQ(Le32(block, 64), 2);
  EXPECT_EQ(Le32(block, 68), 5);

  CFlight loaded;
  loaded.SetPathName(path.c_str());
  ASSERT_TRUE(loaded.LoadFile(BoxReportSink(), StatusBarProgress()));
  BYTE image[FFlightSummary::kBlockLength];
  loaded.GetSummary()->StoreBlock(image);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(image), sizeof image), block);
}

TEST_F(FlightTest, TheSlotSaysWhereTheBlockGoes) {
  const std::string path = programFolder.File("slots.bin");
  FFile file(path.c_str());
  ASSERT_TRUE(file.Create());
  const LONG slot[2] = {-1, 0};
  ASSERT_TRUE(file.Write(slot, sizeof slot));
  CFlight flight;
  FFlightSummary& summary = *flight.GetSummary();
  summary.SetFlyingRange(3, 9);
  EXPECT_EQ(summary.WriteBlock(&file, -1, 77), 0);
  EXPECT_EQ(file.GetLength(), 8);
  ASSERT_TRUE(summary.WriteBlock(&file, 0, 77));
  EXPECT_EQ(file.ReadInt32At(0), 8);
  EXPECT_EQ(file.GetLength(), 80);
  summary.SetFlyingRange(4, 9);
  ASSERT_TRUE(summary.WriteBlock(&file, 0, 88));
  EXPECT_EQ(file.GetLength(), 80);
  CFlight other;
  EXPECT_EQ(other.GetSummary()->ReadBlock(&file, -1), 0);
  file.Close();
  const std::string bytes = ReadAll(path);
  EXPECT_EQ(Le32(bytes, 8 + 4), 88);
  EXPECT_EQ(Le32(bytes, 8 + 64), 4);
}

TEST_F(FlightTest, AStoredRangeOutsideTheFixesIsDamage) {
  auto flight = FlightOf({{0, 0}, {10, 0}, {20, 300}});
  const std::string path = programFolder.File("damaged.fli");
  ASSERT_TRUE(flight->SaveAs(path.c_str(), GetCurrentTask(), BoxReportSink()));
  std::string bytes = ReadAll(path);
  const LONG at = Le32(bytes, 42 + FFlightFile::kSummaryLink);
  const LONG landing = 1000000;
  std::memcpy(bytes.data() + at + 68, &landing, 4);
  WriteBytes(path, bytes);
  CFlight loaded;
  loaded.SetPathName(path.c_str());
  EXPECT_FALSE(loaded.LoadFile(BoxReportSink(), StatusBarProgress()));
  EXPECT_EQ(Range(loaded), Fixes(1, 1));
  const std::vector<std::string> boxes = BoxTexts();
  EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(),
                          [](const std::string& text) { return text.find("FliSumAns:RdBlk:E001") != std::string::npos; }));
}

}  // namespace
