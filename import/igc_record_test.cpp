/*
 * Checks the IGC record parsers against lines written out in the tests: a record object is handed
 * a text, mostly without a file, and its status, fields, header text and log lines are compared
 * with the expected ones. Within a test the records share one importer, whose counts, header text
 * and declared extensions carry over from record to record, so they are reset where a check
 * depends on them. Other tests read files through ReadNext, compare the quick parsing of fixes
 * with the general parsers, and feed in randomly damaged lines.
 */
#include "import/igc_record.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flight/flight.h"
#include "foundation/string_map.h"
#include "foundation/text_file.h"
#include "geo/geo_coordinate.h"
#include "import/igc_body_records.h"
#include "import/igc_short_file_name.h"
#include "import/string_ids.h"
#include "import/test_imports.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "platform/testing/fixture_copy.h"
#include "platform/testing/main_window_stand_in.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

// The flight is declared before the importer so that it is destroyed after it: the importer was
// given its address.
class IgcRecords : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    importer.Import(&flight);
  }
  static void Put(FIgcRecord& record, const char* text) { record.SetItem(FItem(5, text)); }
  // Takes the last line but one of the log, or an empty text when there are fewer than two lines.
  std::string LastLogLine() const { return LogLines().size() >= 2 ? LogLines()[LogLines().size() - 2] : ""; }

  CFlight flight;
  TestIgcImport importer{"/f/day.igc", BoxReportSink(), StatusBarProgress()};
};

// Both spellings must give the same date, with the flight number after the comma left unread.
TEST_F(IgcRecords, DateHeaderReadsBothForms) {
  for (const char* text : {"HFDTE160516", "HFDTEDATE:160516,01"}) {
    FIgcDateRecord date(&importer);
    Put(date, text);
    ASSERT_EQ(date.Parse(), 256) << text;
    EXPECT_EQ(date.GetDate().GetDigits(), "20160516") << text;
  }
  // Six zeros are a valid way to give no date: the parse succeeds, nothing is reported and the
  // date stays undefined.
  FIgcDateRecord zero(&importer);
    Put(zero, "HFDTE000000");
  EXPECT_EQ(zero.Parse(), 256);
  EXPECT_FALSE(zero.GetDate().IsDefined());
  FIgcDateRecord bad(&importer);
    // Day 32 of month 13: six digits, so the text passes the digit check and fails only as a date.
    Put(bad, "HFDTE321316");
  EXPECT_EQ(bad.Parse(), 4097);
  EXPECT_EQ(LastLogLine(), "Error (line 5) - E0430  Data error - invalid date ");
  // One error in all, so neither the two good dates nor the zeros were counted.
  EXPECT_EQ(importer.GetErrors(), 1);
  FIgcDateRecord good(&importer);
    Put(good, "HFDTE160516");
  good.Parse();
  good.AddToHeaderText();
  EXPECT_EQ(importer.GetHeaderText(), "Date:  16/05/16\r\n");
}

// The label comes from the known header's name, else from the tag before the colon, else from the
// three-letter code. A missing colon costs one warning but never the line.
TEST_F(IgcRecords, TaggedHeadersTakeTheirLabelFromNameTextOrCode) {
  struct Case {
    const char* line;
    const char* header;
    int warnings;
  };
  // In "HFXYZ:value" the colon follows the code, so the tag is empty and the code is used.
  // "HFPLTSmith" has no colon: the value is read from col 6.
  for (const Case& c : {// Nothing past an unknown code: labelled by the code, with no value.
                        Case{"HFXYZ", "Xyz:  \r\n", 1},
                        Case{"HFPLTPILOT:A PILOT", "Pilot:  A PILOT\r\n", 0},
                        Case{"HFXYZNAME:abc", "Name:  abc\r\n", 0},
                        Case{"HFPLTSmith", "Pilot:  Smith\r\n", 1},
                        Case{"HFXYZ:value", "Xyz:  value\r\n", 0},
                        Case{"HFGTYGLIDERTYPE:  LS 8 ", "Glider Type:  LS 8\r\n", 0}}) {
    // The importer is shared by all the cases, so the text and the counts start afresh for each.
    importer.HeaderText().Empty();
    importer.ResetCounts();
    FIgcTaggedHeader header(&importer);
    Put(header, c.line);
    EXPECT_EQ(header.Parse(), 256) << c.line;
    header.AddToHeaderText();
    EXPECT_EQ(importer.GetHeaderText(), c.header) << c.line;
    EXPECT_EQ(importer.GetWarnings(), c.warnings) << c.line;
  }
  // This comes from "HFPLTSmith", the last case that warns; the two after it log nothing.
  EXPECT_EQ(LastLogLine(), "Warning (line 5) - The pilot header record has no text ");

  // The flight reads its header fields from the lines written.
  importer.HeaderText().Empty();
  FIgcTaggedHeader pilot(&importer);
  Put(pilot, "HFPLTPILOT:A PILOT");
  pilot.Parse();
  pilot.AddToHeaderText();
  // Goes one step further than the text: the flight must find the pilot again in the line just
  // written.
  flight.SetHeaderText(importer.GetHeaderText());
  EXPECT_EQ(flight.GetHeaderFields().GetValue("pilot1"), "A PILOT");
}

