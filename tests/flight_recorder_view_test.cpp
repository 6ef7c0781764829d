// The recorder window in an MDI main frame: connecting through the real library to a simulated
// recorder, the tabs, the document's hints, the flights page and its downloads.
#include "import_ui/flight_recorder_view.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/document_test_support.h"
#include "app/skorvelan_app.h"
#include "app/skorvelan_doc.h"
#include "charts/flight_chart_manager.h"
#include "flight/flight.h"
#include "flight/flight_list.h"
#include "foundation/profile_map.h"
#include "import_ui/flight_recorder_frame.h"
#include "import_ui/fr_flights_dialog.h"
#include "import/import_dialogs.h"
#include "import/volkslogger_test_support.h"
#include "messages/private_messages.h"
#include "graphics/test_application.h"
#include "platform/mfc/doc_template.h"
#include "platform/mfc/document.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/program_folder.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/list_view.h"
#include "platform/win/message_box.h"
#include "platform/win/system_metrics.h"
#include "platform/win/tab_control.h"
#include "shell/main_frame.h"
#include "shell/skorvelan_dictionary.h"
#include "tests/recorder_window_test_support.h"
#include "ui/window_helpers.h"

using platform::testing::VolksloggerSimulator;
using recorder_testing::Flight;

namespace {

// Adds to the shared recorder fixture only a reading of the document's current flight. The tests
// get a window from Open(), reach its view and flights page through ViewOf() and FlightsOf(), and
// look at opened_ once the window may be gone.
class RecorderWindow : public recorder_testing::RecorderWindowTest {
 protected:
  // The current flight's fixes; -1 when no flight is open.
  LONG CurrentFixes() const {
    // A flight with no fixes would count 0, so -1 keeps "nothing was opened" apart from an empty
    // flight.
    CFlight* flight = document_.GetCurrentFlight();
    return flight ? static_cast<LONG>(flight->CountRecords()) : -1;
  }
};

}  // namespace

