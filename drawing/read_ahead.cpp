#include "drawing/read_ahead.h"

#include <algorithm>
#include <new>

#include "foundation/binary_file.h"

FReadAhead::FReadAhead(FBinaryFile* file) : file_(file), length_(file ? file->GetLength() : -1) {}

LONGLONG FReadAhead::GetLength() const { return file_ && file_->IsOpen() ? length_ : -1; }

BYTE* FReadAhead::Read(LONG position, int count) {
  if (!file_ || count <= 0) return nullptr;
  const LONGLONG end = static_cast<LONGLONG>(position) + count;
  if (held_ > 0 && file_->IsOpen() && position >= start_ && end <= static_cast<LONGLONG>(start_) + held_)
    return bytes_.get() + (position - start_);
  // Within the file as known: the stretch ahead stops at its end. Otherwise, or with the file
  // closed, exactly the bytes asked, as a direct read would.
  int want = count;
  if (file_->IsOpen() && position >= 0 && end <= length_)
    want = static_cast<int>(std::min<LONGLONG>(std::max(count, stretch_), length_ - position));
  stretch_ = std::min(2 * stretch_, kLongestStretch);
  held_ = 0;
  if (want > capacity_) {
    bytes_.reset(new (std::nothrow) BYTE[static_cast<std::size_t>(want)]);
    capacity_ = bytes_ ? want : 0;
    if (!bytes_) return nullptr;
  }
  if (!file_->ReadAt(position, bytes_.get(), want)) return nullptr;
  start_ = position;
  held_ = want;
  return bytes_.get();
}