TEST_F(IgcRecords, AccuracyAndDatumHeaders) {
  FIgcAccuracy accuracy(&importer);
    // The leading zero is lost in the number, so "035" is written as 35.
    Put(accuracy, "HFFXA035");
  ASSERT_EQ(accuracy.Parse(), 256);
  EXPECT_EQ(accuracy.GetAccuracy(), 35);
  accuracy.AddToHeaderText();
  EXPECT_EQ(importer.GetHeaderText(), "Fix Accuracy:  35 metres\r\n");
  FIgcAccuracy letters(&importer);
    Put(letters, "HFFXAabc");
  EXPECT_EQ(letters.Parse(), 4097);
  // An accuracy that is not three digits is refused by its status alone; no message is counted.
  EXPECT_EQ(importer.GetErrors() + importer.GetWarnings(), 0);

  FIgcDatum datum(&importer);
    // Three digits in cols 6 to 8 win over the name after the colon, which is not read.
    Put(datum, "HFDTM100GPSDATUM:WGS-1984");
  ASSERT_EQ(datum.Parse(), 256);
  EXPECT_EQ(datum.GetDatumCode(), 100);
  importer.HeaderText().Empty();
  EXPECT_EQ(importer.CheckSourceDatumCode(datum.GetDatumCode()), 256);  // no dialog: WGS84 is known
  EXPECT_EQ(importer.GetHeaderText(), "Source data recorded with GPS datum: 'WGS84' \r\n");
  FIgcDatum odd(&importer);
    // "1X0" is not a number, and the tag is then "1X0GPSDATUM", not "GPSDATUM", so the name form
    // does not apply either.
    Put(odd, "HFDTM1X0GPSDATUM:Odd");
  EXPECT_EQ(odd.Parse(), 4097);
  EXPECT_EQ(LastLogLine(), "Error (line 5) - The GPS Datum header record contains a non-numeric character ");

  // Later editions write the datum's name without a code.
  const int errors = importer.GetErrors();
  // Hyphens, blanks and letter case make no difference: all three reach code 100 and leave the
  // name empty.
  for (const char* line : {"HFDTMGPSDATUM:WGS84", "HFDTMGPSDATUM:WGS-1984", "HFDTMGPSDATUM: wgs84 "}) {
    FIgcDatum named(&importer);
    Put(named, line);
    ASSERT_EQ(named.Parse(), 256) << line;
    EXPECT_EQ(named.GetDatumCode(), 100) << line;
    EXPECT_TRUE(named.GetDatumName().IsEmpty()) << line;
  }
  FIgcDatum other(&importer);
  // A name without a known code is no error: it is kept for the caller to deal with.
  Put(other, "HFDTMGPSDATUM:OSGB36");
  ASSERT_EQ(other.Parse(), 256);
  EXPECT_EQ(other.GetDatumName(), "OSGB36");
  EXPECT_EQ(importer.GetErrors(), errors);
  // The first has the right tag but no name, the second a name under a tag that is not read.
  for (const char* line : {"HFDTMGPSDATUM:", "HFDTMXYZ:WGS84"}) {
    FIgcDatum refused(&importer);
    Put(refused, line);
    EXPECT_EQ(refused.Parse(), 4097) << line;
  }
}

// Covers the outcomes of CheckRecordType: as expected, later letter, earlier letter and unknown
// letter.
TEST_F(IgcRecords, RecordTypeSequence) {
  struct Case {
    char expected;
    const char* line;
    bool report;
    int status;
  };
  // B is not among the ordered letters and so counts as coming after C. 'I' and 0 as expected
  // types have no place in the order and accept every known letter. The empty line reads as 'M',
  // which is unknown.
  for (const Case& c : {Case{'A', "AXYZ001", true, 256}, Case{'A', "HFDTE160516", true, -4},
                        Case{'A', "HFDTE160516", false, 1}, Case{'H', "AXYZ", true, -3}, Case{'H', "B1234", true, -4},
                        Case{'C', "HFDTE1", true, -3}, Case{'I', "B1234", true, 256}, Case{'A', "Z123", true, -5},
                        Case{'A', "", true, -5}, Case{0, "K123", true, 256}}) {
    FIgcRecord record(&importer, c.expected);
    Put(record, c.line);
    EXPECT_EQ(record.CheckRecordType(c.report), c.status) << c.expected << " " << c.line;
  }
  FIgcRecord header(&importer, 'A');
    Put(header, "HFDTE160516");
  header.CheckRecordType(true);
  // The warning names the type that was expected, not the H record that was met.
  EXPECT_EQ(LastLogLine(), "Warning (line 5) - A flight recorder id record type was expected");
  FIgcRecord unknown(&importer, 'A');
    Put(unknown, "Z123");
  unknown.CheckRecordType(true);
  EXPECT_EQ(LastLogLine(), "Error (line 5) - The record type was not recognized ");
}

