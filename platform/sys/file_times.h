#pragma once
// File times at the file system's own precision, for telling the files a program wrote from
// those that were there before it ran (the modification time stands for the last access).
#include <cstdint>

namespace platform {

// Nanoseconds since 1970 on the clock that stamps files: a file changed after this call has a
// modification time at or after it, even within the same second or clock tick.
std::int64_t FileSystemTimeNow();
// The file's modification time in nanoseconds since 1970; 0 when it cannot be read.
std::int64_t ModifiedTimeNanoseconds(const char* path);

}  // namespace platform
