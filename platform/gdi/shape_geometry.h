#pragma once
// Pixel sets of the curved shapes and of wide strokes, in device pixels. A pixel belongs to a
// shape when its centre does; boxes are given by their edges (right and bottom exclusive).
#include <QPainterPath>

#include <functional>
#include <vector>

#include "platform/core/types.h"
#include "platform/gdi/polygon_fill.h"
#include "platform/gdi/region.h"

namespace platform::gdi {

// The ellipse inscribed in the box.
Region EllipseRegion(double left, double top, double right, double bottom, const RECT* bounds = nullptr);
// The box with its corners rounded by quarter ellipses of the given width and height.
Region RoundRectRegion(double left, double top, double right, double bottom, double cornerWidth, double cornerHeight,
                       const RECT* bounds = nullptr);
// The pixels of a region that touch its outside along a side: its one-pixel outline.
Region OutlineOf(const Region& region);
// The pixels of a region for which keep(x, y) holds.
Region FilterPixels(const Region& region, const std::function<bool(int, int)>& keep);
// The same for a test that changes at most once along a row (one side of a line): a span is
// decided by its ends and, where they differ, the change is found by halving it.
Region FilterPixelsOnce(const Region& region, const std::function<bool(int, int)>& keep);
// A set of single pixels.
Region RegionOfPixels(std::vector<POINT>& pixels);
// The area a pen of the given width covers along a polyline or a path (curves flattened), with
// round caps and joins.
Region StrokePolyline(std::span<const PointD> points, bool closed, double width, const RECT* bounds = nullptr);
Region StrokeRegion(const QPainterPath& path, double width, const RECT* bounds = nullptr);

}  // namespace platform::gdi
