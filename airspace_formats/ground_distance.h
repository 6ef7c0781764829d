#pragma once
// Airspace files give radii and widths on the ground; the chart's grid holds them in its own
// metres, which on a Mercator chart are 1/cos(latitude) ground metres.

class FGridPoint;

// The ground distance at the grid point in grid metres of the chart airspace's projection,
// and back; unchanged without a chart airspace, at an undefined point or when not positive.
double GroundToGridAt(const FGridPoint& at, double metres);
double GridToGroundAt(const FGridPoint& at, double metres);
