/*
 * Drives whole download scripts against a loopback HTTP server and checks what reached the server,
 * the stream, the variables, the log and the message boxes. The fixture writes the lines to a
 * script file, loads it and steps the interpreter as the progress dialog's timer would, sleeping
 * between steps while a transfer runs on its worker thread. One stream serves a whole test, so a
 * later script starts with what the one before left in it. The cancel tests call Step themselves
 * to get between the start and the end of a transfer.
 */
#include "notam/http_script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/profile_map.h"
#include "foundation/string_option.h"
#include "graphics/test_application.h"
#include "platform/sys/threads.h"
#include "platform/testing/loopback_http_server.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/recording_window.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/pointer.h"
#include "storage/stream_file.h"
#include "ui/pulse_dialog.h"
#include "ui/selection_dialogs.h"

namespace {

using platform::testing::LoopbackHttpServer;
using platform::testing::LoopbackRequest;
using platform::testing::LoopbackResponse;
using platform::testing::ShownMessageBoxes;

// The menu names the server that takes the bulletin requests: POSTs go to "#Host" on the
// http port, so a script that posts to a server of its own choosing maps "#Host" from the page.
std::string MenuPage(const std::string& bulletinHost) {
  // Two links have class "pib" and one does not, so a class condition leaves two values, London
  // and Scottish. The first "area=" in the page belongs to EGTT, which FINDASSIGN is expected to
  // return.
  return "<html><body><h1>PIB menu</h1>\r\n"
         "<a class=\"pib\" href=\"/brief.asp?id=A1&area=EGTT\">London</a>\r\n"
         "<a class=\"other\" href=\"/help.asp\">Help</a>\r\n"
         "<a class=\"pib\" href=\"/brief.asp?id=B2&area=EGPX\">Scottish</a>\r\n"
         "<form action=\"/bulletin.asp\" data-host=\"" + bulletinHost + "\"></form>\r\n"
         "<script>var token = 'T99';</script></body></html>\r\n";
}
constexpr char kMenuStart[] = "<html><body><h1>PIB menu</h1>";
constexpr char kBulletinHost[] = "FINDTAG(form) ATTRIBUTE(data-host) MAP AS(#Host)";

class ScriptRun : public ::testing::Test {
 protected:
  ScriptRun() {
    server_.Serve("GET", "/menu.asp", LoopbackResponse{200, {"Set-Cookie: pib=s1; Path=/"}, MenuPage(server_.Host())});
    // The POST is answered with 200 only when the cookie set by the menu page comes back. GET and
    // POST run in separate session objects, so this also shows that the cookie passes from one to
    // the other.
    server_.Serve("POST", "/bulletin.asp", [](const LoopbackRequest& request) {
      if (request.Header("Cookie") != "pib=s1") return LoopbackResponse{500, {}, "no session\n"};
      return LoopbackResponse{200, {}, "Bulletin\r\nPERIOD: today\r\n\r\n----\r\n"};
    });
  }

  // A script of the lines, with "{menu}" standing for the menu page's URL and "{host}" for
  // the server.
  std::unique_ptr<FHTTPScript> Script(std::vector<std::string> lines) {
    const std::string path = logged_.folder.File("notam download script.txt");
    std::ofstream file(path, std::ios::binary);
    for (std::string& line : lines) {
      for (const auto& [mark, text] : {std::pair<std::string, std::string>{"{menu}", server_.Url("/menu.asp")}, {"{host}", server_.Host()}}) {
        if (const auto at = line.find(mark); at != std::string::npos) line.replace(at, mark.size(), text);
      }
      file << line << "\r\n";
    }
    file.close();
    auto script = std::make_unique<FHTTPScript>(CString(path.c_str()));
    EXPECT_TRUE(script->LoadScriptFile());
    return script;
  }

  // Steps as the dialog's ticks do until a step fails or nothing is pending; the last result.
  int Run(FHTTPScript& script, CWnd* dialog = nullptr) {
    // 3000 ticks of 10 ms give a script at least 30 seconds before the test fails; the -1 below is
    // no result of Step.
    for (int tick = 0; tick < 3000; ++tick) {
      const int result = script.Step(&stream_, dialog);
      // A step runs on until it has to wait, so a 1 with no transfer pending means the lines are
      // used up.
      if (result == 0 || !script.IsTransferPending()) return result;
      platform::Sleep(10);
    }
    ADD_FAILURE() << "the script never ended";
    return -1;
  }

