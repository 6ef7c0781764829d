// The master view: the main map window in the view's client area and the update hints.
#include "shell/master_view.h"

#include "charts/chart.h"
#include "geo/geo_point.h"
#include "geo/oro_transform.h"
#include "map/map_document.h"
#include "messages/private_messages.h"
#include "messages/update_hints.h"
#include "platform/gdi/cdc.h"
#include "platform/win/window_messages.h"
#include "shell/flight_status_bar.h"
#include "shell/main_frame.h"
#include "shell/shell_document.h"
#include "shell/tool_bar.h"
#include "shell/tool_manager.h"

IMPLEMENT_DYNCREATE(FMasterView)

namespace {

constexpr LONG kFlightLayerId = 9346;
constexpr int kReplayProcess = 3;
// Share of the view's width and height that following the replay fills with track.
constexpr double kFollowShare = 0.9;
// The share of the flights' width (height) left free on each side of a fitted view.
constexpr double kFitMargin = 0.05;

// The current flight's position at the replay time; undefined without one.
FGridPoint GetReplayPosition() {
  const FShellDocument* document = GetShellDocument();
  return document ? document->GetReplayPosition() : FGridPoint();
}

LONG ObjectId(const CObject* object) { return static_cast<LONG>(reinterpret_cast<INT_PTR>(object)); }

}  // namespace

FMasterView::FMasterView() { viewKind_ = kViewId; }

FMasterView::~FMasterView() = default;

void FMasterView::OnInitialUpdate() {
  RECT client{};
  GetClientRect(&client);
  mapWindow_.Create(client, this);
}

void FMasterView::OnDraw(CDC*) {
  if (mapWindow_.m_hWnd) mapWindow_.Invalidate(TRUE);
}

BOOL FMasterView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_SIZE: {
      const BOOL handled = FSkorvelanView::OnWndMsg(message, wParam, lParam, result);
      if (mapWindow_.m_hWnd) {
        // A pane docked or closed beside a fitted view fits it again into the room left; a
        // map left no room keeps the view fitted for when the room comes back.
        const BOOL refit = ShowsFittedExtent();
        RECT client{};
        GetClientRect(&client);
        mapWindow_.OnSizeChanged(FRect(client));
        const ROroTransform* transform = mapWindow_.GetMapTransform();
        if (refit && transform && transform->GetPixelRect().IsEmpty()) fittedView_ = mapWindow_.GetViewGridRect();
        else if (refit) FitView(TRUE);
      }
      return handled;
    }
    case WM_MAP_EXTENT_CHANGED:
      if (ROroDocument* document = GetActiveMapDocument())
        document->SetMapExtent(mapWindow_.GetViewGridRect(), mapWindow_.GetMetresPerPixel());
      *result = 0;
      return TRUE;
    case WM_QUERY_FRAME_KIND:
      *result = 1;
      return TRUE;
    case WM_GET_MAP_WINDOW:
      *result = reinterpret_cast<LRESULT>(static_cast<ROroWindow*>(&mapWindow_));
      return TRUE;
    default:
      return FSkorvelanView::OnWndMsg(message, wParam, lParam, result);
  }
}

// --- Update hints.

void FMasterView::Notify(LPARAM hint, CObject* hintObject, BOOL redrawAtOnce) {
  mapWindow_.NotifyLayers(hint, hintObject, redrawAtOnce);
}

