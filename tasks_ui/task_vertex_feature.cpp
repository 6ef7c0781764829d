/*
 * Scales and draws task points in two ways, chosen by the context's filter at each call. With
 * "controls" left out, a point shows its zone outline and the label as the base class scaled it.
 * Otherwise ScaleFeature measures the label and stores a box as the pixel geometry, which drawing
 * and selection then paint, so scaling has to come first. The edit feature reuses the same zone
 * drawing but supplies its own zone through the virtual GetZone, without a lookup in the layer's
 * task.
 */
#include "tasks_ui/task_vertex_feature.h"

#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "foundation/ularge.h"
#include "graphics/oro_context.h"
#include "graphics/plus_context.h"
#include "graphics/rect_plus_drawing.h"
#include "graphics/rect_text.h"
#include "map/drawing_feature.h"
#include "map/oro_feature.h"
#include "map/symbol_feature.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_object_classes.h"
#include "tasks/task.h"
#include "tasks/task_control.h"
#include "tasks/task_entry.h"
#include "tasks_ui/task_layer.h"

namespace {

// Table entries: margins, corner radius, character spacing.
enum { kHorizontalMargin, kVerticalMargin, kCornerRadius, kSpacing };
constexpr DWORD kStyleWidths = 0x400;
// Context flags under which a label is drawn in a box of its own (green, rounded, highlighted).
constexpr DWORD kBoxedLabel = 0x200 | 4 | kContextHighlighted;

bool IsOutput(const ROroContext* context) { return context->HasGraphicsFlags(kPlusZoom); }

// True when the filter leaves "controls" out. Scaling, drawing and selection each branch on this,
// so the same filter must hold for all three, or a box would be drawn over geometry made for a
// plain label.
bool ShowsZones(const ROroContext* context) { return context->OmitsLabelField("controls"); }

void DrawBox(ROroContext* context, const FRect& rect, COLORREF fill, COLORREF pen, LONG radius) {
  CDC* dc = context->GetDC();
  CBrush brush(fill);
  CPen outline(PS_SOLID, 1, pen);
  CBrush* oldBrush = dc->SelectObject(&brush);
  CPen* oldPen = dc->SelectObject(&outline);
  // RoundRect takes the width and height of the corner ellipse, not its radius: a radius of 2 asks
  // for a 4 by 4 ellipse.
  dc->RoundRect(&rect, POINT{2 * radius, 2 * radius});
  // The old pen and brush go back before the local ones are destroyed, as a GDI object must not be
  // deleted while it is selected.
  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);
}

// A dark ring one pixel round the label: the task's pale yellow text reads on any backdrop.
void DrawLabelHalo(ROroContext* context, const FLabelFeature* label) {
  const FRect& rect = label->GetPixelRect();
  if (rect.IsUndefined() || (context->GetFlags() & kBoxedLabel)) return;
  FPlusContext& plus = context->GetPlusContext();
  plus.PushThirdColour(context->GetSecondColour());
  plus.PushFourthColour(COLORREF(-1));
  // The same text is drawn eight times, once per neighbouring pixel; the caller then paints the
  // label over the middle, leaving only the rim.
  for (const FPoint offset : {FPoint(-1, -1), FPoint(0, -1), FPoint(1, -1), FPoint(-1, 0), FPoint(1, 0), FPoint(-1, 1),
                              FPoint(0, 1), FPoint(1, 1)}) {
    FRect ring = rect;
    ring.OffsetBy(offset);
    DrawTextWithContext(ring, context->GetDC(), label->GetLabelText(), &plus, 0);
  }
  plus.PopFourthColour();
  plus.PopThirdColour();
}

}  // namespace

FTaskVertexFeature::FTaskVertexFeature(ROroLayer* layer, const FWaypoint& waypoint, int entryIndex)
    : FWaypointFeature(layer, waypoint), entryIndex_(entryIndex) {}

// The scale step picks a group and the index a value in it: the group (10,3,2,2) gives margins 10
// and 3, radius 2 and spacing 2. For output the radius is tripled, here to 6, and the other values
// go through the zoom.
LONG FTaskVertexFeature::BoxValue(const ROroContext* context, int index) const {
  const LONG value = context->GetScaledValue(kBoxSizes, index);
  if (!IsOutput(context)) return value;
  return index == kCornerRadius ? value * 3 : FULarge::FromText("(5,2)").Zoom(value);
}

