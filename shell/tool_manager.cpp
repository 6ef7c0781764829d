/*
 * Keeps one current tool as a pair of kind and layer, and ends the old tool before recording
 * another. ResetTool is the shared way out: SelectTool and ToggleTool both pass through it, and on
 * request it lets the process manager choose the default tool that follows. The tool's window is
 * not stored but looked up by kind at each use, so a notice goes to the window found at that
 * moment and is dropped when there is none.
 */
#include "shell/tool_manager.h"

#include "foundation/string_option.h"
#include "map/layer_profile.h"
#include "map/map_document.h"
#include "messages/private_messages.h"
#include "messages/update_hints.h"
#include "platform/mfc/framework_ids.h"
#include "platform/mfc/string_ids.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "shell/main_frame.h"
#include "shell/shell_document.h"

namespace {

// The temporary-waypoint tool shows the temporary, task and free waypoints: a filter that does
// not name them gets them. True when the filter was rewritten.
BOOL ForceTemporaryWaypointFilter() {
  // A filter never stored is the layer's default, which shows turn points already.
  const FStringOption filter("MAP LAYER FILTERS", "Waypoints", FLayerProfile("Waypoints").GetFilterDefault());
  CString value = filter.GetValue();
  if (value.Find('T') >= 0) return FALSE;
  // Taking the letters out first keeps them from standing twice: "Ptx" has no capital T, becomes
  // "Px" and is stored as "PxTtSsFf".
  for (const char letter : {'T', 't', 'S', 's', 'F', 'f'}) value.Remove(letter);
  filter.SetValue(value + "TtSsFf");
  return TRUE;
}

}  // namespace

void FToolManager::SelectTool(int kind, LONG layerId, BOOL update) {
  if (kind != toolKind_ || layerId != toolLayer_) {
    // No default tool is asked for here, because the new kind and layer are recorded right after.
    ResetTool(FALSE, TRUE);
    toolKind_ = kind;
    toolLayer_ = layerId;
  }
  const BOOL forced = kind == kToolTemporaryWaypoint && ForceTemporaryWaypointFilter();
  if (ROroDocument* document = GetActiveMapDocument()) document->ResetItemFlags(GetToolLayers(), update, forced);
}

void FToolManager::ToggleTool(int kind, LONG layerId) {
  if (kind == toolKind_ && layerId == toolLayer_) {
    ResetTool(TRUE, TRUE);
  } else {
    SelectTool(kind, layerId, TRUE);
  }
}

void FToolManager::ResetTool(BOOL backToDefault, BOOL closeWindow) {
  if (closeWindow) {
    // Must come before the kind is cleared, since the window is found by it.
    if (CWnd* window = GetToolWindow()) window->DestroyWindow();
  }
  if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd()) {
    // The ending kind travels in the high word: ending tool 2 adds 0x20000 to the hint. It is read
    // here, before the reset below.
    main->PostMessage(WM_POST_UPDATE_HINT, static_cast<WPARAM>(kHintToolEnded + (static_cast<LPARAM>(toolKind_) << 16)),
                      0);
  }
  toolKind_ = kToolNone;
  toolLayer_ = -1;
  if (!backToDefault) return;
  const FShellDocument* document = GetShellDocument();
  if (FProcessManager* processes = document ? document->GetProcessManager() : nullptr) processes->SelectDefaultTool();
}

FIntegerList FToolManager::GetToolLayers() const {
  FIntegerList layers;
  switch (toolKind_) {
    case kToolInspect:
      if (ROroDocument* document = GetActiveMapDocument()) layers.AddValue(document->GetActiveLayer());
      break;
    case kToolCollect:
    case kToolFlightPosition:
    case kToolTemporaryWaypoint:
    case kToolTaskVertices:
    case kToolAirspaceFeatures:
      layers.AddValue(toolLayer_);
      break;
    default:
      break;
  }
  return layers;
}

void FToolManager::CloseStaleInspector() {
  if (toolKind_ != kToolInspect) return;
  CWnd* window = GetToolWindow();
  const ROroDocument* document = GetActiveMapDocument();
  if (!window || !document) return;
  // The window itself is asked for its layer, because an inspection follows the document's active
  // layer, which may have changed since the window opened.
  const auto layer = static_cast<LONG>(window->SendMessage(WM_QUERY_WINDOW_SUBJECT, 0, 0));
  if (!document->IsActiveLayer(layer) || document->IsLayerHidden(layer)) window->DestroyWindow();
}

CWnd* FToolManager::GetToolWindow() const {
  const FMainFrame* frame = GetMainFrame();
  CWnd* window = frame ? frame->FindChildByKind(toolKind_) : nullptr;
  return window && window->GetSafeHwnd() ? window : nullptr;
}

void FToolManager::NotifyToolWindow(UINT message, WPARAM wParam, LPARAM lParam) const {
  // Posted, not sent: the caller goes on at once and the window handles the notice later.
  if (CWnd* window = GetToolWindow()) window->PostMessage(message, wParam, lParam);
}

void FToolManager::PostMeasureStart(WPARAM wParam, LPARAM lParam) const {
  NotifyToolWindow(WM_MAP_FEATURE_MOVED, wParam, lParam);
}

void FToolManager::PostMeasureEnd(WPARAM wParam, LPARAM lParam) const {
  NotifyToolWindow(WM_MAP_FEATURE_STRETCHED, wParam, lParam);
}

void FToolManager::PostMeasureChanged(WPARAM wParam, LPARAM lParam) const {
  NotifyToolWindow(WM_MAP_FEATURE_PICKED, wParam, lParam);
}

