/*
 * Holds one vertical limit of airspace as a stored number and a type, and converts it between
 * text, feet and file fields. A level has two heights: the nominal one worked out from number and
 * type, and computed_, which replaces it once the height above sea is known. Parsing and reading a
 * file both end in Validate, which fills computed_ where the level alone is enough;
 * ResolveAboveSurface and SetAltitudeOffset fill it for types that need outside data. Names of
 * types come from the chart airspace, so parsing and formatting do nothing useful without one.
 * FLevelList keeps copies of levels in order.
 */
#include "airspace/airspace_level.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "airspace/airspace.h"
#include "airspace/string_ids.h"
#include "foundation/block_buffer.h"
#include "foundation/csv_list.h"
#include "foundation/digit_picture.h"
#include "foundation/record_format.h"
#include "foundation/reporting.h"
#include "foundation/rounded_division.h"
#include "foundation/string_ids.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/str_search.h"

namespace {

constexpr const char* kWholePicture = "9999999990";
// Gives an unlimited level a number for GetValue and for comparing two levels. The altitude tests
// look at the type instead and do not depend on it.
constexpr LONG kUnlimitedFeet = 1000000;
// Assign and Extract both pick out fields by these ids, so the two must stay in step.
constexpr LONG kLevelFieldValue = 3;
constexpr LONG kLevelFieldType = 4;

// Relies on the level types being numbered without a break between these two. A type added outside
// the range would be rejected by Validate and shown as an error by Format.
BOOL IsKnownType(DWORD type) { return type >= level_types::kSurface && type <= level_types::kMetresAboveSea; }
BOOL IsFlightLevel(DWORD type) { return type == level_types::kFlightLevel || type == level_types::kFlightLevelV; }

CString Whole(LONG value) { return FormatByPicture(value, kWholePicture); }

constexpr LONGLONG kLargestLevel = 2147483647;

// RoundToNearestInt is used while the result fits 32 bits. Larger heights, such as those from very
// big metre values, go through llround so that the caller still gets the true size to reject or
// clamp.
LONGLONG RoundFeet(double feet) {
  return std::fabs(feet) < kLargestLevel ? RoundToNearestInt(feet) : static_cast<LONGLONG>(std::llround(feet));
}

// The nominal height in feet of the stored number of a type, in 64 bits.
LONGLONG FeetOf(LONGLONG stored, DWORD type) {
  switch (type) {
    case level_types::kFlightLevel:
    // Flight levels count hundreds of feet, so 65 gives 6500. The product needs 64 bits:
    // 30,000,000 would give 3,000,000,000.
    case level_types::kFlightLevelV: return stored * 100;
    case level_types::kMetresAboveGround:
    case level_types::kMetresAboveSea: return RoundFeet(static_cast<double>(stored) * FAirspaceLevel::kFeetPerMetre);
    default: return stored;
  }
}

// A height in feet brought into 32 bits (a level read from a damaged file may not fit).
LONG ClampFeet(LONGLONG feet) { return static_cast<LONG>(std::clamp<LONGLONG>(feet, -kLargestLevel, kLargestLevel)); }

// 3500'alt.
CString FormatFeetAltitude(LONG feet) { return Whole(feet) + "'alt"; }

}  // namespace

