#include "drawing/drawing_feature.h"

#include <cstdlib>
#include <memory>

#include "drawing/command.h"
#include "drawing/command_cursor.h"
#include "drawing/draw_command_names.h"
#include "drawing/drawing_entity.h"
#include "geo/grid_polyline.h"
#include "graphics/polygon.h"
#include "graphics/region.h"
#include "map/oro_context.h"
#include "foundation/reporting.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "platform/gdi/gdi_object_classes.h"

namespace {

// The entity's outline in pixels, arcs as chords within a pixel's worth of grid units.
FPolygon PixelOutline(const ROroContext* context, const FDrawingEntity* entity) {
  FGridPolyline outline;
  entity->ToPolyline(outline, context->GetScale().GetValue());
  return context->MakePixelPolygon(outline);
}

// The parts of the entity that lie in the area, or the entity itself when it lies well
// inside; false when it lies outside.
template <typename Visit>
BOOL ForEachPartInArea(const FDrawingEntity* entity, const FGridRect& area, Visit visit) {
  FEntityOblist parts;
  if (!entity->ClipToArea(parts, area)) return FALSE;
  if (parts.IsEmpty()) {
    visit(entity);
    return TRUE;
  }
  for (FEntityCursor cursor(&parts); cursor.Next();) visit(cursor.GetEntity());
  return TRUE;
}

// Even, so the dither of a mask placed there keeps the phase of one placed at the origin.
LONG EvenBelow(LONG value) { return value & ~1L; }

}  // namespace

FShadeBitmap::FShadeBitmap(const ROroContext* context) {
  if (!context) return;
  const FRect& pixels = context->GetPixelRect();
  Create(std::labs(pixels.right - pixels.left), std::labs(pixels.bottom - pixels.top));
}

FDrawingFeature::FDrawingFeature(ROroLayer* layer, FDrawingEntity* entity)
    : ROroFeature(layer, FGridPoint(), nullptr), entity_(entity) {
  linkedItem_ = entity;
}

CString FDrawingFeature::Dump(const CString& detail) {
  ROroFeature::Dump(detail);
  if (!entity_) return detail;
  for (FCommandCursor cursor(&entity_->GetCommands()); cursor.Next();) cursor.GetCurrentCommand()->Dump(detail);
  return detail;
}

FGridRect FDrawingFeature::GetBounds() const { return entity_ ? entity_->GetCommands().GetBounds() : FGridRect(); }

FCommandList* FDrawingFeature::GetCommandList() const { return entity_ ? entity_->GetCommandList() : nullptr; }

BOOL FDrawingFeature::IsHidden() const { return entity_ ? entity_->IsFlag1Clear() : FALSE; }

BOOL FDrawingFeature::IsInView(ROroContext* context) const {
  if (!entity_ || !context) return FALSE;
  return FGridRect::Intersects(entity_->GetBounds(), context->GetGridRect(), TRUE);
}

void FDrawingFeature::Draw(ROroContext* context, const FRect& pixels) {
  (void)pixels;
  if (!IsInView(context) || (entity_->GetFlags() & kEntityFlaggedPass)) return;
  DrawCommands(context, nullptr, 1);
}

void FDrawingFeature::DrawFlagged(ROroContext* context) {
  if (!IsInView(context) || !(entity_->GetFlags() & kEntityFlaggedPass)) return;
  DrawCommands(context, nullptr, 1);
}

void FDrawingFeature::DrawCommands(ROroContext* context, const FCommandList* list, int mode) const {
  if (!context || !entity_) return;
  (list ? list : &entity_->GetCommands())->DrawCommands(context, mode);
}

int FDrawingFeature::DrawSilhouette(ROroContext* context) {
  if (!context || !entity_) return 0;
  if (const BOOL hidden = IsHidden()) return hidden;
  return entity_->GetCommands().DrawSilhouette(context);
}

void FDrawingFeature::DrawOutline(ROroContext* context) {
  if (!context || !entity_ || IsHidden()) return;
  FPlusContext& plus = context->GetPlusContext();
  plus.PushFlags((plus.GetFlags() | 2) & ~4u);
  entity_->GetCommands().DrawPlus(context);
  plus.PopFlags();
}

void FDrawingFeature::Hatch(ROroContext* context) {
  if (!context || !entity_ || IsHidden()) return;
  FPlusContext& plus = context->GetPlusContext();
  plus.PushFlags(plus.GetFlags() & ~4u);
  entity_->GetCommands().HatchPlus(context);
  plus.PopFlags();
}

void FDrawingFeature::Fill(ROroContext* context) {
  if (!context || !entity_ || IsHidden()) return;
  entity_->GetCommands().FillPlus(context);
}

void FDrawingFeature::DrawLines(ROroContext* context, FCommandList* commands) {
  if (!context || (!commands && !entity_)) return;
  (commands ? commands : &entity_->GetCommands())->DrawLines(context);
}

void FDrawingFeature::AddEntityRegion(ROroContext* context, const FDrawingEntity* entity, FRegionList& regions) {
  if (!entity) return;
  CDC* dc = context->GetDC();
  std::unique_ptr<FRegion> region;
  FCommandCursor cursor(&entity->GetCommands());
  while (cursor.Next()) {
    if (cursor.GetCurrentType() != kDrawCircle) continue;
    region = std::make_unique<FRegion>(context->GridCircleToPixel(cursor.GetCurrentCircle()), dc);
    break;
  }
  if (!region) region = std::make_unique<FRegion>(PixelOutline(context, entity), dc);
  if (region->HasRegion()) regions.AddRegion(region.release());
}

void FDrawingFeature::AddShadedRegion(ROroContext* context, const FDrawingEntity* entity, FRegionList& regions) {
  AddOutlineShade(context, PixelOutline(context, entity), regions);
}

