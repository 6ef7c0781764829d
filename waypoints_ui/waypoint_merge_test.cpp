/*
 * Merges CSV and CUP files into a waypoint table and checks the records, counts, messages and stop
 * code that result. A fixture test writes or copies a file, runs it through Merge, then reads the
 * table back in name order with Records and the problems with Messages. The member table is shared
 * by these helpers, so a test that needs an empty target replaces it before the next merge. A CSV
 * file takes its columns from the settings, a CUP file from its header or a fixed order. The
 * round-trip tests feed the exporters' output back in, and the CupLines tests call the line
 * parsers without a table.
 */
#include "waypoints/waypoint_merge.h"
#include "waypoints_ui/waypoint_merge_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "foundation/dword_option.h"
#include "messages/str_build.h"
#include "messages/test_report_sink.h"
#include "platform/core/text_format.h"
#include "platform/testing/fixture_copy.h"
#include "storage/string_ids.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"
#include "waypoints/waypoint_export.h"
#include "waypoints/waypoint_table_cursor.h"
#include "waypoints_ui/waypoint_test_support.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::FixtureCopy;
// Joined to the macro by literal concatenation, so SKORVELAN_SOURCE_DIR must expand to a quoted
// string.
const fs::path kSamples = SKORVELAN_SOURCE_DIR "/waypoints_ui/testdata/real";

class WaypointMerge : public WaypointTableTest {
 protected:
  // Each test starts with an empty table, which the counts of inserted and replaced records rely
  // on.
  void SetUp() override {
    WaypointTableTest::SetUp();
    table = NewTable();
  }

  // Merges the file into the table; the merge for its counts and messages.
  std::unique_ptr<FWaypointMerge> Merge(const std::string& path, const FWaypointMergeSettings& settings = {}) {
    auto merge = std::make_unique<FWaypointMerge>(path.c_str(), BoxReportSink(), StatusBarProgress(), WaypointMergeWindows());
    merge->Merge(table.get(), settings);
    return merge;
  }

  // The names go to the CSV fields by position, and an empty name leaves its field out. Format 29
  // is the one under which coordinates written like "51 11.250 N" are read here.
  static FWaypointMergeSettings Columns(const char* columns, int format = 29) {
    FWaypointMergeSettings settings;
    settings.columns.SplitAtChars(columns, ",", FALSE, FALSE);
    settings.coordinateFormat = format;
    return settings;
  }

  // Every record of the table, in name order, with its columns.
  std::vector<std::unique_ptr<CWaypointRecord>> Records() const {
    std::vector<std::unique_ptr<CWaypointRecord>> records;
    FWaypointTableCursor cursor(table.get());
    while (cursor.Next()) records.push_back(cursor.GetWaypointRecord());
    return records;
  }

  // Copies the texts in the order they were reported, so a test can compare the whole list or only
  // its front.
  static std::vector<std::string> Messages(const FWaypointMerge& merge) {
    std::vector<std::string> texts;
    const FStringList& messages = merge.GetStatus().GetMessages();
    for (POSITION at = messages.GetHeadPosition(); at;) texts.push_back(messages.GetNext(at).GetString());
    return texts;
  }

  std::unique_ptr<FWaypoints> table;
};

