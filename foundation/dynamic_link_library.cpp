#include "foundation/dynamic_link_library.h"

#include "messages/message.h"
#include "platform/sys/shared_library.h"
#include "foundation/string_ids.h"

BOOL FDynamicLinkLibrary::Load() {
  module_ = platform::LoadLibraryA(fileName_);
  return module_ != nullptr;
}

// The handle is forgotten once freed: a second Free or a later call must not reach a library
// that may be gone.
BOOL FDynamicLinkLibrary::Free() {
  if (!module_) return FALSE;
  void* module = module_;
  module_ = nullptr;
  return platform::FreeLibrary(module);
}

FDynamicLinkLibrary::Function FDynamicLinkLibrary::GetFunction(const CString& functionName) {
  if (!module_) {
    FMessage::WithTwoArguments(kIdsNotLoaded, functionName, fileName_).ShowWarning();
    return nullptr;
  }
  Function function = platform::GetProcAddress(module_, functionName);
  if (!function) FMessage::WithTwoArguments(kIdsFunctionNotFound, functionName, fileName_).ShowWarning();
  return function;
}

int FDynamicLinkLibrary::CallFunction(const CString& functionName) {
  Function function = GetFunction(functionName);
  if (!function) return kDllCallFailed;
  return reinterpret_cast<int (*)()>(function)();
}
