// Where a zone's labels go: at corners between straight sides (along the bisector, moved in
// until no outline is near), inside arcs and at circle centres; candidates 15 km apart and
// outside parachute zones become labels.
#include <algorithm>
#include <cmath>

#include "airspace/airspace.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_zone.h"
#include "airspace/string_ids.h"
#include "drawing/command_cursor.h"
#include "drawing/draw_command_names.h"
#include "drawing/shape_commands.h"
#include "geo/angle.h"
#include "geo/grid_arc.h"
#include "geo/grid_circle.h"
#include "geo/gridpoint_list.h"
#include "messages/message.h"
#include "storage/import_status.h"

namespace {

constexpr double kArcStepLimit = 1000;
constexpr double kCornerDistance = 5000;
constexpr double kSharpCornerDistance = 7500;
constexpr double kSharperCornerDistance = 8750;
constexpr double kQuarterPi = 0.7853981634;
constexpr double kSixthPi = 0.5235987755833333;
constexpr double kSearchLimit = 100000;
constexpr double kSearchStep = 1000;
constexpr double kOutlineClearance = 500;
// 15000 m apart.
constexpr double kLeastLabelSpacingSquared = 2.25e8;

BOOL IsDefined(const FGridLine& line) { return line.HasBothEnds(); }

// The point on the bisector of the corner's two sides, inside the turn.
FGridPoint CornerCandidate(const FGridLine& previous, const FGridLine& current, double distance) {
  const double angle = BisectAngles(previous.GetAngle(), current.GetAngle());
  const FGridPoint corner = previous.GetEndPoint();
  return FGridPoint(corner.GetX() + distance * std::cos(angle), corner.GetY() + distance * std::sin(angle));
}

}  // namespace

void FAirspaceZone::PlaceLabels(FGridpointList& points) const {
  ForEachLabelCandidate([&](const FGridPoint& candidate) {
    if (ContainsPoint(candidate)) points.AddPoint(candidate);
  });
}

void FAirspaceZone::ForEachLabelCandidate(const std::function<void(const FGridPoint&)>& offer) const {
  const FAirspace* airspace = GetAirspace();
  if (!airspace) return;
  FGridLine previous, current;
  {
    FCommandCursor cursor(&GetCommands());
    while (cursor.Next()) {
      const LONG type = cursor.GetCurrentType();
      if (IsLineCommandType(type)) previous = cursor.GetCurrentLine();
      else if (IsArcCommandType(type)) previous = FGridLine();
    }
  }
  FCommandCursor cursor(&GetCommands());
  while (cursor.Next()) {
    const LONG type = cursor.GetCurrentType();
    FGridPoint candidate;
    if (IsLineCommandType(type)) {
      (IsDefined(previous) ? current : previous) = cursor.GetCurrentLine();
    } else if (type == kDrawCircle) {
      candidate = cursor.GetCurrentCircle().GetCentre();
    } else if (IsArcCommandType(type)) {
      const FGridArc arc = cursor.GetCurrentArc();
      const FGridPoint middle = arc.GetMidpoint();
      FGridLine probe(arc.GetChord().GetMidpoint(), middle);
      while (probe.GetLength() > kArcStepLimit) {
        const FGridPoint half = probe.GetMidpoint();
        if (ContainsPoint(half)) candidate = half;
        probe = FGridLine(half, middle);
      }
      previous = current = FGridLine();
    }
    if (IsDefined(previous) && IsDefined(current)) {
      const double turn = previous.GetAngleBetweenLines(current);
      double distance = turn < kSixthPi ? kSharperCornerDistance : turn < kQuarterPi ? kSharpCornerDistance : kCornerDistance;
      distance = std::min(distance, std::min(previous.GetLength(), current.GetLength()));
      while (distance < kSearchLimit) {
        candidate = CornerCandidate(previous, current, distance);
        if (!airspace->HasOutlineNear(candidate, kOutlineClearance)) break;
        distance += kSearchStep;
      }
      previous = current;
      current = FGridLine();
    }
    if (candidate.IsDefined()) offer(candidate);
  }
}

void FAirspaceZone::MakeLabels(FImportStatus& status) {
  const FAirspace* airspace = GetAirspace();
  if (!airspace || CountLabels() > 0 || IsMultibase()) return;
  // A candidate too near a label already taken is passed over before the inside test, which
  // walks the whole outline: a zone of many corners asks it a bounded number of times. The
  // labels come out as if every candidate had been tested first.
  FGridpointList accepted;
  FGridPoint first;
  ForEachLabelCandidate([&](const FGridPoint& point) {
    for (POSITION at = accepted.GetHeadPosition(); at;)
      if (point.DistanceSquaredTo(*static_cast<FDecPoint*>(accepted.GetNext(at))) < kLeastLabelSpacingSquared) return;
    if (!ContainsPoint(point)) return;
    if (first.IsUndefined()) first = point;
    if (airspace->ZoneOfTypeContains(airspace_types::kPjz, point)) return;
    accepted.AddPoint(point);
  });
  if (first.IsUndefined()) {
    status.AddWarning(FMessage::WithArgument(kIdsNoLabelsGenerated, GetQualifiedName()).GetText());
    return;
  }
  FAirspaceZone* target = IsMerged() ? mergedInto_ : this;
  if (!target) return;
  const CString text = GetInheritedLabel();
  auto addLabel = [&](const FGridPoint& point) {
    if (auto* label = dynamic_cast<FLabelCommand*>(target->AddLabel(point))) label->SetText(text);
  };
  for (POSITION pos = accepted.GetHeadPosition(); pos;) addLabel(*static_cast<FDecPoint*>(accepted.GetNext(pos)));
  if (accepted.IsEmpty()) addLabel(first);
}
