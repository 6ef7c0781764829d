#include "platform/sys/file_sharing.h"

#include <sys/file.h>

#include <cerrno>
#include <map>
#include <mutex>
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
  Holder mine = Describe(flags, owner);
  std::lock_guard lock(tableMutex);
  auto& holders = table[{device, inode}];
  for (const Holder& other : holders)
    if (Conflict(mine, other)) return EWOULDBLOCK;
  // Only exclusive opens take the lock exclusively, and those share with nothing here, so
  // the lock never refuses an open that the rules above allow within the process.
  int operation = mine.deniesRead && mine.deniesWrite ? LOCK_EX : (mine.deniesRead || mine.deniesWrite) ? LOCK_SH : 0;
  if (operation != 0) {
    while (flock(fd, operation | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      if (holders.empty()) table.erase({device, inode});
      return errno == EWOULDBLOCK ? EWOULDBLOCK : errno;
    }
  }
  holders.push_back(mine);
  return 0;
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
