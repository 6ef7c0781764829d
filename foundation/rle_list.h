#pragma once
// FRLEList: runs of 8-bit values (the alpha masks of images). Each element is a run: the value
// in bits 0 to 15, the run length in bits 16 to 31.
//
// The run-length stream (docs/integer-list-storage.md) is a sequence of run words (length
// byte 1 to 255, then the value byte) and literal groups (a 0 byte, the count g, then g value
// bytes). Runs longer than 255 are written as several runs, and empty runs not at all, so the
// length byte 0 only ever starts a literal group.
#include "foundation/dword_list.h"

class FRLEList : public FDWORDList {
 public:
  FRLEList() : FDWORDList(TRUE) {}

  // Appends the run (length << 16 | the low 16 bits of the value).
  void AddRun(DWORD value, DWORD length);
  // False when empty; else whether the tail's value has the low 16 bits of the value.
  BOOL TailValueIs(DWORD value) const;
  // False when empty; else whether the tail's length (a signed 16-bit number) is 0 to limit.
  BOOL TailRunAtMost(int limit) const;
  // The names the image code knows them by.
  BOOL LastValueIs(DWORD value) const { return TailValueIs(value); }
  BOOL LastCountWithin(int limit) const { return TailRunAtMost(limit); }
  // The tail run one longer; nothing when empty.
  void ExtendLastRun();

  // The bytes CompressTo writes; 0 for an empty list.
  int GetCompressedLength() const;
  int CompressTo(FBuffer* buffer) const;
  // The runs expanded: length copies of each value byte.
  int AssignTo(FBuffer* buffer) const;

  static DWORD RunValue(DWORD run) { return run & 0xFFFFu; }
  static DWORD RunLength(DWORD run) { return run >> 16; }
};
