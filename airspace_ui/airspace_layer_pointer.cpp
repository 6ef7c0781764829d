// The airspace layer under the pointer: the select tool (on the active layer) highlights and
// inspects, the NOTAM briefing's pick tool toggles NOTAMs the briefing lists, and the airspace
// editor picks features and drags labels. The layer posts to other windows, and only asks the
// briefing view whether it lists a NOTAM.
#include <cstdint>

#include "airspace/airspace.h"
#include "airspace/airspace_entity.h"
#include "airspace_ui/airspace_inspect_dialog.h"
#include "airspace_ui/airspace_layer.h"
#include "airspace_ui/airspace_layer_style.h"
#include "airspace/airspace_waypoint.h"
#include "shapes/drawing_entity.h"
#include "shapes/entity_list.h"
#include "foundation/reporting.h"
#include "foundation/string_option.h"
#include "foundation/ularge.h"
#include "graphics/oro_context.h"
#include "graphics/plus_context.h"
#include "map/drawing_label.h"
#include "map/map_document.h"
#include "map/oro_feature.h"
#include "map/oro_window.h"
#include "map/posted_feature.h"
#include "messages/private_messages.h"
#include "messages/update_hints.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "platform/win/message_box.h"
#include "platform/win/message_pointer.h"
#include "platform/win/window_messages.h"
#include "shell/main_frame.h"
#include "shell/shell_document.h"
#include "shell/tool_manager.h"

namespace {

// Turns mouse messages into highlights, picks and label drags. GetPointerTool works out the tool
// in use afresh on each call, and the handlers branch on it. With the select and NOTAM tools a
// button release posts the hit feature to the map window; OnLayersMessage checks that it still
// exists and OnInspectFeature opens the inspector or asks the briefing. In the editor a press
// copies the selected label into a transient feature, moves drag the copy, and the release moves
// the label itself and tells the process window.
constexpr LONG kNotamPickArgument = 1094;
constexpr int kBriefingViewKind = 6;
constexpr DWORD kOverlayChanged = 0x20;
constexpr DWORD kOverlayDrawn = 0x10;
constexpr std::intptr_t kNothingToShow = 32;
constexpr DWORD kAirspaceWaypointKind = 7;
constexpr COLORREF kDragColour = RGB(0, 255, 0);

// Null means either that there is no airspace entity or that it is visible, so callers can use the
// result only as a test for hidden.
const FAirspaceEntity* HiddenEntityOf(const ROroFeature* feature) {
  const auto* entity = feature ? dynamic_cast<const FAirspaceEntity*>(feature->GetDrawingEntity()) : nullptr;
  return entity && entity->IsHidden() ? entity : nullptr;
}

// Adds the entity before its children, at every depth. The list gets plain pointers that it does
// not own, so callers must empty it without deleting.
void CollectTree(FDrawingEntity* entity, FPointerList& list) {
  if (!entity) return;
  list.Add(entity);
  // The cursor takes a non-const list; the cast is only for that, as nothing is changed here.
  for (FEntityCursor child(const_cast<FEntityOblist*>(&entity->GetChildList())); child.Next();)
    CollectTree(child.GetEntity(), list);
}

// The font and the style for the life of the object.
class LayerLook {
 public:
  LayerLook(FAirspaceLayer* layer, ROroContext* context) : layer_(layer), context_(context) {
    context_->PushFont(layer_->GetDefaultLabelFont(context_));
    layer_->ReadStyles(context_);
  }
  // Undoes the constructor's steps in reverse order, on every way out of the scope.
  ~LayerLook() {
    layer_->PopLayerStyles(context_);
    context_->PopFont();
  }
  // A copy would pop the styles and the font a second time.
  LayerLook(const LayerLook&) = delete;
  LayerLook& operator=(const LayerLook&) = delete;

 private:
  // Neither pointer is owned; both the layer and the context must outlive this object.
  FAirspaceLayer* layer_;
  ROroContext* context_;
};

}  // namespace

