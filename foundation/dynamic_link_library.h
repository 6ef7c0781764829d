#pragma once
// FDynamicLinkLibrary: a shared library loaded by its file name ("name.dll" is found as
// "libname.so") whose entry points are called by name. A missing library or entry point
// is shown to the user (E0620, E0610) and the caller abandons the command.
#include "foundation/object.h"
#include "platform/core/cstring.h"

class FDynamicLinkLibrary : public FObject {
 public:
  using Function = void (*)();

  explicit FDynamicLinkLibrary(const CString& fileName) : fileName_(fileName) {}
  // The library stays loaded until Free.
  ~FDynamicLinkLibrary() override = default;
  FDynamicLinkLibrary(const FDynamicLinkLibrary&) = delete;
  FDynamicLinkLibrary& operator=(const FDynamicLinkLibrary&) = delete;

  // True when loaded. A second load keeps the new handle without freeing the first.
  BOOL Load();
  // False when nothing was loaded; the handle stays in the object afterwards.
  BOOL Free();
  // The entry point, or null after E0620 (not loaded) or E0610 (no such entry point).
  Function GetFunction(const CString& functionName);
  // Calls an entry point without arguments for its 32-bit result; -12345 when it cannot be
  // resolved.
  int CallFunction(const CString& functionName);

  const CString& GetFileName() const { return fileName_; }
  bool IsLoaded() const { return module_ != nullptr; }

 private:
  CString fileName_;
  void* module_ = nullptr;
};

// Entry points that cannot be resolved answer this.
constexpr int kDllCallFailed = -12345;
