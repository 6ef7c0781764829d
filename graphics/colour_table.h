#pragma once
// FColourTable: 256 colour entries (blue, green, red, reserved) copied from a DIB's table, all
// zero without one; an index outside 0..255 reads entry 0.
#include "foundation/object.h"

class FDIBitmap;

class FColourTable : public FObject {
 public:
  static constexpr int kEntries = 256;

  // The DIB's first entries (as many as it has, at most 256) when its block can be locked.
  explicit FColourTable(FDIBitmap* dib = nullptr);

  // The entry as the table stores it, read little-endian: blue in the low byte.
  DWORD GetEntry(int index) const;
  BYTE GetRed(int index) const;
  BYTE GetGreen(int index) const;
  BYTE GetBlue(int index) const;
  // The palette-relative colour 0x02000000 + blue × 65536 + green × 256 + red.
  COLORREF GetColour(int index) const;
  // The first min(count, 256) entries, 4 bytes each.
  void CopyEntries(void* destination, int count) const;
  int SumOfChannels(int index) const;
  // The mean of the channel sums of the first min(count, 256) entries, rounded half away from
  // zero; 0 for a count of 0 or below.
  int GetAverageBrightness(int count) const;
  BOOL IsBlack() const;
  // "256 (average)", then " - black" when every entry is black.
  virtual CString GetSummary() const;
  // A line of the count, then one per entry; the detail comes back.
  CString Dump(const CString& detail) override;

 private:
  const BYTE* At(int index) const;

  BYTE entries_[kEntries * 4] = {};
};
