/*
 * Serves HTTP on a loopback port from one background thread, which takes connections one at a
 * time. Each request is read, recorded and matched to a route, and the handler's response is then
 * sent with whatever delay, gate, trickle or repetition it asks for. The test's thread and the
 * server's share the routes, the record and the gate and stop flags under one mutex, and one
 * condition variable announces changes of the flags. A reply held at the gate therefore keeps
 * later connections waiting too.
 */
#include "platform/testing/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <charconv>
#include <chrono>

namespace platform::testing {

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

// Reads from the connection until the text holds the marker, the peer closes, or a wait for
// data passes 10 s.
bool ReadUntil(int connection, std::string& text, const std::string& marker, std::size_t length) {
  // With a marker the length is ignored; with an empty marker the text must reach the length,
  // counting what it already holds. Bytes past the goal may be read as well and are kept in the
  // text.
  char chunk[4096];
  while ((marker.empty() ? text.size() < length : text.find(marker) == std::string::npos)) {
    pollfd ready{connection, POLLIN, 0};
    if (poll(&ready, 1, 10000) <= 0) return false;
    const ssize_t got = recv(connection, chunk, sizeof chunk, 0);
    if (got <= 0) return false;
    text.append(chunk, static_cast<std::size_t>(got));
  }
  return true;
}

}  // namespace

// Names are compared without regard to case and the first match wins. An absent header and an
// empty one both give an empty string; CountHeader tells them apart.
std::string LoopbackRequest::Header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (Lower(key) == Lower(name)) return value;
  }
  return std::string();
}

int LoopbackRequest::CountHeader(const std::string& name) const {
  return static_cast<int>(std::count_if(headers.begin(), headers.end(), [&](const auto& h) { return Lower(h.first) == Lower(name); }));
}

LoopbackHttpServer::LoopbackHttpServer() {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  assert(listener_ >= 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port, which getsockname reads back below.
  address.sin_port = 0;
  [[maybe_unused]] const int bound = bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  assert(bound == 0);
  [[maybe_unused]] const int listening = listen(listener_, 8);
  assert(listening == 0);
  socklen_t size = sizeof address;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
  port_ = ntohs(address.sin_port);
  // Started last, since Run uses the listener at once.
  thread_ = std::thread([this] { Run(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  {
    // The thread may be polling, held at the gate or in a delay. Opening the gate along with the
    // stop flag frees it from each, and the listener is closed only after the join because the
    // thread still polls it.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    gateOpen_ = true;
  }
  changed_.notify_all();
  thread_.join();
  close(listener_);
}

std::string LoopbackHttpServer::Host() const { return "127.0.0.1:" + std::to_string(port_); }

std::string LoopbackHttpServer::Url(const std::string& path) const { return "http://" + Host() + path; }

void LoopbackHttpServer::Serve(const std::string& method, const std::string& path, Handler handler) {
  std::lock_guard<std::mutex> lock(mutex_);
  routes_.push_back({method, path, std::move(handler)});
}

void LoopbackHttpServer::Serve(const std::string& method, const std::string& path, const LoopbackResponse& response) {
  Serve(method, path, [response](const LoopbackRequest&) { return response; });
}

std::vector<LoopbackRequest> LoopbackHttpServer::Requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

// Gives false when no reply has come to a gate within 10 s. The flag is never cleared, so after
// the first arrival this returns at once.
bool LoopbackHttpServer::WaitForGate() {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return atGate_; });
}

// The arrival is announced before waiting, so that WaitForGate can return. Once open the gate
// stays open, and later replies pass straight through.
void LoopbackHttpServer::WaitAtGate() {
  std::unique_lock<std::mutex> lock(mutex_);
  atGate_ = true;
  changed_.notify_all();
  changed_.wait(lock, [this] { return gateOpen_; });
}

void LoopbackHttpServer::ReleaseGate() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    gateOpen_ = true;
  }
  changed_.notify_all();
}

// A pause the destructor can cut short: true after the full time, false when the server is
// stopping.
bool LoopbackHttpServer::Wait(int ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  return !changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

void LoopbackHttpServer::Run() {
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) return;
    }
    pollfd ready{listener_, POLLIN, 0};
    // The short timeout brings the loop back to the stop flag, so an idle server ends within about
    // 50 ms.
    if (poll(&ready, 1, 50) <= 0) continue;
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    Answer(connection);
    close(connection);
  }
}

bool LoopbackHttpServer::Send(int connection, const std::string& bytes) {
  for (std::size_t sent = 0; sent < bytes.size();) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a client that has
    // hung up into an error here instead of a SIGPIPE that would end the process.
    const ssize_t wrote = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (wrote <= 0) return false;
    sent += static_cast<std::size_t>(wrote);
  }
  return true;
}

