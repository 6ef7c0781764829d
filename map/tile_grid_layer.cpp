/*
 * Draws the chart's tiles as labelled frames and turns pointer messages into a selection of them.
 * A press starts a pick, moves build up the highlight, and the release turns the bounds of that
 * highlight into the selection, so the highlight is what the handlers hand to one another. The
 * flag picking_ tells a move whether to extend the highlight or replace it. Picking compares grid
 * rectangles, while drawing uses the pixel rectangles that ScaleFeature stored, so a feature must
 * be scaled before it can be drawn.
 */
#include "map/tile_grid_layer.h"

#include <cmath>

#include "charts/chart_tile_manager.h"
#include "charts/oro_tile.h"
#include "foundation/reporting.h"
#include "graphics/oro_context.h"
#include "graphics/rect_drawing.h"
#include "graphics/rect_text.h"
#include "map/map_describers.h"
#include "map/oro_window.h"
#include "map/string_ids.h"
#include "messages/object_describers.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/update_hints.h"
#include "platform/mfc/win_app.h"
#include "platform/win/pointer.h"
#include "platform/win/window.h"

namespace {

constexpr COLORREF kGridTileColour = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF kGridBrightColour = RGB(0xFF, 0xFF, 0xFF);
constexpr DWORD kGridTitleCentred = 16;
constexpr DWORD kGridFixedGroup = 0x10000000;
constexpr DWORD kGridRefreshPointer = 0x10;
constexpr DWORD kGridShowPointer = 0x20;
constexpr DWORD kGridRedrawSelections = 8;
constexpr LRESULT kGridPrepareAgain = 3;

// The square about the centre of the circle through the rectangle's corners.
FGridRect GridCircumscribedSquare(const FGridRect& rect) {
  // For a tile of 100000 by 100000 the radius is about 70711, so the square reaches some 20711
  // beyond each side of the tile.
  const double radius = std::hypot(rect.Width(), rect.Height()) / 2;
  return FGridRect(FDecPoint(rect.GetCentre()), radius);
}

}  // namespace

FGridFeature::FGridFeature(ROroLayer* layer, ROroTile* tile) : ROroFeature(layer, FGridPoint(), nullptr), tile_(tile) {
  SetName(StrJoin(GetName(), tile_ ? tile_->GetTileName() : CString()));
}

FGridRect FGridFeature::GetBounds() const {
  if (!tile_) {
    ReportLogic("GridFeat:GetBnds:E001", StrJoin(StrDescribeNull(), StrDescribeMapFeatureFields(*this)));
    return FGridRect();
  }
  return tile_->GetTileRect();
}

void FGridFeature::ScaleFeature(ROroContext* context, const FGridRect& area) {
  if (!tile_) {
    ReportLogic("GridFeat:ScaleFeat:E001", CString());
    return;
  }
  if (!context || !FGridRect::Intersects(tile_->GetTileRect(), area, TRUE)) {
    // A null context counts as out of view too. Clearing matters because the drawing methods take
    // an undefined pixel position as the sign to skip the feature, and a stale one would still be
    // drawn.
    ClearPixelGeometry();
    return;
  }
  const FRect pixels = context->GridRectToPixel(tile_->GetTileRect());
  SetPixelGeometry(pixels.Centre(), pixels);
}

void FGridFeature::DrawTile(ROroContext* context, BOOL bright) {
  CDC* dc = context ? context->GetDC() : nullptr;
  if (!tile_ || !dc) return;
  const COLORREF colour = bright ? kGridBrightColour : kGridTileColour;
  DrawRectFrame(pixelRect_, dc, colour, 1);
  DrawTextIn(pixelRect_, dc, tile_->GetTileName(), colour, static_cast<COLORREF>(-1), kGridTitleCentred, 0);
}

void FGridFeature::DrawInView(ROroContext* context, const FRect& pixels, BOOL bright) {
  if (pixelPosition_.IsUndefined()) return;
  FRect overlap;
  if (overlap.SetToIntersection(pixelRect_, pixels).IsEmpty()) return;
  DrawTile(context, bright);
}

void FGridFeature::Draw(ROroContext* context, const FRect& pixels) { DrawInView(context, pixels, FALSE); }

void FGridFeature::DrawSelected(ROroContext* context, const FRect& pixels) { DrawInView(context, pixels, TRUE); }

void FGridFeature::DrawHighlighted(ROroContext* context) {
  // There is no pixel area to compare with here, so being scaled into view is the whole condition.
  if (!pixelPosition_.IsUndefined()) DrawTile(context, TRUE);
}

FGridLayer::FGridLayer(ROroWindow* window) : ROroLayer(window, kLayerId, 0) {
  SetLayerFlags(GetLayerFlags() | kGridFixedGroup);
  BuildTileFeatures();
}

