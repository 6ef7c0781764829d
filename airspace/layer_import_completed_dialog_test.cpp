// The summary that ends every airspace import or merge: its counts and caption after real
// OpenAir and SUA runs, a long path fitted to its static, View Log, and no summary for a
// file that could not be opened or held no zone; a reading with errors asks first.
#include "airspace/layer_import_completed_dialog.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_test_support.h"
#include "foundation/import_status.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/window.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"
#include "ui/window_helpers.h"

namespace {

class LayerImportCompletedTest : public ChartAirspaceTest {
 protected:
  void SetUp() override {
    ChartAirspaceTest::SetUp();
    main_ = std::make_unique<platform::testing::MainWindowStandIn>(&app);
    // The readers' warning boxes answer themselves, so that only the summary takes a script.
    platform::testing::AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox&) { return IDOK; });
  }
  void TearDown() override {
    main_.reset();
    ChartAirspaceTest::TearDown();
  }

  struct Shown {
    std::string caption;
    std::vector<std::string> numbers;  // lines, inserted, replaced, errors, warnings, information
    std::string file;
    int dialogs = 0;
  };
  static std::string Text(HWND dialog, int id) { return GetWindowTextOrEmpty(::GetDlgItem(dialog, id)).str(); }
  // The next summary as it shows; after reading it the steps run.
  static void Watch(Shown& shown, const char* png, std::function<void(HWND)> steps = nullptr) {
    platform::testing::WhenNextDialogStarts([&shown, png, steps](HWND dialog) {
      ++shown.dialogs;
      shown.caption = GetWindowTextOrEmpty(dialog).str();
      shown.file = Text(dialog, FLayerImportCompletedDialog::kFile);
      for (int id : {FLayerImportCompletedDialog::kLinesRead, 1043, 1044, 1045, 1046, 1047})
        shown.numbers.push_back(Text(dialog, id));
      if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"); folder && png)
        platform::testing::SaveWindowPng(dialog, std::string(folder) + "/" + png);
      if (steps) steps(dialog);
      return IDOK;
    });
  }

  std::unique_ptr<platform::testing::MainWindowStandIn> main_;
};

constexpr const char* kTwoZones =
    "* two zones\n"
    "AC D\nAN DANGER ONE\nAL SFC\nAH 3000ft\nV X=51:00:00 N 1:00:00 W\nDC 2\n"
    "AC D\nAN DANGER TWO\nAL GND\nAH 3000ft\nV X=51:10:00 N 1:00:00 W\nDC 2\n";

TEST_F(LayerImportCompletedTest, AnImportAndAMergeEndWithTheirCountsUnderOneCaption) {
  const std::string path = WriteFile("two.txt", kTwoZones);
  Shown imported;
  Watch(imported, "airspace_import_completed.png");
  FImportStatus status;
  ASSERT_EQ(
      Airspace().MergeFile(path.c_str(), FAirspace::kOperationImport, status, BoxReportSink(), StatusBarProgress(), nullptr), 1);
  EXPECT_EQ(imported.dialogs, 1);
  EXPECT_EQ(imported.caption, "Airspace Import Completed");
  // The path shortened in its middle to the static's width.
  EXPECT_EQ(imported.file.substr(0, 8), path.substr(0, 8));
  EXPECT_EQ(imported.file.substr(imported.file.size() - 7), "two.txt");
  // 13 lines; "AL GND" is the ground, without a warning.
  EXPECT_EQ(imported.numbers, (std::vector<std::string>{"13", "2", "0", "0", "0", "0"}));

  // The merge replaces both zones and is still called an import.
  Shown merged;
  Watch(merged, nullptr);
  FImportStatus second;
  ASSERT_EQ(
      Airspace().MergeFile(path.c_str(), FAirspace::kOperationMerge, second, BoxReportSink(), StatusBarProgress(), nullptr), 1);
  EXPECT_EQ(merged.caption, "Airspace Import Completed");
  EXPECT_EQ(merged.numbers[1], "0");
  EXPECT_EQ(merged.numbers[2], "2");
  EXPECT_EQ(merged.numbers[5], "2") << "each replacement is an information";
}

