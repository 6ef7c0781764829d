// The program's start-up and shut-down, started in-process as main starts it.
#include "app/skorvelan_app.h"


#include <filesystem>
#include <fstream>
#include <vector>

#include "app/skorvelan_doc.h"
#include "app/skorvelan_subjects.h"
#include "app/startup_test_support.h"
#include "flight/flight.h"
#include "flight/flight_list.h"
#include "graphics/application_palette.h"
#include "foundation/dictionary.h"
#include "map/master_layers.h"
#include "map/oro_layer.h"
#include "messages/private_messages.h"
#include "messages/trace.h"
#include "platform/core/exception.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/mfc/exceptions.h"
#include "platform/mfc/mdi_frame_wnd.h"
#include "platform/mfc/view.h"
#include "platform/sys/recent_file_list.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/lock_in_other_process.h"
#include "platform/testing/modal_script.h"
#include "platform/win/command_ids.h"
#include "platform/win/message_box.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window.h"
#include "platform/win/window_messages.h"
#include "shell/map_wnd.h"
#include "shell/master_view.h"

using platform::testing::ShownMessageBoxes;
using startup_test::StartUp;

// SKORVELAN_SOURCE_DIR is a string literal from the build, joined to the rest at compile time, so
// the path leads into the source tree.
std::string startup_test::ControlFilePath() { return SKORVELAN_SOURCE_DIR "/data/control.bin"; }

namespace {

// InitInstance sends one string to both the log and the message box, so this text serves to check
// either.
const char* const kIncomplete = "E0002  Initialisation incomplete\nSome functions may be unavailable";

}  // namespace

// A complete start with a logbook and no stored placements. The checks then follow what OnFileNew
// made, from the main frame to its active child, that child's view and the view's document.
TEST_F(StartUp, LogsEachStepInOrderAndLeavesOneDocumentWithItsMapFrameAndMasterView) {
  // Comes before Start, which reads its options from the profile.
  WriteProfile();
  ASSERT_TRUE(Start());
  // The document's own I0040 and I0050 must fall between the frame being displayed and I0060,
  // which InitInstance logs after OnFileNew.
  EXPECT_TRUE(LoggedInOrder({"I0000  Control File Loaded", "I0010  Mainframe Loaded", "I0020  Application Colours Set",
                             "I0030  Mainframe Displayed", "I0040  Document Constructed", "I0050  Document Initialized",
                             "I0060  Document Opened", "I0070  Dictionary Constructed",
                             "I0071  Logbook loaded - '" + logbookPath_ + "'", "I0090  Document Loading Data",
                             "I0095  Document Load Completed"}));
  ASSERT_NE(app_->GetLogbook(), nullptr);
  EXPECT_EQ(app_->GetStartupFailures() & FSkorvelanApp::kLogbookNotLoaded, 0u);
  EXPECT_NE(app_->GetDictionary(), nullptr);

  // The cast gives null for a frame of another class, so the assertion ends the test before the
  // pointer is used.
  auto* frame = dynamic_cast<CMDIFrameWnd*>(app_->m_pMainWnd);
  ASSERT_NE(frame, nullptr);
  CMDIChildWnd* child = frame->MDIGetActive();
  ASSERT_NE(dynamic_cast<CMapWnd*>(child), nullptr);
  EXPECT_EQ(child->SendMessage(WM_QUERY_FRAME_KIND, 0, 0), 0);
  auto* document = dynamic_cast<FSkorvelanDoc*>(app_->GetActiveDocument());
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(GetSkorvelanDoc(), document);
  CView* view = child->GetActiveView();
  ASSERT_NE(dynamic_cast<FMasterView*>(view), nullptr);
  EXPECT_EQ(view->SendMessage(WM_QUERY_PROCESS, 0, 0), FMasterView::kViewId);
  EXPECT_EQ(view->GetDocument(), document);
  // Without a chart definitions file the manager's default chart has no backdrop, by design:
  // its empty backdrop tables are no fault, so start-up is complete.
  EXPECT_EQ(app_->GetStartupFailures(), 0u);
  ASSERT_NE(document->GetChartManager(), nullptr);
  // The log and the box are filled by separate calls, so both are checked.
  EXPECT_FALSE(Logged(kIncomplete));
  for (const auto& box : ShownMessageBoxes()) EXPECT_NE(box.text, kIncomplete);
  EXPECT_TRUE(app_->frameCommands.empty()) << "no Graph or Panel placement stored";
}