// Without both a tool manager and a process manager the answer is kNone. The select tool counts
// only while this layer is active, the collect tool only with the NOTAM argument, and the editor
// only while the airspace editing process runs.
FAirspaceLayer::PointerTool FAirspaceLayer::GetPointerTool() const {
  const ROroDocument* document = GetActiveMapDocument();
  const FShellDocument* shell = GetShellDocument();
  const FToolManager* tools = document ? document->GetToolManager() : nullptr;
  const FProcessManager* processes = shell ? shell->GetProcessManager() : nullptr;
  if (!tools || !processes) return PointerTool::kNone;
  const int tool = tools->GetToolKind();
  if (tool == FToolManager::kToolInspect && IsActive(-1)) return PointerTool::kSelect;
  if (tool == FToolManager::kToolCollect && tools->GetToolLayer() == kNotamPickArgument) return PointerTool::kNotamPick;
  if (processes->GetProcessKind() == FProcessManager::kProcessAirspaceEditing && tool == FToolManager::kToolAirspaceFeatures)
    return PointerTool::kEditor;
  return PointerTool::kNone;
}

// Gives the window only while it has a handle, so callers need no more than a null check before
// posting.
CWnd* FAirspaceLayer::ProcessWindow() {
  const FShellDocument* document = GetShellDocument();
  const FProcessManager* processes = document ? document->GetProcessManager() : nullptr;
  CWnd* window = processes ? processes->GetProcessWindow() : nullptr;
  return window && window->GetSafeHwnd() ? window : nullptr;
}

// Without a live map window the message is dropped silently.
void FAirspaceLayer::PostToMap(UINT message, WPARAM wParam, LPARAM lParam) const {
  if (ROroWindow* window = GetWindow(); window && window->GetSafeHwnd()) window->PostMessage(message, wParam, lParam);
}

BOOL FAirspaceLayer::HandlesMouseMessage(UINT message) const {
  if (IsHidden(-1)) return FALSE;
  const PointerTool tool = GetPointerTool();
  if (message == WM_MOUSEMOVE || message == WM_LBUTTONUP) return tool != PointerTool::kNone;
  // Only the editor starts something on a press; the other tools act on the release.
  if (message == WM_LBUTTONDOWN) return tool == PointerTool::kEditor;
  return FALSE;
}

ROroFeature* FAirspaceLayer::HitFor(PointerTool tool, const FPoint& pixel) const {
  ROroFeature* hit = nullptr;
  if (tool == PointerTool::kNotamPick) {
    // The last NOTAM drawn over the point is the one on top.
    ForEachFeature(notams_, [&](ROroFeature* feature) {
      if (!HiddenEntityOf(feature) && feature->GetPixelRect().Contains(pixel)) hit = feature;
    });
  } else {
    LONG best = -1;
    hit = GetFeatures().HitTest(best, pixel);
  }
  // HitTest gives one feature, so if that one is hidden the answer is null and nothing beneath it
  // is tried.
  return HiddenEntityOf(hit) ? nullptr : hit;
}

// The result tells whether the highlight changed and whether something was drawn: a new highlight
// that was drawn gives 0x20 | 0x10 = 0x30. A label being dragged in the editor gives both flags
// whatever the highlight did.
DWORD FAirspaceLayer::OnPointerMove(ROroContext* context, const FPoint& pixel, BOOL leftDown, BOOL shiftDown) {
  (void)leftDown, (void)shiftDown;
  if (!context || IsHidden(-1)) return 0;
  const PointerTool tool = GetPointerTool();
  if (tool == PointerTool::kNone) return 0;
  const BOOL changed = SetHighlight(HitFor(tool, pixel));
  // Named so that it lasts until the return: the highlight and the dragged label are both drawn
  // with this font and style.
  const LayerLook look(this, context);
  const BOOL drawn = GetHighlight().DrawHighlighted(context, FPoint(0, 0)) != 0;
  DWORD result = (changed ? kOverlayChanged : 0) | (drawn ? kOverlayDrawn : 0);
  if (tool == PointerTool::kEditor && TrackTransientLabel(context, pixel)) result = kOverlayChanged | kOverlayDrawn;
  return result;
}

void FAirspaceLayer::OnPointerDown(ROroContext* context, FPoint& pixel, DWORD& keyState, BOOL shiftDown) {
  (void)context, (void)keyState, (void)shiftDown;
  if (IsHidden(-1)) return;
  if (GetPointerTool() == PointerTool::kEditor) BeginLabelDrag(pixel);
}