TEST_F(WaypointMerge, CsvFieldsAreCheckedColumnByColumn) {
  // One case a line: a good record, an empty name, a label that is too long, 99 minutes, an
  // unknown unit, missing fields, and the first name again in other letter case.
  const std::string path = WriteFile("in.csv",
                                     "LAS,lasham,51 11.250 N,001 01.950 W,1000ft\r\n"
                                     "NYM,,51 42.810 N,002 17.028 W,300m\r\n"
                                     "LONGLABEL9,Parham,50 55.500 N,000 28.500 W,300\r\n"
                                     "ODI,Odiham,51 99.000 N,000 56.568 W,\r\n"
                                     "BIC,Bicester,51 55.000 N,001 08.000 W,300yd\r\n"
                                     "SHORT,Short line\r\n"
                                     "LAS2,Lasham,51 11.300 N,001 01.950 W,300m\r\n");
  const auto merge = Merge(path, Columns("LABEL,NAME,LATITUDE,LONGITUDE,ELEVATION"));
  EXPECT_EQ(merge->GetStopCode(), FWaypointMerge::kRead);
  // All seven lines count as read, the rejected ones too: two inserted, one replaced and four
  // rejected.
  EXPECT_EQ(merge->GetLinesRead(), 7);
  EXPECT_EQ(merge->GetInserted(), 2);
  EXPECT_EQ(merge->GetReplaced(), 1);
  EXPECT_EQ(merge->GetErrors(), 5);
  EXPECT_EQ(merge->GetWarnings(), 1);
  EXPECT_EQ(Messages(*merge),
            (std::vector<std::string>{
                "Error (line 2) - empty value for required field 'NAME' - record rejected ",
                "Warning (line 3) - excessive value 'LONGLABEL9' for field 'LABEL' truncated to maximum allowed length",
                "Error (line 4) - invalid value '51 99.000 N' for field 'LATITUDE' - record rejected ",
                "Error (line 5) - invalid value '300yd' for field 'ELEVATION' - record rejected ",
                "Error (line 6) - invalid value '' for field 'LATITUDE' - record rejected ",
                "Error (line 6) - invalid value '' for field 'LONGITUDE' - record rejected "}));
  const auto records = Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]->GetName(), "Lasham") << "title case";
  // Records match by name after the change to title case, so "lasham" and "Lasham" are one record
  // and the last line's label and elevation win.
  EXPECT_EQ(records[0]->GetLabel(), "LAS2") << "the later line replaced it";
  EXPECT_EQ(records[0]->GetElevation(), "300");
  EXPECT_EQ(records[1]->GetName(), "Parham");
  // A label holds eight characters; the last two of LONGLABEL9 are cut.
  EXPECT_EQ(records[1]->GetLabel(), "LONGLABE");
  EXPECT_NEAR(platform::ParseDouble(records[1]->GetElevation().view()), 300 / 3.2808, 1e-9) << "feet by default";
  // 55.5 / 60 is 0.925 and 28.5 / 60 is 0.475, negative for west.
  EXPECT_NEAR(records[1]->GetWaypoint().GetGeoPoint().GetLatitude(), 50.925, 1e-9);
  EXPECT_NEAR(records[1]->GetWaypoint().GetGeoPoint().GetLongitude(), -0.475, 1e-9);
  EXPECT_EQ(table->FindLabel("LONGLABE"), 2) << "the label map is rebuilt";

  // With no coordinate columns no line can be placed, so even names already in the table are not
  // replaced. The message names the pair, as neither column was there to blame.
  const auto unplaced = Merge(path, Columns("LABEL,NAME"));
  EXPECT_EQ(unplaced->GetInserted() + unplaced->GetReplaced(), 0);
  EXPECT_EQ(Messages(*unplaced).front(),
            "Error (line 1) - invalid value '' for field 'LAT/LONG COORDINATES' - record rejected ");
}

// The merge is one change of the table, which a file replaced part way would break: a version-2
// file is rewritten as version 3 before the first line goes in, and every line is in.
TEST_F(WaypointMerge, AVersion2FileIsRewrittenBeforeTheMergeWhoseLinesNeedVersion3) {
  table = std::make_unique<FWaypoints>(programFolder.File("old.wpt").c_str());
  // The version has to be set before CreateFile, which writes the file in that layout.
  table->SetLayoutVersion(2);
  ASSERT_TRUE(table->CreateFile());
  // Only the second line has a source. The first shows nothing beyond label, name and position, so
  // the rewrite cannot wait until a line turns out to need it.
  const std::string path = WriteFile("in.csv",
                                     "LAS,Lasham,51 11.250 N,001 01.950 W,\r\n"
                                     "PAR,Parham,50 55.500 N,000 28.500 W,BGA\r\n"
                                     "ODI,Odiham,51 14.000 N,000 56.568 W,\r\n");
  const auto merge = Merge(path, Columns("LABEL,NAME,LATITUDE,LONGITUDE,SOURCE"));
  EXPECT_EQ(merge->GetStopCode(), FWaypointMerge::kRead);
  EXPECT_EQ(merge->GetInserted(), 3);
  EXPECT_EQ(merge->GetErrors(), 0);
  // Opened again through a new object, so the version and records checked are those on disk and
  // not those the merge left in memory.
  table = std::make_unique<FWaypoints>(programFolder.File("old.wpt").c_str());
  ASSERT_TRUE(table->Load());
  EXPECT_EQ(table->GetLayoutVersion(), FWaypoints::kExtensionVersion);
  const auto records = Records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0]->GetName(), "Lasham");
  EXPECT_EQ(records[1]->GetName(), "Odiham");
  EXPECT_EQ(records[2]->GetName(), "Parham");
  EXPECT_EQ(records[2]->GetSource(), "BGA");
}

