// The chart's NOTAM files: their paths, the download script and its prompt, the archive folder,
// and the aerodrome aliases.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "airspace/aerodrome_name_key.h"
#include "airspace/airspace_definition_sets.h"
#include "foundation/dword_option.h"
#include "foundation/file_type_ids.h"
#include "notam/notam_reference_files.h"
#include "notam/notam_test_support.h"
#include "platform/testing/file_dialog_script.h"

namespace {

// Runs each test with a chart in use, since the paths under test are empty or lack their folder
// without one.
class NotamReferenceFilesTest : public NotamAirspaceTest {
 protected:
  void SetUp() override {
    NotamAirspaceTest::SetUp();
    UseChart();
  }
  std::string Setting(const char* key) const { return manager->ReadChartString(key, "").GetString(); }
};

TEST_F(NotamReferenceFilesTest, FilesLieInTheChartsRefdataFolder) {
  EXPECT_EQ(std::filesystem::path(refdata).filename(), "Refdata");
  EXPECT_EQ(GetNotamStatusPath(), RefdataFile("notam status.txt").c_str());
  EXPECT_EQ(GetNotamArchivePath(), RefdataFile("notam archive.txt").c_str());

  const CString bulletin = MakeNotamArchiveFilePath("PIB (2026-01-02 08-30)", kFileTypeText);
  EXPECT_EQ(bulletin, RefdataFile("notam archive/PIB (2026-01-02 08-30).txt").c_str());
  // Asking for the path is enough to make the folder; no bulletin has been written.
  EXPECT_TRUE(std::filesystem::is_directory(RefdataFile("notam archive")));
}

TEST_F(NotamReferenceFilesTest, TheChartsScriptUnlessMissingOrAlwaysAskedFor) {
  const std::string script = RefdataFile("notam download script.txt");
  const std::string other = programFolder.File("other script.txt");
  std::ofstream(other) << "URL http://127.0.0.1/\n";

  // Missing: asked for, from the stored script; a cancel stores nothing.
  EXPECT_FALSE(UpdateNotamDownloadCommand());
  // The scripted answer must be set before the call that opens the dialog.
  platform::testing::CancelNextFileDialog();
  EXPECT_EQ(GetNotamScriptPath(), "");
  EXPECT_EQ(Setting("NOTAMScript"), "");
  platform::testing::ChooseFiles({other});
  EXPECT_EQ(GetNotamScriptPath(), other.c_str());
  EXPECT_EQ(Setting("NOTAMScript"), other);

  // From here the chart has its own script, while the stored setting still names the other one.
  std::ofstream(script) << "URL http://127.0.0.1/\n";
  EXPECT_TRUE(UpdateNotamDownloadCommand());
  const size_t asked = platform::testing::ShownFileDialogs().size();
  EXPECT_EQ(GetNotamScriptPath(), script.c_str());
  // An unchanged count of dialogs shows that the chart's script was taken without asking.
  EXPECT_EQ(platform::testing::ShownFileDialogs().size(), asked);

  // The test option asks although the chart has its script, starting from the stored one.
  FFlagOption("TEST,NOTAMS,0,download").Set(TRUE);
  platform::testing::CancelNextFileDialog();
  // A cancel gives an empty path even though the chart's script exists: there is no falling back
  // to it.
  EXPECT_EQ(GetNotamScriptPath(), "");
  // An assertion that ends the test, because the next line reads the last dialog and would
  // otherwise look at an earlier one.
  ASSERT_EQ(platform::testing::ShownFileDialogs().size(), asked + 1);
  const platform::FileDialogRequest request = platform::testing::ShownFileDialogs().back();
  // Folder and file name are joined so that the check holds whichever of them carries the stored
  // path.
  EXPECT_NE((request.folder + "/" + request.fileName).find("other script"), std::string::npos);
  EXPECT_EQ(request.title, "Select NOTAM Script File");
  // The cancel has not cleared the earlier choice.
  EXPECT_EQ(Setting("NOTAMScript"), other);
}

TEST_F(NotamReferenceFilesTest, AliasesFindTheSameAerodrome) {
  FAirspaceZone* lydd = AddZone("LYDD ATZ", airspace_types::kAtz, 0, 0, 5000);
  FAirspaceZone* sarum = AddZone("OLD SARUM AERODROME", airspace_types::kPjz, 10000, 0, 5000);
  AddZone("LONDON CTA", airspace_types::kCta, 20000, 0, 5000);
  // The three rows cover an alias of a zone, an alias whose aerodrome has no zone, and a row with
  // a third field that must not matter.
  std::ofstream(RefdataFile("notam aerodrome aliases.csv"))
      << "LYDD,London Ashford Airport\nNOWHERE,Elsewhere\nOLD SARUM,Salisbury,ignored\n";
  // The zones and the file are both in place before the rebuild, which enters the names looked up
  // below.
  Airspace().Rebuild();

  const auto find = [&](const char* name) { return Airspace().FindAerodrome(FAerodromeNameKey(name).GetKey()); };
  EXPECT_EQ(find("LYDD"), lydd);
  EXPECT_EQ(find("London Ashford Airport"), lydd);
  EXPECT_EQ(find("SALISBURY"), sarum);
  EXPECT_EQ(find("OLD SARUM"), sarum);
  EXPECT_EQ(find("ELSEWHERE"), nullptr);
  // LONDON CTA is no aerodrome, and the first word of an alias alone is not a match.
  EXPECT_EQ(find("LONDON"), nullptr);
  // The values equal the word counts of the names that start so: London Ashford Airport has three,
  // OLD SARUM two and LYDD one.
  EXPECT_EQ(Airspace().GetAerodromeToken("london"), 3u);
  EXPECT_EQ(Airspace().GetAerodromeToken("old"), 2u);
  EXPECT_EQ(Airspace().GetAerodromeToken("lydd"), 1u);

  // Without the file only the zones are entered.
  std::filesystem::remove(RefdataFile("notam aerodrome aliases.csv"));
  Airspace().Rebuild();
  EXPECT_EQ(find("LYDD"), lydd);
  EXPECT_EQ(find("London Ashford Airport"), nullptr);
  // Neither the unmatched row nor the missing file brought up a message box.
  EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