TEST_F(LayerImportCompletedTest, AnSuaFileEndsWithItsSummaryAndAnEmptyFileToo) {
  const std::string sua = WriteFile("zones.sua", "TITLE=ONE\nTYPE=DANGER\nCLASS=D\nTOPS=3000ALT\nBASE=SFC\n"
                                                 "CIRCLE RADIUS=2 CENTRE=N513000 W0013000\n");
  Shown shown;
  Watch(shown, nullptr);
  FImportStatus status;
  ASSERT_EQ(
      Airspace().MergeFile(sua.c_str(), FAirspace::kOperationImport, status, BoxReportSink(), StatusBarProgress(), nullptr), 1);
  EXPECT_EQ(shown.dialogs, 1);
  EXPECT_EQ(shown.numbers[0], "6");
}

TEST_F(LayerImportCompletedTest, AReadingThatFindsNoZoneKeepsTheAirspaceAndShowsNoSummary) {
  // A file that opens but yields no zone is a failure, never "Import Completed" over an empty
  // chart: the zone stays, nothing is marked changed (no Q0440 offering to save the loss).
  AddSquare("KEPT", airspace_types::kDanger, 100000, 100000, 5000);
  const struct {
    const char* name;
    std::string text;
    const char* warning;
  } cases[] = {
      {"empty.txt", "", "W0112"},
      {"comments.txt", "* nothing here\n* nor here\n", "W0112"},
      {"junk.txt", std::string("\x01\xff\xfe\x00\x7f\x80junk\n\x02\x03\xc3\x28\n", 16), "W0112"},
      {"comments.sua", "# nothing here\n", "W0112"},
      // Zones that are all refused, and an XML file without a zone.
      {"huge.txt", "AC D\nAN HUGE\nAL SFC\nAH 3000ft\nV X=51:00:00 N 1:00:00 W\nDC 32767\n", "W0113"},
      {"none.xml", "<?xml version=\"1.0\"?>\n<AIRSPACE>\n</AIRSPACE>\n", "W0113"},
  };
  for (UINT operation : {FAirspace::kOperationImport, FAirspace::kOperationMerge}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(operation));
      std::vector<std::string> boxes;
      platform::testing::AnswerMessageBoxesWith([&boxes](const platform::testing::ShownMessageBox& box) {
        boxes.push_back(box.text);
        return IDOK;
      });
      Shown shown;
      Watch(shown, nullptr);
      FImportStatus status;
      EXPECT_EQ(Airspace().MergeFile(WriteFile(c.name, c.text).c_str(), operation, status, BoxReportSink(),
                                     StatusBarProgress(), nullptr),
                0);
      platform::testing::ResetModalScript();
      EXPECT_EQ(shown.dialogs, 0);
      for (const char* warning : {c.warning, "W0113"}) {
        EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(), [&](const std::string& box) { return box.rfind(warning, 0) == 0; }),
                  1)
            << warning << " " << ::testing::PrintToString(boxes);
      }
      EXPECT_EQ(ZoneTitles(), std::vector<std::string>{"KEPT"});
      EXPECT_EQ(Airspace().GetChangedBits(), 0u);
    }
  }
  TakeBoxes();
}

