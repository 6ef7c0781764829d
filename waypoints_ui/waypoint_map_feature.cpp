/*
 * Holds one waypoint as a map feature and passes scaling, drawing and shading to its own copy of
 * the mark. Whatever changes the mark's pixels, here construction, ScaleFeature and MoveToPixel,
 * must end in TakeGeometry, which hands the centre and extent to the base class. The two
 * highlighting methods wrap DrawShading and Draw in a pushed context flag, symbol shading first so
 * that the label lands on top.
 */
#include "waypoints_ui/waypoint_map_feature.h"

#include "graphics/oro_context.h"
#include "map/oro_layer.h"
#include "waypoints_ui/waypoint_document.h"

namespace {

CString NameOf(const FWaypoint& waypoint) {
  const CString& label = waypoint.GetWaypointName();
  return label.IsEmpty() ? waypoint.GetDisplayName().Left(8) : label;
}

}  // namespace

PWaypointFeature::PWaypointFeature(ROroLayer* layer, const FWaypoint& waypoint, const CString& typeText)
    : PWaypointFeature(layer, FWaypointMark(waypoint, typeText), waypoint) {}

PWaypointFeature::PWaypointFeature(ROroLayer* layer, const FWaypointMark& mark, const FWaypoint& waypoint)
    : ROroFeature(layer, waypoint.GetGridPoint(), nullptr), waypoint_(waypoint), mark_(mark) {
  // GetName still gives the base's name here, so the label is appended to it; the 8-character cut
  // applies only to the fallback name.
  SetName(GetName() + " " + NameOf(waypoint_));
  // The copied pointer would name the feature of the source mark, not this one.
  mark_.feature = nullptr;
  TakeGeometry();
}

void PWaypointFeature::ScaleFeature(ROroContext* context, const FGridRect& area) {
  mark_.Scale(context, area, position_);
  TakeGeometry();
}

void PWaypointFeature::Draw(ROroContext* context, const FRect& pixels) {
  // The layer's redraws keep the lines of their marks; one held here could be drawn by the
  // pointer's thread and the redraw's at once.
  DrawWaypointMark(layer_, context, pixels, mark_, nullptr, GetWaypointDocument());
}

int PWaypointFeature::DrawShading(ROroContext* context, const FRect& pixels) {
  (void)pixels;
  return DrawWaypointMarkShading(layer_, context, mark_, GetWaypointDocument());
}

BOOL PWaypointFeature::IsTaskPoint() const { return IsTaskWaypointMark(layer_, mark_, GetWaypointDocument()); }

void PWaypointFeature::DrawSelected(ROroContext* context, const FRect& pixels) {
  if (!context || !layer_ || layer_->IsHidden(-1)) return;
  context->PushModifiedFlags(kContextHighlighted, 0);
  DrawShading(context, pixels);
  Draw(context, pixels);
  context->PopFlags();
}

void PWaypointFeature::DrawHighlighted(ROroContext* context) {
  if (!context || !layer_ || layer_->IsHidden(-1)) return;
  // A feature in the layer's selection is drawn without the extra flag; the same condition guards
  // the pop, keeping the stack balanced.
  const bool push = !layer_->GetSelection().FindFeature(this);
  if (push) context->PushModifiedFlags(kContextHighlighted, 0);
  DrawShading(context, context->GetPixelRect());
  Draw(context, context->GetPixelRect());
  if (push) context->PopFlags();
}

BOOL PWaypointFeature::MoveToPixel(ROroContext* context, const FPoint& pixel) {
  // Read before the base call, which may move the geometry. From (100,50) to pixel (110,45)
  // everything shifts by (10,-5); with no previous place nothing is shifted.
  const FPoint before = mark_.centre.IsUndefined() ? mark_.extent.Centre() : mark_.centre;
  if (!ROroFeature::MoveToPixel(context, pixel)) return FALSE;
  if (!before.IsUndefined()) mark_.Shift(pixel.Minus(before));
  TakeGeometry();
  return TRUE;
}