void FTaskVertexFeature::ScaleFeature(ROroContext* context, const FGridRect& area) {
  if (!GetLabel()) return ReportLogic("TskVtxFeat:SclFeat:E001A", CString());
  if (!context) return ReportLogic("TskVtxFeat:SclFeat:E001B", CString());
  if (!context->GetDC()) return ReportLogic("TskVtxFeat:SclFeat:E001C", CString());
  if (ShowsZones(context)) return FWaypointFeature::ScaleFeature(context, area);
  FWaypointFeature::ScaleFeature(context, area);
  const LONG h = BoxValue(context, kHorizontalMargin);
  const LONG v = BoxValue(context, kVerticalMargin);
  CDC* dc = context->GetDC();
  // Extra spacing widens the text, so it is set before measuring and must match what DrawFeature
  // sets, or the label would not fit its box.
  const int oldSpacing = dc->SetTextCharacterExtra(static_cast<int>(BoxValue(context, kSpacing)));
  const SIZE extent = dc->GetTextExtent(GetLabel()->GetLabelText().GetString());
  dc->SetTextCharacterExtra(oldSpacing);
  const FPoint at = context->GridToPixel(GetWaypoint().GetGridPoint());
  // A text of 40 by 12 pixels with margins 10 and 3 gives a box of 60 by 18, centred on the
  // waypoint's pixel.
  FRect box(0, 0, extent.cx + 2 * h, extent.cy + 2 * v);
  box.CentreOn(at);
  SetPixelGeometry(at, box);
}

FTaskControl* FTaskVertexFeature::GetZone() const {
  const auto* layer = dynamic_cast<const FTaskLayer*>(GetLayer());
  const FTask* task = layer ? layer->GetTask() : nullptr;
  return task ? task->GetZone(entryIndex_) : nullptr;
}

void FTaskVertexFeature::DrawZone(ROroContext* context) {
  FTaskControl* zone = GetZone();
  if (!context || !zone) return;
  // The outline is drawn through a short-lived feature wrapped round the zone. GetZone is virtual,
  // so the edit feature gets its own zone drawn here.
  FDrawingFeature lines(GetLayer(), zone);
  lines.DrawLines(context, nullptr);
}

void FTaskVertexFeature::DrawFeature(ROroContext* context, const FRect& pixels) {
  if (!GetLabel()) return ReportLogic("TskVtxFeat:DrwFeat:E001A", CString());
  if (!context) return ReportLogic("TskVtxFeat:DrwFeat:E001B", CString());
  if (ShowsZones(context)) {
    DrawZone(context);
    if (context->GetDC()) DrawLabelHalo(context, GetLabel());
    GetLabel()->Draw(context, pixels);
    return;
  }
  if (!context->GetDC() || GetPixelRect().IsUndefined()) return;
  CDC* dc = context->GetDC();
  const int oldSpacing = dc->SetTextCharacterExtra(static_cast<int>(BoxValue(context, kSpacing)));
  DrawBox(context, GetPixelRect(), context->GetColour(), context->GetSecondColour(), BoxValue(context, kCornerRadius));
  DrawTextIn(GetPixelRect(), dc, GetLabel()->GetLabelText(), context->GetSecondColour(), COLORREF(-1), kSideCentre, 0);
  dc->SetTextCharacterExtra(oldSpacing);
}

void FTaskVertexFeature::DrawSelection(ROroContext* context, const FRect& pixels) {
  if (!GetLabel()) return ReportLogic("TskVtxFeat:DrwSeln:E001A", CString());
  if (!context) return ReportLogic("TskVtxFeat:DrwSeln:E001B", CString());
  if (ShowsZones(context)) {
    DrawZone(context);
    GetLabel()->DrawSelected(context, pixels);
    return;
  }
  if (!context->GetDC() || GetPixelRect().IsUndefined()) return;
  // Selection swaps the colours: the second colour fills the box, while outline and text take the
  // fill colour.
  DrawBox(context, GetPixelRect(), context->GetSecondColour(), context->GetFillColour(), 1);
  DrawTextIn(GetPixelRect(), context->GetDC(), GetLabel()->GetLabelText(), context->GetFillColour(), COLORREF(-1),
             kSideCentre, 0);
}

void FTaskVertexFeature::DrawHighlight(ROroContext* context) {
  if (!GetLabel()) return ReportLogic("TskVtxFeat:DrwHlte:E001A", CString());
  if (!context) return ReportLogic("TskVtxFeat:DrwHlte:E001B", CString());
  DrawSelection(context, context->GetPixelRect());
}

namespace {

// A null zone, a zone without an owner entry and a negative index all give 0.
int ZoneIndex(const FTaskControl* zone) {
  const FTaskEntry* entry = zone ? zone->GetOwnerEntry() : nullptr;
  const int index = entry ? entry->GetIndex() : 0;
  return index < 0 ? 0 : index;
}

}  // namespace

FVertexEditFeature::FVertexEditFeature(ROroLayer* layer, FTaskControl* zone)
    : FTaskVertexFeature(layer, FWaypoint(), ZoneIndex(zone)), zone_(zone) {}

void FVertexEditFeature::DrawFeature(ROroContext* context, const FRect& pixels) {
  (void)pixels;
  if (!context) return;
  context->PushColours(context->GetSecondColour(), context->GetFillColour(), context->GetThirdColour(),
                       context->GetFillColour());
  // The wider pair of the style table, as the layer's style takes it under this flag.
  context->PushModifiedFlags(kStyleWidths, 0);
  context->PushWidths(3, 9);
  DrawZone(context);
  // The pops undo the pushes in reverse order, so the shared context is handed back as it was
  // found.
  context->PopWidths();
  context->PopFlags();
  context->PopColours();
}
