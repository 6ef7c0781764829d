#include "platform/testing/pseudo_terminal.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cassert>

namespace platform::testing {

PseudoTerminal::PseudoTerminal() {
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

int CountOpenDescriptors() {
  DIR* folder = opendir("/proc/self/fd");
  if (!folder) return -1;
  int count = 0;
  while (readdir(folder)) ++count;
  closedir(folder);
  return count;
}

}  // namespace platform::testing
