// The centreline and cross sections of an airway segment, its junction corners and clip lines,
// and its edges read back through the corners.
#include <memory>
#include <vector>

#include "airspace/airspace.h"
#include "airspace/airspace_segment.h"
#include "airspace/clip_line.h"
#include "airspace/cross_section.h"
#include "airspace/string_ids.h"
#include "foundation/import_status.h"
#include "geo/grid_line.h"
#include "messages/message.h"

namespace {

// The crossing of the two lines taken whole; else the fallback.
FGridPoint CornerOf(const FGridLine& before, const FGridLine& after, const FGridPoint& fallback) {
  const FGridPoint crossing = before.Intersection(after, FALSE);
  return crossing.IsDefined() ? crossing : fallback;
}

}  // namespace

// Builds the centreline from the points and one cross section for each point kept. Nothing happens
// without a chart airspace or once the segment has a zone.
void FAirspaceSegment::ResolveXmlPoints(FGridpointList* points, FImportStatus& status) {
  if (!points || !FAirspace::GetChartAirspace() || FindChild(airspace_kinds::kZone, 0)) return;
  for (POSITION pos = points->GetHeadPosition(); pos;) {
    const FGridPoint& point = *static_cast<const FGridPoint*>(static_cast<FObject*>(points->GetNext(pos)));
    // An undefined point is reported by name and left out, and the rest still form the centreline.
    if (point.IsDefined())
      centreline_.AddPointUnlessRepeat(point);
    else
      status.AddError(FMessage::WithTwoArguments(kIdsUnresolvedReference, GetQualifiedName(), point.GetName()).GetText());
  }
  // Counted after repeats and undefined points have dropped out, so three listed points may leave
  // only one. Below two there is no leg to offset, and no section is made.
  const int count = centreline_.GetPointCount();
  if (count < 2) {
    status.AddWarning(FMessage::WithArgument(kIdsInsufficientCoordinates, GetQualifiedName()).GetText());
    return;
  }
  // By index: the list would be walked from its head for every point.
  std::vector<FGridPoint> centres;
  centres.reserve(static_cast<std::size_t>(count));
  for (POSITION pos = centreline_.GetHeadPosition(); pos;)
    centres.push_back(*static_cast<const FGridPoint*>(static_cast<FObject*>(centreline_.GetNext(pos))));
  const auto leg = [&](int i) {
    return FGridLine(centres[static_cast<std::size_t>(i)], centres[static_cast<std::size_t>(i + 1)]);
  };
  // The first and last sections stand square to their only leg; those between take the corners
  // where the offsets of both legs cross. With legs running east and then north through (0,0) and
  // both widths 5, the left corner is (-5,5) and the right one (5,-5).
  for (int i = 0; i < count; ++i) {
    const FGridPoint& centre = centres[static_cast<std::size_t>(i)];
    FGridPoint left, right;
    if (i == 0) {
      const FGridLine first = leg(0);
      left = first.GetOffsetLeft(leftWidth_).GetStartPoint();
      right = first.GetOffsetRight(rightWidth_).GetStartPoint();
    } else if (i == count - 1) {
      const FGridLine last = leg(count - 2);
      left = last.GetOffsetLeft(leftWidth_).GetEndPoint();
      right = last.GetOffsetRight(rightWidth_).GetEndPoint();
    } else {
      const FGridLine before = leg(i - 1), after = leg(i);
      const FGridLine afterLeft = after.GetOffsetLeft(leftWidth_), afterRight = after.GetOffsetRight(rightWidth_);
      // When the offset lines have no defined crossing, the corner is the start of the next leg's
      // offset, square to that leg.
      left = CornerOf(before.GetOffsetLeft(leftWidth_), afterLeft, afterLeft.GetStartPoint());
      right = CornerOf(before.GetOffsetRight(rightWidth_), afterRight, afterRight.GetStartPoint());
    }
    crossSections_.Add(new FCrossSection(centre, left, right));
  }
  // Clip lines are resolved last because they are given the complete list of sections.
  ForEachAirspaceChild([&](FAirspaceEntity* child) {
    if (auto* clipLine = dynamic_cast<FClipLine*>(child)) clipLine->ResolvePoints(&crossSections_, status);
  });
}

