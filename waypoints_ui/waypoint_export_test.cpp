/*
 * Runs the CSV, CUP and WinPilot writers over a small table and compares the files line by line,
 * then puts damaged table files through loading and export. A writer's test fills the fixture's
 * table, exports into the program folder and reads the text back. The same three records serve all
 * three formats, so the formats' rules show in how one record's type, number and quotes come out.
 * The tests on damage work on the table's own file and therefore let go of the table before they
 * rewrite its bytes.
 */
#include "waypoints/waypoint_export.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include "foundation/csv_list.h"
#include "messages/test_fuzz.h"
#include "graphics/test_application.h"
#include "messages/test_report_sink.h"
#include "platform/testing/file_bytes.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/modal_script.h"
#include "platform/core/clock.h"
#include "ui/status_bar_progress.h"
#include "waypoints_ui/waypoint_export_test_support.h"

namespace {

using messages_testing::FuzzVerdict;

TEST_F(WaypointExport, CsvHeadsTheRecordFormatsColumnsAndQuotesWhereNeeded) {
  InsertThree();
  ASSERT_TRUE(FCSVWaypointExport(Path("out.csv").c_str(), table.get(), StatusBarProgress()).Export());
  const std::string bytes = ReadBytes(Path("out.csv"));
  EXPECT_NE(bytes.find("\r\n"), std::string::npos) << "CR LF line ends";
  const auto lines = ReadLines(Path("out.csv"));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "LABEL,NAME,NUMBER,TYPE,SOURCE,EXACTPOINT,DESCRIPTION,LATITUDE,LONGITUDE,ELEVATION(FEET)");
  // Quotes in a name are doubled and the field quoted; the comma does the same for Lasham's
  // description. Latitude 51.2341 is 51 degrees and 0.2341 * 60 = 14.046 minutes.
  EXPECT_EQ(lines[1], "ODI,\"\"\"Odiham\"\" Farm\",,p,,,,51 14.046 N,000 56.568 W,0");
  EXPECT_EQ(lines[2], "LAS,Lasham,250,AT,BGA,Hangar,\"Gliding, all week\",51 11.250 N,001 01.950 W,820");
  // Lasham's type "AT,5" came out as AT above, while the lower-case letter of "aTL" is kept here.
  const FCSVList nympsfield(lines[3].c_str(), FALSE);
  EXPECT_EQ(nympsfield.GetAt(3), "aTL") << "the letters only";
}

TEST_F(WaypointExport, TheRecordsShowOnTheProgressItIsHanded) {
  InsertThree();
  messages_testing::RecordingProgress progress;
  ASSERT_TRUE(FWaypointExportCUP(Path("shown.cup").c_str(), table.get(), progress).Export());
  // The 3 is the number of records, each then reported as one step.
  const std::vector<std::string> expected = {"begin 9142 3", "step 1", "step 1", "step 1", "end"};
  EXPECT_EQ(progress.calls, expected);
}

TEST_F(WaypointExport, CupWritesQuotedTextsPackedCoordinatesAndStylesAndLeavesOutUnlabelledRecords) {
  InsertThree();
  // The empty label is what keeps this record out; it has a name and a position.
  Insert(CWaypointRecord(FWaypoint(FGeoPoint(51, -1), FGridPoint(0, 0), CString(), "Unlabelled")));
  ASSERT_TRUE(FWaypointExportCUP(Path("out.cup").c_str(), table.get(), StatusBarProgress()).Export());
  const auto lines = ReadLines(Path("out.cup"));
  ASSERT_EQ(lines.size(), 4u) << "the unlabelled record is left out";
  EXPECT_EQ(lines[0], "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc");
  EXPECT_EQ(lines[1], "\"\"\"Odiham\"\" Farm\",\"ODI\",,5114.046N,00056.568W,0.0ft,6,,,,");
  // The exact point and the description share the last column, joined by a blank. The height is
  // 250 / 0.3048 = 820.2 feet.
  EXPECT_EQ(lines[2], "\"Lasham\",\"LAS\",,5111.250N,00101.950W,820.2ft,5,,,,\"Hangar Gliding, all week\"");
  EXPECT_EQ(lines[3], "\"Nympsfield\",\"NYM\",,5142.810N,00217.028W,0.0ft,3,,,,");
}

