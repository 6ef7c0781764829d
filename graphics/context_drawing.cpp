// The map context's own drawing: circles and arcs, grid segments in plain
// GDI, anti-aliased, or with the pushed pens and their edge lines.
#include <cstdlib>

#include "foundation/colour.h"
#include "geo/dec_polyline.h"
#include "graphics/oro_context.h"
#include "graphics/rect_plus_drawing.h"
#include "graphics/shape.h"
#include "graphics/transform_shapes.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_object_classes.h"

namespace {

// Two coordinates within this bound differ by at most 294967294, so the differences taken below
// still fit a LONG.
constexpr LONG kLargestPixel = 147483647;

bool PixelsDefined(const FRect& pixels) {
  for (LONG value : {pixels.left, pixels.top, pixels.right, pixels.bottom}) {
    if (value < -kLargestPixel || value > kLargestPixel) return false;
  }
  return true;
}

// The plain channel sum, 0 to 765, without weights; DrawEdgeLine uses it only to see which of two
// colours is lighter.
int Brightness(COLORREF colour) {
  const FColour opaque(colour, 255);
  return opaque.GetRed() + opaque.GetGreen() + opaque.GetBlue();
}

// Background mode and pen of a DC, given back at the end of a plain GDI drawing.
class SavedPenAndMode {
 public:
  // SetBkMode returns the mode it replaces, so one call both saves the old mode and sets the new
  // one. TRANSPARENT keeps the gaps of a styled pen from being filled with the background colour.
  explicit SavedPenAndMode(CDC* dc) : dc_(dc), mode_(dc->SetBkMode(TRANSPARENT)), pen_(dc->GetCurrentPen()) {}
  ~SavedPenAndMode() {
    dc_->SelectObject(pen_);
    dc_->SetBkMode(mode_);
  }
  // A copy would restore the pen and mode a second time, perhaps after they had been changed
  // again.
  SavedPenAndMode(const SavedPenAndMode&) = delete;
  SavedPenAndMode& operator=(const SavedPenAndMode&) = delete;

 private:
  CDC* dc_;
  int mode_;
  CPen* pen_;
};

// The rectangle is a start and an end point, not a normalised box, so right may be less than left.
// LineTo leaves out the end pixel itself.
void DrawPixelLine(CDC* dc, const FRect& pixels) {
  dc->MoveTo(pixels.left, pixels.top);
  dc->LineTo(pixels.right, pixels.bottom);
}

}  // namespace

// Callers check dc_ first, since it is used here without a test. The width and colour checks come
// before the origin is touched, so an early return has nothing to put back.
template <class Shape>
void ROroContext::DrawShapePlus(const Shape& shape) {
  if (shape.IsUndefined() || GetColour() == kNoColour || GetWidth(TRUE) < 1) return;
  // Kept so that the offset holds for this one shape; otherwise offsets would add up from call to
  // call.
  const POINT origin = dc_->GetWindowOrg();
  const FPoint offset = GetOffset(TRUE);
  if (HasFlags(kContextOffset) && (offset.x != 0 || offset.y != 0)) dc_->OffsetWindowOrg(offset.x, offset.y);
  shape.DrawPlus(dc_, GetColour(), GetWidth(TRUE), GetAlpha(), GetStyleCode());
  dc_->SetWindowOrg(origin);
}

void ROroContext::DrawCircle(const FGridCircle& circle) {
  if (dc_) DrawShapePlus(GridCircleToPixel(*this, circle));
}

void ROroContext::DrawArc(const FGridArc& arc) {
  if (dc_) DrawShapePlus(GridArcToPixel(*this, arc));
}

void ROroContext::DrawCircleGdi(const FGridCircle& circle) {
  if (!dc_) return;
  FCircle shape = GridCircleToPixel(*this, circle);
  if (shape.IsUndefined()) return;
  // Made before the saved state, so the old pen is back before this one is deleted.
  CPen pen(PS_SOLID, GetWidth(TRUE), GetColour());
  SavedPenAndMode saved(dc_);
  // SavedPenAndMode does not cover the brush, so it is kept by hand. The null brush leaves the
  // inside of the circle unfilled.
  CBrush* brush = dc_->GetCurrentBrush();
  ::SelectObject(dc_->GetSafeHdc(), ::GetStockObject(NULL_BRUSH));
  dc_->SelectObject(&pen);
  shape.Render(dc_);
  dc_->SelectObject(brush);
}

void ROroContext::DrawArcGdi(const FGridArc& arc) {
  if (!dc_) return;
  FArc shape = GridArcToPixel(*this, arc);
  if (shape.IsUndefined()) return;
  CPen pen(PS_SOLID, GetWidth(TRUE), GetColour());
  SavedPenAndMode saved(dc_);
  dc_->SelectObject(&pen);
  shape.Render(dc_);
}

// Clips in grid units before converting, so that a line reaching far beyond the view does not end
// in unusable pixel values. False means nothing is to be drawn; pixels may have been written even
// then, so callers use it only on true.
bool ROroContext::ClipToPixels(const FDecLine& line, FRect& pixels) const {
  if (line.GetStart().IsUndefined() || line.GetEnd().IsUndefined()) return false;
  FGridRect view = GetGridRect();
  if (!view.HasBothEnds()) return false;
  // Widens the view by the pen width in grid units, so a thick line running just outside the view
  // still shows the part that reaches in.
  const double margin = GetScale().GetValue() * GetWidth(TRUE);
  view.Inflate(margin, margin);
  const FGridLine clipped = view.ClipLine(line);
  if (clipped.GetStart().IsUndefined() || clipped.GetEnd().IsUndefined()) return false;
  pixels = GridLineToPixelRect(clipped);
  return PixelsDefined(pixels);
}

