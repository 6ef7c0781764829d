#include "import/igc_import.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/skorvelan_doc.h"
#include "charts/flight_chart_manager.h"
#include "flight/fix_cursor.h"
#include "flight/flight_block.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "flight/flight_list.h"
#include "foundation/dword_option.h"
#include "geo/projection.h"
#include "import/igc_body_records.h"
#include "import/igc_import_test_support.h"
#include "import/igc_sample_fixes.h"
#include "import/string_ids.h"
#include "import/test_imports.h"
#include "messages/private_messages.h"
#include "platform/testing/fixture_copy.h"
#include "platform/testing/main_window_stand_in.h"
#include "tasks/task.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoints.h"

namespace {

std::string Fixture(const char* name) { return std::string(SKORVELAN_SOURCE_DIR "/import/testdata/") + name; }

// With the altitude option at its default the pressure altitudes 480 and 490 are stored, not the
// GPS altitudes 510 and 515. The first four characters of a logbook line are its record prefix and
// stay out of the text.
TEST_F(IgcImport, HeadersFixesAndLogbookReachTheFlight) {
  ASSERT_EQ(Run(With(Headers(), {"I013638ENL", "J010812HDT", B(36000, kLat, kLon, 480, 510, "012"),
                                 B(36004, kLat + 10, kLon, 490, 515, "250"), "LXXXsome text", "LXXXmore"})),
            kImportLastFlight);
  EXPECT_EQ(importer->GetErrors() + importer->GetWarnings(), 0);
  ASSERT_EQ(flight->CountRecords(), 2);
  EXPECT_EQ(flight->GetDate().FormatDayMonthYear('/'), "16/05/16");
  EXPECT_EQ(flight->GetFlightFlags() & (kFlightPressureAltitudes | kFlightGpsAltitudes), kFlightPressureAltitudes);
  EXPECT_EQ(Fix(2).GetAltitude(0), 490);
  // B takes positions in thousandths of a minute, 60000 to the degree.
  EXPECT_EQ(Fix(2).GetPosition().GetLatitude(), (kLat + 10) / 60000.0);
  const std::string header = importer->GetHeaderText().str();
  // The import stamp is given by its label alone, since its time changes from run to run. The
  // logbook text comes last because Import adds it after the whole body has been read.
  const std::vector<std::string> inOrder = {"Source: " + programFolder.File("flight.igc") + "\r\n",
                                            "Imported: ",
                                            "Flight Recorder: XXX ABC",
                                            "Date:  16/05/16",
                                            "Fix Accuracy:  35 metres",
                                            "Pilot:  A Pilot",
                                            "Glider Type:  LS 8",
                                            "Glider Number:  D-1234",
                                            "Source data recorded with GPS datum: 'WGS84'",
                                            "Competition:  XY",
                                            "\r\n\r\nLogbook Data: \r\nsome text\r\nmore\r\n"};
  size_t at = 0;
  for (const std::string& part : inOrder) {
    // Each search starts where the part before it ended, so a part in the wrong place is not
    // found. The last part must also end the text, which shows that nothing follows the logbook.
    const size_t found = header.find(part, at);
    ASSERT_NE(found, std::string::npos) << part << " in\n" << header;
    at = found + part.size();
  }
  EXPECT_EQ(at, header.size());
  // Import leaves the header text in the importer, and PostProcess hands it to the flight. Without
  // a chart manager no declared point is placed.
  importer->PostProcess(nullptr, false);
  EXPECT_EQ(flight->GetHeaderText(), importer->GetHeaderText());
}

// Eight headers and two fixes give 11 steps, as the first fix is read once by the header block and
// again by the body. The last step must stand at the full file size, and the end message must
// follow it.
TEST_F(IgcImport, ProgressRunsOverTheFileSize) {
  platform::testing::MainWindowStandIn main;
  ASSERT_EQ(Run(With(Headers(), {B(36000, kLat, kLon), B(36004, kLat + 1, kLon)})), kImportLastFlight);
  const auto begins = main.Messages(WM_PROGRESS_BEGIN, WM_PROGRESS_BEGIN);
  ASSERT_EQ(begins.size(), 1u);
  EXPECT_EQ(begins[0].wParam, kIdsImportingFlight);
  EXPECT_EQ(begins[0].lParam, static_cast<LPARAM>(std::filesystem::file_size(programFolder.File("flight.igc"))));
  const auto steps = main.Messages(WM_PROGRESS_SET, WM_PROGRESS_SET);
  // One a read: the first fix is read and put back by the header block.
  ASSERT_EQ(steps.size(), Headers().size() + 2 + 1);
  EXPECT_EQ(steps.back().lParam, begins[0].lParam);
  EXPECT_EQ(main.Numbers().back(), static_cast<UINT>(WM_PROGRESS_END));
}

TEST_F(IgcImport, LimitsEndTheImport) {
  FDwordOption("IMPORT", "ErrorLimit", 50).SetValue(2);
  FDwordOption("IMPORT", "WarningLimit", 100).SetValue(2);
  const std::vector<std::string> errors = {"Z1", "Z2", "Z3", "Z4"};
  EXPECT_EQ(Run(With(With(Headers(), {B(36000, kLat, kLon)}), errors)), kImportErrorLimit);
  EXPECT_EQ(importer->GetErrors(), 3);
  EXPECT_EQ(Run(With(Headers(), {B(36000, kLat, kLon), "I1", "I2", "I3", "I4"})), kImportWarningLimit);
  EXPECT_EQ(importer->GetWarnings(), 3);
  // Counted in the headers as in the body.
  EXPECT_EQ(Run({"HFXYZ:1", "HFXYZ:2", "HFXYZ:3", B(36000, kLat, kLon)}), kImportWarningLimit);
}

// The one fix has pressure altitude 480 and GPS altitude 510, so the stored value shows which was
// taken. PrepareImport reads the option on each import, so a change between two runs takes effect
// at once.
TEST_F(IgcImport, AltitudeOptionPicksPressureOrGps) {
  for (DWORD option : {0u, 1u}) {
    FDwordOption("IMPORT", "IgcAltitude", 0).SetValue(option);
    ASSERT_EQ(Run(With(Headers(), {B(36000, kLat, kLon, 480, 510)})), kImportLastFlight);
    EXPECT_EQ(flight->GetFlightFlags() & (kFlightPressureAltitudes | kFlightGpsAltitudes),
              option ? kFlightGpsAltitudes : kFlightPressureAltitudes);
    EXPECT_EQ(Fix(1).GetAltitude(0), option ? 510 : 480);
  }
}

// The first fix is put back twice, by the recorder id reader and by the header block, and must
// still arrive as the first of three. The second fix has the same position but comes two seconds
// later, so the rule that drops a standing fix after exactly one second leaves it alone.
TEST_F(IgcImport, AFileOfFixesOnlyWarnsOfEachMissingHeader) {
  ASSERT_EQ(Run({B(36000, kLat, kLon), B(36002, kLat, kLon), B(36004, kLat + 1, kLon)}), kImportLastFlight);
  EXPECT_EQ(flight->CountRecords(), 3);
  EXPECT_EQ(importer->GetErrors(), 0);
  // The A record, then DTE, FXA, PLT, GTY, GID and DTM.
  EXPECT_EQ(importer->GetWarnings(), 7);
  EXPECT_EQ(CountLog("Warning (line 1) - A flight recorder id record type was expected"), 1);
  EXPECT_EQ(CountLog("Warning (line 1) - A date header record was expected"), 1);
  EXPECT_EQ(CountLog("Warning (line 1) - A GPS Datum header record was expected"), 1);
  // The recorder id message speaks of a record type, not of a header record, so six of the seven
  // warnings match.
  EXPECT_EQ(CountLog("header record was expected"), 6);
}

// A run without a log: the messages' texts have nowhere to go, yet every message is counted,
// toward the limits too.
class IgcImportWithoutLog : public IgcImport {
 protected:
  // Goes past IgcImport's own SetUp to the one below it, which leaves the application without a
  // log. The test checks this first, since with a log it would prove nothing new.
  void SetUp() override { FlightTest::SetUp(); }
};

// The same lines as in the tests with a log must give the same counts: seven warnings for a file
// of fixes alone, and a stop at the third error with a limit of 2.
TEST_F(IgcImportWithoutLog, MessagesAreCountedAndLimitedAsWithALog) {
  ASSERT_FALSE(app.HasLog());
  ASSERT_EQ(Run({B(36000, kLat, kLon), B(36002, kLat, kLon), B(36004, kLat + 1, kLon)}), kImportLastFlight);
  EXPECT_EQ(flight->CountRecords(), 3);
  EXPECT_EQ(importer->GetWarnings(), 7);
  FDwordOption("IMPORT", "ErrorLimit", 50).SetValue(2);
  EXPECT_EQ(Run(With(With(Headers(), {B(36000, kLat, kLon)}), {"Z1", "Z2", "Z3", "Z4"})), kImportErrorLimit);
  EXPECT_EQ(importer->GetErrors(), 3);
}

TEST_F(IgcImport, AMissingHeaderCostsOneWarning) {
  std::vector<std::string> lines = Headers();
  lines.erase(lines.begin() + 2);  // FXA
  ASSERT_EQ(Run(With(lines, {B(36000, kLat, kLon)})), kImportLastFlight);
  EXPECT_EQ(importer->GetWarnings(), 1);
  // Known once the header block has ended, at the first line of the body.
  EXPECT_EQ(CountLog("Warning (line 8) - A fix accuracy header record was expected"), 1);
  EXPECT_NE(importer->GetHeaderText().Find("Pilot:  A Pilot"), -1);
}

// Real recorders write their H records in their own order (the date after the pilot, the datum
// after the competition id) and logbook lines before the extension list; none of it is a fault.
TEST_F(IgcImport, HeadersInAnyOrderAndLogbookLinesBeforeTheExtensions) {
  struct Case {
    const char* file;
    const char* date;
    int warnings;
    bool noise;
    std::vector<const char*> header;
  };
  const std::vector<Case> cases = {
      // Only what is missing is warned of: accuracy, glider type and id, datum.
      {"date_after_pilot.igc", "16/05/16", 4, false, {"Pilot:  A Pilot\r\n", "Date:  16/05/16\r\n"}},
      {"headers_any_order.igc",
       "17/08/16",
       0,
       true,
       {"Pilot:  A Pilot\r\n", "Competition:  XY\r\n", "Source data recorded with GPS datum: 'WGS84'",
        "Fix Accuracy:  50 metres\r\n", "Date:  17/08/16\r\n"}},
      {"logbook_before_extensions.igc", "16/05/16", 0, true, {"Logbook Data: \r\nstarted on battery\r\n"}},
  };
  for (const Case& c : cases) {
    // The log keeps the messages of the earlier cases, so the number found before the import is
    // taken off afterwards. The importer's own warnings need no such care.
    const int expectedBefore = CountLog("record was expected");
    ASSERT_EQ(RunFile(SampleCopy(std::filesystem::path(SKORVELAN_SOURCE_DIR "/import/testdata") / c.file)),
              kImportLastFlight)
        << c.file;
    EXPECT_EQ(importer->GetErrors(), 0) << c.file;
    EXPECT_EQ(importer->GetWarnings(), c.warnings) << c.file;
    EXPECT_EQ(CountLog("record was expected") - expectedBefore, c.warnings) << c.file;
    EXPECT_EQ(flight->GetDate().FormatDayMonthYear('/'), c.date) << c.file;
    const std::string header = importer->GetHeaderText().str();
    // Each line is searched for from the start of the text, so its place among the others is not
    // checked here.
    for (const char* line : c.header) EXPECT_NE(header.find(line), std::string::npos) << c.file << ": " << line << " in\n" << header;
    // Its values: analysis/igc_engine_noise_test.cpp.
    EXPECT_EQ(flight->GetEngineNoise() != nullptr, c.noise) << c.file;
  }
}

// LAD and LOD continue the thousandths of a minute: 52°30.0009' is 52°30.001' to the
// recorder's three places, and the flight stores 1/60000 degree.
TEST_F(IgcImport, LadAndLodAddDecimalPlacesToTheMinutes) {
  ASSERT_EQ(RunFile(SampleCopy(Fixture("lad_lod_extensions.igc"))), kImportLastFlight);
  EXPECT_EQ(importer->GetErrors(), 0);
  ASSERT_EQ(flight->CountRecords(), 2);
  // Half a step of 1/60000 degree is the most that rounding can move a coordinate. 30.0009' is
  // 30000.9 steps and is stored as 30001, a tenth of a step off.
  const double storage = 0.5 / 60000;
  const double latitudes[] = {52 + 30.0009 / 60, 52 + 30.0109 / 60};
  for (LONG n = 1; n <= 2; ++n) {
    EXPECT_NEAR(Fix(n).GetPosition().GetLatitude(), latitudes[n - 1], storage) << n;
    EXPECT_NEAR(Fix(n).GetPosition().GetLongitude(), 1 + 15.0009 / 60, storage) << n;
  }
  // The record itself keeps every place.
  FIgcFix record(importer.get());
  // The lines below end in "912" from column 36 on. LAD takes column 36, so its 9 adds 0.0009',
  // and LOD takes columns 37 and 38, so its 12 adds 0.00012'. Each call of GetFixExtensions drops
  // the cached lookups, so the columns of the file imported above are not used again.
  importer->GetFixExtensions().RemoveAll();
  importer->GetFixExtensions().AddItem(36 + 36 * 65536, "LAD", FALSE);
  importer->GetFixExtensions().AddItem(37 + 38 * 65536, "LOD", FALSE);
  for (const char* line : {"B1000005230000N00115000EA0050000520912", "B1000005230000S00115000WA0050000520912"}) {
    record.SetItem(FItem(1, line));
    ASSERT_EQ(record.Parse(), 256) << line;
    // Index 14 holds the letter after the latitude. The southern line is also the western one, so
    // one sign serves both coordinates, and the added places must lead away from zero on either
    // side.
    const double sign = line[14] == 'S' ? -1 : 1;
    EXPECT_NEAR(record.GetPosition().GetLatitude(), sign * (52 + 30.0009 / 60), 1e-12) << line;
    EXPECT_NEAR(record.GetPosition().GetLongitude(), sign * (1 + 15.00012 / 60), 1e-12) << line;
  }
}

// With pressure altitude 0 throughout and GPS altitudes from 120 to 152, the flight changes its
// altitude flag to GPS. That costs one warning for the whole flight, not one a fix.
TEST_F(IgcImport, APressureAltitudeOfZeroInEveryFixGivesTheGpsAltitudes) {
  ASSERT_EQ(RunFile(SampleCopy(Fixture("no_pressure_sensor.igc"))), kImportLastFlight);
  ASSERT_EQ(flight->CountRecords(), 3);
  EXPECT_EQ(flight->GetFlightFlags() & (kFlightPressureAltitudes | kFlightGpsAltitudes), kFlightGpsAltitudes);
  EXPECT_EQ(Fix(1).GetAltitude(0), 120);
  EXPECT_EQ(Fix(3).GetAltitude(0), 152);
  EXPECT_EQ(Seconds(3), 36008);
  EXPECT_EQ(importer->GetWarnings(), 1);
  EXPECT_EQ(CountLog("Warning (line 8) - W1192  Warning - pressure altitude is 0 in every fix: GPS altitudes imported"), 1);

  struct Case {
    std::vector<std::string> fixes;
    LONG firstAltitude;
  };
  // One fix with a pressure altitude, or GPS altitudes that never change: the pressure stays.
  for (const Case& c : {Case{{B(36000, kLat, kLon, 0, 120), B(36004, kLat, kLon, 15, 135)}, 0},
                        Case{{B(36000, kLat, kLon, 0, 120), B(36004, kLat + 1, kLon, 0, 120)}, 0}}) {
    ASSERT_EQ(Run(With(Headers(), c.fixes)), kImportLastFlight);
    EXPECT_EQ(flight->GetFlightFlags() & (kFlightPressureAltitudes | kFlightGpsAltitudes), kFlightPressureAltitudes);
    // The first fix was stored with its GPS altitude 120 while the pressure read 0, so a 0 here
    // shows that it was set back. In the first case the 15 of the second fix causes this, in the
    // second the GPS altitude that stays at 120 until the file ends.
    EXPECT_EQ(Fix(1).GetAltitude(0), c.firstAltitude);
    EXPECT_EQ(importer->GetWarnings(), 0);
  }
}

TEST_F(IgcImport, FixesReadWithoutPressureAltitudeKeepItWhenTheFlightDoesNot) {
  // 400 fixes fill three blocks with pressure altitude 0 and GPS altitudes that vary.
  std::vector<std::string> zeros;
  // The fixes are four seconds apart and each has a new latitude, so none is dropped as a repeat
  // or as a fix standing still.
  for (int i = 0; i < 400; ++i) zeros.push_back(B(36000 + 4 * i, kLat + i, kLon, 0, 100 + i));
  // Lets two errors through, so that the third Z line of the second case cuts the import short.
  FDwordOption("IMPORT", "ErrorLimit", 50).SetValue(2);
  struct Case {
    const char* name;
    std::vector<std::string> after;
    int result;
    LONG fixes;
    LONG highest;
  };
  // In the first case the altitude 800 ends the run of zeros after 400 fixes. In the second the
  // import stops before the end of the body, so the choice of GPS altitudes is not made.
  // ZeroTheRunsAltitudes sets the 400 fixes back to 0 instead, and the flight keeps its pressure
  // flag.
  for (const Case& c :
       {Case{"a pressure altitude at last", {B(40000, kLat, kLon, 800, 900)}, kImportLastFlight, 401, 800},
        Case{"the error limit", {"Z1", "Z2", "Z3"}, kImportErrorLimit, 400, 0}}) {
    ASSERT_EQ(Run(With(With(Headers(), zeros), c.after)), c.result) << c.name;
    ASSERT_EQ(flight->CountRecords(), c.fixes) << c.name;
    EXPECT_EQ(flight->GetFlightFlags() & (kFlightPressureAltitudes | kFlightGpsAltitudes), kFlightPressureAltitudes)
        << c.name;
    for (LONG n : {1, 170, 171, 400}) EXPECT_EQ(Fix(n).GetAltitude(0), 0) << c.name << " " << n;
    EXPECT_EQ(Fix(c.fixes).GetAltitude(0), c.highest) << c.name;
    // The blocks' altitude ranges are the fixes' as stored.
    for (int i = 0; i < flight->GetBlockCount(); ++i) {
      // Setting the altitudes back must bring the ranges back as well, or a block would still
      // claim the GPS altitudes from 100 to 499. The last block alone may reach higher, to the 800
      // of fix 401.
      const FAltitudeRange range = static_cast<const FFlightBlock*>(flight->GetBlockAt(i))->GetAltitudeRange(0);
      EXPECT_EQ(range.GetLowAltitude(), 0) << c.name << " " << i;
      EXPECT_EQ(range.GetHighAltitude(), i + 1 == flight->GetBlockCount() ? c.highest : 0) << c.name << " " << i;
    }
    EXPECT_EQ(CountLog("W1192"), 0) << c.name;
  }

  // A date restart forgets the fixes before it, with their pressure altitudes.
  ASSERT_EQ(Run(With(Headers(), {B(36000, kLat, kLon, 500, 520), "HFDTE170516", B(100, kLat, kLon, 0, 120),
                                 B(104, kLat + 1, kLon, 0, 140)})),
            kImportLastFlight);
  EXPECT_EQ(flight->GetFlightFlags() & (kFlightPressureAltitudes | kFlightGpsAltitudes), kFlightGpsAltitudes);
  EXPECT_EQ(Fix(2).GetAltitude(0), 140);
  EXPECT_EQ(CountLog("Warning (line 11) - W1192"), 1);
}

// The file ends after the recorder id, in the middle of the headers or after the last of them. In
// each case no body record comes to end the block, so the result is that there is no flight, not
// an empty one.
TEST_F(IgcImport, TheFileEndingInItsHeadersHasNoFlight) {
  for (size_t keep : {size_t{1}, size_t{5}, Headers().size()}) {
    std::vector<std::string> lines = Headers();
    lines.resize(keep);
    EXPECT_EQ(Run(lines), kImportNoHeader) << keep;
  }
  EXPECT_EQ(RunFile(programFolder.File("missing.igc")), kImportFileError);
  // The null flight is refused before the file is opened, so it does not matter whether "x.igc"
  // exists.
  EXPECT_EQ(FIgcImport("x.igc", BoxReportSink(), StatusBarProgress()).Import(nullptr), kImportLogicError);
}

// The fix at 36001 has the position of the one before and comes one second later, so it is dropped
// without a message. It does not become the fix that the next is measured from: 36003 is three
// seconds after 36000 and is kept, although it is two after the dropped one.
TEST_F(IgcImport, SamePositionOneSecondLaterIsDropped) {
  ASSERT_EQ(Run(With(Headers(), {B(36000, kLat, kLon), B(36001, kLat, kLon), B(36003, kLat, kLon),
                                 B(36004, kLat + 1, kLon)})),
            kImportLastFlight);
  ASSERT_EQ(flight->CountRecords(), 3);
  EXPECT_EQ(Seconds(1), 36000);
  EXPECT_EQ(Seconds(2), 36003);
  EXPECT_EQ(importer->GetErrors() + importer->GetWarnings(), 0);
}

TEST_F(IgcImport, TheDatumHeaderWithoutACodeIsRead) {
  for (const char* datum : {"HFDTMGPSDATUM:WGS84", "HFDTM100GPSDATUM:WGS-1984"}) {
    std::vector<std::string> lines = Headers();
    // Index 6 is the datum line of the eight. One text has no number and the other has 100 with
    // the name spelt differently, yet both must end as datum 100 under the same name.
    lines[6] = datum;
    ASSERT_EQ(Run(With(lines, {B(36000, kLat, kLon), B(36004, kLat + 1, kLon)})), kImportLastFlight) << datum;
    EXPECT_EQ(importer->GetErrors() + importer->GetWarnings(), 0) << datum;
    EXPECT_EQ(flight->GetGpsDatum(), 100) << datum;
    EXPECT_NE(importer->GetHeaderText().Find("Source data recorded with GPS datum: 'WGS84'"), -1) << datum;
  }
}

TEST_F(IgcImport, ASecondWrittenTwiceKeepsItsFirstFixAndOnlyADifferentRepeatWarns) {
  // 150 seconds, every line twice: more repeats than the warning limit lets through.
  ASSERT_EQ(RunFile(SampleCopy(Fixture("every_second_twice.igc"))), kImportLastFlight);
  // The 300 B lines leave 150 fixes. A line equal to the last one read is dropped before it
  // reaches the flight, so it does not meet the check for duplicate times and costs no warning.
  ASSERT_EQ(flight->CountRecords(), 150);
  EXPECT_EQ(Seconds(1), 36000);
  EXPECT_EQ(Seconds(150), 36149);
  EXPECT_EQ(Fix(150).GetPosition().GetLatitude(), (52 * 60000 + 30000 + 149 * 3) / 60000.0);
  EXPECT_EQ(Fix(150).GetAltitude(0), 649);
  EXPECT_EQ(importer->GetErrors() + importer->GetWarnings(), 0);
  EXPECT_EQ(CountLog("I1193  150 repeated fixes dropped: each was the B record before it written again"), 1);

  ASSERT_EQ(RunFile(SampleCopy(Fixture("repeat_differs.igc"))), kImportLastFlight);
  // Of the 20 repeats 19 are equal to the line before and are dropped and counted. The other one
  // differs, so it goes on to the flight, which refuses it for its time and warns. Fix 6 keeps its
  // first position, five steps of 3 thousandths of a minute from the start.
  ASSERT_EQ(flight->CountRecords(), 20);
  EXPECT_EQ(Fix(6).GetPosition().GetLatitude(), (52 * 60000 + 30000 + 15) / 60000.0);  // the first of the second
  EXPECT_EQ(importer->GetWarnings(), 1);
  EXPECT_EQ(CountLog("Warning (line 20) - Duplicate timestamp"), 1);
  EXPECT_EQ(CountLog("I1193  19 repeated fixes dropped: each was the B record before it written again"), 1);

  // A file without repeats says nothing of them: the two lines are the files' above.
  ASSERT_EQ(Run(With(Headers(), {B(36000, kLat, kLon), B(36001, kLat + 1, kLon)})), kImportLastFlight);
  EXPECT_EQ(CountLog("repeated fixes dropped"), 2);
}

TEST_F(IgcImport, TimeSequenceRulesOfTheFlight) {
  // A clock stepping back, by a few seconds or by 40, is refused and shifts no later fix; only a
  // step from late in the day to early in the next passes midnight.
  ASSERT_EQ(Run(With(Headers(), {B(36000, kLat, kLon), B(36020, kLat + 1, kLon), B(36010, kLat + 2, kLon),
                                 B(36020, kLat + 3, kLon), B(35980, kLat + 4, kLon), B(36021, kLat + 5, kLon),
                                 B(86390, kLat + 6, kLon), B(10, kLat + 7, kLon), B(20, kLat + 8, kLon)})),
            kImportLastFlight);
  // Stored are 36000, 36020, 36021 and 86390, then 10 and 20 of the next day. The fixes at 36010
  // and 35980 are refused as behind the clock, and the second 36020 is a duplicate.
  ASSERT_EQ(flight->CountRecords(), 6);
  EXPECT_EQ(Seconds(2), 36020);
  EXPECT_EQ(Seconds(3), 36021);
  EXPECT_EQ(Seconds(4), 86390);
  // From 86390 to 10 is 20 seconds across midnight, so a day of 86400 seconds is added. The step
  // from 36020 to 36010 must not be taken the same way.
  EXPECT_EQ(Seconds(5), 10 + 86400);
  // The day is the flight's, not left in the importer's fix, which is given anew for each line.
  EXPECT_EQ(Seconds(6), 20 + 86400);
  EXPECT_EQ(Fix(6).GetPosition().GetLatitude(), (kLat + 8) / 60000.0);
  // Lines 11 to 13 are one run refused behind the last fix stored (10:00:20): one error.
  EXPECT_EQ(importer->GetErrors(), 1);
  EXPECT_EQ(importer->GetWarnings(), 1);
  EXPECT_EQ(CountLog("Error (line 11) - E1194  Recorder clock stepped back 10 s to 10:00:10: fixes are refused "
                     "until it passes 10:00:20 again"),
            1);
  EXPECT_EQ(CountLog("Warning (line 12) - Duplicate timestamp"), 1);
  EXPECT_EQ(CountLog("I1195  2 fixes refused while the recorder clock was behind the last fix stored"), 1);
}

TEST_F(IgcImport, AClockStepBackInADenseLogIsOneErrorAndKeepsTheFlight) {
  // An hour at 1 Hz from 10:00:00, then the clock steps back 300 s (or an hour) and runs on.
  for (const int back : {300, 3600}) {
    SCOPED_TRACE(back);
    std::vector<std::string> lines = Headers();
    for (int i = 0; i < 3600; ++i) lines.push_back(B(36000 + i, kLat + i, kLon));
    // For a step of 300 these fixes run from 39300 to 39899. The 299 up to 39598 are refused,
    // 39599 is a duplicate of the last one stored, and the 300 from 39600 on are kept.
    for (int i = 0; i < back + 300; ++i) lines.push_back(B(39600 - back + i, kLat + 3600 + i, kLon));
    ASSERT_EQ(Run(lines), kImportLastFlight);
    // Stepped back behind 10:59:59, the last fix stored; that time again is a repeat; the 300
    // fixes after it are stored.
    EXPECT_EQ(flight->CountRecords(), 3600 + 300);
    // A day added by mistake would make this 126000, so the value shows that even a step of an
    // hour is not taken for midnight.
    EXPECT_EQ(Seconds(3601), 39600);
    EXPECT_EQ(importer->GetErrors(), 1);
    EXPECT_EQ(importer->GetWarnings(), 1);
    const int firstLine = static_cast<int>(Headers().size()) + 3600 + 1;
    const std::string to = back == 300 ? "10:55:00" : "10:00:00";
    // The step is measured from the last fix stored, not from the time the next one should have
    // had: 39599 - 39300 is 299, one less than the step in the loop.
    EXPECT_EQ(CountLog("Error (line " + std::to_string(firstLine) + ") - E1194  Recorder clock stepped back " +
                       std::to_string(back - 1) + " s to " + to + ": fixes are refused until it passes 10:59:59 again"),
              1);
    EXPECT_EQ(CountLog("I1195  " + std::to_string(back - 1) + " fixes refused"), 1);
  }
}

TEST_F(IgcImport, ASecondDateRestartsTheFlight) {
  ASSERT_EQ(Run(With(Headers(), {"I013638ENL", B(80000, kLat, kLon, 500, 520, "100"), B(80004, kLat + 1, kLon, 500, 520, "100"),
                                 "HFDTE170516", B(100, kLat + 2, kLon, 500, 520, "300"), "HFXYZ:late header"})),
            kImportLastFlight);
  EXPECT_EQ(flight->GetDate().FormatDayMonthYear('/'), "17/05/16");
  ASSERT_EQ(flight->CountRecords(), 1);
  // The new day's first fix keeps its own time, and its noise is the only one (its values:
  // analysis/igc_engine_noise_test.cpp).
  EXPECT_EQ(Seconds(1), 100);
  ASSERT_NE(flight->GetEngineNoise(), nullptr);
  EXPECT_EQ(Fix(1).GetPosition().GetLatitude(), (kLat + 2) / 60000.0);
  EXPECT_EQ(CountLog("Warning (line 12) - Out of sequence date record for '17/05/16' - preceding fixes removed"), 1);
  // In the body a date is the one header still read. Any other H line is warned of and left out,
  // and the fix before it stays.
  EXPECT_EQ(CountLog("Warning (line 14) - The header record type is out of sequence"), 1);
}

TEST_F(IgcImport, LogbookStopsAtItsLimit) {
  const std::string long_(2000, 'x');
  ASSERT_EQ(Run(With(Headers(), {B(36000, kLat, kLon), "LXXX" + long_, "LXXX" + long_, "LXXX" + long_, "LXXXend"})),
            kImportLastFlight);
  // Each long line adds 2002 characters with its line end, so two make 4004. The third would pass
  // 4096 and is left out whole. The short last line still fits and adds 5, so the text ends at
  // 4009: a line too long does not close the logbook for those after it.
  EXPECT_EQ(importer->LogbookText().GetLength(), 2 * (2000 + 2) + 3 + 2);
  EXPECT_EQ(importer->GetErrors() + importer->GetWarnings(), 0);
}

TEST_F(IgcImport, TheDeclarationGivesTheTask) {
  // 6 is 2 + 4: match the points by position and take the task's name from the declaration.
  FDwordOption("IMPORT", "IgcTask", 2).SetValue(6);
  ASSERT_EQ(Run(With(Headers(), {"C150516101500160516000103Three TPs", "C0000000N00000000E", "C5230000N00115000E001Start",
                                 "C5231000N00116000E002One", "C5232000N00117000E003Two", "C5233000N00118000EThree",
                                 "C5230000N00115000E001Finish", "C0000000N00000000E", B(36000, kLat, kLon)})),
            kImportLastFlight);
  EXPECT_EQ(flight->CountRecords(), 1);
  EXPECT_EQ(importer->GetErrors() + importer->GetWarnings(), 0);
  // The 03 in the first C line promises three turn points, and start and finish make five. The
  // lines of zeros before and after them are read as take-off and landing and give no point.
  ASSERT_EQ(importer->GetDeclaredPointCount(), 5);
  EXPECT_EQ(importer->GetDeclaredPoint(1).GetCode(), "002");
  // This line has no three-digit code, so the name starts right after the longitude.
  EXPECT_EQ(importer->GetDeclaredPoint(3).GetName(), "Three");
  ASSERT_NE(flight->GetTask(), nullptr);
  EXPECT_EQ(flight->GetTask()->GetName(), "0001 Three TPs");
  EXPECT_NE(importer->GetHeaderText().Find("Declared Task:  0001 Three TPs"), -1);
}

TEST_F(IgcImport, AShortDeclarationLeavesTheFixThatFollowsIt) {
  // Three turn points declared, one given: the fix after the finish is put back for each
  // missing point and for the landing, and then imported.
  ASSERT_EQ(Run(With(Headers(), {"C150516101500160516000103", "C0000000N00000000E", "C5230000N00115000E001Start",
                                 "C5231000N00116000E002One", "C5230000N00115000E001Finish", B(36000, kLat, kLon),
                                 B(36004, kLat + 1, kLon)})),
            kImportLastFlight);
  EXPECT_EQ(flight->CountRecords(), 2);
  EXPECT_EQ(importer->GetDeclaredPointCount(), 3);
  EXPECT_EQ(CountLog("Warning (line 14) - A task record type was expected"), 3);
  // Nothing but the C line's own records after the declaration: the take-off read puts a fix
  // back too.
  ASSERT_EQ(Run(With(Headers(), {"C150516101500160516000100", B(36000, kLat, kLon)})), kImportLastFlight);
  // The fix is put back by the take-off, by the two points a declaration has at least and by the
  // landing. It must still be stored once.
  EXPECT_EQ(flight->CountRecords(), 1);
  EXPECT_EQ(importer->GetDeclaredPointCount(), 0);
  // A new day's date header after a short declaration still restarts the flight.
  ASSERT_EQ(Run(With(Headers(), {B(36000, kLat, kLon), "C150516101500160516000101", "C0000000N00000000E",
                                 "C5230000N00115000E001Start", "HFDTE170516", B(100, kLat, kLon)})),
            kImportLastFlight);
  EXPECT_EQ(flight->GetDate().FormatDayMonthYear('/'), "17/05/16");
  // The date header is put back like the fix above and reaches ReadBody as a record of its own,
  // which removes the fix read before the declaration.
  EXPECT_EQ(flight->CountRecords(), 1);
}

// ReadTask meets the end of the file while it waits for the second point. The same status means a
// file without a flight when it comes from the headers, but here the body has begun, so the import
// ends normally with its two fixes and the one point read.
TEST_F(IgcImport, AFileEndingInItsDeclarationKeepsItsFixes) {
  ASSERT_EQ(Run(With(Headers(), {B(36000, kLat, kLon), B(36004, kLat + 1, kLon), "C150516101500160516000103",
                                 "C0000000N00000000E", "C5230000N00115000E001Start"})),
            kImportLastFlight);
  EXPECT_EQ(flight->CountRecords(), 2);
  EXPECT_EQ(importer->GetDeclaredPointCount(), 1);
}

TEST_F(IgcImport, BodyRecordsOutOfPlace) {
  ASSERT_EQ(Run(With(Headers(), {B(36000, kLat, kLon), "AXXXABC", "I013638ENL", "J010812HDT", "", "Zfoo", "Z", "D1", "E1",
                                 "F1", "G1", "K1", B(36004, kLat + 1, kLon)})),
            kImportLastFlight);
  // The blank line never arrives.
  EXPECT_EQ(flight->CountRecords(), 2);
  EXPECT_EQ(importer->GetWarnings(), 3);
  EXPECT_EQ(importer->GetErrors(), 2);
  EXPECT_EQ(CountLog("The record type was not recognized"), 2);
}

// The declared points reach the flight's task on the document's chart, matched to the chart's
// waypoints or made from the declaration.
class IgcDeclaredTask : public IgcImport {
 protected:
  void SetUp() override {
    IgcImport::SetUp();
    // The document is a member of this fixture, so the framework must not delete it.
    document.m_bAutoDelete = FALSE;
    document.SetChartManager(&manager);
    app.SetDefaultDocument(&document);
    manager.Load();  // no definitions: the "Default" chart alone
    platform::testing::ForgetShownMessageBoxes();
  }
  // The document ends with the fixture, so the application must not go on pointing to it.
  void TearDown() override { app.SetDefaultDocument(nullptr); }

