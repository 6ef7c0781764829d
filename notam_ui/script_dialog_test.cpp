// The download script's progress dialog run modally against the loopback HTTP server: the test
// moves the clock one timer period at a time and serves what each tick brings, and presses
// Cancel as the pilot would. With SKORVELAN_SAVE_PNG set to a folder the dialog is written there
// as script_dialog.png while its transfer waits.
#include "notam_ui/script_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "graphics/test_application.h"
#include "notam/http_script.h"
#include "platform/core/clock.h"
#include "platform/sys/threads.h"
#include "platform/testing/loopback_http_server.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/dialog.h"
#include "platform/win/system_metrics.h"
#include "platform/win/timers.h"
#include "platform/win/window.h"
#include "storage/stream_file.h"
#include "ui/selection_dialogs.h"

namespace {

using platform::testing::LoopbackHttpServer;
using platform::testing::LoopbackResponse;
using platform::testing::ShownMessageBoxes;

// Both links carry the tag, the href and a text; the pick test lists them by content, so its first
// row is London.
constexpr char kPickMenuPage[] = "<html><body><h1>PIB menu</h1>\n"
                         "<a class=\"pib\" href=\"/brief.asp?id=A1\">London</a>\n"
                         "<a class=\"pib\" href=\"/brief.asp?id=B2\">Scottish</a>\n"
                         "</body></html>\n";

std::string ScriptDialogItemText(HWND dialog, int id) {
  char text[256] = {};
  GetWindowText(GetDlgItem(dialog, id), text, sizeof text);
  return text;
}

// Each test gets its own log, server and stream, while the clock it freezes belongs to the whole
// process. Dialogs run within one test share stream_, so a test that checks its contents runs a
// single dialog.
class ScriptDialogRun : public ::testing::Test {
 protected:
  ScriptDialogRun() {
    // Frozen before a dialog can set its timer: from here a timer period passes only when Tick
    // advances the clock, however long the test or the worker takes in real time.
    platform::FreezeTickCount();
    logged_.app->StartGdiPlus();  // the pulse bar's image
    server_.Serve("GET", "/menu.asp", LoopbackResponse{200, {}, kPickMenuPage});
    LoopbackResponse gated{200, {}, "Bulletin\nPERIOD: today\n----\n"};
    // The reply stops after its first line until ReleaseGate, which keeps the transfer in mid-body
    // for as long as the test looks at the dialog.
    gated.gateAfter = "Bulletin\n";
    server_.Serve("GET", "/gated.asp", gated);
    // Held before its status line: a cancel always finds the worker waiting for the reply (in
    // the middle of a body, a slow worker may see the cancel before its next read).
    LoopbackResponse held{200, {}, "Bulletin\nPERIOD: today\n----\n"};
    held.gateBeforeReply = true;
    server_.Serve("GET", "/held.asp", held);
  }

  // The clock state outlives the fixture; left frozen, it would stop the timers of later tests in
  // the same process.
  ~ScriptDialogRun() override { platform::ResetClock(); }

  // A script of the lines, "{url}" standing for the server's address.
  std::unique_ptr<FHTTPScript> Script(std::vector<std::string> lines) {
    // The name is the same on each call, so a second script in one test overwrites the first. The
    // tests make the next script only after the previous dialog has ended.
    const std::string path = logged_.folder.File("notam download script.txt");
    // Binary mode keeps the "\r\n" written below exactly as it is on every platform.
    std::ofstream file(path, std::ios::binary);
    for (std::string& line : lines) {
      // Replaces only the first "{url}" of a line; 5 is the length of that mark.
      if (const auto at = line.find("{url}"); at != std::string::npos) line.replace(at, 5, server_.Url(""));
      file << line << "\r\n";
    }
    // Closed before the load, since text still in the stream's buffer would be missing from the
    // file.
    file.close();
    auto script = std::make_unique<FHTTPScript>(CString(path.c_str()));
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
    // a pointer does not allow.
    EXPECT_TRUE(script->LoadScriptFile());
    return script;
  }

