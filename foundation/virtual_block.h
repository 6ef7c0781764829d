#pragma once
// FVirtual: an item owning one block of committed, zero-filled memory of at most 256 MiB, the
// storage of large row arrays, whole text files and bitmap copies.
//
// Stored form in a block buffer: the size n as an unsigned 32-bit word, then the n bytes as
// they are. A stored length of 0 reads back as an empty block, and a length larger than what
// the buffer still holds is corrupt data, refused before anything is allocated.
//
// A failed allocation keeps the size and leaves no block: callers test the block.
#include "foundation/item.h"

class FBuffer;

class FVirtual : public FItem {
 public:
  static constexpr DWORD kMaxSize = 0x10000000;

  explicit FVirtual(DWORD size = 0);
  // rowSize × rowCount bytes; a product above kMaxSize is refused (reported, no block).
  FVirtual(DWORD rowSize, DWORD rowCount);
  ~FVirtual() override;
  FVirtual(const FVirtual&) = delete;
  FVirtual& operator=(const FVirtual&) = delete;

  CString Describe() const override;
  int GetItemBufferLength() const override { return size_ + 4; }

  void Free();
  // Releases the old block first. 0 for size 0 (no report) and for a refused or failed one.
  BOOL Allocate(DWORD size);
  // A block of the other's size holding its bytes; 0 when the other has none.
  BOOL CopyFrom(const FVirtual& other);

  BYTE* GetBlock() const { return block_; }
  LONG GetSize() const { return size_; }
  // Null outside the block.
  BYTE* GetAddress(LONG offset) const;
  BYTE* GetEnd() const { return block_ ? block_ + size_ : nullptr; }
  BOOL Contains(const void* address) const;
  // At most count bytes from the offset, not past the end, up to the first NUL.
  CString GetText(LONG offset, LONG count) const;
  // The bytes from 'from' (inside the block) up to 'to' (clipped to the end), up to the first
  // NUL; empty unless from < to.
  CString GetTextBetween(const void* from, const void* to) const;

  // Modes 0 and 257 only.
  BOOL AssignTo(FBuffer* buffer, int mode) const;
  BOOL ExtractFrom(FBuffer* buffer, int mode);

 private:
  BYTE* block_ = nullptr;
  LONG size_ = 0;
};
