/*
 * Scales, finds and draws single waypoint marks from plain data, without needing a feature. Scale
 * works out the pixel geometry under the context's letter filter; the drawing functions and
 * HitDistance then only read it, so it has to run first and again when the view changes. Drawing
 * is split in two: the shading function paints airfield and landing symbols, the other paints turn
 * points whole and the labels of the rest. Both choose the kind through IsKind and leave task
 * points out unless the context is highlighting.
 */
#include "waypoints_ui/waypoint_mark.h"

#include <cstring>
#include <initializer_list>

#include "foundation/colour.h"
#include "graphics/oro_context.h"
#include "graphics/symbol_image.h"
#include "map/map_document.h"
#include "map/oro_feature.h"
#include "map/oro_layer.h"
#include "map/symbol_feature.h"
#include "waypoints_ui/waypoint_document.h"
#include "waypoints_ui/waypoint_layer_flags.h"
#include "waypoints/waypoints.h"

namespace {

constexpr const char* kKnownTypeLetters = "TtSsFfADHhYyZLXz2";

using namespace waypoint_layer;

bool IsHighlightingContext(const ROroContext* context) { return (context->GetFlags() & kContextHighlighted) != 0; }

bool IsMarkLayerHidden(const ROroLayer* layer) { return !layer || layer->IsHidden(-1); }

// The kind whose letters both the type and the context's filter hold.
bool IsKind(const FWaypointMark& mark, const ROroContext* context, const char* letters) {
  // The two sides may match on different letters of a kind: type "A" under filter "D" counts as an
  // airfield, though Scale, which wants a shared letter, leaves that mark without pixels.
  return HoldsAnyOf(mark.typeText, letters) && HoldsAnyOf(context->GetLabelFields(), letters);
}

}  // namespace

BOOL HoldsAnyOf(const CString& text, const char* letters) {
  for (int i = 0; i < text.GetLength(); ++i) {
    // strchr also finds the terminator of its string, so a zero character in the text would
    // otherwise count as a match.
    if (text[i] != '\0' && std::strchr(letters, text[i])) return TRUE;
  }
  return FALSE;
}

FWaypointMark::FWaypointMark(const FWaypoint& waypoint, const CString& typeText, LONG record)
    : labelText(waypoint.GetWaypointName()),
      east(waypoint.GetGridPoint().GetX()),
      north(waypoint.GetGridPoint().GetY()),
      record(record),
      typeText(typeText) {
  // "" becomes "T" and "Q" becomes "QT", while "A" stays, so each constructed mark belongs to some
  // kind. The parameter hides the member of the same name, hence this->.
  if (!HoldsAnyOf(this->typeText, kKnownTypeLetters)) this->typeText += "T";
}

FWaypoint FWaypointMark::FindWaypoint(FWaypoints* table) const {
  const FGridPoint place = GetGridPoint();
  // Coordinates are compared exactly because the mark copied them from the waypoint's own getters;
  // a waypoint moved even slightly no longer matches.
  const auto same = [&](const FWaypoint& waypoint) {
    return waypoint.GetWaypointName() == labelText && waypoint.GetGridPoint().GetX() == east &&
           waypoint.GetGridPoint().GetY() == north;
  };
  if (table) {
    // A record number holds until the table changes; the label map, or else a walk of the
    // table, finds a record moved since.
    if (record > 0) {
      // Each lookup is checked against label and place, since a stale record number or a repeated
      // label can lead to another waypoint. The cheapest guess comes first.
      if (FWaypoint waypoint = table->GetWaypointAt(record); same(waypoint)) return waypoint;
      if (FWaypoint waypoint = table->GetWaypointByLabel(labelText); same(waypoint)) return waypoint;
      if (FWaypoint waypoint = table->FindByLabel(labelText); same(waypoint)) return waypoint;
    }
    // Reached at once for record 0, and also when a numbered record was not found by any of the
    // three lookups.
    FWaypointList& temporary = table->GetTemporaryWaypoints();
    for (int i = 0; i < static_cast<int>(temporary.GetCount()); ++i) {
      if (const FWaypoint* waypoint = temporary.GetWaypointAt(i); waypoint && same(*waypoint)) return *waypoint;
    }
  }
  return FWaypoint(FGeoPoint(), place, labelText, CString());
}