TEST_F(WaypointMerge, ElevationsAreTakenInTheirUnits) {
  struct Case {
    const char* value;
    const char* unitIndex;
    double metres;  // negative: invalid
  };
  // A suffix outranks the index: "1000ft" is feet under index 1 and "300m" is metres under index
  // 0. A bare number follows the index, so 300 is 91.44 m under 0 and 300 m under 1. Blanks and
  // capitals are allowed, and an empty value gives 0. An unknown unit, a word or a second decimal
  // point is invalid.
  const Case cases[] = {{"1000ft", "1", 1000 / 3.2808}, {"300m", "0", 300}, {"300", "0", 300 / 3.2808},
                        {"300", "1", 300},              {"", "0", 0},       {" 250 M", "0", 250},
                        {"300yd", "0", -1},             {"high", "0", -1},  {"12.5.1m", "0", -1}};
  for (const Case& c : cases) {
    // The file need not exist: SetColumn is called directly and Merge is never run.
    FWaypointMerge merge("x.csv", BoxReportSink(), StatusBarProgress(), WaypointMergeWindows());
    CWaypointRecord record;
    FStringList parameters;
    // The unit is the second parameter, as in the stored "WaypointMergeParms". The leading comma
    // makes an empty first entry, so ",1" splits into "" and "1".
    parameters.SplitAtChars(CString(",") + c.unitIndex, ",", FALSE, FALSE);
    const int result = merge.SetColumn(record, "elevation", c.value, 29, parameters);
    if (c.metres < 0) {
      EXPECT_EQ(result, FWaypointMerge::kInvalid) << c.value;
    } else {
      EXPECT_EQ(result, FWaypointMerge::kAccepted) << c.value;
      EXPECT_NEAR(platform::ParseDouble(record.GetElevation().view()), c.metres, 1e-9) << c.value;
    }
  }
}

TEST_F(WaypointMerge, SkippingStartsAtTheByteOffsetWhateverTheLineEnds) {
  for (const char* end : {"\r\n", "\n"}) {
    // A table for each round: in a shared one the second round would replace the two records and
    // GetInserted would be 0.
    table = NewTable(std::string("skip") + (end[0] == '\r' ? "crlf" : "lf") + ".wpt");
    const std::string header = std::string("label,name,lat,lon") + end;
    const std::string path = WriteFile("skip.csv", header + "LAS,Lasham,51 11.250 N,001 01.950 W" + end +
                                                       "NYM,Nympsfield,51 42.810 N,002 17.028 W" + end);
    FWaypointMergeSettings settings = Columns("LABEL,NAME,LATITUDE,LONGITUDE");
    // The offset is in bytes and includes the line end: 18 characters make 20 with CR LF and 19
    // with LF. Without it the header would be read as data, and "lat" is no latitude.
    settings.startOffset = static_cast<LONG>(header.size());
    const auto merge = Merge(path, settings);
    EXPECT_EQ(merge->GetErrors(), 0) << "the header was passed over";
    EXPECT_EQ(merge->GetInserted(), 2);
  }
}

TEST_F(WaypointMerge, TheMergeStopsAtItsLimitsAndOnCancel) {
  const std::string log = programFolder.File("log.txt");
  app.StartLog(log.c_str());
  FDwordOption("WAYPOINTS", "ErrorLimit", 50).SetValue(2);
  // The third line is valid, so reading past the limit would show both as a third line read and as
  // a record in the table.
  const std::string path = WriteFile("bad.csv", "A,,51 11.250 N,001 01.950 W\r\nB,,51 11.250 N,001 01.950 W\r\nC,Charlie,51 11.250 N,001 01.950 W\r\n");
  const auto stopped = Merge(path, Columns("LABEL,NAME,LATITUDE,LONGITUDE"));
  EXPECT_EQ(stopped->GetStopCode(), FWaypointMerge::kErrorLimit);
  EXPECT_EQ(stopped->GetLinesRead(), 2) << "the line after the limit is not read";
  EXPECT_EQ(table->CountRecords(), 0);
  // The log is read after the merge has ended, since the reason and the summary counts are written
  // on the way out.
  const std::string logged = ReadBytes(log);
  EXPECT_NE(logged.find("Aborted waypoint merge command at: "), std::string::npos) << logged;
  EXPECT_NE(logged.find(" - reason: 'error limit reached'"), std::string::npos);
  EXPECT_NE(logged.find("Merge Summary counts"), std::string::npos);

  FWaypointMergeSettings cancelled = Columns("LABEL,NAME,LATITUDE,LONGITUDE");
  // The same file under the same error limit now ends as cancelled: a refusal is settled before
  // any line could count towards the limit.
  cancelled.accepted = FALSE;
  EXPECT_EQ(Merge(path, cancelled)->GetStopCode(), FWaypointMerge::kCancelled);
  // A file that cannot be opened is a failure of its own kind, apart from a limit or a cancel.
  EXPECT_EQ(Merge(programFolder.File("missing.cup"))->GetStopCode(), FWaypointMerge::kFatal);
}