TEST_F(RecorderWindow, ConnectingShowsTheFlightsUnderTheirDownloadNames) {
  // The dates go in month first: 07/09/17 is 9 July, which the list shows as 09/07/17. The hours
  // are 10, 11 and 12, so row 1 starts at 11:00:00.
  for (int i = 0; i < 3; ++i) recorder_.AddFlight(Flight(46655, "07/09/17 1" + std::to_string(i) + ":00:00"));
  recorder_.AddFlight(Flight(46655, "07/10/17 09:00:00"));
  FFlightRecorderFrame* frame = Open();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Caption(frame), "Flight1   Volkslogger Serial: ZZZ");
  EXPECT_EQ(frame->GetStyle() & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0u);
  EXPECT_NE(frame->GetStyle() & WS_MINIMIZEBOX, 0u);

  // Fitted to the form and centred on the MDI client.
  RECT placedFrame;
  frame->GetWindowRect(&placedFrame);
  ::MapWindowPoints(nullptr, main_.m_hWndMDIClient, reinterpret_cast<POINT*>(&placedFrame), 2);
  RECT client;
  ::GetClientRect(main_.m_hWndMDIClient, &client);
  // The client rectangle starts at 0,0, so its right edge is its width. A window centred in it has
  // left + right equal to that width, and the pixel of tolerance takes up the rounding of an odd
  // difference. The next line does the same for the height.
  EXPECT_NEAR(placedFrame.left + placedFrame.right, client.right, 1);
  EXPECT_NEAR(placedFrame.top + placedFrame.bottom, client.bottom, 1);

  FFlightRecorderView* view = ViewOf(frame);
  HWND tabs = view->GetTabs().m_hWnd;
  ASSERT_EQ(SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0), 4);
  const char* const captions[] = {"Flights", "Waypoints", "Task", "Declaration"};
  for (int i = 0; i < 4; ++i) {
    char text[32] = {};
    TCITEM item;
    // TCIF_PARAM asks for the item's data as well as its text. The data must equal the index here,
    // because it is what picks the page when a tab is chosen.
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ASSERT_TRUE(SendMessage(tabs, TCM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(text, captions[i]);
    EXPECT_EQ(item.lParam, i);
  }

  FFRFlightsDialog* page = FlightsOf(frame);
  ASSERT_NE(page, nullptr);
  // The name holds the last digit of the year, the month, the day and, after the serial, a counter
  // within the day. Day 10 is written as the letter a, and its counter starts at 1 again.
  EXPECT_EQ(FileNames(page), (std::vector<std::string>{"779azzz1.igc", "779azzz2.igc", "779azzz3.igc", "77aazzz1.igc"}));
  EXPECT_EQ(page->GetList().GetCellText(0, "Date").str(), "09/07/17");
  EXPECT_EQ(page->GetList().GetCellText(1, "Start Time").str(), "11:00:00");
  EXPECT_EQ(page->GetList().GetCellText(0, "Duration").str(), "1:02:05");
  EXPECT_FALSE(TransferEnabled(page));
  Select(page, {1});
  EXPECT_TRUE(TransferEnabled(page));

  // The page lies inside the tab strip, over the area the hidden statics bound.
  const FRect area = view->GetPageRect();
  RECT placed;
  ::GetWindowRect(page->m_hWnd, &placed);
  ::MapWindowPoints(nullptr, view->m_hWnd, reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(placed.left, area.left);
  EXPECT_EQ(placed.bottom, area.bottom);
  platform::testing::ProcessPendingMessages();
  // The picture is written only when the variable names a folder, for looking at by eye. The
  // expectations do not depend on it.
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(main_.m_hWnd, std::string(folder) + "/recorder_window.png");
  const platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(main_.m_hWnd);
  RECT list;
  ::GetWindowRect(::GetDlgItem(page->m_hWnd, 1194), &list);
  ::MapWindowPoints(nullptr, main_.m_hWnd, reinterpret_cast<POINT*>(&list), 2);
  // A point ten pixels in from the list's lower right corner must have the list's own background.
  // If the tab control painted over the page, the colour there would be that of the tab body.
  EXPECT_EQ(shot.At(list.right - 10, list.bottom - 10), ::GetSysColor(COLOR_WINDOW)) << "the list over the tab body";

  frame->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
  platform::testing::ProcessPendingMessages();
  // The saved handle is tested and not the frame pointer, because the frame object may be gone
  // once its window is destroyed.
  EXPECT_FALSE(::IsWindow(opened_));
  EXPECT_EQ(recorder_.Calls().back(), "Close");
}

TEST_F(RecorderWindow, ARecorderWithoutFlightsConnectsWithAnEmptyList) {
  FFlightRecorderFrame* frame = Open();
  ASSERT_NE(frame, nullptr);
  // Without a flight there is no serial number to show, so the caption ends after the label, where
  // the test with flights finds ZZZ.
  EXPECT_EQ(Caption(frame), "Flight1   Volkslogger Serial:");
  FFRFlightsDialog* page = FlightsOf(frame);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetList().GetItemCount(), 0);
  EXPECT_FALSE(TransferEnabled(page));
  page->OnTransfer();  // nothing selected: nothing happens
  EXPECT_TRUE(platform::testing::ShownFolderBrowsers().empty());
}

TEST_F(RecorderWindow, AFailedConnectionClosesTheWindowAfterItsOneMessage) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* message;
  };
  // Declared outside the lambda that creates it, so that the second simulated port still exists
  // when Open() runs after arrange() has returned.
  std::unique_ptr<VolksloggerSimulator> second;
  // The cases run in this order on one fixture and their changes add up. Removing the library
  // comes last, since nothing puts it back and no later case could connect.
  const Case cases[] = {
      {"no port", [&] { MapPorts({}); }, "E0891  Connection error - there are no serial ports"},
      {"port dialog cancelled",
       [&] {
         second = std::make_unique<VolksloggerSimulator>();
         MapPorts({{3, &recorder_.DevicePath()}, {4, &second->DevicePath()}});
       },
       "I0210  Volkslogger command cancelled"},
      {"no library", [&] { std::filesystem::remove(programFolder.File("libvldown.so")); },
       "E0600  DLL error - unable to load DLL: 'vldown.dll'\n\nCommand aborted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    platform::testing::ForgetShownMessageBoxes();
    std::string captionAtMessage;
    // The caption is read while the first box is up, which shows that the window still exists at
    // that moment and has its caption from before connecting. Later boxes leave the stored text
    // alone.
    platform::testing::AnswerMessageBoxesWith([&](const platform::testing::ShownMessageBox&) {
      if (captionAtMessage.empty()) captionAtMessage = GetWindowTextOrEmpty(opened_).str();
      return IDOK;
    });
    FFlightRecorderFrame* frame = Open();
    // Open() still hands back a frame when connecting fails. The window has to be gone only after
    // the message queue has been run.
    ASSERT_NE(frame, nullptr);
    platform::testing::ProcessPendingMessages();
    EXPECT_FALSE(::IsWindow(opened_)) << "the window closes";
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().front(), c.message);
    EXPECT_EQ(captionAtMessage, "Flight1 - Volkslogger");
  }
}