void FDrawingFeature::AddOutlineShade(ROroContext* context, const FPolygon& outline, FRegionList& regions) {
  CDC* dc = context->GetDC();
  if (outline.GetCount() <= 2) return;
  // In a plain pixel mapping the mask covers only the outline's part of the view: the same
  // picture as a mask of the whole view, at a fraction of the work.
  FShadeBitmap mask(context->IsMappedMode() ? context : nullptr);
  FPoint origin(0, 0);
  if (!context->IsMappedMode()) {
    FRect area = outline.GetBounds();
    area.Inflate(1);
    FRect shown;
    if (shown.SetToIntersection(area, context->GetPixelRect()).IsEmpty()) {
      regions.AddRegion(new FRegion(outline, dc));
      return;
    }
    origin = FPoint(EvenBelow(shown.left), EvenBelow(shown.top));
    mask.Create(shown.right - origin.x, shown.bottom - origin.y);
  }
  FMonochromeDC monochrome(&mask, origin, TRUE);
  if (monochrome.GetSafeHdc()) {
    monochrome.SetMapMode(dc->GetMapMode());
    monochrome.SetWindowOrg(origin.x, origin.y);
    monochrome.SelectStockObject(BLACK_BRUSH);
    monochrome.SelectStockObject(BLACK_PEN);
    FPolygon filled(outline);
    filled.Render(&monochrome);
    // Shading reads the mask from its first pixel and lays it at the destination's origin.
    monochrome.SetWindowOrg(0, 0);
    context->PushWindowOrigin(FPoint(-origin.x, -origin.y));
    monochrome.Shade(dc, RGB(0xC0, 0xC0, 0xC0), GRAY_BRUSH);
    context->PopWindowOrigin();
  }
  regions.AddRegion(new FRegion(outline, dc));
}

FRegion* FDrawingFeature::MakeClipRegion(ROroContext* context) {
  if (!context || !context->GetDC() || !entity_) return new FRegion();
  FGridRect area = context->GetGridRect();
  const double margin = context->GetWidth(TRUE) * context->GetScale().GetValue();
  area.Inflate(margin, margin);
  FRegionList regions;
  if (!ForEachPartInArea(entity_, area, [&](const FDrawingEntity* part) { AddEntityRegion(context, part, regions); })) {
    return new FRegion();
  }
  if (regions.IsEmpty()) {
    ReportSystem("DrwFeat:MkeClipRgn:E001", StrJoin(StrDescribeMapContext(context), StrDescribeObject(this)));
    return new FRegion();
  }
  return new FRegion(regions, RGN_OR);
}

int FDrawingFeature::DrawInnerShade(ROroContext* context, COLORREF colour, int bandWidth) {
  if (!context || !context->GetDC() || !entity_ || !layer_) return 0;
  FRegionList regions;
  // The whole entity's outline serves the band too.
  std::unique_ptr<FPolygon> whole;
  if (!ForEachPartInArea(entity_, context->GetGridRect(), [&](const FDrawingEntity* part) {
        if (part != entity_) {
          AddShadedRegion(context, part, regions);
          return;
        }
        whole = std::make_unique<FPolygon>(PixelOutline(context, entity_));
        AddOutlineShade(context, *whole, regions);
      })) {
    return 0;
  }
  if (regions.IsEmpty() || bandWidth <= 0) return 1;
  CDC* dc = context->GetDC();
  // The clip the pass had (a layer's pushed region) bounds the band too and is back afterwards;
  // dropping it would let the rest of the pass draw outside it.
  CRgn passClip;
  passClip.CreateRectRgn(0, 0, 0, 0);
  const BOOL hadClip = ::GetClipRgn(dc->GetSafeHdc(), passClip) == 1;
  BOOL first = TRUE;
  for (FRegionCursor cursor(&regions); cursor.Next(); first = FALSE) {
    dc->SelectClipRgn(cursor.GetCurrentRegion(), first ? RGN_COPY : RGN_OR);
  }
  if (hadClip) dc->SelectClipRgn(&passClip, RGN_AND);
  const int penWidth = 2 * bandWidth - 1;
  CPen pen(PS_SOLID, penWidth, colour);
  CPen* old = dc->SelectObject(&pen);
  DrawBand(context, colour, penWidth, whole.get());
  dc->SelectObject(old);
  dc->SelectClipRgn(hadClip ? &passClip : nullptr);
  return 1;
}

void FDrawingFeature::DrawBand(ROroContext* context, COLORREF colour, int penWidth, const FPolygon* outline) {
  if (context->GetCommandMask() != 0) {
    // Commands the mask leaves out stay out of the band: the outline goes command by command.
    // The context's line operations draw with pens of their own, so the band's colour and
    // width go onto its stacks.
    context->PushColours(colour, context->GetSecondColour(), context->GetThirdColour(), context->GetFillColour());
    context->PushWidth(penWidth);
    Draw(context, FRect());
    context->PopWidths();
    context->PopColours();
    return;
  }
  // The whole outline as one stroke of the selected pen: the same band as the commands drawn
  // one by one, at a fraction of the clipping work.
  if (!IsInView(context) || (entity_->GetFlags() & kEntityFlaggedPass)) return;
  std::unique_ptr<FPolygon> made;
  if (!outline) {
    made = std::make_unique<FPolygon>(PixelOutline(context, entity_));
    outline = made.get();
  }
  const FPoint* points = outline->GetPoints();
  int run = 0;
  for (int i = 0; i <= outline->GetCount(); ++i) {
    if (i < outline->GetCount() && !points[i].IsUndefined()) continue;
    if (i - run > 1) context->GetDC()->Polyline(points + run, i - run);
    run = i + 1;
  }
}