void FMasterView::OnUpdate(CView*, LPARAM hint, CObject* hintObject) {
  const ROroDocument* document = GetActiveMapDocument();
  const FChart* chart = document ? document->GetCurrentChart() : nullptr;
  switch (hint & 0xFFFF) {
    case kHintPointerGone:
      if (FMainFrame* frame = GetMainFrame())
        if (auto* statusBar = dynamic_cast<FFlightStatusBar*>(frame->GetStatusBar())) statusBar->ClearPosition();
      mapWindow_.MouseLost(0);
      break;
    case kHintChartChanged:
      mapWindow_.ResetLayers();
      // Nothing of a new chart is on the screen to keep until its first picture: a quick one
      // would be drawn again in full at once after it, and with a national waypoint table its
      // labels make the quick drawing as slow as the full one.
      if (chart) FitChart(*chart, ROroWindow::kRedrawFull);
      break;
    case kHintShowExtent:
      if (document) mapWindow_.ZoomRect(document->GetExtentToShow(), ObjectId(hintObject));
      break;
    case kHintDialogClosed: case kHintLayerReloaded: case kHintZoneShown: case kHintLayerShading:
    case kHintLayerFilter: case kHintLayerStyle: case kHintLabelPlaced: case kHintLabelMoved:
    case kHintSelectEntity: case kHintToolEnded: case kHintChangeNotice: case kHintFlightsChanged:
    case kHintPerformanceChanged: case kHintThermalsGone: case kHintAnalysisShown: case kHintAirspaceReverted:
    case kHintFixPointed: case kHintTrackSelection: case kHintResultPointed: case kHintResultChosen:
    case kHintSelectForProcess: case kHintMarkLabel: case kHintWaypointsChanged: case kHintTaskEdited:
      Notify(hint, hintObject, TRUE);
      break;
    case kHintZoom:
      ZoomBySubCode(ObjectId(hintObject));
      break;
    case kHintOfferFix:
      mapWindow_.OfferFixToLayers(dynamic_cast<const FObject*>(hintObject));
      break;
    case kHintOfferObject:
      mapWindow_.OfferObjectToLayers(dynamic_cast<const FObject*>(hintObject));
      break;
    case kHintOfferRecord:
      // The waypoint browser's record number, not an object.
      mapWindow_.OfferRecordToLayers(ObjectId(hintObject));
      break;
    case kHintLayerShown:
      mapWindow_.RedrawLayer(ObjectId(hintObject));
      break;
    case kHintLayerColour: case kHintLayerLine:
      Notify(hint, hintObject, TRUE);
      mapWindow_.RedrawLayer(ObjectId(hintObject));
      break;
    case kHintLayerEmphasis:
      mapWindow_.StepEmphasis();
      break;
    case kHintRedraw:
      mapWindow_.RedrawPaint(0);
      break;
    case kHintFeaturesGone:
      Notify(hint, hintObject, TRUE);
      mapWindow_.ResetView();
      if (mapWindow_.m_hWnd) mapWindow_.Invalidate(TRUE);
      break;
    case kHintFlightOpened: case kHintTaskChanged:
      ShowDocumentExtent(hint, hintObject);
      break;
    case kHintReplayBegun: {
      ClearFlightIndexRange();
      const FGridPoint position = GetReplayPosition();
      if (!mapWindow_.GetViewGridRect().Contains(position)) {
        FollowForward();
      } else {
        mapWindow_.RedrawPaint(0);
      }
      break;
    }
    case kHintReplayStepped:
      OnStepForward();
      break;
    case kHintReplaySteppedBack:
      OnStepBackward();
      break;
    case kHintReplayStopped:
      ClearFlightIndexRange();
      mapWindow_.RedrawPaint(0);
      break;
    case kHintCopyMap:
      mapWindow_.CopyMapToClipboard();
      break;
    default:  // 1, 6, 11, 13, 14, 27, 28, 50-54 and above 55 change nothing on the map
      break;
  }
  if (hint != kHintPointerGone) RefreshToolBar();
}

void FMasterView::RefreshToolBar() const {
  FMainFrame* frame = GetMainFrame();
  if (auto* toolBar = dynamic_cast<FToolBar*>(frame ? frame->GetToolBar() : nullptr)) toolBar->RefreshBoxes();
}

void FMasterView::FitDocumentExtent(const FGridRect& extent, BOOL redraw) {
  fitted_ = extent;
  // A margin round the flights, so that none of the track lies on the window's edge.
  if (!extent.IsUndefined()) fitted_.Inflate(kFitMargin * extent.Width(), kFitMargin * extent.Height());
  FitView(redraw);
}