// The order matters: the joins move the ends of the first and last sections, and the clip lines
// must then act on the joined ends.
void FAirspaceSegment::PrepareSections(FAirspaceSegment* previous, FAirspaceSegment* next) {
  if (FindChild(airspace_kinds::kZone, 0) || !GetFirstCrossSection() || !GetLastCrossSection()) return;
  JoinPrevious(previous);
  JoinNext(next);
  ApplyClipLines();
}

void FAirspaceSegment::JoinPrevious(FAirspaceSegment* previous) {
  if (!previous || !previous->GetLastCrossSection()) return;
  FCrossSection* first = GetFirstCrossSection();
  if (!first) return;
  // The neighbour's edge line is asked for at this segment's width, so a change of width between
  // segments does not shift the corner. With 5000 here and 3000 before, the previous segment's
  // line is taken at 5000.
  first->SetLeftEnd(previous->GetEndLeftLine(leftWidth_).Intersection(GetStartLeftLine(-1), FALSE));
  first->SetRightEnd(previous->GetEndRightLine(rightWidth_).Intersection(GetStartRightLine(-1), FALSE));
}

void FAirspaceSegment::JoinNext(FAirspaceSegment* next) {
  if (!next || !next->GetFirstCrossSection()) return;
  FCrossSection* last = GetLastCrossSection();
  if (!last) return;
  // Mirrors JoinPrevious at the far end: the next segment's start lines cross this segment's end
  // lines, and only this segment's last section is changed.
  last->SetLeftEnd(next->GetStartLeftLine(leftWidth_).Intersection(GetEndLeftLine(-1), FALSE));
  last->SetRightEnd(next->GetStartRightLine(rightWidth_).Intersection(GetEndRightLine(-1), FALSE));
}

void FAirspaceSegment::ApplyClipLines() {
  if (!GetFirstCrossSection() || !GetLastCrossSection()) return;
  FPointerList clipLines;
  ForEachAirspaceChild([&](FAirspaceEntity* child) {
    if (child->GetEntityKind() == airspace_kinds::kClipLine) clipLines.Add(child);
  });
  // Every section gets the whole set of clip lines, not just the two at the ends.
  for (POSITION pos = crossSections_.GetHeadPosition(); pos;)
    static_cast<FCrossSection*>(crossSections_.GetNext(pos))->ApplyClipLines(&clipLines);
}

FGridPolyline FAirspaceSegment::GetLeftEdgePoints(double width) const {
  // Only the part of the edge's name after its last dot is kept. Without a dot ReverseFind gives
  // -1, so Mid starts at 0 and takes the whole name.
  FGridPolyline edge(GetQualifiedName() + "." + leftEdge_.GetName().Mid(leftEdge_.GetName().ReverseFind('.') + 1));
  // A width of -1 or exactly the segment's own takes the point the section holds; any other width
  // makes the section give a point for that width.
  const BOOL own = width == -1 || width == leftWidth_;
  for (POSITION pos = crossSections_.GetHeadPosition(); pos;) {
    const auto* section = static_cast<const FCrossSection*>(crossSections_.GetNext(pos));
    edge.AddPoint(own ? section->GetLeftPoint() : section->GetLeftPoint(width), TRUE);
  }
  return edge;
}

FGridPolyline FAirspaceSegment::GetRightEdgePoints(double width) const {
  FGridPolyline edge(GetQualifiedName() + "." +
                     rightEdge_.GetName().Mid(rightEdge_.GetName().ReverseFind('.') + 1));
  // Compared with the right width alone: with 5000 left and 3000 right, asking both sides for 5000
  // gives the held points on the left but points at 5000 on the right.
  const BOOL own = width == -1 || width == rightWidth_;
  for (POSITION pos = crossSections_.GetHeadPosition(); pos;) {
    const auto* section = static_cast<const FCrossSection*>(crossSections_.GetNext(pos));
    edge.AddPoint(own ? section->GetRightPoint() : section->GetRightPoint(width), TRUE);
  }
  return edge;
}
