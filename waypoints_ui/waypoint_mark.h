#pragma once
// FWaypointMark: one waypoint as the waypoint layer shows it, without a feature of its own: its
// label, place and record, its type letters, its symbol's square and its label's rectangle at
// the last scale, the union of both, and the label's kept line. A node of a national table keeps
// tens of thousands of them in one array; a feature is made for a mark only when a caller needs
// one to hold, with the whole waypoint read again (FindWaypoint).
//
// Turn points draw their symbol and label in the feature pass; airfields and landing places draw
// their symbol in the shading pass (under every label) and only their label in the feature pass.
// A waypoint the task layer shows as a turn point is left to that layer unless highlighted.
#include "foundation/rect.h"
#include "geo/grid_point.h"
#include "geo/grid_rect.h"
#include "geo/waypoint.h"
#include "platform/core/cstring.h"
#include "platform/gdi/kept_line.h"

class FWaypointDocument;
class FWaypoints;
class PWaypointFeature;
class ROroContext;
class ROroLayer;

struct FWaypointMark {
  // Letters of each kind of waypoint.
  static constexpr const char* kTurnPointLetters = "TtSsFf";
  static constexpr const char* kAirfieldLetters = "ADHhYyZ";
  static constexpr const char* kLandingLetters = "LXz2";
  // The layer's images of each kind; the highlighted one follows each.
  static constexpr LONG kImageTurnPoint = 1;
  static constexpr LONG kImageAirfield = 3;
  static constexpr LONG kImageLanding = 5;

  FWaypointMark() = default;
  // "T" is appended to type letters of no known kind. The record is the waypoint's in the chart's
  // table, 0 for one of no record (a temporary waypoint).
  FWaypointMark(const FWaypoint& waypoint, const CString& typeText, LONG record = 0);

  FGridPoint GetGridPoint() const { return FGridPoint(east, north); }
  // The waypoint whole: the record of the layer's table (the chart's), or its temporary waypoint,
  // of the mark's label and place; where neither is there (the table changed under the layer, or
  // no table), only those.
  FWaypoint FindWaypoint(FWaypoints* table) const;

  // Cleared, then shown (scaled) only when the context's filter is empty or shares a letter with
  // the type: the symbol square at the position (within the area), the label placed against it.
  void Scale(ROroContext* context, const FGridRect& area, const FGridPoint& position);
  // The pixels moved by the shift.
  void Shift(const FPoint& shift);
  // 0 at the symbol's centre, the squared distance inside the extent, else -1.
  LONG HitDistance(const FPoint& pixel) const;

  // The waypoint's label (the map's text) and grid point, and its record (0: none).
  CString labelText;
  double east = 0;
  double north = 0;
  LONG record = 0;
  CString typeText;
  FPoint centre;
  FRect square;
  FRect label;
  // The union of the square and the label.
  FRect extent;
  // Kept by the layer's redraws only.
  platform::gdi::KeptLine kept;
  // The feature made for the mark, owned by its node; null until one is asked for.
  PWaypointFeature* feature = nullptr;
};

// The layer's drawing of a mark (nothing while the layer is hidden or missing, nor for a task
// point of the document's while not highlighted); the kept line lays the label out once for
// every redraw.
void DrawWaypointMark(const ROroLayer* layer, ROroContext* context, const FRect& pixels, const FWaypointMark& mark,
                      platform::gdi::KeptLine* kept, const FWaypointDocument* document);
// 0 without a context or symbol, else 1.
int DrawWaypointMarkShading(const ROroLayer* layer, ROroContext* context, const FWaypointMark& mark,
                            const FWaypointDocument* document);
// The task layer is shown beside the layer and the document's task has the mark's label as a
// turn point.
bool IsTaskWaypointMark(const ROroLayer* layer, const FWaypointMark& mark, const FWaypointDocument* document);
// Whether the text holds any of the letters.
BOOL HoldsAnyOf(const CString& text, const char* letters);
