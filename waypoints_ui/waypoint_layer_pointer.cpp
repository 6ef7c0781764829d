// The waypoint layer under the pointer: the Inspect tool's highlight and inspection, picking and
// circling waypoints for the collect dialog, placing temporary waypoints, and highlighting the
// waypoint the task-building tool would add and adding it on a click. The layer posts to other
// windows and only asks the collect dialog for its toggles, so no window is waited on while the
// map holds the layer's lock; the new-task dialog, in the same thread, is called directly.
#include <functional>
#include <memory>
#include <new>

#include "charts/chart.h"
#include "foundation/reporting.h"
#include "graphics/oro_context.h"
#include "graphics/symbol_image.h"
#include "map/map_describers.h"
#include "map/map_document.h"
#include "map/measure_drawing.h"
#include "map/oro_window.h"
#include "map/posted_feature.h"
#include "map/symbol_feature.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/update_hints.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "platform/win/keyboard.h"
#include "platform/win/message_box.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_messages.h"
#include "shell/shell_document.h"
#include "shell/tool_manager.h"
#include "storage/storage_describers.h"
#include "ui/box_report_sink.h"
#include "waypoints/string_ids.h"
#include "waypoints_ui/task_builder.h"
#include "waypoints_ui/waypoint_document.h"
#include "waypoints_ui/waypoint_layer.h"
#include "waypoints_ui/waypoint_layer_flags.h"
#include "waypoints_ui/waypoint_map_feature.h"
#include "waypoints_ui/waypoint_node_feature.h"
#include "waypoints/waypoints.h"
#include "waypoints/waypoints_describers.h"

namespace {

// Redraw bits of a pointer move: the overlay changed and is to be shown; something was drawn
// into it that is to be erased afterwards.
constexpr DWORD kOverlayChanged = 0x20;
constexpr DWORD kOverlayDrawn = 0x10;
// The measuring drawing of the collect circle: stretching, circle only.
constexpr DWORD kCircleDrawing = 0x20004;

FToolManager* WaypointTools() {
  const ROroDocument* document = GetActiveMapDocument();
  return document ? document->GetToolManager() : nullptr;
}

// Without a map document the answer is kToolNone, so callers can compare kinds without a null
// test.
int WaypointToolKind() {
  const FToolManager* tools = WaypointTools();
  return tools ? tools->GetToolKind() : FToolManager::kToolNone;
}

// The tool works on the layer.
bool ToolOnLayer(int kind) {
  // The kind alone is not enough, as the same tool can be set to work on another layer. The
  // Inspect tool is the exception: its callers test the kind and then IsActive.
  const FToolManager* tools = WaypointTools();
  return tools && tools->GetToolKind() == kind && tools->GetToolLayer() == FWaypointLayer::kLayerId;
}

// The vertices tool by itself does not mean a task is being built; the running process must be a
// task definition too.
bool TaskBuilding() {
  const FShellDocument* document = GetShellDocument();
  const FProcessManager* processes = document ? document->GetProcessManager() : nullptr;
  return ToolOnLayer(FToolManager::kToolTaskVertices) && processes &&
         processes->GetProcessKind() == FProcessManager::kProcessTaskDefinition;
}

// The new-task dialog while it is the running activity; null otherwise.
FTaskBuilder* TaskDialog() { return TaskBuilding() ? FTaskBuilder::FindOpen() : nullptr; }

// No feature gives a default waypoint, which is also what the task dialog is handed when nothing
// is pending.
FWaypoint WaypointOf(const ROroFeature* feature) { return feature ? feature->GetWaypoint() : FWaypoint(); }

// Null is answered with false, so a HitTest result can be passed in untested.
bool IsTemporaryFeature(const ROroFeature* feature) {
  const FWaypointDocument* document = GetWaypointDocument();
  const FWaypoints* table = document ? document->GetChartWaypoints() : nullptr;
  return feature && table && table->IsTemporary(feature->GetWaypoint());
}

void PostHintToMainFrame(WPARAM hint, LPARAM data) {
  if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd()) main->PostMessage(WM_POST_UPDATE_HINT, hint, data);
}

