#pragma once
// Texts the flight content writers share: value-table labels, heights in the user's units and
// the program site's addresses.
#include "platform/core/cstring.h"

class FFixCursor;
class FStringList;
class FGeoPoint;

// The label of a value table: the noun title-cased, then ":".
CString KmlLabel(UINT nounId);
CString KmlWithoutWhiteSpace(CString text);
// The address of a file on the program's own site.
CString KmlSiteAddress(const CString& file);
// Metres in the units of "TaskDistance" with the units' label.
CString KmlTaskDistance(double metres);

// The fix's height (with the flight's offset), in whole metres and as the user's height text;
// the short form has "'" for "ft" and no white space.
struct FKmlHeight {
  explicit FKmlHeight(const FFixCursor& fix);
  LONG metres;
  CString text;
  CString shortText;
};

// A point placemark's body at the position with the height as absolute altitude, up to the
// opening of its description.
void KmlAbsolutePointLines(FStringList& lines, const FGeoPoint& position, LONG metres);
