// File > Analysis > Transit Report in the running program: a real flight over a zone imported as
// the chart's airspace, its transits written to the report file the pilot made.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "airspace/flight_transits.h"
#include "airspace/transit_analysis.h"
#include "airspace/transit_result.h"
#include "app/skorvelan_doc.h"
#include "app/string_ids.h"
#include "flight/flight.h"
#include "graphics/application.h"
#include "platform/testing/file_dialog_script.h"
#include "tests/running_program.h"

namespace fs = std::filesystem;

namespace {

// A circle of 3 NM around a fix in the middle of the flight (at about 1200 m), up to FL 100.
constexpr const char* kZone =
    "AC R\r\n"
    "AN KIEWA VALLEY\r\n"
    "AL SFC\r\n"
    "AH FL 100\r\n"
    "V X=36:14:05 S 146:27:47 E\r\n"
    "DC 3\r\n";

using TransitReportEndToEnd = running_program::RunningProgram;

}  // namespace

TEST_F(TransitReportEndToEnd, TheMenuItemWritesTheFlightsTransitsToTheReportFile) {
  ASSERT_TRUE(StartProgram());
  const std::string report = GetApplication()->GetReportPath().GetString();
  std::ofstream(report).flush();  // reports go only to a report file the pilot made

  const std::string igc = programFolder.File("0asljd01.igc");
  fs::copy_file(fs::path(SKORVELAN_SOURCE_DIR "/import/testdata/real/0asljd01.igc"), igc);
  Import(igc);
  CFlight* flight = GetSkorvelanDoc()->GetCurrentFlight();
  ASSERT_NE(flight, nullptr);
  const std::string zone = programFolder.File("kiewa.txt");
  std::ofstream(zone, std::ios::binary) << kZone;
  platform::testing::ChooseFiles({zone});
  Command(kCmdImportAirspace);
  ASSERT_NE(GetSkorvelanDoc()->GetChartAirspace(), nullptr);

  Command(kCmdTransitReport);
  FTransitAnalysis* analysis = TransitAnalysisOf(*flight);
  ASSERT_NE(analysis, nullptr) << "the command analyses a flight not yet analysed";
  const int transits = analysis->GetTransitCount();
  ASSERT_EQ(transits, 1) << "the flight crosses the zone once";

  const std::vector<std::string> lines = FileLines(report);
  EXPECT_EQ(CountLinesWith(lines, "Transit Analysis Report"), 2) << "the title and the closing line";
  EXPECT_EQ(CountLinesWith(lines, "End of Transit Analysis Report"), 1);
  EXPECT_EQ(CountLinesWith(lines, "Flight:"), 1);
  EXPECT_EQ(CountLinesWith(lines, igc), 1) << "the flight's path";
  EXPECT_EQ(CountLinesWith(lines, "Transits: " + std::to_string(transits)), 1);
  for (int i = 0; i < transits; ++i) {
    const std::string name = analysis->GetTransitAt(i)->GetString(FTransitResult::kZoneName).GetString();
    EXPECT_NE(name.find("Kiewa Valley"), std::string::npos) << name;
    EXPECT_EQ(CountLinesWith(lines, name.substr(0, FTransitResult::kZoneColumnWidth)), 1) << name;
  }

  // A second report of the same flight uses the same analysis: the file holds two reports.
  Command(kCmdTransitReport);
  EXPECT_EQ(TransitAnalysisOf(*flight), analysis);
  EXPECT_EQ(CountLinesWith(FileLines(report), "End of Transit Analysis Report"), 2);
}