FPoint Negated(const FPoint& point) { return FPoint(-point.x, -point.y); }

// The font and style pushed for the life of the object.
class LayerLook {
 public:
  LayerLook(FWaypointLayer* layer, ROroContext* context) : layer_(layer), context_(context) {
    context_->PushFont(layer_->FindFont(context_));
    layer_->PushStyle(context_);
  }
  // Covers the early returns of the pointer methods too, and pops in the reverse order of the
  // pushes so that the context's stacks end as they began.
  ~LayerLook() {
    layer_->PopStyle(context_);
    context_->PopFont();
  }
  LayerLook(const LayerLook&) = delete;
  LayerLook& operator=(const LayerLook&) = delete;

 private:
  FWaypointLayer* layer_;
  ROroContext* context_;
};

}  // namespace

BOOL FWaypointLayer::HandlesMouseMessage(UINT message) const {
  if (message == WM_MOUSEMOVE || message == WM_LBUTTONUP) return !IsHidden(-1);
  // Hidden or not, the press is taken for the Collect tool: OnPointerDown uses it on a hidden
  // layer to drop the transient feature.
  if (message == WM_LBUTTONDOWN) return ToolOnLayer(FToolManager::kToolCollect);
  return FALSE;
}

ROroFeature* FWaypointLayer::HitTest(const ROroContext* context, const FPoint& pixel) const {
  if (!context) return nullptr;
  const FPoint origin = GetChartOrigin(context);
  if (origin.IsUndefined()) return nullptr;
  // Brings the view pixel into the features' own coordinates: with the chart origin at (300, 200),
  // pixel (310, 220) becomes (10, 20).
  const FPoint relative(pixel.x - origin.x, pixel.y - origin.y);
  const double scale = context->GetMetresPerPixelX();
  // Handed on from node to node, starting at -1 for nothing found, so that a later node is
  // measured against the best so far. That is why a later hit may simply replace the result.
  LONG best = -1;
  ROroFeature* result = nullptr;
  ForEachFeature(GetFeatures(), [&](ROroFeature* feature) {
    // A node left unscaled out of view keeps the pixels of another scale: nothing of it is here.
    auto* node = dynamic_cast<FWaypointNodeFeature*>(feature);
    if (node && node->GetNodeScale() != scale) return;
    ROroFeature* hit = node ? node->HitWaypoint(best, relative) : feature->HitTestTree(best, relative);
    if (hit) result = hit;
  });
  return result;
}

CWnd* FWaypointLayer::GetCollectDialog() const {
  const FToolManager* tools = WaypointTools();
  if (!tools || !ToolOnLayer(FToolManager::kToolCollect)) return nullptr;
  CWnd* dialog = tools->GetToolWindow();
  return dialog && dialog->GetSafeHwnd() ? dialog : nullptr;
}

// The button state matters for the circle toggle alone, and picking wins if both toggles are on.
// OnPointerDown passes FALSE and OnPointerUp TRUE, whatever the button's state at that moment.
int FWaypointLayer::GetCollectMode(BOOL leftDown) const {
  if (IsHidden(-1)) return kCollectNone;
  CWnd* dialog = GetCollectDialog();
  if (!dialog) return kCollectNone;
  if (dialog->SendMessage(WM_QUERY_TOGGLE_BUTTON, 0, kPickButton)) return kCollectPick;
  if (dialog->SendMessage(WM_QUERY_TOGGLE_BUTTON, 0, kCircleButton))
    return leftDown ? kCollectCircleDragging : kCollectCircle;
  return kCollectNone;
}

// The list goes by address, not as a copy, so it must outlive the call, and the dialog reads it as
// it stands when the message is handled. Callers pass the layer's highlight or selection, not a
// local list.
void FWaypointLayer::PostToCollectDialog(UINT message, const FFeatureList& list) const {
  if (CWnd* dialog = GetCollectDialog())
    dialog->PostMessage(message, static_cast<WPARAM>(kLayerId), reinterpret_cast<LPARAM>(&list));
}

