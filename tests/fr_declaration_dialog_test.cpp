// The recorder's declaration page against a simulated recorder: the edits' limits, the glider
// lists from the logbook, what enables "&Transfer", the home from the waypoint browser, and a
// declaration never written without a home. It stands beside the logbook, whose file it writes
// for the glider lists.
#include "import_ui/fr_declaration_dialog.h"

#include <gtest/gtest.h>

#include <cstring>

#include "import/declaration.h"
#include "logbook/logbook_test_support.h"
#include "tests/recorder_window_test_support.h"
#include "waypoints_ui/waypoint_browser.h"

using platform::testing::VolksloggerSimulator;

// The recorder library's folder, which the recorder window's fixture copies beside the program.
const char* const kRecorderLibraryFolder = SKORVELAN_RECORDER_LIBRARY_FOLDER;

namespace {

// Each test starts with a recorder that already holds a full declaration, so a test that wants a
// failed read has to break the call before OpenPage. The helpers work the page through window
// messages, as a user would, and the result is read back from recorder_.
class RecorderDeclarationPage : public recorder_testing::RecorderWindowTest {
 protected:
  void SetUp() override {
    RecorderWindowTest::SetUp();
    VolksloggerSimulator::Declaration declaration;
    declaration.pilot = "A. Pilot";
    declaration.gliderId = "D-123";
    declaration.gliderType = "LS4";
    declaration.competitionClass = "Club";
    declaration.competitionId = "XY";
    declaration.homeName = "Lasham";
    // 51.1875 is 51 + 3/16 and -1.03125 is -(1 + 1/32). Both are exact in binary, so a pass
    // through double and back to float leaves them unchanged and the tests can compare with
    // EXPECT_EQ.
    declaration.homeLatitude = 51.1875f;
    declaration.homeLongitude = -1.03125f;
    recorder_.SetDeclaration(declaration);
  }
  // The application's logbook: a type summary (Ka8) and three entries.
  void UseLogbook() {
    // The order matters: the file is written, its path is put under [PATHS], and only then does
    // the application load it. Tests call this before OpenPage.
    const std::string path = programFolder.File("pilot.lbk");
    {
      // The inner scope destroys this writing FLogbook before the application opens the same path.
      FLogbook logbook(path.c_str());
      // LS4 with D-123 occurs twice and Ka8 has no number, so the page's lists must drop a
      // duplicate and a blank: four records give three types and two numbers.
      GliderRecord records[] = {{"00000000", "Ka8", "", 2},
                                {"20170701", "LS4", "D-123", 0},
                                {"20170702", "ASW20", "G-ABC", 0},
                                {"20170703", "LS4", "D-123", 0}};
      // A failed ASSERT returns from this helper only; the calling test runs on.
      for (GliderRecord& record : records) ASSERT_TRUE(logbook.LoadRecord(&record));
      ASSERT_TRUE(logbook.CreateFile());
    }
    MapPorts({{3, &recorder_.DevicePath()}}, "[PATHS]\r\nLogbook = " + path + "\r\n");
    app.LoadLogbook();
    ASSERT_NE(app.GetLogbook(), nullptr);
  }
  // Returns nullptr when no window opened, which the tests assert on first. A second call opens
  // another window and frame_ then refers to that one.
  FDeclarationDialog* OpenPage() {
    frame_ = Open();
    return frame_ ? ShowPage<FDeclarationDialog>(frame_, FFlightRecorderTabs::kDeclarationPage) : nullptr;
  }
  static HWND Item(CWnd* page, int id) { return ::GetDlgItem(page->m_hWnd, id); }
  static std::string Text(HWND window) { return GetWindowTextOrEmpty(window).str(); }
  // Keys typed into the edit, or into a combo box's edit.
  static void Type(HWND window, const std::string& keys) {
    char name[32] = {};
    ::GetClassName(window, name, sizeof name);
    // A combo box keeps its text in a child edit whose control id is 1001, and the keys have to go
    // there. A plain edit receives them itself.
    HWND target = std::strcmp(name, "ComboBox") == 0 ? ::GetDlgItem(window, 1001) : window;
    // WM_CHAR passes through the edit's own text limit and change notifications, which
    // SetWindowText would not test. The cast keeps characters above 127 from being sign-extended.
    for (char c : keys) ::SendMessage(target, WM_CHAR, static_cast<unsigned char>(c), 0);
  }
  static void Clear(HWND window) { ::SetWindowText(window, ""); }
  static std::vector<std::string> Entries(HWND combo) {
    std::vector<std::string> entries;
    const int count = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      // CB_GETLBTEXT takes no buffer size, so entries must be shorter than 64 characters; those
      // used here have at most five.
      char text[64] = {};
      ::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      entries.push_back(text);
    }
    return entries;
  }
  // The browser's next run picks the row and closes, or is cancelled (row -1).
  static void BrowseTo(int row) {
    // This must be set up before the click that opens the browser. The callback runs after
    // BrowseTo has returned, hence row is captured by value.
    platform::testing::WhenNextDialogStarts([row](HWND dialog) {
      if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
        platform::testing::SaveWindowPng(dialog, std::string(folder) + "/waypoint_browser.png");
      // Cancelling leaves before the list is touched, so no row is selected and no close command
      // is sent.
      if (row < 0) return static_cast<int>(IDCANCEL);
      ::SendMessage(::GetDlgItem(dialog, FWaypointBrowser::kListId), LB_SETCURSEL, static_cast<WPARAM>(row), 0);
      ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(FWaypointBrowser::kCloseId, BN_CLICKED), 0);
      return FWaypointBrowser::kCloseId;
    });
  }

  FFlightRecorderFrame* frame_ = nullptr;
};

}  // namespace

