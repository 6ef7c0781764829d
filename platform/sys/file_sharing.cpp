#include "platform/sys/file_sharing.h"

#include <sys/file.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/sys/file.h"

namespace platform {

namespace {

struct Holder {
  const void* owner;
  bool reads, writes, deniesRead, deniesWrite;
};

using Key = std::pair<dev_t, ino_t>;

std::mutex tableMutex;
std::map<Key, std::vector<Holder>> table;

Holder Describe(UINT flags, const void* owner) {
  UINT access = flags & 0x3;
  UINT share = flags & 0x70;
  Holder h{owner, access != CFile::modeWrite, access != CFile::modeRead, false, false};
  if (share == CFile::shareCompat || share == CFile::shareExclusive) h.deniesRead = h.deniesWrite = true;
  if (share == CFile::shareDenyWrite) h.deniesWrite = true;
  if (share == CFile::shareDenyRead) h.deniesRead = true;
  return h;
}

bool Conflict(const Holder& a, const Holder& b) {
  return (a.reads && b.deniesRead) || (a.writes && b.deniesWrite) || (b.reads && a.deniesRead) ||
         (b.writes && a.deniesWrite);
}

}  // namespace

int AcquireFileShare(int fd, dev_t device, ino_t inode, UINT flags, const void* owner) {
  const Holder mine = Describe(flags, owner);
  // Only exclusive opens take the lock exclusively, and those share with nothing here, so
  // the lock never refuses an open that the rules above allow within the process.
  const int operation =
      mine.deniesRead && mine.deniesWrite ? LOCK_EX : (mine.deniesRead || mine.deniesWrite) ? LOCK_SH : 0;
  // A child being started holds copies of this process's open files, and so their locks, until
  // it runs its program; a refusal that may be only that is tried again for a while.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  for (;;) {
    {
      std::lock_guard lock(tableMutex);
      auto& holders = table[{device, inode}];
      for (const Holder& other : holders)
        if (Conflict(mine, other)) return EWOULDBLOCK;
      int result = 0;
      if (operation != 0) {
        while ((result = flock(fd, operation | LOCK_NB)) != 0 && errno == EINTR) {
        }
      }
      if (result == 0) {
        holders.push_back(mine);
        return 0;
      }
      const int error = errno;
      if (holders.empty()) table.erase({device, inode});
      if (error != EWOULDBLOCK) return error;
    }
    if (std::chrono::steady_clock::now() >= deadline) return EWOULDBLOCK;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

bool IsFileHeld(dev_t device, ino_t inode) {
  std::lock_guard lock(tableMutex);
  return table.count({device, inode}) != 0;
}

void ReleaseFileShare(const void* owner) {
  std::lock_guard lock(tableMutex);
  for (auto it = table.begin(); it != table.end(); ++it) {
    auto& holders = it->second;
    for (auto h = holders.begin(); h != holders.end(); ++h) {
      if (h->owner != owner) continue;
      holders.erase(h);
      if (holders.empty()) table.erase(it);
      return;
    }
  }
}

}  // namespace platform
