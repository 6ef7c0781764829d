/*
 * Draws circles and arcs through GDI. The base class selects the pen and brush and then calls the
 * virtual Render, so one outline routine serves each kind of shape. The selection object lives for
 * the length of one call and gives the DC its tools back when it goes out of scope. Undefined
 * shapes and a missing DC are turned away before anything is selected.
 */
#include "graphics/shape.h"

#include <utility>

#include "geo/dec_point.h"
#include "geo/vector.h"
#include "graphics/dc_selection.h"

BOOL FShape::DrawOutline(CDC* dc, COLORREF colour, int style, int width) {
  if (const BOOL undefined = IsUndefined()) return undefined;
  if (!dc) return TRUE;
  FDCSelection tools(dc);
  tools.SelectPen(style, width, colour);
  // The null brush keeps Ellipse from filling the interior.
  tools.SelectStock(NULL_BRUSH);
  tools.SetTransparent();
  Render(dc);
  return FALSE;
}

void FShape::Fill(CDC* dc, COLORREF colour) {
  if (IsUndefined() || !dc) return;
  FDCSelection tools(dc);
  tools.SelectSolidBrush(colour);
  tools.SelectStock(NULL_PEN);
  Render(dc);
}

void FShape::DrawHighlight(CDC*) {}

BOOL FCircle::Render(CDC* dc) { return dc->Ellipse(&rect_); }

void FCircle::DrawHighlight(CDC* dc) { DrawOutline(dc, kHighlightCircle, PS_SOLID, 1); }

// The test names FCircle's own version, so for an arc only the rectangle counts: the ellipse does
// not use the end points.
BOOL FCircle::FillFramed(CDC* dc, COLORREF fill, COLORREF frameColour, int frameWidth) {
  // An undefined corner would make a huge ellipse across the view: nothing is drawn instead.
  if (!dc || FCircle::IsUndefined()) return FALSE;
  FDCSelection tools(dc);
  tools.SelectSolidBrush(fill);
  tools.SelectPen(PS_SOLID, frameWidth, frameColour);
  return dc->Ellipse(&rect_);
}

FArc::FArc(const FRect& rect, const FRect& line, BOOL reversed) : FCircle(rect) {
  start_ = FPoint(line.left, line.top);
  end_ = FPoint(line.right, line.bottom);
  if (reversed) std::swap(start_, end_);
}

FArc::FArc(const FRect& rect, double startAngle, double endAngle, BOOL reversed) : FCircle(rect) {
  // Only the width counts, also for an ellipse: 40 pixels give 20. GDI needs just the direction of
  // the rays.
  const double radius = (static_cast<double>(rect.right) - rect.left) * 0.5;
  const FDecPoint centre(rect.Centre(), 0);
  start_ = FPoint(FDecVector(radius, startAngle, centre).GetEndPoint(-1));
  end_ = FPoint(FDecVector(radius, endAngle, centre).GetEndPoint(-1));
  if (reversed) std::swap(start_, end_);
}

BOOL FArc::IsUndefined() const { return FCircle::IsUndefined() || start_.IsUndefined() || end_.IsUndefined(); }

BOOL FArc::Render(CDC* dc) { return dc->Arc(&rect_, start_, end_); }

void FArc::Fill(CDC* dc, COLORREF colour) {
  if (IsUndefined() || !dc) return;
  FDCSelection tools(dc);
  tools.SelectSolidBrush(colour);
  tools.SelectStock(NULL_PEN);
  // The base's Fill would call Arc, which has no interior, so the area is drawn as a chord.
  dc->Chord(&rect_, start_, end_);
}

void FArc::DrawHighlight(CDC* dc) {
  if (IsUndefined() || !dc) return;
  FDCSelection tools(dc);
  tools.SelectPen(PS_SOLID, 1, kHighlightArc);
  tools.SelectStock(NULL_BRUSH);
  tools.SetTransparent();
  // Unlike DrawOutline, this draws the closing line between the two ends as well.
  dc->Chord(&rect_, start_, end_);
}

BOOL FArc::FillPie(CDC* dc, COLORREF fill, COLORREF frameColour, int frameWidth) {
  if (!dc || IsUndefined()) return FALSE;
  FDCSelection tools(dc);
  tools.SelectSolidBrush(fill);
  tools.SelectPen(PS_SOLID, frameWidth, frameColour);
  return dc->Pie(&rect_, start_, end_);
}
