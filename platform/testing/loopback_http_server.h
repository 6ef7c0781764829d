#pragma once
// An HTTP/1.1 server on 127.0.0.1 (a port of the system's choosing) for tests of the HTTP
// client: real sockets, one connection at a time, each answered and closed. Routes answer by
// method and path (the target without its query); any other request gets a 404 page. Every
// request is recorded as it came: request line, header lines in order, body.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform::testing {

struct LoopbackRequest {
  std::string method;
  std::string target;   // as on the request line, query included
  std::string version;  // "HTTP/1.1"
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  // The value of the first header of the name (case ignored); empty when there is none.
  std::string Header(const std::string& name) const;
  int CountHeader(const std::string& name) const;
};

struct LoopbackResponse {
  LoopbackResponse(int status = 200, std::vector<std::string> headers = {}, std::string body = {}, int repeat = 1, int delayMs = 0)
      : status(status), headers(std::move(headers)), body(std::move(body)), repeat(repeat), delayMs(delayMs) {}

  int status = 200;
  std::vector<std::string> headers;  // "Name: value", besides Content-Length and Connection
  std::string body;
  int repeat = 1;           // the body is sent this many times (a large reply without the memory)
  int delayMs = 0;          // before the status line (a stalled server)
  // When not empty, the body is sent up to this text, then the server waits until
  // ReleaseGate (or its end) before sending the rest.
  std::string gateAfter;
  // When set, the server waits at the gate before its status line: the client is still waiting
  // for the reply to begin, whatever its threads' speed.
  bool gateBeforeReply = false;
  // When not 0, the body goes one byte at a time with this pause before each (a server that
  // keeps a reply alive without ever stalling); repeat is not used.
  int trickleMs = 0;
};

class LoopbackHttpServer {
 public:
  using Handler = std::function<LoopbackResponse(const LoopbackRequest&)>;

  LoopbackHttpServer();
  ~LoopbackHttpServer();  // stops serving, releases the gate and joins
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int Port() const { return port_; }
  // "http://127.0.0.1:<port>" and the path.
  std::string Url(const std::string& path) const;
  std::string Host() const;  // "127.0.0.1:<port>"

  void Serve(const std::string& method, const std::string& path, Handler handler);
  void Serve(const std::string& method, const std::string& path, const LoopbackResponse& response);

  std::vector<LoopbackRequest> Requests() const;
  // Waits (up to 10 s) until a reply has sent its body up to its gate; false when none did.
  bool WaitForGate();
  void ReleaseGate();

 private:
  void Run();
  void Answer(int connection);
  bool Send(int connection, const std::string& bytes);
  bool Wait(int ms);  // false once stopping
  void WaitAtGate();

  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  bool atGate_ = false;
  bool gateOpen_ = false;
  struct Route {
    std::string method;
    std::string path;
    Handler handler;
  };
  std::vector<Route> routes_;
  std::vector<LoopbackRequest> requests_;
};

}  // namespace platform::testing
