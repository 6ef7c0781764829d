/*
 * Draws a NOTAM and its child drawings on a map layer. BuildFeatures wraps the children in
 * features; ForEachShape then picks them by drawing type for the bounds, the lines and the
 * shading, so it must run before any of these can find a child. The count ForEachShape returns
 * decides whether the circle stands in for missing coordinates and references. Each child feature
 * finds its own commands and band colour from its drawing type.
 */
#include "airspace/notam_feature.h"

#include <algorithm>
#include <new>

#include "airspace/airspace_drawing.h"
#include "airspace/airspace_entity.h"
#include "drawing/command_list.h"
#include "drawing/entity_list.h"
#include "foundation/reporting.h"
#include "map/feature_list.h"
#include "map/oro_context.h"

namespace {

constexpr COLORREF kNotamLine = RGB(72, 32, 72);
constexpr COLORREF kNotamFill = RGB(240, 202, 240);
constexpr COLORREF kGreyLine = RGB(96, 96, 96);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr DWORD kHighlighted = 2;
constexpr DWORD kGreyCircles = 0x8000;
constexpr DWORD kNarrowStyle = 0x10;
constexpr int kBandHalfWidth = 5;
constexpr DWORD kDrawingKind = 8;

}  // namespace

FAirDrawingFeature::FAirDrawingFeature(ROroLayer* layer, FDrawingEntity* drawing) : FDrawingFeature(layer, drawing) {}

// Gives 0 for an entity that is not an FAirspaceEntity, so it matches none of the NOTAM shape
// types and ForEachShape passes it over.
DWORD FAirDrawingFeature::GetDrawingType() const {
  const auto* drawing = dynamic_cast<const FAirspaceEntity*>(GetEntity());
  return drawing ? drawing->GetEffectiveType() : 0;
}

// Null for a reference without children as well as for a missing entity; DrawLines then draws
// nothing for such a reference.
FCommandList* FAirDrawingFeature::GetCommandList() const {
  FDrawingEntity* entity = GetEntity();
  if (!entity) return nullptr;
  if (GetDrawingType() != air_drawing_types::kNotamReference) return &const_cast<FCommandList&>(entity->GetCommands());
  FDrawingEntity* first = FEntityList::EntityAt(entity->GetChildList().GetHeadOrNull());
  return first ? &const_cast<FCommandList&>(first->GetCommands()) : nullptr;
}

void FAirDrawingFeature::DrawLines(ROroContext* context, FCommandList* commands) {
  // Null commands are looked up here only for a reference, whose lines belong to its first child.
  // For other types the null goes on to the base class unchanged.
  if (!commands && GetDrawingType() == air_drawing_types::kNotamReference) {
    commands = GetCommandList();
    if (!commands) return;
  }
  FDrawingFeature::DrawLines(context, commands);
}

int FAirDrawingFeature::DrawShading(ROroContext* context, const FRect& pixels) {
  (void)pixels;
  if (!GetEntity() || IsHidden()) return 0;
  const DWORD type = GetDrawingType();
  // References keep this blue; only type 35, coordinates and circles change it.
  COLORREF band = RGB(96, 96, 228);
  if (type == 35 || type == air_drawing_types::kNotamCoordinates) band = RGB(196, 96, 96);
  if (type == air_drawing_types::kNotamCircle) band = RGB(144, 144, 144);
  DrawInnerShade(context, band, kBandHalfWidth);
  return 1;
}

BOOL FAirDrawingFeature::IsHidden() const {
  const auto* drawing = dynamic_cast<const FAirspaceEntity*>(GetEntity());
  return !drawing || drawing->IsHidden();
}

FNOTAMFeature::FNOTAMFeature(ROroLayer* layer, FDrawingEntity* notam) : FZoneFeature(layer, notam) {}

void FNOTAMFeature::BuildFeatures() {
  FDrawingEntity* notam = GetEntity();
  if (!notam) return;
  const FEntityOblist& children = notam->GetChildList();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    FDrawingEntity* child = FEntityList::EntityAt(children.GetNext(pos));
    if (!child || child->GetEntityKind() != kDrawingKind) continue;
    // The non-throwing new returns null when memory runs out, so the failure can be reported here.
    // Features appended before it stay in place.
    auto* feature = new (std::nothrow) FAirDrawingFeature(GetLayer(), child);
    if (!feature) {
      ReportMemory("NtmFeat:BldFeats:E001", CString());
      return;
    }
    AppendChild(feature);
  }
}

// Read from the NOTAM's own flag, not from its children. A NOTAM without the flag may still have
// no shape to draw, which the callers notice by a count of zero.
BOOL FNOTAMFeature::HasOnlyCircle() const {
  const FDrawingEntity* notam = GetEntity();
  return notam && (notam->GetFlags() & FAirspaceEntity::kFlagNoCoordinates);
}