  // One timer period passes and what it brought is served.
  static void Tick() {
    // The clock moves first, because the messages are pumped once and the timer is due only when
    // its full period has passed.
    platform::AdvanceClock(FScriptDialog::kTimerPeriod);
    platform::testing::ProcessPendingMessages();
  }
  // Ticks, giving the worker thread time between them, until the dialog has ended.
  static bool TickUntilEnded(HWND dialog) {
    // The limit turns a hang into a failed check: 3000 rounds of 2 ms come to about six seconds.
    // The dialog is looked at before each tick, so one that has ended gets no more.
    for (int tick = 0; tick < 3000; ++tick) {
      if (!platform::IsModalDialogRunning(dialog)) return true;
      Tick();
      platform::Sleep(2);
    }
    return false;
  }

  std::string StreamText() const {
    // A stream without content may give a null start; "" then stands in for it and the length
    // decides how much is taken.
    return std::string(stream_.GetContentStart() ? stream_.GetContentStart() : "", static_cast<std::size_t>(stream_.GetUsedLength()));
  }
  // back() on an empty list is undefined, so no box at all reads as "", which the table of cases
  // uses for "no box expected".
  std::string LastBox() const { return ShownMessageBoxes().empty() ? std::string() : ShownMessageBoxes().back().text; }
  int LogCount(const std::string& text) const {
    // Reads the log anew on each call, so a test can poll it for lines that the worker thread
    // writes in the meantime.
    const std::string log = logged_.LogBytes();
    int count = 0;
    for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
    return count;
  }

  // Declared first and so destroyed last: the stream and the server are gone before the
  // application and its log folder.
  messages_testing::LoggedApplication logged_;
  LoopbackHttpServer server_;
  FStreamFile stream_{CString()};
};

// Compares the three colour bytes one by one and allows a difference of 4 in each. 0xBCC002 still
// passes for 0xC0C000 (differences 4, 0 and 2), while 0xBBC000 does not.
bool NearPulseColour(COLORREF a, COLORREF b) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 4) return false;
  return true;
}

// The hook runs inside DoModal, once the dialog is up, and drives it from there; the checks after
// DoModal see the finished script.
TEST_F(ScriptDialogRun, TicksRunTheScriptWhileTheTransferWaitsAndEndItWhenItsLinesAreUsedUp) {
  auto script = Script({"SET STATUSMSG(Fetching the bulletin)", "URL {url}/gated.asp", "SET LOGMSG(received)"});
  FScriptDialog dialog(script.get(), &stream_);
  platform::testing::WhenNextDialogStarts([&](HWND hwnd) {
    char caption[64] = {};
    GetWindowText(hwnd, caption, sizeof caption);
    EXPECT_STREQ(caption, "Download progress");
    EXPECT_EQ(dialog.GetTimerId(), FScriptDialog::kTimerId);
    EXPECT_TRUE(server_.Requests().empty()) << "nothing runs before the first tick";
    Tick();
    EXPECT_TRUE(script->IsTransferPending());
    EXPECT_EQ(ScriptDialogItemText(hwnd, FPulseDialog::kStatusItem), "Fetching the bulletin");
    // Waits until the server has reached its gate. From then on no number of ticks can complete
    // the transfer, which makes the check after the five ticks certain.
    EXPECT_TRUE(server_.WaitForGate());
    for (int tick = 0; tick < 5; ++tick) Tick();
    EXPECT_TRUE(platform::IsModalDialogRunning(hwnd)) << "the transfer still waits";
    EXPECT_GT(dialog.GetPulseBar().GetPosition(), 0) << "the bar moves while the worker reads";

    const FRect bar = dialog.GetItemRect(FPulseDialog::kBarItem);
    const FRect status = dialog.GetItemRect(FPulseDialog::kStatusItem);
    const platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(hwnd);
    bool pulse = false;
    // The pulse may stand anywhere after these ticks, so the whole middle row of the bar is
    // searched and the first matching pixel is enough.
    for (int x = bar.left; x < bar.right && !pulse; ++x) pulse = NearPulseColour(shot.At(x, (bar.top + bar.bottom) / 2), 0xC0C000);
    EXPECT_TRUE(pulse) << "the pulse is drawn in the bar";
    // Counts the pixels that differ from the dialog's face colour; asking for more than 20 proves
    // text without depending on the font.
    int ink = 0;
    for (int x = status.left; x < status.right; ++x)
      for (int y = status.top; y < status.bottom; ++y) ink += shot.At(x, y) != GetSysColor(COLOR_BTNFACE);
    EXPECT_GT(ink, 20) << "the status line is written";
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveWindowPng(hwnd, std::string(folder) + "/script_dialog.png");

    // Released only after the pictures are taken, as the script may run to its end on the
    // following ticks.
    server_.ReleaseGate();
    EXPECT_TRUE(TickUntilEnded(hwnd));
    // The dialog has ended with a result of its own by now, and it is that result, not this value,
    // that DoModal is expected to return.
    return IDABORT;
  });
  EXPECT_EQ(dialog.DoModal(), FScriptDialog::kScriptDone) << LastBox();
  // The body's three line breaks do not reach the stream; the lines stand there end to end.
  EXPECT_EQ(StreamText(), "BulletinPERIOD: today----");
  EXPECT_EQ(LogCount("//Script// received"), 1);
  EXPECT_EQ(dialog.GetTimerId(), 0u);
  EXPECT_TRUE(ShownMessageBoxes().empty()) << LastBox();
}

