/*
 * Turns a recorder's binary trace into the fixes of one flight. Import takes the flight and opens
 * the source, ReadFile loads the header and then the logger block into two member buffers, and
 * CheckLayout tests the counts and offsets in them against the file length. ReadFixes relies on
 * that order: it sizes its arrays and seeks by those values without testing them again. The start
 * time, corrected by the mean clock difference, advances by a fixed step per record, and records
 * without a usable position are skipped.
 */
#include "import/ewt_import.h"

#include <cstring>
#include <memory>
#include <vector>

#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "foundation/digit_picture.h"
#include "foundation/dword_option.h"
#include "foundation/file.h"
#include "foundation/item.h"
#include "foundation/little_endian.h"
#include "foundation/reporting.h"
#include "foundation/string_ids.h"
#include "import/ewt_time.h"
#include "import/import_dialogs.h"
#include "import/string_ids.h"
#include "messages/outside_text.h"
#include "messages/report_sink.h"
#include "messages/str_build.h"
#include "messages/trace_text.h"
#include "messages/work_progress.h"

namespace {

// Header offsets.
constexpr int kVersionAt = 0;
constexpr int kBlockOffsetAt = 2;
constexpr int kAltitudeOffsetAt = 6;
constexpr int kPositionOffsetAt = 14;
constexpr int kClockOffsetAt = 22;
constexpr int kClockCountAt = 26;
// The latest time of day a fix may have: a day and its next hour.
constexpr long long kLatestStartSeconds = 89999;
// Logger block offsets.
constexpr int kNameWidth = 10;
constexpr int kDateAt = 10;
constexpr int kTimeAt = 14;
constexpr int kStepAt = 44;
constexpr int kUserAt = 46;
constexpr int kFixCountAt = 50;
constexpr int kLinesAt = 62;
constexpr int kLineWidth = 56;
// Five lines of 56 bytes from offset 62 end at 342, exactly kBlockSize; a change to one of these
// must keep the lines inside the block.
constexpr int kLineCount = 5;

constexpr int kLowestVersion = 3;
constexpr int kAnswerYes = 6;
// Codes count 1/60000 degree from the south pole and from 180 degrees west.
constexpr double kCodesPerHalfCircle = 10800000.0;

LONG LittleLong(const BYTE* at) { return static_cast<LONG>(GetLe32(at)); }
// The cast through short keeps the sign: 0xFFFF reads as -1, so an altitude can lie below zero,
// and a count above 32767 turns up negative and is refused by CheckLayout.
int LittleShort(const BYTE* at) { return static_cast<short>(GetLe16(at)); }

// Formats the lowest byte alone, so callers shift the wanted byte down without masking: 0x001D0510
// shifted by 8 is 0x1D05, which gives "05".
CString TwoDigits(DWORD value) {
  CString text;
  text.Format("%02u", static_cast<unsigned>(value & 0xFF));
  return text;
}

// The text of a fixed-width field, ending at its first NUL or at its width.
CString FieldText(const BYTE* at, int width) { return StrFromOutside(StrFromBuffer(at, width)); }

// The sum is taken in 64 bits, since a 32-bit offset near 2147483647 plus a size would overflow. A
// range that ends exactly at the length still fits.
bool FitsIn(LONGLONG offset, LONGLONG size, LONGLONG length) { return offset >= 0 && size >= 0 && offset + size <= length; }

}  // namespace

// Two digits each, so that a year of the century 5 is 2005, not laid over the current year.
FEwtDate::FEwtDate(DWORD packed) {
  // SetFromParts takes day, month and year, the reverse of the byte order: 0x001D0510 gives 29, 05
  // and 16.
  SetFromParts(TwoDigits(packed >> 16), TwoDigits(packed >> 8), TwoDigits(packed), FALSE);
}

FEWTImport::FEWTImport(const CString& sourcePath, FReportSink& reports, FWorkProgress& progress)
    : FFlightImport(sourcePath, reports, progress) {
  std::memset(header_, 0, sizeof header_);
  std::memset(block_, 0, sizeof block_);
}

// None of these four accessors tests its offset: the two or four bytes read must lie inside the
// buffer, as they do for the constants above.
LONG FEWTImport::HeaderLong(int offset) const { return LittleLong(header_ + offset); }
int FEWTImport::HeaderShort(int offset) const { return LittleShort(header_ + offset); }
LONG FEWTImport::BlockLong(int offset) const { return LittleLong(block_ + offset); }
int FEWTImport::BlockShort(int offset) const { return LittleShort(block_ + offset); }

int FEWTImport::Import(CFlight* flight) {
  if (!TakeFlight(flight, kFlightPressureAltitudes)) return kImportLogicError;
  FFile file(sourcePath_);
  if (!file.OpenSourceForReading()) return kImportFileError;
  const int result = ReadFile(file);
  // Covers the returns of ReadFile that leave the file open, such as a declined format question.
  file.Close();
  return result;
}

