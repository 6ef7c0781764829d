#pragma once
// The map transform's grid figures as pixel shapes: free functions of graphics/, as the
// transform stands in geo/, below the shapes.
#include <memory>

#include "graphics/polygon.h"
#include "graphics/shape.h"

class FDecPolyline;
class FGridArc;
class FGridCircle;
class GPolygon;
class GPolyline;
class ROroTransform;

// Bounds of the whole circle widened by one pixel east and south.
FCircle GridCircleToPixel(const ROroTransform& transform, const FGridCircle& circle);
FArc GridArcToPixel(const ROroTransform& transform, const FGridArc& arc);

// Point i = GridToPixel of point i.
FPolygon MakePixelPolygon(const ROroTransform& transform, const FDecPolyline& polyline);
// Point i = GridToPixelFast of point i. None when the GDI+ points cannot be had: MakePolyline
// reports "MapXfm:MkeCliPolyln1:E001", MakePolygon is silent.
std::unique_ptr<GPolyline> MakePolyline(const ROroTransform& transform, const FDecPolyline& polyline);
std::unique_ptr<GPolygon> MakePolygon(const ROroTransform& transform, const FDecPolyline& polyline);
