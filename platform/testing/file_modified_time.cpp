/*
 * Splits the nanoseconds into whole seconds and a rest, 1500000000 becoming 1 and 500000000, and
 * sets the access time to the same moment.
 */
#include "platform/testing/file_modified_time.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace platform::testing {

bool SetModifiedTimeNanoseconds(const std::string& path, std::int64_t nanoseconds) {
  const timespec time{static_cast<time_t>(nanoseconds / 1000000000), static_cast<long>(nanoseconds % 1000000000)};
  const timespec times[2] = {time, time};
  return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

}  // namespace platform::testing