// The maker is looked up by its exact letters: "CAM" has a name, "cam" stands for itself.
TEST_F(IgcRecords, RecorderIdNamesTheMaker) {
  FIgcRecorderID known(&importer);
    // "LXV" is not in the table and stays as it is. The columns are fixed, so the serial takes
    // "ABC F" and the rest begins at "LIGHT".
    Put(known, "ALXVABC FLIGHT:1");
  FIgcRecorderID::GetManufacturerName("CAM");
  EXPECT_EQ(FIgcRecorderID::GetManufacturerName("CAM"), "Cambridge");
  EXPECT_EQ(FIgcRecorderID::GetManufacturerName("cam"), "cam");
  known.AddToHeaderText();
  EXPECT_EQ(importer.GetHeaderText(), "Flight Recorder: LXV ABC F LIGHT:1\r\n");
  importer.HeaderText().Empty();
  FIgcRecorderID cam(&importer);
    Put(cam, "ACAM12345rest");
  cam.AddToHeaderText();
  EXPECT_EQ(importer.GetHeaderText(), "Flight Recorder: Cambridge 12345 rest\r\n");
}

TEST_F(IgcRecords, FixExtensionsDeclareColumns) {
  FIgcFixExtensions good(&importer);
    // 02 declares two extensions: "3638FXA" is cols 36 to 38, "3940SIU" is cols 39 to 40.
    Put(good, "I023638FXA3940SIU");
  ASSERT_EQ(good.Parse(), 256);
  ASSERT_EQ(good.GetExtensions().GetCount(), 2);
  EXPECT_EQ(good.GetExtensions().GetItemAt(0)->GetId(), 36 + 38 * 65536);
  EXPECT_EQ(good.GetExtensions().GetItemAt(0)->GetName(), "FXA");
  EXPECT_EQ(good.GetExtensions().GetItemAt(1)->GetId(), 39 + 40 * 65536);
  struct Case {
    const char* line;
    int status;
    UINT message;
  };
  // Column 35 is the last one of the fix itself, so no extension may start there. A last column
  // before the first, or none at all, is refused. A bad code is reported but keeps the status 256,
  // and a count of 00 is valid; message 0 marks that no message is due.
  for (const Case& c : {Case{"I0", 4097, kIdsRecordTooShort}, Case{"I0A3638FXA", 4097, kIdsInvalidCountField},
                        Case{"I013538FXA", 4097, kIdsInvalidStartByte}, Case{"I013635FXA", 4097, kIdsInvalidFinishByte},
                        Case{"I0136", 4097, kIdsInvalidFinishByte}, Case{"I013638F1A", 256, kIdsInvalidCodeField},
                        Case{"I00", 256, 0}}) {
    importer.ResetCounts();
    FIgcFixExtensions record(&importer);
    Put(record, c.line);
    EXPECT_EQ(record.Parse(), c.status) << c.line;
    EXPECT_EQ(importer.GetErrors() + importer.GetWarnings(), c.message ? 1 : 0) << c.line;
    if (c.message) {
      // The log line has the line number in front of the text, so the message is searched for, not
      // compared.
      EXPECT_NE(LastLogLine().find(StrLoad(c.message).str()), std::string::npos) << c.line;
    }
  }
}

