/*
 * Stores texts and data blocks in a binary file and keeps the references that lead to them. A
 * write first settles the place, either the present one when the data fits or the end of the file,
 * then writes the data padded with zeros, and last brings the reference or its copy in the owner's
 * record up to date. Reads check the reference before touching the file. Numbers are stored
 * little-endian, and a size that its 16-bit field cannot hold is refused before anything changes.
 */
#include "storage/stored_text.h"

#include <cstring>
#include <vector>

#include "foundation/binary_file.h"
#include "foundation/little_endian.h"
#include "messages/run_log.h"

namespace {

constexpr LONG kFirstDataPosition = 8;  // the file header comes before

void PutWord(BYTE* out, WORD value) { PutLe16(out, value); }
void PutLong(BYTE* out, LONG value) { PutLe32(out, static_cast<DWORD>(value)); }
WORD GetWord(const BYTE* in) { return GetLe16(in); }
LONG GetLong(const BYTE* in) { return static_cast<LONG>(GetLe32(in)); }

// 31 characters and a NUL give 32; 32 characters and a NUL are 33 and give 64.
int RoundUpTo32(int n) { return (n + 31) / 32 * 32; }

// The text up to its first NUL within n bytes.
CString TextOf(const BYTE* bytes, int n) {
  // The bound is tested before the byte, so a place without a NUL ends at n.
  int length = 0;
  while (length < n && bytes[length]) ++length;
  return CString(reinterpret_cast<const char*>(bytes), length);
}

// The end of the file as a place for data; -1 when it cannot be had.
LONG EndOfFile(FBinaryFile& file) {
  LONGLONG end = file.SeekToEnd();
  // Stored positions are signed 32-bit values; a larger end would turn negative in the cast and
  // could pass for "none".
  return end < 0 || end > 0x7FFFFFFF ? -1 : static_cast<LONG>(end);
}

// The result is FALSE in every case, so a caller can refuse and report in one return statement.
// Without a run log the refusal is silent.
BOOL RefuseLongText(const char* site, const CString& text, int limit) {
  CString detail;
  detail.Format("length %d, at most %d", text.GetLength(), limit);
  if (FRunLog* runLog = GetRunLog()) runLog->ReportLogicError(site, detail);
  return FALSE;
}

}  // namespace

// The bytes 05 00 0D 00 10 00 00 00 give kind 5, length 13 and position 16.
FBlockHeader FBlockHeader::FromStored(const BYTE* stored) {
  return FBlockHeader(GetWord(stored), GetWord(stored + 2), GetLong(stored + 4));
}

void FBlockHeader::GetStored(BYTE* destination) const {
  if (!destination) return;
  PutWord(destination, kind_);
  PutWord(destination + 2, length_);
  PutLong(destination + 4, position_);
}

BOOL FBlockHeader::WriteAt(FBinaryFile& file, LONG position) const {
  BYTE stored[kStoredSize];
  GetStored(stored);
  return file.WriteAt(position, stored, kStoredSize);
}

// The entry is replaced after a complete read; a failed one leaves it as it was.
BOOL FBlockHeader::ReadAt(FBinaryFile& file, LONG position) {
  BYTE stored[kStoredSize];
  if (!file.ReadAt(position, stored, kStoredSize)) return FALSE;
  *this = FromStored(stored);
  return TRUE;
}

BOOL FBlockHeader::ReadContent(FBinaryFile& file, void* destination) const {
  if (position_ == -1 || length_ == 0 || !destination) return FALSE;
  return file.ReadAt(position_, destination, length_);
}

BOOL FBlockHeader::ReadInto(FBinaryFile& file, FBuffer& buffer) const {
  // The buffer is allocated before the position is looked at, so its former content is not to be
  // counted on after FALSE.
  if (!buffer.Allocate(length_) || position_ == -1) return FALSE;
  return buffer.ReadFromFileAt(&file, position_);
}

// Sets length and position in memory and writes nothing. The end of the file is not taken until
// data is written there, so write the data before reserving for another entry, or both get the
// same place.
BOOL FBlockHeader::Reserve(FBinaryFile& file, int n) {
  if (n <= 0) {
    length_ = 0;
    position_ = -1;
    return FALSE;
  }
  if (n > 0xFFFF) return FALSE;  // the 16-bit length cannot describe it
  if (n > length_ || position_ == -1) {
    position_ = EndOfFile(file);
    // This has to come before the new length is set, as it passes on the size of the place being
    // left.
    file.ReleaseSpace(length_);
    length_ = static_cast<WORD>(n);
  }
  return position_ != -1;
}

