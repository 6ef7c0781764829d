// Where a zone's labels go: at corners between straight sides (along the bisector, moved in
// until no outline is near), inside arcs and at circle centres; candidates 15 km apart and
// outside parachute zones become labels.
#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "airspace/airspace.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_zone.h"
#include "airspace/string_ids.h"
#include "shapes/command.h"
#include "shapes/command_cursor.h"
#include "shapes/draw_command_names.h"
#include "shapes/shape_commands.h"
#include "foundation/import_status.h"
#include "geo/angle.h"
#include "geo/grid_arc.h"
#include "geo/grid_circle.h"
#include "geo/gridpoint_list.h"
#include "messages/message.h"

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

struct PointHash {
  std::size_t operator()(const std::pair<double, double>& point) const {
    return std::hash<double>()(point.first) * 31 + std::hash<double>()(point.second);
  }
};

// The point on the bisector of the corner's two sides (BisectAngles of their angles), inside
// the turn.
FGridPoint CornerCandidate(const FGridPoint& corner, double bisector, double distance) {
  return FGridPoint(corner.GetX() + distance * std::cos(bisector), corner.GetY() + distance * std::sin(bisector));
}

}  // namespace

void FAirspaceZone::PlaceLabels(FGridpointList& points) const {
  ForEachLabelCandidate([&](const FGridPoint& candidate) {
    if (ContainsPoint(candidate)) points.AddPoint(candidate);
  });
}

void FAirspaceZone::ForEachLabelCandidate(const std::function<void(const FGridPoint&)>& offer,
                                          const std::function<bool(const FGridPoint&)>& passedOver) const {
  const FAirspace* airspace = GetAirspace();
  if (!airspace) return;
  // The inside test walks the whole outline; arcs drawn again and again probe the same points,
  // which are tested once.
  std::unordered_map<std::pair<double, double>, bool, PointHash> insideAt;
  auto inside = [&](const FGridPoint& point) {
    const auto [at, added] = insideAt.try_emplace({point.GetX(), point.GetY()}, false);
    if (added) at->second = ContainsPoint(point) != FALSE;
    return at->second;
  };
  std::vector<FGridPoint> halves;
  FGridLine previous, current;
  {
    // The outline's last line, unless an arc follows it, is the closing corner's first side:
    // its command and pen are kept, and only that one line is made.
    FCommandCursor cursor(&GetCommands());
    const FCommand* lastLine = nullptr;
    FGridPoint lastPen;
    while (cursor.Next()) {
      const LONG type = cursor.GetCurrentType();
      if (IsLineCommandType(type)) {
        lastLine = cursor.GetCurrentCommand();
        lastPen = cursor.GetPenPoint();
      } else if (IsArcCommandType(type)) {
        lastLine = nullptr;
      }
    }
    if (lastLine) previous = lastLine->GetLine(lastPen);
  }
  FCommandCursor cursor(&GetCommands());
  // The angle of the previous side when the last corner worked it out: each side's angle is
  // needed at the corners before and after it.
  double previousAngle = 0;
  bool previousAngleKnown = false;
  while (cursor.Next()) {
    const LONG type = cursor.GetCurrentType();
    FGridPoint candidate;
    if (IsLineCommandType(type)) {
      if (IsDefined(previous)) {
        current = cursor.GetCurrentLine();
      } else {
        previous = cursor.GetCurrentLine();
        previousAngleKnown = false;
      }
    } else if (type == kDrawCircle) {
      candidate = cursor.GetCurrentCircle().GetCentre();
    } else if (IsArcCommandType(type)) {
      const FGridArc arc = cursor.GetCurrentArc();
      const FGridPoint middle = arc.GetMidpoint();
      FGridLine probe(arc.GetChord().GetMidpoint(), middle);
      halves.clear();
      while (probe.GetLength() > kArcStepLimit) {
        halves.push_back(probe.GetMidpoint());
        probe = FGridLine(halves.back(), middle);
      }
      // The candidate is the last probe point inside: sought from the arc's middle back.
      if (!passedOver || !std::all_of(halves.begin(), halves.end(), passedOver)) {
        const auto last = std::find_if(halves.rbegin(), halves.rend(), inside);
        if (last != halves.rend()) candidate = *last;
      }
      previous = current = FGridLine();
      previousAngleKnown = false;
    }
    if (IsDefined(previous) && IsDefined(current)) {
      const double fromAngle = previousAngleKnown ? previousAngle : previous.GetAngle();
      const double toAngle = current.GetAngle();
      const double turn = FGridLine::AngleBetweenLineAngles(fromAngle, toAngle);
      double distance = turn < kSixthPi ? kSharperCornerDistance : turn < kQuarterPi ? kSharpCornerDistance : kCornerDistance;
      distance = std::min(distance, std::min(previous.GetLength(), current.GetLength()));
      const FGridPoint corner = previous.GetEndPoint();
      const double bisector = BisectAngles(fromAngle, toAngle);
      while (distance < kSearchLimit) {
        candidate = CornerCandidate(corner, bisector, distance);
        if (!airspace->HasOutlineNear(candidate, kOutlineClearance)) break;
        distance += kSearchStep;
      }
      previous = current;
      previousAngle = toAngle;
      previousAngleKnown = true;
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
  auto tooNear = [&](const FGridPoint& point) {
    for (POSITION at = accepted.GetHeadPosition(); at;)
      if (point.DistanceSquaredTo(*static_cast<FDecPoint*>(accepted.GetNext(at))) < kLeastLabelSpacingSquared)
        return true;
    return false;
  };
  ForEachLabelCandidate(
      [&](const FGridPoint& point) {
        if (tooNear(point)) return;
        if (!ContainsPoint(point)) return;
        if (first.IsUndefined()) first = point;
        if (airspace->ZoneOfTypeContains(airspace_types::kPjz, point)) return;
        accepted.AddPoint(point);
      },
      tooNear);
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
