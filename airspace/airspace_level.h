#pragma once
// FAirspaceLevel: the lower or upper limit of an airspace entity, a number with a qualifier
// ("3500,ALT", "65,FL", "SFC"). Compared in feet: the computed altitude when set, else the
// nominal value of the stored number and type. FLevelList: a zone's owned levels.
#include "foundation/pointer_list.h"

class FAirspace;
class FBuffer;

namespace level_types {
constexpr DWORD kSurface = 3;
constexpr DWORD kAltitude = 4;
constexpr DWORD kAboveAerodrome = 5;
constexpr DWORD kFlightLevel = 6;
constexpr DWORD kUnlimited = 7;
constexpr DWORD kFlightLevelV = 8;
constexpr DWORD kNotam = 9;
constexpr DWORD kAboveGround = 10;
constexpr DWORD kMetresAboveGround = 11;
constexpr DWORD kMetresAboveSea = 12;
}  // namespace level_types

class FAirspaceLevel : public FObject {
 public:
  static constexpr LONG kUnset = static_cast<LONG>(0x80000000u);
  static constexpr double kFeetPerMetre = 3.2808;

  FAirspaceLevel() = default;
  // "number,qualifier" or a qualifier alone; the value is kept only for "NOTAM". Without a
  // chart airspace the level stays empty.
  FAirspaceLevel(const CString& text, LONG value);
  FAirspaceLevel(const FAirspaceLevel& other) = default;
  FAirspaceLevel& operator=(const FAirspaceLevel& other) = default;
  ~FAirspaceLevel() override = default;

  void Clear();
  void Validate();
  // A type-5 level over a type-3 base is the base's altitude plus its own.
  void ResolveAboveSurface(const FAirspaceLevel& base);

  LONG GetComputedAltitude() const { return computed_; }
  LONG GetStoredValue() const { return stored_; }
  DWORD GetLevelType() const { return type_; }
  LONG GetMessageId() const { return messageId_; }
  BOOL IsEmpty() const { return type_ == 0; }

  LONG GetFeetByType() const;
  LONG GetValue() const;

  // False whenever either level is empty; equal values order by type code.
  BOOL IsLowerThan(const FAirspaceLevel& other) const;
  BOOL IsHigherThan(const FAirspaceLevel& other) const;
  BOOL Equals(const FAirspaceLevel& other) const;
  BOOL Differs(const FAirspaceLevel& other) const;
  BOOL IsLowerOrEqual(const FAirspaceLevel& other) const { return IsLowerThan(other) || Equals(other); }
  BOOL IsHigherOrEqual(const FAirspaceLevel& other) const { return IsHigherThan(other) || Equals(other); }

  // Altitudes in feet; false for an empty level or an unset altitude.
  BOOL IsBelowAltitude(LONG altitude) const;
  BOOL IsAboveAltitude(LONG altitude) const;
  BOOL IsAtOrAboveAltitude(LONG altitude) const;

  // The text the parser reads back; empty without a chart airspace.
  CString Format() const;
  // The text shown to the user, with the computed altitude when asked and set.
  CString Describe(BOOL withAltitude) const;

  // The level as the fields of the named format of the airspace's formats (null: the chart
  // airspace's). 1 or 0.
  int Assign(FBuffer* buffer, const CString& formatName, const FAirspace* airspace = nullptr) const;
  int Extract(FBuffer* buffer, const CString& formatName, const FAirspace* airspace = nullptr);

  // Flight levels read as corrected by the take-off altitudes (whole metres; raw, corrected).
  void SetAltitudeOffset(LONG raw, LONG corrected);

 private:
  LONG computed_ = kUnset;
  LONG stored_ = kUnset;
  DWORD type_ = 0;
  LONG messageId_ = 0;
};

class FLevelList : public FObjectList {
 public:
  FLevelList() = default;
  // The first or last level, or the list's own empty level; never null.
  const FAirspaceLevel& GetFirstLevel() const;
  const FAirspaceLevel& GetLastLevel() const;
  FAirspaceLevel* GetLevelAt(int index) const { return static_cast<FAirspaceLevel*>(GetAtOrNull(index)); }
  void AddLevel(const FAirspaceLevel& level);
  // Every level of the other list moves to the end of this one.
  void TakeLevelsOf(FLevelList& other);

 private:
  FAirspaceLevel empty_;
};