int FEWTImport::ReadFile(FFile& file) {
  if (file.GetLength() < kHeaderSize) {
    ReportCorrupt("EwtImp:Import:E005", file.GetFileName(), &file);
    return kImportNoHeader;
  }
  if (!file.Read(header_, kHeaderSize)) return kImportNoHeader;
  const int version = HeaderShort(kVersionAt);
  if (version < kLowestVersion) {
    file.Close();
    reports_.Warn(kIdsEwtUnsupportedFormat, {FormatByPicture(version, kIntegerPicture)});
    return kImportUnsupported;
  }
  // Versions from 3 up to the option's level, 9 unless set, are read without a question. The
  // version is at least 3 here, so the unsigned cast cannot change it.
  if (static_cast<DWORD>(version) > FDwordOption("IMPORT", "EwtLevel", 9).GetValue()) {
    if (FEWTFormatDialog(file.GetFileName(), version).DoModal() != kAnswerYes) return kImportUnsupported;
  }
  // Compared unsigned, so a position offset of -5 counts as 4294967291, normally passes here and
  // is left for CheckLayout to report as corrupt. Equal offsets leave no bytes for altitudes and
  // mean no fixes.
  if (static_cast<DWORD>(HeaderLong(kPositionOffsetAt)) <= static_cast<DWORD>(HeaderLong(kAltitudeOffsetAt))) {
    file.Close();
    reports_.Warn(kIdsEwtNoFixes);
    return kImportNoFixes;
  }
  const LONG blockOffset = HeaderLong(kBlockOffsetAt);
  // The block has to be in memory before CheckLayout runs, which takes the fix count and the step
  // from it.
  if (!FitsIn(blockOffset, kBlockSize, file.GetLength())) {
    ReportCorrupt("EwtImp:Import:E001", StrHex(static_cast<DWORD>(blockOffset)), &file);
    return kImportNoHeader;
  }
  if (!file.ReadAt(blockOffset, block_, kBlockSize)) return kImportFileError;
  if (!CheckLayout(file)) return kImportNoHeader;

  // Begin comes after the last early return, so End below is reached whatever ReadFixes answers.
  progress_.Begin(kIdsImportingFlight, BlockShort(kFixCountAt));
  const int result = ReadFixes(file);
  file.Close();
  progress_.End();
  if (result == kImportLastFlight) flight_->SetImportSource(sourcePath_);
  return result;
}

bool FEWTImport::CheckLayout(FFile& file) {
  const LONGLONG length = file.GetLength();
  // Each fix takes two bytes of altitude and eight of position, each clock pair eight. Three fixes
  // with altitudes at 380 need the file to reach 386, and positions from there 410. The step is
  // tested from two fixes on, because a single fix never uses it.
  const LONGLONG fixes = BlockShort(kFixCountAt);
  const LONGLONG pairs = HeaderShort(kClockCountAt);
  const char* site = nullptr;
  if (fixes < 0 || !FitsIn(HeaderLong(kAltitudeOffsetAt), fixes * 2, length)) {
    site = "EwtImp:Import:E002";
  } else if (!FitsIn(HeaderLong(kPositionOffsetAt), fixes * 8, length)) {
    site = "EwtImp:Import:E003";
  } else if (pairs < 0 || (pairs > 0 && !FitsIn(HeaderLong(kClockOffsetAt), pairs * 8, length))) {
    site = "EwtImp:Import:E004";
  } else if (fixes > 1 && BlockShort(kStepAt) <= 0) {
    // Fixes that do not move on in time (a step of -32768 s put them before the day began).
    site = "EwtImp:Import:E005";
  }
  if (!site) return true;
  ReportCorrupt(site, file.GetFileName(), &file);
  return false;
}