int FAirspaceLayer::OnPointerUp(ROroContext* context, const FPoint& pixel, BOOL shiftDown, BOOL ctrlDown) {
  (void)shiftDown, (void)ctrlDown;
  if (!context || IsHidden(-1)) return 0;
  const PointerTool tool = GetPointerTool();
  if (tool == PointerTool::kNone) return 0;
  ROroFeature* hit = HitFor(tool, pixel);
  if (tool != PointerTool::kEditor) {
    // Posted with a serial in wParam, because the feature may be gone by the time the message is
    // handled. A null hit is posted too and means a click on nothing.
    PostToMap(WM_INSPECT_FEATURE, PostedFeatureWParam(kLayerId, hit), reinterpret_cast<LPARAM>(hit));
    return 0;
  }
  CWnd* process = ProcessWindow();
  ROroFeature* first = GetSelection().GetCount() ? GetSelection().GetFeatureAt(0) : nullptr;
  // A transient copy means that a drag is ending. The selected feature is moved, not the copy, and
  // before the post, so the process window finds it in its new place.
  if (GetTransientFeature() && first) {
    first->MoveTo(context, context->PixelToGrid(pixel));
    if (process)
      process->PostMessage(WM_MAP_FEATURE_MOVED, PostedFeatureWParam(kLayerId, first), reinterpret_cast<LPARAM>(first));
  } else if (process) {
    process->PostMessage(WM_MAP_FEATURE_PICKED, PostedFeatureWParam(kLayerId, hit), reinterpret_cast<LPARAM>(hit));
  }
  return 0;
}

void FAirspaceLayer::ResetTransients(ROroContext* context, BOOL keepHitFeature) {
  // Noted before the base class resets the transients, so that TrackTransientLabel can take the
  // drag up again at the next move.
  hadTransient_ = GetTransientFeature() != nullptr;
  ROroLayer::ResetTransients(context, keepHitFeature);
}

// A drag starts only within the pixel rectangle of the first selected feature. A press elsewhere
// ends any drag by deleting the copy, and the result then tells what that deletion returned.
BOOL FAirspaceLayer::BeginLabelDrag(const FPoint& pixel) {
  ROroFeature* first = GetSelection().GetCount() ? GetSelection().GetFeatureAt(0) : nullptr;
  if (first && first->GetPixelRect().Contains(pixel)) {
    SetTransientFeature(new FDrawingLabel(dynamic_cast<const FLabelFeature*>(first)));
    return TRUE;
  }
  return DeleteTransientFeature();
}

DWORD FAirspaceLayer::TrackTransientLabel(ROroContext* context, const FPoint& pixel) {
  if (!context || IsHidden(-1)) return DeleteTransientFeature();
  DWORD result = 0;
  // Resumes a drag that a reset interrupted. The flag is cleared straight after, so this is tried
  // once per reset.
  if (hadTransient_) result = BeginLabelDrag(pixel);
  hadTransient_ = FALSE;
  ROroFeature* transient = GetTransientFeature();
  if (!transient) return result;
  result |= transient->MoveToPixel(context, pixel);
  DrawTransient(context);
  return result;
}

void FAirspaceLayer::DrawTransient(ROroContext* context) {
  ROroFeature* transient = GetTransientFeature();
  if (!context || !transient) return;
  // The colour is pushed for this one drawing and popped after it, so that later drawing keeps its
  // own.
  context->GetPlusContext().PushBrushColour(kDragColour);
  transient->DrawHighlighted(context);
  context->GetPlusContext().PopBrushColour();
}

void FAirspaceLayer::OnLayersMessage(ROroContext* context, WPARAM wParam, LPARAM lParam) {
  // A feature built since the post may have taken the posted address: the serial tells.
  auto* posted = platform::PostedPointer<ROroFeature>(lParam);
  // The address is looked up among the layer's present features before it is used. Null passes,
  // since a click on nothing still has to clear the selection.
  if (posted && !FindPostedFeature(GetFeatures(), posted, wParam)) return;
  OnInspectFeature(context, PostedLayerId(wParam), posted);
}

