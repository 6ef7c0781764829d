/*
 * Builds, measures and draws a NOTAM zone out of child drawing features. Bounds, lines, labels,
 * outlines, command lists and regions all go through ForEachShape, first for coordinate and
 * reference drawings and then, as a rule, for the circles if the first pass gave nothing. What
 * counts as giving nothing differs from method to method. BuildFeatures has to run first, since
 * the passes see only the children it appends. The drawing methods push onto the context's stacks
 * and pop in reverse order.
 */
#include "airspace_ui/notam_feature.h"

#include <cstddef>
#include <new>
#include <vector>

#include "airspace_ui/air_drawing_feature.h"
#include "airspace_ui/air_label_features.h"
#include "airspace/airspace_drawing.h"
#include "airspace/airspace_entity.h"
#include "airspace_ui/airspace_layer.h"
#include "airspace_ui/airspace_layer_style.h"
#include "shapes/command_list.h"
#include "shapes/drawing_entity.h"
#include "shapes/entity_list.h"
#include "foundation/reporting.h"
#include "graphics/oro_context.h"
#include "graphics/plus_context.h"
#include "graphics/region.h"

namespace {

constexpr DWORD kDrawingKind = 8;
constexpr DWORD kContextThin = 0x10;
// Set while selections are drawn: the NOTAMs not selected are drawn apart then.
constexpr DWORD kContextSelecting = 2;
constexpr DWORD kContextLabelStyle = 0x1000;
constexpr COLORREF kGrey = RGB(96, 96, 96);
constexpr COLORREF kNotamLabelBrush = RGB(144, 64, 144);
constexpr COLORREF kSelectedLabelBrush = RGB(240, 202, 240);
constexpr COLORREF kNotamFourth = RGB(240, 202, 240);

// Leaves one entry of colours and one of widths on the context, which PopNotamStyle takes off
// again, so the two belong in pairs.
void PushNotamStyle(ROroContext* context) {
  // The style texts are constants: each read once, not once for every NOTAM drawn.
  static const FAirspaceLayerStyle kNotam = FAirspaceLayerStyle::Parse(FNOTAMFeature::kStyle);
  static const FAirspaceLayerStyle kThin = FAirspaceLayerStyle::Parse(FNOTAMFeature::kThinStyle);
  // The two styles differ only in their width part: (0,2) under kContextThin, (0,3) otherwise.
  const FAirspaceLayerStyle& style = (context->GetFlags() & kContextThin) ? kThin : kNotam;
  context->PushColours(style.inner, style.outer, RGB(255, 255, 255), kNotamFourth);
  context->PushWidths(style.innerWidth, style.outerWidth);
}

void PopNotamStyle(ROroContext* context) {
  context->PopWidths();
  context->PopColours();
}

// Changes the first colour only and repeats the other three from the context, so it belongs after
// PushNotamStyle. One PopColours undoes it.
void PushGrey(ROroContext* context) {
  context->PushColours(kGrey, context->GetSecondColour(), context->GetThirdColour(), context->GetFillColour());
}

}  // namespace

FNOTAMFeature::FNOTAMFeature(ROroLayer* layer, FDrawingEntity* notam) : FZoneFeature(layer, notam) {}

BOOL FNOTAMFeature::HasCircleOnly() const {
  const FDrawingEntity* entity = GetEntity();
  return entity && (entity->GetFlags() & FAirspaceEntity::kFlagNoCoordinates);
}

// Nothing here removes earlier children, so a second call would append another feature for each
// drawing.
void FNOTAMFeature::BuildFeatures() {
  FDrawingEntity* notam = GetEntity();
  if (!notam) return;
  for (FEntityCursor child(const_cast<FEntityOblist*>(&notam->GetChildList())); child.Next();) {
    FDrawingEntity* drawing = child.GetEntity();
    if (!drawing || drawing->GetEntityKind() != kDrawingKind) continue;
    auto* feature = new (std::nothrow) FAirDrawingFeature(GetLayer(), drawing);
    if (!feature) {
      // The nothrow new gives null instead of throwing. Features appended before the failure stay,
      // so the NOTAM is then built in part.
      ReportMemory("NtmFeat:BldFeats:E001", notam->Describe());
      return;
    }
    AppendChild(feature);
    AttachEntityLabels(drawing, feature);
  }
}

