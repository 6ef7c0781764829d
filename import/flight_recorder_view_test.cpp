// The recorder window in an MDI main frame: connecting through the real library to a simulated
// recorder, the tabs, the document's hints, the flights page and its downloads.
#include "import/flight_recorder_view.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/main_frame.h"
#include "foundation/window_helpers.h"
#include "import/flight_recorder_frame.h"
#include "import/fr_flights_dialog.h"
#include "import/recorder_import_target.h"
#include "import/volkslogger_test_support.h"
#include "messages/private_messages.h"
#include "platform/mfc/doc_template.h"
#include "platform/mfc/document.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/list_view.h"
#include "platform/win/system_metrics.h"
#include "platform/win/tab_control.h"

using platform::testing::VolksloggerSimulator;

namespace {

// The flight document as the page sees it: it records the imports asked of it and answers them
// from a script.
class ImportingDocument : public CDocument, public FRecorderImportTarget {
 public:
  // Notes the request and answers with the next scripted result, taken from the front. When the
  // script is used up the answer is 0, so a test scripts just the results it cares about.
  int RunImport(const CString& path, int mode) override {
    imports.emplace_back(path.str(), mode);
    if (results.empty()) return 0;
    const int result = results.front();
    results.erase(results.begin());
    return result;
  }
  // The hint is a small number carried in a pointer, so it is stored as an integer and must not be
  // dereferenced.
  void CloseContents(CObject* hintObject) override { closes.push_back(reinterpret_cast<INT_PTR>(hintObject)); }

  std::vector<std::pair<std::string, int>> imports;
  std::vector<int> results;
  std::vector<INT_PTR> closes;
};

// Puts a real main frame, a scripted document and the simulated recorder together. A test adds its
// flights to recorder_ before Open, because the window reads them when it connects.
class RecorderWindow : public RecorderTest {
 protected:
  void SetUp() override {
    RecorderTest::SetUp();
    InstallLibrary();
    // The application's main window is switched to this frame for the test; TearDown gives it back
    // to the base fixture's frame.
    AfxGetApp()->m_pMainWnd = &main_;
    ASSERT_TRUE(main_.LoadFrame(257, WS_OVERLAPPEDWINDOW));
    main_.MoveWindow(0, 0, 1000, 750);
    main_.ShowWindow(SW_SHOW);
    document_.SetTitle("Flight1");
    // The document is a member of the fixture, so closing its last window must not delete it.
    document_.m_bAutoDelete = FALSE;
    // The default answers are Yes to the import question and OK to any other box. Tests that need
    // a refusal replace this handler.
    platform::testing::AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox& box) {
      return box.text.rfind("Q1720", 0) == 0 ? IDYES : IDOK;
    });
  }
  void TearDown() override {
    // Destroying the main frame takes any recorder window still open with it, while the document
    // and simulator those windows use still exist.
    main_.DestroyWindow();
    AfxGetApp()->m_pMainWnd = frame_.get();
    platform::testing::ProcessPendingMessages();
  }
  // A recorder window on the document, as File > Device > Volkslogger opens one.
  FFlightRecorderFrame* Open() {
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(FFlightRecorderView);
    context.m_pCurrentDoc = &document_;
    auto* frame = new FFlightRecorderFrame;
    // The frame deletes itself when its window is destroyed. After a close the returned pointer is
    // dangling, which is why tests ask IsWindow about the saved handle instead.
    frame->m_bAutoDelete = TRUE;  // as the document template makes it
    if (!frame->LoadFrame(257, WS_CHILD, &main_, &context)) return nullptr;
    // Saved before the initial update, so that a message box raised while connecting can already
    // be related to its window. A second Open overwrites it.
    opened_ = frame->m_hWnd;
    frame->InitialUpdateFrame(&document_, TRUE);
    return frame;
  }
  static FFlightRecorderView* ViewOf(FFlightRecorderFrame* frame) {
    // FromHandlePermanent gives back the object that was created for the window and makes no
    // temporary wrapper, so the cast can find the real view class.
    return dynamic_cast<FFlightRecorderView*>(CWnd::FromHandlePermanent(::GetDlgItem(frame->m_hWnd, AFX_IDW_PANE_FIRST)));
  }
  static FFRFlightsDialog* FlightsOf(FFlightRecorderFrame* frame) {
    return dynamic_cast<FFRFlightsDialog*>(ViewOf(frame)->GetPage(FFlightRecorderTabs::kFlightsPage));
  }
  static std::vector<std::string> FileNames(FFRFlightsDialog* page) {
    std::vector<std::string> names;
    for (int row = 0; row < page->GetList().GetItemCount(); ++row)
      names.push_back(page->GetList().GetCellText(row, "File Name").str());
    return names;
  }
  static void Select(FFRFlightsDialog* page, std::initializer_list<int> rows) {
    // Adds to the selection; rows selected earlier stay selected.
    for (int row : rows) page->GetList().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  }
  static bool TransferEnabled(FFRFlightsDialog* page) { return ::IsWindowEnabled(::GetDlgItem(page->m_hWnd, 1196)); }
  static std::string Caption(CWnd* frame) { return GetWindowTextOrEmpty(frame->m_hWnd).str(); }
  void AddFlights(int count, int fixes = 10) {
    // Two flights fall on each day: six give 07/01, 07/01, 07/02, 07/02, 07/03, 07/03, and so row
    // 5 becomes 773azzz2.igc. The day is built from a single digit, which holds up to 18 flights.
    for (int i = 0; i < count; ++i) recorder_.AddFlight(Flight(46655, "07/0" + std::to_string(1 + i / 2) + "/17 10:00:00", fixes));
  }
  std::vector<std::string> Questions() const {
    std::vector<std::string> questions;
    for (const std::string& text : Boxes())
      if (text.rfind("Q1720", 0) == 0) questions.push_back(text);
    return questions;
  }

  FMainFrame main_;
  ImportingDocument document_;
  HWND opened_ = nullptr;
};

}  // namespace

