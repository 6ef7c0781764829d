#pragma once
// FEWTImport: the binary trace file of the EW recorder ("ewt"), one flight per file. A 38-byte
// header gives the format version and the offsets of the logger block, the altitude and
// position arrays and the clock pairs; the logger block gives the date, the first fix's time,
// the seconds between fixes and the number of fixes. Every count and offset is checked against
// the file before it is used: a bad one is corrupt data.
#include "foundation/date.h"
#include "import/flight_import.h"

class FFile;

// A date from the packed word: year of the century, month and day in bytes 0, 1 and 2.
class FEwtDate : public FDate {
 public:
  explicit FEwtDate(DWORD packed);
};

class FEWTImport : public FFlightImport {
 public:
  static constexpr int kHeaderSize = 38;
  static constexpr int kBlockSize = 342;

  FEWTImport(const CString& sourcePath, FReportSink& reports, FWorkProgress& progress);

  int Import(CFlight* flight) override;
  // Seconds to add to the recorder's times: the rounded mean of the valid clock pairs' differences;
  // 0 without a valid pair or when the pairs cannot be read.
  int ComputeClockCorrection(FFile& file, int pairs);

 private:
  int ReadFile(FFile& file);
  int ReadFixes(FFile& file);
  // The offsets and counts lie within the file; else reported as corrupt data.
  bool CheckLayout(FFile& file);
  LONG HeaderLong(int offset) const;
  int HeaderShort(int offset) const;
  LONG BlockLong(int offset) const;
  int BlockShort(int offset) const;

  BYTE header_[kHeaderSize];
  BYTE block_[kBlockSize];
  int fixIndex_ = 0;
};