TEST_F(RecorderWindow, HintsMinimiseAndRestoreAndTabsSelectByTheirData) {
  AddFlights(2);
  FFlightRecorderFrame* frame = Open();
  ASSERT_NE(frame, nullptr);
  FFlightRecorderView* view = ViewOf(frame);
  FFRFlightsDialog* page = FlightsOf(frame);
  // Each minimising hint is paired with the hint that undoes it: 28 restores after 27, and 51
  // after 31.
  for (LPARAM hint : {27, 31}) {
    view->OnUpdate(nullptr, hint, nullptr);
    EXPECT_TRUE(frame->IsIconic()) << hint;
    view->OnUpdate(nullptr, hint == 27 ? 28 : 51, nullptr);
    EXPECT_FALSE(frame->IsIconic()) << hint;
  }
  // Hints outside those pairs must leave the window's state as it is.
  view->OnUpdate(nullptr, 2, nullptr);
  view->OnUpdate(nullptr, 48, nullptr);
  EXPECT_FALSE(frame->IsIconic());

  // The tab's data, not its place, picks the page: the flights page hides for tab 2's "Task".
  view->GetTabs().SetCurSel(2);
  // TCM_SETCURSEL sends no TCN_SELCHANGE, so the test delivers the notification itself. Without it
  // the view would not learn of the new tab and the page would stay visible.
  NMHDR change{view->GetTabs().m_hWnd, 1197, TCN_SELCHANGE};
  view->SendMessage(WM_NOTIFY, 1197, reinterpret_cast<LPARAM>(&change));
  EXPECT_FALSE(page->IsWindowVisible());
  view->GetTabs().SetCurSel(0);
  view->SendMessage(WM_NOTIFY, 1197, reinterpret_cast<LPARAM>(&change));
  EXPECT_TRUE(page->IsWindowVisible());
  EXPECT_EQ(FlightsOf(frame), page) << "made once";

  // The page's Close closes the window.
  page->SendMessage(WM_COMMAND, 9001, reinterpret_cast<LPARAM>(::GetDlgItem(page->m_hWnd, 9001)));
  platform::testing::ProcessPendingMessages();
  EXPECT_FALSE(::IsWindow(opened_));
}

TEST_F(RecorderWindow, TwoWindowsEachLoadAndFreeTheLibrary) {
  AddFlights(1);
  FFlightRecorderFrame* first = Open();
  // The second Open() stores its own window in opened_, so the first handle is kept here for the
  // check after closing.
  HWND firstWindow = opened_;
  FFlightRecorderFrame* second = Open();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  FVolksloggerDLL* secondRecorder = ViewOf(second)->GetRecorder();
  first->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
  platform::testing::ProcessPendingMessages();
  EXPECT_FALSE(::IsWindow(firstWindow));
  // Still loaded and connected for the second window.
  EXPECT_EQ(secondRecorder->CountFlights(), 1);
  const std::vector<std::string> calls = recorder_.Calls();
  // The whole log is searched, not just its last entry: closing the first window must not have
  // ended the connection at any point. Only closing the second one sends "Close".
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Close"), 0);
  EXPECT_TRUE(Boxes().empty());
  second->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
  platform::testing::ProcessPendingMessages();
  EXPECT_EQ(recorder_.Calls().back(), "Close");
  EXPECT_TRUE(Boxes().empty());
}