TEST_F(RecorderWindow, ConnectingShowsTheFlightsUnderTheirDownloadNames) {
  // 46655 is 36 * 36 * 36 - 1, which is ZZZ in base 36: the serial shown in the caption and inside
  // the file names.
  for (int i = 0; i < 3; ++i) recorder_.AddFlight(Flight(46655, "07/09/17 1" + std::to_string(i) + ":00:00"));
  recorder_.AddFlight(Flight(46655, "07/10/17 09:00:00"));
  FFlightRecorderFrame* frame = Open();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Caption(frame), "Flight1   Volkslogger Serial: ZZZ");
  // The window has a fixed size but can be minimised, which the document's hints and the resumed
  // transfer depend on.
  EXPECT_EQ(frame->GetStyle() & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0u);
  EXPECT_NE(frame->GetStyle() & WS_MINIMIZEBOX, 0u);

  // Fitted to the form and centred on the MDI client.
  RECT placedFrame;
  frame->GetWindowRect(&placedFrame);
  ::MapWindowPoints(nullptr, main_.m_hWndMDIClient, reinterpret_cast<POINT*>(&placedFrame), 2);
  RECT client;
  ::GetClientRect(main_.m_hWndMDIClient, &client);
  // In a centred window left plus right equals the client width. The tolerance of 1 covers an odd
  // remainder: 601 wide in 1000 lies from 199 to 800, which adds up to 999.
  EXPECT_NEAR(placedFrame.left + placedFrame.right, client.right, 1);
  EXPECT_NEAR(placedFrame.top + placedFrame.bottom, client.bottom, 1);

  FFlightRecorderView* view = ViewOf(frame);
  HWND tabs = view->GetTabs().m_hWnd;
  ASSERT_EQ(SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0), 4);
  const char* const captions[] = {"Flights", "Waypoints", "Task", "Declaration"};
  for (int i = 0; i < 4; ++i) {
    char text[32] = {};
    TCITEM item;
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ASSERT_TRUE(SendMessage(tabs, TCM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(text, captions[i]);
    // Each tab carries its page number as data, and this number rather than the position selects
    // the page.
    EXPECT_EQ(item.lParam, i);
  }

  FFRFlightsDialog* page = FlightsOf(frame);
  ASSERT_NE(page, nullptr);
  // The name starts with the last digit of the year, the month and the day, with 10 written as a,
  // and ends with a counter within the day. The flight of the tenth is therefore 77a... and starts
  // again at 1.
  EXPECT_EQ(FileNames(page), (std::vector<std::string>{"779azzz1.igc", "779azzz2.igc", "779azzz3.igc", "77aazzz1.igc"}));
  // The recorder gives the month first, 07/09/17; the list shows the day first.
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
  // Lets the waiting paint messages run, or the snapshot below could show an unpainted window.
  platform::testing::ProcessPendingMessages();
  // The picture is written just when the variable names a folder; the checks do not depend on it.
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(main_.m_hWnd, std::string(folder) + "/recorder_window.png");
  const platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(main_.m_hWnd);
  RECT list;
  ::GetWindowRect(::GetDlgItem(page->m_hWnd, 1194), &list);
  ::MapWindowPoints(nullptr, main_.m_hWnd, reinterpret_cast<POINT*>(&list), 2);
  EXPECT_EQ(shot.At(list.right - 10, list.bottom - 10), ::GetSysColor(COLOR_WINDOW)) << "the list over the tab body";

  frame->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
  platform::testing::ProcessPendingMessages();
  EXPECT_FALSE(::IsWindow(opened_));
  // Closing the last window ends the connection, so the library's Close is the final call the
  // recorder sees.
  EXPECT_EQ(recorder_.Calls().back(), "Close");
}

TEST_F(RecorderWindow, ARecorderWithoutFlightsConnectsWithAnEmptyList) {
  FFlightRecorderFrame* frame = Open();
  ASSERT_NE(frame, nullptr);
  // The serial is known from the flights, so without one the caption stays blank after the label.
  EXPECT_EQ(Caption(frame), "Flight1   Volkslogger Serial:");
  FFRFlightsDialog* page = FlightsOf(frame);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetList().GetItemCount(), 0);
  EXPECT_FALSE(TransferEnabled(page));
  // Called directly because the disabled button could not be clicked; it has to return before the
  // folder browser opens.
  page->OnTransfer();  // nothing selected: nothing happens
  EXPECT_TRUE(platform::testing::ShownFolderBrowsers().empty());
}

