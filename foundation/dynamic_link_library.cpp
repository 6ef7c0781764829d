#include "foundation/dynamic_link_library.h"

#include "messages/message.h"
#include "platform/sys/shared_library.h"

namespace {

constexpr UINT kFunctionNotFound = 21610;  // E0610
constexpr UINT kNotLoaded = 21620;         // E0620

}  // namespace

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
    FMessage::WithTwoArguments(kNotLoaded, functionName, FileName).ShowWarning();
    return nullptr;
  }
  Function function = platform::GetProcAddress(Module, functionName);
  if (!function) FMessage::WithTwoArguments(kFunctionNotFound, functionName, FileName).ShowWarning();
  return function;
}

int FDynamicLinkLibrary::CallFunction(const CString& functionName) {
  Function function = GetFunction(functionName);
  if (!function) return kDllCallFailed;
  return reinterpret_cast<int (*)()>(function)();
}
