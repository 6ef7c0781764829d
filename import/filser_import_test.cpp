/*
 * Imports small recorder files and checks the flights, their tasks, the log and the progress
 * messages. One importer object is used for all flights of a file, since it holds the place to
 * resume at. The option IMPORT,Filser is set before an importer runs, because it is read at the
 * start of each import. Expected line numbers in the log count from the first line of the file,
 * including the lines before FLIGHT1.
 */
#include "import/filser_import.h"

#include <string>

#include <gtest/gtest.h>

#include "flight/flight.h"
#include "foundation/dword_option.h"
#include "import/test_imports.h"
#include "messages/private_messages.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/modal_script.h"
#include "tasks/task.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoints.h"

namespace {

// Two flights, with a fix before the first FLIGHT record that belongs to neither. FLIGHT1 has one
// POS and one BAD,POS line that give fixes, and FSTART, TP1 and FLIGHTSTAT lines that must give
// none. Longitude stands before latitude, and altitudes are in feet.
const char kTwoFlights[] =
    "VERSION,3.2\r\n"
    "GPS,POS,-1.0,52.0,1000,09:00:00\r\n"
    "FLIGHT1\r\n"
    "DATE,29.05.16\r\n"
    "FLIGHTSTAT,12,34\r\n"
    "GPS,FSTART,-1.0,52.0,3280.8,10:00:00\r\n"
    "GPS,POS,-1.0,52.0,3280.8,10:00:00\r\n"
    "GPS,TP1,-1.0,52.0,3280.8,10:00:02\r\n"
    "BAD,POS,-1.001,52.001,3380.8,10:00:04\r\n"
    "FLIGHT2\r\n"
    "DATE,30.05.16\r\n"
    "GPS,POS,-1.0,52.0,3280.8,11:00:00\r\n";

// An importer whose chart holds the given waypoints.
class ChartFilserImport : public FFilserImport {
 public:
  // The chart is handed in directly, so no waypoint document is needed. It is not owned and must
  // outlive the importer.
  ChartFilserImport(const CString& path, FWaypoints* chart) : FFilserImport(path, BoxReportSink(), StatusBarProgress()), chart_(chart) {}

 protected:
  FWaypoints* GetChartWaypoints() const override { return chart_; }