// None of these scripts has to wait for a worker, so a single Tick must be enough to end the
// dialog, well or with the box given.
TEST_F(ScriptDialogRun, AScriptWithoutTransfersOrWithAFailingFirstLineEndsOnTheFirstTick) {
  const struct {
    std::vector<std::string> lines;
    int end;
    const char* box;
  } cases[] = {
      {{"SET LOGMSG(one)", "SET STATUSMSG(two) LOGMSG(three)"}, FScriptDialog::kScriptDone, ""},
      {{"FINDTAG(a) ATTRIBUTE(href)", "SET LOGMSG(never)"}, FScriptDialog::kScriptStopped,
       "W0500  Warning - command terminated because of: Missing or incomplete script clause 'FINDTAG(a) ATTRIBUTE(href)'"},
      {{"POST /bulletin.asp"}, FScriptDialog::kScriptStopped, "W0500  Warning - command terminated because of: NATS PIB server not found"},
  };
  for (const auto& c : cases) {
    // Without this the first case's "" could not be told from a box left by an earlier run, and
    // LastBox might show another case's text.
    platform::testing::ForgetShownMessageBoxes();
    auto script = Script(c.lines);
    FScriptDialog dialog(script.get(), &stream_);
    platform::testing::WhenNextDialogStarts([&](HWND hwnd) {
      Tick();
      EXPECT_FALSE(platform::IsModalDialogRunning(hwnd)) << c.lines[0];
      return IDABORT;
    });
    EXPECT_EQ(dialog.DoModal(), c.end) << c.lines[0];
    EXPECT_EQ(LastBox(), c.box) << c.lines[0];
  }
  // The log gathers all three runs, so it is read after the loop. "three" is the second clause of
  // its line, and "never" stands behind a line that failed.
  EXPECT_EQ(LogCount("//Script// three"), 1);
  EXPECT_EQ(LogCount("//Script// never"), 0);
}

