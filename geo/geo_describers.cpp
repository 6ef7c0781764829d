/*
 * Builds one-line texts for geometry by describing the parts, removing the brackets a part brought
 * with it and putting one pair around the whole. Points and rectangles rely on the point's own
 * Format, so a change there shows up here too. The functions taking a pointer handle null
 * themselves and pass a reference on to the plain form.
 */
#include "geo/geo_describers.h"

#include "foundation/string_list.h"
#include "geo/dec_two_point.h"
#include "geo/geo_point.h"
#include "geo/geo_rect.h"
#include "geo/grid_circle.h"
#include "geo/grid_point.h"
#include "geo/oro_transform.h"
#include "geo/scale.h"
#include "geo/scale_list.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/string_ids.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "messages/value_describers.h"

namespace {

// Takes its text by value, so the result of another describer can be passed straight in.
// "(1.500000 2.000000 0)" comes back without its parentheses, ready to stand beside a second
// point.
CString PointWithoutParentheses(CString text) { return StrStripParentheses(text, false); }

}  // namespace

CString StrDescribeGeometry(const FDecTwoPoint& geometry) {
  return StrInParentheses(PointWithoutParentheses(StrDescribeDecPoint(geometry.GetFirst())) + " - " +
                          PointWithoutParentheses(StrDescribeDecPoint(geometry.GetSecond())));
}

// Null appears in parentheses here, to match the shape's own form, and not in angle brackets as
// for a map transform.
CString StrDescribeGeometryOrNull(const FDecTwoPoint* geometry) {
  return geometry ? StrDescribeGeometry(*geometry) : StrInParentheses(StrLoad(kIdsNullWord));
}

CString StrDescribeGeoPoint(const FGeoPoint& point) { return StrInParentheses(point.Format()); }

CString StrDescribeGeoRect(const FGeoRect& rect) {
  return StrInParentheses(rect.GetFirst().Format() + " - " + rect.GetSecond().Format());
}

CString StrDescribeGridCircle(const FGridCircle& circle) {
  return StrAngleBracket(StrJoin(StrDescribeGridPoint(circle.GetCentre()), StrTraceDouble(circle.GetRadius())), CString());
}

CString StrDescribeScale(const FScale& scale, const FScaleList* scales) {
  FStringList parts;
  parts.Append(StrDescribeRatioFields(scale));
  // The index counts from 0, so -1 cannot be mistaken for a position in the list.
  parts.Append(StrTraceInt(scales ? scales->FindScaleIndex(scale) : -1));
  return StrDescribeStringListJoined(parts);
}

CString StrDescribeMapTransformFields(const ROroTransform& transform, const FScaleList* scales) {
  FStringList parts;
  parts.Append(StrTraceText(transform.GetChartName()));
  parts.Append(StrDescribeGridPoint(transform.GetOrigin()));
  CString scale = StrDescribeScale(transform.GetScale(), scales);
  // The scale arrives with its own angle brackets; they must go, because the final join puts a
  // pair around all the parts.
  parts.Append(StrStripAngleBrackets(scale));
  parts.Append(StrDescribeRect(transform.GetPixelRect()));
  return StrDescribeStringListJoined(parts);
}

// The null test belongs here, since the fields form dereferences its argument at once.
CString StrDescribeMapTransform(const ROroTransform* transform, const FScaleList* scales) {
  return transform ? StrDescribeMapTransformFields(*transform, scales) : StrDescribeNull();
}