// The visitor is passed by value, so callers capture by reference to get results back. Children
// that are not drawings, such as labels, fail the cast and are passed over, as are drawings of
// other types.
template <typename Visit>
void FNOTAMFeature::ForEachShape(bool circles, Visit visit) {
  for (FFeatureCursor child(&GetChildFeatures()); child.Next();) {
    auto* drawing = dynamic_cast<FAirDrawingFeature*>(child.GetCurrentFeature());
    if (!drawing) continue;
    const DWORD type = drawing->GetDrawingType();
    const bool circle = type == air_drawing_types::kNotamCircle;
    const bool shape = type == air_drawing_types::kNotamCoordinates || type == air_drawing_types::kNotamReference;
    if (circles ? circle : shape) visit(drawing);
  }
}

FGridRect FNOTAMFeature::GetBounds() const {
  const FDrawingEntity* entity = GetEntity();
  if (!entity) return FZoneFeature::GetBounds();
  auto* self = const_cast<FNOTAMFeature*>(this);
  // The NOTAM's own commands, if it has some, start the extent and the drawings widen it. Hidden
  // drawings count here too, unlike in AddShapeLists.
  FGridRect bounds = entity->GetCommands().GetCount() ? entity->GetCommands().GetBounds() : FGridRect();
  const auto include = [&bounds](FAirDrawingFeature* drawing) {
    const FCommandList* commands = drawing->GetCommandList();
    if (!commands || !commands->GetCount()) return;
    const FGridRect part = commands->GetBounds();
    if (bounds.IsUndefined()) {
      bounds = part;
    } else {
      bounds.Include(part);
    }
  };
  if (!HasCircleOnly()) self->ForEachShape(false, include);
  // A defined but empty extent also goes on to the circles, which are then added to it.
  if (!bounds.IsUndefined() && !bounds.IsEmpty()) return bounds;
  self->ForEachShape(true, include);
  return bounds;
}

BOOL FNOTAMFeature::IsInView(ROroContext* context) const {
  return context && FGridRect::Intersects(GetBounds(), context->GetGridRect(), TRUE);
}

void FNOTAMFeature::ScaleFeature(ROroContext* context, const FGridRect& area) {
  if (!context) return;
  context->PushModifiedFlags(0x2000, 0);
  auto* layer = dynamic_cast<FAirspaceLayer*>(GetLayer());
  // Without an airspace layer the current font is pushed again, so that PopFont has an entry to
  // match in either case.
  context->PushFont(layer ? layer->GetDefaultLabelFont(context) : context->GetFont());
  FZoneFeature::ScaleFeature(context, area);
  context->PopFont();
  context->PopFlags();
}

void FNOTAMFeature::Draw(ROroContext* context, const FRect& pixels) {
  (void)pixels;
  // DrawSelected has no such test, so the selected NOTAMs still appear under this flag.
  if (!context || (context->GetFlags() & kContextSelecting)) return;
  DrawNotam(context, 1, kNotamLabelBrush, 128);
}

void FNOTAMFeature::DrawSelected(ROroContext* context, const FRect& pixels) {
  (void)pixels;
  if (!context) return;
  DrawNotam(context, 3, kSelectedLabelBrush, 255);
}

void FNOTAMFeature::DrawNotam(ROroContext* context, LONG labelWidth, COLORREF labelBrush, int labelOpacity) {
  // Skipped only when both the base class's view test and the one on this class's bounds say no.
  // These returns come before the first push, which keeps the stacks balanced.
  if (!FDrawingFeature::IsInView(context) && !IsInView(context)) return;
  if (!GetEntity() || IsHidden()) return;
  PushNotamStyle(context);
  DrawNotamLines(context);
  FPlusContext& plus = context->GetPlusContext();
  // Comes off with PopWidths, like the style's widths, so it must be popped before PopNotamStyle.
  // The lines are drawn before it and keep the style's widths.
  context->PushWidth(labelWidth);
  plus.PushBrushColour(labelBrush);
  plus.PushAlpha(labelOpacity);
  DrawNotamLabels(context);
  plus.PopAlpha();
  plus.PopBrushColour();
  context->PopWidths();
  PopNotamStyle(context);
}

