#include "foundation/dynamic_link_library.h"

#include "messages/message.h"
#include "platform/sys/shared_library.h"
#include "foundation/string_ids.h"

BOOL FDynamicLinkLibrary::Load() {
  Module = platform::LoadLibraryA(FileName);
  return Module != nullptr;
}

BOOL FDynamicLinkLibrary::Free() {
  if (!Module) return FALSE;
  return platform::FreeLibrary(Module);
}

FDynamicLinkLibrary::Function FDynamicLinkLibrary::GetFunction(const CString& functionName) {
  if (!Module) {
    FMessage::WithTwoArguments(kIdsNotLoaded, functionName, FileName).ShowWarning();
    return nullptr;
  }
  Function function = platform::GetProcAddress(Module, functionName);
  if (!function) FMessage::WithTwoArguments(kIdsFunctionNotFound, functionName, FileName).ShowWarning();
  return function;
}

int FDynamicLinkLibrary::CallFunction(const CString& functionName) {
  Function function = GetFunction(functionName);
  if (!function) return kDllCallFailed;
  return reinterpret_cast<int (*)()>(function)();
}
