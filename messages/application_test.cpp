#include "messages/application.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/heap.h"
#include "foundation/reporting.h"
#include "messages/private_messages.h"
#include "messages/run_tables.h"
#include "messages/test_log.h"
#include "platform/mfc/document.h"
#include "platform/sys/threads.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/recording_window.h"

namespace {

using messages_testing::LoggedApplication;
using platform::testing::MainWindowStandIn;
using platform::testing::MdiChildStandIn;

// The pointer is not kept per thread: the worker gets the same object. Joining before seen is read
// keeps the two threads from touching it at once.
TEST(Application, TheOneApplicationIsReachedFromAnyThread) {
  EXPECT_EQ(GetApplication(), nullptr);
  FApplication app("Skorvelan");
  EXPECT_EQ(GetApplication(), &app);
  EXPECT_EQ(app.GetAppName(), "Skorvelan");
  EXPECT_EQ(FApplication::GetCompanyName(), "Skorvelan Software");
  FApplication* seen = nullptr;
  platform::WorkerThread worker;
  worker.Start([&] { seen = GetApplication(); });
  worker.Join();
  EXPECT_EQ(seen, &app);
}

// The end of the second application must not clear the pointer to the first. The unique_ptr lets
// the test end the first at a chosen point.
TEST(Application, TheApplicationReachedIsTheFirstMadeAndNoneOnceItIsGone) {
  auto first = std::make_unique<FApplication>("First");
  {
    // A second application made later is not the one the program runs.
    FApplication second("Second");
    EXPECT_EQ(GetApplication(), first.get());
  }
  EXPECT_EQ(GetApplication(), first.get());
  first.reset();
  EXPECT_EQ(GetApplication(), nullptr);
  // A plain application made then is none.
  CWinApp plain("Plain");
  EXPECT_EQ(AfxGetApp(), &plain);
  EXPECT_EQ(GetApplication(), nullptr);
}

// Converts to the FRunLog base before comparing; with more than one base, a base's address may
// differ from the object's.
FRunLog* AsLog(FApplication* app) { return app; }
FRunTables* AsTables(FApplication* app) { return app; }

// Log and tables follow the application pointer: installed by the first object, untouched by a
// second, gone with the first. The inner scope must close before first is made, or the plain
// application would still hold the place.
TEST(Application, TheProcessApplicationCarriesTheRunsLogAndTablesWhileItLives) {
  {
    // An application made after a plain one is not the process's: it installs nothing.
    CWinApp plain("Plain");
    FApplication later("Later");
    EXPECT_EQ(GetRunLog(), nullptr);
    EXPECT_EQ(GetRunTables(), nullptr);
    EXPECT_FALSE(later.IsInstalled());
  }
  auto first = std::make_unique<FApplication>("First");
  EXPECT_EQ(GetRunLog(), AsLog(first.get()));
  EXPECT_EQ(GetRunTables(), AsTables(first.get()));
  EXPECT_EQ(GetRunTables()->GetAppName(), "First");
  {
    FApplication second("Second");
    EXPECT_EQ(GetRunLog(), AsLog(first.get()));
    EXPECT_EQ(GetRunTables(), AsTables(first.get()));
  }
  FRunLog* seen = nullptr;
  platform::WorkerThread worker;
  worker.Start([&] { seen = GetRunLog(); });
  worker.Join();
  EXPECT_EQ(seen, AsLog(first.get()));
  first.reset();
  EXPECT_EQ(GetRunLog(), nullptr);
  EXPECT_EQ(GetRunTables(), nullptr);
  // Without a log the reporters are silent and nothing breaks.
  ReportLogic("Without:Log:E001", "detail");
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
}

TEST(Application, ItsHeapIsGrowableAndNamedForTheProgram) {
  FApplication app;
  EXPECT_EQ(app.GetHeap(), nullptr);
  EXPECT_EQ(app.CreateHeap(), 1);
  ASSERT_NE(app.GetHeap(), nullptr);
  EXPECT_TRUE(app.GetHeap()->HasHeap());
  EXPECT_EQ(app.GetHeap()->GetFixedMark(), 0u);
  EXPECT_EQ(app.GetHeap()->GetName(), app.GetAppName());
}

// Takes the fallback in steps: without a main window, or with one that has no active child, the
// recorded document answers; an active child's own document then wins over it.
TEST(Application, TheActiveDocumentFallsBackToTheRecordedOne) {
  FApplication app;
  CDocument recorded, shown;
  EXPECT_EQ(app.GetActiveDocument(), nullptr);
  app.SetDefaultDocument(&recorded);
  EXPECT_EQ(app.GetActiveDocument(), &recorded);  // no main window

  MainWindowStandIn main(&app);
  EXPECT_EQ(app.GetActiveDocument(), &recorded);  // no active child
  MdiChildStandIn child(&shown);
  main.SetActiveChild(&child);
  EXPECT_EQ(app.GetActiveDocument(), &shown);
}

// Goes through all 256 codes, so the edges are covered too: 32 and 41 are out, 33 (page up) to 40
// (down arrow) are in, and so are 48 to 57 and 65 to 90.
TEST(Application, CapturedKeysAreTheNavigationKeysDigitsAndLetters) {
  for (UINT code = 0; code < 256; ++code) {
    bool expected = (code >= 33 && code <= 40) || (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z');
    EXPECT_EQ(FApplication::IsCapturedKey(code) != 0, expected) << code;
  }
}

// A record list box: a framework window that records what reaches it.
class RecordListbox : public CWnd {
 public:
  RecordListbox() { CreateEx(0, nullptr, "records", 0, 0, 0, 10, 10, nullptr, nullptr); }
  ~RecordListbox() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    received.push_back({message, wParam, lParam});
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<platform::testing::RecordedMessage> received;
};

// A key is redirected only with an active document, a registered list box and a captured code; the
// later parts take away the document, then the list box.
TEST(Application, KeysGoToTheRegisteredRecordListboxWhileADocumentIsActive) {
  FApplication app;
  MainWindowStandIn main(&app);
  CDocument document;
  MdiChildStandIn child(&document);
  main.SetActiveChild(&child);
  RecordListbox records;
  platform::testing::RecordingWindow focus;
  app.SetRecordListbox(&records);

  PostMessage(focus.hwnd(), WM_KEYDOWN, 'A', 0x1E0001);
  PostMessage(focus.hwnd(), WM_KEYDOWN, 40, 0x500001);  // down arrow
  // Code 65 is captured, so this character is swallowed: it reaches neither the list box as
  // WM_CAPTURED_KEY nor the focus window.
  PostMessage(focus.hwnd(), WM_CHAR, 'A', 0);
  PostMessage(focus.hwnd(), WM_CHAR, 'a', 0);  // 97 is no captured code: it passes
  PostMessage(focus.hwnd(), WM_KEYDOWN, 0x70, 0);  // F1 passes
  platform::testing::ProcessPendingMessages();

  std::vector<std::pair<WPARAM, LPARAM>> captured;
  for (const auto& m : records.received) {
    if (m.message == WM_CAPTURED_KEY) captured.emplace_back(m.wParam, m.lParam);
  }
  EXPECT_EQ(captured, (std::vector<std::pair<WPARAM, LPARAM>>{{'A', 0x1E0001}, {40, 0x500001}}));
  EXPECT_EQ(focus.Numbers(WM_KEYDOWN, WM_CHAR), (std::vector<UINT>{WM_CHAR, WM_KEYDOWN}));

  // Without an active document nothing is captured.
  child.SetDocument(nullptr);
  records.received.clear();
  PostMessage(focus.hwnd(), WM_KEYDOWN, 'B', 0);
  platform::testing::ProcessPendingMessages();
  EXPECT_TRUE(records.received.empty());

  // Nor after the list box unregisters.
  child.SetDocument(&document);
  // The document is active again, so the missing list box alone stops the capture.
  app.SetRecordListbox(nullptr);
  PostMessage(focus.hwnd(), WM_KEYDOWN, 'C', 0);
  platform::testing::ProcessPendingMessages();
  EXPECT_TRUE(records.received.empty());
}

// The stamps carry a time of day only: from 23:59:59.900 to 00:00:00.100 a plain difference would
// be -86399800 ms, while 200 is expected. The mark goes on the late stamp, so 00:00:01.100 lies
// 100 + 1100 = 1200 ms after it.
TEST(Application, TheTimingRecordCountsAcrossMidnight) {
  FApplication app;
  SYSTEMTIME late{}, early{};
  late.wHour = 23;
  late.wMinute = 59;
  late.wSecond = 59;
  late.wMilliseconds = 900;
  early.wMilliseconds = 100;
  app.RecordTimingStamp(late);
  app.RecordTimingStamp(early);
  EXPECT_EQ(app.GetMsSincePreviousStamp(), 200);
  app.SetMarkToPreviousStamp();
  early.wSecond = 1;
  app.RecordTimingStamp(early);
  EXPECT_EQ(app.GetMsSinceMark(), 1200);
}

// The worker is joined before messages are pumped, so the end must be posted; a message sent to
// this thread's window would wait for a thread that is itself waiting in Join.
TEST(Application, CorruptDataEndsTheProgressDisplayFromAnyThread) {
  LoggedApplication logged;
  MainWindowStandIn main(logged.app.get());
  platform::WorkerThread worker;
  worker.Start([&] { logged.app->ReportCorruptData("Blk:Read:E001", "", nullptr); });
  worker.Join();
  platform::testing::ProcessPendingMessages();
  auto ends = main.Messages(WM_PROGRESS_END, WM_PROGRESS_END);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_TRUE(ends[0].posted);
  EXPECT_EQ(ends[0].wParam, 0u);
  EXPECT_EQ(ends[0].lParam, 0);
}

// Any class with GetPath and Close stands for the file.
struct ReadFile {
  CString GetPath() const { return "/data/flights/day1.sfl"; }
  void Close() { ++closed; }
  int closed = 0;
};

TEST(Application, CorruptDataNamesAndClosesTheFile) {
  LoggedApplication logged;
  ReadFile file;
  logged.app->ReportCorruptData("Blk:Read:E002", "[4]", &file);
  logged.app->ReportCorruptData("Blk:Read:E002", "[4]", &file);  // dropped: not closed again
  EXPECT_EQ(file.closed, 1);
  auto boxes = platform::testing::ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  // The path follows the site inside the quotes, and the detail [4] stays out of the box.
  EXPECT_EQ(boxes[0].text, "E0507  Corrupt data error detected at: 'Blk:Read:E002 /data/flights/day1.sfl'");
}

}  // namespace
