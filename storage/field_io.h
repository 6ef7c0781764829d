#pragma once
// One walk over a record format's fields serves both writing a record and reading it back: the
// walk hands each stored value to an FFieldWriter, which writes it, or to an FFieldReader, which
// reads it into the value. Where one side has more to do (taking a value read, checking it), the
// walk asks kReading (if constexpr), so the two never drift apart field by field.
#include "foundation/block_buffer.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FFieldWriter {
 public:
  static constexpr bool kReading = false;

  explicit FFieldWriter(FBuffer* buffer) : buffer_(buffer) {}
  FBuffer* Buffer() const { return buffer_; }
  // The site code of this side.
  static const char* Site(const char* writing, const char*) { return writing; }

  BOOL Int(LONG value, int kind) const { return buffer_->WriteInt(value, kind); }
  BOOL Dword(DWORD value, int kind) const { return buffer_->WriteDword(value, kind); }
  BOOL String(const CString& text, int kind) const { return buffer_->WriteString(text, kind); }
  // A field the record does not hold: written empty.
  BOOL Other(int kind) const { return buffer_->IncludeEmpty(kind); }

 private:
  FBuffer* buffer_;
};

class FFieldReader {
 public:
  static constexpr bool kReading = true;

  explicit FFieldReader(FBuffer* buffer) : buffer_(buffer) {}
  FBuffer* Buffer() const { return buffer_; }
  static const char* Site(const char*, const char* reading) { return reading; }

  BOOL Int(LONG& value, int kind) const { return buffer_->ReadInt(value, kind); }
  BOOL Dword(DWORD& value, int kind) const { return buffer_->ReadDword(value, kind); }
  BOOL String(CString& text, int kind) const { return buffer_->ReadString(text, kind); }
  // A field the record does not hold: passed over.
  BOOL Other(int kind) const { return buffer_->Skip(kind); }

 private:
  FBuffer* buffer_;
};