template <typename Visit>
int FNOTAMFeature::ForEachShape(BOOL circle, Visit visit) const {
  // Counts the children visited, whatever the visit did with them.
  int count = 0;
  for (FFeatureCursor cursor(&GetChildFeatures()); cursor.Next();) {
    auto* child = dynamic_cast<FAirDrawingFeature*>(cursor.GetCurrentFeature());
    if (!child) continue;
    const DWORD type = child->GetDrawingType();
    const BOOL isCircle = type == air_drawing_types::kNotamCircle;
    const BOOL isShape = type == air_drawing_types::kNotamCoordinates || type == air_drawing_types::kNotamReference;
    if ((circle && isCircle) || (!circle && isShape)) {
      visit(*child);
      ++count;
    }
  }
  return count;
}

FGridRect FNOTAMFeature::GetBounds() const {
  const FDrawingEntity* notam = GetEntity();
  if (!notam) return FZoneFeature::GetBounds();
  FGridRect bounds = notam->GetCommands().GetBounds();
  const auto include = [&bounds](FAirDrawingFeature& child) {
    const FGridRect own = child.GetEntity()->GetBounds();
    if (own.IsUndefined()) return;
    if (bounds.IsUndefined()) {
      bounds = own;
      return;
    }
    // Grid y grows upwards, so the top takes the larger value and the bottom the smaller. Boxes
    // with tops 500 and 800 and bottoms 100 and 300 join into one from 800 down to 100.
    bounds = FGridRect(FDecPoint(std::min(bounds.Left(), own.Left()), std::max(bounds.Top(), own.Top())),
                       FDecPoint(std::max(bounds.Right(), own.Right()), std::min(bounds.Bottom(), own.Bottom())));
  };
  if (!HasOnlyCircle()) ForEachShape(FALSE, include);
  // The circle is counted in only while the box so far is undefined or empty, so a wide circle
  // does not enlarge the extent of a NOTAM with coordinates.
  if (!bounds.IsUndefined() && !bounds.IsEmpty()) return bounds;
  ForEachShape(TRUE, include);
  return bounds;
}

BOOL FNOTAMFeature::IsInView(ROroContext* context) const {
  return context && FGridRect::Intersects(GetBounds(), context->GetGridRect(), TRUE);
}

void FNOTAMFeature::DrawNotam(ROroContext* context, LONG width) {
  const LONG styleWidth = (context->GetFlags() & kNarrowStyle) ? 2 : 3;
  context->PushColours(kNotamLine, kNotamLine, kWhite, kNotamFill);
  context->PushWidths(width > 0 ? width : styleWidth, 0);
  const BOOL onlyCircle = HasOnlyCircle();
  const BOOL grey = (context->GetFlags() & kGreyCircles) != 0;
  int drawn = 0;
  // Without the grey flag only one group is drawn: the circle for a circle-only NOTAM or when no
  // shape was found, else the shapes. With it both are drawn, and the secondary group is grey: the
  // shapes of a circle-only NOTAM, or the circle of one whose shapes were drawn.
  if (!onlyCircle || grey) {
    if (onlyCircle) context->PushColours(kGreyLine, kGreyLine, kWhite, kNotamFill);
    drawn = ForEachShape(FALSE, [context](FAirDrawingFeature& child) { child.DrawLines(context, nullptr); });
    if (onlyCircle) context->PopColours();
  }
  if (onlyCircle || drawn == 0 || grey) {
    const BOOL greyCircle = !onlyCircle && drawn > 0 && grey;
    if (greyCircle) context->PushColours(kGreyLine, kGreyLine, kWhite, kNotamFill);
    ForEachShape(TRUE, [context](FAirDrawingFeature& child) { child.DrawLines(context, nullptr); });
    if (greyCircle) context->PopColours();
  }
  context->PopWidths();
  context->PopColours();
}

void FNOTAMFeature::Draw(ROroContext* context, const FRect& pixels) {
  (void)pixels;
  // A context with the highlighted flag gets nothing from here; DrawSelected does not test that
  // flag and draws at width 3.
  if (!context || !FDrawingFeature::IsInView(context) || IsHidden() || (context->GetFlags() & kHighlighted)) return;
  DrawNotam(context, 0);
}

void FNOTAMFeature::DrawSelected(ROroContext* context, const FRect& pixels) {
  (void)pixels;
  if (!context || !FDrawingFeature::IsInView(context) || IsHidden()) return;
  DrawNotam(context, 3);
}

int FNOTAMFeature::DrawShading(ROroContext* context, const FRect& pixels) {
  if (!context || IsHidden()) return 0;
  int result = 0;
  const auto shade = [&](FAirDrawingFeature& child) { result |= child.DrawShading(context, pixels); };
  // The circle is shaded only when no shape was visited. A hidden shape still counts as visited
  // although its own shading returns 0, so it keeps the circle unshaded.
  if (HasOnlyCircle() || ForEachShape(FALSE, shade) == 0) ForEachShape(TRUE, shade);
  return result;
}
