// The airspace layer's preparation for a view: features scaled and sorted into the drawing
// lists, the shading masks painted, and their tinting onto the map.
#include <algorithm>
#include <memory>

#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_entity.h"
#include "airspace_ui/airspace_layer.h"
#include "airspace_ui/airspace_layer_style.h"
#include "airspace/airspace_level.h"
#include "airspace_ui/airspace_mask_painter.h"
#include "airspace_ui/zone_feature.h"
#include "shapes/drawing_entity.h"
#include "foundation/string_list.h"
#include "geo/oro_transform.h"
#include "graphics/mono_image.h"
#include "graphics/oro_context.h"
#include "map/map_document.h"
#include "map/oro_feature.h"

namespace {

// Readies the layer for one view and later tints the map from the result. Prepare scales the
// features, sorts those in view into two drawing passes and a NOTAM list, and with shading on
// paints three masks. It returns early when IsPrepared finds the same view already done.
// DrawShading then lays each painted mask over the map in its colour; paintedMasks_ tells it which
// masks hold anything.
constexpr DWORD kStylesPushedByCaller = 0x40;
// Parachute jump zones are too small to shade from this scale step on.
constexpr int kLastParachuteStep = 5;
constexpr COLORREF kTrafficShade = RGB(192, 112, 144);
constexpr COLORREF kParachuteShade = RGB(112, 96, 192);
constexpr COLORREF kEmphasisShade = RGB(176, 64, 80);
constexpr BYTE kZoneOpacity = 108;
constexpr BYTE kEmphasisOpacity = 255;

// The drawing entity a feature shows, walked up to the airspace entity it belongs to.
const FAirspaceEntity* PreparedEntityOf(const ROroFeature* feature) {
  for (const FDrawingEntity* entity = feature->GetDrawingEntity(); entity; entity = entity->GetParent()) {
    if (const auto* airspaceEntity = dynamic_cast<const FAirspaceEntity*>(entity)) return airspaceEntity;
  }
  return nullptr;
}

// Covering is tested both ways, since a view lying inside the other would pass a test in one
// direction.
BOOL SameView(const ROroTransform& a, const ROroTransform& b) {
  return a.Covers(b) && b.Covers(a) && a.GetPixelRect() == b.GetPixelRect() && a.GetYSign() == b.GetYSign() &&
         a.GetChart() == b.GetChart();
}

BOOL BasedAtSurface(const FAirspaceEntity* entity) {
  return entity->GetEffectiveBase().GetLevelType() == level_types::kSurface;
}

}  // namespace

// Printing always prepares afresh. A view prepared without shading does not serve once shading is
// wanted, as the traffic mask is null; one prepared with shading serves both.
BOOL FAirspaceLayer::IsPrepared(ROroContext* context, BOOL shaded) const {
  if (!preparedView_ || FAirspaceLayerStyle::IsPrinting(context) || !SameView(*preparedView_, *context)) return FALSE;
  return !shaded || !FBitmap::IsNull(&trafficMask_);
}