void LoopbackHttpServer::Answer(int connection) {
  std::string text;
  if (!ReadUntil(connection, text, "\r\n\r\n", 0)) return;
  const std::size_t headEnd = text.find("\r\n\r\n");
  LoopbackRequest request;
  std::string head = text.substr(0, headEnd);
  // The read that found the blank line may have brought the start of the body with it.
  std::string body = text.substr(headEnd + 4);
  std::size_t lineEnd = head.find("\r\n");
  const std::string requestLine = head.substr(0, lineEnd);
  // The target lies between the first and the last blank: "GET /a?b=1 HTTP/1.1" gives "GET",
  // "/a?b=1" and "HTTP/1.1".
  const std::size_t first = requestLine.find(' ');
  const std::size_t last = requestLine.rfind(' ');
  request.method = requestLine.substr(0, first);
  request.target = requestLine.substr(first + 1, last - first - 1);
  request.version = requestLine.substr(last + 1);
  while (lineEnd != std::string::npos) {
    const std::size_t start = lineEnd + 2;
    lineEnd = head.find("\r\n", start);
    // The last header line has no line end of its own within the head, so it runs to the end of
    // the text and the loop stops after it.
    const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos) request.headers.emplace_back(line.substr(0, colon), Trimmed(line.substr(colon + 1)));
  }
  const std::string length = request.Header("Content-Length");
  // A length that is no decimal number (or too large for one) is the client's fault: 400, as a
  // server answers, never an exception that ends the test process.
  std::size_t wanted = 0;
  const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), wanted);
  // Parsing must use up the whole value: "12" passes, while "12x" stops at the x and "-5" has no
  // digit to start with.
  const bool badLength = !length.empty() && (error != std::errc() || end != length.data() + length.size());
  if (!length.empty() && !badLength) {
    // The result is not looked at: a client that sends less than it announced is still recorded
    // and answered, with the body as far as it came. Bytes beyond the length are cut off.
    ReadUntil(connection, body, std::string(), wanted);
    body.resize(std::min(body.size(), wanted));
  }
  request.body = body;

  // The handler is copied out and run without the lock, so it may itself call Serve or Requests,
  // which take the same mutex.
  Handler handler;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(request);
    // Routes match on the path without its query, so "/a?b=1" finds "/a"; the recorded target
    // keeps the query.
    const std::string path = request.target.substr(0, request.target.find('?'));
    for (const Route& route : routes_) {
      // The loop does not stop at a match, so the route added last wins and a test can replace an
      // earlier one.
      if (route.method == request.method && route.path == path) handler = route.handler;
    }
  }
  LoopbackResponse response;
  if (badLength) {
    response.status = 400;
    response.body = "<html><body>Bad request</body></html>\r\n";
  } else if (handler) {
    response = handler(request);
  } else {
    response.status = 404;
    response.body = "<html><body>Not found</body></html>\r\n";
  }
  if (response.gateBeforeReply) WaitAtGate();
  if (response.delayMs > 0 && !Wait(response.delayMs)) return;
  std::string reply = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
  for (const std::string& header : response.headers) reply += header + "\r\n";
  // Announces the body with its repeats: 3 bytes sent 4 times give 12.
  reply += "Content-Length: " + std::to_string(response.body.size() * static_cast<std::size_t>(response.repeat)) + "\r\n";
  reply += "Connection: close\r\n\r\n";
  if (!Send(connection, reply)) return;
  std::string rest = response.body;
  if (!response.gateAfter.empty()) {
    const std::size_t found = rest.find(response.gateAfter);
    assert(found != std::string::npos && "the gate's text must be in the body");
    // The gate's text itself is still sent; the client has everything up to its end while the rest
    // is held back.
    const std::size_t gate = found + response.gateAfter.size();
    if (!Send(connection, rest.substr(0, gate))) return;
    rest = rest.substr(gate);
    WaitAtGate();
  }
  if (response.trickleMs > 0) {
    // One byte per send, each after its own pause, ending early when the server stops or the
    // client hangs up.
    for (const char byte : rest)
      if (!Wait(response.trickleMs) || !Send(connection, std::string(1, byte))) return;
    return;
  }
  if (!Send(connection, rest)) return;
  // Starts at 1 because the first copy has just been sent, so large bodies go out without being
  // built in memory.
  for (int copy = 1; copy < response.repeat; ++copy) {
    if (!Send(connection, response.body)) return;
  }
}

}  // namespace platform::testing