  // The chart's waypoint file, in name order.
  void UseWaypoints(const std::vector<FWaypoint>& waypoints) {
    const std::string path = programFolder.File("club.wpt");
    FWaypoints table(path.c_str());
    for (const FWaypoint& waypoint : waypoints) {
      CWaypointRecord record(waypoint);
      ASSERT_TRUE(table.LoadRecord(&record));
    }
    ASSERT_TRUE(table.CreateFile());
    // LoadWaypoints is given no path, so the table must be on disk and named in the chart's entry
    // before the call.
    manager.WriteChartString("Waypoints", path.c_str());
    ASSERT_TRUE(manager.LoadWaypoints());
    ASSERT_NE(document.GetChartWaypoints(), nullptr);
  }
  // Great-circle metres from the task's first point to each further one.
  std::vector<long> Legs() const {
    std::vector<long> legs;
    const FTask* task = flight->GetTask();
    for (int i = 1; task && i < task->GetPointCount(); ++i) legs.push_back(std::lround(task->GetDistanceTo(i)));
    return legs;
  }
  // The sums run on from point to point to match Legs, which measures from the first point: legs
  // of 1000 m and 500 m give 1000 and 1500. Each sum is rounded, not each leg, so rounding errors
  // do not pile up.
  static std::vector<long> LegsThrough(const std::vector<FGeoPoint>& points) {
    std::vector<long> legs;
    double distance = 0;
    for (size_t i = 1; i < points.size(); ++i) legs.push_back(std::lround(distance += points[i - 1].DistanceTo(points[i])));
    return legs;
  }
  int ImportDeclaration() {
    // Two turn points are declared, "One" with the code 002 and "Two" without a code, so the
    // second cannot be matched by a code.
    const int result = Run(With(Headers(), {"C150516101500160516000102", "C0000000N00000000E", "C5230000N00115000E001Start",
                                           "C5231000N00116000E002One", "C5232000N00117000ETwo", "C5230000N00115000E001Finish",
                                           "C0000000N00000000E", B(36000, kLat, kLon), B(36600, kLat + 3000, kLon + 2000)}));
    PostProcess();
    return result;
  }
  // As the document hands it in: its chart manager, and whether it holds no flight yet.
  void PostProcess() {
    const FFlightList* flights = document.GetFlightList();
    importer->PostProcess(document.GetChartManager(), flights && !flights->IsNotEmpty());
  }

