#include "platform/sys/file_times.h"

#include <sys/stat.h>
#include <time.h>

namespace platform {

namespace {

std::int64_t Nanoseconds(const timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }

}  // namespace

std::int64_t FileSystemTimeNow() {
  // Inode times come from the coarse clock, which may lag the precise one by a tick: the
  // precise clock would put files written at once after the call before it.
  timespec now{};
  clock_gettime(CLOCK_REALTIME_COARSE, &now);
  return Nanoseconds(now);
}

std::int64_t ModifiedTimeNanoseconds(const char* path) {
  struct stat status {};
  if (!path || ::stat(path, &status) != 0) return 0;
  return Nanoseconds(status.st_mtim);
}

}  // namespace platform