// The start-up fills the layer places before the first map: the main map has its six layers
// in order, and the copy's and the replay panel's places have their makers.
TEST_F(StartUp, TheMainMapHasTheSixLayersOfItsPlacesInOrder) {
  WriteProfile();
  ASSERT_TRUE(Start());
  auto* frame = dynamic_cast<CMDIFrameWnd*>(app_->m_pMainWnd);
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(frame->MDIGetActive(), nullptr);
  auto* view = dynamic_cast<FMasterView*>(frame->MDIGetActive()->GetActiveView());
  ASSERT_NE(view, nullptr);
  ROroLayerOblist& layers = view->GetMapWindow().GetLayers();
  std::vector<LONG> ids;
  for (int i = 0; i < layers.GetCount(); ++i) ids.push_back(static_cast<ROroLayer*>(layers.GetItemAt(i))->GetId());
  // Comparing whole vectors makes a missing, an extra or a swapped layer fail alike.
  EXPECT_EQ(ids, (std::vector<LONG>{9351, 9352, 9350, 9349, 9348, 9346}));
  const FMasterLayerPlaces& places = GetMasterLayerPlaces();
  // Here it is enough that the makers are set; none of them is run.
  EXPECT_TRUE(places.copyBackdrop && places.copyAirspace && places.copyWaypoints && places.copyTask &&
              places.copyFlight && places.trackTask);
}

TEST_F(StartUp, TheDictionaryReportIsWrittenOnlyWhenAsked) {
  for (const bool asked : {false, true}) {
    SCOPED_TRACE(asked);
    // Empties the report file before the start, so text found later cannot be left over from the
    // round before.
    std::ofstream(programFolder.File("report.txt"), std::ios::trunc).flush();
    WriteProfile(asked ? "[REPORTS]\nDictionary=appl\n" : "");
    ASSERT_TRUE(Start());
    Stop();
    std::ifstream report(programFolder.File("report.txt"));
    const std::string text((std::istreambuf_iterator<char>(report)), std::istreambuf_iterator<char>());
    // Comparing with asked checks both directions: the heading must be absent in the first round
    // and present in the second.
    EXPECT_EQ(text.find("Dictionary Report") != std::string::npos, asked);
  }
}

TEST_F(StartUp, TheProgramsTraceSubjectsAndItsRecentFilesJoinTheStart) {
  // 65543 is 0x10007. Its low 16 bits are 7, the value expected for subject 76 below.
  WriteProfile("[TRACE]\nTRACEMASTER = 3\nTRACEFLIGHTDOC = 5\nTRACETRANSIT = 65543\n");
  ASSERT_TRUE(Start());
  const FTrace& trace = *app_->GetTrace();
  EXPECT_EQ(trace.GetAt(58), 3);
  EXPECT_EQ(trace.GetAt(61), 5);
  EXPECT_EQ(trace.GetAt(76), 7) << "only the low 16 bits count";
  EXPECT_EQ(trace.GetAt(23), 0) << "a library subject not in the profile";
  const FSkorvelanSubjects subjects;
  ASSERT_EQ(subjects.GetCount(), 19);
  EXPECT_EQ(subjects.GetItemAt(5)->GetName(), "TRACEIMPORT");
  // The numbers fit ids that run in step with the position from 58: position 5 gives 63, and
  // position 18, the last of 19, gives 76.
  EXPECT_EQ(subjects.GetItemAt(5)->GetId(), 63);
  ASSERT_NE(app_->m_pRecentFileList, nullptr);
  // The size is the kRecentFiles that InitInstance passes to LoadStdProfileSettings.
  EXPECT_EQ(app_->m_pRecentFileList->GetSize(), 6);
  EXPECT_EQ(app_->m_pRecentFileList->GetSectionKey(),
            "HKEY_CURRENT_USER\\Software\\Skorvelan Software\\Skorvelan\\Recent File List");
}

