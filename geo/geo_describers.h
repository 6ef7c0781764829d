#pragma once
// Describers of the geometry for error details and traces: two-point shapes, geographic points
// and rectangles, grid circles, map scales and map transforms.
#include "platform/core/cstring.h"

class FDecTwoPoint;
class FGeoPoint;
class FGeoRect;
class FGridCircle;
class FScale;
class FScaleList;
class ROroTransform;

// "(x y id - x y id)": the first and the second point; "(null)" for none.
CString StrDescribeGeometry(const FDecTwoPoint& geometry);
CString StrDescribeGeometryOrNull(const FDecTwoPoint* geometry);
// The point's own text in parentheses.
CString StrDescribeGeoPoint(const FGeoPoint& point);
// "(first corner - second corner)", each as the point's own text.
CString StrDescribeGeoRect(const FGeoRect& rect);
// "<(centre) [radius]>".
CString StrDescribeGridCircle(const FGridCircle& circle);
// The ratio and the scale's index in the list given (the map's scales), -1 without a list.
CString StrDescribeScale(const FScale& scale, const FScaleList* scales);
// "<" the chart's name, the grid origin, the scale as StrDescribeScale (in the list given) without
// brackets, the pixel rectangle ">", cut to 78 characters; «<null>» for none.
CString StrDescribeMapTransformFields(const ROroTransform& transform, const FScaleList* scales);
CString StrDescribeMapTransform(const ROroTransform* transform, const FScaleList* scales);