// Follows one run through its stop and its resumption. The added flights come in pairs per day, so
// row 2 is the first flight of day 2 (772azzz1.igc) and row 5 the second of day 3 (773azzz2.igc).
TEST_F(RecorderWindow, ATransferAsksAfterEachFlightAndResumesWhenTheWindowIsRestored) {
  AddFlights(6);
  const std::string folder = programFolder.File("My Flights");
  std::filesystem::create_directories(folder);
  FFlightRecorderFrame* frame = Open();
  ASSERT_NE(frame, nullptr);
  FFRFlightsDialog* page = FlightsOf(frame);
  Select(page, {2, 5});

  // Cancelling the folder browser: nothing downloaded, nothing pending.
  platform::testing::CancelNextFolderBrowser();
  page->OnTransfer();
  // The pending row is kept as the row plus one, so that 0 can mean that nothing is pending. Row 5
  // waiting is therefore read as 6 further down.
  EXPECT_EQ(page->GetPendingRow(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  ASSERT_EQ(platform::testing::ShownFolderBrowsers().size(), 1u);
  EXPECT_EQ(platform::testing::ShownFolderBrowsers()[0].title, "Select folder for transfer");

  // Row 2 is downloaded, imported with more to come, and displayed: the run stops with row 5
  // pending, and the document's hint minimises the window.
  AnswerSummaries({FFlightImportCompleted::kDisplay, FFlightImportCompleted::kDisplay});
  platform::testing::ChooseFolder(folder);
  page->OnTransfer();
  EXPECT_TRUE(std::filesystem::exists(folder + "/772azzz1.igc"));
  EXPECT_EQ(CurrentFixes(), 12);
  // The import is told whether more flights follow. Row 5 is still to come, so the first offer is
  // TRUE; the last flight of the run gets FALSE.
  EXPECT_EQ(continueOffered_, std::vector<BOOL>{TRUE});
  EXPECT_EQ(Questions(), std::vector<std::string>{
                             "Q1720 Flight number 2 (772azzz1.igc) transfered into your flight folder.\n\n"
                             "Do you want to import into Skorvelan?"});
  EXPECT_EQ(page->GetPendingRow(), 6);
  // A row loses its selection once its flight has been transferred, which leaves only row 5
  // selected.
  EXPECT_EQ(page->GetList().GetSelectedCount(), 1u);
  platform::testing::ProcessPendingMessages();
  EXPECT_TRUE(frame->IsIconic());

  // Restored with another tab selected: nothing goes on.
  FFlightRecorderView* view = ViewOf(frame);
  // This moves the selection of the tab control without notifying the view, so the flights page is
  // not switched away. Whether the run goes on is thus seen to depend on the selected tab.
  view->GetTabs().SetCurSel(3);
  frame->SendMessage(WM_SYSCOMMAND, SC_RESTORE);
  platform::testing::ProcessPendingMessages();
  EXPECT_FALSE(frame->IsIconic());
  EXPECT_EQ(page->GetPendingRow(), 6);
  view->GetTabs().SetCurSel(0);

  // Restored with the flights: row 5 follows, the last of the run.
  view->OnUpdate(nullptr, 31, nullptr);
  // The hint above has minimised the window again, so this is a real restore. No folder is chosen
  // a second time: the resumed run writes to the one picked when it started.
  frame->SendMessage(WM_SYSCOMMAND, SC_RESTORE);
  platform::testing::ProcessPendingMessages();
  EXPECT_TRUE(std::filesystem::exists(folder + "/773azzz2.igc"));
  EXPECT_EQ(CurrentFixes(), 15);
  EXPECT_EQ(continueOffered_, (std::vector<BOOL>{TRUE, FALSE}));
  EXPECT_EQ(page->GetPendingRow(), 0);
  EXPECT_EQ(page->GetList().GetSelectedCount(), 0u);
  ASSERT_EQ(Questions().size(), 2u);
  EXPECT_NE(Questions()[1].find("Flight number 5 (773azzz2.igc)"), std::string::npos);
  EXPECT_FALSE(TransferEnabled(page));
}

TEST_F(RecorderWindow, ContinuingGoesOnAndADeclinedOrFailedImportKeepsTheFile) {
  AddFlights(3);
  recorder_.AddFlight(recorder_testing::Flight(46655, "07/02/17 11:00:00", 0));  // no fixes
  const std::string folder = programFolder.File("flights");
  std::filesystem::create_directories(folder);
  FFlightRecorderFrame* frame = Open();
  FFRFlightsDialog* page = FlightsOf(frame);
  Select(page, {0, 1, 2, 3});
  ::SendMessage(::GetDlgItem(page->m_hWnd, 1293), BM_SETCHECK, BST_CHECKED, 0);
  // The questions are counted from 1, so the second one, for row 1, is declined. A declined flight
  // shows no summary and uses up none of the answers set below.
  AnswerQuestions([](int n) { return n == 2 ? IDNO : IDYES; });
  // Row 0 goes on to the next flight; row 1 is declined; row 2 is displayed after the run;
  // row 3 holds no fixes and its import fails.
  AnswerSummaries({FFlightImportCompleted::kContinue, FFlightImportCompleted::kContinue, IDCANCEL});
  platform::testing::ChooseFolder(folder);
  page->OnTransfer();
  // One call to OnTransfer asks about all four rows: neither the declined import nor the failed
  // one stops the run, and each file stays in the folder.
  EXPECT_EQ(Questions().size(), 4u);
  EXPECT_NE(Questions()[0].find("Flight number 0 (771azzz1.igc)"), std::string::npos);
  EXPECT_EQ(page->GetPendingRow(), 0);
  for (const char* name : {"771azzz1.igc", "771azzz2.igc", "772azzz1.igc", "772azzz2.igc"})
    EXPECT_TRUE(std::filesystem::exists(folder + "/" + name)) << name;
  // The page's check box is kept in the profile and also decides how the recorder is read, so the
  // bytes of the file are compared with the simulator's secure text.
  EXPECT_EQ(Value("VOLKSLOGGER", "Secure"), "1");
  EXPECT_EQ(messages_testing::ReadBytes(folder + "/771azzz1.igc"), recorder_.IgcText(0, true)) << "the secure download";
}

TEST_F(RecorderWindow, AFailedDownloadEndsTheRunWithTheRestStillPending) {
  AddFlights(6);
  FFlightRecorderFrame* frame = Open();
  FFRFlightsDialog* page = FlightsOf(frame);
  Select(page, {2, 4, 5});
  // Set only after Open(), so that connecting and reading the flight list are not affected and the
  // first download, row 2, meets the error.
  recorder_.FailCall("ReadIgcfile", 12);
  platform::testing::ChooseFolder(programFolder.Path());
  page->OnTransfer();
  EXPECT_EQ(LastBox(), "E0630  DLL error - unexpected return code '12' from DLL function: 'ReadIgcfile'");
  EXPECT_EQ(CurrentFixes(), -1);
  EXPECT_TRUE(Questions().empty());
  // Row 4 plus one: the next row was already noted when the download of row 2 failed. All three
  // rows stay selected, so the transfer can be started again.
  EXPECT_EQ(page->GetPendingRow(), 5);
  EXPECT_EQ(page->GetList().GetSelectedCount(), 3u);
  EXPECT_TRUE(TransferEnabled(page));
}

// Names that would repeat (a counter past the digit table, headers that failed) stay apart.
TEST_F(RecorderTest, RepeatedFlightNamesGetASuffixAndFailedHeadersZeroDates) {
  // The first 37 headers share one date and serial number. The 38th stays empty, as a header that
  // could not be read.
  std::vector<FStringMap> headers(38);
  for (int i = 0; i < 37; ++i) {
    headers[static_cast<std::size_t>(i)].Store("Date", "09/07/17");
    headers[static_cast<std::size_t>(i)].Store("Serial Number", "XYZ");
  }
  NameRecorderFlights(headers);
  // The counter runs 1 to 9 and then a to z: index 0 gives 1, index 9 gives a, and index 34 gives
  // z. From index 35 the name ending in z is used again with a suffix, which starts at -2.
  EXPECT_EQ(headers[0].GetValue("File Name").str(), "779axyz1.igc");
  EXPECT_EQ(headers[9].GetValue("File Name").str(), "779axyza.igc");
  EXPECT_EQ(headers[34].GetValue("File Name").str(), "779axyzz.igc");
  EXPECT_EQ(headers[35].GetValue("File Name").str(), "779axyzz-2.igc");
  EXPECT_EQ(headers[36].GetValue("File Name").str(), "779axyzz-3.igc");
  EXPECT_EQ(headers[37].GetValue("File Name").str(), "000a0.igc") << "the failed header counts for no date";
}
