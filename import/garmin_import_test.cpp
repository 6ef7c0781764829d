/*
 * Writes small track texts to files, imports them and checks the results, the stored fixes and the
 * logged messages. Where several flights are expected, the same importer is passed to ImportNext
 * again with a new CFlight, because the place to resume is held in the importer. Expected line
 * numbers count from the top of the written text, so a change to the shared header moves them. One
 * test instead compares the outcome with an IGC import of the same track.
 */
#include "import/garmin_import.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "flight/flight.h"
#include "foundation/dword_option.h"
#include "import/igc_import.h"
#include "import/test_imports.h"
#include "messages/private_messages.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/modal_script.h"
#include "platform/win/command_ids.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

const char kHeader[] =
    "H  SOFTWARE NAME & VERSION\r\n"
    "I  PCX5 2.09\r\n"
    "H  R DATUM                IDX DA            DF\r\n"
    "M  G WGS 84               121 +0.000000e+00 +0.000000e+00\r\n"
    "H  COORDINATE SYSTEM\r\n"
    "U  LAT LON DM\r\n"
    "H  LATITUDE    LONGITUDE    DATE      TIME     ALT   ;track\r\n";

// Puts the words where FGarminRecord looks for them: latitude and longitude at 1 and 2, date at 3,
// time at 4 and altitude at 5.
std::string Point(const char* date, const char* time, const char* altitude = "00350",
                  const char* position = "N5130.12345 W00012.34567") {
  return std::string("T  ") + position + " " + date + " " + time + " " + altitude + "\r\n";
}

using GarminImport = ImportFileTest;

TEST_F(GarminImport, EachDateIsAFlightResumedAtItsFirstPoint) {
  // The second date is written once as "jul" and once as "Jul"; both must give the same date, or
  // the second flight would be split.
  const CString path = Write("Day.trk", kHeader + Point("21-JUL-99", "10:00:00") + Point("21-JUL-99", "10:00:04") +
                                            Point("22-jul-99", "09:00:00", "00400") + Point("22-Jul-99", "09:00:04") +
                                            Point("23-JUL-99", "08:00:00"));
  // Has to exist before the first import, since it collects the progress messages counted at the
  // end.
  platform::testing::MainWindowStandIn main;
  FGarminImport importer(path, BoxReportSink(), StatusBarProgress());
  CFlight first;
  EXPECT_EQ(ImportNext(importer, first), kImportMoreFlights);
  EXPECT_EQ(first.CountRecords(), 2);
  EXPECT_EQ(first.GetDate().GetDigits(), "19990721");
  EXPECT_TRUE(first.GetFlightFlags() & kFlightGpsAltitudes);
  // The offset is set when the first point of the next date has been read, so it is already past
  // the start of the file.
  EXPECT_GT(importer.GetResumeOffset(), 0);
  EXPECT_EQ(importer.GetSourceName(path), path);

  CFlight second;
  EXPECT_EQ(ImportNext(importer, second), kImportMoreFlights);
  EXPECT_EQ(importer.GetFlightNumber(), 2);
  ASSERT_EQ(second.CountRecords(), 2);
  EXPECT_EQ(SecondsOf(second, 1), 9 * 3600);
  // The altitude 400 stands only in the first line of this date, so it shows that the saved point
  // was stored and not skipped.
  EXPECT_EQ(FixOf(second, 1).GetAltitude(0), 400);
  EXPECT_EQ(second.GetDate().GetDigits(), "19990722");
  const std::string name = importer.GetSourceName(path).str();
  EXPECT_EQ(name.substr(name.rfind('/')), "/Day [2].trk");
  EXPECT_TRUE(second.GetHeaderText().IsEmpty());

  CFlight third;
  EXPECT_EQ(ImportNext(importer, third), kImportLastFlight);
  EXPECT_EQ(importer.GetFlightNumber(), 3);
  // This flight consists of the saved point alone; the next read meets the end of the file.
  EXPECT_EQ(third.CountRecords(), 1);
  EXPECT_EQ(third.GetDate().GetDigits(), "19990723");
  // Every import is bracketed by its progress.
  const auto sent = main.Messages(WM_PROGRESS_BEGIN, WM_PROGRESS_END);
  // Three imports with one begin and one end each make six messages.
  ASSERT_EQ(sent.size(), 6u);
  EXPECT_EQ(sent[0].wParam, 265u);
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
}

