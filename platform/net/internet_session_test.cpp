/*
 * Runs real transfers against HTTP and TLS servers on the loopback address and checks both sides:
 * what the caller gets back and what the server recorded. A typical test first tells the server
 * what to serve, then opens a URL or posts through a connection, reads the reply to its end and
 * compares the recorded requests. The failure tests look at the error number in the shared error
 * object, and the last test covers the URL parser alone, without a server.
 */
#include "platform/net/internet_session.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/mfc/win_app.h"
#include "platform/net/url_parser.h"
#include "platform/testing/loopback_http_server.h"
#include "platform/testing/loopback_tls_server.h"

namespace platform {
namespace {

using testing::LoopbackHttpServer;
using testing::LoopbackResponse;

// Collects lines until ReadString returns something other than 1. The caller gets that result in
// last, which tells a reply that ended (0) from one that failed (-1); the lines read before a
// failure are returned as well.
std::vector<std::string> ReadAll(CHttpFile& file, CInternetException& error, int& last) {
  std::vector<std::string> lines;
  CString line;
  while ((last = file.ReadString(line, error)) == 1) lines.push_back(line.str());
  return lines;
}

class InternetSession : public ::testing::Test {
 protected:
  // Declared before the session, so it is destroyed after it: members go in reverse order.
  LoopbackHttpServer server_;
  CInternetSession session_{"SkorvelanTest"};
  CInternetException error_;
};

TEST_F(InternetSession, GetReadsTheReplyLineByLine) {
  // The body mixes line ends on purpose. Only the line feed is cut, so a carriage return stays in
  // the line, the blanks around "third" survive, and "last" counts as a line although no line feed
  // follows it.
  server_.Serve("GET", "/menu.asp", LoopbackResponse{200, {}, "first\r\nsecond\n\r\n  third  \r\nlast"});
  auto file = session_.OpenURL(CString(server_.Url("/menu.asp?a=1&b=2").c_str()), error_);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->GetStatusCode(), 200);
  EXPECT_EQ(file->GetObject(), CString("/menu.asp?a=1&b=2"));
  EXPECT_EQ(file->GetFileTitle(), CString("menu.asp"));
  // The port is missing here because OpenURL sets the server from ParseURL, which returns the host
  // alone.
  EXPECT_EQ(file->GetFileURL(), CString(("http://127.0.0.1/menu.asp?a=1&b=2")));
  int last = 0;
  EXPECT_EQ(ReadAll(*file, error_, last), (std::vector<std::string>{"first\r", "second", "\r", "  third  \r", "last"}));
  EXPECT_EQ(last, 0);
  const auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].target, "/menu.asp?a=1&b=2");
  EXPECT_EQ(requests[0].version, "HTTP/1.1");
  EXPECT_EQ(requests[0].Header("User-Agent"), "SkorvelanTest");
}

TEST_F(InternetSession, WithoutAgentTheApplicationNameIsSent) {
  // Must exist before the session is made, since the session's constructor reads the application's
  // name once and keeps it as the agent.
  CWinApp app("Glider Program");
  server_.Serve("GET", "/", LoopbackResponse{200, {}, "x"});
  CInternetSession session;
  ASSERT_TRUE(session.OpenURL(CString(server_.Url("/").c_str()), error_));
  EXPECT_EQ(server_.Requests().at(0).Header("User-Agent"), "Glider Program");
}