TEST_F(WaypointMerge, ReportsIntoTheSinkAndProgressItIsHanded) {
  const std::string lines = "A,Alpha,51 11.250 N,001 01.950 W\r\nB,Bravo,51 12.250 N,001 02.950 W\r\n";
  const std::string path = WriteFile("two.csv", lines);
  messages_testing::RecordingReportSink sink;
  messages_testing::RecordingProgress progress;
  FWaypointMerge merge(path.c_str(), sink, progress, WaypointMergeWindows());
  merge.Merge(table.get(), Columns("LABEL,NAME,LATITUDE,LONGITUDE"));
  EXPECT_EQ(merge.GetInserted(), 2);
  EXPECT_TRUE(sink.reports.empty());
  // Both lines are 34 bytes with their line ends, so the file has 68 and the first line ends
  // exactly at half. Progress is told the bytes read so far after each line: 34, then 68.
  const std::string half = std::to_string(lines.size() / 2);
  const std::vector<std::string> expected = {"begin 319 " + std::to_string(lines.size()), "set " + half,
                                             "set " + std::to_string(lines.size()), "end"};
  EXPECT_EQ(progress.calls, expected);

  // A file of a type the merge cannot read is the pilot's choice: a warning, and nothing read.
  messages_testing::RecordingProgress untouched;
  // The sink is shared with the first merge, which left it empty, so report 0 below belongs to
  // this one.
  FWaypointMerge other(WriteFile("sites.txt", lines).c_str(), sink, untouched, WaypointMergeWindows());
  other.Merge(table.get(), {});
  ASSERT_EQ(sink.ReportIds(), std::vector<UINT>{kIdsUnsupportedExtension});
  EXPECT_EQ(sink.reports[0].Severity, FReportSeverity::kWarning);
  ASSERT_EQ(sink.reports[0].Arguments.size(), 1u);
  EXPECT_NE(std::string(sink.reports[0].Arguments[0].GetString()).find("txt"), std::string::npos);
  // The file's type is refused before progress begins, so there is no "begin" without an "end".
  EXPECT_TRUE(untouched.calls.empty());
}

TEST_F(WaypointMerge, APointTheChartCannotHoldIsAWarningAndIsLeftOut) {
  // Lasham goes in first with a valid projection, so the second merge shows that an unplaced point
  // does not replace an existing record either.
  const std::string path = WriteFile("far.cup", "\"Lasham\",\"LAS\",,5111.250N,00101.950W,180m,5,,,,\r\n");
  const auto merged = Merge(path);
  EXPECT_EQ(merged->GetInserted(), 1) << "a first line without the header is data";
  UseProjection(77);  // no such projection: no point converts
  const auto merge = Merge(path);
  EXPECT_EQ(merge->GetInserted() + merge->GetReplaced(), 0);
  // A point outside the chart is no fault in the file, so it counts as a warning although the
  // record is left out. The message quotes the coordinates as the file spells them.
  EXPECT_EQ(merge->GetErrors(), 0);
  EXPECT_EQ(merge->GetWarnings(), 1);
  EXPECT_EQ(Messages(*merge).front(),
            "Warning (line 1) - coordinates '5111.250N 00101.950W' outside the range for chart 'Club' - record rejected");
}

TEST(CupLines, AHeaderMapsTheColumnsAndAnyOtherFirstLineIsData) {
  struct Case {
    const char* first;
    BOOL header;
    const char* columns;
  };
  // Fields the table has no use for, such as country and the runway, keep an empty place so that
  // later names stay over their own fields; with rwwidth there are four before DESCRIPTION instead
  // of three. Unused fields at the end are dropped. Names match in either case, with blanks around
  // them, and in any order. A line that is data gets the usual order.
  const Case cases[] = {
      {"name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc", TRUE,
       "NAME,LABEL,,LATITUDE,LONGITUDE,ELEVATION,TYPE,,,,DESCRIPTION"},
      {"NAME,Code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc,userdata", TRUE,
       "NAME,LABEL,,LATITUDE,LONGITUDE,ELEVATION,TYPE,,,,DESCRIPTION"},
      {"name,code,country,lat,lon,elev,style,rwdir,rwlen,rwwidth,freq,desc", TRUE,
       "NAME,LABEL,,LATITUDE,LONGITUDE,ELEVATION,TYPE,,,,,DESCRIPTION"},
      {" lon , name , lat ", TRUE, "LONGITUDE,NAME,LATITUDE"},
      {"\"Lasham\",\"LAS\",,5111.250N,00101.950W,180m,5,,,,", FALSE,
       "NAME,LABEL,,LATITUDE,LONGITUDE,ELEVATION,TYPE,,,,DESCRIPTION"},
  };
  for (const Case& c : cases) {
    // Neither TRUE nor FALSE, so the check fails if the call leaves the flag unset.
    BOOL header = -1;
    const FStringList columns = FWaypointMerge::CupColumns(c.first, header);
    EXPECT_EQ(header, c.header) << c.first;
    CString joined;
    // Joined with commas so that an empty column shows as two commas in a row and its position is
    // compared too.
    for (int i = 0; i < columns.GetCount(); ++i) joined += (i ? "," : "") + columns.GetAt(i);
    EXPECT_EQ(joined, c.columns) << c.first;
  }
}

