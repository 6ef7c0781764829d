#include "import/igc_body_records.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "flight/flight.h"
#include "foundation/string_ids.h"
#include "geo/geo_coordinate.h"
#include "import/header_labels.h"
#include "import/igc_import.h"
#include "import/string_ids.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/str_search.h"
#include "tasks/task.h"
#include "waypoints_ui/waypoint_document.h"
#include "waypoints/waypoints.h"

namespace {

// Degrees, minutes and thousandths of a minute, hemisphere letter last.
constexpr int kIgcCoordinateFormat = 21;

// Recorders give thousandths of a minute: kept exactly, as 1/60000 degree.
double Thousandths(double degrees) {
  return std::isfinite(degrees) ? std::round(degrees * 60000.0) / 60000.0 : degrees;
}

// An undefined point when either coordinate does not read.
FGeoPoint ParseIgcPosition(const CString& latitude, const CString& longitude) {
  const FGeoCoordinate lat = FGeoCoordinate::ParseLatitude(latitude, kIgcCoordinateFormat);
  const FGeoCoordinate lon = FGeoCoordinate::ParseLongitude(longitude, kIgcCoordinateFormat);
  if (lat.GetError() != 0 || lon.GetError() != 0) return FGeoPoint::Undefined();
  return FGeoPoint(Thousandths(lat.GetValue()), Thousandths(lon.GetValue()));
}

bool IsNullIsland(const FGeoPoint& point) { return point.GetLatitude() == 0 && point.GetLongitude() == 0; }

// Eight characters in one 64-bit word, the first at the lowest byte: every byte checked to be a
// digit at once, then pairs, fours and eights combined. -1 for a non-digit.
static_assert(std::endian::native == std::endian::little, "the first digit must be the lowest byte");

// Each pair of digits as the number of its two, in the low byte of its 16 bits.
[[gnu::always_inline]] inline std::uint64_t DigitPairs(std::uint64_t word) {
  const std::uint64_t value = word - 0x3030303030303030u;
  return (value * 10 + (value >> 8)) & 0x00FF00FF00FF00FFu;
}

// The number of eight characters already known to be digits.
[[gnu::always_inline]] inline LONG DigitsValue(std::uint64_t word) {
  std::uint64_t value = DigitPairs(word);
  value = (value * 100 + (value >> 16)) & 0x0000FFFF0000FFFFu;
  value = (value * 10000 + (value >> 32)) & 0xFFFFFFFFu;
  return static_cast<LONG>(value);
}

// Inlined into each field's read: the call would cost about as much as the work.
[[gnu::always_inline]] inline LONG EightDigits(std::uint64_t word) {
  // A byte is a digit when its high half is 3 and adding 6 leaves it 3; a carry out of a byte
  // comes only from one that already failed.
  constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0u;
  if (((word & kHigh) | (((word + 0x0606060606060606u) & kHigh) >> 4)) != 0x3333333333333333u) return -1;
  return DigitsValue(word);
}

// An extension's digits, at the columns the I record declared: the number of the n digits at
// at, -1 when one is not a digit or there are more than nine.
inline LONG DigitsAt(std::string_view line, size_t at, size_t n) {
  if (n > 9 || at + n > line.size()) return -1;
  if (n == 0) return 0;
  if (n == 9) {
    const LONG first = static_cast<unsigned char>(line[at]) - LONG{'0'};
    std::uint64_t word;
    std::memcpy(&word, line.data() + at + 1, 8);
    const LONG rest = EightDigits(word);
    return first < 0 || first > 9 || rest < 0 ? -1 : first * 100000000 + rest;
  }
  if (at + 8 <= line.size()) {
    // One whole load (a word put together from smaller stores would wait on them): the n
    // characters moved to the top, '0' below them.
    std::uint64_t word;
    std::memcpy(&word, line.data() + at, 8);
    if (n < 8) word = (word << (8 * (8 - n))) | (0x3030303030303030u >> (8 * n));
    return EightDigits(word);
  }
  if (at + n >= 8) {
    // Near the end of a short line, the eight characters that end with the field, those before
    // it replaced by '0'.
    std::uint64_t word;
    std::memcpy(&word, line.data() + at + n - 8, 8);
    const std::uint64_t before = ~std::uint64_t{0} >> (8 * n);
    return EightDigits((word & ~before) | (0x3030303030303030u & before));
  }
  // A line shorter than a word, one digit at a time; a non-digit's difference is above 9.
  std::uint32_t value = 0;
  std::uint32_t bad = 0;
  for (size_t i = at; i < at + n; ++i) {
    const std::uint32_t digit = static_cast<unsigned char>(line[i]) - std::uint32_t{'0'};
    bad |= digit > 9 ? 1u : 0u;
    value = value * 10 + digit;
  }
  return bad ? -1 : static_cast<LONG>(value);
}

// A fix's fields all lie within its first 35 characters, which Parse has checked the line holds:
// each is read from the one word of eight characters that starts with it (or, for a field ending
// after column 27, ends with it), the columns known, with no bound to check. -1 for a non-digit.
constexpr size_t kFixFieldsLength = 35;

// The word of the field, '0' before its digits.
template <size_t At, size_t N>
std::uint64_t FixWord(std::string_view line) {
  static_assert(N >= 1 && N <= 8 && At + N <= kFixFieldsLength);
  std::uint64_t word;
  if constexpr (At + 8 <= kFixFieldsLength) {
    std::memcpy(&word, line.data() + At, 8);
    if constexpr (N < 8) word = (word << (8 * (8 - N))) | (0x3030303030303030u >> (8 * N));
  } else {
    static_assert(N < 8 && At + N >= 8);
    std::memcpy(&word, line.data() + At + N - 8, 8);
    constexpr std::uint64_t before = ~std::uint64_t{0} >> (8 * N);
    word = (word & ~before) | (0x3030303030303030u & before);
  }
  return word;
}

template <size_t At, size_t N>
LONG FixDigits(std::string_view line) {
  return EightDigits(FixWord<At, N>(line));
}

// Every time a fix holds (FromSeconds, FromText) has the same empty caption and picture, so
// only the first builds them; later ones set the seconds alone.
[[gnu::noinline]] void SetFirstTimeOfDay(LONG h, LONG m, LONG s, FTime& time) {
  if (time.GetPicture().IsEmpty()) {
    time = FTime::FromSeconds(h * 3600 + m * 60 + s);
  } else {
    time.SetHMS(h, m, s, FALSE);
  }
}

// False for a time out of range, left for the time parser to judge.
[[gnu::always_inline]] inline bool SetTimeOfDay(LONG h, LONG m, LONG s, FTime& time) {
  if (h > 24 || m > 59 || s > 59) return false;
  // A time already set from a fix's digits (defined, state 0) takes the seconds as SetHMS would.
  if (time.GetState() == 0 && !time.GetPicture().IsEmpty()) {
    time.SetSeconds(h * 3600 + m * 60 + s);
  } else {
    SetFirstTimeOfDay(h, m, s, time);
  }
  return true;
}

// Six digits of a time of day; false for anything the time parser would have to judge.
bool ReadTimeDigits(std::string_view line, FTime& time) {
  // The six digits read as one number, then cut into hours, minutes and seconds.
  const LONG hhmmss = FixDigits<1, 6>(line);
  if (hhmmss < 0) return false;
  return SetTimeOfDay(hhmmss / 10000, hhmmss / 100 % 100, hhmmss % 100, time);
}

// Degrees then thousandths of a minute, five digits (as read in one number, -1 when not digits),
// with the hemisphere letter, in range: the same value the coordinate parser gives, rounded to
// the thousandth. Minutes written 60.000 are the next degree, as loggers round them.
bool CoordinateFromParts(LONG degrees, LONG thousandths, char sense, char positive, char negative, LONG limit,
                         double& value) {
  if (thousandths > 60000) return false;
  if (sense != positive && sense != negative) return false;
  const LONG units = degrees * 60000 + thousandths;
  if (units > limit * 60000) return false;
  value = units / 60000.0;
  if (sense == negative) value = -value;
  return true;
}

bool CoordinateFromDigits(LONG digits, char sense, char positive, char negative, LONG limit, double& value) {
  if (digits < 0) return false;
  return CoordinateFromParts(digits / 100000, digits % 100000, sense, positive, negative, limit, value);
}

// The columns are fixed, so each field is read with constant widths.
bool ReadPositionDigits(std::string_view line, FGeoPoint& position) {
  double latitude = 0, longitude = 0;
  if (!CoordinateFromDigits(FixDigits<7, 7>(line), line[14], 'N', 'S', 90, latitude)) return false;
  if (!CoordinateFromDigits(FixDigits<15, 8>(line), line[23], 'E', 'W', 180, longitude)) return false;
  // A fix's position never has an id, a name or an error, so setting the coordinates is
  // assigning a new point.
  position.SetXY(longitude, latitude);
  return true;
}

// A five-character altitude field: digits, or '-' and four digits.
template <size_t At>
bool ReadAltitudeDigits(std::string_view line, LONG& value) {
  const bool negative = line[At] == '-';
  const LONG digits = negative ? FixDigits<At + 1, 4>(line) : FixDigits<At, 5>(line);
  if (digits < 0) return false;
  value = negative ? -digits : digits;
  return true;
}

#ifdef __SSE2__
// Whether the sixteen characters at at are digits where the mask's bits say.
inline bool DigitsWhere(const char* at, int mask) {
  const __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const __m128i digits = _mm_and_si128(_mm_cmpgt_epi8(text, _mm_set1_epi8('0' - 1)), _mm_cmplt_epi8(text, _mm_set1_epi8('9' + 1)));
  return (_mm_movemask_epi8(digits) & mask) == mask;
}

// Columns 2-14, 16-23 and 26-35 all digits: the time, both coordinates without their letters,
// and both altitudes without a sign, as nearly every recorder writes every fix.
inline bool FixColumnsAreDigits(std::string_view line) {
  const char* text = line.data();
  return DigitsWhere(text + 1, 0xDFFF) && DigitsWhere(text + 17, 0xFF3F) && DigitsWhere(text + 19, 0xC000);
}
#else
inline bool FixColumnsAreDigits(std::string_view) { return false; }
#endif

// The fields of a fix whose columns are all digits (FixColumnsAreDigits), each read without a
// check of its own: the values the readers field by field give. False, with the altitudes
// unset, for a time or position out of range, which those readers judge.
struct PlainAltitudes {
  LONG pressure;
  LONG gps;
};

bool ReadPlainFix(std::string_view line, FTime& time, FGeoPoint& position, PlainAltitudes& altitudes) {
  // Hours, minutes, seconds and the latitude's degrees, a pair each.
  const std::uint64_t pairs = DigitPairs(FixWord<1, 8>(line));
  const auto pair = [pairs](int n) { return static_cast<LONG>((pairs >> (16 * n)) & 0xFF); };
  double latitude = 0, longitude = 0;
  const LONG east = DigitsValue(FixWord<15, 8>(line));
  if (!CoordinateFromParts(pair(3), DigitsValue(FixWord<9, 5>(line)), line[14], 'N', 'S', 90, latitude)) return false;
  if (!CoordinateFromParts(east / 100000, east % 100000, line[23], 'E', 'W', 180, longitude)) return false;
  if (!SetTimeOfDay(pair(0), pair(1), pair(2), time)) return false;
  position.SetXY(longitude, latitude);
  altitudes = {DigitsValue(FixWord<25, 5>(line)), DigitsValue(FixWord<30, 5>(line))};
  return true;
}

}  // namespace

