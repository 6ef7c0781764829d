#pragma once
// FBlockHeader32: the 8-byte link of block chains, {position, length} little-endian, with the
// place in the file where the link itself was last read or written (-1 until then). An empty
// link has position -1 and length 0.
#include "foundation/object.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FBuffer;
class FFile;

class FBlockHeader32 : public FObject {
 public:
  static constexpr int kStoredLength = 8;

  explicit FBlockHeader32(LONG targetPosition = -1, LONG targetLength = 0)
      : targetPosition_(targetPosition), targetLength_(targetLength) {}
  ~FBlockHeader32() override = default;
  FBlockHeader32(const FBlockHeader32&) = default;
  FBlockHeader32& operator=(const FBlockHeader32&) = default;

  LONG GetTarget() const { return targetPosition_; }
  LONG GetLength() const { return targetLength_; }
  LONG GetStoragePosition() const { return storagePosition_; }
  bool PointsNowhere() const { return targetPosition_ == -1; }
  void SetTarget(LONG position, LONG length) {
    targetPosition_ = position;
    targetLength_ = length;
  }

  // Read or write the 8 bytes at a file position, which becomes the storage position.
  BOOL ReadAt(FFile* file, LONG position);
  BOOL WriteAt(FFile* file, LONG position);
  // Writes the link again where it was last read or written.
  BOOL Rewrite(FFile* file);
  // The link stored at this link's target: the next link of the chain; empty when unreadable.
  FBlockHeader32 ReadTarget(FFile* file) const;

  // Target = the buffer's file offset, length = its size.
  void SetFromBuffer(const FBuffer& buffer);
  BOOL WriteToBuffer(FBuffer& buffer, BOOL atStart) const;
  BOOL ReadFromBuffer(FBuffer& buffer);

  // Target, length and storage position, for error details.
  CString Describe() const override;
  // Traces the description and the stored bytes, and gives the detail back.
  CString Dump(const CString& detail) override;
  CString TraceDetail(const CString& detail) { return Dump(detail); }

  void StoreTo(BYTE* bytes) const;
  void LoadFrom(const BYTE* bytes);

 private:
  LONG targetPosition_;
  LONG targetLength_;
  LONG storagePosition_ = -1;
};