  std::string StreamText() const {
    return std::string(stream_.GetContentStart() ? stream_.GetContentStart() : "", static_cast<std::size_t>(stream_.GetUsedLength()));
  }
  std::string LastBox() const { return ShownMessageBoxes().empty() ? std::string() : ShownMessageBoxes().back().text; }
  bool LogHolds(const std::string& text) const { return logged_.LogBytes().find(text) != std::string::npos; }

  messages_testing::LoggedApplication logged_;
  LoopbackHttpServer server_;
  FStreamFile stream_{CString()};
};

// One run through the usual sequence: fetch, collect, pick, parse, post. EQ(PIB) has to match
// class "pib" for the picker to hold its two entries, and the REM* line among the headers must not
// cut the block short.
TEST_F(ScriptRun, FetchesTheMenuPicksABulletinAndPostsItsRequest) {
  auto script = Script({
      "REM* the bulletin service",
      "URL {menu}",
      "SET STATUSMSG(Reading the menu of <<GETMAP(#Host)>>) LOGMSG(menu from <<GETMAP(#LocalPath)>>)",
      "FINDTAGS(a) WHERE ATTRIBUTE(class) EQ(PIB) ATTRIBUTE(href) WITH CONTENT LIST",
      "FINDTAG(script) CONTENT MAP AS(scriptText)",
      "PICKDLG(Bulletins)",
      "PARSEURL(#ListPick) ATTRIBUTE(id) MAP AS(bulletin)",
      kBulletinHost,
      "POST /bulletin.asp HTTP/1.0",
      "Content-Type: application/x-www-form-urlencoded",
      "REM* the length counts the whole body",
      "Content-Length: <<DATALENGTH>>",
      "BREAK",
      "id=<<GETMAP(bulletin)>>&",
      "name=<<GETMAP(#ResultName) URLCODED>>",
      "SET LOGMSG(done)",
  });
  platform::testing::RecordingWindow dialog;
  CWnd dialogWindow;
  dialogWindow.Attach(dialog.hwnd());
  // Registered before Run, because the picker is modal and opens inside Step.
  platform::testing::WhenNextDialogStarts([](HWND pick) {
    HWND list = GetDlgItem(pick, FPickItemDialog::kList);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 2);
    SendMessage(list, LB_SETCURSEL, 1, 0);
    // LB_SETCURSEL sends no notification to the parent, so the selection change is announced by
    // hand.
    SendMessage(pick, WM_COMMAND, MAKEWPARAM(FPickItemDialog::kList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    SendMessage(pick, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(pick, IDOK)));
    return IDOK;
  });
  EXPECT_EQ(Run(*script, &dialogWindow), 1) << LastBox();
  // The window belongs to the RecordingWindow, so the CWnd lets go of the handle before it is
  // destroyed.
  dialogWindow.Detach();

  EXPECT_EQ(script->GetLastResult(), FHTTPScript::kDone);
  // The reply's four lines, one of them blank, are trimmed and joined without separators.
  EXPECT_EQ(StreamText(), "BulletinPERIOD: today----");
  EXPECT_EQ(script->GetHost(), CString(server_.Host().c_str()));
  EXPECT_EQ(script->GetResultName(), CString("Scottish"));
  EXPECT_EQ(script->GetVariables().GetValue("#ListPick"), CString("/brief.asp?id=B2&area=EGPX"));
  EXPECT_EQ(script->GetVariables().GetValue("scriptText"), CString("var token = 'T99';"));
  EXPECT_EQ(script->GetValueList().GetCount(), 2);
  EXPECT_EQ(script->GetVariables().GetValue("#Object"), CString("/bulletin.asp"));

  const auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), 2u);
  const LoopbackRequest& posted = requests[1];
  EXPECT_EQ(posted.version, "HTTP/1.0");
  EXPECT_EQ(posted.body, "id=B2&name=Scottish");
  // <<DATALENGTH>> counts the joined body after expansion: "id=B2&" is 6 and "name=Scottish" 13,
  // together 19.
  EXPECT_EQ(posted.Header("Content-Length"), "19");
  EXPECT_EQ(posted.CountHeader("Content-Length"), 1);

  EXPECT_TRUE(LogHolds("//Script// menu from /menu.asp"));
  EXPECT_TRUE(LogHolds("//Script// Picked 'Scottish' from 'Bulletins' menu - coded as '/brief.asp?id=B2&area=EGPX'"));
  EXPECT_TRUE(LogHolds("//Script// done"));
  const auto status = dialog.Messages(WM_PULSE_STATUS, WM_PULSE_STATUS);
  EXPECT_EQ(status.size(), 1u);
  EXPECT_TRUE(ShownMessageBoxes().empty()) << LastBox();
}

