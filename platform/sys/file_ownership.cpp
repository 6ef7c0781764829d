#include "platform/sys/file_ownership.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/sys/paths.h"

namespace platform {

unsigned NewFileMode(bool executable) {
  // Read where the system shows it: setting the umask to learn it would race other threads.
  unsigned mask = 022;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("Umask:", 0) == 0) {
      mask = static_cast<unsigned>(std::strtoul(line.c_str() + 6, nullptr, 8));
      break;
    }
  return (executable ? 0777u : 0666u) & ~mask & 0777u;
}

bool RunsAsAdministrator() { return ::geteuid() == 0; }

bool IsFolderWritableByOthers(const char* path, bool parentsToo) {
  std::string folder = ResolvePath(path).str();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const uid_t self = ::geteuid();
  for (bool first = true; !folder.empty(); first = false) {
    struct stat st;
    if (::stat(folder.c_str(), &st) == 0) {
      const bool owned = st.st_uid == self || st.st_uid == 0;
      // In a sticky folder others may add files but not move or replace one of ours.
      const bool open = (st.st_mode & S_IWOTH) && (first || !(st.st_mode & S_ISVTX));
      if (!owned || open) return true;
    }
    if (!parentsToo || folder == "/") break;
    const std::size_t slash = folder.rfind('/');
    folder = slash == std::string::npos ? std::string() : slash == 0 ? std::string("/") : folder.substr(0, slash);
  }
  return false;
}

}  // namespace platform
