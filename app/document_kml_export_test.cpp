// File > Export: the current flight as a KML document at the path the user picks.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/command_test_fixture.h"
#include "app/string_ids.h"
#include "flight/flight.h"
#include "kml/kml_flight_texts.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/modal_script.h"
#include "storage/string_option.h"

namespace {

class KmlExportCommand : public DocumentCommandTest {
 protected:
  static std::vector<std::string> TakeBoxes() {
    std::vector<std::string> texts;
    for (const auto& box : platform::testing::ShownMessageBoxes()) texts.push_back(box.text);
    platform::testing::ForgetShownMessageBoxes();
    return texts;
  }
};

TEST_F(KmlExportCommand, TheFlightIsWrittenWhereTheUserChoosesAndTheFailureIsSaid) {
  EXPECT_FALSE(Enabled(kCmdExportFlight));
  Command(kCmdExportFlight);
  EXPECT_TRUE(platform::testing::ShownFileDialogs().empty()) << "no flight: nothing asked";
  CFlight* flight = AddFlight();
  ASSERT_NE(flight, nullptr);
  if (!KmlThermalAnalysis(flight)) flight->AnalyseThermals();
  ASSERT_NE(KmlThermalAnalysis(flight), nullptr);
  EXPECT_TRUE(Enabled(kCmdExportFlight));
  TakeBoxes();

  // Proposed beside the flight's file; cancelled: nothing written or said.
  platform::testing::CancelNextFileDialog();
  Command(kCmdExportFlight);
  ASSERT_EQ(platform::testing::ShownFileDialogs().size(), 1u);
  EXPECT_EQ(platform::testing::ShownFileDialogs()[0].fileName, programFolder.File("one.kml"));
  EXPECT_EQ(platform::testing::ShownFileDialogs()[0].title, "Select Path for Export");
  EXPECT_TRUE(TakeBoxes().empty());

  const std::string out = programFolder.File("out/flight.kml");
  std::filesystem::create_directories(programFolder.File("out"));
  platform::testing::ChooseFiles({out});
  Command(kCmdExportFlight);
  EXPECT_TRUE(std::filesystem::exists(out));
  const std::string name = flight->GetFileName().str();
  EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{"I0121  " + name + " exported to file '" + out + "'"}));
  EXPECT_EQ(FStringOption("PATHS", "KMLExport", CString()).GetValue().str(), out);

  // The remembered folder with the flight's title; a path that cannot be written says so.
  const std::string missing = programFolder.File("missing/flight.kml");
  platform::testing::ChooseFiles({missing});
  Command(kCmdExportFlight);
  EXPECT_EQ(platform::testing::ShownFileDialogs().back().fileName, programFolder.File("out/one.kml"));
  EXPECT_FALSE(std::filesystem::exists(missing));
  const std::vector<std::string> boxes = TakeBoxes();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back(), "W0200  Warning - 'Export' command failed\n\nExport from '" + name + "' to '" + missing +
                              "' did not complete");
}

}  // namespace