bool FWaypointLayer::DrawHighlightList(ROroContext* context) const {
  // The negated origin shifts chart-relative pixels to the view, as in DrawSelection.
  return GetHighlight().DrawHighlighted(context, Negated(GetChartOrigin(context))) != 0;
}

DWORD FWaypointLayer::OnPointerMove(ROroContext* context, const FPoint& pixel, BOOL leftDown, BOOL shiftDown) {
  (void)shiftDown;
  if (!context || IsHidden(-1) || !GetCurrentChart()) return 0;
  const LayerLook look(this, context);
  if (WaypointToolKind() == FToolManager::kToolInspect) {
    if (!IsActive(-1)) return 0;
    const BOOL changed = SetHighlight(HitTest(context, pixel));
    // Drawn on each move, even when the highlight is the same, because the overlay is erased after
    // every drawing.
    const bool drawn = DrawHighlightList(context);
    SetHitFeature(nullptr);
    // Moving onto a waypoint gives 0x30, staying on it 0x10, and leaving it for bare map 0x20: the
    // overlay must be shown once more, now without the highlight.
    return (changed ? kOverlayChanged : 0) | (drawn ? kOverlayDrawn : 0);
  }
  if (ToolOnLayer(FToolManager::kToolCollect)) return MoveCollect(context, pixel, leftDown);
  if (ToolOnLayer(FToolManager::kToolTemporaryWaypoint)) return MoveTemporary(context, pixel);
  if (TaskBuilding()) return MoveTaskBuilding(context, pixel);
  SetHitFeature(nullptr);
  return 0;
}

DWORD FWaypointLayer::MoveCollect(ROroContext* context, const FPoint& pixel, BOOL leftDown) {
  DWORD result = 0;
  switch (GetCollectMode(leftDown)) {
    case kCollectPick: {
      ROroFeature* hit = HitTest(context, pixel);
      // A waypoint just clicked is the hit feature and is not highlighted again while the pointer
      // rests on it. Moving to bare map or to another waypoint that can be collected forgets it,
      // so coming back highlights it anew. Temporary waypoints are not offered for collection.
      if (hit && (IsHitFeature(hit) || IsTemporaryFeature(hit))) {
        hit = nullptr;
      } else {
        SetHitFeature(nullptr);
      }
      if (SetHighlight(hit)) result |= kOverlayChanged;
      PostToCollectDialog(WM_LAYER_HIGHLIGHTS, GetHighlight());
      break;
    }
    case kCollectCircle:
      // The first move makes the ring at the pointer and later moves shift that same ring.
      if (ROroFeature* transient = GetTransientFeature()) {
        if (transient->MoveToPixel(context, pixel)) result |= kOverlayChanged;
      } else if (FSymbolFeature* ring = FSymbolFeature::WithSymbolId(this, context->PixelToGrid(pixel),
                                                                      PWaypointFeature::kImageCollectRing)) {
        ring->ScaleFeature(context, context->GetGridRect());
        SetTransientFeature(ring);
        result |= kOverlayChanged;
      }
      break;
    case kCollectCircleDragging:
      result |= StretchTransform(context, pixel);
      break;
    default:
      break;
  }
  bool drawn = false;
  // The ring or circle is drawn whether or not it moved, and before the highlights, which
  // therefore lie on top.
  if (ROroFeature* transient = GetTransientFeature()) {
    context->PushColours(context->GetFillColour(), context->GetSecondColour(), RGB(0, 0, 0), RGB(255, 255, 255));
    context->PushWidths(2, 6);
    context->PushAlphas(255, 108);
    context->PushStyles(1, 0);
    transient->Draw(context, context->GetPixelRect());
    context->PopStyles();
    context->PopAlphas();
    context->PopWidths();
    context->PopColours();
    drawn = true;
  }
  // The call stands first on purpose: with drawn in front, a true value would skip it and the
  // highlights would be missing.
  drawn = DrawHighlightList(context) || drawn;
  return result | (drawn ? kOverlayDrawn : 0);
}

