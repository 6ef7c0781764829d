/*
 * Fills the layer with the airspace's features and draws them in two steps: DrawFeatures paints
 * the shading and the two passes, and DrawSelection adds the NOTAMs, their bands and the selected
 * features. The pass and NOTAM lists only borrow features from the main list, so they are emptied
 * before it. Both drawing methods bracket their work with ReadStyles and PopLayerStyles, and
 * whatever they push on the context must come off again before they return.
 */
#include "airspace_ui/airspace_layer.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "airspace/airspace.h"
#include "airspace/airspace_entity.h"
#include "airspace_ui/airspace_layer_style.h"
#include "shapes/drawing_entity.h"
#include "drawing/kept_plus_paths.h"
#include "foundation/reporting.h"
#include "foundation/ularge.h"
#include "geo/oro_transform.h"
#include "graphics/mono_image.h"
#include "graphics/oro_context.h"
#include "graphics/plus_context.h"
#include "map/oro_feature.h"
#include "messages/update_hints.h"

namespace {

constexpr DWORD kFixedGroup = 0x10000000;
// Set by callers that have pushed the layer's style already.
constexpr DWORD kContextStylesPushed = 0x40;
constexpr COLORREF kFourthColour = RGB(166, 202, 240);
constexpr COLORREF kEditedFeature = RGB(192, 220, 122);

// Climbs from the feature's entity through its ancestors, so a zone also matches the features of
// anything below it.
bool Shows(const ROroFeature* feature, const FDrawingEntity* entity) {
  for (const FDrawingEntity* shown = feature->GetDrawingEntity(); shown; shown = shown->GetParent()) {
    if (shown == entity) return true;
  }
  return false;
}

}  // namespace

FAirspaceLayer::FAirspaceLayer(ROroWindow* window, FAirspace* airspace)
    : ROroLayer(window, kLayerId, 0), airspace_(airspace) {
  SetLayerFlags(GetLayerFlags() | kFixedGroup);
}

FAirspaceLayer::~FAirspaceLayer() {
  // The lists share the main list's features.
  firstPass_.RemoveAllPlain();
  secondPass_.RemoveAllPlain();
  notams_.RemoveAllPlain();
  RemoveAllFeatures(FALSE);
}

FAirspace* FAirspaceLayer::GetAirspace() const { return airspace_ ? airspace_ : FAirspace::GetChartAirspace(); }

void FAirspaceLayer::ClearLayer(BOOL refresh) {
  // Emptied before the features are deleted, so that no list is left with freed pointers.
  firstPass_.RemoveAllPlain();
  secondPass_.RemoveAllPlain();
  notams_.RemoveAllPlain();
  RemoveAllFeatures(refresh);
  ResetMasks();
  keptPaths_.Clear();
  keptMargins_.Clear();
  ++preparations_;
  // New features must be scaled and sorted even when the view stays.
  preparedView_.reset();
}

void FAirspaceLayer::ResetMasks() {
  // The bits, masks and images go together: an image left behind would tint the map with the
  // shading of an earlier view.
  paintedMasks_ = 0;
  trafficMask_.Reset();
  parachuteMask_.Reset();
  emphasisMask_.Reset();
  for (std::unique_ptr<FMonoImage>& image : shadeImages_) image.reset();
}

void FAirspaceLayer::BuildFeatures() {
  ClearLayer(TRUE);
  if (const FAirspace* airspace = GetAirspace()) airspace->AddFeaturesToLayer(this);
}

void FAirspaceLayer::ReadStyles(ROroContext* context) const {
  // PopLayerStyles makes the same test, so flag 0x40 and the printing state must be the same at
  // both calls, or the pushes and pops no longer match.
  if (context->GetFlags() & kContextStylesPushed) return;
  const FAirspaceLayerStyle style = FAirspaceLayerStyle::Read(context);
  context->PushColours(style.inner, style.outer, style.inner, kFourthColour);
  context->PushWidths(style.innerWidth, style.outerWidth);
  if (FAirspaceLayerStyle::IsPrinting(context)) context->GetPlusContext().PushZoom("(5,2)");
  context->PushStyleFlags(static_cast<DWORD>(style.shading));
  context->PushLabelFields(FAirspaceLayerStyle::ReadFilter(context));
}

void FAirspaceLayer::PopLayerStyles(ROroContext* context) const {
  if (context->GetFlags() & kContextStylesPushed) return;
  if (FAirspaceLayerStyle::IsPrinting(context)) context->GetPlusContext().PopZoom();
  context->PopColours();
  context->PopWidths();
  context->PopStyleFlags();
  context->PopLabelFields();
}