TEST_F(IgcRecords, FixesAreReadExactlyOrReported) {
  FIgcFix fix(&importer);
    // The columns are time 110135, latitude 52 degrees 06.343 minutes, longitude 0 degrees 06.198
    // minutes west, the letter A, pressure altitude 00587 and GPS altitude 00558.
    Put(fix, "B1101355206343N00006198WA0058700558");
  ASSERT_EQ(fix.Parse(), 256);
  EXPECT_EQ(fix.GetTime().GetSeconds(), 11 * 3600 + 60 + 35);
  // Minutes have three decimals, so a position is a whole number of thousandths of a minute
  // divided by 60000, and the doubles can be compared exactly.
  EXPECT_EQ(fix.GetPosition().GetLatitude(), (52 * 60000 + 6343) / 60000.0);
  EXPECT_EQ(fix.GetPosition().GetLongitude(), -(0 * 60000 + 6198) / 60000.0);
  EXPECT_EQ(std::lround(fix.GetPosition().GetLatitude() * 60000), 52 * 60000 + 6343);
  EXPECT_EQ(fix.GetPressureAltitude(), 587);
  EXPECT_EQ(fix.GetGpsAltitude(), 558);
  // No extension for the engine noise is declared yet, which reads as -1, distinct from a recorded
  // 0.
  EXPECT_EQ(fix.GetEngineNoise(), -1);

  struct Case {
    const char* line;
    int status;
    int errors;
    int warnings;
    int skipped;
  };
  // The first line is one character short and the second has hour 25: both are errors. Latitude 86
  // and a letter O among the digits are warnings with status 4100. A position of 0,0 is skipped
  // with V but taken with A.
  for (const Case& c : {Case{"B1101355206343N00006198WA005870055", 4097, 1, 0, 0},
                        Case{"B2501355206343N00006198WA0058700558", 4097, 1, 0, 0},
                        Case{"B1101358606343N00006198WA0058700558", 4100, 0, 1, 0},
                        Case{"B1101350000000N00000000EV0058700558", 258, 0, 0, 1},
                        Case{"B1101350000000N00000000EA0058700558", 256, 0, 0, 0},
                        Case{"B11013552O6343N00006198WA0058700558", 4100, 0, 1, 0}}) {
    importer.ResetCounts();
    FIgcFix record(&importer);
    Put(record, c.line);
    EXPECT_EQ(record.Parse(), c.status) << c.line;
    EXPECT_EQ(importer.GetErrors(), c.errors) << c.line;
    EXPECT_EQ(importer.GetWarnings(), c.warnings) << c.line;
    EXPECT_EQ(importer.GetSkippedFixes(), c.skipped) << c.line;
  }
  EXPECT_EQ(LastLogLine(), "Warning (line 5) - coordinates outside the supported range");

  // Minutes written 60.000 are the next degree; above that no minute reads.
  importer.ResetCounts();
  FIgcFix carried(&importer);
  // Longitude 145 degrees 60.000 minutes must come out as exactly 146.
  Put(carried, "B0224073630099S14560000EA0058700558");
  ASSERT_EQ(carried.Parse(), 256);
  EXPECT_EQ(carried.GetPosition().GetLatitude(), -(36 * 60000 + 30099) / 60000.0);
  EXPECT_EQ(carried.GetPosition().GetLongitude(), 146.0);
  Put(carried, "B0224070560000N00100000WA0058700558");
  ASSERT_EQ(carried.Parse(), 256);
  EXPECT_EQ(carried.GetPosition().GetLatitude(), 6.0);
  EXPECT_EQ(carried.GetPosition().GetLongitude(), -1.0);
  // One thousandth of a minute more than 60.000 is refused, with a single message.
  Put(carried, "B0224070560001N00100000WA0058700558");
  EXPECT_NE(carried.Parse(), 256);
  EXPECT_EQ(importer.GetErrors() + importer.GetWarnings(), 1);

  // Cols 36 to 38, declared in lower case: the extension is found all the same.
  importer.GetFixExtensions().AddItem(36 + 38 * 65536, "enl", FALSE);
  importer.ResetCounts();
  FIgcFix noisy(&importer);
    Put(noisy, "B1101355206343N00006198WA0058700558012");
  EXPECT_EQ(noisy.Parse(), 256);
  EXPECT_EQ(noisy.GetEngineNoise(), 12);
  FIgcFix cut(&importer);
    // The line ends at col 35, before the declared columns. The fix is still taken, with one
    // warning.
    Put(cut, "B1101355206343N00006198WA0058700558");
  EXPECT_EQ(cut.Parse(), 256);
  EXPECT_EQ(importer.GetWarnings(), 1);
  EXPECT_EQ(LastLogLine(), "Warning (line 5) - invalid extension field");
}

