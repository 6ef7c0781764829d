/*
 * Turns paths as typed into ones the disk knows, and finds the home, program and current folders.
 * ResolvePath is the core: it normalizes the slashes, tries the path whole, and then walks it
 * component by component, reading a folder's entries only where the exact name is missing.
 * SetCurrentFolder goes through it, while the functions that split a path work on the text alone.
 * The program folder can be overridden, and a mutex guards that shared text.
 */
#include "platform/sys/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

namespace {

// lstat looks at the entry itself, so a link whose target is gone still counts as existing.
bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// The entry of folder whose name equals name without regard to case; empty when none.
std::string FindNoCase(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return {};
  std::string best;
  while (dirent* entry = readdir(dir)) {
    std::string_view candidate(entry->d_name);
    if (candidate == "." || candidate == "..") continue;
    if (CompareNoCase(candidate, name) != 0) continue;
    // readdir gives entries in no set order; keeping the smallest in byte order makes the choice
    // repeatable.
    if (best.empty() || candidate < best) best = candidate;
  }
  closedir(dir);
  return best;
}

std::mutex programFolderMutex;
std::string programFolderOverride;

}  // namespace

CString NormalizePath(const char* path) {
  std::string text(path ? path : "");
  for (char& c : text)
    if (c == '\\') c = '/';
  return CString(std::move(text));
}

CString ResolvePath(const char* path) {
  std::string given = NormalizePath(path).str();
  if (given.empty() || Exists(given)) return CString(given);

  std::string done = given[0] == '/' ? "/" : "";
  std::size_t pos = done.size();
  while (pos < given.size()) {
    std::size_t slash = given.find('/', pos);
    std::size_t stop = slash == std::string::npos ? given.size() : slash;
    std::string name = given.substr(pos, stop - pos);
    std::size_t next = slash == std::string::npos ? given.size() : slash + 1;
    // Doubled slashes and dots are copied as they stand, so "../sub" stays relative and is not
    // folded.
    if (name.empty() || name == "." || name == "..") {
      done += given.substr(pos, next - pos);
      pos = next;
      continue;
    }
    std::string folder = done.empty() ? "." : done;
    if (!Exists(done + name)) {
      std::string match = FindNoCase(folder, name);
      if (match.empty()) {
        // With Data on disk, "data/new/x.txt" becomes "Data/new/x.txt": the part already walked
        // has the disk's case, the rest the caller's.
        done += given.substr(pos);  // the rest does not exist yet
        return CString(done);
      }
      name = match;
    }
    done += name;
    if (slash != std::string::npos) done += '/';
    pos = next;
  }
  return CString(done);
}

CString PathFolderPart(const char* path) {
  std::string text = NormalizePath(path).str();
  std::size_t slash = text.rfind('/');
  if (slash == std::string::npos) return CString();
  if (slash == 0) return CString("/");
  return CString(text.substr(0, slash));
}

CString PathNamePart(const char* path) {
  std::string text = NormalizePath(path).str();
  std::size_t slash = text.rfind('/');
  return CString(slash == std::string::npos ? text : text.substr(slash + 1));
}

CString GetHomeFolder() {
  const char* home = std::getenv("HOME");
  std::string folder = home && *home ? home : "/";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return CString(folder);
}

CString ExpandHomeFolder(const char* path) {
  const std::string text = path ? path : "";
  // The tilde counts only alone or before a '/'; "~other/x" comes back unchanged.
  if (text != "~" && text.rfind("~/", 0) != 0) return CString(text);
  const CString home = GetHomeFolder();
  return home == "/" ? CString(text.substr(1)) : home + CString(text.substr(1));
}

CString GetProgramFolder() {
  {
    std::lock_guard lock(programFolderMutex);
    if (!programFolderOverride.empty()) return CString(programFolderOverride);
  }
  std::vector<char> buffer(4096);
  ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return CString("./");
  // readlink writes no terminating zero, so the text is built from the length it returned.
  std::string exe(buffer.data(), static_cast<std::size_t>(n));
  return CString(exe.substr(0, exe.rfind('/') + 1));
}

void SetProgramFolder(const char* folder) {
  std::string text = NormalizePath(folder).str();
  // GetProgramFolder returns this text as it is and promises a final '/', so one is added here; an
  // empty text stays empty and clears the override.
  if (!text.empty() && text.back() != '/') text += '/';
  std::lock_guard lock(programFolderMutex);
  programFolderOverride = text;
}

CString GetCurrentFolder() {
  std::vector<char> buffer(4096);
  while (!getcwd(buffer.data(), buffer.size())) {
    // ERANGE means the buffer is too small, so it is doubled and tried again; another error gives
    // an empty path.
    if (errno != ERANGE) return CString();
    buffer.resize(buffer.size() * 2);
  }
  return CString(buffer.data());
}

bool SetCurrentFolder(const char* folder) {
  CString resolved = ResolvePath(folder);
  return chdir(resolved) == 0;
}

}  // namespace platform