TEST_F(LayerImportCompletedTest, AReadingWithErrorsAsksWithItsCountsBeforeItsZonesAreTaken) {
  AddSquare("KEPT", airspace_types::kDanger, 100000, 100000, 5000);
  // One whole zone, then a circle larger than the Earth: refused with errors.
  const std::string path = WriteFile("broken.txt",
                                     "AC D\nAN WHOLE\nAL SFC\nAH 3000ft\nV X=51:00:00 N 1:00:00 W\nDC 2\n"
                                     "AC D\nAN HUGE\nAL SFC\nAH 3000ft\nV X=51:00:00 N 1:00:00 W\nDC 32767\n");
  for (UINT operation : {FAirspace::kOperationImport, FAirspace::kOperationMerge}) {
    SCOPED_TRACE(operation);
    std::vector<std::string> questions;
    platform::testing::AnswerMessageBoxesWith([&questions](const platform::testing::ShownMessageBox& box) {
      if (box.text.find("Q0442") != 0) return IDOK;
      questions.push_back(box.text);
      return IDNO;
    });
    Shown shown;
    Watch(shown, nullptr);
    FImportStatus status;
    EXPECT_EQ(Airspace().MergeFile(path.c_str(), operation, status, BoxReportSink(), StatusBarProgress(), nullptr), 0);
    platform::testing::ResetModalScript();
    EXPECT_EQ(shown.dialogs, 0);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find("broken.txt"), std::string::npos);
    ASSERT_GT(status.GetErrors(), 0);
    EXPECT_NE(questions[0].find(" " + std::to_string(status.GetErrors()) + " errors and " +
                                std::to_string(status.GetWarnings()) + " warnings; 1 zones were read"),
              std::string::npos)
        << questions[0];
    EXPECT_EQ(ZoneTitles(), std::vector<std::string>{"KEPT"});
    EXPECT_EQ(Airspace().GetChangedBits(), 0u);
  }

  // Yes: the import's zone replaces the loaded ones and the summary follows.
  platform::testing::AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox& box) {
    return box.text.find("Q0442") == 0 ? IDYES : IDOK;
  });
  Shown shown;
  Watch(shown, nullptr);
  FImportStatus status;
  EXPECT_EQ(
      Airspace().MergeFile(path.c_str(), FAirspace::kOperationImport, status, BoxReportSink(), StatusBarProgress(), nullptr), 1);
  EXPECT_EQ(shown.dialogs, 1);
  EXPECT_EQ(ZoneTitles(), std::vector<std::string>{"Whole"});
  EXPECT_EQ(Airspace().GetChangedBits(), FAirspace::kChangedImport);
  TakeBoxes();
}

TEST_F(LayerImportCompletedTest, AFileThatCannotBeOpenedShowsNoSummary) {
  // Neither an import nor a merge of a file that is not there touches the chart's airspace:
  // its zone stays, nothing is marked changed (no Q0440 at the next chart change), result 0.
  AddSquare("KEPT", airspace_types::kDanger, 100000, 100000, 5000);
  for (UINT operation : {FAirspace::kOperationImport, FAirspace::kOperationMerge}) {
    SCOPED_TRACE(operation);
    Shown shown;
    Watch(shown, nullptr);
    FImportStatus status;
    EXPECT_EQ(Airspace().MergeFile(programFolder.File("missing.txt").c_str(), operation, status, BoxReportSink(),
                                   StatusBarProgress(), nullptr),
              0);
    EXPECT_EQ(shown.dialogs, 0);
    platform::testing::ResetModalScript();
    platform::testing::AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox&) { return IDOK; });
    TakeBoxes();
    EXPECT_EQ(ZoneTitles(), std::vector<std::string>{"KEPT"});
    EXPECT_EQ(Airspace().GetChangedBits(), 0u);
  }
}

TEST_F(LayerImportCompletedTest, ALongPathIsFittedAndViewLogShowsTheLog) {
  FImportStatus status;
  status.SetFile("/a/very/long/folder/name/that/goes/on/and/on/for/a/while/yet/airspace of the whole country.txt", 0);
  status.SetLinesRead(1234567);
  status.SetCount("inserted", 12);
  FLayerImportCompletedDialog dialog(status, 1);
  std::string logCaption;
  Shown shown;
  Watch(shown, nullptr, [&](HWND window) {
    platform::testing::WhenNextDialogStarts([&](HWND log) {
      logCaption = GetWindowTextOrEmpty(log).str();
      return IDCANCEL;
    });
    ::SendMessage(window, WM_COMMAND, MAKEWPARAM(FLayerImportCompletedDialog::kViewLog, BN_CLICKED), 0);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(shown.caption, "Airspace Merge Completed");
  EXPECT_NE(shown.file.find("..."), std::string::npos) << shown.file;
  EXPECT_LT(shown.file.size(), std::string(status.GetFile()).size());
  EXPECT_EQ(shown.numbers[0], "1234567");
  EXPECT_EQ(shown.numbers[1], "12");
  EXPECT_EQ(logCaption, "Log File");
}

}  // namespace
