/*
 * Maps library names to files, loads them with dlopen and looks up their symbols. LoadLibraryA
 * takes a name with a folder part from that place alone; a bare name is tried in the program
 * folder and then on the system's path. The loading, lookup and freeing calls first clear
 * lastError, a text kept per thread, and fill it on most failures for GetLastLibraryError to
 * return.
 */
#include "platform/sys/shared_library.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <string>

#include "platform/sys/paths.h"

namespace platform {

namespace {

thread_local std::string lastError;

void NoteError() {
  // dlerror hands out its text once and then forgets it, so it is copied at the point of failure.
  const char* text = dlerror();
  lastError = text ? text : "";
}

}  // namespace

CString SharedLibraryFileName(const char* name) {
  std::string text = NormalizePath(name).str();
  if (text.size() < 4 || CompareNoCase(std::string_view(text).substr(text.size() - 4), ".dll") != 0) return CString(text);
  std::size_t slash = text.rfind('/');
  std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  // For "vendor/Recorder.DLL" start is 7 and the length 19 - 4 - 7 = 8, which gives "vendor/" +
  // "lib" + "Recorder" + ".so".
  return CString(text.substr(0, start) + "lib" + text.substr(start, text.size() - 4 - start) + ".so");
}

HMODULE LoadLibraryA(LPCSTR name) {
  lastError.clear();
  CString file = SharedLibraryFileName(name);
  if (file.IsEmpty()) {
    lastError = "no library name";
    return nullptr;
  }
  // Drops any message left from an earlier call, so that NoteError reports this one.
  dlerror();
  if (file.Find('/') >= 0) {
    HMODULE module = dlopen(ResolvePath(file), RTLD_NOW | RTLD_LOCAL);
    if (!module) NoteError();
    return module;
  }
  CString local = ResolvePath(GetProgramFolder() + file);
  struct stat st;
  // A file present in the program folder settles the matter: if it does not load, its error is
  // reported and the system's copy is not tried.
  if (::stat(local, &st) == 0) {
    if (HMODULE module = dlopen(local, RTLD_NOW | RTLD_LOCAL)) return module;
    NoteError();
    return nullptr;
  }
  HMODULE module = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!module) NoteError();
  return module;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  lastError.clear();
  if (!module || !name) {
    lastError = "no library or no name";
    return nullptr;
  }
  dlerror();
  void* symbol = dlsym(module, name);
  if (!symbol) {
    NoteError();
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module) {
  lastError.clear();
  if (!module) return FALSE;
  if (dlclose(module) != 0) {
    NoteError();
    return FALSE;
  }
  return TRUE;
}

CString GetLastLibraryError() { return CString(lastError); }

}  // namespace platform