void FMasterView::FitChart(const FChart& chart, DWORD quality) {
  fitted_ = chart.GetGridRect();
  // The base's fit: a chart without a rectangle shows nothing, and is no logic error.
  mapWindow_.ROroWindow::SetInitialRect(fitted_, FALSE, TRUE);
  fittedView_ = fitted_.IsUndefined() || fitted_.IsEmpty() ? FGridRect() : mapWindow_.GetViewGridRect();
  if (mapWindow_.GetMapTransform()) mapWindow_.RedrawPaint(0x502 | quality);
}

void FMasterView::FitView(BOOL redraw) {
  mapWindow_.SetInitialRect(fitted_, redraw);
  fittedView_ = mapWindow_.GetViewGridRect();
}

BOOL FMasterView::ShowsFittedExtent() const {
  if (fitted_.IsUndefined() || fittedView_.IsUndefined() || !mapWindow_.GetMapTransform()) return FALSE;
  const FGridRect view = mapWindow_.GetViewGridRect();
  return view.Left() == fittedView_.Left() && view.Top() == fittedView_.Top() && view.Right() == fittedView_.Right() &&
         view.Bottom() == fittedView_.Bottom();
}

void FMasterView::ShowDocumentExtent(LPARAM hint, CObject* hintObject) {
  const FGridRect extent = GetDocumentExtent();
  if (!extent.IsUndefined() && !extent.IsEmpty()) FitDocumentExtent(extent, FALSE);
  Notify(hint, hintObject, FALSE);
  if (mapWindow_.m_hWnd) mapWindow_.Invalidate(TRUE);
}

FGridPoint FMasterView::GetZoomPoint() const {
  const FShellDocument* document = GetShellDocument();
  const FProcessManager* processes = document ? document->GetProcessManager() : nullptr;
  if (!processes || processes->GetProcessKind() != kReplayProcess) return FGridPoint();
  return GetReplayPosition();
}

void FMasterView::ZoomBySubCode(LONG subCode) {
  const ROroDocument* document = GetActiveMapDocument();
  switch (subCode) {
    case 2:
    case 18:
      mapWindow_.ZoomOutAbout(GetZoomPoint(), subCode);
      break;
    case 4:
      mapWindow_.ZoomPoint(FGridPoint(), 16, 0);
      break;
    case 8:
      FitDocumentExtent(GetDocumentExtent(), TRUE);
      break;
    case 32:
      if (const FChart* chart = document ? document->GetCurrentChart() : nullptr) FitChart(*chart, 0);
      break;
    case 64:
      mapWindow_.ZoomPoint(FGridPoint(), 16, 2);
      break;
    default:
      mapWindow_.ZoomInAbout(GetZoomPoint(), subCode);
      break;
  }
}

// --- Following the replay.

void FMasterView::ClearFlightIndexRange() {
  if (ROroLayer* flight = mapWindow_.FindLayerById(kFlightLayerId)) flight->SetIndexRange(nullptr);
}

void FMasterView::Follow(BOOL forward) {
  const FGridRect view = mapWindow_.GetViewGridRect();
  const FShellDocument* document = GetShellDocument();
  if (view.IsUndefined() || !document) return;
  const FGridRect shown = document->GetReplayStretch(forward, kFollowShare * view.Width(), kFollowShare * view.Height());
  if (shown.IsUndefined()) return;
  mapWindow_.MoveToPoint(shown.GetCentre(), ROroWindow::kRedrawFull);
}

void FMasterView::FollowForward() { Follow(TRUE); }

void FMasterView::FollowBackward() { Follow(FALSE); }

void FMasterView::OnStep(BOOL forward, LPARAM hint) {
  ClearFlightIndexRange();
  const FGridPoint position = GetReplayPosition();
  if (position.IsUndefined()) return;
  if (!mapWindow_.GetViewGridRect().Contains(position)) {
    Follow(forward);
  } else {
    Notify(hint, nullptr, TRUE);
  }
}

void FMasterView::OnStepForward() { OnStep(TRUE, 38); }

void FMasterView::OnStepBackward() { OnStep(FALSE, 39); }
