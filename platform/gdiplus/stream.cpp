/*
 * Keeps a stream's bytes in a vector, copied from the global block at construction, with one
 * position that reads and writes share. Writes touch only the vector and mark it changed; asking
 * for the block copies the vector into a new one if it changed or none exists yet, and otherwise
 * returns the current block.
 */
#include "platform/gdiplus/stream.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

namespace {

// Blocks never move, so a stream that is written keeps its bytes apart and hands out a block
// of them when asked; writing after that makes a new block.
class GlobalStream : public IStream {
 public:
  GlobalStream(platform::HGLOBAL block, bool owns) : block_(block), owns_(owns) {
    if (!block_) return;
    const SIZE_T size = platform::GlobalSize(block_);
    const auto* bytes = static_cast<const BYTE*>(platform::GlobalLock(block_));
    if (bytes) bytes_.assign(bytes, bytes + size);
    platform::GlobalUnlock(block_);
  }

  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT Read(void* buffer, ULONG size, ULONG* read) override {
    if (!buffer && size) return E_INVALIDARG;
    const SIZE_T total = bytes_.size();
    // Reading at the end gives S_OK with a count of 0. With 10 bytes, position 8 and size 5, count
    // is 2.
    const SIZE_T count = std::min<SIZE_T>(size, total > position_ ? total - position_ : 0);
    if (count) std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    if (read) *read = static_cast<ULONG>(count);
    return S_OK;
  }
  HRESULT Write(const void* buffer, ULONG size, ULONG* written) override {
    if (!buffer && size) return E_INVALIDARG;
    // Overwrites in place and grows only past the end: 5 bytes at position 8 of 10 make 13.
    if (position_ + size > bytes_.size()) bytes_.resize(position_ + size);
    if (size) std::memcpy(bytes_.data() + position_, buffer, size);
    position_ += size;
    changed_ = true;
    if (written) *written = size;
    return S_OK;
  }

  HRESULT TakeBlock(platform::HGLOBAL* block) {
    if (changed_ || !block_) {
      platform::HGLOBAL made = platform::GlobalAlloc(platform::GMEM_MOVEABLE, std::max<SIZE_T>(bytes_.size(), 1));
      if (!made) return E_OUTOFMEMORY;
      if (!bytes_.empty()) {
        std::memcpy(platform::GlobalLock(made), bytes_.data(), bytes_.size());
        platform::GlobalUnlock(made);
      }
      // Freed only once the new block is filled, so a failed allocation leaves the stream as it
      // was. An owned block handed out earlier becomes invalid here.
      if (owns_ && block_) platform::GlobalFree(block_);
      block_ = made;
      changed_ = false;
    }
    *block = block_;
    return S_OK;
  }

 private:
  ~GlobalStream() override {
    if (owns_ && block_) platform::GlobalFree(block_);
  }

  platform::HGLOBAL block_;
  bool owns_;
  bool changed_ = false;
  std::vector<BYTE> bytes_;
  SIZE_T position_ = 0;
  // Starts at one for the creator, whose Release deletes the stream if nobody called AddRef.
  std::atomic<ULONG> references_{1};
};

}  // namespace

HRESULT CreateStreamOnHGlobal(platform::HGLOBAL block, BOOL deleteOnRelease, IStream** stream) {
  if (!stream) return E_INVALIDARG;
  *stream = new GlobalStream(block, deleteOnRelease != FALSE);
  return S_OK;
}

HRESULT GetHGlobalFromStream(IStream* stream, platform::HGLOBAL* block) {
  // Gives null for a null stream or another IStream class.
  auto* global = dynamic_cast<GlobalStream*>(stream);
  if (!global || !block) return E_INVALIDARG;
  return global->TakeBlock(block);
}