void ROroContext::DrawLineGdi(const FDecLine& line) {
  FRect pixels;
  if (!dc_ || !ClipToPixels(line, pixels)) return;
  CPen pen(PS_SOLID, GetWidth(TRUE), GetColour());
  SavedPenAndMode saved(dc_);
  dc_->SelectObject(&pen);
  DrawPixelLine(dc_, pixels);
}

void ROroContext::DrawLineGdi(const FDecPoint& from, const FDecPoint& to) { DrawLineGdi(FDecLine(from, to)); }

void ROroContext::DrawLinePlus(const FDecLine& line) {
  FRect pixels;
  if (!dc_ || !ClipToPixels(line, pixels)) return;
  if (GetColour() == kNoColour || GetWidth(TRUE) < 1) return;
  const LONG dx = std::labs(pixels.right - pixels.left);
  const LONG dy = std::labs(pixels.bottom - pixels.top);
  // A line with dx equal to dy, or of no length, counts as wide: 10 by 10 is dropped by this flag
  // and kept by the next. With both flags set nothing is drawn.
  if (HasFlags(kContextSkipWide) && dx >= dy) return;
  if (HasFlags(kContextSkipHigh) && dy > dx) return;
  const POINT origin = dc_->GetWindowOrg();
  const FPoint offset = GetOffset(TRUE);
  if (HasFlags(kContextOffset) && (offset.x != 0 || offset.y != 0)) dc_->OffsetWindowOrg(offset.x, offset.y);
  // Carries this context's pen settings to the free function DrawLinePlus, which needs its ::
  // because the member of the same name hides it.
  FPlusContext stroke;
  stroke.PushStyle(GetWidth(TRUE), -1);
  stroke.PushPenColour(GetColour());
  stroke.PushFlags(HasFlags(kContextQuick) ? 0 : kPlusAntiAlias);
  stroke.PushLineStyle(GetStyle());
  stroke.PushCaps(GetCaps());
  stroke.PushAlpha(GetAlpha());
  ::DrawLinePlus(pixels, dc_, &stroke);
  dc_->SetWindowOrg(origin);
}

// Does not clip to the view, unlike DrawLineGdi; only the pixel range is checked. Without a line
// pen the line is drawn with whatever pen the DC holds.
void ROroContext::DrawLineWithPens(const FDecLine& line, BOOL edges, BOOL lines) {
  if (!dc_ || line.GetStart().IsUndefined() || line.GetEnd().IsUndefined()) return;
  const FRect pixels = GridLineToPixelRect(line);
  if (!PixelsDefined(pixels)) return;
  SavedPenAndMode saved(dc_);
  // The edge goes first so that the line lies on top where the two overlap. From pixel size level
  // 5 on, edges are left out.
  if (edges && GetPixelSizeLevel() < 5) DrawEdgeLine(pixels);
  if (linePen_) dc_->SelectObject(linePen_.get());
  if (lines) DrawPixelLine(dc_, pixels);
}

void ROroContext::DrawPolylineWithPens(const FDecPolyline& polyline, BOOL edges, BOOL lines) {
  // n points make n - 1 segments; an empty polyline gives -1, and neither loop runs.
  const int segments = polyline.GetCount() - 1;
  if (edges) {
    // All edges are drawn before any line; done segment by segment, the edge of one would cover
    // the end of the line before it at a corner.
    for (int i = 0; i < segments; ++i) DrawLineWithPens(polyline.GetSegment(i), TRUE, FALSE);
  }
  if (lines) {
    for (int i = 0; i < segments; ++i) DrawLineWithPens(polyline.GetSegment(i), FALSE, TRUE);
  }
}

void ROroContext::DrawPolygonWithPens(const FDecPolyline* polygon, BOOL edges, BOOL lines) {
  if (!polygon) return;
  // As many segments as points, the last one wrapping back to the first: 4 points give 4, where a
  // polyline has 3.
  const int segments = polygon->GetCount();
  if (edges) {
    for (int i = 0; i < segments; ++i) DrawLineWithPens(polygon->GetSegmentWrapped(i), TRUE, FALSE);
  }
  if (lines) {
    for (int i = 0; i < segments; ++i) DrawLineWithPens(polygon->GetSegmentWrapped(i), FALSE, TRUE);
  }
}

// Draws the line once more beside itself with the edge pen, moved by the pen width across its main
// direction: a mostly horizontal line up or down, a mostly vertical one left or right.
void ROroContext::DrawEdgeLine(const FRect& line) {
  if (!dc_ || !edgePen_) return;
  const bool wide = std::labs(line.right - line.left) >= std::labs(line.bottom - line.top);
  FPoint shift = wide ? FPoint(0, penWidth_) : FPoint(penWidth_, 0);
  // A second colour lighter than the main one puts the edge on the opposite side; equal brightness
  // keeps the positive shift.
  if (Brightness(GetSecondColour()) > Brightness(GetColour())) shift = FPoint(-shift.x, -shift.y);
  CPen* previous = dc_->SelectObject(edgePen_.get());
  // Lowering the window origin moves the drawing the other way, hence the minus signs: a shift of
  // (0, 3) sets the origin 3 less and the line at y + 3. The call returns the old origin, which is
  // restored below.
  const POINT origin = dc_->OffsetWindowOrg(-shift.x, -shift.y);
  DrawPixelLine(dc_, line);
  dc_->SetWindowOrg(origin);
  // Takes the edge pen out again, so the caller goes on with the pen it had.
  dc_->SelectObject(previous);
}