TEST_F(GarminImport, AFlightPastMidnightStaysOneFlightAndOnlyAGapStartsTheNextDay) {
  platform::testing::MainWindowStandIn main;
  const CString path = Write("Night.trk", kHeader + Point("21-JUL-99", "23:59:57") + Point("21-JUL-99", "23:59:59") +
                                              Point("22-JUL-99", "00:00:01") + Point("22-JUL-99", "00:00:03"));
  FGarminImport importer(path, BoxReportSink(), StatusBarProgress());
  CFlight flight;
  EXPECT_EQ(ImportNext(importer, flight), kImportLastFlight);
  ASSERT_EQ(flight.CountRecords(), 4);
  // The date stays that of the first point, although half of the points carry the next one.
  EXPECT_EQ(flight.GetDate().GetDigits(), "19990721");
  // Times go on counting from midnight of the first day: 00:00:01 is 86400 + 1.
  EXPECT_EQ(SecondsOf(flight, 3), 86401);
  EXPECT_EQ(SecondsOf(flight, 4), 86403);

  struct Case {
    const char* lastDate;
    const char* firstTime;
    const char* lastTime;
    const char* nextDate;
    const char* nextTime;
    int flights;
  };
  // Up to an hour after the last point on the next day flies on; a longer gap, a later day or a
  // day back starts a flight.
  for (const Case& c : {Case{"21-JUL-99", "23:00:00", "23:30:00", "22-JUL-99", "00:30:00", 1},
                        Case{"21-JUL-99", "23:00:00", "23:30:00", "22-JUL-99", "00:30:01", 2},
                        Case{"31-DEC-99", "23:00:00", "23:59:00", "01-JAN-00", "00:01:00", 1},
                        Case{"21-JUL-99", "23:00:00", "23:59:00", "23-JUL-99", "00:01:00", 2},
                        Case{"22-JUL-99", "00:05:00", "00:10:00", "21-JUL-99", "23:59:00", 2}}) {
    // The hour is inclusive: 23:30:00 to 00:30:00 is 1800 + 86400 - 84600 = 3600 s and flies on,
    // while one second more splits the track. In the fourth case only two minutes of clock time
    // pass, but the date moves by two days.
    FGarminImport each(Write("Gap.trk", kHeader + Point(c.lastDate, c.firstTime) + Point(c.lastDate, c.lastTime) +
                                            Point(c.nextDate, c.nextTime)), BoxReportSink(), StatusBarProgress());
    CFlight first;
    const int result = ImportNext(each, first);
    EXPECT_EQ(result, c.flights == 1 ? kImportLastFlight : kImportMoreFlights) << c.lastTime << " " << c.nextTime;
    // After a split the first flight holds just its own two points; the third waits in the
    // importer.
    EXPECT_EQ(first.CountRecords(), c.flights == 1 ? 3 : 2) << c.lastTime << " " << c.nextTime;
  }
}

TEST_F(GarminImport, OneDateKeepsThePlainSourceAndReadsTheHeader) {
  // The two altitudes cover the mark for a missing value and a fraction that has to be rounded.
  const CString path = Write("one.trk", kHeader + Point("21-JUL-99", "10:00:00", "-9999") +
                                            Point("21-JUL-99", "10:00:02", "350.5"));
  FGarminImport importer(path, BoxReportSink(), StatusBarProgress());
  CFlight flight;
  EXPECT_EQ(ImportNext(importer, flight), kImportLastFlight);
  // NextFlight counts the flight, and reaching the end of the file with number 1 sets it back to
  // 0.
  EXPECT_EQ(importer.GetFlightNumber(), 0);
  EXPECT_EQ(importer.GetSourceName(path), path);
  ASSERT_EQ(flight.CountRecords(), 2);
  const FFlightFix fix = FixOf(flight, 1);
  EXPECT_EQ(fix.GetAltitude(0), 0);
  EXPECT_EQ(FixOf(flight, 2).GetAltitude(0), 351);  // stored in whole metres
  // Stored in thousandths of a minute.
  EXPECT_NEAR(fix.GetPosition().GetLatitude(), 51 + 30.123 / 60, 1e-9);
  // 12.34567 minutes are rounded to 12.346, and west is negative.
  EXPECT_NEAR(fix.GetPosition().GetLongitude(), -(12.346 / 60), 1e-9);
  EXPECT_EQ(flight.GetGpsDatum(), kDatumWgs84);
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());  // WGS84 needs no dialog
  // The header lines are gathered in the importer during the import and reach the flight only
  // here.
  importer.PostProcess(nullptr, false);
  EXPECT_EQ(flight.GetHeaderText(),
            "\r\nSoftware: PCX5 2.09\r\nSource data recorded with GPS datum: 'WGS84' \r\n");
  EXPECT_EQ(importer.GetWarnings() + importer.GetErrors(), 0);
}