TEST_F(RecorderDeclarationPage, TheRecordersDeclarationIsShownAndTheEditsStopAtTheirLimits) {
  UseLogbook();
  FDeclarationDialog* page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Text(Item(page, FDeclarationDialog::kPilotId)), "A. Pilot");
  EXPECT_EQ(Text(Item(page, FDeclarationDialog::kGliderTypeId)), "LS4");
  EXPECT_EQ(Text(Item(page, FDeclarationDialog::kGliderNumberId)), "D-123");
  EXPECT_EQ(Text(Item(page, FDeclarationDialog::kClassId)), "Club");
  EXPECT_EQ(Text(Item(page, FDeclarationDialog::kCompetitionId)), "XY");
  EXPECT_EQ(Text(Item(page, FDeclarationDialog::kHomeNameId)), "Lasham");
  // The expected text is formatted from the page's own home, so this checks that label and home
  // agree, not the figures themselves.
  EXPECT_EQ(Text(Item(page, FDeclarationDialog::kHomePositionId)), page->GetHome().GetGeoPoint().Format().str());
  EXPECT_NE(Text(Item(page, FDeclarationDialog::kHomePositionId)).find("  "), std::string::npos);
  // Filling the fields from the recorder does not count as an edit.
  EXPECT_FALSE(Enabled(page, FDeclarationDialog::kTransferId));
  EXPECT_EQ(Entries(Item(page, FDeclarationDialog::kGliderTypeId)), (std::vector<std::string>{"ASW20", "Ka8", "LS4"}));
  EXPECT_EQ(Entries(Item(page, FDeclarationDialog::kGliderNumberId)), (std::vector<std::string>{"D-123", "G-ABC"}))
      << "type summaries carry no number";
  platform::testing::ProcessPendingMessages();
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(main_.m_hWnd, std::string(folder) + "/recorder_declaration.png");

  struct Case {
    int id;
    std::size_t limit;
  };
  // Seventy keys exceed even the largest limit, 64, so each field has to cut: the competition id
  // keeps "www". Clearing first matters, because text already present uses up the limit; "XY"
  // would leave room for one key.
  for (const Case& c : {Case{FDeclarationDialog::kPilotId, 64}, Case{FDeclarationDialog::kGliderTypeId, 12},
                        Case{FDeclarationDialog::kGliderNumberId, 7}, Case{FDeclarationDialog::kClassId, 12},
                        Case{FDeclarationDialog::kCompetitionId, 3}}) {
    HWND item = Item(page, c.id);
    Clear(item);
    Type(item, std::string(70, 'w'));
    EXPECT_EQ(Text(item), std::string(c.limit, 'w')) << c.id;
  }
}