TEST_F(RecorderWindow, AFailedConnectionClosesTheWindowAfterItsOneMessage) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* message;
  };
  // Kept outside the loop so that the second port's device still exists when the window opens.
  std::unique_ptr<VolksloggerSimulator> second;
  const Case cases[] = {
      {"no port", [&] { MapPorts({}); }, "E0891  Connection error - there are no serial ports"},
      {"port dialog cancelled",
       [&] {
         second = std::make_unique<VolksloggerSimulator>();
         MapPorts({{3, &recorder_.DevicePath()}, {4, &second->DevicePath()}});
       },
       "I0210  Volkslogger command cancelled"},
      {"no library", [&] { std::filesystem::remove(dir_.File("libvldown.so")); },
       "E0600  DLL error - unable to load DLL: 'vldown.dll'\n\nCommand aborted"},
  };
  // The cases build on each other: the two ports mapped by the second are still there in the
  // third, where the missing library is nevertheless what gets reported.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    // Without this, the first box found below would belong to the preceding case.
    platform::testing::ForgetShownMessageBoxes();
    std::string captionAtMessage;
    platform::testing::AnswerMessageBoxesWith([&](const platform::testing::ShownMessageBox&) {
      // Keeps the caption at the first message: the window is still open then and has its
      // unconnected title, without a serial.
      if (captionAtMessage.empty()) captionAtMessage = GetWindowTextOrEmpty(opened_).str();
      return IDOK;
    });
    FFlightRecorderFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // The close may still be waiting in the queue, so the messages are run before the window is
    // tested.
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
  // Hints 27 and 31 both minimise; 28 undoes the first and 51 the second.
  for (LPARAM hint : {27, 31}) {
    view->OnUpdate(nullptr, hint, nullptr);
    EXPECT_TRUE(frame->IsIconic()) << hint;
    view->OnUpdate(nullptr, hint == 27 ? 28 : 51, nullptr);
    EXPECT_FALSE(frame->IsIconic()) << hint;
  }
  // Hints meant for other windows must leave this one alone.
  view->OnUpdate(nullptr, 2, nullptr);
  view->OnUpdate(nullptr, 48, nullptr);
  EXPECT_FALSE(frame->IsIconic());

  // The tab's data, not its place, picks the page: the flights page hides for tab 2's "Task".
  view->GetTabs().SetCurSel(2);
  // Selecting a tab by message sends no change notification, so the test sends the one a user's
  // click would cause.
  NMHDR change{view->GetTabs().m_hWnd, 1197, TCN_SELCHANGE};
  view->SendMessage(WM_NOTIFY, 1197, reinterpret_cast<LPARAM>(&change));
  EXPECT_FALSE(page->IsWindowVisible());
  view->GetTabs().SetCurSel(0);
  view->SendMessage(WM_NOTIFY, 1197, reinterpret_cast<LPARAM>(&change));
  EXPECT_TRUE(page->IsWindowVisible());
  // The same page object serves for the life of the window, so its list, selection and pending row
  // survive a change of tab.
  EXPECT_EQ(FlightsOf(frame), page) << "made once";

  // The page's Close closes the window.
  page->SendMessage(WM_COMMAND, 9001, reinterpret_cast<LPARAM>(::GetDlgItem(page->m_hWnd, 9001)));
  platform::testing::ProcessPendingMessages();
  EXPECT_FALSE(::IsWindow(opened_));
}

