/*
 * Keeps one block of memory with one position in it, and turns numbers, strings and raw bytes into
 * their stored form and back. A typed write or read first asks CanTake whether the kind matches
 * and the bytes fit, then moves the data, then the position, so a refusal leaves both alone;
 * ReadString is the exception. Writing and reading share the position, so bytes just written are
 * read back through another buffer or a view. IncludeEmpty, Skip and the empty-length measures
 * each hold the layout of the kinds in their own switch, and the three must agree.
 */
#include "foundation/block_buffer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "foundation/file.h"
#include "foundation/record_format.h"
#include "foundation/reporting.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/trace.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"

namespace {

// Explicit little-endian stores and loads: the stored layout never depends on the host.
void Store(BYTE* at, std::uint64_t value, int bytes) {
  // The lowest byte goes first and higher bits are cut off: 0x1234 in 2 bytes becomes 34 12.
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<BYTE>(value >> (8 * i));
}

std::uint64_t Load(const BYTE* at, int bytes) {
  std::uint64_t value = 0;
  // The byte is widened before the shift, since a BYTE promotes to int and the upper bytes of an
  // 8-byte value are shifted by 32 bits and more.
  for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(at[i]) << (8 * i);
  return value;
}

// The text and its NUL, rounded up to a multiple of 4: 0 gives 4, 3 gives 4, and 4 gives 8 because
// the NUL needs a ninth-to-fifth byte of its own.
int PaddedLength(int textLength) { return (textLength + 1 + 3) / 4 * 4; }

// Structures nest no deeper than this.
constexpr int kMaxNesting = 32;

// The trace shows at most this many bytes of a buffer.
constexpr int kDumpedBytes = 64;

}  // namespace

FBuffer::FBuffer(int size, FFile* file, DWORD flags) : file_(file), flags_(flags) { Allocate(size); }

FBuffer::~FBuffer() { Free(); }

BYTE* FBuffer::Allocate(int size) {
  // The old area goes first, so a size of 0 or a failed allocation leaves an empty buffer, not the
  // former bytes.
  Free();
  if (size <= 0) return nullptr;
  // The nothrow form gives null on failure, which the report below depends on; the closing
  // parentheses zero the area.
  data_ = new (std::nothrow) BYTE[static_cast<std::size_t>(size)]();
  if (!data_) {
    if (FRunLog* runLog = GetRunLog())
      runLog->ReportMemoryError("FBuf:Alloc:E001", StrTraceInt(size));
    return nullptr;
  }
  size_ = size;
  return data_;
}

void FBuffer::Free() {
  // Viewed bytes belong to someone else and are left alone. The flag then returns to true, so that
  // an area allocated next is deleted in its turn. The file, flags and file offset are kept.
  if (owned_) delete[] data_;
  owned_ = true;
  data_ = nullptr;
  size_ = 0;
  position_ = 0;
}

void FBuffer::View(BYTE* bytes, int size, LONG fileOffset) {
  // Free must come before the fields are set, because it resets them and the ownership flag. The
  // bytes given must not lie in an area this buffer owns, which is deleted here.
  Free();
  fileOffset_ = fileOffset;
  if (!bytes || size <= 0) return;
  data_ = bytes;
  size_ = size;
  owned_ = false;
}

BOOL FBuffer::CanTake(int count, int kind, int ownKind) const {
  if (kind != kKindNone && kind != ownKind) return FALSE;
  // Comparing with the difference avoids the overflow that position_ + count could give for a huge
  // count read from a file. With 6 bytes and the position at 4, a count of 2 passes and 4 fails.
  // Without data even a count of 0 is refused.
  return data_ && count >= 0 && count <= size_ - position_;
}

BOOL FBuffer::WriteFill(int byte, int count, int kind) {
  if (!CanTake(count, kind, kKindByte)) return FALSE;
  std::memset(data_ + position_, byte & 0xFF, static_cast<std::size_t>(count));
  position_ += count;
  return TRUE;
}

BOOL FBuffer::WriteShort(SHORT value, int kind) {
  if (!CanTake(2, kind, kKindShort)) return FALSE;
  Store(data_ + position_, static_cast<WORD>(value), 2);
  position_ += 2;
  return TRUE;
}

BOOL FBuffer::WriteWord(WORD value, int kind) {
  // The bytes are laid out as WriteShort does; the two differ in the kind they accept.
  if (!CanTake(2, kind, kKindWord)) return FALSE;
  Store(data_ + position_, value, 2);
  position_ += 2;
  return TRUE;
}

BOOL FBuffer::WriteDword(DWORD value, int kind) {
  if (!CanTake(4, kind, kKindDword)) return FALSE;
  Store(data_ + position_, value, 4);
  position_ += 4;
  return TRUE;
}