TEST_F(GarminImport, BadPointsAreReportedAndLeftOut) {
  const CString path = Write("bad.trk", kHeader + Point("21-JUL-99", "10:00:00") + Point("21-JUL-99", "25:00:00") +
                                            Point("21-JUL-99", "10:00:09", "0", "N9530.00000 W00012.00000") +
                                            Point("21-JUL-99", "10:00:10") + Point("21-XYZ-99", "10:00:20") +
                                            "T  N5130.12345 W00012.34567 21-JUL-99\r\n");
  FGarminImport importer(path, BoxReportSink(), StatusBarProgress());
  CFlight flight;
  EXPECT_EQ(ImportNext(importer, flight), kImportMoreFlights);
  EXPECT_EQ(flight.CountRecords(), 2);
  EXPECT_EQ(LogCount("Error (line 9) - E0420  Data error - invalid time-of-day"), 1);
  EXPECT_EQ(LogCount("Warning (line 10) - coordinates outside the supported range"), 1);
  // Counted before the next import, which restores the same line and reads its date again.
  EXPECT_EQ(LogCount("E0430  Data error - invalid date"), 1);
  CFlight next;
  EXPECT_EQ(ImportNext(importer, next), kImportMoreFlights);
  EXPECT_EQ(next.CountRecords(), 1);  // the unknown month is a date of its own
  CFlight last;
  EXPECT_EQ(ImportNext(importer, last), kImportLastFlight);
  EXPECT_EQ(last.CountRecords(), 0);  // a point without a time is no midnight fix
  EXPECT_EQ(LogCount("Error (line 13) - E0420  Data error - invalid time-of-day"), 1);
}

TEST_F(GarminImport, MonthNamesAreReadInAnyCase) {
  struct Case {
    const char* text;
    const char* digits;
  };
  // "JLY" is in no place of the month list. In "21-UL-99" the three characters taken are "UL-",
  // which are not found either, so both give the zero date.
  for (const Case& c : {Case{"21-JUL-99", "19990721"}, Case{"21-jul-99", "19990721"}, Case{"01-Dec-05", "20051201"},
                        Case{"21-JLY-99", "00000000"}, Case{"21-UL-99", "00000000"}}) {
    EXPECT_EQ(FGarminDate(c.text).GetDigits(), c.digits) << c.text;
  }
}

