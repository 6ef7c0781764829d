#pragma once
// Airspace files give radii and widths on the ground; the chart's grid holds them in its own
// metres, which on a Mercator chart are 1/cos(latitude) ground metres.

class FGridPoint;
class FGridRect;

// The ground distance at the grid point in grid metres of the chart airspace's projection,
// and back; unchanged without a chart airspace, at an undefined point or when not positive.
double GroundToGridAt(const FGridPoint& at, double metres);
double GridToGroundAt(const FGridPoint& at, double metres);

// Half the Earth's circumference: no radius of an airspace file reaches further.
inline constexpr double kLargestGroundRadius = 3.14159265358979 * 6371000.0;

// A circle about the grid point whose ground radius is no number up to half the Earth's
// circumference, or whose grid bounds leave the chart projection's world.
bool CircleLeavesTheWorld(const FGridPoint& centre, double groundMetres);

// Whether the grid rectangle lies inside the chart projection's world, its grid bounds (a
// Mercator chart's reach 85 degrees north and south, the date line east and west); true
// without a chart airspace or bounds, false for an undefined rectangle.
bool InsideTheWorld(const FGridRect& bounds);