BOOL FBuffer::WriteInt(LONG value, int kind) {
  if (!CanTake(4, kind, kKindInt)) return FALSE;
  Store(data_ + position_, static_cast<DWORD>(value), 4);
  position_ += 4;
  return TRUE;
}

BOOL FBuffer::WriteDouble(double value, int kind) {
  if (!CanTake(8, kind, kKindDouble)) return FALSE;
  std::uint64_t bits;
  // Copying the bits gives the integer Store needs without reading a double through a pointer of
  // another type. 1.0 is stored as 00 00 00 00 00 00 F0 3F.
  std::memcpy(&bits, &value, 8);
  Store(data_ + position_, bits, 8);
  position_ += 8;
  return TRUE;
}

BOOL FBuffer::WriteString(const CString& text, int kind) {
  const int padded = PaddedLength(text.GetLength());
  // Length word and text are checked together, so a string that does not fit leaves no lone length
  // behind.
  if (!CanTake(4 + padded, kind, kKindString)) return FALSE;
  // The stored length is the padded one, which lets a reader step over the string without
  // rounding: "abcd" stores 8 and takes 12 bytes in all.
  Store(data_ + position_, static_cast<DWORD>(padded), 4);
  position_ += 4;
  // Zeroing the whole span first supplies both the NUL and the padding.
  std::memset(data_ + position_, 0, static_cast<std::size_t>(padded));
  std::memcpy(data_ + position_, text.GetString(), static_cast<std::size_t>(text.GetLength()));
  position_ += padded;
  return TRUE;
}

BYTE* FBuffer::WriteDwordMark(DWORD value) {
  // The address is taken before the write moves the position. It is good until the area is freed
  // or replaced, and a patch through it must keep the little-endian order.
  BYTE* at = GetCurrent();
  return WriteDword(value) ? at : nullptr;
}

BOOL FBuffer::WriteBytes(const void* source, int count, BOOL atStart) {
  if (!data_ || !source || count < 0) return FALSE;
  if (atStart) {
    if (count > size_) return FALSE;
    std::memcpy(data_, source, static_cast<std::size_t>(count));
    // A position already further on stays: after 8 bytes at the start, a position of 0 becomes 8
    // and one of 40 remains 40.
    if (position_ < count) position_ = count;
    return TRUE;
  }
  if (count > size_ - position_) return FALSE;
  std::memcpy(data_ + position_, source, static_cast<std::size_t>(count));
  position_ += count;
  return TRUE;
}

BYTE* FBuffer::Reserve(int count) {
  // Passing kKindNone twice leaves just the test for room. The span is handed out as it stands,
  // for the caller to fill, and the position is already past it.
  if (!CanTake(count, kKindNone, kKindNone)) return nullptr;
  BYTE* at = data_ + position_;
  position_ += count;
  return at;
}

BOOL FBuffer::ReadByte(BYTE& value, int kind) {
  if (!CanTake(1, kind, kKindByte)) return FALSE;
  value = data_[position_++];
  return TRUE;
}

BOOL FBuffer::ReadShort(SHORT& value, int kind) {
  if (!CanTake(2, kind, kKindShort)) return FALSE;
  value = static_cast<SHORT>(Load(data_ + position_, 2));
  position_ += 2;
  return TRUE;
}

BOOL FBuffer::ReadWord(WORD& value, int kind) {
  if (!CanTake(2, kind, kKindWord)) return FALSE;
  value = static_cast<WORD>(Load(data_ + position_, 2));
  position_ += 2;
  return TRUE;
}

BOOL FBuffer::ReadDword(DWORD& value, int kind) {
  if (!CanTake(4, kind, kKindDword)) return FALSE;
  value = static_cast<DWORD>(Load(data_ + position_, 4));
  position_ += 4;
  return TRUE;
}

BOOL FBuffer::ReadInt(LONG& value, int kind) {
  // PeekInt does the check and the decoding, so reading and peeking cannot drift apart; the step
  // of 4 is all that is added.
  if (!PeekInt(value, kind)) return FALSE;
  position_ += 4;
  return TRUE;
}

BOOL FBuffer::PeekInt(LONG& value, int kind) const {
  if (!CanTake(4, kind, kKindInt)) return FALSE;
  value = static_cast<LONG>(static_cast<DWORD>(Load(data_ + position_, 4)));
  return TRUE;
}

BOOL FBuffer::ReadDouble(double& value, int kind) {
  if (!CanTake(8, kind, kKindDouble)) return FALSE;
  const std::uint64_t bits = Load(data_ + position_, 8);
  std::memcpy(&value, &bits, 8);
  position_ += 8;
  return TRUE;
}