// Feet are written as CUP readers take them back, 0.3048 m each: 7,620 m is 25,000 ft, not
// the 24,999.7 ft of the factor 3.2808.
TEST_F(WaypointExport, CupFeetAreInternationalFeet) {
  CWaypointRecord high = Record("High", "HIGH", 46.0, 7.0);
  high.SetElevation(CString("7620"));
  Insert(high);
  ASSERT_TRUE(FWaypointExportCUP(Path("high.cup").c_str(), table.get(), StatusBarProgress()).Export());
  const auto lines = ReadLines(Path("high.cup"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[1].find(",25000.0ft,"), std::string::npos) << lines[1];
}

TEST_F(WaypointExport, WinPilotNumbersFromTheFirstFreeNumberAndKeepsItsTypeLetters) {
  // The first line written carries the time of export, so zone and clock are fixed before it runs.
  platform::SetFixedTimeZone(120);
  platform::SetFixedClock(messages_testing::kFixedNow);
  InsertThree();
  ASSERT_TRUE(FWinpilotWaypointExport(Path("out.dat").c_str(), table.get(), StatusBarProgress()).Export());
  const auto lines = ReadLines(Path("out.dat"));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "* Export from Skorvelan at 16:03:22 29/05/2016");
  EXPECT_EQ(lines[1], "* 3 waypoints from source: club.wpt");
  // The quotes the unquoted fields cannot carry go.
  EXPECT_EQ(lines[2], "300,51:14.046N,000:56.568W,0F,,ODI,Odiham Farm");
  // Lasham keeps the number it was given; the two records without one take 300 and 301.
  EXPECT_EQ(lines[3], "250,51:11.250N,001:01.950W,820F,AT,LAS,Lasham");
  EXPECT_EQ(lines[4], "301,51:42.810N,002:17.028W,0F,TL,NYM,Nympsfield");
  platform::ResetClock();
}

TEST_F(WaypointExport, WinPilotNumbersAsTypedNeitherSplitTheRecordNorMakeItAComment) {
  const struct {
    const char* name;
    const char* label;
    const char* typed;
    const char* written;
  } cases[] = {{"Alpha", "ALP", "12,5", "125"}, {"Bravo", "BRA", "*7", "7"}, {"Charlie", "CHA", " * 9", "9"},
               {"Delta", "DEL", "\"8\"", "8"}};
  // A comma inside a number would add a field, and a star at the start of a line marks a comment.
  // The initials A to D set the latitudes 0.1 degrees apart and keep the records in the order of
  // the cases.
  for (const auto& c : cases) {
    CWaypointRecord record = Record(c.name, c.label, 51.1875 + 0.1 * (c.name[0] - 'A'), -1.0325);
    record.SetNumber(c.typed);
    Insert(record);
  }
  ASSERT_TRUE(FWinpilotWaypointExport(Path("typed.dat").c_str(), table.get(), StatusBarProgress()).Export());
  const auto lines = ReadLines(Path("typed.dat"));
  ASSERT_EQ(lines.size(), 6u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(cases[i].typed);
    // Two comment lines come first, so case i is on line i + 2. Seven fields with the name in the
    // last show that nothing was split.
    const FCSVList fields(lines[i + 2].c_str(), FALSE);
    EXPECT_EQ(fields.GetCount(), 7);
    EXPECT_EQ(fields.GetAt(0), cases[i].written);
    EXPECT_EQ(fields.GetAt(6), cases[i].name);
  }
}

