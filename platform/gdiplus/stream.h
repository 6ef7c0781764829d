#pragma once
// Streams over global memory blocks: the image decoder reads encoded data from one, the
// encoders write into one that grows, whose block the caller then takes.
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
  // At the position, growing the stream; written tells how many went.
  virtual HRESULT Write(const void* buffer, ULONG size, ULONG* written) = 0;

 protected:
  virtual ~IStream() = default;
};

// A stream over the block's bytes (GlobalSize of them), positioned at the start; a null block
// gives an empty stream that makes its own as it is written. With deleteOnRelease the block is
// freed with the stream.
HRESULT CreateStreamOnHGlobal(platform::HGLOBAL block, BOOL deleteOnRelease, IStream** stream);
// The stream's block, holding every byte written (a stream of CreateStreamOnHGlobal only).
HRESULT GetHGlobalFromStream(IStream* stream, platform::HGLOBAL* block);