// Without the grey flag, one group is drawn in the NOTAM's colours: the shapes, or the circles if
// no shape was drawn. With it, the other group joins in grey: the circles beside drawn shapes, or
// the shapes beside the circle of a circle-only NOTAM.
void FNOTAMFeature::DrawNotamLines(ROroContext* context) {
  const bool circleOnly = HasCircleOnly();
  const bool grey = (context->GetFlags() & kContextGreyCircle) != 0;
  bool drawn = false;
  if (!circleOnly || grey) {
    if (circleOnly) PushGrey(context);
    ForEachShape(false, [&](FAirDrawingFeature* drawing) {
      if (drawing->IsHidden()) return;
      drawing->DrawLines(context, nullptr);
      drawn = true;
    });
    if (circleOnly) context->PopColours();
  }
  // Hidden drawings do not set drawn, so a NOTAM whose coordinates are all hidden falls back to
  // its circle.
  if (!circleOnly && drawn && !grey) return;
  const bool greyCircle = !circleOnly && drawn && grey;
  if (greyCircle) PushGrey(context);
  ForEachShape(true, [&](FAirDrawingFeature* drawing) {
    if (!drawing->IsHidden()) drawing->DrawLines(context, nullptr);
  });
  if (greyCircle) context->PopColours();
}

void FNOTAMFeature::DrawNotamLabels(ROroContext* context) {
  if ((context->GetFlags() & kContextNoLabels) || !GetEntity()) return;
  context->PushModifiedFlags(kContextLabelStyle, 0);
  bool any = false;
  if (!HasCircleOnly()) {
    ForEachShape(false, [&](FAirDrawingFeature* drawing) {
      drawing->DrawLabels(context);
      // Records that a drawing was visited, not that a label appeared; the circles' labels are
      // used only when the first pass met no drawing.
      any = true;
    });
  }
  if (!any) ForEachShape(true, [&](FAirDrawingFeature* drawing) { drawing->DrawLabels(context); });
  context->PopFlags();
}

void FNOTAMFeature::DrawOutlinePlus(ROroContext* context) {
  if (!context) return;
  const LONG width = GetLineWidth(context);
  bool stroked = false;
  if (!HasCircleOnly()) {
    // StrokeOutline stands before the ||, so each drawing is stroked even after an earlier one
    // succeeded.
    ForEachShape(false, [&](FAirDrawingFeature* drawing) { stroked = drawing->StrokeOutline(context, width) || stroked; });
  }
  if (stroked) return;
  ForEachShape(true, [&](FAirDrawingFeature* drawing) { drawing->StrokeOutline(context, width); });
}

std::vector<const FCommandList*> FNOTAMFeature::GetShapeLists() {
  std::vector<const FCommandList*> lists;
  AddShapeLists(lists);
  return lists;
}

void FNOTAMFeature::AddShapeLists(std::vector<const FCommandList*>& lists) {
  // The caller's vector may already hold other NOTAMs' lists, so growth is tested and not
  // emptiness: with 5 lists on entry and still 5 after the first pass, the circles are added.
  const std::size_t before = lists.size();
  const auto add = [&lists](FAirDrawingFeature* drawing) {
    const FCommandList* commands = drawing->IsHidden() ? nullptr : drawing->GetCommandList();
    if (commands && commands->GetCount()) lists.push_back(commands);
  };
  if (!HasCircleOnly()) ForEachShape(false, add);
  if (lists.size() == before) ForEachShape(true, add);
}

void FNOTAMFeature::AddShapeRegions(ROroContext* context, FRegionList& regions) {
  if (!context) return;
  bool any = false;
  const auto add = [&](FAirDrawingFeature* drawing) {
    if (drawing->IsHidden() || !drawing->GetShapeEntity()) return;
    AddEntityRegion(context, drawing->GetShapeEntity(), regions);
    // Set once a drawing was handed to AddEntityRegion, whatever that added to the regions.
    any = true;
  };
  if (!HasCircleOnly()) ForEachShape(false, add);
  if (!any) ForEachShape(true, add);
}