TEST(WinpilotNames, ShortenedOnlyAsFarAsTwelveCharactersNeed) {
  struct Case {
    const char* name;
    const char* shortened;
  };
  // Exactly twelve characters stay as they are. Thirteen, as in "Abcdefghijklm", lose the small
  // vowels e and i and end at eleven; nineteen lose e, i and o, which leaves sixteen, and are then
  // cut to twelve. Words with a known short form are replaced first: "Northfield Airfield" fits as
  // "NorthfieldAF" with its vowels kept.
  for (const Case& c : {Case{"Northfield Airfield", "NorthfieldAF"}, Case{"Twelve chars", "Twelve chars"},
                        Case{"Abcdefghijklm", "Abcdfghjklm"}, Case{"Abcdefghijklmnopqrs", "Abcdfghjklmn"},
                        Case{"Didcot Power Station", "DidcotPwrStn"}, Case{"St. Mary's-Church_x", "St MarysChx"},
                        Case{"Great  North  Road", "Great N Road"},
                        // Separators and quotes go whatever the length; a line break becomes a blank.
                        Case{"Comma, Field", "Comma Field"}, Case{"\"Top\" Farm", "Top Farm"}, Case{"Two\r\nLines", "Two  Lines"},
                        Case{"Comma, Field Farm Strip", "CmmFldFrmStr"}})
    EXPECT_EQ(FWinpilotWaypointExport::ShortenName(c.name), c.shortened) << c.name;
}

// A fuzzed file: one record's extension link points past the end, another's latitude is NaN.
TEST_F(WaypointExport, ADamagedRecordIsReportedOnceOnLoadAndLeftOutOfTheExport) {
  InsertThree();
  // The table lets go of its file before the bytes are changed behind it.
  table.reset();
  const std::string path = Path("club.wpt");
  std::string bytes = ReadBytes(path);
  const auto recordOf = [&bytes](const char* name) {
    // The terminator is part of the search, so a longer name with the same beginning does not
    // match. Stepping back by the name's offset gives the start of the record.
    const size_t at = bytes.find(std::string(name) + '\0');
    EXPECT_NE(at, std::string::npos) << name;
    return at - CWaypointRecord::kNameOffset;
  };
  const LONG beyond = 0x7FFFFF00;
  std::memcpy(&bytes[recordOf("Lasham") + 4], &beyond, sizeof beyond);
  const double nan = std::nan("");
  std::memcpy(&bytes[recordOf("Nympsfield") + 64], &nan, sizeof nan);
  // The stream is a temporary: it is closed, and the bytes are written out, by the end of this
  // statement.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

  platform::testing::ForgetShownMessageBoxes();
  table = std::make_unique<FWaypoints>(path.c_str());
  ASSERT_TRUE(table->Load());
  // Only Odiham is left, and the two damaged records share one message box.
  EXPECT_EQ(table->CountRecords(), 1);
  const auto boxes = platform::testing::ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("E0507"), std::string::npos) << boxes[0].text;
  platform::testing::ForgetShownMessageBoxes();
  ASSERT_TRUE(FWaypointExportCUP(Path("out.cup").c_str(), table.get(), StatusBarProgress()).Export());
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
  const auto lines = ReadLines(Path("out.cup"));
  ASSERT_EQ(lines.size(), 2u);
  // Searching backwards from position 0 can match only there, so this tests how the line begins.
  EXPECT_EQ(lines[1].rfind("\"\"\"Odiham\"\" Farm\"", 0), 0u) << lines[1];
}

// Mutated table files: each loads or is refused with a coded report, and what loads exports
// without a further box.
TEST_F(WaypointExport, MutatedTableFilesLoadOnceAndExportQuietly) {
  InsertThree();
  table.reset();
  const std::string path = Path("club.wpt");
  const std::string seed = ReadBytes(path);
  int noisyExports = 0;
  const auto result = messages_testing::FuzzReader({seed}, [&](const std::string& input) {
    platform::testing::WriteBytes(path, input);
    FWaypoints fuzzed(path.c_str());
    if (!fuzzed.Load()) return FuzzVerdict::kRefused;
    // Boxes shown while loading are allowed; forgetting them leaves just those of the export to be
    // counted.
    platform::testing::ForgetShownMessageBoxes();
    FWaypointExportCUP(Path("fuzzed.cup").c_str(), &fuzzed, StatusBarProgress()).Export();
    if (!platform::testing::ShownMessageBoxes().empty()) ++noisyExports;
    return FuzzVerdict::kRead;
  }, 400);
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
  EXPECT_EQ(noisyExports, 0);
  // If no mutated file loaded, no export would have run and the count of noisy ones would prove
  // nothing.
  EXPECT_GT(result.read, 0);
}

}  // namespace
