#pragma once
// The fixed part of a drawing-command record, in memory: little-endian 32-bit words at byte
// offsets, the type code at 0 and the record length at 4. Coordinates are stored rounded half
// away from zero; the undefined coordinate as -2147483647.
//
// A length field comes from a file and is checked before it is used: a record claiming less
// than its fixed part, or (for records of a fixed size) more than the bytes left, is refused
// as corrupt data, and the next record starts at the record's start plus its length.
#include "geo/grid_point.h"

class FBuffer;

class FCommandRecord {
 public:
  static constexpr int kMaxFixed = 32;

  // A zeroed record of that many fixed bytes.
  explicit FCommandRecord(int fixedLength) : fixed_(fixedLength) {}
  // The head and the fixed fields of a record about to be written.
  FCommandRecord(int fixedLength, LONG type, LONG recordLength);

  void SetInt(int offset, LONG value);
  void SetPoint(int offset, const FDecPoint& point);
  void SetDouble(int offset, double value);
  LONG GetInt(int offset) const;
  FGridPoint GetPoint(int offset) const;
  double GetDouble(int offset) const;
  LONG GetType() const { return GetInt(0); }
  LONG GetLength() const { return GetInt(4); }

  // Appends the fixed part with one write; 0 (nothing written) when it does not fit.
  int Write(FBuffer* buffer) const;
  // Reads the fixed part with one read, the bytes left before it noted. Refused (the site
  // reported as corrupt data, nothing consumed) when fewer bytes remain than the fixed part or
  // the length is below it; with wholeRecord also when the length goes beyond the bytes left.
  // A whole record read leaves the position at the record's end.
  BOOL Read(FBuffer* buffer, const char* site, BOOL wholeRecord);
  // The bytes after the fixed part up to the record's end, or to the end of the data when the
  // record claims more, as the body: a buffer of their own (reading there never runs into the
  // next record) on the outer one's file, viewing the outer one's bytes in place, so the outer
  // buffer outlives the body unchanged; the outer position moves past them. The caller keeps
  // the body where it likes: on the stack, a read costs no buffer object and no copy.
  void TakeBody(FBuffer* buffer, FBuffer& body) const;
  // The record claimed more bytes than were left.
  BOOL IsCut() const { return GetLength() > remaining_; }

 private:
  int fixed_;
  int remaining_ = 0;
  BYTE bytes_[kMaxFixed] = {};
};

// Each coordinate as an int32, rounded half away from zero, x then y, little-endian.
void RoundToInts(const FDecPoint& point, BYTE* target);
