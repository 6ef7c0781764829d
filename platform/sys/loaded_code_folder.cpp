#include "platform/sys/loaded_code_folder.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

namespace platform {

std::string LoadedCodeFolder(const void* address) {
  Dl_info info{};
  if (!address || !dladdr(address, &info) || !info.dli_fname || !*info.dli_fname) return std::string();
  // The program itself is named as it was started, which may be relative to the start folder.
  char resolved[PATH_MAX];
  if (!realpath(info.dli_fname, resolved)) return std::string();
  const std::string path = resolved;
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace platform