// Well-formed fixes are read without the general coordinate and number parsers: every field
// must come out as those parsers give it, bit for bit, the sign of a zero included.
TEST_F(IgcRecords, FixFieldsEqualTheGeneralParsers) {
  // The reference value: the general parser's result, rounded to whole thousandths of a minute.
  // 999.0 is no coordinate, so a text it refuses makes the comparison fail.
  const auto general = [](const std::string& text, bool latitude) {
    const FGeoCoordinate c = latitude ? FGeoCoordinate::ParseLatitude(text.c_str(), 21)
                                      : FGeoCoordinate::ParseLongitude(text.c_str(), 21);
    return c.GetError() != 0 ? 999.0 : std::round(c.GetValue() * 60000.0) / 60000.0;
  };
  // Chosen for the edges: hour 24, zero positions marked south and west, signed altitudes,
  // latitude 84 and longitude 180 with their near neighbours, lower-case hemispheres, and blanks
  // or a plus sign inside numbers.
  std::vector<std::string> lines = {"B2400000000000S00000000WA-0012-0005", "B1200008400000N18000000EA0000000000",
                                    "B1200008359999S17959999WA9999999999", "B1200005230000n00115000eA0050000520",
                                    "B120000523000 N00115000EA 0500 0520", "B1200005230000N00115000EA00500+0520"};
  // The fixed seed repeats the same sequence of numbers in each run.
  std::mt19937 engine(69);
  const auto random = [&engine] { return static_cast<unsigned>(engine()); };
  for (int i = 0; i < 2000; ++i) {
    char line[40];
    // Drawn in thousandths of a minute; the + 1 lets the limits 84 and 180 degrees themselves
    // occur.
    const unsigned lat = random() % (84 * 60000 + 1), lon = random() % (180 * 60000 + 1);
    // The line has 35 characters, so 40 bytes hold it with its terminator.
    std::snprintf(line, sizeof line, "B%02u%02u%02u%02u%05u%c%03u%05u%cA%05u%05u", random() % 24, random() % 60,
                  random() % 60, lat / 60000, lat % 60000, random() % 2 ? 'N' : 'S', lon / 60000, lon % 60000,
                  random() % 2 ? 'E' : 'W', random() % 100000, random() % 100000);
    lines.push_back(line);
  }
  // The body reads every line with one record: what it holds must not depend on the line before.
  FIgcFix reused(&importer);
  for (const std::string& text : lines) {
    FIgcFix fix(&importer);
    Put(fix, text.c_str());
    ASSERT_EQ(fix.Parse(), 256) << text;
    Put(reused, text.c_str());
    ASSERT_EQ(reused.Parse(), 256) << text;
    EXPECT_EQ(reused.GetTime().GetSeconds(), fix.GetTime().GetSeconds()) << text;
    EXPECT_EQ(reused.GetTime().GetState(), fix.GetTime().GetState()) << text;
    EXPECT_EQ(reused.GetTime().GetText(), fix.GetTime().GetText()) << text;
    EXPECT_EQ(reused.GetTime().GetPicture(), fix.GetTime().GetPicture()) << text;
    const FGeoPoint& a = reused.GetPosition();
    const FGeoPoint& b = fix.GetPosition();
    EXPECT_TRUE(a.GetLatitude() == b.GetLatitude() && a.GetLongitude() == b.GetLongitude() &&
                a.GetId() == b.GetId() && a.GetName() == b.GetName() && a.GetError() == b.GetError())
        << text;
    // From here on the offsets count from 0: time at 1, latitude at 7, longitude at 15, altitudes
    // at 25 and 30.
    EXPECT_EQ(fix.GetTime().GetSeconds(), FTime::FromText(text.substr(1, 6).c_str(), FALSE).GetSeconds()) << text;
    const double latitude = general(text.substr(7, 8), true), longitude = general(text.substr(15, 9), false);
    EXPECT_EQ(fix.GetPosition().GetLatitude(), latitude) << text;
    // 0.0 and -0.0 compare equal, so a lost sign in "0000000S" would pass the line above.
    EXPECT_EQ(std::signbit(fix.GetPosition().GetLatitude()), std::signbit(latitude)) << text;
    EXPECT_EQ(fix.GetPosition().GetLongitude(), longitude) << text;
    EXPECT_EQ(std::signbit(fix.GetPosition().GetLongitude()), std::signbit(longitude)) << text;
    EXPECT_EQ(fix.GetPressureAltitude(), IgcRoundedNumber(text.substr(25, 5).c_str())) << text;
    EXPECT_EQ(fix.GetGpsAltitude(), IgcRoundedNumber(text.substr(30, 5).c_str())) << text;
  }
}

// Covers the first C record, with its dates and turn point count, and the C records after it that
// give one point each.
TEST_F(IgcRecords, DeclarationAndTaskPoints) {
  FIgcRecord read(&importer, 'C');
    // Declared on 15/05/16 at 10:30:45, flight date 16/05/16, task 0001, 02 turn points, then the
    // free text.
    Put(read, "C150516103045160516000102Club task");
  FIgcTaskID task(read);
  EXPECT_EQ(task.Parse(), 256);
  EXPECT_EQ(task.GetTurnPoints(), 2);
  EXPECT_EQ(task.GetDeclarationTime().GetSeconds(), 10 * 3600 + 30 * 60 + 45);
  EXPECT_EQ(task.GetTaskText(), "0001 Club task");
  task.AddToHeaderText();
  EXPECT_EQ(importer.GetHeaderText(),
            "Declaration Date:  15/05/16 Time:  10:30:45\r\nDeclared Task:  0001 Club task\r\n");
  EXPECT_EQ(importer.GetErrors() + importer.GetWarnings(), 0);
  FIgcRecord badRead(&importer, 'C');
  // Both dates and the time are impossible. That brings two errors and one warning, but the status
  // stays 256, so the declaration is not given up.
  Put(badRead, "C991316250000999999000102");
  FIgcTaskID bad(badRead);
  EXPECT_EQ(bad.Parse(), 256);
  EXPECT_EQ(importer.GetErrors(), 2);
  EXPECT_EQ(importer.GetWarnings(), 1);

  FIgcTaskPoint point(&importer);
    // Digits straight after the position are the code, the rest is the name with its leading
    // blank. The display name keeps that blank, the waypoint name drops it.
    Put(point, "C5111359N00101899W012 Lasham");
  ASSERT_EQ(point.Parse(), 256);
  EXPECT_EQ(point.GetCode(), "012");
  EXPECT_EQ(point.GetName(), " Lasham");
  EXPECT_EQ(point.MakeWaypoint().GetWaypointName(), "Lasham") << "the name, not the code, without its blank";
  EXPECT_EQ(point.MakeWaypoint().GetDisplayName(), " Lasham");
  EXPECT_EQ(point.MakeWaypoint().GetGeoPoint().GetLatitude(), (51 * 60000 + 11359) / 60000.0);
  FIgcTaskPoint named(&importer);
  // The waypoint name is cut to 8 characters and the display name to 24.
  Put(named, "C5111359N00101899W1234567Long name of a turn point here");
  ASSERT_EQ(named.Parse(), 256);
  EXPECT_EQ(named.MakeWaypoint().GetWaypointName(), "Long nam");
  EXPECT_EQ(named.MakeWaypoint().GetDisplayName(), "Long name of a turn poin");
  FIgcTaskPoint uncoded(&importer);
  Put(uncoded, "C5111359N00101899WLasham");
  ASSERT_EQ(uncoded.Parse(), 256);
  EXPECT_EQ(uncoded.MakeWaypoint().GetWaypointName(), "Lasham");
  EXPECT_EQ(uncoded.MakeWaypoint().GetDisplayName(), "Lasham");
  FIgcTaskPoint bare(&importer);
    Put(bare, "C5111359N00101899W 7");
  ASSERT_EQ(bare.Parse(), 256);
  EXPECT_EQ(bare.GetName(), "7");
  EXPECT_EQ(bare.MakeWaypoint().GetWaypointName(), "TP0007") << "a code without a name";
  FIgcTaskPoint zero(&importer);
    // A declaration uses 0,0 as a placeholder for a point not given, so it has a status of its
    // own.
    Put(zero, "C0000000N00000000E");
  EXPECT_EQ(zero.Parse(), 4100);
  FIgcTaskPoint fix(&importer);
    Put(fix, "B1101355206343N00006198WA0058700558");
  // The type is checked before the fields: a B line where a C is expected gives -4.
  EXPECT_EQ(fix.Parse(), -4);
}

