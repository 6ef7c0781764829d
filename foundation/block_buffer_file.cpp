// The block buffer's file side: reading and writing whole blocks, and storing a block in a
// chain in place or at the end of the file.
#include <cstring>

#include "foundation/block_buffer.h"
#include "foundation/block_header.h"
#include "foundation/file.h"
#include "foundation/reporting.h"
#include "messages/run_log.h"

CString FBuffer::GetFilePath() const { return file_ ? file_->GetPath() : CString(); }

BOOL FBuffer::ReadFromFile(FFile* file) {
  if (!file) file = file_;
  if (!file) {
    ReportLogic("FBuf:Read1:E001", CString());
    return 0;
  }
  if (!data_) {
    ReportLogic("FBuf:Read1:E002", file->GetFileName());
    return 0;
  }
  // The place is taken before the read moves it, and WriteBack later writes there.
  const LONGLONG at = file->GetPosition();
  if (at == -1) return 0;
  fileOffset_ = static_cast<LONG>(at);
  return file->Read(data_, size_);
}

BOOL FBuffer::ReadFromFileAt(FFile* file, LONG position) {
  if (!file) file = file_;
  if (!file) {
    ReportLogic("FBuf:Read2:E001", CString());
    return 0;
  }
  if (!data_) {
    ReportLogic("FBuf:Read2:E002", file->GetFileName());
    return 0;
  }
  // -1 stands for no place, as in the initial file offset.
  if (position == -1) return 0;
  fileOffset_ = position;
  return file->ReadAt(position, data_, size_);
}

BOOL FBuffer::ReadFromOwnFileAt(LONG position) { return ReadFromFileAt(file_, position); }

BOOL FBuffer::WriteToFile(FFile* file, BOOL atEnd, BOOL trim) {
  if (!file) file = file_;
  if (!data_ || !file) return 0;
  const LONGLONG at = atEnd ? file->SeekToEnd() : file->GetPosition();
  if (at == -1) return 0;
  fileOffset_ = static_cast<LONG>(at);
  // The cut comes before the size test, so trimming a buffer in which nothing was written is
  // refused. A 64-byte buffer holding one integer writes 4 bytes and keeps 4 as its size.
  if (trim) size_ = position_;
  if (size_ <= 0) {
    ReportLogic("FBuf:Wri1:E001", CString());
    return 0;
  }
  return file->Write(data_, size_);
}

BOOL FBuffer::WriteBack(FFile* file) {
  if (!file) file = file_;
  if (!file || !data_ || fileOffset_ == -1) return 0;
  return file->WriteAt(fileOffset_, data_, size_);
}

BOOL FBuffer::FlushTo(FFile* file) {
  if (!file) file = file_;
  if (!file || !data_ || position_ <= 0) return 0;
  const BOOL written = file->Write(data_, position_);
  // The bytes are cleared and the position reset even when the write failed, so the caller cannot
  // repeat the flush from this buffer.
  std::memset(data_, 0, static_cast<std::size_t>(position_));
  position_ = 0;
  return written;
}

BOOL FBuffer::Replace(FBlockHeader32& link) {
  if (!file_ || !data_ || size_ <= 0 || position_ <= 0) return 0;
  if (link.GetStoragePosition() == -1) {
    ReportLogic("FBuf:Repl:E001", link.Describe());
    return 0;
  }
  // The block keeps pointing at the rest of the chain.
  const FBlockHeader32 next = link.ReadTarget(file_);
  // The onward link has to be in the buffer before anything is written, because a write in place
  // covers the bytes it was read from.
  if (!next.WriteToBuffer(*this, TRUE)) return 0;
  // An equal size still fits. For a link of length 24, a block of 20 stays in place and one of 34
  // goes to the end of the file.
  const bool append = link.PointsNowhere() || size_ > link.GetLength();
  const LONGLONG at = append ? file_->SeekToEnd() : link.GetTarget();
  if (at == -1) return 0;
  fileOffset_ = static_cast<LONG>(at);
  // The block is written before the link to it, so a failure here leaves the stored link pointing
  // where it did.
  if (!WriteBack(file_)) return 0;
  link.SetFromBuffer(*this);
  return link.Rewrite(file_);
}

BOOL FBuffer::LoadBlock(const FBlockHeader32& link, BOOL stepOverHead) {
  if (link.GetLength() <= 0) return 0;
  // A link read from the file is checked against the file before anything is allocated.
  if (file_) {
    const LONGLONG length = file_->GetLength();
    // The sum is made in 64 bits: a target of 40 with a length of 0x7FFFFFF0 would overflow 32.
    if (link.GetTarget() < 0 || length < 0 || static_cast<LONGLONG>(link.GetTarget()) + link.GetLength() > length) {
      ReportCorrupt("FBuf:LoadBlck:E001", link.Describe(), file_);
      return 0;
    }
  }
  if (!Allocate(link.GetLength())) return 0;
  if (!ReadFromOwnFileAt(link.GetTarget())) return 0;
  // The payload follows the block's own link and an item, a number with a string, whose length
  // varies and so has to be skipped by reading it.
  if (stepOverHead && !(Advance(FBlockHeader32::kStoredLength) && Skip(kKindItem))) return 0;
  return 1;
}