// Accepts a number with a qualifier, such as "2500,ALT", or a keyword alone, such as "SFC". The
// value argument matters for the NOTAM keyword and is otherwise ignored. Text that cannot be used
// leaves an error id in messageId_, and without a chart airspace the level keeps its defaults.
FAirspaceLevel::FAirspaceLevel(const CString& text, LONG value) {
  const FAirspace* airspace = FAirspace::GetChartAirspace();
  if (!airspace) return;
  const FCSVList entries(text, TRUE);
  const FItemList& qualifiers = airspace->GetLevelQualifiers();
  const CString first = entries.GetAt(0);
  if (!first.IsEmpty() && StrIsDigits(first)) {
    const DWORD type = static_cast<DWORD>(qualifiers.FindIdByName(entries.GetAt(1), FALSE));
    // A number whose height in feet leaves 32 bits is no level of this world.
    LONGLONG number = 0;
    for (const char digit : first.view()) {
      number = number * 10 + (digit - '0');
      // Stopping here keeps the 64-bit sum from overflowing on a long run of digits. The last
      // accepted number times ten still fits easily.
      if (number > kLargestLevel) break;
    }
    // The number may fit while its height does not: "30000000,FL" would be 3,000,000,000 feet. On
    // refusal the stored number and type are left untouched.
    if (number > kLargestLevel || FeetOf(number, type) > kLargestLevel) {
      messageId_ = kIdsLevelUnknownKeyword;
      return;
    }
    stored_ = static_cast<LONG>(number);
    type_ = type;
    Validate();
    return;
  }
  switch (qualifiers.FindIdByName(first, FALSE)) {
    // The stored number is not set for a bare surface keyword, which is how Format later tells
    // "SFC" from "450,SFC".
    case level_types::kSurface: type_ = level_types::kSurface; break;
    case level_types::kUnlimited: type_ = level_types::kUnlimited; break;
    case level_types::kNotam:
      type_ = level_types::kNotam;
      stored_ = value;
      break;
    default: messageId_ = kIdsLevelUnknownKeyword;
  }
}

void FAirspaceLevel::Clear() {
  computed_ = kUnset;
  stored_ = kUnset;
  type_ = 0;
  messageId_ = 0;
}

// Sets computed_ where number and type alone give a height above sea: a surface with an elevation,
// an altitude, or metres above sea. For the other known types it leaves computed_ as it is.
void FAirspaceLevel::Validate() {
  if (!IsKnownType(type_)) {
    messageId_ = kIdsLevelUnknownQualifier;
    return;
  }
  switch (type_) {
    case level_types::kSurface:
      if (stored_ != kUnset) computed_ = stored_;
      break;
    case level_types::kAltitude:
    case level_types::kMetresAboveSea: computed_ = GetFeetByType(); break;
    default: break;
  }
}

// Applies to a top above the aerodrome over a surface base, and ignores other pairs. A top of 1500
// over a base of 450 becomes 1950; a base without an elevation counts as 0. The base must have
// been validated first, since its computed_ is what gets added.
void FAirspaceLevel::ResolveAboveSurface(const FAirspaceLevel& base) {
  if (type_ != level_types::kAboveAerodrome || base.type_ != level_types::kSurface) return;
  computed_ = ClampFeet(static_cast<LONGLONG>(GetFeetByType()) + (base.computed_ != kUnset ? base.computed_ : 0));
}

// The nominal height, without any correction. A surface gives 0 even when it has an elevation,
// because that elevation is carried by computed_.
LONG FAirspaceLevel::GetFeetByType() const {
  switch (type_) {
    case level_types::kSurface: return 0;
    case level_types::kAltitude:
    case level_types::kAboveAerodrome:
    case level_types::kNotam:
    case level_types::kAboveGround: return stored_;
    case level_types::kFlightLevel:
    case level_types::kFlightLevelV:
    case level_types::kMetresAboveGround:
    case level_types::kMetresAboveSea: return ClampFeet(FeetOf(stored_, type_));
    case level_types::kUnlimited: return kUnlimitedFeet;
    default: return 0;
  }
}

// A known height wins over the nominal one. "65,FL" gives 6500 until an altitude offset has been
// set, and "450,SFC" gives 450 rather than 0.
LONG FAirspaceLevel::GetValue() const { return computed_ != kUnset ? computed_ : GetFeetByType(); }

// Equal heights are ordered by type id, so 65,FL and 6500,ALT still have a fixed order. An empty
// level on either side gives FALSE, so a FALSE result does not mean equal or higher.
BOOL FAirspaceLevel::IsLowerThan(const FAirspaceLevel& other) const {
  if (IsEmpty() || other.IsEmpty()) return FALSE;
  const LONG mine = GetValue(), theirs = other.GetValue();
  return mine < theirs || (mine == theirs && type_ < other.type_);
}

BOOL FAirspaceLevel::IsHigherThan(const FAirspaceLevel& other) const {
  if (IsEmpty() || other.IsEmpty()) return FALSE;
  const LONG mine = GetValue(), theirs = other.GetValue();
  return theirs < mine || (mine == theirs && other.type_ < type_);
}

