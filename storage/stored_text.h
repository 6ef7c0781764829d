#pragma once
// References to data stored elsewhere in a block file, and texts stored through them.
//
//   FBlockHeader   8 bytes {16-bit kind, 16-bit length, 32-bit position (-1: none)}
//   FChainHeader   an FBlockHeader that also knows where it is stored itself
//   string ref     6 bytes {16-bit capacity, 32-bit position} in an owner's record; the place
//                  holds the text, a NUL and zeros up to the capacity
//   CStringBlock   a text stored as {16-bit id, 16-bit capacity, 32-bit -1} and the text, NUL
//                  and zeros up to the capacity; records refer to it by its position
//
// Data that still fits its place is rewritten there; data that has grown goes to the end of the
// file and the reference is updated (the old space is abandoned, never reused). Capacities of
// texts are multiples of 32 so that small edits stay in place. A text too long for its 16-bit
// length or capacity is refused with a report and the old text kept; nothing is cut or wrapped.
// Positions below 8 lie in the file header and are never read or written as a text's place:
// such a reference (zero-filled or damaged) is taken as having none.
#include "foundation/block_buffer.h"
#include "foundation/object.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FBinaryFile;

class FBlockHeader : public FObject {
 public:
  static constexpr int kStoredSize = 8;

  FBlockHeader() = default;
  FBlockHeader(WORD kind, WORD length, LONG position) : kind_(kind), length_(length), position_(position) {}
  static FBlockHeader FromStored(const BYTE* stored);

  // Copies the 8 stored bytes to destination (nothing without one).
  void GetStored(BYTE* destination) const;
  BOOL WriteAt(FBinaryFile& file, LONG position) const;
  BOOL ReadAt(FBinaryFile& file, LONG position);
  // Length bytes at the position; 0 for position -1 or length 0.
  BOOL ReadContent(FBinaryFile& file, void* destination) const;
  BOOL ReadInto(FBinaryFile& file, FBuffer& buffer) const;
  // Makes room for data of n bytes: a longer n, or no place yet, moves the entry to the end of
  // the file; a shorter n keeps the old length and place.
  BOOL Reserve(FBinaryFile& file, int n);
  // The text stored behind an 8-byte head at the entry's place; empty when it cannot be read.
  CString ReadText(FBinaryFile& file) const;

  WORD GetKind() const { return kind_; }
  WORD GetLength() const { return length_; }
  LONG GetPosition() const { return position_; }
  void SetKind(WORD kind) { kind_ = kind; }

 protected:
  WORD kind_ = 0;
  WORD length_ = 0;
  LONG position_ = -1;
};

class FChainHeader : public FBlockHeader {
 public:
  FChainHeader(const FBlockHeader& entry, LONG entryPosition) : FBlockHeader(entry), entryPosition_(entryPosition) {}
  // The entry in an owner's 8 stored bytes, which it updates after each write.
  static FChainHeader FromStored(BYTE* ownerCopy);

  // Writes the data at the entry's place (the end of the file when it has none), zero-padded to
  // the entry's length; then the entry at its own position and into the owner's copy.
  BOOL WriteContent(FBinaryFile& file, const void* data, int size);
  // The text behind an empty 8-byte head, in a place of at least its length + 8.
  BOOL WriteText(FBinaryFile& file, const CString& text);

  LONG GetEntryPosition() const { return entryPosition_; }

 private:
  BYTE* ownerCopy_ = nullptr;
  LONG entryPosition_ = -1;
};

// A string reference: capacity 0 and position -1 mean no text.
struct FStringRef {
  SHORT capacity = 0;
  LONG position = -1;
  BYTE* ownerCopy = nullptr;  // the owner's 6 stored bytes, or none
};

constexpr int kStringRefStoredSize = 6;

void StringRefInit(FStringRef& reference, SHORT capacity, LONG position);
void StringRefFromStored(FStringRef& reference, BYTE* ownerCopy);
BOOL StringRefCopy(const FStringRef& reference, BYTE* destination);
CString StringRefRead(const FStringRef& reference, FBinaryFile& file);
BOOL StringRefWrite(FStringRef& reference, FBinaryFile& file, const CString& text);
// An empty text clears the reference; the owner's copy follows the reference.
BOOL StringRefStore(FStringRef& reference, FBinaryFile& file, const CString& text);

// A buffer of a fixed size holding one text, the rest zero.
class FStringBuffer : public FBuffer {
 public:
  FStringBuffer(const FStringRef& reference, const CString& text);
  FStringBuffer(int size, const CString& text);
};

class CStringBlock : public FObject {
 public:
  static constexpr int kHeadSize = 8;

  explicit CStringBlock(WORD id) : id_(id) {}

  // position: the block's place, -1 for none; it moves to the end of the file when the text
  // outgrows the block. An empty text sets -1.
  BOOL Write(FBinaryFile& file, LONG& position, const CString& text);
  // The same, with the block's place kept as a 32-bit value at referencePosition.
  BOOL WriteReferenced(FBinaryFile& file, LONG referencePosition, const CString& text);
  // At -1 (or inside the file header), or for a block of capacity 0, the text is left as it is.
  BOOL Read(FBinaryFile& file, LONG position, CString& text);

  WORD GetCapacity() const { return capacity_; }

 private:
  WORD id_;
  WORD capacity_ = 0;
  LONG third_ = -1;
};
