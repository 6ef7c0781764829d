#pragma once
// The share modes of the files this process holds open, checked by the framework's rules,
// and the advisory lock that carries exclusive opens across processes.
#include <sys/types.h>

#include "platform/core/types.h"

namespace platform {

// Records an open of the file behind fd by owner with the open flags' access and share
// bits. 0 when allowed; EWOULDBLOCK when an open of this or another process refuses it.
int AcquireFileShare(int fd, dev_t device, ino_t inode, UINT flags, const void* owner);

// True while an open of this process holds the file.
bool IsFileHeld(dev_t device, ino_t inode);

// Forgets owner's open; call before closing its handle.
void ReleaseFileShare(const void* owner);

}  // namespace platform