int FAirspaceLayer::DrawFeatures(ROroContext* context, const FRect& pixels) {
  if (!context) return 0;
  // A hidden layer answers 1, while a missing context and a finished drawing both give 0.
  if (IsHidden(-1)) return 1;
  ReadStyles(context);
  if (context->GetStyleFlags() & 1) DrawShading(context, pixels);
  context->PushFont(GetDefaultLabelFont(context));
  context->PushModifiedFlags(1, 0);
  // Every outer line under every inner line, each zone's path made once for both and kept for
  // the next redraws of the same view; the zones drawn over them (traffic and parachute zones)
  // keep theirs as well.
  {
    const FKeptPlusPaths paths(keptPaths_);
    // For overlapping zones A and B the order is A outer, B outer, A inner, B inner, so neither
    // zone's outer line covers the other's inner line.
    for (int pass = 0; pass < 2; ++pass) {
      context->PushLineMode(pass);
      for (FFeatureCursor cursor(&firstPass_); cursor.Next();) cursor.GetCurrentFeature()->Draw(context, pixels);
      context->PopLineMode();
    }
    for (FFeatureCursor cursor(&secondPass_); cursor.Next();) cursor.GetCurrentFeature()->Draw(context, pixels);
  }
  PopLayerStyles(context);
  context->PopFlags();
  context->PopFont();
  return 0;
}

int FAirspaceLayer::DrawSelection(ROroContext* context, const FRect& pixels) {
  if (!context || IsHidden(-1)) return 0;
  ReadStyles(context);
  // Pushed before the font, because GetDefaultLabelFont chooses the bold one by flag 0x2000.
  context->PushModifiedFlags(0x2004, 2);
  context->PushFont(GetDefaultLabelFont(context));
  DrawNotamMargins(context);
  {
    // The NOTAMs' paths too are kept for the next redraws of the same view.
    const FKeptPlusPaths paths(keptPaths_);
    for (FFeatureCursor cursor(&notams_); cursor.Next();) {
      ROroFeature* notam = cursor.GetCurrentFeature();
      // Selected NOTAMs are left to DrawNotamSelection, which frames them as one.
      if (!notam->IsSelected(TRUE)) notam->Draw(context, pixels);
    }
  }
  context->PopFont();
  context->PopFlags();
  DrawNotamSelection(context);
  context->PushModifiedFlags(2, 0);
  context->PushFont(GetDefaultLabelFont(context));
  for (FFeatureCursor cursor(&GetSelection()); cursor.Next();) cursor.GetCurrentFeature()->DrawShading(context, pixels);
  ROroLayer::DrawSelection(context, pixels);
  // Drawn again after the whole selection, so that the feature being edited lies on top in its own
  // colour.
  if (GetPointerTool() == PointerTool::kEditor && GetSelection().GetCount()) {
    context->GetPlusContext().PushBrushColour(kEditedFeature);
    GetSelection().GetFeatureAt(0)->Draw(context, pixels);
    context->GetPlusContext().PopBrushColour();
  }
  context->PopFont();
  context->PopFlags();
  PopLayerStyles(context);
  return 0;
}

FDrawFont* FAirspaceLayer::GetDefaultLabelFont(ROroContext* context) {
  if (!context) {
    ReportLogic("AirLyr:FndFont:E001", Describe());
    return nullptr;
  }
  if (context->GetFlags() & 0x2000) return FindBoldFont(context, FULarge::FromText("(18,10)"), 0);
  return FindLabelFont(context, FULarge::FromText("(18,10)"));
}

FAirspaceEntity* FAirspaceLayer::SelectEntity(ROroContext* context, FAirspaceEntity* entity, BOOL clear) {
  const FAirspace* airspace = GetAirspace();
  // An entity the airspace does not hold returns here, before the selection is touched.
  if (!airspace || !entity || !airspace->FindEntity(entity, TRUE)) return nullptr;
  // Only bit 0 counts: 1 or 3 empties the selection, 2 leaves it.
  if (clear & 1) ClearSelection(context);
  for (FFeatureCursor cursor(&GetFeatures()); cursor.Next();) {
    ROroFeature* feature = cursor.GetCurrentFeature();
    if (Shows(feature, entity)) SelectFeature(context, feature, FALSE);
  }
  // Returned even if no feature shows the entity, so a result other than null does not mean that
  // something was selected.
  return entity;
}