TEST(CupLines, BlanksBesideQuotesAndStrayQuotesKeepTheFieldsInPlace) {
  struct Case {
    const char* line;
    std::vector<std::string> fields;
  };
  // A quote closes a field only when a comma or the line's end follows, blanks aside. The one
  // after 20 is followed by a word, so it stays as text together with the comma before it. A
  // doubled quote stands for one, and a comma at the end opens a last, empty field.
  const Case cases[] = {
      {"\"a\",\"b,c\",,1", {"a", "b,c", "", "1"}},
      {"\"123.650\" , \"Rabbit holes, 20\" ditch south end of rwy\"",
       {"123.650", "Rabbit holes, 20\" ditch south end of rwy"}},
      {"5103.117N  ,  488.0m,  5  ", {"5103.117N", "488.0m", "5"}},
      {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
      {"a,", {"a", ""}},
  };
  for (const Case& c : cases) {
    std::vector<CString> fields;
    FWaypointMerge::SplitCupLineInto(c.line, fields);
    std::vector<std::string> got;
    for (const CString& field : fields) got.push_back(field.GetString());
    EXPECT_EQ(got, c.fields) << c.line;
  }
}

TEST_F(WaypointMerge, TheSampleCupFilesMergeAlike) {
  if (!fs::exists(kSamples)) FAIL() << "no sample folder " << kSamples;
  std::vector<std::vector<std::string>> tables;
  for (const char* file : {"waypoints.cup", "waypoints2.cup", "waypoints3.cup"}) {
    table = NewTable(std::string(file) + ".wpt");
    // Merged from a copy, so the sample in the source tree is never the file that is opened.
    const auto merge = Merge(FixtureCopy((kSamples / file).string()));
    EXPECT_EQ(merge->GetStopCode(), FWaypointMerge::kRead) << file;
    EXPECT_EQ(merge->GetLinesRead(), 5) << file;
    std::vector<std::string> rows;
    for (const auto& record : Records()) {
      const FGeoPoint& at = record->GetWaypoint().GetGeoPoint();
      // One text for each record, with the source last behind the final "|", so that the
      // comparison below can cut it off.
      rows.push_back(StrJoin(record->GetName(), record->GetLabel(), record->GetType(),
                             CString(platform::FormatText("%.6f %.6f", at.GetLatitude(), at.GetLongitude())),
                             "|" + record->GetDescription() + "|" + record->GetSource())
                         .GetString());
    }
    tables.push_back(rows);
  }
  ASSERT_EQ(tables[0].size(), 5u);
  EXPECT_EQ(tables[0][0], "Aconcagua Aconcagu T5,7 -32.653333 -70.011667 |Highest mountain in south-america|waypoints");
  EXPECT_EQ(tables[0][1], "Bergneustadt Bergneus TA,5 51.051950 7.706117 |Rabbit holes, 20\" ditch south end of rwy|waypoints")
      << "no code: labelled by its name";
  EXPECT_EQ(tables[0][2], "Golden Gate Bridge GGB T,14 37.817500 -122.478333 ||waypoints");
  EXPECT_EQ(tables[0][3], "Red Square RedSqr TA,3 55.754167 37.620000 ||waypoints") << "all styles are turn points";
  EXPECT_EQ(tables[0][4], "Sydney Opera Opera T,1 -33.856950 151.215267 ||waypoints");
  // The source is taken from the file's name and so differs between the three. Everything before
  // the last "|" has to match the first file's rows.
  for (size_t i = 1; i < tables.size(); ++i) {
    ASSERT_EQ(tables[i].size(), tables[0].size());
    for (size_t r = 0; r < tables[0].size(); ++r) {
      const std::string expected = tables[0][r].substr(0, tables[0][r].rfind('|'));
      EXPECT_EQ(tables[i][r].substr(0, tables[i][r].rfind('|')), expected);
    }
  }
}

// The positions gpsbabel, a reader that shares no code with this one, finds in each sample
// (tools/gpsbabel-waypoint-positions wrote them beside the samples).
TEST_F(WaypointMerge, TheCupSamplesGiveThePositionsOfAnIndependentReader) {
  FDwordOption("WAYPOINTS", "WarningLimit", 50).SetValue(100);
  for (const char* file : {"waypoints.cup", "waypoints2.cup", "waypoints3.cup", "test.cup"}) {
    const fs::path expected = kSamples / (std::string(file) + ".gpsbabel.csv");
    ASSERT_TRUE(fs::exists(expected)) << expected;
    std::vector<std::string> independent = ReadLines(expected.string());
    table = NewTable(std::string(file) + ".wpt");
    const auto merge = Merge(FixtureCopy((kSamples / file).string()));
    EXPECT_EQ(merge->GetStopCode(), FWaypointMerge::kRead) << file;
    std::vector<std::string> merged;
    for (const auto& record : Records()) {
      const FGeoPoint& at = record->GetWaypoint().GetGeoPoint();
      merged.push_back(platform::FormatText("%.6f,%.6f", at.GetLatitude(), at.GetLongitude()));
    }
    // The reader lists its points in its own order and Records gives them by name, so both are
    // sorted as text. Repeated positions stay in the lists, so a point lost or doubled is noticed.
    std::sort(independent.begin(), independent.end());
    std::sort(merged.begin(), merged.end());
    EXPECT_EQ(merged, independent) << file;
  }
}

TEST_F(WaypointMerge, TheLongSampleIsReadToItsTaskSection) {
  if (!fs::exists(kSamples)) FAIL() << "no sample folder " << kSamples;
  // 63 rows of style 0 under a limit they would pass: the unknown style is no warning.
  FDwordOption("WAYPOINTS", "WarningLimit", 50).SetValue(5);
  const auto merge = Merge(FixtureCopy((kSamples / "test.cup").string()));
  EXPECT_EQ(merge->GetStopCode(), FWaypointMerge::kRead);
  // Lines from the task section on are not counted, and all 90 before it go into the table.
  EXPECT_EQ(merge->GetLinesRead(), 90);
  EXPECT_EQ(merge->GetErrors(), 0);
  for (const std::string& message : Messages(*merge))
    EXPECT_NE(message.find("for field 'NAME' truncated"), std::string::npos) << "only long names: " << message;
  EXPECT_EQ(merge->GetInserted() + merge->GetReplaced(), 90);
  const auto altena = table->GetRecordByName("Altena Bf", TRUE);
  ASSERT_NE(altena, nullptr);
  // The bare elevation 170 is read as feet: 170 / 3.2808 is about 51.8 m.
  EXPECT_NEAR(platform::ParseDouble(altena->GetElevation().view()), 170 / 3.2808, 1e-9);
  EXPECT_EQ(altena->GetDescription(), "RAILWAYST");
  EXPECT_EQ(altena->GetSource(), "test");
  EXPECT_EQ(altena->GetType(), "?,0") << "style 0 is the unknown type";
}

TEST_F(WaypointMerge, ValidDataNeverStopsAMergeAtTheWarningLimit) {
  // Sixty points of style 0 with names and codes longer than the record holds, and ten outside
  // the chart: each cut is reported, and the merge reads on.
  std::string text = "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\r\n";
  // Numbers from 100 to 159 keep every text the same length and stand early in it, so the names
  // and codes still differ once cut: CODE100LONG becomes CODE100L.
  for (int i = 0; i < 60; ++i)
    text += "\"Point " + std::to_string(100 + i) + " with a long name\",\"CODE" + std::to_string(100 + i) +
            "LONG\",,5111.250N,00101.950W,180m,0,,,,\r\n";
  const std::string path = WriteFile("valid.cup", text);
  const auto merge = Merge(path);
  EXPECT_EQ(merge->GetStopCode(), FWaypointMerge::kRead);
  EXPECT_EQ(merge->GetInserted(), 60);
  // Two cuts for each of 60 points, name and code. That is far over the default limit of 50, yet
  // the stop code is kRead.
  EXPECT_EQ(merge->GetWarnings(), 120);
  UseProjection(77);  // no such projection: no point converts
  table = NewTable("outside.wpt");
  // Sixty points off the chart are again more than the limit of 50, and all of them are still
  // read.
  const auto outside = Merge(path);
  EXPECT_EQ(outside->GetStopCode(), FWaypointMerge::kRead);
  EXPECT_EQ(outside->GetLinesRead(), 60);
  // Unknown styles are not valid data: they still count.
  UseProjection(2);
  table = NewTable("unknown.wpt");
  // The limit is lowered so that three unknown styles are enough to pass it.
  FDwordOption("WAYPOINTS", "WarningLimit", 50).SetValue(2);
  const auto unknown = Merge(WriteFile("unknown.cup", "\"A\",\"A\",,5111.250N,00101.950W,180m,18,,,,\r\n"
                                                      "\"B\",\"B\",,5111.250N,00101.950W,180m,19,,,,\r\n"
                                                      "\"C\",\"C\",,5111.250N,00101.950W,180m,20,,,,\r\n"));
  EXPECT_EQ(unknown->GetStopCode(), FWaypointMerge::kWarningLimit);
}

TEST_F(WaypointMerge, APointWithoutACupCodeIsLabelledByItsNameMadeUnique) {
  const std::string path = FixtureCopy(SKORVELAN_SOURCE_DIR "/waypoints_ui/testdata/empty_codes.cup");
  for (int pass = 0; pass < 2; ++pass) {  // a second merge of the file keeps the labels
    const auto merge = Merge(path);
    EXPECT_EQ(merge->GetErrors() + merge->GetWarnings(), 0) << pass;
    EXPECT_EQ(merge->GetInserted() + merge->GetReplaced(), 4) << pass;
    std::vector<std::string> labels;
    for (const auto& record : Records()) labels.push_back((record->GetName() + "=" + record->GetLabel()).GetString());
    // Listed by name, not in the order labelled. A clash puts a digit in the eighth place:
    // Bergneus is taken, and Bergneu2 clashes with Lindlar's own code BERGNEU2, as case is
    // ignored, so the next two get 3 and 4. On the second pass the records are replaced and must
    // not clash with their own labels.
    EXPECT_EQ(labels, (std::vector<std::string>{"Bergneustadt=Bergneus", "Bergneustadt Nord=Bergneu4",
                                                "Bergneustadt Sued=Bergneu3", "Lindlar=BERGNEU2"}))
        << pass;
  }
}

TEST_F(WaypointMerge, ACupRoundTripKeepsTheRealSamplesElevationsToADecimetre) {
  if (!fs::exists(kSamples)) FAIL() << "no sample folder " << kSamples;
  for (const char* unit : {"feet", "metres"}) {
    table = NewTable(std::string("first-") + unit + ".wpt");
    // Set before the first merge, because the option decides both how bare elevations are read and
    // which unit the export writes.
    FDwordOption("UNITS", "Height", 0).SetValue(unit[0] == 'f' ? 0 : 1);
    Merge(FixtureCopy((kSamples / "test.cup").string()));
    const auto before = Records();
    // The full number is required first; two empty tables would agree with each other and prove
    // nothing.
    ASSERT_EQ(before.size(), 90u);
    const std::string out = programFolder.File(std::string("round-") + unit + ".cup");
    ASSERT_TRUE(FWaypointExportCUP(out.c_str(), table.get(), StatusBarProgress()).Export());
    table = NewTable(std::string("back-") + unit + ".wpt");
    Merge(out);
    const auto after = Records();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
      EXPECT_EQ(after[i]->GetName(), before[i]->GetName());
      EXPECT_EQ(after[i]->GetType(), before[i]->GetType());
      // Half a decimetre either way. Rounding to whole feet could be off by 0.15 m and would fail
      // here.
      EXPECT_NEAR(platform::ParseDouble(after[i]->GetElevation().view()),
                  platform::ParseDouble(before[i]->GetElevation().view()), 0.05)
          << unit << " " << before[i]->GetName();
    }
  }
}

