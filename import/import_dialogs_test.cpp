/*
 * Runs the import dialogs modally and checks their texts, buttons, results and stored option. Each
 * script is registered with WhenNextDialogStarts before DoModal, because DoModal returns only
 * after the dialog has ended. The script reads or clicks controls by their numeric ids, and the
 * value DoModal returns is then compared with the button pressed.
 */
#include "import/import_dialogs.h"

#include <gtest/gtest.h>

#include "flight/flight.h"
#include "foundation/dword_option.h"
#include "import/test_imports.h"
#include "platform/testing/modal_script.h"
#include "platform/win/command_ids.h"
#include "platform/win/dialog.h"
#include "platform/win/focus.h"
#include "storage/test_dialogs.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

using platform::testing::WhenNextDialogStarts;

namespace {

// Plays the document's part: it gives a fixed chart title, and the public fields let a test choose
// the other answers and count the save attempts.
class CompletedWithDocument : public FFlightImportCompleted {
 public:
  using FFlightImportCompleted::FFlightImportCompleted;
  bool holdsImporter = false;
  int saves = 0;
  bool saveSucceeds = false;

 protected:
  CString GetChartTitle() const override { return "Alps"; }
  bool DocumentHoldsImporter() const override { return holdsImporter; }
  bool SaveImportedFlight() override {
    ++saves;
    return saveSucceeds;
  }
};

TEST_F(ImportTest, TerminatedDialogShowsTheReasonAndForLaterCodesTheCounts) {
  CFlight flight;
  TestIgcImport importer("/f/Day.igc", BoxReportSink(), StatusBarProgress());
  importer.Import(&flight);
  // Three fixes, one error and two warnings give each count its own value, so swapped fields would
  // show.
  for (LONG s = 0; s < 3; ++s) flight.AddFix(MakeFix(flight, 3600 + s));
  importer.ReportError(FItem(1, "x"), kIdsInvalidDate, 0);
  importer.ReportWarning(FItem(1, "x"), kIdsInvalidDate, 0);
  importer.ReportWarning(FItem(1, "x"), kIdsInvalidDate, 0);
  WhenNextDialogStarts([](HWND dialog) {
    Snapshot(dialog, "import_terminated");
    EXPECT_EQ(ItemText(dialog, 1041), "error limit reached");
    EXPECT_EQ(ItemText(dialog, 10280), "/f/Day.igc");
    EXPECT_EQ(ItemText(dialog, 1037), "3");
    EXPECT_EQ(ItemText(dialog, 1038), "1");
    EXPECT_EQ(ItemText(dialog, 1039), "2");
    return IDCANCEL;
  });
  FImportTerminatedDialog(&flight, &importer, 11).DoModal();
  WhenNextDialogStarts([](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, 1041), "software logic error");
    for (int id : {10280, 1037, 1038, 1039}) EXPECT_EQ(ItemText(dialog, id), "") << id;
    return IDCANCEL;
  });
  // Same flight and importer as before, yet code 13 leaves the name and counts blank, because
  // OnInitDialog returns early.
  FImportTerminatedDialog(&flight, &importer, 13).DoModal();
  WhenNextDialogStarts([](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, 1037), "0");
    EXPECT_EQ(ItemText(dialog, 10280), "");
    return IDCANCEL;
  });
  // Without a flight and an importer the dialog must still open, with a count of 0 and no name.
  FImportTerminatedDialog(nullptr, nullptr, 10).DoModal();
}