 private:
  FWaypoints* chart_;
};

using FilserImport = ImportFileTest;

// Two calls on the same importer read the two flights. The first ends with the code for more
// flights, the second with the code for the last one.
TEST_F(FilserImport, EachFlightRecordStartsAFlight) {
  platform::testing::MainWindowStandIn main;
  const CString path = Write("day.flx", kTwoFlights);
  FFilserImport importer(path, BoxReportSink(), StatusBarProgress());
  CFlight first;
  EXPECT_EQ(ImportNext(importer, first), kImportMoreFlights);
  EXPECT_EQ(importer.GetFlightNumber(), 1);
  // The first flight keeps the plain path; only from number 2 on is the number added.
  EXPECT_EQ(importer.GetSourceName(path), path);
  ASSERT_EQ(first.CountRecords(), 2);  // the fix before FLIGHT1, FSTART and TP1 give none
  // 10:00:00 is 10 * 3600 seconds.
  EXPECT_EQ(SecondsOf(first, 1), 36000);
  EXPECT_EQ(FixOf(first, 1).GetAltitude(0), 1000);  // 3280.8 feet
  EXPECT_EQ(first.GetDate().GetDigits(), "20160529");
  EXPECT_TRUE(first.GetFlightFlags() & kFlightPressureAltitudes);
  EXPECT_FALSE(importer.FindTakeOffAndLanding());

  CFlight second;
  EXPECT_EQ(ImportNext(importer, second), kImportLastFlight);
  EXPECT_EQ(importer.GetFlightNumber(), 2);
  const std::string name = importer.GetSourceName(path).str();
  // Compared from the last slash on, so the folder of the test file does not matter.
  EXPECT_EQ(name.substr(name.rfind('/')), "/day [2].flx");
  ASSERT_EQ(second.CountRecords(), 1);
  EXPECT_EQ(SecondsOf(second, 1), 39600);
  EXPECT_EQ(second.GetDate().GetDigits(), "20160530");
  EXPECT_EQ(importer.GetErrors() + importer.GetWarnings(), 0);
  // Each flight has its own begin and end of progress.
  EXPECT_EQ(main.Numbers(WM_PROGRESS_BEGIN, WM_PROGRESS_END),
            (std::vector<UINT>{WM_PROGRESS_BEGIN, WM_PROGRESS_END, WM_PROGRESS_BEGIN, WM_PROGRESS_END}));
}

TEST_F(FilserImport, AltitudesAreMetresWithoutTheFeetBit) {
  // 0 clears both bits, so the altitude is taken as metres: 3280.8 is stored as 3281, rounded and
  // not cut off.
  FDwordOption("IMPORT", "Filser", 1).SetValue(0);
  FFilserImport importer(Write("m.flx", "FLIGHT1\r\nGPS,POS,-1.0,52.0,3280.8,10:00:00\r\n"), BoxReportSink(), StatusBarProgress());
  CFlight flight;
  EXPECT_EQ(ImportNext(importer, flight), kImportLastFlight);
  EXPECT_EQ(FixOf(flight, 1).GetAltitude(0), 3281);
}

TEST_F(FilserImport, TaskPointsMakeTheDeclaredTask) {
  FFilserImport importer(Write("task.flx", "FLIGHT1\r\n"
                                           "STATPNT1,ODI,Odiham,-1.0325,51.1875,0\r\n"
                                           "STATPNT2,NYM,Nympsfield,-2.28,51.71,0\r\n"
                                           "STATPNT3,FAR,Far Away,-2.28,89.5,0\r\n"
                                           "STATPNT4,ODI,Odiham,-1.0325,51.1875,0\r\n"
                                           "STATPNT5,SHORT,-1.0,51.0\r\n"), BoxReportSink(), StatusBarProgress());
  CFlight flight;
  EXPECT_EQ(ImportNext(importer, flight), kImportLastFlight);
  ASSERT_NE(flight.GetTask(), nullptr);
  EXPECT_EQ(flight.GetTask()->GetPointCount(), 3);  // the point beyond the bounds is left out
  EXPECT_EQ(LogCount("Warning (line 4) - coordinates outside the supported range"), 1);
  EXPECT_EQ(LogCount("Error (line 6) - The record is too short - essential data is missing."), 1);
}

// The chart has Odiham, the file Odiham Airfield: the longer name must still find the shorter one.
// Nympsfield is not on the chart and keeps the file's position.
TEST_F(FilserImport, WithTheChartBitTaskPointsAreTheChartsWaypoints) {
  FWaypoints chart("");
  CWaypointRecord record(FWaypoint(FGeoPoint(51.19, -1.03), "Odiham", "ODI"));
  ASSERT_TRUE(chart.LoadRecord(&record));
  // 3 sets both bits: feet (1) and chart task points (2).
  FDwordOption("IMPORT", "Filser", 1).SetValue(3);
  ChartFilserImport importer(Write("chart.flx", "FLIGHT1\r\n"
                                                "STATPNT1,ODI,Odiham Airfield,-1.0325,51.1875,0\r\n"
                                                "STATPNT2,NYM,Nympsfield,-2.28,51.71,0\r\n"),
                             &chart);
  CFlight flight;
  EXPECT_EQ(ImportNext(importer, flight), kImportLastFlight);
  ASSERT_NE(flight.GetTask(), nullptr);
  EXPECT_EQ(flight.GetTask()->GetPointCount(), 2);
  // The expected distance starts at the chart's 51.19, -1.03 and not at the file's 51.1875,
  // -1.0325.
  EXPECT_NEAR(flight.GetTask()->GetDistanceTo(1), FGeoPoint(51.19, -1.03).DistanceTo(FGeoPoint(51.71, -2.28)), 1);
}

// Tests both sides of the limit: 32767 points are accepted, and 32768 refuse the whole task. The
// fix stands after the points, so it also shows that reading goes on after the refusal.
TEST_F(FilserImport, ADeclaredTaskOfMorePointsThanATaskHoldsIsRefusedAsDamage) {
  const auto file = [](int points) {
    std::string text = "VERSION,3.2\r\nFLIGHT1\r\nDATE,29.05.16\r\n";
    for (int i = 1; i <= points; ++i) text += "STATPNT" + std::to_string(i) + ",P0,Point,-1.0,51.0,0\r\n";
    return text + "GPS,POS,-1.0,52.0,1000,10:00:00\r\n";
  };
  {
    FFilserImport importer(Write("full.flx", file(FTask::kMostPoints)), BoxReportSink(), StatusBarProgress());
    CFlight flight;
    EXPECT_EQ(ImportNext(importer, flight), kImportLastFlight);
    ASSERT_NE(flight.GetTask(), nullptr);
    EXPECT_EQ(flight.GetTask()->GetPointCount(), 32767);
    // Looked at before the second file is imported, so the single box found later belongs to the
    // file with too many points.
    EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
  }
  FFilserImport importer(Write("over.flx", file(FTask::kMostPoints + 1)), BoxReportSink(), StatusBarProgress());
  CFlight flight;
  EXPECT_EQ(ImportNext(importer, flight), kImportLastFlight);
  // The flight may have no task or an empty one; what matters is that no part of the declared
  // points is kept.
  EXPECT_TRUE(flight.GetTask() == nullptr || flight.GetTask()->GetPointCount() == 0);
  EXPECT_EQ(flight.CountRecords(), 1) << "the fixes stay";
  const auto boxes = platform::testing::ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.rfind("E0507", 0), 0u) << boxes[0].text;
  EXPECT_NE(boxes[0].text.find("FlsrImp:RdTskPt:E001"), std::string::npos) << boxes[0].text;
}