TEST_F(WaypointMerge, ACsvExportMergesBackIntoTheSameTable) {
  // The position is exact in thousandths of a minute, 51 11.250 N and 001 01.950 W, so writing it
  // to the file loses nothing. The description has a comma, quotes and a line break, each of which
  // the export has to protect.
  CWaypointRecord lasham = Record("Lasham", "LAS", 51.1875, -1.0325);
  lasham.SetNumber("250");
  lasham.SetType("AT");
  lasham.SetSource("BGA");
  lasham.SetElevation(CString("185.928"));  // 610 ft
  lasham.SetExactPoint("Hangar (east)");
  lasham.SetDescription("Gliding, \"all\" week\nand more");
  ASSERT_EQ(table->InsertRecord(lasham, 0), FRecordTable::kResultInserted);
  // Most columns are left empty here, so that blanks are seen to come back as blanks.
  CWaypointRecord parham = Record("Parham", "PAR", 50.925, -0.475);
  parham.SetType("T");
  ASSERT_EQ(table->InsertRecord(parham, 0), FRecordTable::kResultInserted);
  const std::string out = programFolder.File("round.csv");
  ASSERT_TRUE(FCSVWaypointExport(out.c_str(), table.get(), StatusBarProgress()).Export());
  const auto before = Records();

  table = NewTable("back.wpt");
  // The names stand in the order in which the export writes its columns; changing one order
  // without the other puts values in the wrong columns.
  FWaypointMergeSettings settings = Columns("LABEL,NAME,NUMBER,TYPE,SOURCE,EXACTPOINT,DESCRIPTION,LATITUDE,LONGITUDE,ELEVATION");
  // ReadLines gives the header without its line end, so 2 is added for CR LF to start at the first
  // record.
  settings.startOffset = static_cast<LONG>(ReadLines(out)[0].size() + 2);
  const auto merge = Merge(out, settings);
  EXPECT_EQ(merge->GetErrors() + merge->GetWarnings(), 0);
  const auto after = Records();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    for (int column : {CWaypointRecord::kColumnLabel, CWaypointRecord::kColumnName, CWaypointRecord::kColumnNumber,
                       CWaypointRecord::kColumnType, CWaypointRecord::kColumnSource, CWaypointRecord::kColumnExactPoint,
                       CWaypointRecord::kColumnDescription, CWaypointRecord::kColumnLatitude,
                       CWaypointRecord::kColumnLongitude, CWaypointRecord::kColumnElevation})
      EXPECT_EQ(after[i]->GetDetailText(column), before[i]->GetDetailText(column)) << i << " " << column;
  }
}