TEST_F(StartUp, ASecondCopyIsRefusedBeforeAnyWindowExists) {
  WriteProfile();
  // GetInstanceLockName is static, so the name is to be had before an application exists, and it
  // is the one InitInstance will ask for.
  platform::testing::LockInOtherProcess other(FSkorvelanApp::GetInstanceLockName());
  // If the other process did not hold the lock, a refusal below would prove nothing.
  ASSERT_TRUE(other.IsHeld());

  EXPECT_FALSE(Start());
  // InitInstance returned at the lock, well before it creates the frame.
  EXPECT_EQ(app_->m_pMainWnd, nullptr);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "W1000  Skorvelan is already running.");
  EXPECT_FALSE(std::filesystem::exists(programFolder.File("log.txt"))) << "refused before the library started";
  // The refused application goes before the next start puts another in its place.
  app_.reset();

  other.Release();
  ASSERT_TRUE(Start()) << "the lock went with the other process";
}

// BuildSystemInfo's outcome does not stop InitInstance, so a missing file costs colours and not
// the start.
TEST_F(StartUp, WithoutTheControlFileTheStartGoesOnWithAOneEntryPalette) {
  std::filesystem::remove(programFolder.File("control.bin"));
  WriteProfile();
  ASSERT_TRUE(Start());
  EXPECT_TRUE(Logged("I0000  Control File Loaded"));
  ASSERT_NE(app_->GetPalette(), nullptr);
  EXPECT_EQ(app_->GetPalette()->GetEntryCount(), 1);
}

TEST_F(StartUp, WithoutALogbookTheProgramRunsButSaysStartUpIsIncomplete) {
  // The false asks for a profile without a logbook, so LoadLogbook fails and its failure bit
  // survives to the end of the start.
  WriteProfile(std::string(), false);
  ASSERT_TRUE(Start());
  EXPECT_EQ(app_->GetLogbook(), nullptr);
  EXPECT_TRUE(app_->GetStartupFailures() & FSkorvelanApp::kLogbookNotLoaded);
  // rfind with position 0 can match only at the start of the line, so npos means the line does not
  // begin with I0071.
  for (const std::string& line : LogLines()) EXPECT_EQ(line.rfind("I0071", 0), std::string::npos) << line;
  EXPECT_TRUE(Logged(kIncomplete));
  EXPECT_NE(app_->m_pMainWnd, nullptr) << "the program runs";
}

TEST_F(StartUp, AFailedGraphicsStartIsShownAndItsShutdownSkipped) {
  WriteProfile();
  platform::SetGdiplusStartupFails(true);
  const BOOL started = Start();
  // Switched back straight after the start, before an assertion can leave the test, so the failure
  // does not carry over into later tests.
  platform::SetGdiplusStartupFails(false);
  ASSERT_TRUE(started);
  ASSERT_GE(ShownMessageBoxes().size(), 1u);
  // The GDI+ step comes early in InitInstance, so its message is the first box even if others
  // follow.
  EXPECT_EQ(ShownMessageBoxes()[0].text, "E0003  Windows GDI+ initialisation failed\nSome graphics functions will not work");
  // InitInstance passes the message's own string id as the help id.
  EXPECT_EQ(ShownMessageBoxes()[0].helpId, 9240u);
  EXPECT_FALSE(app_->GdiPlusStarted());
  // The count may include shutdowns from earlier tests, so it is compared with its value before
  // Stop and not with zero.
  const int shutdowns = platform::GdiplusShutdownCount();
  Stop();
  EXPECT_EQ(platform::GdiplusShutdownCount(), shutdowns);
}

