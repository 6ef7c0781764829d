#include "platform/testing/file_size_limit.h"

#include <signal.h>
#include <sys/resource.h>

#include <stdexcept>

namespace platform::testing {

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
  // The write must fail with an error, not end the process with SIGXFSZ.
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit;
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("cannot read the file size limit");
  previousSoft_ = limit.rlim_cur;
  limit.rlim_cur = bytes;
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("cannot set the file size limit");
  restore_ = true;
}

FileSizeLimit::~FileSizeLimit() {
  if (!restore_) return;
  struct rlimit limit;
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = previousSoft_;
  setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace platform::testing