DWORD FWaypointLayer::MoveTemporary(ROroContext* context, const FPoint& pixel) {
  DWORD result = 0;
  ROroFeature* transient = GetTransientFeature();
  if (!transient) {
    const FGridPoint point = context->PixelToGrid(pixel);
    const FChart* chart = GetCurrentChart();
    // This waypoint lives just in the feature that follows the pointer; the table gets its own at
    // the click, in GenerateTemporary.
    const FWaypoint provisional(chart ? chart->GridToGeo(point) : FGeoPoint(), point, CString(), StrLoad(kIdsTranWord));
    transient = new (std::nothrow) PWaypointFeature(this, provisional, "T");
    if (!transient) {
      ReportMemory("WptLyr:nMseMve:E001", StrJoin(StrDescribeWaypoint(provisional), StrDescribeMapLayerFields(*this)));
      return 0;
    }
    // Scaled for this view before it becomes the transient feature, so that the move and the
    // drawing below have its pixels to work with.
    transient->ScaleFeature(context, context->GetGridRect());
    SetTransientFeature(transient);
    result |= kOverlayChanged;
  }
  if (transient->MoveToPixel(context, pixel)) result |= kOverlayChanged;
  transient->DrawHighlighted(context);
  return result | kOverlayDrawn;
}

// The result tells whether an image was put in front and must be handed to PopTaskProfile, which
// takes one off only then.
bool FWaypointLayer::PushTaskProfile(ROroContext* context) {
  const ROroDocument* document = GetActiveMapDocument();
  const auto colour = [document](LONG id) { return document ? document->LookupColour(id).GetRGB() : kNoColour; };
  context->PushColours(colour(11), colour(12), colour(13), colour(14));
  if (!spareTaskImage_ && spareTaskMaker_) {
    // The maker runs at most once: it is moved to a local and the member emptied before the call,
    // as a moved-from function need not be empty. If it yields null, no second try is made and the
    // highlight goes without the image.
    const std::function<std::unique_ptr<FSymbolImage>()> maker = std::move(spareTaskMaker_);
    spareTaskMaker_ = nullptr;
    spareTaskImage_ = maker();
  }
  if (!spareTaskImage_) return false;
  // The layer's image list holds the image while it is pushed, and spareTaskImage_ is null until
  // PopTaskProfile takes it back.
  PrependImage(spareTaskImage_.release());
  return true;
}

void FWaypointLayer::PopTaskProfile(ROroContext* context, bool imagePushed) {
  // The colours were pushed with or without an image, so they come off in both cases.
  context->PopColours();
  if (!imagePushed) return;
  FSymbolImage* head = PopImage();
  if (head && head->GetId() != kImageTaskHighlight) ReportLogic("WptLyr:PopTskPrfl:E001", head->Describe());
  spareTaskImage_.reset(head);
}

DWORD FWaypointLayer::MoveTaskBuilding(ROroContext* context, const FPoint& pixel) {
  ROroFeature* hit = HitTest(context, pixel);
  // The waypoint added by the last click stays quiet until the pointer leaves it: no highlight is
  // drawn and the dialog's pending waypoint is left alone.
  if (hit && IsHitFeature(hit)) return 0;
  SetHitFeature(nullptr);
  const BOOL changed = SetHighlight(hit);
  // Just the drawing needs the task colours and image, so they are taken off again before the
  // dialog is called.
  const bool imagePushed = PushTaskProfile(context);
  const bool drawn = DrawHighlightList(context);
  PopTaskProfile(context, imagePushed);
  // The dialog shows the task length with the waypoint under the pointer.
  if (FTaskBuilder* dialog = TaskDialog()) dialog->SetPendingWaypoint(WaypointOf(hit));
  return (changed ? kOverlayChanged : 0) | (drawn ? kOverlayDrawn : 0);
}