int FIgcFixExtensions::Parse() {
  extensions_.RemoveAll();
  if (GetItem().GetNameRef().GetLength() < 3) return Error(kIdsRecordTooShort, 4097);
  const CString count = Cols(2, 3);
  if (count.GetLength() != 2 || !StrIsDigits(count)) return Error(kIdsInvalidCountField, 4097);
  const LONG n = IgcRoundedNumber(count);
  for (int k = 0; k < n; ++k) {
    const int at = 4 + 7 * k;
    const CString startText = Cols(at, at + 1);
    const CString finishText = Cols(at + 2, at + 3);
    const CString code = Cols(at + 4, at + 6);
    const LONG start = IgcRoundedNumber(startText);
    const LONG finish = IgcRoundedNumber(finishText);
    if (startText.GetLength() != 2 || !StrIsDigits(startText) || start < 36) return Error(kIdsInvalidStartByte, 4097);
    if (finishText.GetLength() != 2 || !StrIsDigits(finishText) || finish < start) {
      return Error(kIdsInvalidFinishByte, 4097);
    }
    if (code.GetLength() != 3 || !StrIsLetters(code)) {
      Warning(kIdsInvalidCodeField, 0);
      continue;
    }
    extensions_.AddItem(start + finish * 65536, code, FALSE);
  }
  return 256;
}