// Each case must end with result 0 and one message box. A script without lines and one with a
// blank line both run an empty line, hence the verb ''. A comment needs the blank after "REM*";
// without it the line is an unknown verb. The lone POST fails for lack of a "#Host". In the last
// case the path is not served, and x00002EE3 is 12003, the extended error that ResultOf passes on.
TEST_F(ScriptRun, FailuresEndTheStepWithTheirMessage) {
  const std::string terminated = "W0500  Warning - command terminated because of: ";
  const struct {
    std::vector<std::string> lines;
    std::string because;
  } cases[] = {
      {{}, "Unknown or incomplete script verb ''"},
      {{"   "}, "Unknown or incomplete script verb ''"},
      {{"POST /x.asp"}, "NATS PIB server not found"},
      {{"WHERE ATTRIBUTE(a) EQ(b)"}, "Unknown or incomplete script verb 'WHERE ATTRIBUTE(a) EQ(b)'"},
      {{"STATUSMSG(x)"}, "Unknown or incomplete script verb 'STATUSMSG(x)'"},
      {{"REM*comment"}, "Unknown or incomplete script verb 'REM*comment'"},
      {{"FINDTAG(a) ATTRIBUTE(href)"}, "Missing or incomplete script clause 'FINDTAG(a) ATTRIBUTE(href)'"},
      {{"FINDTAG() ATTRIBUTE(href) LIST"}, "Unknown or incomplete script verb 'FINDTAG() ATTRIBUTE(href) LIST'"},
      {{"URL {menu}", "FINDTAGS(td) ATTRIBUTE(x) LIST"}, "NATS PIB menu not found"},
      {{"PICKDLG(Menu)"}, "NATS PIB menu not found"},
      {{"URL {menu}", "URL {menu}x"}, "network error - x00002EE3 - an extended error was returned from the server"},
  };
  for (const auto& c : cases) {
    platform::testing::ForgetShownMessageBoxes();
    auto script = Script(c.lines);
    EXPECT_EQ(Run(*script), 0);
    EXPECT_EQ(LastBox(), terminated + c.because);
    EXPECT_EQ(ShownMessageBoxes().size(), 1u) << c.because;
  }
  // The failed transfer left the page of the one before.
  EXPECT_EQ(StreamText().rfind(kMenuStart, 0), 0u);
}

// A search without a hit stores nothing and does not stop the script. The second FINDTAGS would
// end with kNoValues if the first had not left two values behind.
TEST_F(ScriptRun, WhatFindsNothingGoesOn) {
  auto script = Script({
      "URL {menu}",
      "FINDTAG(table) ATTRIBUTE(x) MAP",
      "FINDTAGS(a) WHERE ATTRIBUTE(class) EQ(pib) ATTRIBUTE(href) LIST",
      "FINDTAGS(td) ATTRIBUTE(x) LIST",  // values were collected before
      "FINDASSIGN(nothing) VALUE MAP",
      "FINDASSIGN(AREA) VALUE MAP AS(area)",
      "SET LOGMSG([<<GETMAP(unset)>>])",
  });
  EXPECT_EQ(Run(*script), 1) << LastBox();
  // The name is matched without regard to case, and the value stops at the quote that ends the
  // href.
  EXPECT_EQ(script->GetVariables().GetValue("area"), CString("EGTT"));
  EXPECT_FALSE(script->GetVariables().HasKey("nothing"));
  EXPECT_EQ(script->GetValueList().GetCount(), 2);
  EXPECT_FALSE(script->GetVariables().HasKey("x"));
  EXPECT_TRUE(LogHolds("//Script// []"));
}

