/*
 * Computes the geometry of a line across a centreline: its arms, its corners at another width, the
 * line and arc from end to end, and the cut by clip lines. The widths are set by the constructor
 * or SetSection, and moving an end afterwards leaves them alone. GetLeftPoint and GetRightPoint
 * build on that difference between recorded width and present distance. Clipping goes through
 * FixLeftEnd and FixRightEnd, whose flags no method clears.
 */
#include "airspace/cross_section.h"

#include "airspace/clip_line.h"
#include "foundation/pointer_list.h"
#include "geo/grid_arc.h"
#include "geo/grid_line.h"
#include "geo/grid_polyline.h"
#include "geo/projection.h"
#include "messages/object_describers.h"
#include "messages/trace_text.h"

namespace {

// The end gives only the direction: with the end moved in to 300 and a width of 500, the arm still
// reaches 500.
FGridLine Arm(const FGridPoint& centre, const FDecPoint& end, double width) {
  const FGridLine towards(centre, end);
  if (!towards.HasBothEnds()) return FGridLine();
  return FGridLine(centre, towards.PointFromStart(width));
}

}  // namespace

FCrossSection::FCrossSection(const FGridPoint& centre, const FDecPoint& leftEnd, const FDecPoint& rightEnd)
    : FItem(0, centre.GetDisplayName()), centre_(centre), leftEnd_(leftEnd), rightEnd_(rightEnd),
      leftWidth_(FGridLine(centre, leftEnd).GetLength()), rightWidth_(FGridLine(centre, rightEnd).GetLength()) {}

BOOL FCrossSection::SetLeftEnd(const FDecPoint& point) {
  if (!point.IsDefined()) return FALSE;
  leftEnd_ = point;
  return TRUE;
}

BOOL FCrossSection::SetRightEnd(const FDecPoint& point) {
  if (!point.IsDefined()) return FALSE;
  rightEnd_ = point;
  return TRUE;
}

// An undefined point leaves both end and flag as they were, so a clip line that misses the side
// changes nothing.
BOOL FCrossSection::FixLeftEnd(const FDecPoint& point) {
  if (!SetLeftEnd(point)) return FALSE;
  leftFixed_ = 1;
  return TRUE;
}

BOOL FCrossSection::FixRightEnd(const FDecPoint& point) {
  if (!SetRightEnd(point)) return FALSE;
  rightFixed_ = 1;
  return TRUE;
}

FGridLine FCrossSection::GetLeftArm() const { return Arm(centre_, leftEnd_, leftWidth_); }
FGridLine FCrossSection::GetRightArm() const { return Arm(centre_, rightEnd_, rightWidth_); }

// The widths are taken as given, not measured from the ends, and the fixed flags keep their
// values.
void FCrossSection::SetSection(const FGridPoint& centre, const FDecPoint& leftEnd, const FDecPoint& rightEnd,
                               double leftWidth, double rightWidth) {
  centre_ = centre;
  leftEnd_ = leftEnd;
  rightEnd_ = rightEnd;
  leftWidth_ = leftWidth;
  rightWidth_ = rightWidth;
  SetName(centre.GetDisplayName());
}

namespace {

// Goes distance * present length / recorded width along the line: an end recorded at 500 and now
// at 250 gives 200 for a distance of 400.
FGridPoint ScaledEnd(const FGridPoint& centre, const FDecPoint& end, double recorded, double distance) {
  if (distance == -1) return FGridPoint(end);
  const FGridLine towards(centre, end);
  const double product = distance * towards.GetLength();
  double along = 0;
  // A zero product is settled first, so 0 / 0 never arises; a recorded width of zero then gives a
  // very long distance in place of a division by zero.
  if (product == 0)
    along = 0;
  else if (recorded == 0)
    along = product > 0 ? 1000000 : -1000000;
  else
    along = product / recorded;
  if (!towards.HasBothEnds() || towards.IsDegenerate()) return centre;
  return FGridPoint(towards.PointFromStart(along));
}

}  // namespace

FGridPoint FCrossSection::GetLeftPoint(double distance) const {
  return ScaledEnd(centre_, leftEnd_, leftWidth_, distance);
}

FGridPoint FCrossSection::GetRightPoint(double distance) const {
  return ScaledEnd(centre_, rightEnd_, rightWidth_, distance);
}

FGridPolyline FCrossSection::GetCrossLine(BOOL reversed) const {
  FGridPolyline line;
  line.AddPoint(reversed ? rightEnd_ : leftEnd_, TRUE);
  line.AddPoint(centre_, TRUE);
  line.AddPoint(reversed ? leftEnd_ : rightEnd_, TRUE);
  return line;
}

FGridArc FCrossSection::GetEndArc(BOOL reversed, LONG direction) const {
  const FDecPoint& from = reversed ? rightEnd_ : leftEnd_;
  const FDecPoint& to = reversed ? leftEnd_ : rightEnd_;
  // The radius is measured to the starting end alone; with unequal sides the other end lies off
  // this circle.
  const FGridCircle circle(centre_, FGridLine(centre_, from).GetLength());
  return FGridArc(FDecLine(from, to), circle, direction);
}

void FCrossSection::ApplyClipLine(const FClipLine* clipLine) {
  if (!clipLine) return;
  const FGridLine line = clipLine->GetLine();
  if (!line.HasBothEnds()) return;
  switch (clipLine->GetSide()) {
    case FClipLine::kSideLeft:
      // The segment ends where the corner now is, so clip lines add up: a side of 500 cut to 300
      // is tested by the next one over 300 only.
      FixLeftEnd(FGridLine(centre_, leftEnd_).SegmentIntersection(line, 1));
      return;
    case FClipLine::kSideRight:
      FixRightEnd(FGridLine(centre_, rightEnd_).SegmentIntersection(line, 1));
      return;
    default:
      return;
  }
}

void FCrossSection::ApplyClipLines(const FPointerList* clipLines) {
  if (!clipLines) return;
  // An object of another kind becomes null here, which ApplyClipLine ignores.
  for (POSITION pos = clipLines->GetHeadPosition(); pos;)
    ApplyClipLine(dynamic_cast<const FClipLine*>(static_cast<FObject*>(clipLines->GetNext(pos))));
}

CString FCrossSection::GetGeographicText(const FProjection* projection) const {
  // Without a projection the three positions are empty, but the dashes and the centre's name still
  // appear.
  auto text = [&](const FDecPoint& point) {
    return projection ? projection->GridToGeo(FGridPoint(point)).FormatDMSPair() : CString();
  };
  CString result = text(leftEnd_) + " - " + text(centre_);
  if (!centre_.GetName().IsEmpty()) result += " (" + centre_.GetName() + ")";
  return result + " - " + text(rightEnd_);
}

// The detail goes to the trace alone; the text comes back unchanged.
CString FCrossSection::AddDetail(const CString& text) {
  WriteTraceLine(StrDescribeObject(this) + " <" + centre_.Format() + "> <" + FGridPoint(leftEnd_).Format() + "> <" +
            FGridPoint(rightEnd_).Format() + ">");
  return text;
}
