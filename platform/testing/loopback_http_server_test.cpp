/*
 * Drives the loopback HTTP server from outside its own code, over real sockets. One test goes
 * through the curl tool and follows a redirect from one route to another. The other writes raw
 * bytes to a socket, because it needs malformed length headers that an ordinary client would not
 * send. In both, routes are registered first, the exchange runs to its end, and then the server's
 * recorded requests are compared with what was sent.
 */
#include "platform/testing/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform::testing {
namespace {

// What the curl command-line tool prints for the command; empty when it cannot run.
std::string RunCurl(const std::string& arguments) {
  std::string output;
  if (FILE* pipe = popen(("curl --silent --include --max-time 20 " + arguments + " 2>/dev/null").c_str(), "r")) {
    char chunk[4096];
    for (std::size_t got; (got = fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, got);
    pclose(pipe);
  }
  return output;
}

TEST(LoopbackHttpServer, AnOutsideClientSeesWhatTheRoutesSayAndIsRecorded) {
  ASSERT_EQ(std::system("curl --version >/dev/null 2>&1"), 0) << "the curl tool is missing: tools/install-deps installs it";
  LoopbackHttpServer server;
  server.Serve("POST", "/form.asp", LoopbackResponse{303, {"Location: /done.asp", "Set-Cookie: s=1"}, "moved\r\n"});
  server.Serve("GET", "/done.asp", LoopbackResponse{200, {}, "line one\nline two\r\n"});

  // The single quotes keep the shell from acting on & and ?. curl sends --data as it stands, so
  // %20 must arrive undecoded, and it follows a 303 with a GET, which is why one command leads to
  // two recorded requests.
  const std::string reply = RunCurl("--location -H 'X-Test: yes' --data 'a=1&b=%20' '" + server.Url("/form.asp?q=2") + "'");
  EXPECT_NE(reply.find("HTTP/1.1 303 See Other\r\n"), std::string::npos) << reply;
  EXPECT_NE(reply.find("Set-Cookie: s=1\r\n"), std::string::npos) << reply;
  EXPECT_NE(reply.find("HTTP/1.1 200 OK\r\n"), std::string::npos) << reply;
  // The blank line that ends the headers is part of the expected tail, so extra bytes before the
  // body would fail the comparison as well as a changed ending.
  const std::string body = "\r\n\r\nline one\nline two\r\n";
  ASSERT_GE(reply.size(), body.size());
  EXPECT_EQ(reply.substr(reply.size() - body.size()), body) << reply;

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].target, "/form.asp?q=2");
  EXPECT_EQ(requests[0].version, "HTTP/1.1");
  EXPECT_EQ(requests[0].Header("x-test"), "yes");
  EXPECT_EQ(requests[0].body, "a=1&b=%20");
  EXPECT_EQ(requests[1].method, "GET");
  EXPECT_EQ(requests[1].target, "/done.asp");

  // Made after the copy of the records was taken, so this request does not disturb the count of
  // two above.
  EXPECT_NE(RunCurl("'" + server.Url("/nothing") + "'").find("HTTP/1.1 404 Not Found\r\n"), std::string::npos);
}

// The bytes sent as they are to the server's port, and all it answers before it closes.
std::string Exchange(const LoopbackHttpServer& server, const std::string& bytes) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  if (socket < 0) return std::string();
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(server.Port()));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string reply;
  if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size())) {
    char chunk[4096];
    // Ends when recv gives 0, at the server's close, or an error; it relies on the server closing
    // the connection after its reply.
    for (ssize_t got; (got = recv(socket, chunk, sizeof chunk, 0)) > 0;) reply.append(chunk, static_cast<std::size_t>(got));
  }
  close(socket);
  return reply;
}

TEST(LoopbackHttpServer, ALengthThatIsNoNumberIsABadRequestAndTheServerGoesOn) {
  LoopbackHttpServer server;
  server.Serve("POST", "/form.asp", LoopbackResponse{200, {}, "taken\r\n"});
  // No digits at all, digits with a tail, a negative number, and a number too large for 64 bits.
  for (const char* length : {"abc", "12x", "-1", "99999999999999999999999"}) {
    SCOPED_TRACE(length);
    const std::string reply =
        Exchange(server, std::string("POST /form.asp HTTP/1.1\r\nHost: x\r\nContent-Length: ") + length + "\r\n\r\na=1");
    EXPECT_EQ(reply.rfind("HTTP/1.1 400 Bad Request\r\n", 0), 0u) << reply;
  }
  const std::string good = Exchange(server, "POST /form.asp HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n\r\na=1");
  EXPECT_EQ(good.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << good;
  // Four refused requests and the good one make five: a request answered with 400 is recorded too.
  ASSERT_EQ(server.Requests().size(), 5u);
  EXPECT_EQ(server.Requests().back().body, "a=1");
}

}  // namespace
}  // namespace platform::testing