TEST_F(InternetSession, RedirectsAreFollowedAndPostBecomesGet) {
  server_.Serve("GET", "/old", LoopbackResponse{302, {"Location: /new"}, "moved\n"});
  server_.Serve("GET", "/new", LoopbackResponse{200, {}, "new page\n"});
  server_.Serve("POST", "/form", LoopbackResponse{303, {"Location: /result"}, "see other\n"});
  server_.Serve("GET", "/result", LoopbackResponse{200, {}, "bulletin\n"});

  auto file = session_.OpenURL(CString(server_.Url("/old").c_str()), error_);
  ASSERT_TRUE(file);
  int last = 0;
  EXPECT_EQ(ReadAll(*file, error_, last), std::vector<std::string>{"new page"});
  EXPECT_EQ(file->GetObject(), CString("/old"));  // the request as made

  auto connection = session_.GetHttpConnection(CString(server_.Host().c_str()), "user", "secret");
  auto post = connection->OpenRequest("POST", "/form", "HTTP/1.1");
  ASSERT_TRUE(post->SendRequest("a=1", error_));
  EXPECT_EQ(ReadAll(*post, error_, last), std::vector<std::string>{"bulletin"});
  const auto requests = server_.Requests();
  // In order: /old, /new, /form, /result. The indexes 2 and 3 below are thus the POST and the
  // request that its 303 led to.
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[2].method, "POST");
  EXPECT_EQ(requests[3].method, "GET");
  EXPECT_EQ(requests[3].target, "/result");
}

TEST_F(InternetSession, FinalStatusOutsideSuccessFails) {
  server_.Serve("GET", "/broken", LoopbackResponse{500, {}, "<html>server error</html>\n"});
  server_.Serve("GET", "/loop", LoopbackResponse{302, {"Location: /loop"}, ""});
  // Nothing is served at /missing, so its 404 is the server's own answer; /broken gets its 500
  // from the reply set above.
  for (const auto& [path, status] : std::vector<std::pair<std::string, long>>{{"/missing", 404}, {"/broken", 500}}) {
    error_ = CInternetException();
    EXPECT_FALSE(session_.OpenURL(CString(server_.Url(path).c_str()), error_)) << path;
    EXPECT_EQ(error_.m_dwError, ERROR_INTERNET_EXTENDED_ERROR) << path;
    EXPECT_EQ(error_.status, status) << path;
  }
  EXPECT_FALSE(session_.OpenURL(CString(server_.Url("/loop").c_str()), error_));
  EXPECT_EQ(error_.m_dwError, static_cast<DWORD>(47));  // too many redirects: the client's own number
  EXPECT_FALSE(error_.detail.IsEmpty());
  // One request each for /missing and /broken, then eleven for /loop: the first one and the 10
  // redirects that are followed. The redirect in the eleventh reply is one too many and ends the
  // transfer.
  EXPECT_EQ(server_.Requests().size(), 2u + 11u);
}

TEST_F(InternetSession, ClientFailuresGiveInternetErrorNumbers) {
  int closedPort = 0;
  {
    // Lives only for this block: once it is destroyed nothing listens on its port, and a
    // connection there is refused.
    LoopbackHttpServer gone;
    closedPort = gone.Port();
  }
  const std::string refused = "http://127.0.0.1:" + std::to_string(closedPort) + "/";
  // The cases run from an address that refuses, through two schemes other than http and https, to
  // a URL that cannot be parsed because its "[" is never closed.
  const struct {
    std::string url;
    DWORD error;
  } cases[] = {
      {refused, ERROR_INTERNET_CANNOT_CONNECT},
      {"ftp://127.0.0.1/file.txt", ERROR_INTERNET_UNRECOGNIZED_SCHEME},
      {"file:///etc/hostname", ERROR_INTERNET_UNRECOGNIZED_SCHEME},
      {"http://[127.0.0.1/", ERROR_INTERNET_INVALID_URL},
  };
  for (const auto& c : cases) {
    error_ = CInternetException();
    EXPECT_FALSE(session_.OpenURL(CString(c.url.c_str()), error_)) << c.url;
    EXPECT_EQ(error_.m_dwError, c.error) << c.url;
  }
}