// Reads a real file, to check the put-back, the line numbers, the conversion of text, the progress
// positions and the stop at the error limit.
TEST_F(IgcRecords, ReadNextPutsBackAndStopsAtLimits) {
  const std::string path = std::string(app.GetLogPath().str()) + ".igc";
  // The temporary stream closes at the end of the statement, before the file is opened for
  // reading. Binary mode keeps the line ends at two bytes, on which the positions below depend.
  std::ofstream(path, std::ios::binary) << "AXXX001\r\nHFDTE160516\r\nHFPLTPILOT:Jos\xE9\r\n";
  FTextFile file(path.c_str(), kImportBufferSize);
  ASSERT_TRUE(file.OpenForReading());
  platform::testing::MainWindowStandIn main;
  FIgcRecord record(&importer, 'A');
  EXPECT_EQ(record.ReadNext(nullptr), 4105);
  EXPECT_EQ(record.ReadNext(&file), 'A');
  EXPECT_EQ(record.ReadNext(&file), 'H');
  record.PutBack();
  FIgcDateRecord date(&importer);
  // The line was put back on the importer, not on the record, so another record object reads it
  // next, with its own number 2.
  EXPECT_EQ(date.ReadNext(&file), 'H');
  EXPECT_EQ(date.GetItem().GetId(), 2);
  EXPECT_EQ(date.ReadNext(&file), 'H');
  EXPECT_EQ(date.GetItem().GetName(), "HFPLTPILOT:José");  // Windows-1252 read as such
  EXPECT_EQ(date.ReadNext(&file), 257);
  const auto positions = main.Messages(WM_PROGRESS_SET, WM_PROGRESS_SET);
  ASSERT_EQ(positions.size(), 4u);  // one for each line handed out, the put-back one again
  // The first line has 7 characters and two for its end, so the next begins at 9; the three lines
  // make 9 + 13 + 17 = 39.
  EXPECT_EQ(positions[0].lParam, 9);
  EXPECT_EQ(positions[3].lParam, 39);  // the end of the file
  // Enough errors to reach the limit. It is asked before the file is read, so 4098 comes back
  // although the file is at its end.
  for (int i = 0; i < 51; ++i) importer.ReportError(FItem(1, "x"), kIdsInvalidDate, 0);
  EXPECT_EQ(date.ReadNext(&file), 4098);
  file.Close();
}

// The plain second line shows that the record does not hold on to the converted text of the first.
TEST_F(IgcRecords, ANonAsciiByteAnywhereInALongLineIsReadAsWindows1252) {
  const std::string path = std::string(app.GetLogPath().str()) + ".igc";
  std::ofstream(path, std::ios::binary) << "LXXX\xE9tape du vol, sans fin\r\nLXXXPLAIN TEXT OF SOME LENGTH\r\n";
  FTextFile file(path.c_str(), kImportBufferSize);
  ASSERT_TRUE(file.OpenForReading());
  FIgcRecord record(&importer, 'L');
  EXPECT_EQ(record.ReadNext(&file), 'L');
  EXPECT_EQ(record.GetItem().GetName(), "LXXXétape du vol, sans fin");
  EXPECT_EQ(record.ReadNext(&file), 'L');
  EXPECT_EQ(record.GetItem().GetName(), "LXXXPLAIN TEXT OF SOME LENGTH");
}

