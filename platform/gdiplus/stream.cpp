#include "platform/gdiplus/stream.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

class GlobalStream : public IStream {
 public:
  GlobalStream(platform::HGLOBAL block, bool owns) : block_(block), owns_(owns) {}

  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT Read(void* buffer, ULONG size, ULONG* read) override {
    if (!buffer && size) return E_INVALIDARG;
    const SIZE_T total = platform::GlobalSize(block_);
    const SIZE_T count = std::min<SIZE_T>(size, total > position_ ? total - position_ : 0);
    if (count) {
      const auto* bytes = static_cast<const BYTE*>(platform::GlobalLock(block_));
      if (!bytes) return E_INVALIDARG;
      std::memcpy(buffer, bytes + position_, count);
      platform::GlobalUnlock(block_);
    }
    position_ += count;
    if (read) *read = static_cast<ULONG>(count);
    return S_OK;
  }

 private:
  ~GlobalStream() override {
    if (owns_) platform::GlobalFree(block_);
  }

  platform::HGLOBAL block_;
  bool owns_;
  SIZE_T position_ = 0;
  std::atomic<ULONG> references_{1};
};

}  // namespace

HRESULT CreateStreamOnHGlobal(platform::HGLOBAL block, BOOL deleteOnRelease, IStream** stream) {
  if (!stream) return E_INVALIDARG;
  *stream = nullptr;
  if (!block) return E_INVALIDARG;
  *stream = new GlobalStream(block, deleteOnRelease != FALSE);
  return S_OK;
}