TEST_F(ScriptRun, PickDialogCancelledIsAUserCancel) {
  auto script = Script({"URL {menu}", "FINDTAGS(a) ATTRIBUTE(href) LIST", "PICKDLG(Menu)", "SET LOGMSG(after)"});
  platform::testing::WhenNextDialogStarts([](HWND) { return IDCANCEL; });
  EXPECT_EQ(Run(*script), 0);
  EXPECT_EQ(LastBox(), "W0500  Warning - command terminated because of: user cancel");
  EXPECT_FALSE(LogHolds("//Script// after"));
}

TEST_F(ScriptRun, CancelDuringATransferEndsTheScript) {
  LoopbackResponse slow{200, {}, "line 1\nline 2\nline 3\n"};
  // The gate holds the reply after its first line, so the transfer is still running when Cancel is
  // called.
  slow.gateAfter = "line 1\n";
  server_.Serve("GET", "/slow.asp", slow);
  auto script = Script({"URL " + server_.Url("/slow.asp"), "SET LOGMSG(after)"});
  // The first step only starts the transfer and returns 1 without waiting for it.
  EXPECT_EQ(script->Step(&stream_, nullptr), 1);
  EXPECT_TRUE(script->IsTransferPending());
  ASSERT_TRUE(server_.WaitForGate());
  script->Cancel();
  // Released after Cancel: the worker may be blocked in a read and looks at the flag again when
  // data arrives.
  server_.ReleaseGate();
  EXPECT_EQ(Run(*script), 0);
  EXPECT_EQ(LastBox(), "W0500  Warning - command terminated because of: user cancel");
  EXPECT_FALSE(LogHolds("//Script// after"));
  EXPECT_EQ(stream_.GetUsedLength(), 0);
}

TEST_F(ScriptRun, CancelAfterTheLastLineWasReadStillStopsTheScript) {
  auto script = Script({"URL {menu}", "SET LOGMSG(after)"});
  EXPECT_EQ(script->Step(&stream_, nullptr), 1);
  // The closing log line is written once the reply has been read, so Cancel finds no transfer left
  // to stop; the flag must end the run at the SET line all the same.
  for (int tick = 0; tick < 3000 && !LogHolds("Connection closed"); ++tick) platform::Sleep(10);
  script->Cancel();  // the transfer has ended well by now
  EXPECT_EQ(Run(*script), 0);
  EXPECT_EQ(LastBox(), "W0500  Warning - command terminated because of: user cancel");
  EXPECT_FALSE(LogHolds("//Script// after"));
}

// The link's id holds %0D%0A, which PARSEURL decodes into real line ends. The variable keeps them,
// but the request line and the header must be sent without them, so the text after them stays part
// of the same value.
TEST_F(ScriptRun, SubstitutedValuesCannotAddHeaderLines) {
  server_.Serve("GET", "/evil.asp", LoopbackResponse{200, {}, "<a class=\"x\" href=\"/b.asp?id=EGTT%0D%0AX-Injected:%201%0D%0A\">x</a>\n"
                                                              "<form data-host=\"" + server_.Host() + "\"></form>\n"});
  server_.Serve("POST", "/echo.asp", LoopbackResponse{200, {}, "ok\n"});
  auto script = Script({
      "URL " + server_.Url("/evil.asp"),
      "FINDTAG(a) ATTRIBUTE(href) MAP AS(link)",
      "PARSEURL(link) ATTRIBUTE(id) MAP AS(evil)",
      kBulletinHost,
      "POST /echo.asp?q=<<GETMAP(evil)>> HTTP/1.1",
      "X-Area: <<GETMAP(evil)>>",
  });
  EXPECT_EQ(Run(*script), 1) << LastBox();
  EXPECT_EQ(script->GetVariables().GetValue("evil"), CString("EGTT\r\nX-Injected: 1\r\n"));
  const LoopbackRequest posted = server_.Requests().back();
  EXPECT_EQ(posted.target, "/echo.asp?q=EGTTX-Injected:%201");
  EXPECT_EQ(posted.Header("X-Area"), "EGTTX-Injected: 1");
  EXPECT_EQ(posted.CountHeader("X-Injected"), 0);
}