BOOL FBuffer::ReadString(CString& text, int kind) {
  // The kind is tested here because the length is read without one: ReadDword would refuse
  // kKindString.
  if (kind != kKindNone && kind != kKindString) return FALSE;
  DWORD stored = 0;
  if (!ReadDword(stored)) return FALSE;
  // The length word has been passed even when the text is refused.
  const LONG length = static_cast<LONG>(stored);
  // A length such as FC FF FF FF turns into -4 and is refused, as is one that reaches past the
  // end. The text argument is then unchanged.
  if (length < 0 || length > size_ - position_) return FALSE;
  const char* at = reinterpret_cast<const char*>(data_ + position_);
  const void* nul = std::memchr(at, 0, static_cast<std::size_t>(length));
  // The text ends at the first NUL, or takes the full length when there is none; the position
  // moves by the stored length either way, past the padding.
  text = CString(at, nul ? static_cast<int>(static_cast<const char*>(nul) - at) : length);
  position_ += length;
  return TRUE;
}

BOOL FBuffer::ReadRawDword(DWORD& value) { return ReadDword(value); }

BOOL FBuffer::ReadBytes(void* destination, int count) {
  // A count of 0 is a failure here, unlike in Advance, which accepts it when there is data.
  if (!destination || count <= 0 || !CanTake(count, kKindNone, kKindNone)) return FALSE;
  std::memcpy(destination, data_ + position_, static_cast<std::size_t>(count));
  position_ += count;
  return TRUE;
}

BOOL FBuffer::Advance(int count) {
  if (!CanTake(count, kKindNone, kKindNone)) return FALSE;
  position_ += count;
  return TRUE;
}

CString FBuffer::TextFrom(int offset) const {
  // The offset counts from the start of the data and the position is neither used nor moved. An
  // offset equal to the size gives an empty text.
  if (!data_ || offset < 0 || offset >= size_) return CString();
  const char* at = reinterpret_cast<const char*>(data_ + offset);
  const int available = size_ - offset;
  const void* nul = std::memchr(at, 0, static_cast<std::size_t>(available));
  return CString(at, nul ? static_cast<int>(static_cast<const char*>(nul) - at) : available);
}

int FBuffer::GetStringLength(const CString& text) { return 4 + PaddedLength(text.GetLength()); }

// The result 0 means that the kind has no fixed size; EmptyFieldLength and IsFieldKindKnown depend
// on that to go on to their own cases.
int FBuffer::GetKindSize(int kind) {
  switch (kind) {
    case kKindByte:
      return 1;
    case kKindShort:
    case kKindWord:
      return 2;
    case kKindDword:
    case kKindInt:
    case kKindValue32:
      return 4;
    case kKindDouble:
    case kKindLarge:
    case kKindValue64:
    case kKindValue64Second:
      return 8;
    default:
      return 0;
  }
}

BOOL FBuffer::IsFieldKindKnown(int kind) {
  // These cases match the ones EmptyFieldLength handles beyond the fixed sizes. A kind added to
  // one switch belongs in the other too, or a format is accepted whose length cannot be measured.
  switch (kind) {
    case kKindFixedBytes:
    case kKindString:
    case kKindItem:
    case kKindStructure:
    case kKindList:
    case kKindStringList:
    case kKindByteBlock:
    case kKindCompressedList:
    case kKindGridPolyline:
      return TRUE;
    default:
      return GetKindSize(kind) != 0;
  }
}

BOOL FBuffer::IncludeEmpty(int kind) {
  switch (kind) {
    case kKindDword:
    case kKindInt:
    case kKindStringList:
    case kKindByteBlock:
    case kKindGridPolyline:
      return WriteDword(0);
    case kKindCompressedList:
      // The byte count of what follows (the value count alone), then no values.
      return CanTake(8, kKindNone, kKindNone) && WriteDword(4) && WriteDword(0);
    case kKindDouble:
      return WriteDouble(0.0);
    case kKindString:
      return WriteString(CString());
    case kKindLarge:
      // Values made of parts are checked for their full length first; with 4 bytes left the first
      // half would otherwise be written and the second refused.
      return CanTake(8, kKindNone, kKindNone) && WriteInt(0) && WriteInt(0);
    case kKindItem:
      // 4 bytes for the number and 8 for an empty string, its length word and four zeros, make the
      // 12.
      return CanTake(12, kKindNone, kKindNone) && WriteInt(0) && WriteString(CString());
    default:
      ReportLogic("FBuf:InclEmpy:E001", StrFromInt(kind));
      return FALSE;
  }
}