int FIgcFix::Parse() {
  const std::string_view line = GetLine();
  if (line.size() < kFixFieldsLength) return Error(kIdsRecordTooShort, 4097);
  // Found once for the import; most files declare none of these.
  const FIgcImport::FixExtensionLookups* found = importer_ ? &importer_->GetFixExtensionLookups() : nullptr;
  PlainAltitudes plain{};
  const bool isPlain = FixColumnsAreDigits(line) && ReadPlainFix(line, time_, position_, plain);
  if (!isPlain) {
    if (!ReadTimeDigits(line, time_)) time_ = FTime::FromText(Cols(2, 7), FALSE);
    if (!time_.IsDefined()) return Error(kIdsInvalidTimeOfDay, 4097);
    if (!ReadPositionDigits(line, position_)) position_ = ParseIgcPosition(Cols(8, 15), Cols(16, 24));
  }
  if (found && (found->lad || found->lod) && position_.IsDefined()) AddDecimalPlaces();
  if (!mercatorBounds_.Contains(position_)) return Warning(kIdsOutsideRange, 4100, StrLoad(kIdsCoordinates));
  if (IsNullIsland(position_) && line[24] != 'A') return importer_ ? importer_->CountSkippedFix() : 258;
  if (isPlain) {
    pressureAltitude_ = plain.pressure;
    gpsAltitude_ = plain.gps;
  } else {
    if (!ReadAltitudeDigits<25>(line, pressureAltitude_)) pressureAltitude_ = IgcRoundedNumber(Cols(26, 30));
    if (!ReadAltitudeDigits<30>(line, gpsAltitude_)) gpsAltitude_ = IgcRoundedNumber(Cols(31, 35));
  }
  engineNoise_ = -1;
  if (found && found->enl) {
    // Read in place from the word that ends with the field, as ExtensionDigits would read it;
    // anything else (a short line, a bad digit, a wide field) goes through its reporting.
    LONG noise = -1;
    if (found->enlEnd != 0 && found->enlEnd <= line.size()) {
      std::uint64_t word;
      std::memcpy(&word, line.data() + found->enlEnd - 8, 8);
      noise = EightDigits((word & ~found->enlBefore) | (0x3030303030303030u & found->enlBefore));
    }
    engineNoise_ = noise >= 0 ? noise : std::max<LONG>(0, ExtensionDigits(*found->enl));
  }
  return 256;
}