int FEWTImport::ReadFixes(FFile& file) {
  const int fixes = BlockShort(kFixCountAt);
  // The spare byte keeps both buffers non-empty when the count is 0, in which case nothing is
  // read.
  std::vector<BYTE> altitudes(static_cast<size_t>(fixes) * 2 + 1);
  std::vector<BYTE> positions(static_cast<size_t>(fixes) * 8 + 1);
  if (fixes > 0 && (!file.ReadAt(HeaderLong(kAltitudeOffsetAt), altitudes.data(), fixes * 2) ||
                    !file.ReadAt(HeaderLong(kPositionOffsetAt), positions.data(), fixes * 8))) {
    return kImportFileError;
  }

  const DWORD packedDate = static_cast<DWORD>(BlockLong(kDateAt));
  const FEwtDate date(packedDate);
  // A bad date does not stop the import. The item numbers serve as line numbers in the log: 0 for
  // the date, 2 for the time, 100 for the correction, from 101 for clock pairs and from 1001 for
  // positions.
  if (!date.IsDefined()) ReportError(FItem(0, StrHex(packedDate)), kIdsInvalidDate, kRecordError);
  flight_->SetDate(date);

  CString header = "DATE: " + date.FormatAmerican() + "  LOGGER: " + FieldText(block_, kNameWidth) +
                   "  USER: " + FormatByPicture(BlockShort(kUserAt), kIntegerPicture) + "  \r\n";
  for (int i = 0; i < kLineCount; ++i) header += FieldText(block_ + kLinesAt + i * kLineWidth, kLineWidth) + "\r\n";
  flight_->SetHeaderText(header);

  const DWORD packedTime = static_cast<DWORD>(BlockLong(kTimeAt));
  FTime time = FEwtTime(packedTime);
  if (!time.IsDefined()) ReportError(FItem(2, StrHex(packedTime)), kIdsInvalidTimeOfDay, kRecordError);
  const int pairs = HeaderShort(kClockCountAt);
  if (pairs > 0) {
    const int correction = ComputeClockCorrection(file, pairs);
    // Clock pairs hours apart are damage, not a recorder's drift: a correction that would take
    // the start out of the day and its next hour is refused and the recorder's times kept.
    const long long corrected = static_cast<long long>(time.GetSeconds()) + correction;
    // A start at 08:00:00 is 28800 s: a correction of -46800 gives -18000 and is refused, while 6
    // gives 08:00:06.
    if (time.IsDefined() && (corrected < 0 || corrected > kLatestStartSeconds)) {
      ReportError(FItem(100, FormatByPicture(correction, kIntegerPicture)), kIdsInvalidTimeOfDay, kRecordError);
    } else {
      time.AddSeconds(correction);
      // The flight keeps the opposite sign: times moved by +6 s go with a shift of -6.
      flight_->SetTimeShift(-correction);
    }
  }

  const int step = BlockShort(kStepAt);
  for (fixIndex_ = 0; fixIndex_ < fixes; ++fixIndex_) {
    if (IsErrorLimitReached()) return kImportErrorLimit;
    if (IsWarningLimitReached()) return kImportWarningLimit;
    // The time is copied and advanced before a record can be skipped, so record i stands at the
    // start plus i steps: with a step of 4 s, record 2 is at +8 s even if record 1 holds no fix.
    const FTime fixTime = time;
    time.AddSeconds(step);
    const BYTE* codes = positions.data() + fixIndex_ * 8;
    const LONG latitudeCode = LittleLong(codes);
    // Without a start time no fix has a time, and a fix without one would break the order.
    if (latitudeCode < 0 || !fixTime.IsDefined()) continue;
    // A latitude code of 8520000 is 142 degrees from the south pole, less 90 makes 52. The factor
    // 180.0 makes the product a double, so it cannot overflow a LONG.
    const FGeoPoint position(latitudeCode * 180.0 / kCodesPerHalfCircle - 90,
                             LittleLong(codes + 4) * 180.0 / kCodesPerHalfCircle - 180);
    if (!position.IsInMercatorBounds()) {
      ReportWarning(FItem(1001 + fixIndex_, position.Format()), kIdsOutsideRange, kRecordOutsideRange,
                    StrLoad(kIdsCoordinates));
      continue;
    }
    const double altitude = LittleShort(altitudes.data() + fixIndex_ * 2);
    flight_->AddFix(std::make_unique<FFlightFix>(nullptr, position, altitude, fixTime), -1);
    progress_.Step(1);
  }
  return kImportLastFlight;
}

int FEWTImport::ComputeClockCorrection(FFile& file, int pairs) {
  if (pairs <= 0) return 0;
  std::vector<BYTE> clock(static_cast<size_t>(pairs) * 8);
  if (!file.ReadAt(HeaderLong(kClockOffsetAt), clock.data(), pairs * 8)) return 0;
  long long sum = 0;
  int valid = 0;
  for (int j = 0; j < pairs; ++j) {
    const DWORD first = static_cast<DWORD>(LittleLong(clock.data() + j * 8));
    const DWORD second = static_cast<DWORD>(LittleLong(clock.data() + j * 8 + 4));
    const FEwtTime a(first);
    const FEwtTime b(second);
    if (!a.IsDefined() || !b.IsDefined()) {
      // One report per pair: the second value if the first is good, otherwise the first, even when
      // both are bad.
      ReportError(FItem(101 + j, StrHex(a.IsDefined() ? second : first)), kIdsInvalidTimeOfDay, kRecordError);
      continue;
    }
    // First minus second, so the result is added to the recorder's times: 08:00:05 against
    // 08:00:00 gives +5.
    sum += a.GetSeconds() - b.GetSeconds();
    ++valid;
  }
  // Invalid pairs count for nothing, so they cannot pull the mean toward 0.
  if (valid == 0) return 0;
  // Integer division cuts toward zero, so half the divisor is first added away from zero: a sum of
  // -7 over 2 pairs gives (-7 - 1) / 2 = -4, and +7 gives 4.
  const long long half = valid / 2;
  return static_cast<int>(sum >= 0 ? (sum + half) / valid : (sum - half) / valid);
}
