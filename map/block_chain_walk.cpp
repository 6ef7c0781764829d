/*
 * Follows a chain of linked blocks one step per call. Each loaded block supplies the link for the
 * following call, so callers repeat Next while it returns kLoaded.
 */
#include "map/block_chain_walk.h"

#include "drawing/read_ahead.h"
#include "foundation/binary_file.h"
#include "foundation/block_buffer.h"

FBlockChainWalk::FBlockChainWalk(FReadAhead& bytes, const FBlockHeader32& head)
    : file_(bytes.GetFile()), bytes_(&bytes), link_(head) {}

FBlockChainWalk::Step FBlockChainWalk::Next(FBuffer& buffer) {
  if (link_.PointsNowhere()) return kEnd;
  const LONG position = link_.GetTarget();
  const LONG length = link_.GetLength();
  const LONGLONG size = bytes_ ? bytes_->GetLength() : file_ ? file_->GetLength() : -1;
  // Widening the sum to 64 bits keeps a position near the LONG maximum from wrapping past the size
  // test. Only a link passing the earlier tests is recorded as visited.
  if (position < 0 || length < FBlockHeader32::kStoredLength || size < 0 ||
      static_cast<LONGLONG>(position) + length > size || !visited_.Add(static_cast<DWORD>(position)))
    return kBadLink;
  buffer.SetFile(file_);
  if (bytes_) {
    BYTE* block = bytes_->Read(position, length);
    if (!block) return kReadFailed;
    buffer.View(block, length, position);
  } else if (!buffer.Allocate(length) || !buffer.ReadFromFileAt(file_, position)) {
    return kReadFailed;
  }
  return link_.ReadFromBuffer(buffer) ? kLoaded : kBadLink;
}
