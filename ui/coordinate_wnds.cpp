/*
 * Turns positions into field text and back. The grid fields convert through the document that is
 * active at the time of the call and keep nothing of the chart. The coordinate field splits a
 * value into letter, degrees and minutes, joins them again for reading, and checks the joined
 * value against its axis after a change. SubclassItem has to run first, since it creates the
 * elements.
 */
#include "ui/coordinate_wnds.h"

#include "foundation/digit_picture.h"
#include "foundation/integer_list.h"
#include "geo/geo_coordinate.h"
#include "geo/geo_point.h"
#include "graphics/active_document.h"
#include "ui/chart_grid.h"

namespace {

// Fields keep a reference to their axis, so an axis must live as long as its fields; these
// file-level constants do.
const FCoordinateAxis kLatitudeAxis{"NS", "N", "00", 'S', 'N', 90.0};
const FCoordinateAxis kLongitudeAxis{"EW", "W", "000", 'W', 'E', 180.0};

const FChartGrid* ActiveDocument() { return ActiveDocumentAs<const FChartGrid>(); }

// The easting (or northing) of the point relative to the chart's origin; nothing without a chart.
void ShowGridValue(CDecimalWnd& field, const FGridPoint& point, bool easting) {
  const FChartGrid* document = ActiveDocument();
  FGridPoint relative;
  // Without a chart or a conversion the old text stays, even for an undefined point.
  if (!document || !document->ToChartGrid(point, &relative)) return;
  if (point.IsUndefined()) {
    field.SetNull();
    return;
  }
  field.SetValue(easting ? relative.GetX() : relative.GetY());
}

double ReadGridValue(const CDecimalWnd& field, bool easting) {
  const FChartGrid* document = ActiveDocument();
  FGridPoint point;
  if (!document || field.IsEmpty()) return kUndefinedFieldValue;
  const double value = field.GetValue();
  // The other coordinate goes in as 0 and its result is ignored.
  if (!document->FromChartGrid(easting ? FGridPoint(value, 0) : FGridPoint(0, value), &point))
    return kUndefinedFieldValue;
  return easting ? point.GetX() : point.GetY();
}

}  // namespace

CGridEastWnd::CGridEastWnd(int elementFlags)
    : CDecimalWnd(elementFlags | kElementReportsChange, elementFlags | kElementReportsChange) {}

void CGridEastWnd::SetPoint(const FGridPoint& point) { ShowGridValue(*this, point, true); }

double CGridEastWnd::GetEasting() const { return ReadGridValue(*this, true); }

CGridNorthWnd::CGridNorthWnd(int elementFlags)
    : CDecimalWnd(elementFlags | kElementReportsChange, elementFlags | kElementReportsChange) {}

void CGridNorthWnd::SetPoint(const FGridPoint& point) { ShowGridValue(*this, point, false); }

double CGridNorthWnd::GetNorthing() const { return ReadGridValue(*this, false); }

CCoordinateWnd::CCoordinateWnd(const FCoordinateAxis& axis)
    : CDecimalWnd(kElementPictureFormat | kElementReportsChange, kElementReportsChange),
      axis_(axis),
      hemisphere_(axis.letters, kElementUpperCase | kElementReportsChange),
      degrees_(kElementRightAligned | kElementReportsChange, 0, 0) {}

int CCoordinateWnd::SubclassItem(UINT id, CWnd* dialog, double degrees) {
  // Attaches this window first, because the elements are created with it as parent; the coordinate
  // is set last, once all the elements exist.
  CCompoundWnd::SubclassItem(id, dialog);
  hemisphere_.Create(kHemisphereElement, axis_.letterPicture, this);
  gap_.Create(0xFFFF, this, " ", FALSE);
  degrees_.Create(kDegreesElement, axis_.degreesPicture, this);
  degreeSign_.Create(0xFFFF, this, "\xC2\xB0 ", TRUE);
  SubclassItemWithValue(id, dialog, 0.0);
  SetCoordinate(degrees);
  return 1;
}

int CCoordinateWnd::SetCoordinate(double degrees) {
  const FIntegerList parts = FGeoCoordinate(axis_.axisLetter, degrees).GetDegreesMinutes();
  // The four parts are letter, degrees, whole minutes and thousandths: 51.5 gives N, 51, 30 and 0,
  // shown as N 51 30.000. With fewer, the letter is emptied and the numbers become 0.
  const bool any = parts.GetCount() >= 4;
  auto part = [&](int index) { return any ? static_cast<int>(parts.GetValueAt(index)) : 0; };
  hemisphere_.FormatText(any ? CString(static_cast<char>(part(0))) : CString());
  degrees_.FormatText(FormatByPicture(part(1), "990"));
  SetValue(part(2) + part(3) / 1000.0);
  return 1;
}

double CCoordinateWnd::GetCoordinate() const {
  if (degrees_.IsEmpty() && IsEmpty()) return kUndefinedFieldValue;
  const double value = degrees_.GetValue() + GetValue() / 60.0;
  const CString letter = hemisphere_.GetText();
  // The sign lives in the letter, since 0 degrees cannot carry one: S 0 30.000 reads as -(0 + 30 /
  // 60) = -0.5.
  return !letter.IsEmpty() && letter[0] == axis_.negativeLetter ? -value : value;
}

void CCoordinateWnd::OnElementChanged(UINT elementId) {
  const double value = GetCoordinate();
  if (value < -axis_.limit || value > axis_.limit) {
    // The whole coordinate is replaced, not just the degrees: 95 with 30 minutes becomes 90 with
    // 0. The base class is told afterwards and so finds the corrected value.
    SetCoordinate(value < -axis_.limit ? -axis_.limit : axis_.limit);
    degrees_.SelectAndFocus(TRUE);
  }
  CDecimalWnd::OnElementChanged(elementId);
}

CLatitudeWnd::CLatitudeWnd() : CCoordinateWnd(kLatitudeAxis) {}

// A null point leaves the field as it was.
void CLatitudeWnd::SetPoint(const FGeoPoint* point) {
  if (point) SetLatitude(point->GetLatitude());
}

CLongitudeWnd::CLongitudeWnd() : CCoordinateWnd(kLongitudeAxis) {}

void CLongitudeWnd::SetPoint(const FGeoPoint* point) {
  if (point) SetLongitude(point->GetLongitude());
}
