// The thermal analysis report in the running program: with the report asked for in the profile,
// File > Import of a real flight analyses its thermals and writes the report to the report file
// the pilot made, a line for each result of the analysis the Thermal List shows.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/thermal_analysis.h"
#include "analysis/thermal_result.h"
#include "app/skorvelan_doc.h"
#include "flight/flight.h"
#include "graphics/application.h"
#include "tests/running_program.h"

namespace fs = std::filesystem;

namespace {

constexpr char kHeading[] =
    "----range---- typ --time-- --durn-- --ht- -gain -rate -core -rate --durn-- ------wind------ -----task----- "
    "---adjusted---";

class ThermalReportEndToEnd : public running_program::RunningProgram {
 protected:
  void SetUp() override {
    RunningProgram::SetUp();
    std::ifstream profile(running_program::kData / "profile.ini", std::ios::binary);
    WriteProfile(std::string(std::istreambuf_iterator<char>(profile), {}) + "\n[REPORTS]\nAnalysis=thermals\n");
  }
};

}  // namespace

TEST_F(ThermalReportEndToEnd, ImportingAFlightWritesItsThermalAnalysisReport) {
  ASSERT_TRUE(StartProgram());
  const std::string report = GetApplication()->GetReportPath().GetString();
  std::ofstream(report).flush();  // reports go only to a report file the pilot made

  const std::string igc = programFolder.File("0asljd01.igc");
  fs::copy_file(fs::path(SKORVELAN_SOURCE_DIR "/import/testdata/real/0asljd01.igc"), igc);
  Import(igc);
  CFlight* flight = GetSkorvelanDoc()->GetCurrentFlight();
  ASSERT_NE(flight, nullptr);
  const auto* analysis = dynamic_cast<const FThermalAnalysis*>(flight->GetThermalAnalysesList()->GetHeadOrNull());
  ASSERT_NE(analysis, nullptr);
  int climbs = 0;
  for (int i = 0; i < analysis->GetResultCount(); ++i) climbs += analysis->GetResult(i)->IsClimb() ? 1 : 0;
  ASSERT_GE(climbs, 3) << "a soaring flight";

  const std::vector<std::string> lines = FileLines(report);
  EXPECT_EQ(CountLinesWith(lines, "Thermal Analysis -"), 1);
  EXPECT_EQ(CountLinesWith(lines, "0asljd01.igc"), 1) << "the flight's file name";
  EXPECT_EQ(CountLinesWith(lines, kHeading), 1);
  EXPECT_EQ(CountLinesWith(lines, "End of Thermal Analysis Report"), 1);
  // One line per result, told by its type letter in the third cell ("000012 000034 C  ...").
  int climbLines = 0;
  for (const std::string& line : lines) climbLines += line.size() > 16 && line.compare(14, 3, "C  ") == 0;
  EXPECT_EQ(climbLines, climbs);
  EXPECT_EQ(CountLinesWith(lines, " F  "), 1) << "the flight summary";
}