void FAirspaceLayer::Prepare(ROroContext* context) {
  if (!context || !context->GetDC()) return;
  // Comes before the early return, so the transients go even when the view is already prepared.
  ClearTransients(FALSE);
  const BOOL pushed = (context->GetFlags() & kStylesPushedByCaller) != 0;
  const LONG option = pushed ? static_cast<LONG>(context->GetStyleFlags()) : FAirspaceLayerStyle::Read(context).shading;
  // Only the lowest bit counts: 1 and 3 shade, 0 and 2 do not.
  const BOOL shaded = (option & 1) != 0;
  if (IsPrepared(context, shaded)) return;
  ++preparations_;
  // Keeps a copy of the view, as the context may be gone when the next call compares against it.
  preparedView_ = std::make_unique<ROroTransform>(*context);
  // These images were made from the old masks; DrawShading makes new ones when it needs them.
  for (std::unique_ptr<FMonoImage>& image : shadeImages_) image.reset();
  // Masks of another view must never be shaded later on this one.
  if (!shaded) ResetMasks();
  GetSymbolsBitmap().SelectSymbolSize(context);
  context->SetSymbolsBitmap(&GetSymbolsBitmap());
  LoadSymbols(context);
  context->PushFont(GetDefaultLabelFont(context));
  ReadStyles(context);

  const LONG styleWidth = std::max(context->GetWidth(FALSE), context->GetSecondWidth(FALSE));
  // The lists only point to features that the layer still holds, so they are emptied without
  // deleting.
  firstPass_.RemoveAllPlain();
  secondPass_.RemoveAllPlain();
  notams_.RemoveAllPlain();
  // Has to follow PushFont, because the margin is measured in the context's font.
  const FGridRect labelRect = GetLabelMarginRect(context, context->GetGridRect());
  const int step = context->GetScaleStep(0);
  {
    // The inner block ends the painter's life before the styles and the font are popped.
    FAirspaceMaskPainter painter(context, trafficMask_, parachuteMask_, emphasisMask_, shaded, styleWidth);
    for (FFeatureCursor cursor(&GetFeatures()); cursor.Next();) {
      ROroFeature* feature = cursor.GetCurrentFeature();
      // Scaled before the view test, so features out of view are scaled as well.
      feature->ScaleFeature(context, labelRect);
      if (!feature->IsInView(context)) continue;
      const FAirspaceEntity* entity = PreparedEntityOf(feature);
      using namespace airspace_types;
      const DWORD type = entity ? entity->GetEffectiveType() : 0;
      // This test and the next rely on the numeric order of the type constants; a type placed
      // between the ends of a range would be drawn and shaded with it.
      if (type >= kCtr && type <= kCtaCtr) {
        // One that starts above the surface is still drawn in the first pass but gets no shade.
        if (shaded && BasedAtSurface(entity)) painter.AddTraffic(feature);
        firstPass_.Add(feature);
      } else if (type >= kProhibited && type <= kDanger) {
        if (auto* zone = dynamic_cast<FZoneFeature*>(feature); zone && shaded) painter.AddEmphasis(zone);
        firstPass_.Add(feature);
      } else if (type == kRoute) {
        firstPass_.Add(feature);
      } else if (type == kAtz) {
        if (shaded) painter.AddTraffic(feature);
        secondPass_.Add(feature);
      } else if (type == kPjz) {
        // Step 5 is still shaded, step 6 is not; the feature is drawn either way.
        if (shaded && step <= kLastParachuteStep) painter.AddParachute(feature);
        secondPass_.Add(feature);
      } else if (type == kNotam) {
        notams_.Add(feature);
      } else {
        secondPass_.Add(feature);
      }
    }
    painter.Finish();
    if (shaded) paintedMasks_ = painter.GetPaintedMasks();
  }
  PopLayerStyles(context);
  context->PopFont();
  // The context was lent the layer's own symbols bitmap and must not keep it after this call.
  context->ClearSymbolsBitmaps();
}

// Widens the rectangle by the size of an eight-letter label, so that labels reaching in from
// outside are counted. A label of 80 by 16 pixels at 10 metres per pixel adds 800 and 160 metres.
FGridRect FAirspaceLayer::GetLabelMarginRect(ROroContext* context, const FGridRect& rect) {
  FGridRect widened = rect;
  // Without a label font no label is drawn either.
  if (!context || !context->GetFont()) return widened;
  FStringList lines;
  lines.AddTail("WWWWWWWW");
  const SIZE label = context->GetTextExtent(&lines);
  widened.Inflate(label.cx * context->GetMetresPerPixelX(), label.cy * context->GetMetresPerPixelY());
  return widened;
}

void FAirspaceLayer::DrawShading(ROroContext* context, const FRect& pixels) {
  (void)pixels;
  if (!context || !context->GetDC()) return;
  const ROroDocument* document = GetActiveMapDocument();
  if (!document || !document->GetCurrentChart()) return;
  // Each row's place is also its slot in shadeImages_ and its turn in drawing, so the emphasis
  // shade goes on last, over the others.
  const struct {
    const FMonochromeBitmap* mask;
    DWORD painted;
    COLORREF colour;
    BYTE opacity;
  } shades[] = {{&trafficMask_, 1, kTrafficShade, kZoneOpacity},
                {&parachuteMask_, 2, kParachuteShade, kZoneOpacity},
                {&emphasisMask_, 4, kEmphasisShade, kEmphasisOpacity}};
  for (int i = 0; i < 3; ++i) {
    const auto& shade = shades[i];
    // A mask needs both a bitmap and its painted bit: with paintedMasks_ at 5, traffic (1) and
    // emphasis (4) are drawn and parachute (2) is skipped.
    if (FBitmap::IsNull(shade.mask) || !(paintedMasks_ & shade.painted)) continue;
    std::unique_ptr<FMonoImage>& image = shadeImages_[i];
    // Made at the first drawing and reused until Prepare drops it, so repeated drawing does not
    // convert the mask again.
    if (!image || !image->GetBitmap()) image = std::make_unique<FMonoImage>(shade.mask);
    image->Shade(context->GetDC(), context->GetPixelRect().TopLeft(), shade.colour, shade.opacity);
  }
}
