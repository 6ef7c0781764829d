// The track analysis's reports, read back from the report file and cut into cells by the widths
// of their heading lines, on a flight that circles in a wind.
#include <charconv>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/drifting_circles_test_support.h"
#include "analysis/report_cells.h"
#include "analysis/track_analysis.h"
#include "analysis/track_analysis_test_support.h"
#include "analysis/wind_average_list.h"
#include "analysis/wind_estimate.h"
#include "analysis/wind_estimate_list.h"
#include "flight/test_flights.h"
#include "foundation/profile_map.h"
#include "foundation/test_files.h"
#include "geo/geometry_constants.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

using Lines = std::vector<std::string>;

class TrackReportsTest : public FlightTest {
 protected:
  std::string Path(const std::string& name) const { return programFolder.File(name); }

  void UseProfile(const std::string& reports, const std::string& textFile = "0") {
    std::ofstream(Path("profile.ini"), std::ios::binary)
        << "[REPORTS]\r\nAnalysis = " << reports << "\r\nTextFile = " << textFile << "\r\n[PATHS]\r\nReport = " << Path("report.txt") << "\r\n";
    auto profile = std::make_shared<FProfileMap>();
    ASSERT_TRUE(profile->Load(Path("profile.ini").c_str(), FALSE));
    app.SetProfile(profile);
    std::ofstream(Path("report.txt"));  // reports go only into a report file the user made
  }

