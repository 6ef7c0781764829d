/*
 * Climbs from the path to something that exists, measures that file system, then climbs on to find
 * where it is mounted.
 */
#include "platform/sys/disk_space.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <string>

namespace platform {

namespace {

// "/a/b" gives "/a", "/a" gives "/", and a plain "a" gives ".", so repeated calls end at "/" or
// ".".
std::string ParentOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

DiskSpace GetDiskSpace(const char* path) {
  DiskSpace space;
  std::string at = path && *path ? path : ".";
  while (at.size() > 1 && at.back() == '/') at.pop_back();
  struct stat status {};
  while (::stat(at.c_str(), &status) != 0) {
    if (at == "/" || at == ".") return space;
    at = ParentOf(at);
  }
  struct statvfs volume {};
  if (::statvfs(at.c_str(), &volume) != 0) return space;
  space.known = true;
  space.freeBytes = static_cast<unsigned long long>(volume.f_bfree) * volume.f_frsize;
  // Up while the parent lies on the same device.
  std::string top = at;
  // A parent with another device number lies on another file system, which makes top the mount
  // point.
  while (top != "/" && top != ".") {
    const std::string parent = ParentOf(top);
    struct stat above {};
    if (::stat(parent.c_str(), &above) != 0 || above.st_dev != status.st_dev) break;
    top = parent;
  }
  space.mountPoint = top.c_str();
  return space;
}

}  // namespace platform