TEST_F(ScriptDialogRun, CancelStopsTheTransferAndTheDialogEndsWhenTheScriptHasSeenIt) {
  auto script = Script({"URL {url}/held.asp", "SET LOGMSG(after)"});
  FScriptDialog dialog(script.get(), &stream_);
  platform::testing::WhenNextDialogStarts([&](HWND hwnd) {
    Tick();
    EXPECT_TRUE(server_.WaitForGate());
    // SendMessage returns only when the click has been handled, so the status text and the
    // disabled button can be checked at once, without a tick.
    SendMessage(GetDlgItem(hwnd, IDCANCEL), BM_CLICK, 0, 0);
    EXPECT_EQ(ScriptDialogItemText(hwnd, FPulseDialog::kStatusItem), "Cancel pending");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hwnd, IDCANCEL)));
    SendMessage(GetDlgItem(hwnd, IDCANCEL), BM_CLICK, 0, 0);  // disabled: nothing
    // The server still holds its reply: the transfer stops all the same.
    EXPECT_TRUE(TickUntilEnded(hwnd));
    // An earlier release could let the transfer finish before the worker had noticed the cancel.
    server_.ReleaseGate();
    return IDABORT;
  });
  EXPECT_EQ(dialog.DoModal(), FScriptDialog::kScriptStopped);
  EXPECT_EQ(LastBox(), "W0500  Warning - command terminated because of: user cancel");
  EXPECT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(LogCount("//Script// after"), 0);
  // The body was never sent before the cancel, so not one byte may have been stored.
  EXPECT_EQ(stream_.GetUsedLength(), 0);
}

TEST_F(ScriptDialogRun, CancelEndsADownloadThatTheServerKeepsAliveByteByByte) {
  // At 5 ms a byte the 100010 bytes need more than eight minutes, far beyond the limit of
  // TickUntilEnded: only the cancel can end this dialog in time.
  LoopbackResponse trickle{200, {}, "Bulletin\n" + std::string(100000, 'x') + "\n"};
  trickle.trickleMs = 5;  // never silent long enough for the receive time-out
  server_.Serve("GET", "/trickle.asp", trickle);
  auto script = Script({"URL {url}/trickle.asp", "SET LOGMSG(after)"});
  FScriptDialog dialog(script.get(), &stream_);
  platform::testing::WhenNextDialogStarts([&](HWND hwnd) {
    Tick();
    // Waits without ticking, so that the cancel meets a worker that has opened the URL and is
    // reading the body, not one still connecting.
    for (int wait = 0; wait < 3000 && LogCount("URL opened") == 0; ++wait) platform::Sleep(2);
    SendMessage(GetDlgItem(hwnd, IDCANCEL), BM_CLICK, 0, 0);
    EXPECT_TRUE(TickUntilEnded(hwnd));
    return IDABORT;
  });
  EXPECT_EQ(dialog.DoModal(), FScriptDialog::kScriptStopped);
  EXPECT_EQ(LastBox(), "W0500  Warning - command terminated because of: user cancel");
  EXPECT_EQ(LogCount("//Script// after"), 0);
}

TEST_F(ScriptDialogRun, ACancelAfterTheTransferHasEndedWellIsNotLost) {
  auto script = Script({"URL {url}/menu.asp", "SET LOGMSG(after)"});
  FScriptDialog dialog(script.get(), &stream_);
  platform::testing::WhenNextDialogStarts([&](HWND hwnd) {
    Tick();
    // The log shows that the worker is done, but no tick has passed since, so the dialog has not
    // yet acted on the result. The cancel falls into exactly this gap.
    for (int wait = 0; wait < 3000 && LogCount("Connection closed") == 0; ++wait) platform::Sleep(2);
    SendMessage(GetDlgItem(hwnd, IDCANCEL), BM_CLICK, 0, 0);
    EXPECT_TRUE(TickUntilEnded(hwnd));
    return IDABORT;
  });
  EXPECT_EQ(dialog.DoModal(), FScriptDialog::kScriptStopped);
  EXPECT_EQ(LastBox(), "W0500  Warning - command terminated because of: user cancel");
  EXPECT_EQ(LogCount("//Script// after"), 0) << "the script posts nothing more";
}

