#pragma once
// Shared by the files that implement the Windows drawing calls: looking up handles and logging
// calls on recording device contexts.
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/gdi/call_log.h"
#include "platform/gdi/device_context.h"

namespace platform::gdi {

inline void Record(DeviceContext& dc, const char* name, std::initializer_list<long long> args, std::string text = {}) {
  if (CallLog* log = dc.Log()) log->Add(GdiCall{name, std::vector<long long>(args), std::move(text)});
}

// Runs body on the DC named by the handle, or gives fallback for an unknown handle.
template <class R, class F>
R WithDC(HDC dc, R fallback, F&& body) {
  auto context = FindDC(dc);
  if (!context) return fallback;
  return body(*context);
}

template <class T>
std::shared_ptr<T> FindObject(HGDIOBJ handle, UINT type) {
  return ObjectTable::Instance().FindAs<T>(handle, type);
}

// The wrapper objects of the framework classes that stand for a handle are dropped when the
// handle dies (afx_gdi.cpp).
void ForgetWrappers(HGDIOBJ handle);

}  // namespace platform::gdi
