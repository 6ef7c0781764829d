#pragma once
// A read-only stream over a global memory block, as the image decoder takes encoded data.
#include "platform/core/types.h"
#include "platform/sys/global_memory.h"

using HRESULT = LONG;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);

class IStream {
 public:
  virtual ULONG AddRef() = 0;
  // Deletes the stream at the last release.
  virtual ULONG Release() = 0;
  // Up to size bytes from the position on; read tells how many came.
  virtual HRESULT Read(void* buffer, ULONG size, ULONG* read) = 0;

 protected:
  virtual ~IStream() = default;
};

// A stream over the block's bytes (GlobalSize of them), positioned at the start. With
// deleteOnRelease the block is freed with the stream.
HRESULT CreateStreamOnHGlobal(platform::HGLOBAL block, BOOL deleteOnRelease, IStream** stream);
