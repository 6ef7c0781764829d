#pragma once
// A full disk for tests: while one of these lives, a write that would make any file of the
// process larger than the limit fails (EFBIG) after writing what fits, as a write to a full
// disk fails part way. The previous limit comes back on destruction.
#include <cstdint>

namespace platform::testing {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uint64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  std::uint64_t previousSoft_ = 0;
  bool restore_ = false;
};

}  // namespace platform::testing