BOOL FBuffer::Skip(int kind) {
  // Several cases move the position before they can fail, so the start is kept to return to.
  const LONG start = position_;
  BOOL done = FALSE;
  DWORD count = 0;
  switch (kind) {
    case kKindDword:
    case kKindInt:
      done = Advance(4);
      break;
    case kKindDouble:
      done = Advance(8);
      break;
    case kKindString:
      done = ReadDword(count) && static_cast<LONG>(count) >= 0 && Advance(static_cast<int>(count));
      break;
    case kKindLarge:
      done = Advance(8);
      break;
    case kKindItem:
      // A refused string goes back just to its own start, after the 4 bytes; the outer call then
      // restores the start of the item.
      done = Advance(4) && Skip(kKindString);
      break;
    case kKindStringList:
      // Each stored string takes at least its 4-byte length: a count beyond that cannot be real.
      done = ReadDword(count) && count <= static_cast<DWORD>(GetRemaining()) / 4;
      // The loop ends at the first string that does not fit. For "alpha" and "" the list takes 4 +
      // 12 + 8 = 24 bytes.
      for (DWORD i = 0; done && i < count; ++i) done = Skip(kKindString);
      break;
    case kKindByteBlock:
    case kKindCompressedList:
    case kKindGridPolyline:
      // The count is in bytes for these kinds and covers all that follows, so nothing inside needs
      // decoding. An empty compressed list, 4 and then 0, is passed by stepping over 4 and then 4.
      done = ReadDword(count) && static_cast<LONG>(count) >= 0 && Advance(static_cast<int>(count));
      break;
    default:
      ReportLogic("FBuf:Skip2:E001", StrFromInt(kind));
      return FALSE;
  }
  if (!done) position_ = start;
  return done;
}

// The inner measures give -1 for a loop of nested formats, which abandons the whole measure.
int FBuffer::GetEmptyFieldLength(const FFieldItem* field) const { return std::max(EmptyFieldLength(field, 0), 0); }

int FBuffer::GetEmptyRecordLength(const FFieldList* format) const {
  return std::max(EmptyRecordLength(format, 0), 0);
}

int FBuffer::EmptyFieldLength(const FFieldItem* field, int depth) const {
  if (!field) return 0;
  const int kind = field->GetKind();
  // Kinds of a fixed size are answered at once; the switch below sees the others.
  if (const int size = GetKindSize(kind)) return size;
  switch (kind) {
    case kKindFixedBytes:
      return field->GetSize();
    case kKindString:
      return 8;
    case kKindItem:
      return 12;
    case kKindList:
    case kKindStringList:
    case kKindByteBlock:
    case kKindGridPolyline:
      return 4;
    case kKindCompressedList:
      return 8;
    case kKindStructure:
      // Just this case raises the depth, so it counts structures within structures. A name with no
      // format gives null, which is reported and measured as 0.
      return EmptyRecordLength(FindFormat(field->GetDetail()), depth + 1);
    default:
      ReportLogic("FBuf:GetEmtyLen1:E001", StrTraceHex(static_cast<DWORD>(kind)));
      return 0;
  }
}

int FBuffer::EmptyRecordLength(const FFieldList* format, int depth) const {
  if (!format) {
    ReportLogic("FBuf:GetEmtyLen2:E001", CString());
    return 0;
  }
  // Formats read from a file may name themselves as a structure field: never follow a loop.
  if (depth > kMaxNesting) {
    if (FRunLog* runLog = GetRunLog())
      runLog->ReportCorruptData("FBuf:GetEmtyLen2:E002", format->GetName(), file_);
    return -1;
  }
  int length = 0;
  for (int i = 0; i < format->GetFieldCount(); ++i) {
    const int field = EmptyFieldLength(format->GetField(i), depth);
    // The -1 goes straight up through each level instead of being added to a sum, where it would
    // pass for a length one byte short.
    if (field < 0) return -1;
    length += field;
  }
  return length;
}

CString FBuffer::Describe() const {
  // A buffer with no place in a file has the offset -1, which the cast turns into 0xFFFFFFFF.
  return "<" + StrJoin(StrTraceInt(size_), StrTraceInt(position_), StrTraceHex(static_cast<DWORD>(fileOffset_))) + ">";
}

CString FBuffer::Dump(const CString& detail) {
  WriteTraceLine(Describe());
  FRunLog* runLog = GetRunLog();
  if (data_ && runLog && runLog->GetTrace())
    runLog->GetTrace()->TraceBytes(data_, std::min(size_, static_cast<LONG>(kDumpedBytes)));
  // Handing the detail back unchanged lets a caller put this call where the detail itself would
  // stand.
  return detail;
}

FStructure::FStructure(const void* bytes, int size) : FBuffer(size) {
  // A size of 0 or less gives a structure without data and no message. Otherwise the copy starts
  // at position 0 and leaves the position at the end.
  if (size > 0 && (!bytes || !WriteBytes(bytes, size))) {
    if (FRunLog* runLog = GetRunLog())
      runLog->ReportMemoryError("StrctBuf:Cstr:E001", StrTraceInt(size));
  }
}