void FAirspaceLayer::OnInspectFeature(ROroContext* context, LONG layerId, ROroFeature* feature) {
  if (layerId != kLayerId) return;
  // The tool is asked for again because time has passed since the post; if neither tool is in use
  // by now, nothing happens.
  switch (GetPointerTool()) {
    case PointerTool::kSelect:
      OpenInspector(context, feature);
      break;
    case PointerTool::kNotamPick:
      PickNotam(feature);
      break;
    default:
      break;
  }
}

void FAirspaceLayer::OpenInspector(ROroContext* context, ROroFeature* feature) {
  ClearSelection(context);
  // A window that is already open is given the new feature, null included. Only without one is a
  // dialog opened, and that needs a feature.
  if (CWnd* window = GetLayerWindow(-1)) {
    window->PostMessage(WM_INSPECT_FEATURE, 0, reinterpret_cast<LPARAM>(feature));
    return;
  }
  if (!feature) return;
  FPoint screen = feature->GetPixelPosition();
  // The dialog's side is chosen from a screen position, so the map's client position is converted
  // first.
  if (ROroWindow* map = GetWindow(); map && map->GetSafeHwnd()) screen = map->ClientToScreenPoint(screen);
  FAirspaceInspectDialog::Open(feature, static_cast<DWORD>(VerticalSideOfPoint(screen)));
}

void FAirspaceLayer::PickNotam(ROroFeature* feature) {
  if (!feature) return;
  FMainFrame* frame = GetMainFrame();
  CWnd* briefing = frame && frame->GetSafeHwnd() ? frame->FindChildByKind(kBriefingViewKind) : nullptr;
  if (!briefing || !briefing->GetSafeHwnd()) return;
  // Sent rather than posted because the answer is needed now: zero refuses the feature, with a
  // beep and no change to the selection. The feature is used during the call, so wParam carries no
  // serial.
  if (!briefing->SendMessage(WM_MAP_FEATURE_PICKED, static_cast<WPARAM>(kLayerId), reinterpret_cast<LPARAM>(feature))) {
    MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  // Toggled, so that picking the same NOTAM again takes it out of the selection.
  ToggleSelection(feature);
  SetHitFeature(feature);
  PostToMap(WM_MAP_REDRAW, 0, kLayerId);
}

// Selects the entity and zooms the map to the joined bounds of it and its descendants. Returns 0
// only if the selection fails; an entity without bounds still gives 1.
int FAirspaceLayer::ShowEntity(ROroContext* context, FAirspaceEntity* entity) {
  if (!SelectEntity(context, entity, TRUE)) return 0;
  FPointerList tree;
  CollectTree(entity, tree);
  FGridRect bounds;
  bool waypoint = false;
  for (POSITION pos = tree.GetHeadPosition(); pos;) {
    const auto* part = dynamic_cast<const FDrawingEntity*>(FPointerList::ElementAt(tree.GetNext(pos)));
    if (!part) continue;
    // Tested before the bounds, so that a waypoint without bounds still turns the waypoint filter
    // off.
    waypoint = waypoint || part->GetEntityKind() == kAirspaceWaypointKind;
    const FGridRect partBounds = part->GetBounds();
    if (partBounds.IsUndefined()) continue;
    // The first defined bounds replace the undefined start value; later ones widen them.
    if (bounds.IsUndefined()) {
      bounds = partBounds;
    } else {
      bounds.Include(partBounds);
    }
  }
  tree.RemoveAllPlain();
  // The waypoints shown: the filter's one entry that does not hide them.
  if (waypoint) FStringOption("MAP LAYER FILTERS", "Airspace", "waypoints").SetValue("nothing");
  if (bounds.IsUndefined()) {
    // No part has bounds to zoom to, so the views get a zoom hint instead. Its object pointer
    // carries the plain number kNothingToShow and must not be dereferenced.
    if (ROroDocument* document = GetActiveMapDocument())
      document->UpdateAllViews(nullptr, kHintZoom, reinterpret_cast<CObject*>(kNothingToShow));
  } else if (ROroWindow* window = GetWindow(); window && window->GetSafeHwnd()) {
    window->ZoomRect(bounds, 2);
  }
  return 1;
}