TEST_F(StartUp, AnUnwritableFolderEndsTheStartWithTheLogError) {
  WriteProfile();
  // Without write permission the folder's files can still be read, but log.txt cannot be created
  // in it.
  std::filesystem::permissions(programFolder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const BOOL started = Start();
  // Restored before the first check, so that a failing or skipped test does not leave a folder
  // that cannot be written.
  std::filesystem::permissions(programFolder.Path(), std::filesystem::perms::owner_all);
  if (geteuid() == 0 && started) GTEST_SKIP() << "root writes anywhere";
  EXPECT_FALSE(started);
  ASSERT_FALSE(ShownMessageBoxes().empty());
  EXPECT_EQ(ShownMessageBoxes().back().text,
            "E0020 File error - unable to create file '" + programFolder.File("log.txt") + "' for writing log");
  // OnInit fails ahead of the step that creates the frame.
  EXPECT_EQ(app_->m_pMainWnd, nullptr);
}

TEST_F(StartUp, TheMainFramesPlacementAndTheAuxiliaryFramesFollowTheProfile) {
  // A row holds the lines under [SETTINGS], whether the frame should fill the screen, and the
  // commands the frame should receive, in order.
  struct Case {
    const char* settings;
    bool maximised;
    std::vector<UINT> commands;
  };
  // The last number in the brackets is the state. The third row stores Panel before Graph, yet
  // expects the barograph's command first, because InitInstance asks about Graph first whatever
  // the order in the profile.
  const Case cases[] = {
      {"", true, {}},
      {"Mainframe=(10,20,640,480,1)\nGraph=(0,0,10,10,0)\nPanel=(0,0,10,10,0)\n", false, {}},
      {"Mainframe=(10,20,640,480,3)\nPanel=(0,0,10,10,1)\nGraph=(0,0,10,10,6)\n", true, {kCmdBarograph, kCmdPanel}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    WriteProfile(std::string("[SETTINGS]\n") + c.settings);
    ASSERT_TRUE(Start());
    // IsZoomed promises nonzero rather than 1, so the comparison with FALSE turns it into a plain
    // bool.
    EXPECT_EQ(::IsZoomed(app_->m_pMainWnd->GetSafeHwnd()) != FALSE, c.maximised);
    RECT rect{};
    ::GetWindowRect(app_->m_pMainWnd->GetSafeHwnd(), &rect);
    if (c.maximised) {
      EXPECT_EQ(rect.right - rect.left, GetSystemMetrics(SM_CXSCREEN)) << "covers the screen";
    }
    EXPECT_EQ(app_->frameCommands, c.commands);
    // Ends this program so that the next row starts afresh with its own profile.
    Stop();
  }
}

TEST_F(StartUp, AFolderStagedAsMakeRunStagesItStartsTheProgram) {
  // The stage script copies the program and the files beside it, and writes a first profile.
  const std::string build = std::filesystem::path(SKORVELAN_TEST_LIBRARY_FOLDER).parent_path().string();
  ASSERT_TRUE(std::filesystem::exists(build + "/app/skorvelan")) << "the program is not built";
  // The single quotes keep a folder with spaces in its name as one argument to the script.
  const std::string command = std::string(SKORVELAN_SOURCE_DIR) + "/tools/stage '" + build + "' '" + programFolder.Path() + "'";
  // A nonzero status means the script failed, and the start below would then test a folder that is
  // not fully staged.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_TRUE(std::filesystem::exists(programFolder.File("EW Windows Uploader.exe")));
  // No WriteProfile comes before this start, because the profile the script wrote is part of what
  // is tested.
  ASSERT_TRUE(Start());
  EXPECT_TRUE(LoggedInOrder({"I0000  Control File Loaded", "I0010  Mainframe Loaded", "I0020  Application Colours Set",
                             "I0030  Mainframe Displayed", "I0040  Document Constructed", "I0050  Document Initialized",
                             "I0060  Document Opened", "I0070  Dictionary Constructed",
                             "I0071  Logbook loaded - '" + programFolder.File("Logbook.lbk") + "'",
                             "I0090  Document Loading Data", "I0095  Document Load Completed"}));
  EXPECT_TRUE(app_->GetLogbook());
}

TEST_F(StartUp, LogbookNewEntryOpensTheEntryDialogWhileALogbookIsOpen) {
  WriteProfile();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(app_->GetLogbook());
  HWND shown = nullptr;
  // Set before the command is sent: SendMessage does not return while the modal dialog is open,
  // and the IDCANCEL returned here is what closes it.
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    shown = dialog;
    return IDCANCEL;
  });
  app_->m_pMainWnd->SendMessage(WM_COMMAND, 32874, 0);  // Logbook > New Entry
  EXPECT_NE(shown, nullptr);
}