void FIgcFix::AddDecimalPlaces() {
  const FIgcImport::FixExtensionLookups& found = importer_->GetFixExtensionLookups();
  const FItem* lad = found.lad;
  const FItem* lod = found.lod;
  if (!lad && !lod) return;
  // The extension's digits continue the thousandths of a minute.
  const auto extended = [this](const FItem* extension, double degrees) {
    if (!extension) return degrees;
    const LONG digits = ExtensionDigits(*extension);
    if (digits <= 0) return degrees;
    const double more = digits / std::pow(10.0, ExtensionWidth(*extension)) / 60000.0;
    return std::signbit(degrees) ? degrees - more : degrees + more;
  };
  position_.SetXY(extended(lod, position_.GetLongitude()), extended(lad, position_.GetLatitude()));
}

int FIgcFix::ExtensionWidth(const FItem& extension) {
  return (extension.GetId() >> 16) - (extension.GetId() & 0xFFFF) + 1;
}

LONG FIgcFix::ExtensionDigits(const FItem& extension) {
  const int start = extension.GetId() & 0xFFFF;
  const int width = ExtensionWidth(extension);
  // Only the declared columns: a number that spills past them, or any other text, is no value.
  const LONG digits = start >= 1 && width >= 1 && width <= 9
                          ? DigitsAt(GetLine(), static_cast<size_t>(start - 1), static_cast<size_t>(width))
                          : -1;
  if (digits < 0) Warning(kIdsInvalidExtensionField, 0);
  return digits;
}