CString FBlockHeader::ReadText(FBinaryFile& file) const {
  // A place of 8 bytes or fewer holds at most the head; a length of 13 leaves 5 bytes of text.
  if (length_ <= kStoredSize) return CString();
  std::vector<BYTE> bytes(length_);
  if (!ReadContent(file, bytes.data())) return CString();
  return TextOf(bytes.data() + kStoredSize, length_ - kStoredSize);
}

FChainHeader FChainHeader::FromStored(BYTE* ownerCopy) {
  // Entry position -1 means the entry has no place of its own in the file: WriteContent then
  // updates the owner's bytes alone. Those bytes must outlive the entry.
  FChainHeader entry(FBlockHeader::FromStored(ownerCopy), -1);
  entry.ownerCopy_ = ownerCopy;
  return entry;
}

// The length must be set beforehand, by Reserve or the constructor, since at most that many bytes
// are copied from the data. The data goes out before the entry, so a failed data write leaves the
// stored entry and the owner's copy untouched.
BOOL FChainHeader::WriteContent(FBinaryFile& file, const void* data, int size) {
  if (length_ == 0 || !data || size < 0) return FALSE;
  if (position_ == -1) {
    position_ = EndOfFile(file);
    if (position_ == -1) return FALSE;
  }
  // Data shorter than the place is padded, never read past its end.
  std::vector<BYTE> bytes(length_, 0);
  std::memcpy(bytes.data(), data, static_cast<std::size_t>(size < length_ ? size : length_));
  if (!file.WriteAt(position_, bytes.data(), length_)) return FALSE;
  if (entryPosition_ != -1 && !FBlockHeader::WriteAt(file, entryPosition_)) return FALSE;
  GetStored(ownerCopy_);
  return file.SeekToEnd() >= 0;
}

BOOL FChainHeader::WriteText(FBinaryFile& file, const CString& text) {
  // Tested before Reserve, so a refused text leaves length and position alone. The longest text is
  // 65535 - 8 = 65527 characters.
  if (text.GetLength() + kStoredSize > 0xFFFF) return RefuseLongText("ChnHdr:WrtTxt:E001", text, 0xFFFF - kStoredSize);
  if (!Reserve(file, text.GetLength() + kStoredSize)) return FALSE;
  // Sized by the entry's length, which may exceed this text: "map" in the place of "chart" still
  // fills 13 bytes, and zeros replace the old tail.
  std::vector<BYTE> bytes(length_, 0);
  FBlockHeader().GetStored(bytes.data());
  std::memcpy(bytes.data() + kStoredSize, text.GetString(), static_cast<std::size_t>(text.GetLength()));
  return WriteContent(file, bytes.data(), length_);
}

void StringRefInit(FStringRef& reference, SHORT capacity, LONG position) {
  reference.capacity = capacity;
  reference.position = position;
  reference.ownerCopy = nullptr;
}

// A stored capacity above 0x7FFF becomes negative here, and StringRefRead then finds no text. The
// reference keeps the pointer, so the owner's bytes must outlive it.
void StringRefFromStored(FStringRef& reference, BYTE* ownerCopy) {
  reference.capacity = static_cast<SHORT>(GetWord(ownerCopy));
  reference.position = GetLong(ownerCopy + 2);
  reference.ownerCopy = ownerCopy;
}

BOOL StringRefCopy(const FStringRef& reference, BYTE* destination) {
  PutWord(destination, static_cast<WORD>(reference.capacity));
  PutLong(destination + 2, reference.position);
  return TRUE;
}

CString StringRefRead(const FStringRef& reference, FBinaryFile& file) {
  if (reference.position < kFirstDataPosition || reference.capacity <= 0) return CString();
  std::vector<BYTE> bytes(static_cast<std::size_t>(reference.capacity));
  if (!file.ReadAt(reference.position, bytes.data(), reference.capacity)) return CString();
  return TextOf(bytes.data(), reference.capacity);
}

// Changes the reference but not the owner's copy, which StringRefStore brings up to date. The
// largest multiple of 32 below 0x8000 is 32736, so the longest text has 32735 characters.
BOOL StringRefWrite(FStringRef& reference, FBinaryFile& file, const CString& text) {
  if (RoundUpTo32(text.GetLength() + 1) > 0x7FFF) return RefuseLongText("StrRef:Wrt:E001", text, 0x7FFF - 32);
  // A place inside the file header (a damaged or zero-filled reference) is no place.
  if (reference.capacity <= text.GetLength() || reference.position < kFirstDataPosition) {
    LONG end = EndOfFile(file);
    if (end == -1) return FALSE;
    file.ReleaseSpace(reference.capacity);
    reference.capacity = static_cast<SHORT>(RoundUpTo32(text.GetLength() + 1));
    reference.position = end;
  }
  FStringBuffer buffer(reference, text);
  return file.WriteAt(reference.position, buffer.GetData(), buffer.GetSize());
}