TEST_F(InternetSession, AServerWhoseCertificateCannotBeVerifiedOrThatSpeaksNoTlsIsRefusedAndSaysSo) {
  server_.Serve("GET", "/plain", LoopbackResponse{200, {}, "plain\n"});
  // The reply points at the plain server, so a client that went on in spite of the certificate
  // would show up in that server's requests. The test therefore checks that both servers recorded
  // none.
  testing::LoopbackTlsServer tls("HTTP/1.1 302 Found\r\nLocation: " + server_.Url("/plain") +
                                 "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  EXPECT_FALSE(session_.OpenURL(CString(tls.Url("/bulletin").c_str()), error_));
  EXPECT_EQ(error_.m_dwError, ERROR_INTERNET_INVALID_CA);
  EXPECT_FALSE(error_.detail.IsEmpty());
  EXPECT_GE(tls.Connections(), 1);
  EXPECT_EQ(tls.Requests(), 0) << "nothing is sent to a server that could not prove its name";
  EXPECT_TRUE(server_.Requests().empty());

  // Told to speak no TLS, so the handshake itself fails. That has to give another error number
  // than a certificate that fails verification.
  testing::LoopbackTlsServer plain("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", false);
  EXPECT_FALSE(session_.OpenURL(CString(plain.Url("/").c_str()), error_));
  EXPECT_EQ(error_.m_dwError, ERROR_INTERNET_SECURITY_CHANNEL_ERROR);
}

// With the server's own certificate trusted the handshake succeeds, so what refuses the
// redirect from https to http is the redirect itself.
TEST_F(InternetSession, AnHttpsTransferIsNeverRedirectedToHttp) {
  server_.Serve("GET", "/plain", LoopbackResponse{200, {}, "plain\n"});
  testing::LoopbackTlsServer secure("HTTP/1.1 200 OK\r\nContent-Length: 7\r\nConnection: close\r\n\r\nsecure\n");
  // Opening a page successfully first shows that trusting the certificate is enough for the
  // handshake. Without this step the refusal below could come from the certificate.
  session_.SetCertificateAuthorities(secure.Certificate());
  const std::unique_ptr<CHttpFile> file = session_.OpenURL(CString(secure.Url("/bulletin").c_str()), error_);
  ASSERT_NE(file, nullptr) << error_.m_dwError;
  EXPECT_EQ(secure.Requests(), 1);

  testing::LoopbackTlsServer redirecting("HTTP/1.1 302 Found\r\nLocation: " + server_.Url("/plain") +
                                         "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  // Replaces the first server's certificate instead of adding to it, so the session now trusts
  // this server's alone.
  session_.SetCertificateAuthorities(redirecting.Certificate());
  EXPECT_FALSE(session_.OpenURL(CString(redirecting.Url("/bulletin").c_str()), error_));
  EXPECT_EQ(error_.m_dwError, ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR);
  EXPECT_EQ(redirecting.Requests(), 1);
  EXPECT_TRUE(server_.Requests().empty()) << "the plain server is never asked";
}

TEST_F(InternetSession, StalledServerTimesOut) {
  server_.Serve("GET", "/slow", LoopbackResponse{200, {}, "late\n", 1, 4000});
  // The connection itself is made quickly, so it is the 200 ms without a received byte that ends
  // the transfer, not the 1000 ms for connecting.
  session_.SetTimeouts(1000, 200);
  EXPECT_FALSE(session_.OpenURL(CString(server_.Url("/slow").c_str()), error_));
  EXPECT_EQ(error_.m_dwError, ERROR_INTERNET_TIMEOUT);
}

TEST_F(InternetSession, AbandonFlagEndsATransferWhileConnected) {
  server_.Serve("GET", "/slow", LoopbackResponse{200, {}, "late\n", 1, 20000});
  std::atomic<LONG> abandon{0};
  session_.SetAbandonFlag(&abandon);
  // Waits until the server has recorded the request before setting the flag, so the transfer is
  // stopped while it waits for the reply and not while it connects. The thread uses the local flag
  // by reference and has to be joined before the test returns.
  std::thread setter([&] {
    while (server_.Requests().empty()) std::this_thread::yield();
    abandon = 1;
  });
  EXPECT_FALSE(session_.OpenURL(CString(server_.Url("/slow").c_str()), error_));
  setter.join();
  EXPECT_EQ(error_.m_dwError, ERROR_INTERNET_ABANDONED);
}

TEST_F(InternetSession, AServerThatTricklesBytesIsEndedByTheTransferLimitOrTheAbandonFlag) {
  // At 10 ms a byte the 100001 bytes would take about 1000 seconds, so the transfer cannot finish
  // by itself during the test. The only line feed comes last, so no whole line is ever ready to be
  // read.
  LoopbackResponse trickle{200, {}, std::string(100000, 'x') + "\n"};
  trickle.trickleMs = 10;
  server_.Serve("GET", "/trickle", trickle);
  session_.SetTimeouts(1000, 200);  // never reached: a byte comes every 10 ms
  session_.SetTransferLimit(500);
  // Opening succeeds because the headers arrive within the limit. The 500 ms run from the start of
  // the transfer, so they expire later, during ReadAll.
  auto file = session_.OpenURL(CString(server_.Url("/trickle").c_str()), error_);
  ASSERT_TRUE(file);
  int last = 0;
  // The bytes that did arrive are not handed out as a shortened line: the read fails with -1
  // instead.
  EXPECT_TRUE(ReadAll(*file, error_, last).empty());
  EXPECT_EQ(last, -1);
  EXPECT_EQ(error_.m_dwError, ERROR_INTERNET_TIMEOUT);

  file.reset();  // the server answers one connection at a time
  CInternetSession patient("SkorvelanTest");  // no limit but the flag
  std::atomic<LONG> abandon{0};
  patient.SetAbandonFlag(&abandon);
  error_ = CInternetException();
  file = patient.OpenURL(CString(server_.Url("/trickle").c_str()), error_);
  ASSERT_TRUE(file);
  // Set only after the file is open, so the failure has to come from reading.
  abandon = 1;
  EXPECT_TRUE(ReadAll(*file, error_, last).empty());
  EXPECT_EQ(error_.m_dwError, ERROR_INTERNET_ABANDONED);
}

TEST_F(InternetSession, ReplyBeyondTheLimitFailsAndKeepsNothing) {
  // One line is 1023 characters and a line feed, 1024 bytes. Sent 64 times it makes 65536 bytes,
  // four times the limit of 16384 set below.
  server_.Serve("GET", "/big", LoopbackResponse{200, {}, std::string(1023, 'x') + "\n", 64});
  session_.SetReplyLimit(16 * 1024);
  auto file = session_.OpenURL(CString(server_.Url("/big").c_str()), error_);
  int last = 0;
  std::vector<std::string> lines;
  // The limit may be passed while the URL is still being opened or only while reading, depending
  // on how the bytes arrive. Both ways are accepted, as long as the error number is the same.
  if (file) lines = ReadAll(*file, error_, last);
  EXPECT_EQ(error_.m_dwError, ERROR_INTERNET_REPLY_TOO_LONG);
  // 16384 / 1024 = 16, the most whole lines that fit within the limit.
  EXPECT_LE(lines.size(), 16u);
  if (file) {
    EXPECT_EQ(last, -1);
  }
}

TEST_F(InternetSession, PostSendsHeadersOnceAndTheBody) {
  server_.Serve("GET", "/menu", LoopbackResponse{200, {"Set-Cookie: session=abc123; Path=/"}, "menu\n"});
  // Refuses a request without credentials and accepts one that has them, so the client has to
  // answer the challenge. With the GET of /menu that makes the three requests counted below, the
  // last being the accepted POST.
  server_.Serve("POST", "/pib", [](const testing::LoopbackRequest& request) {
    if (request.Header("Authorization").empty()) return LoopbackResponse{401, {"WWW-Authenticate: Basic realm=\"pib\""}, "denied\n"};
    return LoopbackResponse{200, {}, "PIB\n"};
  });
  ASSERT_TRUE(session_.OpenURL(CString(server_.Url("/menu").c_str()), error_));

  CInternetSession other("SkorvelanTest");  // cookies are the process's, not the session's
  auto connection = other.GetHttpConnection(CString(server_.Host().c_str()), "pilot", "pw");
  auto post = connection->OpenRequest("POST", "/pib?x=1", "HTTP/1.0");
  EXPECT_EQ(post->GetFileURL(), CString(("http://" + server_.Host() + "/pib?x=1").c_str()));
  // "content-type" repeats the first name in another case and must be dropped, which shows that
  // names are compared without regard to case. The length of 7 is that of "a=b&c=d", and the
  // header must still go out only once.
  post->AddRequestHeaders("Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 7\r\ncontent-type: text/plain\r\nX-One: 1");
  ASSERT_TRUE(post->SendRequest("a=b&c=d", error_)) << error_.m_dwError;
  int last = 0;
  EXPECT_EQ(ReadAll(*post, error_, last), std::vector<std::string>{"PIB"});
  const auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), 3u);
  const auto& posted = requests.back();
  EXPECT_EQ(posted.version, "HTTP/1.0");
  EXPECT_EQ(posted.target, "/pib?x=1");
  EXPECT_EQ(posted.body, "a=b&c=d");
  EXPECT_EQ(posted.CountHeader("Content-Type"), 1);
  EXPECT_EQ(posted.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(posted.CountHeader("Content-Length"), 1);
  // libcurl can add Expect and Accept headers of its own accord; the request must carry neither,
  // as the caller asked for neither.
  EXPECT_EQ(posted.CountHeader("Expect"), 0);
  EXPECT_EQ(posted.CountHeader("Accept"), 0);
  EXPECT_EQ(posted.Header("X-One"), "1");
  EXPECT_EQ(posted.Header("Cookie"), "session=abc123");
  EXPECT_EQ(posted.Header("Authorization").rfind("Basic ", 0), 0u);
}

TEST_F(InternetSession, EmptyPostSendsNoData) {
  server_.Serve("POST", "/empty", LoopbackResponse{200, {}, ""});
  auto connection = session_.GetHttpConnection(CString(server_.Host().c_str()), "u", "p");
  // The object has no leading slash: MakeHttpFileURL puts one in, and the server sees "/empty".
  auto post = connection->OpenRequest("POST", "empty", "HTTP/1.1");
  ASSERT_TRUE(post->SendRequest("", error_));
  int last = 0;
  EXPECT_TRUE(ReadAll(*post, error_, last).empty());
  EXPECT_EQ(last, 0);
  const auto posted = server_.Requests().at(0);
  EXPECT_EQ(posted.target, "/empty");
  EXPECT_EQ(posted.Header("Content-Length"), "0");
  EXPECT_TRUE(posted.body.empty());
}

// Covers a default port taken from the scheme, a port written in the URL, and a scheme that is
// neither http nor https. The same variables serve all three calls, so the failing one also shows
// that what an earlier call left in the server is cleared.
TEST(UrlParser, SplitsAbsoluteUrls) {
  DWORD service = 0;
  CString server, object;
  WORD port = 0;
  ASSERT_TRUE(ParseURL("https://Example.org/a/b", service, server, object, port));
  EXPECT_EQ(service, static_cast<DWORD>(kUrlServiceHttps));
  EXPECT_EQ(server, CString("Example.org"));
  EXPECT_EQ(object, CString("/a/b"));
  EXPECT_EQ(port, 443);
  ASSERT_TRUE(ParseURL("ftp://h:2121", service, server, object, port));
  EXPECT_EQ(service, static_cast<DWORD>(kUrlServiceOther));
  EXPECT_EQ(port, 2121);
  EXPECT_FALSE(ParseURL("relative/path", service, server, object, port));
  EXPECT_TRUE(server.IsEmpty());
}

}  // namespace
}  // namespace platform