void FWaypointMark::Scale(ROroContext* context, const FGridRect& area, const FGridPoint& position) {
  // Clearing comes before the early returns, so a mark that is filtered out keeps no pixels from
  // an earlier scale.
  centre = FPoint();
  square = label = extent = FRect();
  if (!context) return;
  const CString filter = context->GetLabelFields();
  if (!filter.IsEmpty() && !HoldsAnyOf(typeText, filter.GetString())) return;
  square = ScaleSymbolSquare(context, position, area, centre);
  // ScaleSymbolSquare fills in the centre; if it is still undefined there is nothing to place a
  // label against.
  if (!centre.IsUndefined()) label = PlaceLabelAgainst(context, labelText, square, &kept);
  extent = square;
  // The union starts from whichever rectangle is defined, so an undefined one never enters it.
  if (extent.IsUndefined()) {
    extent = label;
  } else if (!label.IsUndefined()) {
    extent.Include(label);
  }
}

void FWaypointMark::Shift(const FPoint& shift) {
  // Undefined rectangles are passed over so that they stay undefined. The extent moves with its
  // parts and needs no new union.
  for (FRect* rect : {&square, &label, &extent}) {
    if (!rect->IsUndefined()) rect->OffsetBy(shift);
  }
  if (!centre.IsUndefined()) centre = centre + shift;
}

LONG FWaypointMark::HitDistance(const FPoint& pixel) const {
  return ROroFeature::HitDistanceFor(centre, extent, pixel);
}

bool IsTaskWaypointMark(const ROroLayer* layer, const FWaypointMark& mark, const FWaypointDocument* document) {
  if (!layer || layer->IsHidden(kLayerTask) || !layer->FindSiblingLayer(kLayerTask)) return false;
  // The task is asked by label alone, so two waypoints sharing a label are both taken as task
  // points, wherever they lie.
  return document && document->IsTaskWaypoint(mark.labelText);
}

void DrawWaypointMark(const ROroLayer* layer, ROroContext* context, const FRect& pixels, const FWaypointMark& mark,
                      platform::gdi::KeptLine* kept, const FWaypointDocument* document) {
  if (!context || IsMarkLayerHidden(layer)) return;
  const bool highlighted = IsHighlightingContext(context);
  if (!highlighted && IsTaskWaypointMark(layer, mark, document)) return;
  const auto drawLabel = [&] {
    if (!mark.label.IsUndefined() && LabelReaches(mark.label, pixels))
      DrawLabelBox(context, mark.label, mark.labelText, kept);
  };
  // The order decides for mixed types: turn point, then airfield, then landing place. Type "AL" is
  // an airfield under filter "AL" but a landing place under filter "L".
  if (IsKind(mark, context, FWaypointMark::kTurnPointLetters)) {
    const LONG id = FWaypointMark::kImageTurnPoint + (highlighted ? 1 : 0);
    if (const FSymbolImage* image = layer->FindImage(id)) image->Draw(context->GetDC(), mark.centre);
    drawLabel();
    return;
  }
  const bool airfield = IsKind(mark, context, FWaypointMark::kAirfieldLetters);
  if (!airfield && !IsKind(mark, context, FWaypointMark::kLandingLetters)) return;
  const COLORREF colour = airfield ? kAirfieldGreen : kLandingYellow;
  // Pushed for this label only; the pop below has to follow on every path, so no return may come
  // between them.
  context->PushColours(kNoColour, context->GetSecondColour(), colour, FColour(colour, 255).VaryBrightness(240));
  drawLabel();
  context->PopColours();
}

int DrawWaypointMarkShading(const ROroLayer* layer, ROroContext* context, const FWaypointMark& mark,
                            const FWaypointDocument* document) {
  if (!context) return 0;
  // From here on the result is 1 whether or not a symbol gets painted; only a null context gives
  // 0.
  if (mark.centre.IsUndefined() || mark.square.IsUndefined() || (context->GetFlags() & kContextNoShading) ||
      IsMarkLayerHidden(layer))
    return 1;
  const bool highlighted = IsHighlightingContext(context);
  if (!highlighted && IsTaskWaypointMark(layer, mark, document)) return 1;
  LONG image = 0;
  if (IsKind(mark, context, FWaypointMark::kAirfieldLetters)) {
    image = FWaypointMark::kImageAirfield;
  } else if (IsKind(mark, context, FWaypointMark::kLandingLetters)) {
    image = FWaypointMark::kImageLanding;
  }
  if (image == 0) return 1;
  // Highlighted images sit one above the plain ones: 3 becomes 4 for an airfield, 5 becomes 6 for
  // a landing place. An image the layer lacks is skipped.
  if (const FSymbolImage* symbol = layer->FindImage(highlighted ? image + 1 : image))
    symbol->Draw(context->GetDC(), mark.centre);
  return 1;
}