TEST_F(WaypointMerge, ACupExportMergesBackWithItsPositionsAndTexts) {
  // Quotes at the very start of the name are the hard case for the CUP reader: the export doubles
  // them inside a quoted field, and they must not be taken for its opening.
  CWaypointRecord farm = Record("\"Odiham\" Farm", "ODI", 51.2341, -0.9428);
  farm.SetType("TA,5");
  farm.SetElevation(CString("121.92"));  // 400 ft
  farm.SetDescription("Strip, \"short\"");
  ASSERT_EQ(table->InsertRecord(farm, 0), FRecordTable::kResultInserted);
  const std::string out = programFolder.File("round.cup");
  ASSERT_TRUE(FWaypointExportCUP(out.c_str(), table.get(), StatusBarProgress()).Export());

  table = NewTable("back.wpt");
  const auto merge = Merge(out);
  EXPECT_EQ(merge->GetErrors() + merge->GetWarnings(), 0);
  const auto after = Records();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0]->GetName(), "\"Odiham\" Farm");
  EXPECT_EQ(after[0]->GetLabel(), "ODI");
  EXPECT_EQ(after[0]->GetType(), "TA,5") << "every style a turn point";
  EXPECT_EQ(after[0]->GetDescription(), "Strip, \"short\"");
  // CUP minutes have three decimals, and a step of 0.001 minute is about 1.7e-5 degrees, so the
  // tolerance is just over one step.
  EXPECT_NEAR(after[0]->GetWaypoint().GetGeoPoint().GetLatitude(), 51.2341, 2e-5);
  EXPECT_NEAR(after[0]->GetWaypoint().GetGeoPoint().GetLongitude(), -0.9428, 2e-5);
  // Rounded to whole feet, since 121.92 * 3.2808 is 399.995 and not exactly 400.
  EXPECT_EQ(std::lround(platform::ParseDouble(after[0]->GetElevation().view()) * 3.2808), 400) << "whole feet";
}