BOOL FAirspaceLevel::Equals(const FAirspaceLevel& other) const {
  if (IsEmpty() || other.IsEmpty()) return FALSE;
  return type_ == other.type_ && GetValue() == other.GetValue();
}

// Not the opposite of Equals: both return FALSE when either level is empty. Levels of different
// type differ even at the same height.
BOOL FAirspaceLevel::Differs(const FAirspaceLevel& other) const {
  if (IsEmpty() || other.IsEmpty()) return FALSE;
  return type_ != other.type_ || GetValue() != other.GetValue();
}

BOOL FAirspaceLevel::IsBelowAltitude(LONG altitude) const {
  if (IsEmpty() || altitude == kUnset) return FALSE;
  return type_ != level_types::kUnlimited && GetValue() < altitude;
}

BOOL FAirspaceLevel::IsAboveAltitude(LONG altitude) const {
  if (IsEmpty() || altitude == kUnset) return FALSE;
  return type_ == level_types::kUnlimited || altitude < GetValue();
}

BOOL FAirspaceLevel::IsAtOrAboveAltitude(LONG altitude) const {
  if (IsEmpty() || altitude == kUnset) return FALSE;
  return type_ == level_types::kUnlimited || GetValue() >= altitude;
}

// Gives the text form that the constructor reads, for example "2500,ALT". A NOTAM level gives its
// keyword alone, so its stored value is not in the text.
CString FAirspaceLevel::Format() const {
  const FAirspace* airspace = FAirspace::GetChartAirspace();
  if (!airspace) return CString();
  if (!IsKnownType(type_)) return StrLoad(kIdsErrorWord);
  const CString qualifier = airspace->GetLevelQualifiers().GetNameById(static_cast<LONG>(type_));
  if ((type_ == level_types::kSurface && stored_ == kUnset) || type_ == level_types::kUnlimited ||
      type_ == level_types::kNotam)
    return qualifier;
  return Whole(stored_) + "," + qualifier;
}

// Wording for display, not for reading back: an altitude of 3500 becomes 3500'alt and flight level
// 65 becomes FL65. With withAltitude set, a known height above sea follows in brackets, unless the
// text already states it or the type has none to show.
CString FAirspaceLevel::Describe(BOOL withAltitude) const {
  const FAirspace* airspace = FAirspace::GetChartAirspace();
  if (!airspace || !IsKnownType(type_)) return CString();
  const CString qualifier = airspace->GetLevelQualifiers().GetNameById(static_cast<LONG>(type_));
  CString text;
  BOOL altitudeShown = TRUE;
  switch (type_) {
    case level_types::kSurface: text = qualifier; break;
    case level_types::kAltitude:
      text = FormatFeetAltitude(stored_);
      altitudeShown = FALSE;
      break;
    case level_types::kAboveAerodrome:
    case level_types::kAboveGround: text = Whole(stored_) + "'" + StrLower(qualifier); break;
    case level_types::kFlightLevel:
    case level_types::kFlightLevelV: text = qualifier + Whole(stored_); break;
    case level_types::kUnlimited:
      text = qualifier;
      altitudeShown = FALSE;
      break;
    case level_types::kNotam:
      text = StrLoad(kIdsAsNotified);
      altitudeShown = FALSE;
      break;
    // Handles the metre types: the qualifier's first letter joins the number and the rest follows
    // after a space, so 300 with a qualifier ABC would read "300A BC".
    default: text = Whole(stored_) + StrLeft(qualifier, 1) + " " + StrMidFrom(qualifier, 1); break;
  }
  if (withAltitude && altitudeShown && computed_ != kUnset)
    StrAppendWord(text, StrParenthesised(FormatFeetAltitude(computed_), true));
  return text;
}

