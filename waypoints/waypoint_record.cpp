/*
 * Converts a waypoint record to and from its 110 stored bytes and moves its four extension columns
 * to and from another place in the file. Reading takes two steps: the constructor from stored
 * bytes copies the fixed fields and the chain header, then ReadExtension follows that header to
 * the columns. Writing runs StoreParts before StoreFixed, because StoreFixed copies chain_ into
 * the row and that header is what locates the columns. The layout version picks the form: one CSV
 * text, or an area with two string references.
 */
#include "waypoints/waypoint_record.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/decimal.h"
#include "foundation/digit_picture.h"
#include "geo/geo_coordinate.h"
#include "messages/run_log.h"
#include "platform/core/text_format.h"
#include "messages/trace.h"
#include "storage/blocked_file.h"
#include "storage/stored_text.h"

namespace {

constexpr int kEastingOffset = 8;
constexpr int kNorthingOffset = 16;
constexpr int kLongitudeOffset = 56;
constexpr int kLatitudeOffset = 64;
constexpr int kNumberOffset = 72;
constexpr int kTypeOffset = 78;
// A new record's chain header: no extension stored yet.
constexpr WORD kChainType = 8;
// The extension version that keeps the list as one CSV text.
constexpr WORD kTextExtension = 3;
// The extension version that keeps EXACTPOINT and DESCRIPTION through string references.
constexpr WORD kAreaExtension = 2;
constexpr int kAreaExactPoint = 8;
constexpr int kAreaDescription = 14;
constexpr int kExtensionSource = 0;
constexpr int kExtensionElevation = 1;
constexpr int kExtensionExactPoint = 2;
constexpr int kExtensionDescription = 3;

// Copied bytewise because a row's address need not be aligned for a double.
double ReadDouble(const BYTE* at) {
  double value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

void WriteDouble(BYTE* at, double value) { std::memcpy(at, &value, sizeof value); }

// A text that fills its field gets no closing NUL: with width 6, "1234567" is stored as the six
// characters 123456. ReadText therefore bounds its search for the NUL by the same width.
void WriteText(BYTE* at, int width, const CString& text) {
  std::memset(at, 0, static_cast<std::size_t>(width));
  std::memcpy(at, text.GetString(), static_cast<std::size_t>(std::min(width, text.GetLength())));
}

CString ReadText(const BYTE* at, int width) {
  const char* text = reinterpret_cast<const char*>(at);
  return CString(text, static_cast<int>(strnlen(text, static_cast<std::size_t>(width))));
}

// Whole metres, halves away from zero.
LONG RoundMetres(double value) { return static_cast<LONG>(std::round(value)); }

}  // namespace

CWaypointRecord::CWaypointRecord() { DetachFromFile(); }

// Forgets where the extension stood but keeps the texts in extension_. Position -1 means nothing
// is stored yet, which is the value StoreParts tests for.
void CWaypointRecord::DetachFromFile() {
  FRecordBlockHeader(kChainType, 0, -1).StoreLinkTo(chain_);
  ResetArea();
}

// Builds an area that refers to nothing: zeros, a default block header, then empty references at 8
// and 14. The spacing leaves each reference six bytes, so a longer one would overwrite its
// neighbour.
void CWaypointRecord::ResetArea() {
  std::memset(area_, 0, sizeof area_);
  FBlockHeader().GetStored(area_);
  FStringRef none;
  StringRefCopy(none, area_ + kAreaExactPoint);
  StringRefCopy(none, area_ + kAreaDescription);
}

// The number and the extension columns start empty; only the type gets a default.
CWaypointRecord::CWaypointRecord(const FWaypoint& waypoint) : waypoint_(waypoint), type_("T") {
  SetName(waypoint.GetName());
  DetachFromFile();
}

void CWaypointRecord::SetWaypoint(const FWaypoint& waypoint) {
  waypoint_ = waypoint;
  SetName(waypoint.GetName());
}

// Needs all 110 bytes at stored. The extension columns stay empty until ReadExtension runs, for
// which the chain header is kept here.
CWaypointRecord::CWaypointRecord(const BYTE* stored, LONG recordNumber)
    : FRecord(recordNumber),
      waypoint_(ReadWaypoint(stored)),
      number_(ReadText(stored + kNumberOffset, kNumberLength)),
      type_(ReadText(stored + kTypeOffset, kTypeLength)) {
  SetName(waypoint_.GetName());
  std::memcpy(chain_, stored, sizeof chain_);
  ResetArea();
}

// Label and name are copied as raw field bytes, so the sizes in WaypointData must match the stored
// 8 and 24. A longer label member would read on into the name at 32.
FWaypoint CWaypointRecord::ReadWaypoint(const BYTE* stored) {
  WaypointData data;
  data.latitude = ReadDouble(stored + kLatitudeOffset);
  data.longitude = ReadDouble(stored + kLongitudeOffset);
  data.easting = RoundMetres(ReadDouble(stored + kEastingOffset));
  data.northing = RoundMetres(ReadDouble(stored + kNorthingOffset));
  std::memcpy(data.label, stored + kLabelOffset, sizeof data.label);
  std::memcpy(data.name, stored + kNameOffset, sizeof data.name);
  return FWaypoint(data);
}

FGridPoint CWaypointRecord::ReadGridPoint(const BYTE* stored) {
  return FGridPoint(ReadDouble(stored + kEastingOffset), ReadDouble(stored + kNorthingOffset));
}

FGridPoint CWaypointRecord::ReadWaypointGridPoint(const BYTE* stored) {
  return FGridPoint(static_cast<double>(RoundMetres(ReadDouble(stored + kEastingOffset))),
                    static_cast<double>(RoundMetres(ReadDouble(stored + kNorthingOffset))));
}

// The cut text is kept even when the result is FALSE: "1234567" leaves "123456" as the number. A
// caller that must not lose characters has to check the result.
BOOL CWaypointRecord::SetNumber(const CString& text) {
  number_ = text.Left(kNumberLength);
  return text.GetLength() <= kNumberLength;
}

BOOL CWaypointRecord::SetType(const CString& text) {
  type_ = text.Left(kTypeLength);
  return text.GetLength() <= kTypeLength;
}

// The caller provides kStoredLength bytes. The last field ends exactly there, 78 + 32 = 110, so a
// wider type would write past the row.
BOOL CWaypointRecord::StoreFixed(BYTE* address) {
  std::memset(address, 0, kStoredLength);
  std::memcpy(address, chain_, sizeof chain_);
  WriteDouble(address + kEastingOffset, waypoint_.GetGridPoint().GetX());
  WriteDouble(address + kNorthingOffset, waypoint_.GetGridPoint().GetY());
  WriteText(address + kLabelOffset, FWaypoint::kLabelLength, waypoint_.GetLabel());
  WriteText(address + kNameOffset, FWaypoint::kNameLength, waypoint_.GetName());
  WriteDouble(address + kLongitudeOffset, waypoint_.GetGeoPoint().GetLongitude());
  WriteDouble(address + kLatitudeOffset, waypoint_.GetGeoPoint().GetLatitude());
  WriteText(address + kNumberOffset, kNumberLength, number_);
  WriteText(address + kTypeOffset, kTypeLength, type_);
  return 1;
}

CString CWaypointRecord::GetSource() const {
  return extension_.GetCount() > kExtensionSource ? extension_.GetAt(kExtensionSource) : CString();
}

void CWaypointRecord::SetSource(const CString& text) { extension_.SetAtGrow(kExtensionSource, text); }

FStringMap CWaypointRecord::GetFieldMap() const {
  FStringMap fields = waypoint_.GetFieldMap();
  fields.Store("Number", number_);
  fields.Store("Type", type_);
  return fields;
}

CString CWaypointRecord::Dump(const CString& detail) {
  FRunLog* log = GetRunLog();
  FTrace* trace = log ? log->GetTrace() : nullptr;
  // Without a log or a trace the field map is not built at all.
  if (!trace) return detail;
  FStringMap fields = GetFieldMap();
  fields.GetItem().SetName("waypoint record");
  fields.Remove("Latitude");
  fields.Remove("Longitude");
  fields.Store("Source", GetSource());
  fields.Store("Elevation", GetElevation());
  fields.Store("ExactPoint", GetExactPoint());
  trace->TraceStringMap(&fields);
  trace->Write(GetDescription(), 0);
  return detail;
}

CString CWaypointRecord::GetElevation() const {
  return extension_.GetCount() > kExtensionElevation ? extension_.GetAt(kExtensionElevation) : CString();
}

void CWaypointRecord::SetElevation(const CString& text) { extension_.SetAtGrow(kExtensionElevation, text); }

// The columns are held as texts, so the number is formatted first and goes through the text
// overload.
void CWaypointRecord::SetElevation(double metres) { SetElevation(FormatByPicture(metres, kDecimalPicture)); }

CString CWaypointRecord::GetExactPoint() const {
  return extension_.GetCount() > kExtensionExactPoint ? extension_.GetAt(kExtensionExactPoint) : CString();
}

void CWaypointRecord::SetExactPoint(const CString& text) { extension_.SetAtGrow(kExtensionExactPoint, text); }

CString CWaypointRecord::GetDescription() const {
  return extension_.GetCount() > kExtensionDescription ? extension_.GetAt(kExtensionDescription) : CString();
}

void CWaypointRecord::SetDescription(const CString& text) { extension_.SetAtGrow(kExtensionDescription, text); }

// "AT,5" gives "AT", "p" gives "p", and a type that starts with a comma gives an empty text.
CString CWaypointRecord::GetTypeLetters() const {
  const int comma = type_.Find(',');
  return comma < 0 ? type_ : type_.Left(comma);
}

CString CWaypointRecord::GetDetailText(int columnId) const {
  switch (columnId) {
    case kColumnLabel: return waypoint_.GetLabel();
    case kColumnName: return waypoint_.GetName();
    case kColumnNumber: return number_;
    case kColumnType: return GetTypeLetters();
    case kColumnSource: return GetSource();
    case kColumnExactPoint: return GetExactPoint();
    case kColumnDescription: return GetDescription();
    case kColumnLatitude: return waypoint_.GetLatitudeCoordinate().FormatAs(kGeoFormatSpaced);
    case kColumnLongitude: return waypoint_.GetLongitudeCoordinate().FormatAs(kGeoFormatSpaced);
    case kColumnElevation: return ElevationInHeightUnits("9999999990", FALSE);
    case kColumnLatLong: return waypoint_.GetGeoPoint().Format();
    default: return CString();
  }
}

CString CWaypointRecord::ElevationInHeightUnits(const CString& picture, BOOL appendLabel) const {
  // An empty elevation reads as 0.
  FDecimal elevation(platform::ParseDouble(GetElevation().view()), 0, CString(), picture);
  return elevation.GetStringInUnits("Height", picture, appendLabel);
}

BOOL CWaypointRecord::StoreParts(FFile* file) {
  auto* blocked = dynamic_cast<FBlockedFile*>(file);
  if (!blocked) return 0;
  const FBlockHeader stored = FBlockHeader::FromStored(chain_);
  // Only a record with no columns and no stored place is finished here. One whose list is empty
  // but whose header still has a position goes on, so that the file's extension is dealt with too.
  if (extension_.IsEmpty() && stored.GetPosition() == -1) return 1;
  switch (blocked->GetLayoutVersion()) {
    case kTextExtension: return FChainHeader::FromStored(chain_).WriteText(*blocked, extension_.GetCSVLine(FALSE, TRUE));
    case kAreaExtension: return StoreArea(*blocked);
    // Other layout versions have no place for the columns; this counts as success with nothing
    // written.
    default: return 1;
  }
}

// The two texts are stored before the area, since the area holds the references to them. The old
// references are taken from area_ first and passed along with the new texts. If the first text
// fails, neither the second nor the area is written.
BOOL CWaypointRecord::StoreArea(FBinaryFile& file) {
  FStringRef exactPoint;
  StringRefFromStored(exactPoint, area_ + kAreaExactPoint);
  FStringRef description;
  StringRefFromStored(description, area_ + kAreaDescription);
  if (!StringRefStore(exactPoint, file, GetExactPoint()) || !StringRefStore(description, file, GetDescription())) return 0;
  FChainHeader place = FChainHeader::FromStored(chain_);
  // Content is written only once a place of 56 bytes has been reserved.
  return place.Reserve(file, kAreaLength) && place.WriteContent(file, area_, kAreaLength);
}

BOOL CWaypointRecord::ReadExtension(FBinaryFile& file, WORD version) {
  const FBlockHeader place = FBlockHeader::FromStored(chain_);
  // Old columns go first, so a failed read leaves the list empty rather than holding texts from an
  // earlier read.
  extension_.RemoveAll();
  if (version == kAreaExtension) {
    // An area of another length is none of ours.
    if (place.GetLength() != kAreaLength || !place.ReadContent(file, area_)) {
      // The length test also protects area_, which has room for just 56 bytes. After a failed read
      // the area is rebuilt, so that a later StoreArea does not start from half-read references.
      ResetArea();
      return 0;
    }
    FStringRef exactPoint;
    StringRefFromStored(exactPoint, area_ + kAreaExactPoint);
    FStringRef description;
    StringRefFromStored(description, area_ + kAreaDescription);
    // Setting index 2 in the emptied list also creates empty entries 0 and 1, so SOURCE and
    // ELEVATION read as empty for this version.
    SetExactPoint(StringRefRead(exactPoint, file));
    SetDescription(StringRefRead(description, file));
    return 1;
  }
  if (version != kTextExtension) return 0;
  // The text may hold fewer than four columns: "a,180" gives SOURCE "a" and ELEVATION "180", and
  // the getters return empty texts for the other two.
  const CString text = place.ReadText(file);
  if (text.IsEmpty()) return 0;
  // The exact inverse of the quoting join: brackets and blanks are ordinary characters.
  extension_.SplitAtChars(text, ",", FALSE, FALSE);
  return 1;
}
