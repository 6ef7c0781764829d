/*
 * Draws the document's stored map extent as a four-sided outline on the layer's window. The extent
 * is read afresh at each drawing, so the layer holds no copy that could go stale, and OnUpdateHint
 * asks for a redraw when the extent changes.
 */
#include "replay/frame_layer.h"

#include "geo/dec_line.h"
#include "geo/grid_rect.h"
#include "graphics/oro_context.h"
#include "map/map_document.h"
#include "messages/update_hints.h"

namespace {
constexpr COLORREF kFrameEdge = RGB(0, 0, 0);
constexpr DWORD kFrameRedraw = 3;
}  // namespace

FFrameLayer::FFrameLayer(ROroWindow* window) : ROroLayer(window, kLayerId, 0) {}

int FFrameLayer::DrawFeatures(ROroContext* context, const FRect&) {
  const ROroDocument* document = GetActiveMapDocument();
  if (!context || !document) return 0;
  const FGridRect& extent = document->GetMapExtent();
  // Without both ends there is no rectangle; the 0 returned says that nothing was drawn.
  if (!extent.HasBothEnds()) return 0;
  const FDecPoint first = extent.GetFirst();
  const FDecPoint second = extent.GetSecond();
  // The two stored ends are opposite corners, and the others mix their coordinates: (10, 50) and
  // (30, 20) give (30, 50) and (10, 20).
  const FDecPoint topRight(second.GetX(), first.GetY());
  const FDecPoint bottomLeft(first.GetX(), second.GetY());
  // Each push needs its PopPens, so no return may come between them.
  context->PushPens(kOutline, kFrameEdge, kFrameEdge, PS_SOLID, PS_SOLID, 1);
  for (const FDecLine& edge : {FDecLine(first, topRight), FDecLine(topRight, second), FDecLine(second, bottomLeft),
                               FDecLine(bottomLeft, first)})
    context->DrawLineWithPens(edge, FALSE, TRUE);
  context->PopPens();
  return 1;
}

DWORD FFrameLayer::OnUpdateHint(ROroContext*, LPARAM hint, CObject*) { return hint == kHintMapExtent ? kFrameRedraw : 0; }
