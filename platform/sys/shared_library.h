#pragma once
// Loading shared libraries by the names the system gives them ("name.dll" is "libname.so"): "name.dll" is looked for
// as "libname.so", first in the program folder (found without regard to case), then on the
// system's library path. Other names are used as given.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

namespace platform {

using HMODULE = void*;
using FARPROC = void (*)();

// "Recorder.dll" -> "libRecorder.so" (a folder part is kept); other names unchanged.
CString SharedLibraryFileName(const char* name);

// Null when the library cannot be loaded. Each load counts; each needs a FreeLibrary.
HMODULE LoadLibraryA(LPCSTR name);
// Null when the library has no such entry point.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
BOOL FreeLibrary(HMODULE module);
// The loader's text for the last failure of the calling thread, for the log.
CString GetLastLibraryError();

}  // namespace platform