TEST_F(StartUp, LogbookStatisticsOpensTheSelectionOverTheOpenLogbook) {
  WriteProfile();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(app_->GetLogbook());
  int shown = 0;
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    // Looking for control 1138 tells the selection from another dialog. shown stays 0 both when a
    // different dialog opens and when none does.
    shown = ::GetDlgItem(dialog, 1138) != nullptr;
    return IDCANCEL;
  });
  app_->m_pMainWnd->SendMessage(WM_COMMAND, 32854, 0);  // Logbook > Statistics
  EXPECT_EQ(shown, 1);
}

TEST_F(StartUp, LogbookBrowseShowsTheLogbookWhileOneIsOpen) {
  WriteProfile();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(app_->GetLogbook());
  std::string caption;
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    // The caption is copied while the dialog exists; after SendMessage returns, its window is
    // gone.
    char text[128] = {};
    GetWindowText(dialog, text, sizeof text);
    caption = text;
    return IDCANCEL;
  });
  app_->m_pMainWnd->SendMessage(WM_COMMAND, 32875, 0);  // Logbook > Browse
  // The caption carries the logbook's file name without its folder.
  EXPECT_EQ(caption, "Logbook - pilot.lbk");
}

TEST_F(StartUp, ClosingTheMainWindowAsksAboutAnImportedFlightFirst) {
  WriteProfile();
  ASSERT_TRUE(Start());
  FSkorvelanDoc* document = GetSkorvelanDoc();
  ASSERT_NE(document, nullptr);
  auto* flight = new CFlight;
  // Nothing is read from disk: a source name and a modified mark are enough to make the flight
  // look imported and unsaved.
  flight->SetImportSource(programFolder.File("160529-ABC.igc").c_str());
  flight->SetModified(kModifiedFixData);
  document->GetFlightList()->AddFlight(flight);
  // Drops the boxes shown during the start, so the count below covers the closing alone.
  platform::testing::ForgetShownMessageBoxes();
  // The answer has to be ready beforehand, because the question comes up inside the SendMessage
  // that closes the window.
  platform::testing::AnswerMessageBoxes({IDNO});
  app_->m_pMainWnd->SendMessage(WM_CLOSE, 0, 0);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Q1219  Do you want to save the imported flight '160529-ABC.igc' as a flight file?");
}

