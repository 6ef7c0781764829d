#pragma once
// FFlightFile: the flight file, a blocked file of type "fli" whose 62-byte flight header follows
// the blocked-file header at offset 42 (anchors at 104, blocks from 168):
//   0 u16 0 | 2 i32 header-text link | 6 {u16 0, u16 0, i32 summary link} | 14 {0, 0, task link}
//   22 {0, 0, -1} | 30 u16 datum | 32 u16 projection id | 34 8 date digits | 42 i32 flags
//   46 i32 time shift (never read back) | 50 4 zero bytes | 54 f64 altitude offset
// Each operation makes its own file and closes it; opens are exclusive (an advisory lock).
#include "storage/blocked_file.h"

class CFlight;

class FFlightFile : public FBlockedFile {
 public:
  static constexpr int kFlightHeaderLength = 62;
  static constexpr int kTextLink = 2;
  static constexpr int kSummaryLink = 10;
  static constexpr int kTaskLink = 18;
  static constexpr int kDatum = 30;
  static constexpr int kProjection = 32;
  static constexpr int kDate = 34;
  static constexpr int kFlags = 42;
  static constexpr int kTimeShift = 46;
  static constexpr int kAltitudeOffset = 54;

  // The header image from the flight: datum, projection id, date, flags, time shift and altitude
  // offset; the links -1.
  explicit FFlightFile(CFlight* flight);
  ~FFlightFile() override = default;

  // Creates the file: container headers, the flight header, the anchors and record formats.
  BOOL WriteHeader();
  // Opens the file for update (or only for reading): container headers, the flight header,
  // anchors and formats.
  BOOL ReadHeader(BOOL forUpdate = TRUE);
  // Projection id, flags, time shift and altitude offset from the flight, written in place;
  // 0 before the header was read or written.
  BOOL RewriteHeader();

  LONG GetFlightHeaderPosition() const { return flightHeaderPosition_; }
  LONG GetTextLinkPosition() const { return flightHeaderPosition_ + kTextLink; }
  LONG GetSummaryLinkPosition() const { return flightHeaderPosition_ + kSummaryLink; }
  LONG GetTaskLinkPosition() const { return flightHeaderPosition_ + kTaskLink; }

  // Fields of the image.
  WORD GetWordAt(int offset) const;
  LONG GetLongAt(int offset) const;
  double GetAltitudeOffset() const;
  CString GetDateDigits() const;
  void SetLongAt(int offset, LONG value);

 private:
  void StoreFromFlight(BOOL all);

  CFlight* flight_;
  BYTE image_[kFlightHeaderLength] = {};
  LONG flightHeaderPosition_ = -1;
};