TEST_F(WaypointMerge, AWindows1252CupFileReadsAsUtf8) {
  // The byte FC is u-umlaut in Windows-1252 but cannot occur in UTF-8, so the file's bytes alone
  // show that it has to be converted.
  const std::string path = WriteFile("de.cup", "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\r\n"
                                               "\"M\xFC""nster\",\"MUE\",,5157.000N,00737.000E,60m,2,,,,\r\n");
  EXPECT_EQ(Merge(path)->GetInserted(), 1);
  const auto records = Records();
  ASSERT_EQ(records.size(), 1u);
  // The same letter takes two bytes in UTF-8, C3 BC.
  EXPECT_EQ(records[0]->GetName(), "M\xC3\xBCnster");
}

// The header line in its forms (with a byte-order mark, quoted, in the long words) and "*"
// comment lines are no waypoints; a file named with two dots is read by its last extension.
TEST_F(WaypointMerge, CupHeadersAndCommentLinesAreNoWaypoints) {
  const char* const headers[] = {
      "\xEF\xBB\xBFname,code,country,lat,lon,elev,style,rwdir,rwlen,rwwidth,freq,desc,userdata,pics",
      "\"name\",\"code\",\"country\",\"lat\",\"lon\",\"elev\",\"style\",\"rwdir\",\"rwlen\",\"freq\",\"desc\"",
      "Title,Code,Country,Latitude,Longitude,Elevation,Style,Direction,Length,Frequency,Description",
  };
  int round = 0;
  for (const char* header : headers) {
    SCOPED_TRACE(header);
    table = NewTable("header" + std::to_string(++round) + ".wpt");
    // The comment stands before the header, so the header has to be found as the first line that
    // is not a comment, even where a byte-order mark precedes its name. A lone "*" at the end is a
    // comment as well.
    const std::string path = WriteFile("simple.v2.cup", std::string("* written by hand\r\n") + header +
                                                            "\r\n* the home site\r\n"
                                                            "\"Lasham\",\"LAS\",,5111.250N,00101.950W,180m,5,,,,\r\n"
                                                            "*\r\n");
    const auto merge = Merge(path);
    EXPECT_EQ(merge->GetStopCode(), FWaypointMerge::kRead);
    EXPECT_EQ(merge->GetErrors() + merge->GetWarnings(), 0) << (Messages(*merge).empty() ? "" : Messages(*merge)[0]);
    EXPECT_EQ(merge->GetInserted(), 1);
    const auto records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->GetName(), "Lasham");
    EXPECT_NEAR(records[0]->GetWaypoint().GetGeoPoint().GetLatitude(), 51 + 11.25 / 60, 1e-9);
  }
  // Nothing was shown in the three rounds, so the box taken below comes from the refused file
  // alone.
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{});

  // A type no merge reads is refused with a word, not an internal error.
  const auto other = Merge(WriteFile("simple.cup.xyz", "\"Lasham\",\"LAS\",,5111.250N,00101.950W,180m,5,,,,\r\n"));
  // The last extension decides: "cup" in the middle of the name does not make it a CUP file,
  // although its one line would be valid there.
  EXPECT_EQ(other->GetLinesRead(), 0);
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"W0110  Warning - file extension 'xyz' is not supported for this command"});
}

}  // namespace
