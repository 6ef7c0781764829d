// Where a placed text goes on the map: anchor, reference point, origin, rectangle, baseline.
#include "drawing/text_command.h"
#include "foundation/integer_list.h"
#include "foundation/item_set.h"
#include "geo/angle.h"
#include "geo/pixel_grid.h"
#include "geo/scale_list.h"
#include "graphics/alpha_image.h"
#include "graphics/drawing_tables.h"
#include "graphics/font_list.h"
#include "graphics/string_list_measure.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "messages/value_describers.h"

// The pen position plays no part, since a text stands at its own points. The rectangle has no
// size: the drawn extent is not in it and has to come from GetTextBounds.
FGridRect FTextCommand::GetBounds(const FGridPoint& start) const {
  (void)start;
  return FGridRect(GetCentre(), 0.0);
}

void FTextCommand::IncludeBoundsIn(FGridRect& bounds, const FGridPoint&) const { bounds.Include(GetCentre()); }

FStringList FTextCommand::GetTextLines() const {
  if (!lines_.IsEmpty()) return lines_;
  return GetOwnerLines();
}

// Without an owner this is an empty list, which lets GetTextLines and HasTextLines call it
// unchecked.
FStringList FTextCommand::GetOwnerLines() const { return owner_ ? owner_->GetNotes() : FStringList(); }

int FTextCommand::GetScaleIndex() const {
  const FDrawingTables* tables = ActiveDrawingTables();
  return tables ? tables->GetMapScales().FindScaleIndex(scale_) : -1;
}

POINT FTextCommand::GetAlignmentOffset() const {
  const DWORD low = alignment_.GetLow();
  // The casts to SHORT bring back the sign of each half: a low word of 0xFFFE0003 gives x = 3 and
  // y = -2.
  return POINT{static_cast<SHORT>(low & 0xFFFFu), static_cast<SHORT>(low >> 16)};
}

FGridPoint FTextCommand::Snap(const FDecPoint& point) const { return FPixelGridPoint(point, GetPixelValue()); }

FGridPoint FTextCommand::GetAnchorPoint() const {
  // Read in place: the snapped point keeps no identity of the stored one.
  const FDecPoint* anchor = points_.GetPointerAt(0);
  return Snap(anchor ? *anchor : FDecPoint());
}

FGridPoint FTextCommand::GetReferencePoint() const {
  const FGridPoint reference = GetPlacementPoint(1);
  // A text with only an anchor uses it for both roles, so the origin, and through it the
  // rectangle, still have a place to start from.
  return reference.IsDefined() ? Snap(reference) : GetAnchorPoint();
}

FGridPoint FTextCommand::GetOrigin() const {
  const FGridPoint reference = GetReferencePoint();
  if (reference.IsUndefined()) return reference;
  const POINT offset = GetAlignmentOffset();
  // An offset of (3, -2) at v = 10 moves the origin 30 east and 20 north. At v = 0 the offset has
  // no effect.
  const double v = GetPixelValue();
  // Pixel y runs down, northing up.
  return reference + FDecPoint(offset.x * v, -offset.y * v);
}

FGridRect FTextCommand::GetTextBounds() const {
  const FGridPoint corner = Snap(GetOrigin());
  if (corner.IsUndefined()) return FGridRect();
  SIZE extent{0, 0};
  const FStringList lines = GetTextLines();
  const FDrawingTables* tables = ActiveDrawingTables();
  if (tables && !lines.IsEmpty()) {
    // Without scale steps there is no size to look up (the index is -1).
    const int index = GetScaleIndex();
    // The scale step's index also picks the label height, so the heights must stay in step with
    // the map scales. Without a step the font search goes on with height 0.
    const LONG size = index < 0 ? 0 : tables->GetLabelHeights().GetValueAt(index);
    CFont* font = FFontFinder(&tables->GetLabelFonts()).FindByHeight(size);
    // If no font is found the extent stays 0 by 0 and the rectangle shrinks to its corner.
    if (font) extent = GetLinesFontSize(lines, font, 0, 0, 0);
  }
  const double v = GetPixelValue();
  // The y extent is subtracted because the corner is the north-west one: 80 by 12 pixels at v = 5
  // reach 400 east and 60 south.
  return FGridRect(corner, corner + FDecPoint(extent.cx * v, -extent.cy * v));
}

FGridPoint FTextCommand::GetBaselineStart() const {
  const FGridPoint start = GetPlacementPoint(2);
  // Each baseline end falls back by itself. With both missing, the line runs along the top edge of
  // the text, and the text is measured once for each end.
  return Snap(start.IsDefined() ? start : GetTextBounds().GetTopLeft());
}

FGridPoint FTextCommand::GetBaselineEnd() const {
  const FGridPoint end = GetPlacementPoint(3);
  return Snap(end.IsDefined() ? end : GetTextBounds().GetTopRight());
}

FAngle FTextCommand::GetBaselineAngle() const { return FAngle::FromPoints(GetBaselineStart(), GetBaselineEnd()); }

CString FTextCommand::Dump(const CString& detail) {
  const POINT offset = GetAlignmentOffset();
  WriteTraceLine(StrAngleBracket(StrJoin(DescribeHead(), StrDescribeRatio(&scale_), StrTraceHex(GetAlignmentHigh()),
                                         StrTracePair(offset.x, offset.y)),
                                 CString()));
  // The owner's lines are written even when own lines hide them from GetTextLines, so the trace
  // shows both sources.
  WriteTraceLine(StrJoin(StrDescribeStringList(lines_), StrDescribeStringList(GetOwnerLines())));
  WriteTraceLine(StrJoin(StrTraceInt(points_.GetCount()), StrDescribeDecPolyline(&points_)));
  WriteTraceLine(StrDescribeObject(image_.get()));
  return detail;
}
