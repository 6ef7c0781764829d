#pragma once
// FBuffer: a block of bytes with a position, filled and emptied by typed operations that check
// the value kind, and moved to or from a file in one piece. Every stored object of the system
// passes through one. Stored numbers are little-endian.
#include "foundation/object.h"
#include "foundation/value_kinds.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FBlockHeader32;
class FFieldItem;
class FFieldList;
class FFile;

class FBuffer : public FObject {
 public:
  explicit FBuffer(int size = 0, FFile* file = nullptr, DWORD flags = 0);
  ~FBuffer() override;
  FBuffer(const FBuffer&) = delete;
  FBuffer& operator=(const FBuffer&) = delete;

  // Memory. Allocate frees the old area and gives a zero-filled one of the size, or none.
  BYTE* Allocate(int size);
  void Free();
  // Frees the old area and reads (and writes) the bytes given in place, without copying them:
  // they stay the owner's, who keeps them unchanged while this buffer uses them. Reads still
  // stop at their end. None at all for a size of 0, as Allocate gives. The file offset, when the
  // bytes were read from the buffer's file there, is kept for error details.
  void View(BYTE* bytes, int size, LONG fileOffset = -1);

  BYTE* GetData() const { return data_; }
  int GetSize() const { return size_; }
  int GetPosition() const { return position_; }
  int GetRemaining() const { return data_ ? size_ - position_ : 0; }
  BYTE* GetCurrent() const { return data_ ? data_ + position_ : nullptr; }
  LONG GetFileOffset() const { return fileOffset_; }
  FFile* GetFile() const { return file_; }
  void SetFile(FFile* file) { file_ = file; }
  DWORD GetFlags() const { return flags_; }

  // Typed writes: 1, or 0 (nothing written) when too few bytes remain or a non-zero kind
  // differs from the operation's own.
  BOOL WriteFill(int byte, int count, int kind = kKindNone);
  // The name the run lists' writers know it by.
  BOOL FillBytes(int byte, int count, int kind = kKindNone) { return WriteFill(byte, count, kind); }
  BOOL WriteShort(SHORT value, int kind = kKindNone);
  BOOL WriteWord(WORD value, int kind = kKindNone);
  BOOL WriteDword(DWORD value, int kind = kKindNone);
  BOOL WriteInt(LONG value, int kind = kKindNone);
  BOOL WriteDouble(double value, int kind = kKindNone);
  BOOL WriteString(const CString& text, int kind = kKindNone);
  // The address of the written value, so that a count can be patched later; none on failure.
  BYTE* WriteDwordMark(DWORD value);
  // atStart: copy to the beginning of the data and move the position up to count, never back.
  BOOL WriteBytes(const void* source, int count, BOOL atStart = FALSE);
  BYTE* Reserve(int count);

  // Typed reads, with the same checks; the value goes to the out argument.
  BOOL ReadByte(BYTE& value, int kind = kKindNone);
  BOOL ReadShort(SHORT& value, int kind = kKindNone);
  BOOL ReadWord(WORD& value, int kind = kKindNone);
  BOOL ReadDword(DWORD& value, int kind = kKindNone);
  BOOL ReadInt(LONG& value, int kind = kKindNone);
  BOOL ReadDouble(double& value, int kind = kKindNone);
  BOOL ReadString(CString& text, int kind = kKindNone);
  BOOL PeekInt(LONG& value, int kind = kKindNone) const;
  BOOL ReadRawDword(DWORD& value);
  BOOL ReadBytes(void* destination, int count);
  BOOL Advance(int count);
  CString TextFrom(int offset) const;

  // Kind-driven operations. A kind the buffer does not handle is a logic error.
  BOOL IncludeEmpty(int kind);
  BOOL Skip(int kind);
  static int GetKindSize(int kind);
  // True for the kinds a stored record format may give a field: those with an empty length.
  static BOOL IsFieldKindKnown(int kind);
  // The bytes IncludeEmpty writes for a field, and for every field of a format.
  int GetEmptyFieldLength(const FFieldItem* field) const;
  int GetEmptyRecordLength(const FFieldList* format) const;

  // The stored length of a string: 4 + the text and its NUL rounded up to a multiple of 4.
  static int GetStringLength(const CString& text);

  // The record format of that name stored in the buffer's block file; none without one.
  const FFieldList* FindFormat(const CString& name) const;
  CString GetFilePath() const;

  // File operations; the buffer's own file is used when none is passed.
  // Fill the whole data area from the file's current position, or from a position.
  BOOL ReadFromFile(FFile* file = nullptr);
  BOOL ReadFromFileAt(FFile* file, LONG position);
  BOOL ReadFromOwnFileAt(LONG position);
  // Writes the data area at the file's position or end; trim first cuts the size to the position.
  BOOL WriteToFile(FFile* file, BOOL atEnd, BOOL trim);
  // Writes the whole data area again where it was last read or written.
  BOOL WriteBack(FFile* file = nullptr);
  // Writes the bytes before the position, then empties them (an output buffer).
  BOOL FlushTo(FFile* file = nullptr);
  // Stores the buffer as the block the link refers to: in place when it still fits, else at the
  // end of the file; the link is rewritten to the new place. The first 8 bytes of the buffer
  // receive the block's own link, so the chain after it is kept.
  BOOL Replace(FBlockHeader32& link);
  // Reads the block the link refers to; stepOverHead leaves the position at its payload.
  BOOL LoadBlock(const FBlockHeader32& link, BOOL stepOverHead);

  // Sizes, position and file offset, for error details.
  CString Describe() const override;
  // Traces the description and the first 64 bytes, and gives the detail back.
  CString Dump(const CString& detail) override;
  CString TraceDetail(const CString& detail) { return Dump(detail); }

 private:
  BOOL CanTake(int count, int kind, int ownKind) const;
  int EmptyFieldLength(const FFieldItem* field, int depth) const;
  int EmptyRecordLength(const FFieldList* format, int depth) const;

  BYTE* data_ = nullptr;
  LONG size_ = 0;
  LONG position_ = 0;
  LONG fileOffset_ = -1;
  FFile* file_ = nullptr;
  DWORD flags_ = 0;
  bool owned_ = true;
};

// FStructure: a buffer over a copy of given bytes, its position at their end; stored as a byte
// block (a 32-bit count, then the bytes).
class FStructure : public FBuffer {
 public:
  FStructure(const void* bytes, int size);
  int GetStoredLength() const { return GetSize() + 4; }
};