// The check reads a line in pieces: a byte above 127 is found in the first, a middle or the
// last piece of lines around the pieces' lengths. A plain line follows each, and the record's
// item (made only when asked for) follows the lines read, number and text.
TEST_F(IgcRecords, ANonAsciiByteIsFoundAtEveryPlaceOfTheLine) {
  const std::string path = std::string(app.GetLogPath().str()) + ".igc";
  std::vector<std::string> lines;
  // Lengths just below, at and above multiples of 16, where pieces of a line would begin and end.
  for (size_t length : {9, 15, 16, 17, 24, 31, 32, 33, 48, 50, 64, 65, 81}) {
    // Starts at 1 to leave the record letter in place.
    for (size_t at = 1; at < length; ++at) {
      std::string line = "L" + std::string(length - 1, 'x');
      line[at] = '\xE9';
      lines.push_back(line);
      // The place stays below 100, so each plain line has a text of its own and a stale one would
      // be noticed.
      lines.push_back("LPLAIN" + std::to_string(length * 100 + at));
    }
  }
  {
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines) out << line << "\r\n";
  }
  FTextFile file(path.c_str(), kImportBufferSize);
  ASSERT_TRUE(file.OpenForReading());
  FIgcRecord record(&importer, 'L');
  for (size_t i = 0; i < lines.size(); ++i) {
    ASSERT_EQ(record.ReadNext(&file), 'L');
    std::string expected = lines[i];
    // One Windows-1252 byte becomes two in UTF-8, so the expected line grows by one byte.
    if (const size_t at = expected.find('\xE9'); at != std::string::npos) expected.replace(at, 1, "\xC3\xA9");  // é
    EXPECT_EQ(record.GetItem().GetName(), expected.c_str()) << lines[i];
    // The written lines are numbered from 1, and none is blank, so none is passed over.
    EXPECT_EQ(record.GetItem().GetId(), static_cast<LONG>(i + 1));
  }
}

// The test main runs under a decimal-comma locale when one is installed.
TEST_F(IgcRecords, RoundedNumbersReadTheFilesDecimalPoint) {
  // The blanks and the point keep this off the quick path; the half rounds up to 13.
  EXPECT_EQ(IgcRoundedNumber(" 12.5 "), 13);
  EXPECT_EQ(IgcRoundedNumber("-0.4"), 0);
  EXPECT_EQ(IgcRoundedNumber("abc"), 0);
  // Plain digits read directly, beyond nine of them as a decimal again.
  EXPECT_EQ(IgcRoundedNumber("007"), 7);
  EXPECT_EQ(IgcRoundedNumber("-2"), -2);
  EXPECT_EQ(IgcRoundedNumber("-"), 0);
  // Ten digits go through the double and are below the bound of 2e9, so the number comes back
  // whole.
  EXPECT_EQ(IgcRoundedNumber("1234567890"), 1234567890);
}

// The name is made of the year's last digit, month, day, maker, serial and flight number, with
// letters going on after 9: month 12 is c, day 31 is v and flight 35 is z. Flight numbers outside
// 0 to 35 are held at the ends, and an undefined date gives 000.
TEST_F(IgcRecords, ShortFileNames) {
  EXPECT_EQ(IgcShortFileName(FDate::FromNumbers(9, 7, 2017), 'A', "XYZ", 2), "779axyz2.igc");
  EXPECT_EQ(IgcShortFileName(FDate::FromNumbers(31, 12, 2019), 'A', "1", 35), "9cva1z.igc");
  EXPECT_EQ(IgcShortFileName(FDate::FromNumbers(31, 12, 2019), 'A', "1", 36), "9cva1z.igc");
  EXPECT_EQ(IgcShortFileName(FDate::FromNumbers(31, 12, 2019), 'A', "1", -1), "9cva10.igc");
  EXPECT_EQ(IgcShortFileName(FDate(), 'A', "XYZ", 1), "000axyz1.igc");
}