// Writes the number and type in the order and kinds that the format lists. computed_ is not
// written, as Extract works it out again. On a failure it returns 0, and fields already written
// stay in the buffer.
int FAirspaceLevel::Assign(FBuffer* buffer, const CString& formatName, const FAirspace* airspace) const {
  // A caller that passes its own airspace does not need a chart airspace, which matters while the
  // chart's one is still being loaded.
  FAirspace* owner = airspace ? const_cast<FAirspace*>(airspace) : FAirspace::GetChartAirspace();
  if (!owner) return 0;
  const FFieldList* format = owner->FindFormat(formatName, FALSE);
  if (!format) {
    ReportLogic("AspLvl:Assgn:E001", formatName);
    return 0;
  }
  FFieldCursor cursor(format);
  while (cursor.Next()) {
    const int kind = cursor.GetCurrentKind();
    switch (cursor.GetCurrentId()) {
      case kLevelFieldValue:
        if (!buffer->WriteDword(static_cast<DWORD>(stored_), kind)) {
          ReportLogic("AspLvl:Assgn:E002", cursor.GetDisplayName());
          return 0;
        }
        break;
      case kLevelFieldType:
        if (!buffer->WriteInt(static_cast<LONG>(type_), kind)) {
          ReportLogic("AspLvl:Assgn:E003", cursor.GetDisplayName());
          return 0;
        }
        break;
      default: break;
    }
  }
  return 1;
}

// Follows the format's field order, so number and type may come in either order. A failed read
// returns 0 and may leave one of them already replaced.
int FAirspaceLevel::Extract(FBuffer* buffer, const CString& formatName, const FAirspace* airspace) {
  FAirspace* owner = airspace ? const_cast<FAirspace*>(airspace) : FAirspace::GetChartAirspace();
  if (!owner) return 0;
  const FFieldList* format = owner->FindFormat(formatName, TRUE);
  if (!format) {
    ReportLogic("AspLvl:Extr:E001", formatName);
    return 0;
  }
  FFieldCursor cursor(format);
  while (cursor.Next()) {
    const int kind = cursor.GetCurrentKind();
    switch (cursor.GetCurrentId()) {
      case kLevelFieldValue: {
        DWORD value = 0;
        if (!buffer->ReadDword(value, kind)) {
          ReportLogic("AspLvl:Extr:E002", cursor.GetDisplayName());
          return 0;
        }
        stored_ = static_cast<LONG>(value);
        break;
      }
      case kLevelFieldType: {
        LONG type = 0;
        if (!buffer->ReadInt(type, kind)) {
          ReportLogic("AspLvl:Extr:E003", cursor.GetDisplayName());
          return 0;
        }
        type_ = static_cast<DWORD>(type);
        break;
      }
      default: break;
    }
  }
  // Needs both fields, so it runs after the loop. An unknown type sets messageId_ but the read
  // still returns 1, as the bytes themselves were read.
  Validate();
  return 1;
}

// Shifts a flight level by the difference between two altitudes in metres. For level 65 and a
// corrected value 100 above the raw one, 6500 becomes about 6828 feet. If either altitude is
// unset, the correction is dropped and GetValue returns to 6500.
void FAirspaceLevel::SetAltitudeOffset(LONG raw, LONG corrected) {
  if (!IsFlightLevel(type_)) return;
  if (raw == kUnset || corrected == kUnset) {
    computed_ = kUnset;
    return;
  }
  // Subtracting as double avoids overflow in LONG when the two altitudes are far apart.
  computed_ = ClampFeet(RoundFeet((static_cast<double>(corrected) - raw) * kFeetPerMetre) + FeetOf(stored_, type_));
}

// An empty list gives the shared empty_ level, so callers get a valid reference and can test it
// with IsEmpty. Otherwise the reference points into the list and lasts as long as that element.
const FAirspaceLevel& FLevelList::GetFirstLevel() const {
  const auto* level = static_cast<const FAirspaceLevel*>(GetHeadOrNull());
  return level ? *level : empty_;
}

const FAirspaceLevel& FLevelList::GetLastLevel() const {
  const auto* level = static_cast<const FAirspaceLevel*>(GetTailOrNull());
  return level ? *level : empty_;
}

// Stores a copy, so the caller's level may change or go away afterwards.
void FLevelList::AddLevel(const FAirspaceLevel& level) {
  auto copy = std::unique_ptr<FAirspaceLevel>(new (std::nothrow) FAirspaceLevel(level));
  AddAndRelease(copy);
}

void FLevelList::TakeLevelsOf(FLevelList& other) { TakeAll(other); }
