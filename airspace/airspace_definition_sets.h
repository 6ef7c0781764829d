#pragma once
// The airspace vocabulary: small fixed lists of words and codes built in code. Word lists may
// give one id several words (a lookup by word finds the first, by id the first word); code
// lists only answer whether a code is held.
#include "foundation/dword_list.h"
#include "foundation/item_list.h"

namespace airspace_types {
constexpr DWORD kCtr = 3;
constexpr DWORD kCta = 4;
constexpr DWORD kTma = 5;
constexpr DWORD kMctr = 6;
constexpr DWORD kMcta = 7;
constexpr DWORD kCtaCtr = 8;
constexpr DWORD kProhibited = 13;
constexpr DWORD kRestricted = 14;
constexpr DWORD kDanger = 15;
constexpr DWORD kRoute = 23;
constexpr DWORD kAtz = 33;
constexpr DWORD kPjz = 34;
constexpr DWORD kNotam = 35;
constexpr DWORD kTcas = 44;
constexpr DWORD kAxis = 73;
}  // namespace airspace_types

namespace airspace_classes {
constexpr LONG kE = 7;
}  // namespace airspace_classes

// The airspace type of an entity; "TMZ" reads as 8 and "AIRWAYS" as 23.
class FAirspaceTypes : public FItemList {
 public:
  FAirspaceTypes();
};

class FAirspaceClasses : public FItemList {
 public:
  FAirspaceClasses();
};

// The level types; looked up ignoring case.
class FLevelQualifiers : public FItemList {
 public:
  FLevelQualifiers();
};

// Distance units; looked up with case significant.
class FDistanceUnits : public FItemList {
 public:
  FDistanceUnits();
};

// "P", "R", "D": the first letters of the special-use area types.
class FAirspaceDRPTypes : public FItemList {
 public:
  FAirspaceDRPTypes();
};

class FAirspaceEGTypes : public FItemList {
 public:
  FAirspaceEGTypes();
};

// The controlled-airspace types.
class FAirTrafficTypes : public FDWORDList {
 public:
  FAirTrafficTypes();
};

// Types hidden after every rebuild until a NOTAM or the user shows them.
class FHiddenAirTypes : public FDWORDList {
 public:
  FHiddenAirTypes();
};

class FAirDrawingTypes : public FItemList {
 public:
  FAirDrawingTypes();
};
