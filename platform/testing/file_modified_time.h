#pragma once
// Sets a file's modification time to the nanosecond, so tests can place a file just before or
// after a moment the program compares with.
#include <cstdint>
#include <string>

namespace platform::testing {

// False when the time could not be set.
bool SetModifiedTimeNanoseconds(const std::string& path, std::int64_t nanoseconds);

}  // namespace platform::testing
