#include "map/drawing_feature.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "shapes/command.h"
#include "shapes/command_cursor.h"
#include "shapes/command_list.h"
#include "shapes/draw_command_names.h"
#include "shapes/drawing_entity.h"
#include "foundation/reporting.h"
#include "geo/grid_polyline.h"
#include "graphics/oro_context.h"
#include "graphics/polygon.h"
#include "graphics/region.h"
#include "graphics/transform_shapes.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "platform/gdi/gdi_object_classes.h"

namespace {

// The entity's outline in pixels, arcs as chords within a pixel's worth of grid units, from
// the start of its first line or arc (which ToPolyline leaves to a point before it), so that
// the outline stroked as a polyline has its first side too.
FPolygon PixelOutline(const ROroContext* context, const FDrawingEntity* entity) {
  FGridPolyline outline;
  FCommandCursor first(&entity->GetCommands());
  if (first.Next()) {
    const LONG type = first.GetCurrentType();
    if (IsLineCommandType(type)) outline.AddPoint(first.GetCurrentLine().GetStart(), TRUE);
    if (IsArcCommandType(type)) outline.AddPoint(first.GetCurrentArc().GetStart(), TRUE);
  }
  entity->ToPolyline(outline, context->GetScale().GetValue());
  return MakePixelPolygon(*context, outline);
}

// How far beyond the area an entity may reach and still be taken whole, in the area's larger
// side: its pixels then stay well within the pixel range, and the rows the scan conversion
// visits outside the view cost less than cutting the outline's arcs to the area.
constexpr double kWholeReach = 1.0;

// The parts of the entity that lie in the area, or the entity itself when it lies inside or
// within reach of it (its pixels clip it then); false when it lies outside. crosses tells
// whether an entity taken whole reaches beyond the area, so that its pixels may still miss it.
template <typename Visit>
BOOL ForEachPartInArea(const FDrawingEntity* entity, const FGridRect& area, Visit visit, bool* crosses = nullptr) {
  if (crosses) *crosses = false;
  const FGridRect bounds = entity->GetBounds();
  if (!area.IsUndefined() && !area.IsEmpty() && !bounds.IsUndefined()) {
    if (!FGridRect::Intersects(bounds, area, TRUE)) return FALSE;
    FGridRect reach(area);
    const double margin = kWholeReach * std::max(area.Width(), area.Height());
    reach.Inflate(margin, margin);
    if (reach.ContainsRect(bounds)) {
      if (crosses) *crosses = !area.ContainsRect(bounds);
      visit(entity);
      return TRUE;
    }
  }
  FEntityOblist parts;
  if (!entity->ClipToArea(parts, area)) return FALSE;
  if (parts.IsEmpty()) {
    visit(entity);
    return TRUE;
  }
  for (FEntityCursor cursor(&parts); cursor.Next();) visit(cursor.GetEntity());
  return TRUE;
}

// Whether the region (device pixels) holds a pixel of the rectangle (the DC's logical units).
bool MeetsPixels(const FRegion& region, const FRect& pixels, CDC* dc) {
  FRect ordered;
  ordered.SetNormalised(pixels);
  const FRegion view(ordered, dc);
  FRegion common;
  return common.CombineRgn(&region, &view, RGN_AND) > NULLREGION;
}

// Moves the cursor to the list's first circle; false when it holds none.
bool FindCircle(FCommandCursor& cursor) {
  while (cursor.Next()) {
    if (cursor.GetCurrentType() == kDrawCircle) return true;
  }
  return false;
}

// A circle's region stands for the whole entity's.
bool HasCircle(const FDrawingEntity* entity) { return entity->GetCommands().FindFirst(kDrawCircle) != nullptr; }

// Even, so the dither of a mask placed there keeps the phase of one placed at the origin.
LONG EvenBelow(LONG value) { return value & ~1L; }

}  // namespace

FShadeBitmap::FShadeBitmap(const ROroContext* context) {
  if (!context) return;
  const FRect& pixels = context->GetPixelRect();
  Create(std::labs(pixels.right - pixels.left), std::labs(pixels.bottom - pixels.top));
}

