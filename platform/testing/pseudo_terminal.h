#pragma once
// Pseudo-terminals for tests of serial ports: each holds its controlling side open for its
// life, so its terminal device (the path a port maps to) can be opened like a serial device.
// And the count of the process's open descriptors, to show that a probe leaves none behind.
#include <string>

namespace platform::testing {

class PseudoTerminal {
 public:
  // Asserts when the system gives no pseudo-terminal.
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  const std::string& DevicePath() const { return path_; }

  // The controlling side, as the device at the other end of the line talks: what it sends and
  // the next line it receives (without its CR LF). A slow peer is not a gone one: a time-out
  // and a line whose device was closed again are told apart (one never opened is quiet).
  enum class Read { kLine, kTimedOut, kHungUp };
  bool Write(const std::string& bytes);
  Read ReadLine(std::string* line, int timeoutMs);
  // Closes the controlling side, as a line whose far end is unplugged: the device's reader
  // sees the hang-up at once.
  void HangUp();

 private:
  int master_ = -1;
  std::string pending_;
  std::string path_;
};

int CountOpenDescriptors();

}  // namespace platform::testing
