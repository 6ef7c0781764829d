/*
 * Shows a waypoint on the map as one feature made of two parts, a symbol and a label that refers
 * to it. Scaling, drawing and moving are passed to the symbol first and then to the label. After
 * scaling or moving, the pixel position is taken from the symbol and the rectangle from both.
 */
#include "map/waypoint_feature.h"

FWaypointFeature::FWaypointFeature(ROroLayer* layer, const FWaypoint& waypoint)
    : ROroFeature(layer, waypoint.GetGridPoint(), nullptr),
      waypoint_(waypoint),
      symbol_(std::make_unique<FSymbolFeature>(layer, waypoint.GetGridPoint(), 0)) {
  // The label gets a plain pointer to the symbol, which therefore has to exist already.
  label_ = std::make_unique<FLabelFeature>(layer, waypoint.GetWaypointName(), symbol_.get());
  const CString& name = waypoint.GetWaypointName();
  // A waypoint without a name is listed under the first 8 characters of its display name.
  SetName(GetName() + " " + (name.IsEmpty() ? waypoint.GetDisplayName().Left(8) : name));
}

FWaypointFeature::~FWaypointFeature() {
  // The label points at the symbol: it goes first.
  label_.reset();
  symbol_.reset();
}

void FWaypointFeature::TakeGeometry() {
  FRect rect = symbol_->GetPixelRect();
  const FRect& label = label_->GetPixelRect();
  // An undefined rectangle is left out of the union, so one part alone still gives its own.
  if (rect.IsUndefined()) {
    rect = label;
  } else if (!label.IsUndefined()) {
    rect.Include(label);
  }
  SetPixelGeometry(symbol_->GetPixelPosition(), rect);
}

void FWaypointFeature::ScaleFeature(ROroContext* context, const FGridRect& area) {
  ClearPixelGeometry();
  symbol_->ScaleFeature(context, area);
  label_->ScaleFeature(context, area);
  TakeGeometry();
}

void FWaypointFeature::Draw(ROroContext* context, const FRect& pixels) {
  symbol_->Draw(context, pixels);
  label_->Draw(context, pixels);
}

void FWaypointFeature::DrawSelected(ROroContext* context, const FRect& pixels) {
  symbol_->DrawSelected(context, pixels);
  label_->DrawSelected(context, pixels);
}

void FWaypointFeature::DrawHighlighted(ROroContext* context) {
  symbol_->DrawHighlighted(context);
  label_->DrawHighlighted(context);
}

BOOL FWaypointFeature::MoveToPixel(ROroContext* context, const FPoint& pixel) {
  // Both moves are made before the results are combined; joining the calls with || would leave the
  // label behind.
  const BOOL symbolMoved = symbol_->MoveToPixel(context, pixel);
  const BOOL labelMoved = label_->MoveToPixel(context, pixel);
  if (symbolMoved) SetPosition(symbol_->GetPosition());
  TakeGeometry();
  return symbolMoved || labelMoved;
}
