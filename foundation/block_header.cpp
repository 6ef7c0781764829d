/*
 * Moves links between memory, files and buffers as eight bytes. The file and buffer paths share
 * StoreTo and LoadFrom, so the byte order is settled in those two alone. The storage position is
 * set only after a transfer succeeds, and Rewrite depends on it: a link has to be read or written
 * at a known place first.
 */
#include "foundation/block_header.h"

#include "foundation/block_buffer.h"
#include "foundation/file.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/trace.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"

void FBlockHeader32::StoreTo(BYTE* bytes) const {
  // Unsigned copies keep the shifts well defined for negative values; -1 is stored as four FF
  // bytes.
  const DWORD values[2] = {static_cast<DWORD>(targetPosition_), static_cast<DWORD>(targetLength_)};
  for (int v = 0; v < 2; ++v)
    for (int i = 0; i < 4; ++i) bytes[4 * v + i] = static_cast<BYTE>(values[v] >> (8 * i));
}

void FBlockHeader32::LoadFrom(const BYTE* bytes) {
  DWORD values[2] = {0, 0};
  for (int v = 0; v < 2; ++v)
    for (int i = 0; i < 4; ++i) values[v] |= static_cast<DWORD>(bytes[4 * v + i]) << (8 * i);
  targetPosition_ = static_cast<LONG>(values[0]);
  targetLength_ = static_cast<LONG>(values[1]);
}

BOOL FBlockHeader32::ReadAt(FFile* file, LONG position) {
  // Cleared before any check, so a failed read cannot leave Rewrite aimed at the earlier place.
  // The target and length keep their old values on failure.
  storagePosition_ = -1;
  if (!file || position == -1) return 0;
  BYTE bytes[kStoredLength];
  if (!file->ReadAt(position, bytes, kStoredLength)) return 0;
  LoadFrom(bytes);
  storagePosition_ = position;
  return 1;
}

BOOL FBlockHeader32::WriteAt(FFile* file, LONG position) {
  storagePosition_ = -1;
  if (!file || position == -1) return 0;
  BYTE bytes[kStoredLength];
  StoreTo(bytes);
  if (!file->WriteAt(position, bytes, kStoredLength)) return 0;
  storagePosition_ = position;
  return 1;
}

BOOL FBlockHeader32::Rewrite(FFile* file) {
  if (!file || storagePosition_ == -1) return 0;
  // The position is passed by value, so it survives WriteAt clearing the member. If the write
  // fails, later calls return 0 until the link is stored or read again.
  return WriteAt(file, storagePosition_);
}

FBlockHeader32 FBlockHeader32::ReadTarget(FFile* file) const {
  FBlockHeader32 next;
  if (!file || targetPosition_ == -1 || !next.ReadAt(file, targetPosition_)) return FBlockHeader32();
  return next;
}

void FBlockHeader32::SetFromBuffer(const FBuffer& buffer) {
  targetPosition_ = buffer.GetFileOffset();
  targetLength_ = buffer.GetSize();
}

BOOL FBlockHeader32::WriteToBuffer(FBuffer& buffer, BOOL atStart) const {
  BYTE bytes[kStoredLength];
  StoreTo(bytes);
  return buffer.WriteBytes(bytes, kStoredLength, atStart);
}

BOOL FBlockHeader32::ReadFromBuffer(FBuffer& buffer) {
  // Taken before the read, to mark where the link starts: offset 100 and position 4 give storage
  // position 104.
  const int at = buffer.GetPosition();
  BYTE bytes[kStoredLength];
  if (!buffer.ReadBytes(bytes, kStoredLength)) return 0;
  LoadFrom(bytes);
  storagePosition_ = buffer.GetFileOffset() == -1 ? -1 : buffer.GetFileOffset() + at;
  return 1;
}

CString FBlockHeader32::Describe() const {
  return StrJoin(StrTraceHex(static_cast<DWORD>(targetPosition_)), StrTraceInt(targetLength_),
                 StrTraceHex(static_cast<DWORD>(storagePosition_)));
}

CString FBlockHeader32::Dump(const CString& detail) {
  WriteTraceLine(Describe());
  BYTE bytes[kStoredLength];
  StoreTo(bytes);
  FRunLog* runLog = GetRunLog();
  if (runLog && runLog->GetTrace()) runLog->GetTrace()->TraceBytes(bytes, kStoredLength);
  return detail;
}