TEST_F(RecorderDeclarationPage, PickingFromAListAloneOffersNoTransferTypingDoes) {
  UseLogbook();
  FDeclarationDialog* page = OpenPage();
  ASSERT_NE(page, nullptr);
  HWND type = Item(page, FDeclarationDialog::kGliderTypeId);
  ::SendMessage(type, CB_SETCURSEL, 0, 0);
  // CB_SETCURSEL sends no CBN_SELCHANGE to the parent, so the test sends it as a user's pick
  // would. Index 0 is "ASW20", the type expected in the written declaration below.
  page->SendMessage(WM_COMMAND, MAKEWPARAM(FDeclarationDialog::kGliderTypeId, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(type));
  EXPECT_FALSE(Enabled(page, FDeclarationDialog::kTransferId));
  HWND number = Item(page, FDeclarationDialog::kGliderNumberId);
  // Emptying the combo box by program is not typing either; only the key that follows enables the
  // button.
  Clear(number);
  EXPECT_FALSE(Enabled(page, FDeclarationDialog::kTransferId));
  Type(number, "N");
  EXPECT_TRUE(Enabled(page, FDeclarationDialog::kTransferId));
  Type(number, "1X");

  Click(page, FDeclarationDialog::kTransferId);
  EXPECT_EQ(LastBox(), "I1730  Transfer of declaration to external device completed");
  EXPECT_TRUE(Enabled(page, FDeclarationDialog::kTransferId)) << "stays offered";
  const VolksloggerSimulator::Declaration written = recorder_.GetDeclaration();
  EXPECT_EQ(written.pilot, "A. Pilot");
  // The picked type is sent too, although picking alone did not offer the transfer.
  EXPECT_EQ(written.gliderType, "ASW20");
  EXPECT_EQ(written.gliderId, "N1X") << "as typed, though not in the logbook";
  EXPECT_EQ(written.competitionClass, "Club");
  EXPECT_EQ(written.competitionId, "XY");
  EXPECT_EQ(written.homeName, "Lasham");
  EXPECT_EQ(written.homeLatitude, 51.1875f);
  EXPECT_EQ(written.homeLongitude, -1.03125f);
  // A new window reads it back.
  FDeclarationDialog* again = OpenPage();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Text(Item(again, FDeclarationDialog::kGliderNumberId)), "N1X");
}

TEST_F(RecorderDeclarationPage, BrowsingSetsTheHomeAndCancellingKeepsIt) {
  UseChartWaypoints({{"Didcot", "DID", "T", ""}, {"Nympsfield", "NYM", "A", ""}});
  FDeclarationDialog* page = OpenPage();
  ASSERT_NE(page, nullptr);
  // Rows count from 0, so 1 is Nympsfield.
  BrowseTo(1);
  Click(page, FDeclarationDialog::kBrowseId);
  EXPECT_EQ(page->GetHome().GetName(), "Nympsfield");
  EXPECT_EQ(Text(Item(page, FDeclarationDialog::kHomeNameId)), "Nympsfield");
  EXPECT_TRUE(Enabled(page, FDeclarationDialog::kTransferId));

  BrowseTo(-1);
  Click(page, FDeclarationDialog::kBrowseId);
  EXPECT_EQ(page->GetHome().GetName(), "Nympsfield");
  BrowseTo(0);
  Click(page, FDeclarationDialog::kBrowseId);
  EXPECT_EQ(page->GetHome().GetName(), "Didcot");

  Click(page, FDeclarationDialog::kTransferId);
  EXPECT_EQ(recorder_.GetDeclaration().homeName, "Didcot");
  // Didcot's latitude differs from Lasham's 51.1875, so replacing only the home's name would fail
  // here.
  EXPECT_EQ(recorder_.GetDeclaration().homeLatitude, 52.01f);
}

TEST_F(RecorderDeclarationPage, AfterAFailedReadNothingIsWrittenWithoutAHome) {
  // Set before OpenPage, because the page reads the declaration while it opens.
  recorder_.FailCall("ReadFlightInfo", 5);
  FDeclarationDialog* page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Boxes(), std::vector<std::string>{
                         "E0630  DLL error - unexpected return code '5' from DLL function: 'ReadFlightInfo'"});
  EXPECT_EQ(Text(Item(page, FDeclarationDialog::kPilotId)), "");
  EXPECT_TRUE(page->GetHome().IsUndefined());
  Type(Item(page, FDeclarationDialog::kPilotId), "B. Pilot");
  Type(Item(page, FDeclarationDialog::kGliderTypeId), "Duo");
  EXPECT_FALSE(Enabled(page, FDeclarationDialog::kTransferId)) << "no home to declare";

  // The disabled button guards only the page, so the recorder is called directly with a
  // declaration that has a pilot but no home. It must refuse by itself.
  FDeclaration declaration;
  declaration.SetField("Pilot", "B. Pilot");
  EXPECT_FALSE(ViewOf(frame_)->GetRecorder()->WriteDeclaration(declaration));
  const std::vector<std::string> calls = recorder_.Calls();
  // Neither the declaration's own write nor the final send may have been called.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "WriteFlightInfo"), 0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "WriteDBAndDeclaration"), 0);
}