TEST_F(RecorderWindow, TwoWindowsEachLoadAndFreeTheLibrary) {
  AddFlights(1);
  FFlightRecorderFrame* first = Open();
  // Open replaces opened_, so the first handle is kept for the check after its window closes.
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
  // The connection is shared: closing one window must not send Close while another still uses it.
  // The call comes after the second window goes.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Close"), 0);
  EXPECT_TRUE(Boxes().empty());
  second->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
  platform::testing::ProcessPendingMessages();
  EXPECT_EQ(recorder_.Calls().back(), "Close");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(RecorderWindow, ATransferAsksAfterEachFlightAndResumesWhenTheWindowIsRestored) {
  AddFlights(6);
  const std::string folder = dir_.File("My Flights");
  std::filesystem::create_directories(folder);
  FFlightRecorderFrame* frame = Open();
  ASSERT_NE(frame, nullptr);
  FFRFlightsDialog* page = FlightsOf(frame);
  Select(page, {2, 5});

  // Cancelling the folder browser: nothing downloaded, nothing pending.
  platform::testing::CancelNextFolderBrowser();
  page->OnTransfer();
  // 0 means that nothing is pending; a waiting row is held as its index plus one.
  EXPECT_EQ(page->GetPendingRow(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  ASSERT_EQ(platform::testing::ShownFolderBrowsers().size(), 1u);
  EXPECT_EQ(platform::testing::ShownFolderBrowsers()[0].title, "Select folder for transfer");

  // Row 2 is downloaded and imported to be viewed: the run stops with row 5 pending.
  document_.results = {FRecorderImportTarget::kImportViewed};
  platform::testing::ChooseFolder(folder);
  page->OnTransfer();
  const std::string row2 = folder + "/772azzz1.igc";
  ASSERT_EQ(document_.imports.size(), 1u);
  // The import mode is 2 while further selected flights wait and 0 for the last one, as the second
  // import below shows.
  EXPECT_EQ(document_.imports[0], std::make_pair(row2, 2));
  EXPECT_TRUE(std::filesystem::exists(row2));
  EXPECT_EQ(Questions(), std::vector<std::string>{
                             "Q1720 Flight number 2 (772azzz1.igc) transfered into your flight folder.\n\n"
                             "Do you want to import into Skorvelan?"});
  // Row 5 is held as 6. Row 2 has been deselected since its transfer finished, which leaves one
  // row selected.
  EXPECT_EQ(page->GetPendingRow(), 6);
  EXPECT_EQ(page->GetList().GetSelectedCount(), 1u);

  // Restored with another tab selected: nothing goes on.
  FFlightRecorderView* view = ViewOf(frame);
  view->OnUpdate(nullptr, 31, nullptr);
  // The transfer goes on just when the flights tab is showing, so restoring the window on tab 3
  // must leave the pending row untouched.
  view->GetTabs().SetCurSel(3);
  frame->SendMessage(WM_SYSCOMMAND, SC_RESTORE);
  platform::testing::ProcessPendingMessages();
  EXPECT_EQ(document_.imports.size(), 1u);
  EXPECT_EQ(page->GetPendingRow(), 6);
  view->GetTabs().SetCurSel(0);

  // The document minimises the window (hint 31); restoring it goes on with row 5.
  view->OnUpdate(nullptr, 31, nullptr);
  EXPECT_TRUE(frame->IsIconic());
  frame->SendMessage(WM_SYSCOMMAND, SC_RESTORE);
  platform::testing::ProcessPendingMessages();
  // The restore continues into the same folder without a new folder browser. The script is empty
  // by now, so this import returns 0.
  ASSERT_EQ(document_.imports.size(), 2u);
  EXPECT_EQ(document_.imports[1], std::make_pair(folder + "/773azzz2.igc", 0));
  // With the last row done, nothing is pending or selected, and the transfer button is disabled
  // again.
  EXPECT_EQ(page->GetPendingRow(), 0);
  EXPECT_EQ(page->GetList().GetSelectedCount(), 0u);
  EXPECT_EQ(Questions().size(), 2u);
  EXPECT_NE(Questions()[1].find("Flight number 5 (773azzz2.igc)"), std::string::npos);
  EXPECT_FALSE(TransferEnabled(page));
}

TEST_F(RecorderWindow, TheFlightFollowingAnImportClosesTheDocumentsFlightsAndANoKeepsTheFile) {
  AddFlights(3);
  const std::string folder = dir_.File("flights");
  std::filesystem::create_directories(folder);
  FFlightRecorderFrame* frame = Open();
  FFRFlightsDialog* page = FlightsOf(frame);
  Select(page, {0, 1, 2});
  ::SendMessage(::GetDlgItem(page->m_hWnd, 1293), BM_SETCHECK, BST_CHECKED, 0);
  // The first result lets the run go on at once, where the viewed result in the test above stops
  // it. The declined flight uses up no result, so the 0 answers the third flight.
  document_.results = {FRecorderImportTarget::kImportNext, 0};
  int questions = 0;
  platform::testing::AnswerMessageBoxesWith([&](const platform::testing::ShownMessageBox& box) {
    if (box.text.rfind("Q1720", 0) != 0) return IDOK;
    return ++questions == 2 ? IDNO : IDYES;
  });
  platform::testing::ChooseFolder(folder);
  page->OnTransfer();
  ASSERT_EQ(document_.imports.size(), 2u);
  EXPECT_EQ(document_.imports[0].second, 2);
  EXPECT_EQ(document_.imports[1], std::make_pair(folder + "/772azzz1.igc", 0));
  // Three flights and two imports give a single close: nothing was imported before the first
  // flight, and nothing follows the last.
  EXPECT_EQ(document_.closes, std::vector<INT_PTR>{1});
  EXPECT_TRUE(std::filesystem::exists(folder + "/771azzz2.igc")) << "declined, and kept";
  EXPECT_EQ(Value("VOLKSLOGGER", "Secure"), "1");
  // Opened as binary so that the line ends are compared byte for byte with the simulator's secure
  // text.
  std::ifstream file(folder + "/771azzz1.igc", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_EQ(text.str(), recorder_.IgcText(0, true)) << "the secure download";
}

TEST_F(RecorderWindow, AFailedDownloadEndsTheRunWithTheRestStillPending) {
  AddFlights(6);
  FFlightRecorderFrame* frame = Open();
  FFRFlightsDialog* page = FlightsOf(frame);
  Select(page, {2, 4, 5});
  recorder_.FailCall("ReadIgcfile", 12);
  platform::testing::ChooseFolder(dir_.Path());
  page->OnTransfer();
  EXPECT_EQ(LastBox(), "E0630  DLL error - unexpected return code '12' from DLL function: 'ReadIgcfile'");
  EXPECT_TRUE(document_.imports.empty());
  EXPECT_TRUE(Questions().empty());
  // 5 stands for row 4, not for the failed row 2: the row to follow is noted before the download
  // starts.
  EXPECT_EQ(page->GetPendingRow(), 5);
  // A row is deselected after its transfer succeeds, so the failed one stays selected with the
  // others and the button remains usable for another try.
  EXPECT_EQ(page->GetList().GetSelectedCount(), 3u);
  EXPECT_TRUE(TransferEnabled(page));
}

// Names that would repeat (a counter past the digit table, headers that failed) stay apart.
TEST_F(RecorderTest, RepeatedFlightNamesGetASuffixAndFailedHeadersZeroDates) {
  // 37 headers share one date and serial; the last is left empty, like one that could not be read.
  std::vector<FStringMap> headers(38);
  for (int i = 0; i < 37; ++i) {
    headers[static_cast<std::size_t>(i)].Store("Date", "09/07/17");
    headers[static_cast<std::size_t>(i)].Store("Serial Number", "XYZ");
  }
  NameRecorderFlights(headers);
  EXPECT_EQ(headers[0].GetValue("File Name").str(), "779axyz1.igc");
  // The counter runs 1 to 9 and then a to z, which makes 35 values. Index 9 is the tenth flight
  // and gets a, index 34 gets z, and from index 35 on the z name is repeated with -2, -3 and so
  // on.
  EXPECT_EQ(headers[9].GetValue("File Name").str(), "779axyza.igc");
  EXPECT_EQ(headers[34].GetValue("File Name").str(), "779axyzz.igc");
  EXPECT_EQ(headers[35].GetValue("File Name").str(), "779axyzz-2.igc");
  EXPECT_EQ(headers[36].GetValue("File Name").str(), "779axyzz-3.igc");
  EXPECT_EQ(headers[37].GetValue("File Name").str(), "000a0.igc") << "the failed header counts for no date";
}