TEST_F(ScriptDialogRun, TicksThatComeDuringThePickDialogAreDropped) {
  auto script = Script({"URL {url}/menu.asp", "FINDTAGS(a) ATTRIBUTE(href) WITH CONTENT LIST", "SET LOGMSG(once)",
                        "PICKDLG(Bulletins)", "SET LOGMSG(picked <<GETMAP(#ResultName)>>)"});
  FScriptDialog dialog(script.get(), &stream_);
  platform::testing::WhenNextDialogStarts([&](HWND hwnd) {
    // One of these ticks opens the pick dialog and returns only when it has closed, so the second
    // hook runs nested inside this call.
    EXPECT_TRUE(TickUntilEnded(hwnd));
    return IDABORT;
  });
  // The hooks are used in the order they were set: the first went to the progress dialog, this one
  // goes to the pick dialog that the script opens.
  platform::testing::WhenNextDialogStarts([&](HWND pick) {
    EXPECT_FALSE(IsWindowEnabled(dialog.m_hWnd)) << "the progress dialog waits for the pick";
    // If these ticks reached the script, it would go on, or ask again, while its question is still
    // open; the counts after DoModal would show it.
    for (int tick = 0; tick < 3; ++tick) Tick();
    HWND list = GetDlgItem(pick, FPickItemDialog::kList);
    // LB_SETCURSEL does not notify the parent, so the selection message that a real click would
    // cause is sent by hand.
    SendMessage(list, LB_SETCURSEL, 0, 0);
    SendMessage(pick, WM_COMMAND, MAKEWPARAM(FPickItemDialog::kList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    SendMessage(pick, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(pick, IDOK)));
    return IDOK;
  });
  EXPECT_EQ(dialog.DoModal(), FScriptDialog::kScriptDone) << LastBox();
  EXPECT_EQ(LogCount("//Script// once"), 1);
  EXPECT_EQ(LogCount("//Script// picked London"), 1);
}

TEST_F(ScriptDialogRun, ATimerThatCannotBeSetOrKilledEndsTheDialogWithTwo) {
  auto unset = Script({"URL {url}/menu.asp"});
  FScriptDialog first(unset.get(), &stream_);
  // The single refusal is used up by the first dialog; the second one gets its timer. No hook is
  // set for the first, which is to end before any step.
  platform::detail::RefuseWindowTimers(1);
  EXPECT_EQ(first.DoModal(), FScriptDialog::kScriptStopped);
  EXPECT_NE(LastBox().find("ScrptDlg:nIniDlg:E001"), std::string::npos) << LastBox();
  EXPECT_TRUE(server_.Requests().empty()) << "no step ran";

  platform::testing::ForgetShownMessageBoxes();
  auto unkilled = Script({"SET LOGMSG(ran)"});
  FScriptDialog second(unkilled.get(), &stream_);
  platform::testing::WhenNextDialogStarts([&](HWND hwnd) {
    ::KillTimer(hwnd, FScriptDialog::kTimerId);
    // The timer was just removed behind the dialog's back, so no clock advance would bring this
    // message. Handling it, the dialog fails to kill its timer.
    SendMessage(hwnd, WM_TIMER, FScriptDialog::kTimerId, 0);
    EXPECT_FALSE(platform::IsModalDialogRunning(hwnd));
    SendMessage(hwnd, WM_TIMER, FScriptDialog::kTimerId, 0);  // no further tick is handled
    return IDABORT;
  });
  EXPECT_EQ(second.DoModal(), FScriptDialog::kScriptStopped);
  EXPECT_NE(LastBox().find("ScrptDlg:nTimer:E001"), std::string::npos) << LastBox();
  // The script's one line did run, and once only: the failed kill changes the result of the
  // dialog, and the second WM_TIMER adds no step.
  EXPECT_EQ(LogCount("//Script// ran"), 1);
}

}  // namespace
