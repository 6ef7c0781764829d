/*
 * Runs GET and POST transfers against loopback HTTP and TLS servers and checks the result code,
 * its text, the lines left in the list and the HTTP lines of the log. The usual course is to
 * script the server's reply, build a session, start its worker and poll for the end; session and
 * list are read only after that, or once the destructor has joined the worker. The cancel and
 * destroy tests hold the reply back, so that the worker is stopped in the middle of a transfer.
 */
#include "notam/internet_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/test_application.h"
#include "platform/sys/threads.h"
#include "platform/testing/loopback_http_server.h"
#include "platform/testing/loopback_tls_server.h"

namespace {

using platform::testing::LoopbackHttpServer;
using platform::testing::LoopbackResponse;

std::vector<std::string> Lines(const FStringList& list) {
  std::vector<std::string> lines;
  for (POSITION pos = list.GetHeadPosition(); pos;) lines.push_back(list.GetNext(pos).str());
  return lines;
}

// A test's sessions are locals of its body, so their workers are joined before the list, the
// server and the log capture declared here go.
class HttpSessions : public ::testing::Test {
 protected:
  // Starts the worker and tests the event as the interpreter's ticks do, for up to 30 s.
  bool RunToEnd(FInternetSession& session) {
    if (!session.StartWorker()) return false;
    for (int tick = 0; tick < 3000; ++tick) {
      // A true answer consumes the event, so it is returned at once: another test after it would
      // find the event unset and wait out the remaining ticks.
      if (session.TestEnded()) return true;
      platform::Sleep(10);
    }
    return false;
  }
  std::vector<std::string> HttpLogLines() const {
    std::vector<std::string> lines;
    for (const std::string& line : logged_.LogLines()) {
      if (line.rfind("//HTTP--//", 0) == 0) lines.push_back(line);
    }
    return lines;
  }
  CString Url(const std::string& path) const { return CString(server_.Url(path).c_str()); }

  messages_testing::LoggedApplication logged_;
  LoopbackHttpServer server_;
  FStringList results_;
};

TEST_F(HttpSessions, GetKeepsNoLeadingOrDoubledEmptyLines) {
  // Line by line the body reads empty, empty, A, empty, empty, B: the two leading ones go, the
  // pair in the middle becomes one, and the end of the reply adds the last empty line.
  server_.Serve("GET", "/menu.asp", LoopbackResponse{200, {}, "\r\n\nA\r\n\r\n\nB\r\n"});
  FReadURLSession session(Url("/menu.asp?x=1"), &results_);
  ASSERT_TRUE(RunToEnd(session));
  EXPECT_EQ(session.GetResultCode(), 0);
  EXPECT_EQ(session.GetErrorText(), CString("no error code recorded"));
  EXPECT_EQ(Lines(results_), (std::vector<std::string>{"A", "", "B", ""}));
  EXPECT_EQ(session.GetTitle(), CString("menu.asp"));
  EXPECT_EQ(session.GetObject(), CString("/menu.asp?x=1"));
  EXPECT_EQ(session.GetFileURL(), CString("http://127.0.0.1/menu.asp?x=1"));
  // For a URL read the closing line names the title after 'server:', where a POST names the host;
  // the trailing blanks belong to the logged text and are compared too.
  EXPECT_EQ(HttpLogLines(), (std::vector<std::string>{
                                "//HTTP--// URL opened at: 'menu.asp' ",
                                "//HTTP--// Response started from url: '/menu.asp?x=1'",
                                "//HTTP--// Response completed from url: '/menu.asp?x=1'",
                                "//HTTP--// Connection closed - server: 'menu.asp' ",
                            }));
}

TEST_F(HttpSessions, ReplyEndsAsTheLinesDo) {
  // A lone 0xC9 is not valid UTF-8, so that line is read as Windows-1252 and becomes the bytes C3
  // 89; C3 A9 is valid already and passes unchanged. A body of empty lines alone leaves nothing,
  // not even the line for the end.
  const struct {
    const char* body;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"\r\n\r\n", {}},
      {"A\n\n\nB", {"A", "", "B", ""}},  // the end reads as one more empty line
      {"  padded \t\r\nCAF\xC9\r\n", {"padded", "CAF\xC3\x89", ""}},  // Windows-1252 taken to UTF-8
      {"caf\xC3\xA9\n", {"caf\xC3\xA9", ""}},
  };
  for (const auto& c : cases) {
    // Made anew for each body, so the same path can serve another reply and no earlier line is
    // counted.
    LoopbackHttpServer server;
    server.Serve("GET", "/p", LoopbackResponse{200, {}, c.body});
    FStringList results;
    FReadURLSession session(CString(server.Url("/p").c_str()), &results);
    ASSERT_TRUE(RunToEnd(session)) << c.body;
    EXPECT_EQ(session.GetResultCode(), 0) << c.body;
    EXPECT_EQ(Lines(results), c.lines) << c.body;
  }
}

