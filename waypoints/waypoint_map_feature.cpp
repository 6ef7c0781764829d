/*
 * Draws one waypoint on its layer as the letters of its type text direct. ScaleFeature applies the
 * context's letter filter, DrawShading paints airfield and landing symbols, and Draw paints turn
 * point symbols and the labels. DrawSelected and DrawHighlighted run DrawShading and then Draw. In
 * a highlighted context the image numbered one higher is used, and task points, otherwise left
 * out, are drawn too.
 */
#include "waypoints/waypoint_map_feature.h"

#include <cstring>

#include "foundation/colour.h"
#include "graphics/oro_context.h"
#include "graphics/symbol_image.h"
#include "map/map_document.h"
#include "map/oro_layer.h"
#include "waypoints/waypoint_document.h"
#include "waypoints/waypoint_layer_flags.h"

namespace {

constexpr const char* kKnownLetters = "TtSsFfADHhYyZLXz2";
using namespace waypoint_layer;

bool IsHighlightedContext(const ROroContext* context) { return (context->GetFlags() & kContextHighlighted) != 0; }

}  // namespace

BOOL HoldsAnyOf(const CString& text, const char* letters) {
  for (int i = 0; i < text.GetLength(); ++i) {
    // strchr also finds the list's closing zero, so a zero character in the text would match any
    // list without the first test.
    if (text[i] != '\0' && std::strchr(letters, text[i])) return TRUE;
  }
  return FALSE;
}

PWaypointFeature::PWaypointFeature(ROroLayer* layer, const FWaypoint& waypoint, const CString& typeText)
    : FWaypointFeature(layer, waypoint), typeText_(typeText) {
  // Gives a type text without a known letter one that a filter can match: "Q" becomes "QT".
  if (!HoldsAnyOf(typeText_, kKnownLetters)) typeText_ += "T";
}

BOOL PWaypointFeature::IsLayerHidden() const { return !layer_ || layer_->IsHidden(-1); }

BOOL PWaypointFeature::Is(const ROroContext* context, const char* letters) const {
  // Type text and label fields must each hold one of the letters, though not necessarily the same
  // one.
  return HoldsAnyOf(typeText_, letters) && HoldsAnyOf(context->GetLabelFields(), letters);
}

void PWaypointFeature::ScaleFeature(ROroContext* context, const FGridRect& area) {
  // Cleared first, so a feature the filter leaves out keeps no pixel position from an earlier
  // scale; the base then gets a null context.
  ClearPixelGeometry();
  const CString filter = context ? context->GetLabelFields() : CString();
  const bool shown = context && (filter.IsEmpty() || HoldsAnyOf(typeText_, filter.GetString()));
  FWaypointFeature::ScaleFeature(shown ? context : nullptr, area);
}

BOOL PWaypointFeature::IsTaskPoint() const {
  // Without a visible task layer nothing counts as a task point, so Draw and DrawShading do not
  // leave the waypoint out.
  if (!layer_ || layer_->IsHidden(kLayerTask) || !layer_->FindSiblingLayer(kLayerTask)) return FALSE;
  const FWaypointDocument* document = GetWaypointDocument();
  return document && document->IsTaskWaypoint(GetLabel() ? GetLabel()->GetLabelText() : CString());
}

void PWaypointFeature::Draw(ROroContext* context, const FRect& pixels) {
  if (!context || IsLayerHidden()) return;
  const bool highlighted = IsHighlightedContext(context);
  if (!highlighted && IsTaskPoint()) return;
  // Tested first, so a type that matches both turn point and airfield letters is drawn here as a
  // turn point.
  if (Is(context, kTurnPointLetters)) {
    if (const FSymbolImage* image = layer_->FindImage(highlighted ? kImageTurnPoint + 1 : kImageTurnPoint))
      image->Draw(context->GetDC(), GetPixelPosition());
    GetLabel()->Draw(context, pixels);
    return;
  }
  const BOOL airfield = Is(context, kAirfieldLetters);
  if (!airfield && !Is(context, kLandingLetters)) return;
  const COLORREF colour = airfield ? kAirfieldGreen : kLandingYellow;
  // The label is drawn in the symbol's colour; each push needs the pop below, or the colours would
  // carry over to later drawing.
  context->PushColours(kNoColour, context->GetSecondColour(), colour, FColour(colour, 255).VaryBrightness(240));
  GetLabel()->Draw(context, pixels);
  context->PopColours();
}

int PWaypointFeature::DrawShading(ROroContext* context, const FRect& pixels) {
  (void)pixels;
  if (!context || !GetSymbol()) return 0;
  const FPoint& at = GetSymbol()->GetPixelPosition();
  const FRect& square = GetSymbol()->GetPixelRect();
  // The result stays 1 when nothing is painted; 0 is kept for a missing context or symbol.
  if (at.IsUndefined() || square.IsUndefined() || (context->GetFlags() & kContextNoShading) || IsLayerHidden())
    return 1;
  const bool highlighted = IsHighlightedContext(context);
  if (!highlighted && IsTaskPoint()) return 1;
  LONG image = 0;
  if (Is(context, kAirfieldLetters)) {
    image = kImageAirfield;
  } else if (Is(context, kLandingLetters)) {
    image = kImageLanding;
  }
  if (image == 0) return 1;
  if (const FSymbolImage* symbol = layer_->FindImage(highlighted ? image + 1 : image))
    symbol->Draw(context->GetDC(), GetPixelPosition());
  return 1;
}

void PWaypointFeature::DrawSelected(ROroContext* context, const FRect& pixels) {
  if (!context || IsLayerHidden()) return;
  context->PushModifiedFlags(kContextHighlighted, 0);
  DrawShading(context, pixels);
  Draw(context, pixels);
  context->PopFlags();
}

void PWaypointFeature::DrawHighlighted(ROroContext* context) {
  if (!context || IsLayerHidden()) return;
  // A selected feature is drawn with the context's flags as they stand; others get the highlighted
  // flag. The pop depends on the same condition, which keeps the flag stack balanced.
  const bool push = !layer_->GetSelection().FindFeature(this);
  if (push) context->PushModifiedFlags(kContextHighlighted, 0);
  DrawShading(context, context->GetPixelRect());
  Draw(context, context->GetPixelRect());
  if (push) context->PopFlags();
}