void FGridLayer::BuildTileFeatures() {
  // The old features go first because they point at tiles which this layer does not own.
  RemoveAllFeatures(TRUE);
  // A pick under way ends with the features it was built from. If the button is still down, the
  // next move starts a new one.
  picking_ = 0;
  FChartTileManager* tiles = GetTileManager();
  if (!tiles) return;
  for (ROroTile* tile : tiles->GetTiles()) InsertFeature(new FGridFeature(this, tile), FALSE);
}

BOOL FGridLayer::HandlesMouseMessage(UINT message) const {
  return (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) && !IsHidden(-1);
}

DWORD FGridLayer::OnPointerMove(ROroContext* context, const FPoint& pixel, BOOL leftDown, BOOL shiftDown) {
  if (IsHidden(-1)) return 0;
  if (leftDown) {
    if (!picking_) {
      // The press reached the layer as a move with the button down, so the pick is started here.
      // OnPointerDown takes its arguments by reference, hence the local copies.
      FPoint point = pixel;
      DWORD keys = MK_LBUTTON;
      OnPointerDown(context, point, keys, shiftDown);
    }
  } else {
    // A move without the button ends a pick whose release never arrived, and does not commit it.
    picking_ = 0;
  }
  ROroFeature* tile = GetFeatures().HitTestFlat(pixel);
  const BOOL changed = picking_ ? ExtendHighlight(tile) : SetHighlight(tile);
  GetHighlight().DrawHighlighted(context, FPoint(0, 0));
  return changed ? kGridShowPointer | kGridRefreshPointer : kGridRefreshPointer;
}

void FGridLayer::OnPointerDown(ROroContext* context, FPoint& pixel, DWORD& keyState, BOOL shiftDown) {
  (void)context, (void)pixel, (void)keyState;
  if (IsHidden(-1)) return;
  // Set before the Shift test, so a Shift press with nothing selected still starts a pick although
  // it posts no hint.
  picking_ = 1;
  if (shiftDown && GetSelection().IsEmpty()) return;
  if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
    main->PostMessage(WM_POST_UPDATE_HINT, static_cast<WPARAM>(kHintDialogClosed), GetId());
}

int FGridLayer::OnPointerUp(ROroContext* context, const FPoint& pixel, BOOL shiftDown, BOOL ctrlDown) {
  (void)context, (void)pixel, (void)ctrlDown;
  if (IsHidden(-1)) return 0;
  // CommitPick stands first in the condition, so the pick is committed even when there is no
  // window to notify.
  if (CommitPick(shiftDown) && GetWindow() && GetWindow()->GetSafeHwnd())
    GetWindow()->PostMessage(WM_MAP_REDRAW, 0, GetId());
  picking_ = 0;
  return 0;
}

BOOL FGridLayer::CommitPick(BOOL extend) {
  BOOL changed = FALSE;
  if (!extend && !GetSelection().IsEmpty()) {
    ClearSelection(nullptr);
    changed = TRUE;
  }
  // Read after the clearing above, so without extend the old tiles no longer count. This and the
  // band are copies, which the clearing further down cannot change.
  const FGridRect selected = GetSelection().GetBounds();
  FGridRect picked = selected;
  const FGridRect band = GetHighlight().GetBounds();
  if (picked.IsUndefined()) {
    picked = band;
  } else if (!band.IsUndefined()) {
    picked.Include(band);
  }
  if (!changed && !selected.IsUndefined() && !picked.IsUndefined() &&
      selected.ContainsRect(GridCircumscribedSquare(picked))) {
    return FALSE;
  }
  ClearSelection(nullptr);
  ClearTransients(TRUE);
  // A release over empty map ends here with the selection already emptied, and the caller then
  // asks for a redraw.
  if (picked.IsUndefined()) return TRUE;
  ForEachFeature(GetFeatures(), [&](ROroFeature* feature) {
    // The selection is empty here, so toggling appends.
    if (FGridRect::Intersects(feature->GetBounds(), picked, FALSE)) ToggleSelection(feature);
  });
  return TRUE;
}

DWORD FGridLayer::OnUpdateHint(ROroContext* context, LPARAM hint, CObject* data) {
  (void)context;
  if (hint == kHintChartChanged) {
    BuildTileFeatures();
    return kGridPrepareAgain;
  }
  // The data carries a layer id in place of an object, so it is compared as a number and must not
  // be dereferenced.
  if (hint == kHintDialogClosed && reinterpret_cast<INT_PTR>(data) == GetId()) {
    ClearSelection(nullptr);
    ClearTransients(TRUE);
    return kGridRedrawSelections;
  }
  return 0;
}