// Every damaged line either reads into sound fields or is reported (or counted as a skipped
// fix): nothing is taken silently, nothing read is out of its range.
TEST_F(IgcRecords, DamagedLinesAreParsedOrReported) {
  // The fixed seed gives the same damage in each run.
  std::mt19937 random(68);
  const std::string good = "B1101355206343N00006198WA0058700558012";
  importer.GetFixExtensions().AddItem(36 + 38 * 65536, "ENL", FALSE);
  // Skipped fixes are counted in, as they leave neither an error nor a warning.
  const auto counted = [this] { return importer.GetErrors() + importer.GetWarnings() + importer.GetSkippedFixes(); };
  int fixesRead = 0;
  int fixesReported = 0;
  for (int i = 0; i < 400; ++i) {
    std::string line = i % 2 ? good : std::string("I023638FXA3940SIU");
    switch (i % 4) {
      case 0: line.resize(random() % (line.size() + 1)); break;
      case 1: line[random() % line.size()] = static_cast<char>(random() % 256); break;
      case 2: line += std::string(random() % 9000, static_cast<char>('0' + random() % 10)); break;
      default: for (char& c : line) if (random() % 3 == 0) c = static_cast<char>(random() % 256);
    }
    // Passing the C string ends the line at the first zero byte, should the damage have made one.
    const CString text(line.c_str());
    // The line is checked against each expected type, whether or not it suits; a type of 0 leaves
    // only unknown letters to report.
    for (char letter : {'A', 'H', 'C', 'I', '\0'}) {
      FIgcRecord record(&importer, letter);
      record.SetItem(FItem(i, text));
      const int before = counted();
      const int status = record.CheckRecordType(true);
      EXPECT_TRUE(status == 256 || counted() > before) << letter << " " << line;
    }
    FIgcFix fix(&importer);
    fix.SetItem(FItem(i, text));
    int before = counted();
    if (fix.Parse() == 256) {
      ++fixesRead;
      EXPECT_TRUE(fix.GetTime().IsDefined()) << line;
      EXPECT_LE(std::fabs(fix.GetPosition().GetLatitude()), 90) << line;
      EXPECT_LE(std::fabs(fix.GetPosition().GetLongitude()), 180) << line;
      // Three declared columns hold 0 to 999, whatever follows them.
      EXPECT_GE(fix.GetEngineNoise(), 0) << line;
      EXPECT_LE(fix.GetEngineNoise(), 999) << line;
    } else {
      ++fixesReported;
      EXPECT_GT(counted(), before) << line;
    }
    FIgcFixExtensions extensions(&importer);
    extensions.SetItem(FItem(i, text));
    before = counted();
    if (extensions.Parse() == 256) {
      for (int k = 0; k < static_cast<int>(extensions.GetExtensions().GetCount()); ++k) {
        const LONG id = extensions.GetExtensions().GetItemAt(k)->GetId();
        // The low half of the id is the first column, the high half the last: none may reach into
        // the fix's own 35 columns or end before it starts.
        EXPECT_GE(id & 0xFFFF, 36) << line;
        EXPECT_GE(id >> 16, id & 0xFFFF) << line;
      }
    } else {
      EXPECT_GT(counted(), before) << line;
    }
    FIgcTaggedHeader header(&importer);
    header.SetItem(FItem(i, text));
    // A tagged header accepts whatever it is given; a missing colon only brings a warning.
    EXPECT_EQ(header.Parse(), 256) << line;
    header.AddToHeaderText();
    FIgcTaskPoint point(&importer);
    point.SetItem(FItem(i, text));
    before = counted();
    const int status = point.Parse();
    if (status == 256) {
      EXPECT_TRUE(point.GetPosition().IsInMercatorBounds()) << line;
    } else if (status != 4100 || !(point.GetPosition().GetLatitude() == 0 && point.GetPosition().GetLongitude() == 0)) {
      // Only the declaration's 0,0 placeholders are passed over without a word.
      EXPECT_GT(counted(), before) << line;
    }
    FIgcTaskID task(point);
    // A task declaration, too, gives 256 for any line, whatever it reports.
    EXPECT_EQ(task.Parse(), 256) << line;
    // Keeps the counts of 400 rounds from adding up towards the importer's limits.
    importer.ResetCounts();
  }
  // Both outcomes were met: the damage is neither all harmless nor all fatal.
  EXPECT_GT(fixesRead, 20);
  EXPECT_GT(fixesReported, 20);
}

// Reads each sample file twice: once as a whole import, then again record by record with the
// parsers called by hand.
TEST_F(IgcRecords, RealFilesReadWithoutErrors) {
  const std::filesystem::path folder = SKORVELAN_SOURCE_DIR "/import/testdata/real";
  // A missing folder fails the test rather than letting it pass with nothing read.
  if (!std::filesystem::exists(folder)) FAIL() << "no sample IGC files at " << folder;
  int files = 0;
  int allFixes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".igc") continue;
    ++files;
    const std::string copy = platform::testing::FixtureCopy(entry.path().string());
    TestIgcImport reader(copy.c_str(), BoxReportSink(), StatusBarProgress());
    CFlight target;
    reader.Import(&target);
    FTextFile file(copy.c_str(), kImportBufferSize);
    ASSERT_TRUE(file.OpenForReading());
    FIgcFix record(&reader);
    int fixes = 0;
    // Goes on while a letter comes back; the end of the file or a limit gives a status above 256.
    for (int letter; (letter = record.ReadNext(&file)) < 256;) {
      if (letter == 'I') {
        FIgcFixExtensions extensions(&reader);
        extensions.SetItem(record.GetItem());
        EXPECT_EQ(extensions.Parse(), 256) << entry.path();
        // The fixes that follow are read by the columns declared here, so the former declarations
        // have to go first.
        reader.GetFixExtensions().RemoveAll();
        reader.GetFixExtensions().AddCopiesOf(extensions.GetExtensions());
      } else if (letter == 'B') {
        EXPECT_EQ(record.Parse(), 256) << entry.path() << " " << record.GetItem().GetName().str();
        ++fixes;
      } else if (letter == 'H' && record.Cols(3, 5) == "DTE") {
        FIgcDateRecord date(&reader);
        date.SetItem(record.GetItem());
        EXPECT_EQ(date.Parse(), 256) << entry.path();
        EXPECT_TRUE(date.GetDate().IsDefined()) << entry.path();
      }
    }
    file.Close();
    allFixes += fixes;
    // The counts are not reset after the import, so they include what this second reading reports.
    EXPECT_EQ(reader.GetErrors(), 0) << entry.path();
  }
  EXPECT_GT(files, 0);
  // Guards against files that open but yield hardly any fixes.
  EXPECT_GT(allFixes, 5000);
}

}  // namespace
