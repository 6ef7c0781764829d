/*
 * Opens the controlling side of a pseudo-terminal and exchanges bytes with whatever opens its
 * device path. Received bytes gather in pending_ across calls until ReadLine can take a whole
 * line.
 */
#include "platform/testing/pseudo_terminal.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>

#include "platform/sys/serial_port.h"

namespace platform::testing {

PseudoTerminal::PseudoTerminal() {
  // O_NOCTTY keeps the terminal from becoming the test process's controlling one.
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  assert(master_ >= 0 && "no pseudo-terminal");
  const bool ready = master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0;
  assert(ready && "pseudo-terminal not unlocked");
  char name[128] = {};
  if (ready && ptsname_r(master_, name, sizeof name) == 0) path_ = name;
  assert(!path_.empty());
}

PseudoTerminal::~PseudoTerminal() {
  if (master_ >= 0) ::close(master_);
}

void PseudoTerminal::HangUp() {
  if (master_ >= 0) ::close(master_);
  // Marks it closed, so the destructor does not close a number the system may have reused.
  master_ = -1;
}

bool PseudoTerminal::Write(const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    // One write may take only part of the bytes; the loop sends the rest.
    const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

PseudoTerminal::Read PseudoTerminal::ReadLine(std::string* line, int timeoutMs) {
  for (;;) {
    // Buffered lines come first, so they are still returned after a hang-up.
    if (platform::TakeLine(&pending_, line)) return Read::kLine;
    pollfd ready{master_, POLLIN, 0};
    // The time-out starts again after each piece received; it does not bound the whole call.
    const int polled = ::poll(&ready, 1, timeoutMs);
    if (polled < 0 && errno == EINTR) continue;
    if (polled == 0) return Read::kTimedOut;
    if (polled < 0 || (ready.revents & POLLIN) == 0) return Read::kHungUp;
    char buffer[512];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Read::kHungUp;
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
}

int CountOpenDescriptors() {
  DIR* folder = opendir("/proc/self/fd");
  if (!folder) return -1;
  // The count includes ".", ".." and the folder's own descriptor, three extra each time, so
  // compare two counts.
  int count = 0;
  while (readdir(folder)) ++count;
  closedir(folder);
  return count;
}

}  // namespace platform::testing