int FIgcTaskID::Parse() {
  if (declarationDate_.SetFromText(Cols(2, 7)) != 0) Error(kIdsInvalidDate, 0);
  declarationTime_ = FTime::FromText(Cols(8, 13), FALSE);
  if (!declarationTime_.IsDefined()) Error(kIdsInvalidTimeOfDay, 0);
  if (flightDate_.SetFromText(Cols(14, 19)) != 0) Warning(kIdsInvalidDeclaredDate, 0);
  taskId_ = Cols(20, 23);
  turnPoints_ = IgcRoundedNumber(Cols(24, 25));
  return 256;
}

CString FIgcTaskID::GetTaskText() const {
  CString text = taskId_;
  return StrAppendWord(text, ColsFrom(26));
}

void FIgcTaskID::AddToHeaderText() {
  if (!importer_) return;
  // Written into the header text part by part: the value alone would outgrow a short string.
  CString& text = HeaderText();
  text += ImportPaddedLabelFromIds(kIdsDeclaration, kIdsIgcHeaderDate);
  text += ' ';
  text += declarationDate_.FormatDayMonthYear('/');
  text += ' ';
  text += ImportPaddedLabelFromId(kIdsTime);
  text += ' ';
  StrAppendLine(text, declarationTime_.GetString(CString()));
  AddPaddedHeaderLine(ImportPaddedLabelFromIds(kIdsDeclared, kIdsIgcRecordTask), GetTaskText().view());
}

int FIgcTaskPoint::Parse() {
  const int status = CheckRecordType(true);
  if (status != 256) return status;
  position_ = ParseIgcPosition(Cols(2, 9), Cols(10, 18));
  if (!position_.IsInMercatorBounds()) return Warning(kIdsOutsideRange, 4100, StrLoad(kIdsCoordinates));
  if (IsNullIsland(position_)) return 4100;
  const CString text = StrTrimmed(ColsFrom(19));
  int digits = 0;
  while (digits < text.GetLength() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  code_ = text.Left(digits);
  name_ = text.Mid(digits);
  if (name_.IsEmpty()) name_ = code_;
  return 256;
}

FWaypoint FIgcTaskPoint::MatchWaypoint(DWORD taskOption) const {
  const FWaypointDocument* document = GetWaypointDocument();
  FWaypoints* waypoints = document ? document->GetChartWaypoints() : nullptr;
  if (!waypoints) return FWaypoint();
  FWaypoint found;
  if (taskOption & FIgcImport::kTaskMatchLabel) found = waypoints->FindByLabel(code_);
  if (found.IsUndefined() && (taskOption & FIgcImport::kTaskMatchPosition)) found = waypoints->FindByPosition(position_);
  return found;
}

FWaypoint FIgcTaskPoint::MakeWaypoint() const {
  const CFlight* flight = importer_ ? importer_->GetFlight() : nullptr;
  const FTask* task = flight ? flight->GetTask() : nullptr;
  CString label;
  // A declared name is what the map and the task's legs show the point by, as a waypoint file
  // without codes is labelled: the recorder's number alone tells a pilot nothing.
  if (HasDeclaredName()) {
    const FWaypointDocument* document = GetWaypointDocument();
    std::vector<FWaypoint> declared;
    for (int i = 0; task && i < task->GetPointCount(); ++i) declared.push_back(task->GetWaypoint(i));
    label = FreeLabelAmong(document ? document->GetChartWaypoints() : nullptr, declared, name_.Left(24));
  } else if (!code_.IsEmpty()) {
    label = StrOverlayEnd("TP0000", code_);
  } else {
    label = StrNumberedName("TP00", task ? task->GetPointCount() : 0);
  }
  const CString name = name_.IsEmpty() ? label : name_.Left(24);
  return FWaypoint(position_, FGridPoint(), label, name);
}

bool FIgcTaskPoint::HasDeclaredName() const { return name_ != code_ && !StrTrimmed(name_).IsEmpty(); }