TEST_F(HttpSessions, FailuresGiveResultCodesAndTheirTexts) {
  server_.Serve("GET", "/error", LoopbackResponse{500, {}, "<html>broken</html>\n"});
  int closedPort = 0;
  {
    // This server lives only for the block; afterwards nothing listens on its port and a
    // connection there is refused.
    LoopbackHttpServer gone;
    closedPort = gone.Port();
  }
  platform::testing::LoopbackTlsServer selfSigned("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
  // The text begins with the code in hexadecimal, 12003 being 0x2EE3. FNetErrors has no entry for
  // 12029, so its text is the unknown one.
  const struct {
    CString url;
    LONG code;
    const char* text;
  } cases[] = {
      {Url("/missing"), 12003, "x00002EE3 - an extended error was returned from the server"},
      {Url("/error"), 12003, "x00002EE3 - an extended error was returned from the server"},
      {CString(("http://127.0.0.1:" + std::to_string(closedPort) + "/").c_str()), 12029, "x00002EFD - <unknown>"},
      {"gopher://127.0.0.1/", 12006, "x00002EE6 - the URL scheme could not be recognized"},
      {CString(selfSigned.Url("/").c_str()), 12045, "x00002F0D - certificate not trusted - the server could not prove it is the one named"},
  };
  for (const auto& c : cases) {
    results_.AddTail("kept from before");
    FReadURLSession session(c.url, &results_);
    ASSERT_TRUE(RunToEnd(session)) << c.url.str();
    EXPECT_EQ(session.GetResultCode(), c.code) << c.url.str();
    EXPECT_EQ(session.GetErrorText(), CString(c.text)) << c.url.str();
  }
  const std::vector<std::string> log = HttpLogLines();
  // Guards the two indexes below. The status lines give the whole URL, where those of a good
  // transfer give the object.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "//HTTP--// Server replied with status 404 - url: '" + server_.Url("/missing") + "'");
  EXPECT_EQ(log[1], "//HTTP--// Server replied with status 500 - url: '" + server_.Url("/error") + "'");
}

TEST_F(HttpSessions, WithoutAResultListTheTransferIsALogicError) {
  FReadURLSession session(Url("/x"), nullptr);
  ASSERT_TRUE(RunToEnd(session));
  EXPECT_EQ(session.GetResultCode(), kNetLogicError);
  EXPECT_EQ(session.GetErrorText(), CString("x20000007 - logic error detected - contact your software vendor"));
  // The missing list is noticed before anything is sent.
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(HttpSessions, CancelEndsTheTransferBeforeItsNextLine) {
  LoopbackResponse reply{200, {}, "A\nB\nC\nD\nE\n"};
  // The server sends A and B and then waits, so the cancel flag is set while three lines are still
  // unsent.
  reply.gateAfter = "B\n";
  server_.Serve("GET", "/slow", reply);
  FReadURLSession session(Url("/slow"), &results_);
  ASSERT_TRUE(session.StartWorker());
  ASSERT_TRUE(server_.WaitForGate());
  session.SetCancelFlag();
  server_.ReleaseGate();
  bool ended = false;
  // RunToEnd would start the worker again, so the polling is repeated here; it stops at the first
  // true answer, which uses up the event.
  for (int tick = 0; tick < 3000 && !ended; ++tick) {
    ended = session.TestEnded();
    if (!ended) platform::Sleep(10);
  }
  ASSERT_TRUE(ended);
  EXPECT_EQ(session.GetResultCode(), kNetCancelled);
  EXPECT_EQ(session.GetErrorText(), CString("x20000005 - processing terminated by cancel request"));
  // What was read before the cancel stays; at most the line being read joins it.
  const std::vector<std::string> lines = Lines(results_);
  const std::vector<std::string> all{"A", "B", "C"};
  // Must hold before std::equal, which walks the expected lines for as long as the read ones last;
  // any leading part of A, B, C passes.
  ASSERT_LE(lines.size(), all.size());
  EXPECT_TRUE(std::equal(lines.begin(), lines.end(), all.begin()));
}

TEST_F(HttpSessions, AReplyTooLargeInBytesOrInLinesKeepsNothingAndSaysSo) {
  // 60 MiB of two-byte lines: under the byte limit, but 31 million lines.
  std::string shortLines;
  for (int line = 0; line < 32768; ++line) shortLines += "x\n";
  server_.Serve("GET", "/lines", LoopbackResponse{200, {}, shortLines, 960});
  // 1024 bytes sent 66561 times are 1 KiB over 65 MiB, past the byte limit, while 66561 lines stay
  // under the line limit of 200000, so this case trips on size alone.
  server_.Serve("GET", "/huge", LoopbackResponse{200, {}, std::string(1023, 'n') + "\n", 65 * 1024 + 1});
  for (const char* path : {"/lines", "/huge"}) {
    results_.RemoveAll();
    FReadURLSession session(Url(path), &results_);
    ASSERT_TRUE(RunToEnd(session)) << path;
    EXPECT_EQ(session.GetResultCode(), kNetReplyTooLarge) << path;
    EXPECT_EQ(session.GetErrorText(), CString("x20000008 - the reply was too large - more than 64 MiB or 200000 lines")) << path;
    EXPECT_TRUE(results_.IsEmpty()) << path;
  }
}

TEST_F(HttpSessions, DestroyingARunningSessionStopsItsWorker) {
  server_.Serve("GET", "/stall", LoopbackResponse{200, {}, "late\n", 1, 60000});
  auto session = std::make_unique<FReadURLSession>(Url("/stall"), &results_);
  ASSERT_TRUE(session->StartWorker());
  // Waits for the request to reach the server, so that the destructor meets a worker in the middle
  // of its transfer and not one that has yet to begin.
  for (int tick = 0; tick < 3000 && server_.Requests().empty(); ++tick) platform::Sleep(10);
  session.reset();  // abandons and joins, well before the stalled reply comes
  EXPECT_TRUE(results_.IsEmpty());
}

TEST_F(HttpSessions, PostSendsTheRequestAndLogsItsSteps) {
  server_.Serve("POST", "/pib/brief.asp", [](const platform::testing::LoopbackRequest& request) {
    // Refuses a request without credentials, so the bulletin in the results shows that the session
    // supplied them.
    if (request.Header("Authorization").empty()) return LoopbackResponse{401, {"WWW-Authenticate: Basic realm=\"pib\""}, "no\n"};
    return LoopbackResponse{200, {}, "Bulletin\r\n"};
  });
  FStringList headers;
  headers.AddTail("Content-Type: application/x-www-form-urlencoded");
  headers.AddTail("Content-Length: 9");
  // A second Content-Type: the checks below want the first one sent and this one dropped.
  headers.AddTail("Content-Type: text/plain");
  FNetPOSTSession session(CString(server_.Host().c_str()), FHTTPRequest("POST /pib/brief.asp HTTP/1.0"), headers, "area=EGTT", &results_);
  ASSERT_TRUE(RunToEnd(session));
  EXPECT_EQ(session.GetResultCode(), 0) << session.GetErrorText().str();
  EXPECT_EQ(Lines(results_), (std::vector<std::string>{"Bulletin", ""}));
  EXPECT_EQ(session.GetTitle(), CString("brief.asp"));
  const auto posted = server_.Requests().back();
  EXPECT_EQ(posted.version, "HTTP/1.0");
  EXPECT_EQ(posted.body, "area=EGTT");
  EXPECT_EQ(posted.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(posted.CountHeader("Content-Type"), 1);
  const std::string host = server_.Host();
  EXPECT_EQ(HttpLogLines(), (std::vector<std::string>{
                                "//HTTP--// Connection created - server: '" + host + "' ",
                                "//HTTP--// Connection opened - title: 'brief.asp'",
                                "//HTTP--// POST request sent to url: '/pib/brief.asp'",
                                "//HTTP--// Response started from url: '/pib/brief.asp'",
                                "//HTTP--// Response completed from url: '/pib/brief.asp'",
                                "//HTTP--// Connection closed - server: '" + host + "' ",
                            }));
  EXPECT_EQ(logged_.LogBytes().find("carbo7qmp"), std::string::npos);
}

TEST_F(HttpSessions, DestroyingAPostMidReplyStopsItsWorkerBeforeTheRequestGoes) {
  LoopbackResponse reply{200, {}, "Bulletin\nMore\n"};
  reply.gateAfter = "Bulletin\n";
  server_.Serve("POST", "/pib/brief.asp", reply);
  // The server's name and the body long enough to live on the heap, where a read after they
  // went shows.
  const CString server(("127.000.000.001:" + std::to_string(server_.Port())).c_str());
  const CString body(std::string(300, 'b').c_str());
  FStringList headers;
  headers.AddTail("Content-Type: application/x-www-form-urlencoded");
  auto session = std::make_unique<FNetPOSTSession>(server, FHTTPRequest("POST /pib/brief.asp HTTP/1.1"), headers, body, &results_);
  ASSERT_TRUE(session->StartWorker());
  ASSERT_TRUE(server_.WaitForGate());
  // The gate is still closed, so the destructor has to come back without another byte from the
  // server.
  session.reset();  // the worker, reading the reply, is told to stop and waited for
  server_.ReleaseGate();
  EXPECT_TRUE(results_.IsEmpty());
  ASSERT_EQ(server_.Requests().size(), 1u);
  EXPECT_EQ(server_.Requests().front().body, body.str());
}

// The positions follow from the table: seven codes of the program's own at 0 to 6, 997 at 7, 12001
// to 12020 at 8 to 27, and the later four from 28.
TEST(NetErrors, HoldTheTwentyEightCodesInOrderThenTheFourOfTheirOwnIds) {
  const FNetErrors errors;
  ASSERT_EQ(errors.GetCount(), 32);
  EXPECT_EQ(errors.GetIdAt(28), 0x20000008);
  EXPECT_EQ(errors.GetNameById(12040), CString("redirect from https to a less secure address refused"));
  EXPECT_EQ(errors.GetNameById(12157), CString("secure connection failed - the server's encryption could not be agreed"));
  EXPECT_EQ(errors.GetIdAt(0), 0x20000001);
  EXPECT_EQ(errors.GetIdAt(7), 997);
  EXPECT_EQ(errors.GetNameById(12002), CString("the request has timed out"));
  EXPECT_EQ(errors.GetIdAt(27), 12020);
  EXPECT_EQ(errors.GetNameById(12020), CString("the request cannot be made via a proxy"));
}

}  // namespace
