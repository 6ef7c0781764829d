#pragma once
// An https server on 127.0.0.1 (a port of the system's choosing) for tests of the HTTP client's
// checks: a certificate of its own making for "127.0.0.1", signed by itself, so no client that
// verifies certificates trusts it. Each connection gets the handshake and, when the client goes
// on, the one reply as given, then is closed. Without TLS the reply goes at once in plain text,
// as a server that cannot speak it would answer a client's greeting.
#include <atomic>
#include <string>
#include <thread>

namespace platform::testing {

class LoopbackTlsServer {
 public:
  // The reply's bytes as sent: status line, headers and body.
  explicit LoopbackTlsServer(std::string reply, bool speaksTls = true);
  ~LoopbackTlsServer();
  LoopbackTlsServer(const LoopbackTlsServer&) = delete;
  LoopbackTlsServer& operator=(const LoopbackTlsServer&) = delete;

  int Port() const { return port_; }
  // The server's certificate as PEM text: a client that trusts it gets through the handshake.
  const std::string& Certificate() const { return certificate_; }
  // "https://127.0.0.1:<port>" and the path.
  std::string Url(const std::string& path) const;
  // Connections that began a handshake, and requests that got through one.
  int Connections() const { return connections_; }
  int Requests() const { return requests_; }

 private:
  void Run();
  void Answer(int connection);

  std::string reply_;
  std::string certificate_;
  bool speaksTls_ = true;
  void* context_ = nullptr;  // the SSL_CTX
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

}  // namespace platform::testing