BOOL StringRefStore(FStringRef& reference, FBinaryFile& file, const CString& text) {
  BOOL result = TRUE;
  if (text.IsEmpty()) {
    reference.capacity = 0;
    reference.position = -1;
  } else if (RoundUpTo32(text.GetLength() + 1) > 0x7FFF) {
    return RefuseLongText("StrRef:Wrt:E001", text, 0x7FFF - 32);  // the old text stays
  } else if (!(result = StringRefWrite(reference, file, text))) {
    reference.capacity = 0;
    reference.position = -1;
  }
  if (reference.ownerCopy) StringRefCopy(reference, reference.ownerCopy);
  return result;
}

FStringBuffer::FStringBuffer(const FStringRef& reference, const CString& text)
    : FStringBuffer(reference.capacity, text) {}

FStringBuffer::FStringBuffer(int size, const CString& text) : FBuffer(size) {
  // A text as long as the size would fill the buffer without a NUL; StringRefWrite makes the
  // capacity larger than the text first.
  int n = text.GetLength() < GetSize() ? text.GetLength() : GetSize();
  if (n > 0) WriteBytes(text.GetString(), n, TRUE);
}

BOOL CStringBlock::Write(FBinaryFile& file, LONG& position, const CString& text) {
  if (text.IsEmpty()) {
    position = -1;
    return TRUE;
  }
  if (RoundUpTo32(text.GetLength() + 1) > 0xFFFF) return RefuseLongText("StrBlk:Wrt:E001", text, 0xFFFF - 32);
  // This also holds for -1. Resetting the capacity keeps one left from an earlier write by this
  // object from counting as room, so the text goes to the end.
  if (position < kFirstDataPosition) {
    position = -1;  // a place inside the file header is no place
    capacity_ = 0;
  }
  if (position != -1) {
    BYTE head[kHeadSize];
    if (!file.ReadAt(position, head, kHeadSize)) return FALSE;
    // The head in the file replaces the id given to the constructor, so a rewritten or moved block
    // keeps its first id.
    id_ = GetWord(head);
    capacity_ = GetWord(head + 2);
    third_ = GetLong(head + 4);
  }
  if (capacity_ <= text.GetLength()) {
    capacity_ = static_cast<WORD>(RoundUpTo32(text.GetLength() + 1));
    position = EndOfFile(file);
    if (position == -1) return FALSE;
  }
  std::vector<BYTE> bytes(kHeadSize + capacity_, 0);
  PutWord(bytes.data(), id_);
  PutWord(bytes.data() + 2, capacity_);
  PutLong(bytes.data() + 4, -1);
  std::memcpy(bytes.data() + kHeadSize, text.GetString(), static_cast<std::size_t>(text.GetLength()));
  return file.WriteAt(position, bytes.data(), static_cast<int>(bytes.size()));
}

// The block is written before the reference, so when that write fails the stored reference still
// leads to the old block.
BOOL CStringBlock::WriteReferenced(FBinaryFile& file, LONG referencePosition, const CString& text) {
  if (referencePosition == -1) return FALSE;
  if (text.IsEmpty()) return file.WriteInt32At(referencePosition, -1);
  BYTE stored[4];
  // A reference that cannot be read ends the write: taking it as 0 would put the text over
  // the file header.
  if (!file.ReadAt(referencePosition, stored, 4)) return FALSE;
  LONG position = GetLong(stored);
  if (!Write(file, position, text)) return FALSE;
  return file.WriteInt32At(referencePosition, position);
}

// TRUE with the text untouched means there was nothing to read, so the caller sets its default
// before the call.
BOOL CStringBlock::Read(FBinaryFile& file, LONG position, CString& text) {
  if (position == -1 || position < kFirstDataPosition) return TRUE;
  BYTE head[kHeadSize];
  if (!file.ReadAt(position, head, kHeadSize)) return FALSE;
  id_ = GetWord(head);
  capacity_ = GetWord(head + 2);
  third_ = GetLong(head + 4);
  if (capacity_ == 0) return TRUE;
  std::vector<BYTE> bytes(capacity_);
  if (!file.ReadAt(position + kHeadSize, bytes.data(), capacity_)) return FALSE;
  text = TextOf(bytes.data(), capacity_);
  return TRUE;
}
