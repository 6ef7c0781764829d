// A NOTAM route as a corridor drawing: the outline runs round the start cap, along the left side,
// round the end cap and back along the right side. Widths are on the ground; each leg takes them
// to the grid at its middle.
#include <memory>
#include <new>
#include <vector>

#include "airspace/airspace_drawing.h"
#include "airspace/cross_section.h"
#include "airspace/mitre_section.h"
#include "airspace_formats/ground_distance.h"
#include "foundation/reporting.h"
#include "geo/grid_arc.h"
#include "geo/grid_box.h"
#include "notam/notam_entity.h"

namespace {

// A line to the point unless the pen is there already.
void LineTo(FDrawingEntity& drawing, const FGridPoint& point) {
  if (point.IsDefined() && point != drawing.GetCurrentPoint()) drawing.AddLineTo(point);
}

// An arc, with a line to its start first when the pen is elsewhere.
void ArcVia(FDrawingEntity& drawing, const FGridArc& arc) {
  if (drawing.GetCurrentPoint().IsDefined()) LineTo(drawing, arc.GetStart());
  drawing.AddArc(arc);
}

// The outline through the sections: start cap, left corners, end cap, right corners back.
void DrawCorridor(FDrawingEntity& drawing, const std::vector<const FCrossSection*>& sections) {
  ArcVia(drawing, sections.front()->GetEndArc(TRUE, kArcClockwise));
  for (const FCrossSection* section : sections) {
    const auto* mitre = dynamic_cast<const FMitreSection*>(section);
    if (mitre && mitre->GetLeftArc().IsValid())
      ArcVia(drawing, mitre->GetLeftArc());
    else
      LineTo(drawing, section->GetLeftPoint());
  }
  ArcVia(drawing, sections.back()->GetEndArc(FALSE, kArcClockwise));
  for (auto it = sections.rbegin(); it != sections.rend(); ++it) {
    const auto* mitre = dynamic_cast<const FMitreSection*>(*it);
    if (mitre && mitre->GetRightArc().IsValid())
      ArcVia(drawing, mitre->GetRightArc());
    else
      LineTo(drawing, (*it)->GetRightPoint());
  }
  drawing.CloseOutline();
}

}  // namespace

int FNotamEntity::BuildMitredRoute(const FGridpointList& points, double leftWidth, double rightWidth) {
  const int count = points.GetPointCount();
  if (count < 2) return 0;
  FAirspaceDrawing* drawing = AddDrawing(air_drawing_types::kNotamCoordinates);
  if (!drawing) {
    ReportMemory("NtmNtty:BldMtrRte:E001", GetName());
    return 0;
  }
  std::vector<FGridBox> legs;
  for (int i = 0; i + 1 < count; ++i) {
    const FGridPoint middle = FGridLine(points.GetAt(i), points.GetAt(i + 1)).GetCentre();
    legs.emplace_back(points.GetAt(i), points.GetAt(i + 1), GroundToGridAt(middle, leftWidth), GroundToGridAt(middle, rightWidth));
  }

  std::vector<std::unique_ptr<FMitreSection>> sections;
  sections.push_back(std::make_unique<FMitreSection>(FGridBox(), legs.front()));
  size_t drawnLegs = legs.size();
  for (size_t k = 1; k < legs.size(); ++k) {
    auto join = std::make_unique<FMitreSection>(legs[k - 1], legs[k]);
    if (join->IsSquareEnd()) {
      // Doubling back: this route ends squarely at the turning point, the rest is a route of
      // its own from there.
      sections.push_back(std::move(join));
      drawnLegs = k;
      FGridpointList rest;
      for (int i = static_cast<int>(k); i < count; ++i) rest.AddPoint(points.GetAt(i));
      BuildMitredRoute(rest, leftWidth, rightWidth);
      break;
    }
    sections.push_back(std::move(join));
  }
  if (drawnLegs == legs.size()) sections.push_back(std::make_unique<FMitreSection>(legs.back(), FGridBox()));

  std::vector<const FCrossSection*> outline;
  for (const auto& section : sections) outline.push_back(section.get());
  DrawCorridor(*drawing, outline);
  for (size_t i = 0; i < drawnLegs; ++i) MakeLabel(drawing, legs[i].GetCentre());
  return 1;
}

int FNotamEntity::BuildRoute(const FGridpointList& points, double leftWidth, double rightWidth) {
  const int count = points.GetPointCount();
  if (count < 2) return 0;
  std::vector<FGridLine> legs, lefts, rights;
  for (int i = 0; i + 1 < count; ++i) {
    legs.emplace_back(points.GetAt(i), points.GetAt(i + 1));
    const FGridPoint middle = legs.back().GetCentre();
    lefts.push_back(legs.back().GetOffsetLeft(GroundToGridAt(middle, leftWidth)));
    rights.push_back(legs.back().GetOffsetRight(GroundToGridAt(middle, rightWidth)));
  }
  // Where two offset lines meet, else (parallel) where the next one starts.
  auto corner = [](const FGridLine& before, const FGridLine& after) {
    const FGridPoint crossing = before.Intersection(after, FALSE);
    return crossing.IsDefined() ? crossing : after.GetStartPoint();
  };
  std::vector<std::unique_ptr<FCrossSection>> sections;
  sections.push_back(
      std::make_unique<FCrossSection>(points.GetAt(0), lefts.front().GetStartPoint(), rights.front().GetStartPoint()));
  for (size_t k = 1; k < legs.size(); ++k) {
    sections.push_back(std::make_unique<FCrossSection>(points.GetAt(static_cast<int>(k)), corner(lefts[k - 1], lefts[k]),
                                                       corner(rights[k - 1], rights[k])));
  }
  sections.push_back(
      std::make_unique<FCrossSection>(points.GetAt(count - 1), lefts.back().GetEndPoint(), rights.back().GetEndPoint()));

  FAirspaceDrawing* drawing = AddDrawing(air_drawing_types::kNotamCoordinates);
  if (!drawing) {
    ReportMemory("NtmNtty:BldRte:E001", GetName());
    return 0;
  }
  std::vector<const FCrossSection*> outline;
  for (const auto& section : sections) outline.push_back(section.get());
  DrawCorridor(*drawing, outline);
  for (const FGridLine& leg : legs) MakeLabel(drawing, leg.GetCentre());
  return 1;
}