void FWaypointLayer::OnPointerDown(ROroContext* context, FPoint& pixel, DWORD& keyState, BOOL shiftDown) {
  (void)keyState, (void)shiftDown;
  if (IsHidden(-1)) {
    DeleteTransientFeature();
    return;
  }
  if (!context || !ToolOnLayer(FToolManager::kToolCollect)) return;
  const LayerLook look(this, context);
  // Asked as if the button were up, so that the circle toggle answers kCollectCircle. The ring
  // must go before the stretch: a new drawing takes the pressed pixel as its centre, while one
  // left over would keep its old centre.
  if (GetCollectMode(FALSE) == kCollectCircle) {
    DeleteTransientFeature();
    StretchTransform(context, pixel);
  }
}

int FWaypointLayer::OnPointerUp(ROroContext* context, const FPoint& pixel, BOOL shiftDown, BOOL ctrlDown) {
  (void)shiftDown, (void)ctrlDown;
  if (IsHidden(-1) || !context || !GetCurrentChart()) return 0;
  const LayerLook look(this, context);
  if (WaypointToolKind() == FToolManager::kToolInspect) {
    if (!IsActive(-1)) return 0;
    if (ROroWindow* window = GetWindow(); window && window->GetSafeHwnd()) {
      const ROroFeature* hit = HitTest(context, pixel);
      // A miss is posted too, with a null feature, and so ends the inspection. The wParam carries
      // the layer id with what FindPostedFeature needs to recognise the feature later.
      window->PostMessage(WM_INSPECT_FEATURE, PostedFeatureWParam(kLayerId, hit), reinterpret_cast<LPARAM>(hit));
    }
    return 0;
  }
  if (ToolOnLayer(FToolManager::kToolCollect)) {
    // The button has just gone up, but the drag is still to be finished: asked with FALSE, the
    // circle toggle would answer kCollectCircle and the circled waypoints would not be selected.
    const int mode = GetCollectMode(TRUE);
    if (mode == kCollectPick) {
      ROroFeature* hit = HitTest(context, pixel);
      if (IsTemporaryFeature(hit)) hit = nullptr;
      // A second click on a selected waypoint takes it out again. Making it the hit feature keeps
      // MoveCollect from highlighting it straight away.
      ToggleSelection(hit);
      SetHitFeature(hit);
      PostToCollectDialog(WM_LAYER_SELECTION, GetSelection());
      if (ROroWindow* window = GetWindow(); window && window->GetSafeHwnd())
        window->PostMessage(WM_MAP_REDRAW, 0, kLayerId);
    } else if (mode == kCollectCircleDragging) {
      if (const ROroFeature* transient = GetTransientFeature()) {
        FFeatureList inside;
        const FGridPoint centre = transient->GetPosition();
        const FGridPoint edge = context->PixelToGrid(pixel);
        ForEachFeature(GetFeatures(), [&](ROroFeature* node) { node->CollectFeaturesInCircle(inside, centre, edge, TRUE); });
        ForEachFeature(inside, [&](ROroFeature* feature) {
          // A circle adds and does not remove: with A selected, circling A and B leaves both
          // selected, where toggling A would have dropped it.
          if (!GetSelection().FindFeature(feature)) ToggleSelection(feature);
        });
        PostToCollectDialog(WM_LAYER_SELECTION, GetSelection());
        ClearTransients(FALSE);
        PostHintToMainFrame(kHintRedraw, 0);
      }
    }
    return 0;
  }
  if (ToolOnLayer(FToolManager::kToolTemporaryWaypoint)) {
    GenerateTemporary(context, pixel);
    return 0;
  }
  if (FTaskBuilder* dialog = TaskDialog()) {
    if (ROroFeature* hit = HitTest(context, pixel)) {
      // The highlight gives way to the hit feature, which makes MoveTaskBuilding skip this
      // waypoint until the pointer has left it. A click beside every waypoint adds nothing.
      SetHighlight(nullptr);
      SetHitFeature(hit);
      dialog->AddWaypoint(hit->GetWaypoint());
    }
  }
  return 0;
}