TEST_F(GarminImport, HeaderFaultsAndTheirResults) {
  struct Case {
    std::string text;
    int result;
    const char* logged;
  };
  // Wrong units end the import, whereas an unsupported header line or a stray record type costs a
  // warning and the points are still read. A header with nothing after it reaches the end of the
  // file before a track point.
  const Case cases[] = {
      {"H  COORDINATE SYSTEM\r\nU  LAT LON DMS\r\n" + Point("21-JUL-99", "10:00:00"), kImportNoHeader,
       "Error (line 2) - The \"DMS\" parameter is not recognized"},
      {"H  WHATEVER\r\n" + Point("21-JUL-99", "10:00:00"), kImportLastFlight,
       "Warning (line 1) - This header record is not supported"},
      {"X  stray\r\n" + Point("21-JUL-99", "10:00:00"), kImportLastFlight,
       "Warning (line 1) - A H record type was expected"},
      {std::string(kHeader), kImportNoFixes, nullptr},
      // An unknown datum asks; the dialog, left alone, is cancelled.
      {"H  R DATUM\r\nM  G XYZ 99\r\n" + Point("21-JUL-99", "10:00:00"), kImportCancelled, nullptr},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case gets a file of its own, h1.trk, h2.trk and so on.
    FGarminImport importer(Write("h" + std::to_string(++n) + ".trk", c.text), BoxReportSink(), StatusBarProgress());
    CFlight flight;
    EXPECT_EQ(ImportNext(importer, flight), c.result) << c.text;
    // Cases without a text are judged by their result alone.
    if (c.logged) {
      EXPECT_EQ(LogCount(c.logged), 1) << c.text;
    }
  }
  FGarminImport missing(CString(programFolder.File("none.trk").c_str()), BoxReportSink(), StatusBarProgress());
  CFlight flight;
  platform::testing::AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox&) { return IDOK; });
  EXPECT_EQ(missing.Import(&flight), kImportFileError);
  // The flight is tested before the file is opened, so the same missing path now gives the logic
  // error and not the file error.
  EXPECT_EQ(missing.Import(nullptr), kImportLogicError);
}

// The line read in place of a missing companion line is handled as the next record.
TEST_F(GarminImport, LineInPlaceOfAMissingCompanionIsTheNextRecord) {
  FGarminImport units(Write("u.trk", "H  SOFTWARE NAME\r\nH  COORDINATE SYSTEM\r\nU  LAT LON DMS\r\n" +
                                          Point("21-JUL-99", "10:00:00")), BoxReportSink(), StatusBarProgress());
  CFlight flight;
  EXPECT_EQ(ImportNext(units, flight), kImportNoHeader);  // the units were checked
  EXPECT_EQ(LogCount("Warning (line 2) - A I record type was expected"), 1);

  // Here a track point stands in place of the M line, and it must become the first fix.
  FGarminImport point(Write("p.trk", "H  R DATUM\r\n" + Point("21-JUL-99", "10:00:00") +
                                          Point("21-JUL-99", "10:00:05")), BoxReportSink(), StatusBarProgress());
  CFlight kept;
  EXPECT_EQ(ImportNext(point, kept), kImportLastFlight);
  EXPECT_EQ(kept.CountRecords(), 2);
  // 36000 is 10:00:00, the time of the point that was read as the companion.
  EXPECT_EQ(SecondsOf(kept, 1), 36000);
}

TEST_F(GarminImport, EveryFlightTakesTheHeadersDatum) {
  // The M line is seen by the first import alone; the second flight gets its datum from the
  // importer.
  const std::string header =
      "H  R DATUM\r\nM  G OSGB 36\r\nH  COORDINATE SYSTEM\r\nU  LAT LON DM\r\n";
  const CString path = Write("gb.trk", header + Point("21-JUL-99", "10:00:00") + Point("22-JUL-99", "10:00:00"));
  FGarminImport importer(path, BoxReportSink(), StatusBarProgress());
  CFlight first;
  ASSERT_EQ(ImportNext(importer, first), kImportMoreFlights);
  CFlight second;
  ASSERT_EQ(ImportNext(importer, second), kImportLastFlight);
  EXPECT_EQ(first.GetGpsDatum(), 32);
  EXPECT_EQ(second.GetGpsDatum(), 32);
  const FGeoPoint a = FixOf(first, 1).GetPosition();
  const FGeoPoint b = FixOf(second, 1).GetPosition();
  EXPECT_NE(a.GetLongitude(), -(12.34567 / 60));  // converted from OSGB36
  // Both points have the same text, so after the same conversion they must be exactly equal, not
  // just close.
  EXPECT_EQ(a.GetLatitude(), b.GetLatitude());
  EXPECT_EQ(a.GetLongitude(), b.GetLongitude());
}