  void Analyse() {
    owner = std::make_unique<CFlight>();
    fixes = FlyDriftingCircles(*owner);
    track = std::make_unique<FTrackAnalysis>(FFlightRange(1, static_cast<DWORD>(fixes), owner.get()));
    ASSERT_EQ(track->Analyse(10, 35.0, 30.0, 0.25, BoxReportSink(), StatusBarProgress()), 1);
  }
  Lines Report() const {
    std::istringstream in(ReadAll(Path("report.txt")));
    Lines lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  // The lines after the heading line up to the closing text.
  static Lines Table(const Lines& lines, const std::string& heading, const std::string& closing) {
    Lines table;
    bool in = false;
    for (const std::string& line : lines) {
      if (in && line.find(closing) != std::string::npos) break;
      if (in) table.push_back(line);
      if (line == heading) in = true;
    }
    return table;
  }
  static double Number(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  }
  static Lines Words(const std::string& line) {
    std::istringstream in(line);
    Lines words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
  }
  // A line cut at the heading's cells (a heading cell holds no blank).
  static Lines Cells(const std::string& heading, const std::string& line) {
    Lines cells;
    size_t at = 0;
    std::istringstream words(heading);
    for (std::string word; words >> word; at += word.size() + 1)
      cells.push_back(at < line.size() ? line.substr(at, word.size()) : std::string());
    return cells;
  }

  std::unique_ptr<CFlight> owner;
  std::unique_ptr<FTrackAnalysis> track;
  LONG fixes = 0;
};

TEST_F(TrackReportsTest, TheTrackReportShowsEveryColumnOfEveryRow) {
  UseProfile("track");
  Analyse();
  const std::string heading = FTrackAnalysis::GetTrackReportHeader().GetString();
  EXPECT_EQ(heading.rfind("--fix- --time-- -int span -----tour---- --aS- --aA- -flags1- --T1-- --T1'-- ---P1-- ", 0), 0u)
      << heading;
  const Lines lines = Report();
  EXPECT_NE(std::find(lines.begin(), lines.end(), heading), lines.end());
  const Lines table = Table(lines, heading, "End of Track Analysis Report");
  ASSERT_EQ(static_cast<LONG>(table.size()), fixes);
  const FStructureArray& analysis = track->GetAnalysis();
  // A circling row: every cell filled (a figure too wide for its picture widens its cell, so
  // the row is read word by word); flags and turn rate as stored.
  const Lines circling = Words(table[60]);
  ASSERT_EQ(circling.size(), 26u) << table[60];
  EXPECT_EQ(circling[0], "000061");
  EXPECT_EQ(circling[1], "10:01:00");
  EXPECT_EQ(circling[2], "1");
  char flags[8];
  std::snprintf(flags, sizeof flags, "%04X", analysis.GetWord(60, kPass1Flags));
  EXPECT_EQ(circling[7], flags);
  EXPECT_NEAR(Number(circling[9]), analysis.GetFloat(60, kPass1Rate), 0.0005) << table[60];
  // The airspeed with the pass-2 wind is the circling speed, 25 m/s.
  EXPECT_NEAR(Number(circling[25]), 25, 2.5) << table[60];
  // A glide row lies outside every span: its two circling centres are 13 blanks each.
  const std::string& glide = table[static_cast<size_t>(fixes - 3)];
  EXPECT_EQ(Words(glide).size(), 23u) << glide;  // no turn circle (C0) either
  EXPECT_NE(glide.find(std::string(13, ' ') + " "), std::string::npos) << glide;
  EXPECT_EQ(Words(glide)[2], "6");
  EXPECT_EQ(track->GetCalibration().GetRowCount(), fixes);  // left filled by the report
}

TEST_F(TrackReportsTest, RowsWrittenOneCallEachMakeTheSameTable) {
  const std::string heading = FTrackAnalysis::GetTrackReportHeader().GetString();
  UseProfile("track");
  Analyse();
  const Lines once = Table(Report(), heading, "End of Track Analysis Report");
  UseProfile("track", "1");
  Analyse();
  const Lines each = Table(Report(), heading, "End of Track Analysis Report");
  ASSERT_EQ(static_cast<LONG>(each.size()), fixes);
  EXPECT_EQ(each, once);
}

TEST_F(TrackReportsTest, TheInterpolationReportListsUpToFourPointsAndTheLast) {
  UseProfile("inter");
  Analyse();
  const std::string heading = FTrackAnalysis::GetInterpolationReportHeader().GetString();
  EXPECT_EQ(heading, "--fix- -flags1- -pts- -----gps----- ------I1----- ------I2----- ------I3----- ------In-----");
  const Lines table = Table(Report(), heading, "End of Track Interpolation Report");
  ASSERT_EQ(static_cast<LONG>(table.size()), fixes);
  // A glide pair 6 s apart: six points, the sixth under In.
  const std::vector<FGridPolyline> polylines = InterpolationCopies(*track);
  const size_t glide = static_cast<size_t>(fixes - 3);
  ASSERT_EQ(polylines[glide].GetCount(), 6);
  const Lines six = Cells(heading, table[glide]);
  EXPECT_EQ(six[2], "    6");
  EXPECT_EQ(six[7], PointCell(polylines[glide].GetAt(5)).GetString());
  EXPECT_EQ(six[3], PointCell(polylines[glide].GetAt(0)).GetString());
  // The last fix's polyline holds it alone: fix, flags, 1 and gps only.
  const std::string& lastLine = table.back();
  EXPECT_EQ(Words(lastLine).size(), 4u) << lastLine;
  EXPECT_EQ(lastLine.size(), std::string("000188 -flags1- -pts- ").size() + 13) << lastLine;
  EXPECT_EQ(Cells(heading, lastLine)[2], "    1");
}

TEST_F(TrackReportsTest, TheWindReportsShowBothPassesWithTheirParameters) {
  UseProfile("wind,windcalc");
  Analyse();
  const Lines lines = Report();
  const std::string all = ReadAll(Path("report.txt"));
  for (const char* part : {"Wind Analysis -", "Pass: 1", "Pass: 2", "Averager: 10", "Max: 60", "Spread:  35.0",
                           "Spread:  30.0", "End of Wind Analysis Report", "Wind Calculation -",
                           "End of Wind Calculation Report"})
    EXPECT_NE(all.find(part), std::string::npos) << part << "\n" << all.substr(0, 6000);
  const std::string estimateHeading = MakeWindEstimateHeading().GetString();
  EXPECT_EQ(estimateHeading,
            "--fix- ---counts-- -durn -turn- -c(s)- -c(a)- -c(o)- -------radius------- ASZ -weight- wind");
  EXPECT_EQ(std::string(MakeWindAverageHeading().GetString()), "----range---- -weight- ---wind-- -bndry");
  EXPECT_EQ(std::string(MakeWindCalculationHeading().GetString()), "-start count r(stbl c(stbl r(try) c(try)");
  // The pass-2 estimates that found a direction and a speed say so under ASZ.
  int weighted = 0;
  for (const std::string& line : lines)
    if (line.size() > 70 && line.find(" YYN ") != std::string::npos) ++weighted;
  EXPECT_GT(weighted, 0) << all;
  // The last average of each pass has no boundary after it: blanks close its line.
  const std::string averageHeading = MakeWindAverageHeading().GetString();
  int averageTables = 0;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] != averageHeading) continue;
    ++averageTables;
    size_t last = i + 1;
    while (last + 1 < lines.size() && lines[last + 1][0] == '0') ++last;
    EXPECT_EQ(Words(lines[last]).size(), 4u) << lines[last];  // range (2), weight, wind: no bndry
  }
  EXPECT_EQ(averageTables, 2);
}

TEST_F(TrackReportsTest, UnworkedFiguresShowQuestionMarksAndEmptyListsWriteNothing) {
  UseProfile("");
  Analyse();
  // As read back from a file: every radius and c(o) never worked out, the circle range one row.
  FWindEstimate stored(track.get());
  const std::string line = stored.GetReportLine().GetString();
  const Lines words = Words(line);
  ASSERT_EQ(words.size(), 14u) << line;
  EXPECT_EQ(words[2], "1") << line;  // the circle range's rows
  for (size_t i : {7, 8, 9, 10}) EXPECT_EQ(words[i], "??????") << line;
  EXPECT_EQ(words[11], "NNN");
  EXPECT_EQ(std::string(FlagCell(0x0105).GetString()), "  0105  ");

  FWindEstimateList empty(track.get());
  EXPECT_EQ(empty.GetCalculationReportWidth(), 0);
  empty.WriteCalculationReport(100);
  FWindAverageList averages;
  averages.WriteReport(40, StatusBarProgress());
  const std::string report = ReadAll(Path("report.txt"));
  EXPECT_EQ(report.find("start-"), std::string::npos) << report;
  EXPECT_EQ(report.find("range"), std::string::npos) << report;
}

}  // namespace