void FWaypointLayer::ResetTransients(ROroContext* context, BOOL keepHitFeature) {
  (void)context;
  ROroFeature* survivor = nullptr;
  if (ToolOnLayer(FToolManager::kToolCollect)) {
    // The high bit of GetKeyState is set while the button is down. A circle being dragged is taken
    // out before the clearing and put back at the end, so a reset in mid-drag does not lose it.
    const BOOL leftDown = (GetKeyState(static_cast<int>(VK_LBUTTON)) & 0x8000) != 0;
    if (GetCollectMode(leftDown) == kCollectCircleDragging) survivor = TakeTransientFeature();
    if (GetHighlight().GetCount() > 0) PostToCollectDialog(WM_LAYER_HIGHLIGHTS, GetHighlight());
  }
  if (WaypointToolKind() == FToolManager::kToolTaskVertices) {
    // With the vertices tool set but no task being defined on this layer, the transients are left
    // as they are.
    if (!TaskBuilding()) return;
    // A default waypoint tells the dialog that none is under the pointer any more.
    if (FTaskBuilder* dialog = TaskDialog()) dialog->SetPendingWaypoint(FWaypoint());
  }
  ClearTransients(keepHitFeature);
  if (survivor) SetTransientFeature(survivor);
}

void FWaypointLayer::GenerateTemporary(ROroContext* context, const FPoint& pixel) {
  // The provisional symbol goes first, even when no waypoint can be made afterwards.
  DeleteTransientFeature();
  FWaypoints* table = GetChartWaypoints();
  if (!context || !table) return;
  // The table makes the waypoint and may refuse, giving its reasons to the box sink; an undefined
  // result ends in a beep with no feature added.
  const FWaypoint waypoint = table->GenerateTemporary(context->PixelToGrid(pixel), BoxReportSink());
  if (waypoint.IsUndefined()) {
    MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  FWaypointChartFeature* node = GetTemporariesNode();
  if (!node) {
    ReportLogic("WptLyr:GenTemp:E001", StrJoin(StrDescribeRecordTableFields(*table), StrDescribeMapLayerFields(*this)));
    return;
  }
  // Just this one feature is added, so those of the other temporary waypoints stay as they are,
  // which a full refresh would not allow.
  PWaypointFeature* feature = node->MakeFeature(waypoint, "T");
  // The style hint comes back through OnUpdateHint, which forces a rescale and a full redraw; the
  // new feature gets its pixels there. The message after it leads to EditFeature, which looks the
  // feature up in the tree before opening the dialog.
  PostHintToMainFrame(kHintLayerStyle, kLayerId);
  if (ROroWindow* window = GetWindow(); feature && window && window->GetSafeHwnd())
    window->PostMessage(WM_LAYER_MESSAGE, static_cast<WPARAM>(kLayerId), reinterpret_cast<LPARAM>(feature));
}

DWORD FWaypointLayer::StretchTransform(ROroContext* context, const FPoint& pixel) {
  if (!context) return 0;
  DWORD result = 0;
  // The cast gives null for the pointer ring as well as for no transient, and in both cases a
  // circle centred on this pixel takes its place. On later calls the same drawing is stretched.
  auto* drawing = dynamic_cast<FMeasureDrawing*>(GetTransientFeature());
  if (!drawing) {
    drawing = new (std::nothrow) FMeasureDrawing(this, context->PixelToGrid(pixel), kCircleDrawing);
    if (!drawing) {
      ReportMemory("WptLyr:StrchTrans:E001", StrDescribeMapLayerFields(*this));
      return 0;
    }
    if (ReplaceTransientFeature(drawing)) result |= kOverlayChanged;
  }
  if (drawing->StretchTo(context, pixel)) result |= kOverlayChanged;
  FFeatureList inside;
  const FGridPoint centre = drawing->GetPosition();
  const FGridPoint edge = context->PixelToGrid(pixel);
  // Gathered afresh on each move, so a waypoint the circle no longer reaches when it shrinks loses
  // its highlight.
  ForEachFeature(GetFeatures(), [&](ROroFeature* node) { node->CollectFeaturesInCircle(inside, centre, edge, FALSE); });
  SetHighlightList(inside);
  // The layer's own highlight is posted and not the local list, which is gone when this method
  // returns.
  PostToCollectDialog(WM_LAYER_HIGHLIGHTS, GetHighlight());
  return result;
}