  FSkorvelanDoc document;
  FFlightChartManager manager{programFolder.File("Charts.ini").c_str()};
  // The points of the declaration in degrees: 5231000N is 52°31.000', which is 52 + 31 / 60.
  const FGeoPoint start{52.5, 1.25}, one{52 + 31 / 60.0, 1 + 16 / 60.0}, two{52 + 32 / 60.0, 1 + 17 / 60.0};
};

TEST_F(IgcDeclaredTask, PointsMatchTheChartsWaypointsByLabelThenPosition) {
  // The first waypoint shares the code of "One" but lies far from it. The second lies about 22 m
  // north of "Two", near enough to match by position and far enough to change the legs by whole
  // metres.
  const FGeoPoint club002(52.7, 1.5), nearTwo(two.GetLatitude() + 0.0002, two.GetLongitude() - 0.0002);
  UseWaypoints({FWaypoint(club002, FGridPoint(), "002", "Club 002"), FWaypoint(nearTwo, FGridPoint(), "TWO", "Two")});
  struct Case {
    DWORD option;
    std::vector<FGeoPoint> through;
  };
  // Bit 1 matches by label and bit 2 by position. With 3 both points move to the chart's
  // waypoints, with 1 only the one with the code 002, with 2 only the one near a waypoint, and
  // with 0 both stay where they were declared.
  for (const Case& c : {Case{3, {start, club002, nearTwo, start}}, Case{1, {start, club002, two, start}},
                        Case{2, {start, one, nearTwo, start}}, Case{0, {start, one, two, start}}}) {
    FDwordOption("IMPORT", "IgcTask", 2).SetValue(c.option);
    ASSERT_EQ(ImportDeclaration(), kImportLastFlight);
    ASSERT_NE(flight->GetTask(), nullptr);
    EXPECT_EQ(flight->GetTask()->GetPointCount(), 4) << c.option;
    EXPECT_EQ(Legs(), LegsThrough(c.through)) << c.option;
  }
}

TEST_F(IgcDeclaredTask, ARecordersDeclarationGivesItsTurnPoints) {
  const std::filesystem::path file = SKORVELAN_SOURCE_DIR "/import/testdata/real/0asljd01.igc";
  if (!std::filesystem::exists(file)) FAIL() << "no sample IGC file at " << file;
  ASSERT_EQ(RunFile(SampleCopy(file)), kImportLastFlight);
  PostProcess();
  ASSERT_NE(flight->GetTask(), nullptr);
  EXPECT_EQ(flight->GetTask()->GetPointCount(), 4);
  // Start and finish at the same point, through Yerong Creek and Jerilderie.
  const FGeoPoint corowa(-(35 + 58.983 / 60), 146 + 20.784 / 60);
  EXPECT_EQ(Legs(), LegsThrough({corowa, FGeoPoint(-(35 + 23.3 / 60), 147 + 3.3 / 60),
                                 FGeoPoint(-(35 + 22.4 / 60), 145 + 43.35 / 60), corowa}));
}

// A point is labelled by its declared name, as the map and the task's legs show it: a label
// another name holds (a chart waypoint, an earlier point) takes a number; only a point declared
// without a name keeps the recorder's code.
TEST_F(IgcDeclaredTask, DeclaredNamesGiveThePointsTheirLabels) {
  UseWaypoints({FWaypoint(FGeoPoint(51.2, 6.9), FGridPoint(), "Hilden", "Hilden Airfield")});
  const std::filesystem::path file = SKORVELAN_SOURCE_DIR "/import/testdata/named_turn_points.igc";
  ASSERT_TRUE(std::filesystem::exists(file)) << file;
  ASSERT_EQ(RunFile(file.string()), kImportLastFlight);
  PostProcess();
  const FTask* task = flight->GetTask();
  ASSERT_NE(task, nullptr);
  std::vector<std::string> labels, names;
  for (int i = 0; i < task->GetPointCount(); ++i) {
    labels.push_back(task->GetPointLabel(i).str());
    names.push_back(task->GetPointName(i).str());
  }
  // Labels hold eight characters here. The second name would be cut to "Langenfe" like the first,
  // so it becomes "Langenf2", and "Hilden2" gives way to the chart's waypoint. The finish is the
  // start again and shares its label rather than taking a number.
  EXPECT_EQ(labels, (std::vector<std::string>{"Langenfe", "Langenf2", "TP0012", "Opladen", "Hilden2", "Langenfe"}));
  EXPECT_EQ(names, (std::vector<std::string>{"Langenfeld-Wiescheid", "Langenfeld-Nord", "012", "Opladen", " Hilden",
                                             "Langenfeld-Wiescheid"}));
  const FGeoPoint langenfeld(51 + 8.483 / 60, 6 + 59.117 / 60);
  EXPECT_EQ(Legs().front(), std::lround(langenfeld.DistanceTo(FGeoPoint(51 + 10.0 / 60, 7.0))));
}

TEST_F(IgcDeclaredTask, WithoutAChartThatProjectsTheFlightTheTaskStaysEmpty) {
  // Without a chart manager there is no chart to match or place the points on, so
  // AddDeclaredPoints returns before it appends one. The task itself is there, since the import
  // made it when it read the declaration.
  document.SetChartManager(nullptr);
  ASSERT_EQ(ImportDeclaration(), kImportLastFlight);
  ASSERT_NE(flight->GetTask(), nullptr);
  EXPECT_EQ(flight->GetTask()->GetPointCount(), 0);
}

TEST_F(IgcDeclaredTask, OnlyAFirstFlightChoosesItsChartBeforeItsDeclaredPointsAreMatched) {
  // A chart over Wales is open; the flight lies in Australia, beyond its projection.
  const FProjection* projection = app.FindProjection(3);
  ASSERT_NE(projection, nullptr);
  const FGridPoint sw = projection->GeoToGrid(FGeoPoint(51, -5));
  const FGridPoint ne = projection->GeoToGrid(FGeoPoint(53, -3));
  const auto number = [](double value) { return std::to_string(std::lround(value)); };
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // when Load reads it. It is the manager's own "Charts.ini", as Windows file names ignore case.
  std::ofstream(programFolder.File("charts.ini"), std::ios::binary)
      << "[Wales]\r\nDefinition = Wales,3,(" << number(sw.GetX()) << "," << number(sw.GetY()) << "),(0,0),"
      << number(ne.GetX() - sw.GetX()) << "," << number(ne.GetY() - sw.GetY()) << "," << number(ne.GetX() - sw.GetX())
      << "," << number(ne.GetY() - sw.GetY()) << ",3072,3072\r\n\r\n";
  manager.Load();
  const std::filesystem::path file = SKORVELAN_SOURCE_DIR "/import/testdata/real/0asljd01.igc";
  if (!std::filesystem::exists(file)) FAIL() << "no sample IGC file at " << file;
  // A flight added beside others keeps the open chart, which does not project it: no points.
  for (const bool first : {true, false}) {
    // Chosen anew in each pass, because the first one leaves the "Default" chart open.
    ASSERT_TRUE(manager.Select("Wales", TRUE));
    ASSERT_EQ(RunFile(SampleCopy(file)), kImportLastFlight);
    importer->PostProcess(document.GetChartManager(), first);
    // As a first flight it moves to a chart that projects it, and the four points are appended. As
    // a later one it leaves "Wales" open, which does not project it, so its task stays empty.
    EXPECT_EQ(manager.GetChartList().GetCurrentName(), first ? "Default" : "Wales") << first;
    ASSERT_NE(flight->GetTask(), nullptr);
    EXPECT_EQ(flight->GetTask()->GetPointCount(), first ? 4 : 0) << first;
  }
}

TEST_F(IgcImport, RealFilesArriveFixForFix) {
  const std::filesystem::path folder = SKORVELAN_SOURCE_DIR "/import/testdata/real";
  if (!std::filesystem::exists(folder)) FAIL() << "no sample IGC files at " << folder;
  for (const igc_samples::SampleFlight& c : igc_samples::kFlights) {
    const std::string path = SampleCopy(folder / c.file);
    ASSERT_EQ(RunFile(path), kImportLastFlight) << c.file;
    int records = 0;
    const std::vector<igc_samples::RecordedFix> expected = igc_samples::ExpectedFixes(path, records);
    EXPECT_EQ(records, c.records) << c.file;
    // Both numbers are checked before the fixes are compared, so a missing fix is reported as a
    // wrong count and not as a difference between fixes.
    ASSERT_EQ(flight->CountRecords(), c.fixes) << c.file;
    ASSERT_EQ(static_cast<LONG>(expected.size()), c.fixes) << c.file;
    EXPECT_EQ(importer->GetErrors(), 0) << c.file;
    // A sample without fixes is done here, as its date and positions are not compared.
    if (c.fixes == 0) continue;
    EXPECT_EQ(flight->GetDate().FormatDayMonthYear('/'), c.date) << c.file;
    EXPECT_TRUE(igc_samples::FixesMatch(*flight, expected)) << c.file;
  }
  // The importer holds the last sample after the loop, so this one is imported again for its
  // header text and declaration.
  ASSERT_EQ(RunFile(platform::testing::FixtureCopy((folder / "0asljd01.igc").string())), kImportLastFlight);
  const std::string header = importer->GetHeaderText().str();
  for (const char* line : igc_samples::kHeaderLines)
    EXPECT_NE(header.find(line), std::string::npos) << line << " in\n" << header;
  ASSERT_EQ(importer->GetDeclaredPointCount(), 4);
  // Index 0 is the start, so the first turn point is at 1. The points are read from the importer,
  // as no PostProcess has run.
  EXPECT_EQ(importer->GetDeclaredPoint(1).GetName(), "YERONG CREEK");
  ASSERT_NE(flight->GetTask(), nullptr);
}

}  // namespace