// No keyword line follows the body, so CollectBlockLines goes past the end of the script; the step
// after the transfer then finds no line to run and must return 1.
TEST_F(ScriptRun, PostBlockRunningToTheEndOfTheScriptEndsWell) {
  auto script = Script({"URL {menu}", kBulletinHost, "POST /bulletin.asp", "Content-Type: text/plain", "BREAK", "a=1"});
  EXPECT_EQ(Run(*script), 1) << LastBox();
  EXPECT_EQ(StreamText(), "BulletinPERIOD: today----");
  EXPECT_EQ(server_.Requests().back().body, "a=1");
}

// Blank lines before any text are dropped, so the result list is empty. That still counts as
// success: the menu page has to go from the stream, and "#Session" must name the second object.
TEST_F(ScriptRun, EmptyReplyLeavesAnEmptyStream) {
  server_.Serve("GET", "/empty.asp", LoopbackResponse{200, {}, "\r\n\r\n"});
  auto script = Script({"URL {menu}", "URL " + server_.Url("/empty.asp")});
  EXPECT_EQ(Run(*script), 1) << LastBox();
  EXPECT_EQ(stream_.GetUsedLength(), 0);
  EXPECT_EQ(script->GetVariables().GetValue("#Session"), CString("empty.asp"));
}

TEST_F(ScriptRun, DestroyedWhileATransferRunsReportsAndStopsTheWorker) {
  server_.Serve("GET", "/stall.asp", LoopbackResponse{200, {}, "late\n", 1, 60000});
  auto script = Script({"URL " + server_.Url("/stall.asp")});
  EXPECT_EQ(script->Step(&stream_, nullptr), 1);
  // Waits until the request has reached the server, so that the script is destroyed with its
  // worker inside the transfer.
  for (int tick = 0; tick < 3000 && server_.Requests().empty(); ++tick) platform::Sleep(10);
  script.reset();
  EXPECT_TRUE(LogHolds("HttpScrpt:Dstr:E001"));
}

TEST_F(ScriptRun, InternetReportShowsEachTransfer) {
  const std::string reportPath = logged_.folder.File("report.txt");
  std::ofstream(reportPath).close();
  std::ofstream(logged_.folder.File("profile.ini"), std::ios::binary) << "[REPORTS]\r\n";
  auto profile = std::make_shared<FProfileMap>();
  ASSERT_TRUE(profile->Load(logged_.folder.File("profile.ini").c_str(), FALSE));
  logged_.app->SetProfile(profile);
  FStringOption("PATHS", "Report", "").SetValue(reportPath.c_str());
  FStringOption("REPORTS", "Internet", "").SetValue("get");
  auto script = Script({"URL {menu}"});
  const int result = Run(*script);
  EXPECT_EQ(result, 1) << LastBox();
  const std::string report = messages_testing::ReadBytes(reportPath);
  EXPECT_NE(report.find("Internet Report (URL)"), std::string::npos) << report;
  EXPECT_NE(report.find("URL: " + server_.Url("/menu.asp")), std::string::npos) << report;
  EXPECT_NE(report.find("Stream Length: " + std::to_string(stream_.GetUsedLength())), std::string::npos) << report;
  EXPECT_NE(report.find("<a class=\"other\" href=\"/help.asp\">Help</a>"), std::string::npos) << report;
  EXPECT_NE(report.find("End of Internet Report (URL)"), std::string::npos) << report;
}

TEST_F(ScriptRun, MissingScriptFileIsReported) {
  // Built without the fixture's Script, which would write the file and expect it to load.
  FHTTPScript script(CString(logged_.folder.File("no such script.txt").c_str()));
  EXPECT_FALSE(script.LoadScriptFile());
  EXPECT_EQ(LastBox().rfind("E0760  Error loading work file: '", 0), 0u);
}

}  // namespace