TEST_F(ImportTest, CompletedDialogCountsContinueAndDisplay) {
  CFlight flight;
  WhenNextDialogStarts([](HWND dialog) {
    Snapshot(dialog, "import_completed");
    EXPECT_EQ(ItemText(dialog, 10280), "/f/day [2].trk");
    EXPECT_EQ(ItemText(dialog, 1196), "Alps");
    EXPECT_EQ(ItemText(dialog, 340), "120");
    EXPECT_EQ(ItemText(dialog, 1045), "2");
    EXPECT_EQ(ItemText(dialog, 1046), "0");
    EXPECT_FALSE(Enabled(dialog, 345));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, 4)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 6)));
    Click(dialog, 4);
    return 0;
  });
  // Only two counts are passed, so the third field must fall back to 0. Mode 0 without a held
  // importer keeps Continue disabled.
  EXPECT_EQ(CompletedWithDocument(&flight, "/f/day [2].trk", {120, 2}, 0).DoModal(), 4);

  CompletedWithDocument more(&flight, "/f/day.trk", {1, 0, 0}, 0);
  // Must be set before DoModal, as OnInitDialog reads it once to enable Continue.
  more.holdsImporter = true;
  WhenNextDialogStarts([](HWND dialog) {
    EXPECT_TRUE(Enabled(dialog, 345));
    Click(dialog, 345);
    return 0;
  });
  EXPECT_EQ(more.DoModal(), 345);
  WhenNextDialogStarts([](HWND dialog) {
    EXPECT_TRUE(Enabled(dialog, 345));
    return IDCANCEL;
  });
  // Mode 2 enables Continue although holdsImporter is still false.
  EXPECT_EQ(CompletedWithDocument(&flight, "/f/day.trk", {}, 2).DoModal(), IDCANCEL);
}

TEST_F(ImportTest, CompletedDialogForTheLogbookMakesALink) {
  CFlight flight;
  CompletedWithDocument logbook(&flight, "/f/day.igc", {5, 0, 0}, 1);
  // The reference lets the script change the dialog's answer between the two clicks while it is
  // running.
  WhenNextDialogStarts([&logbook](HWND dialog) {
    Snapshot(dialog, "import_completed_logbook");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 4)));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, 6)));
    EXPECT_TRUE(Enabled(dialog, 6));
    // The low word of the reply holds the default button's id; the high word carries a flag and is
    // masked off.
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0) & 0xFFFF, 6);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 6));
    RECT link{};
    RECT display{};
    GetWindowRect(GetDlgItem(dialog, 6), &link);
    GetWindowRect(GetDlgItem(dialog, 4), &display);
    // Equal left edges show that Make Link was moved onto the hidden Display button.
    EXPECT_EQ(link.left, display.left);
    Click(dialog, 6);  // the save fails: the dialog stays
    EXPECT_EQ(logbook.saves, 1);
    logbook.saveSucceeds = true;
    Click(dialog, 6);
    return 0;
  });
  EXPECT_EQ(logbook.DoModal(), 6);
  // One failed and one successful attempt make two saves, and only the second ended the dialog.
  EXPECT_EQ(logbook.saves, 2);
}

TEST_F(ImportTest, EwFormatQuestionRemembersTheFormatWithEitherButton) {
  for (int button : {6, 7}) {
    // Back to 9 in each round, so that the 12 found afterwards was written by this round's button
    // and not left by the one before.
    FDwordOption("IMPORT", "EwtLevel", 9).SetValue(9);
    WhenNextDialogStarts([button](HWND dialog) {
      Snapshot(dialog, "ewt_format");
      EXPECT_EQ(ItemText(dialog, 1034), "EW trace file 'day.ewt' has format '12'. ");
      Click(dialog, 1035);
      Click(dialog, button);
      return 0;
    });
    EXPECT_EQ(FEWTFormatDialog("day.ewt", 12).DoModal(), button);
    EXPECT_EQ(FDwordOption("IMPORT", "EwtLevel", 9).GetValue(), 12u);
  }
  // With the box left unchecked, No must end the dialog and leave the stored 9 alone.
  FDwordOption("IMPORT", "EwtLevel", 9).SetValue(9);
  WhenNextDialogStarts([](HWND dialog) {
    Click(dialog, 7);
    return 0;
  });
  EXPECT_EQ(FEWTFormatDialog("day.ewt", 12).DoModal(), 7);
  EXPECT_EQ(FDwordOption("IMPORT", "EwtLevel", 9).GetValue(), 9u);
}

}  // namespace