// Takes one flight through import, save, close and reopen by way of the menu commands, so the
// routing from the main window to the document is tested too.
TEST_F(StartUp, TheFileMenuReachesTheDocumentInTheRunningProgram) {
  WriteProfile();
  ASSERT_TRUE(Start());
  FSkorvelanDoc* document = GetSkorvelanDoc();
  ASSERT_NE(document, nullptr);
  const std::string igc = programFolder.File("day.igc");
  // The first B line is a fix at 10:00:00, 52°30.000' north and 1°15.000' east, at 500 m by
  // pressure and 520 m by satellite. Three such lines a minute apart give the three records
  // counted below. Binary mode keeps the line ends as written.
  std::ofstream(igc, std::ios::binary) << "AXXXABC\r\nHFDTE160516\r\nB1000005230000N00115000EA0050000520\r\n"
                                          "B1001005230100N00115100EA0051000530\r\nB1002005230200N00115200EA0052000540\r\n";
  // Yes-or-no questions get No and other boxes OK, so a message on the way does not hold the test
  // up.
  platform::testing::AnswerMessageBoxesWith(
      [](const platform::testing::ShownMessageBox& box) { return box.buttons == MB_YESNO ? IDNO : IDOK; });
  platform::testing::ChooseFiles({igc});
  platform::testing::WhenNextDialogStarts([](HWND) { return 4; });  // the summary's "&Display"
  app_->m_pMainWnd->SendMessage(WM_COMMAND, 32865, 0);
  ASSERT_NE(document->GetCurrentFlight(), nullptr);
  EXPECT_EQ(document->GetCurrentFlight()->CountRecords(), 3);

  const std::string saved = programFolder.File("day.fli");
  platform::testing::ChooseFiles({saved});
  app_->m_pMainWnd->SendMessage(WM_COMMAND, 32870, 0);  // File > Save As
  ASSERT_TRUE(std::filesystem::exists(saved));
  app_->m_pMainWnd->SendMessage(WM_COMMAND, 32868, 0);  // File > Close
  // With no current flight after Close, the one found after Open must come from the saved file and
  // not from the import.
  EXPECT_EQ(document->GetCurrentFlight(), nullptr);
  platform::testing::ChooseFiles({saved});
  // Runs the application's OnFileOpen, which passes the chosen path to the document's OpenFlight.
  app_->m_pMainWnd->SendMessage(WM_COMMAND, 32866, 0);  // File > Open, the application's
  ASSERT_NE(document->GetCurrentFlight(), nullptr);
  EXPECT_EQ(document->GetCurrentFlight()->GetFilePath(), saved.c_str());
  EXPECT_TRUE(Logged("L0121  Flight opened OK"));
}

TEST(Application, AnExceptionWithoutAnObjectIsShownWithNullClassAndMessage) {
  // The application is not started: the handler needs no frame, document or logbook to build its
  // text.
  FSkorvelanApp app;
  MSG msg{};
  msg.message = WM_COMMAND;
  // The 0 is the base class's answer, which the override returns unchanged.
  EXPECT_EQ(app.ProcessWndProcException(nullptr, &msg), 0);
  CFileException file("disk gone");
  app.ProcessWndProcException(&file, &msg);
  CUserException user;
  app.ProcessWndProcException(&user, &msg);
  const auto boxes = ShownMessageBoxes();
  // Asserted before indexing, since reading past the end of the vector would be undefined.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, "E0001  Windows generated an exception\nclass: null\nmessage: \"null\"");
  EXPECT_EQ(boxes[0].icon, MB_ICONEXCLAMATION);
  EXPECT_EQ(boxes[1].text, "E0001  Windows generated an exception\nclass: file\nmessage: \"disk gone\"");
  // A user exception has a class word but no message of its own, so the initial "null" stays in
  // the text.
  EXPECT_EQ(boxes[2].text, "E0001  Windows generated an exception\nclass: user\nmessage: \"null\"");
}

TEST(Application, OnlyPaintTimerMouseMovesAndTheIdleNoticeAreNotUserActivity) {
  // Runs through all 65,536 message numbers, so one wrongly added to or dropped from the passive
  // list is caught.
  for (UINT message = 0; message < 0x10000; ++message) {
    MSG msg{};
    msg.message = message;
    // Written as plain numbers, so a wrong constant in the tested switch would show up here.
    const bool passive = message == 0x000F || message == 0x0113 || message == 0x0200 || message == 0x00A0 ||
                         message == 0x801B;
    // ASSERT stops at the first wrong message and prints its number, where EXPECT could report
    // thousands.
    ASSERT_EQ(IsUserActivityMessage(&msg) != FALSE, !passive) << message;
  }
}
