#include <algorithm>

#include "geo/grid_rect.h"

namespace {

// Where the line meets one of the rectangle's lines: the parameter along the line, and the
// side's own coordinate for the point there, so that a point on a side lies exactly on it.
struct SideMeeting {
  double t = 0;
  bool vertical = false;
  double at = 0;
};

}  // namespace

// The parameters along the line where it enters and leaves, each narrowed side by side. A
// point already on a side (a vertex of an outline drawn onto it) enters or leaves there at
// exactly 0 or 1, with no crossing to compute, so the line after such a vertex is never
// taken inside when it heads out.
FGridLine FGridRect::ClipLine(const FDecLine& line, FGridLine& before, FGridLine& after) const {
  before = FGridLine();
  after = FGridLine();
  const FGridLine whole(line);
  if (!whole.HasBothEnds() || IsUndefined()) {
    before = whole;
    return FGridLine();
  }
  const FGridPoint s = whole.GetStartPoint();
  const FGridPoint e = whole.GetEndPoint();
  const double x0 = s.GetX();
  const double y0 = s.GetY();
  const double dx = e.GetX() - x0;
  const double dy = e.GetY() - y0;
  SideMeeting entry{0, false, 0};
  SideMeeting leave{1, false, 0};
  bool atStart = true;
  bool atEnd = true;
  // p < 0: the line runs into the side's half-plane; q: how far inside it the start lies.
  const auto narrow = [&](double p, double q, bool vertical, double side) {
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) {
      if (t > entry.t) entry = {t, vertical, side}, atStart = false;
    } else if (t < leave.t) {
      leave = {t, vertical, side}, atEnd = false;
    }
    return true;
  };
  const bool meets = narrow(-dx, x0 - Left(), true, Left()) && narrow(dx, Right() - x0, true, Right()) &&
                     narrow(-dy, y0 - Bottom(), false, Bottom()) && narrow(dy, Top() - y0, false, Top());
  if (!meets || entry.t > leave.t) {
    before = whole;
    return FGridLine();
  }
  const auto point = [&](const SideMeeting& m) {
    if (m.vertical) return FGridPoint(m.at, std::clamp(y0 + m.t * dy, Bottom(), Top()));
    return FGridPoint(std::clamp(x0 + m.t * dx, Left(), Right()), m.at);
  };
  const FGridPoint in = atStart ? s : point(entry);
  const FGridPoint out = atEnd ? e : point(leave);
  if (!(in == s)) before = FGridLine(s, in);
  if (!(out == e)) after = FGridLine(out, e);
  return FGridLine(in, out);
}