struct FDrawingFeature::FKeptOutline {
  const ROroContext* context;
  FGridRect view;
  double scale;
  FPolygon outline;
  std::unique_ptr<FRegion> region;  // the outline's, once asked for

  // A copy of the outline's region for a caller to own.
  FRegion* CopyRegion(CDC* dc) {
    if (!region) region = std::make_unique<FRegion>(outline, dc);
    return new FRegion(region.get());
  }
};

FDrawingFeature::FDrawingFeature(ROroLayer* layer, FDrawingEntity* entity)
    : ROroFeature(layer, FGridPoint(), nullptr), entity_(entity) {
  linkedItem_ = entity;
}

FDrawingFeature::~FDrawingFeature() = default;

FDrawingFeature::FOutlineKeeper::FOutlineKeeper(FDrawingFeature& feature) : feature_(feature) {
  feature_.keeping_ = true;
}

FDrawingFeature::FOutlineKeeper::~FOutlineKeeper() {
  feature_.keeping_ = false;
  feature_.kept_.reset();
}

FDrawingFeature::FKeptOutline* FDrawingFeature::KeptOutline(ROroContext* context) {
  if (!keeping_) return nullptr;
  const FGridRect& view = context->GetGridRect();
  const double scale = context->GetScale().GetValue();
  if (!kept_ || kept_->context != context || kept_->scale != scale || kept_->view.Left() != view.Left() ||
      kept_->view.Top() != view.Top() || kept_->view.Right() != view.Right() || kept_->view.Bottom() != view.Bottom()) {
    kept_.reset(new FKeptOutline{context, view, scale, PixelOutline(context, entity_), nullptr});
  }
  return kept_.get();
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
  if (FindCircle(cursor)) region = std::make_unique<FRegion>(GridCircleToPixel(*context, cursor.GetCurrentCircle()), dc);
  if (!region) region = std::make_unique<FRegion>(PixelOutline(context, entity), dc);
  if (region->HasRegion()) regions.AddRegion(region.release());
}

void FDrawingFeature::AddShadedRegion(ROroContext* context, const FDrawingEntity* entity, FRegionList& regions) {
  AddOutlineShade(context, PixelOutline(context, entity), regions, FALSE);
}