// The same track written as IGC and as track text (degrees and decimal minutes, the date as
// day, month name and two-digit year) imports alike.
TEST_F(GarminImport, TrackTextMatchesTheIgcImportOfTheSameTrack) {
  const std::string igcPath = programFolder.File("cross.igc");
  std::string trackText = kHeader;
  {
    std::ofstream igc(igcPath, std::ios::binary);
    igc << "AXXXABC\r\nHFDTE160516\r\nHFDTM100GPSDATUM:WGS-1984\r\n";
    for (int i = 0; i < 120; ++i) {
      const int seconds = 36000 + 4 * i;
      // Positions are whole thousandths of a minute, starting at 52 degrees 30 minutes. For i = 1
      // the value 3150037 is written as "5230037N" in the IGC line and as "N5230.03700" in the
      // track text.
      const int latitude = 52 * 60000 + 30000 + 37 * i;
      const int longitude = 60000 + 15000 + 53 * i;
      char line[64];
      // The two altitudes differ by 20, pressure first and GPS second; the track text below is
      // given the GPS one.
      std::snprintf(line, sizeof line, "B%02d%02d%02d%02d%05dN%03d%05dWA%05d%05d\r\n", seconds / 3600, seconds / 60 % 60,
                    seconds % 60, latitude / 60000, latitude % 60000, longitude / 60000, longitude % 60000, 500 + i,
                    520 + i);
      igc << line;
      char time[16];
      std::snprintf(time, sizeof time, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
      char altitude[8];
      std::snprintf(altitude, sizeof altitude, "%05d", 520 + i);
      char position[32];
      // The two closing zeros only fill the five decimals, so neither file holds a finer position
      // than the other.
      std::snprintf(position, sizeof position, "N%02d%02d.%03d00 W%03d%02d.%03d00", latitude / 60000,
                    latitude % 60000 / 1000, latitude % 1000, longitude / 60000, longitude % 60000 / 1000,
                    longitude % 1000);
      trackText += Point("16-MAY-16", time, altitude, position);
    }
  }
  const CString trkPath = Write("cross.trk", trackText);

  // Set before the IGC import runs, which would otherwise work with the option's earlier value.
  FDwordOption("IMPORT", "IgcAltitude", 0).SetValue(1);  // GPS altitudes, as the track text has
  FIgcImport igcImporter(igcPath.c_str(), BoxReportSink(), StatusBarProgress());
  CFlight fromIgc;
  ASSERT_EQ(igcImporter.Import(&fromIgc), kImportLastFlight);
  FGarminImport garminImporter(trkPath, BoxReportSink(), StatusBarProgress());
  CFlight fromTrk;
  ASSERT_EQ(ImportNext(garminImporter, fromTrk), kImportLastFlight);
  // Checked first, so that the loop can compare the fixes pair by pair.
  ASSERT_EQ(fromTrk.CountRecords(), fromIgc.CountRecords());
  for (LONG n = 1; n <= fromIgc.CountRecords(); ++n) {
    const FFlightFix a = FixOf(fromIgc, n);
    const FFlightFix b = FixOf(fromTrk, n);
    EXPECT_EQ(b.GetFixTime().GetSeconds(), a.GetFixTime().GetSeconds()) << n;
    // Exact equality is meant: both texts carry the same digits, so any difference comes from the
    // reading.
    EXPECT_EQ(b.GetPosition().GetLatitude(), a.GetPosition().GetLatitude()) << n;
    EXPECT_EQ(b.GetPosition().GetLongitude(), a.GetPosition().GetLongitude()) << n;
  }
}

TEST_F(GarminImport, AClockStepBackIsOneErrorForItsRun) {
  // 10:00:05 and 10:00:06 both lie before 10:00:10 and form one run, which 10:00:20 ends.
  const CString path = Write("step.trk", kHeader + Point("21-JUL-99", "10:00:00") + Point("21-JUL-99", "10:00:10") +
                                             Point("21-JUL-99", "10:00:05") + Point("21-JUL-99", "10:00:06") +
                                             Point("21-JUL-99", "10:00:20"));
  FGarminImport importer(path, BoxReportSink(), StatusBarProgress());
  CFlight flight;
  ImportNext(importer, flight);
  // 10 is the line of 10:00:05, the third point after seven header lines.
  ExpectOneClockStep(importer, flight, 10);
}

}  // namespace