// Six errors: minute 61, the key WHAT, the empty key, the short POS record, DATE without a field
// and the 31st of February. Only the first and the last fix are stored.
TEST_F(FilserImport, FaultyRecordsAreReportedAndReadingGoesOn) {
  FFilserImport importer(Write("bad.flx", "FLIGHT1\r\n"
                                          "GPS,POS,-1.0,52.0,1000,10:00:00\r\n"
                                          "GPS,POS,-1.0,52.0,1000,10:61:00\r\n"
                                          "WHAT,1,2\r\n"
                                          ",POS,-1.0,52.0,1000,10:00:08\r\n"
                                          "GPS,POS,-1.0,52.0\r\n"
                                          "DATE\r\n"
                                          "DATE,31.02.16\r\n"
                                          "GPS,POS,-1.0,52.0,1000,10:00:04\r\n"), BoxReportSink(), StatusBarProgress());
  CFlight flight;
  EXPECT_EQ(ImportNext(importer, flight), kImportLastFlight);
  ASSERT_EQ(flight.CountRecords(), 2);
  // The record with the empty key carries 10:00:08. Had it been stored, 10:00:04 would be a step
  // back and refused.
  EXPECT_EQ(SecondsOf(flight, 2), 36004);  // still in time order
  EXPECT_EQ(LogCount("Error (line 3) - E0420  Data error - invalid time-of-day"), 1);
  EXPECT_EQ(LogCount("Error (line 4) - The record type was not recognized"), 1);
  EXPECT_EQ(LogCount("Error (line 5) - The record type was not recognized"), 1);
  EXPECT_EQ(LogCount("Error (line 6) - The record is too short"), 1);
  EXPECT_EQ(LogCount("E0430  Data error - invalid date"), 2);
  EXPECT_EQ(importer.GetErrors(), 6);
  // Neither faulty DATE record may leave a date behind.
  EXPECT_FALSE(flight.GetDate().IsDefined());
}

// The unknown key WHAT and the fix stand before any FLIGHT record, so they are skipped without an
// error.
TEST_F(FilserImport, FileWithoutAFlightRecordHasNoHeader) {
  FFilserImport importer(Write("none.flx", "VERSION,1\r\nWHAT\r\nGPS,POS,-1.0,52.0,1000,10:00:00\r\n"), BoxReportSink(), StatusBarProgress());
  CFlight flight;
  EXPECT_EQ(ImportNext(importer, flight), kImportNoHeader);
  EXPECT_EQ(flight.CountRecords(), 0);
  EXPECT_EQ(importer.GetErrors(), 0);
  EXPECT_EQ(importer.Import(nullptr), kImportLogicError);
}

TEST_F(FilserImport, AClockStepBackIsOneErrorForItsRun) {
  FFilserImport importer(Write("step.flx", "VERSION,3.2\r\nFLIGHT1\r\nDATE,29.05.16\r\n"
                                           "GPS,POS,-1.0,52.0,1000,10:00:00\r\nGPS,POS,-1.0,52.001,1000,10:00:10\r\n"
                                           "GPS,POS,-1.0,52.002,1000,10:00:05\r\nGPS,POS,-1.0,52.003,1000,10:00:06\r\n"
                                           "GPS,POS,-1.0,52.004,1000,10:00:20\r\n"), BoxReportSink(), StatusBarProgress());
  CFlight flight;
  EXPECT_EQ(ImportNext(importer, flight), kImportLastFlight);
  ExpectOneClockStep(importer, flight, 6);
}

}  // namespace