BOOL FDrawingFeature::AddOutlineShade(ROroContext* context, const FPolygon& outline, FRegionList& regions,
                                      BOOL mustMeetView, FRegion* made) {
  CDC* dc = context->GetDC();
  std::unique_ptr<FRegion> region(made);
  if (outline.GetCount() <= 2) return TRUE;
  // The outline's one scan conversion: the clip of the band, and in a plain pixel mapping the
  // mask's fill as well.
  if (!region) region = std::make_unique<FRegion>(outline, dc);
  if (mustMeetView && !MeetsPixels(*region, context->GetPixelRect(), dc)) return FALSE;
  if (context->IsMappedMode()) {
    FShadeBitmap mask(context);
    FMonochromeDC monochrome(&mask, FPoint(0, 0), TRUE);
    if (monochrome.GetSafeHdc()) {
      monochrome.SetMapMode(dc->GetMapMode());
      monochrome.SelectStockObject(BLACK_BRUSH);
      monochrome.SelectStockObject(BLACK_PEN);
      FPolygon filled(outline);
      filled.Render(&monochrome);
      monochrome.Shade(dc, RGB(0xC0, 0xC0, 0xC0), GRAY_BRUSH);
    }
    regions.AddRegion(region.release());
    return TRUE;
  }
  // The mask covers only the outline's part of the view: the same picture as a mask of the
  // whole view, at a fraction of the work.
  FRect area = outline.GetBounds();
  area.Inflate(1);
  FRect shown;
  if (!shown.SetToIntersection(area, context->GetPixelRect()).IsEmpty()) {
    const FPoint origin(EvenBelow(shown.left), EvenBelow(shown.top));
    FShadeBitmap mask(nullptr);
    mask.Create(shown.right - origin.x, shown.bottom - origin.y);
    FMonochromeDC monochrome(&mask, origin, TRUE);
    if (monochrome.GetSafeHdc()) {
      // A polygon drawn with a black pen and brush: the region's pixels (filled in logical
      // units, which the mask shares with the destination), then the outline's own.
      POINT device{0, 0};
      ::LPtoDP(dc->m_hAttribDC, &device, 1);
      region->OffsetRgn(-device.x, -device.y);
      ::FillRgn(monochrome.GetSafeHdc(), *region, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
      region->OffsetRgn(device);
      monochrome.SelectStockObject(BLACK_PEN);
      std::vector<POINT> closed(outline.GetPoints(), outline.GetPoints() + outline.GetCount());
      closed.push_back(closed.front());
      monochrome.Polyline(closed.data(), static_cast<int>(closed.size()));
      // Shading reads the mask from its first pixel and lays it at the destination's origin.
      monochrome.SetWindowOrg(0, 0);
      context->PushWindowOrigin(FPoint(-origin.x, -origin.y));
      monochrome.Shade(dc, RGB(0xC0, 0xC0, 0xC0), GRAY_BRUSH);
      context->PopWindowOrigin();
    }
  }
  regions.AddRegion(region.release());
  return TRUE;
}

FRegion* FDrawingFeature::MakeClipRegion(ROroContext* context) {
  if (!context || !context->GetDC() || !entity_) return new FRegion();
  FGridRect area = context->GetGridRect();
  const LONG width = context->GetWidth(TRUE);
  const double margin = width * context->GetScale().GetValue();
  area.Inflate(margin, margin);
  FRegionList regions;
  bool crosses = false;
  if (!ForEachPartInArea(
          entity_, area,
          [&](const FDrawingEntity* part) {
            FKeptOutline* kept = part == entity_ ? KeptOutline(context) : nullptr;
            if (kept && !HasCircle(part)) {
              regions.AddRegion(kept->CopyRegion(context->GetDC()));
              return;
            }
            AddEntityRegion(context, part, regions);
          },
          &crosses)) {
    return new FRegion();
  }
  if (regions.IsEmpty()) {
    ReportSystem("DrwFeat:MkeClipRgn:E001", StrJoin(StrDescribeMapContext(context), StrDescribeObject(this)));
    return new FRegion();
  }
  // One part's region is the union itself.
  FRegion* region = regions.GetCount() == 1 ? static_cast<FRegion*>(static_cast<CObject*>(regions.RemoveHead()))
                                            : new FRegion(regions, RGN_OR);
  if (crosses) {
    // Taken whole across the area's edge: the pixels of the area clip it.
    FRect pixels;
    pixels.SetNormalised(context->GetPixelRect());
    pixels.Inflate(width);
    const FRegion shown(pixels, context->GetDC());
    region->CombineRgn(region, &shown, RGN_AND);
  }
  return region;
}

int FDrawingFeature::DrawInnerShade(ROroContext* context, COLORREF colour, int bandWidth) {
  if (!context || !context->GetDC() || !entity_ || !layer_) return 0;
  FRegionList regions;
  // The whole entity's outline serves the band too.
  std::unique_ptr<FPolygon> made;
  const FPolygon* whole = nullptr;
  bool crosses = false;
  BOOL meets = TRUE;
  if (!ForEachPartInArea(
          entity_, context->GetGridRect(),
          [&](const FDrawingEntity* part) {
            if (part != entity_) {
              AddShadedRegion(context, part, regions);
              return;
            }
            FRegion* region = nullptr;
            if (FKeptOutline* kept = KeptOutline(context)) {
              whole = &kept->outline;
              if (kept->outline.GetCount() > 2) region = kept->CopyRegion(context->GetDC());
            } else {
              made = std::make_unique<FPolygon>(PixelOutline(context, entity_));
              whole = made.get();
            }
            meets = AddOutlineShade(context, *whole, regions, crosses ? TRUE : FALSE, region);
          },
          &crosses) ||
      !meets) {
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
  DrawBand(context, colour, penWidth, whole);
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
