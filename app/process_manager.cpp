// FProcessManager: the document's current activity with its window, layers, default tool and
// prompt (the class is declared beside the tool manager, which it drives).
#include <iterator>

#include "analysis/perform_adjust_dialog.h"
#include "app/skorvelan_doc.h"
#include "app/skorvelan_main.h"
#include "app/string_ids.h"
#include "map/map_document.h"
#include "messages/private_messages.h"
#include "messages/update_hints.h"
#include "platform/mfc/framework_ids.h"
#include "platform/mfc/string_ids.h"
#include "platform/mfc/wnd.h"
#include "platform/win/window_messages.h"
#include "replay/replay_control.h"
#include "shell/main_frame.h"
#include "shell/tool_manager.h"
#include "tasks_ui/new_task_dialog.h"

namespace {

constexpr LONG kLayerTrackEvents = 1093;

// What an activity brings with it: the layers it works on, the tool selected when it starts, the
// layer that tool works on (-1 for none) and the status bar prompt.
struct Activity {
  LONG layers[3];
  int defaultTool;
  LONG defaultToolLayer;
  UINT promptId;
};

// Kinds 1 to 4; unused layer slots are 0.
constexpr Activity kActivities[] = {
    {{kLayerWaypoints, kLayerTask, 0}, FToolManager::kToolTaskVertices, kLayerWaypoints, kIdsPromptTaskVertices},
    {{kLayerTask, kLayerFlight, kLayerTrackEvents}, FToolManager::kToolFlightPosition, kLayerFlight, kIdsPromptAdjustEvent},
    {{kLayerFlight, 0, 0}, FToolManager::kToolNone, -1, kIdsPromptReplay},
    {{kLayerAirspace, 0, 0}, FToolManager::kToolAirspaceFeatures, kLayerAirspace, kIdsPromptAirspaceFeatures},
};

// The table order has to follow the kind numbers: kind 3 gives kActivities[2], the replay row. A
// kind outside 1 to 4, no activity included, gives null, and the getters below then return their
// neutral values.
const Activity* ActivityOf(int kind) {
  return kind >= 1 && kind <= static_cast<int>(std::size(kActivities)) ? &kActivities[kind - 1] : nullptr;
}

FToolManager* DocumentTools() {
  const FSkorvelanDoc* document = GetSkorvelanDoc();
  return document ? document->GetToolManager() : nullptr;
}

// Sent, so the frame has acted on it before the next step runs; PostToMainFrame leaves the message
// for later. Both do nothing while the frame has no window.
void SendToMainFrame(UINT message, WPARAM wParam) {
  if (FMainFrame* frame = GetMainFrame(); frame && frame->GetSafeHwnd()) frame->SendMessage(message, wParam, 0);
}

void PostToMainFrame(UINT message, WPARAM wParam) {
  if (FMainFrame* frame = GetMainFrame(); frame && frame->GetSafeHwnd()) frame->PostMessage(message, wParam, 0);
}

// The window that goes with the activity, made the preferred child when it is a dialog.
void OpenProcessWindow(int kind, CObject* object) {
  // Only the two dialogs become the preferred child, and only if Open returned one. Replay starts
  // the replay control and airspace editing opens its editor through the main frame.
  switch (kind) {
    case FProcessManager::kProcessTaskDefinition:
      if (CWnd* dialog = FNewTaskDialog::Open(object))
        SendToMainFrame(WM_SET_PREFERRED_CHILD, reinterpret_cast<WPARAM>(dialog));
      break;
    case FProcessManager::kProcessReplay:
      if (const FSkorvelanDoc* document = GetSkorvelanDoc())
        if (CReplayControl* replay = document->GetReplayControl()) replay->BeginReplay(1, FTime());
      break;
    case FProcessManager::kProcessAirspaceEditing:
      if (auto* frame = dynamic_cast<FSkorvelanMain*>(GetMainFrame())) frame->OpenAirspaceEditor();
      break;
    case FProcessManager::kProcessPerformanceAdjust:
      if (CWnd* dialog = FPerformAdjustDialog::Open(object))
        SendToMainFrame(WM_SET_PREFERRED_CHILD, reinterpret_cast<WPARAM>(dialog));
      break;
    default:
      break;
  }
}

}  // namespace

// Looks the window up by the activity's kind, which serves as its view id. Null for no activity
// and for replay, so EndProcess goes on to stop a replay at once.
CWnd* FProcessManager::GetProcessWindow() const {
  if (processKind_ == kProcessNone || processKind_ == kProcessReplay) return nullptr;
  FMainFrame* frame = GetMainFrame();
  return frame && frame->GetSafeHwnd() ? frame->FindViewWithId(processKind_) : nullptr;
}

int FProcessManager::StartProcess(int kind, CObject* object) {
  if (kind == processKind_) return kind;
  // If the old activity has an open window, this only posts a close to it and returns. The kind is
  // then replaced below, so when EndProcessOfWindow is called with the old kind, it no longer
  // matches and the new activity keeps running.
  EndProcess(TRUE);
  // Set before the rest, because the layers, default tool and prompt used below are looked up from
  // the current kind.
  processKind_ = kind;
  OpenProcessWindow(kind, object);
  ROroDocument* document = GetActiveMapDocument();
  if (document) document->ResetItemFlags(GetProcessLayers(), TRUE, FALSE);
  if (GetDefaultTool() != FToolManager::kToolNone)
    if (FToolManager* tools = DocumentTools()) tools->SelectTool(GetDefaultTool(), GetDefaultToolLayer(), TRUE);
  PostToMainFrame(WM_SETMESSAGESTRING, GetPromptId() ? GetPromptId() : kIdsIdleMessage);
  FSkorvelanDoc* flights = GetSkorvelanDoc();
  return flights ? flights->UpdateViews(nullptr, kHintProcessStarted, object) : 0;
}

void FProcessManager::EndProcess(BOOL closeWindow) {
  if (closeWindow) {
    if (CWnd* window = GetProcessWindow()) {
      // The activity stays current until its window has closed; EndProcessOfWindow then calls back
      // with closeWindow FALSE, and the steps below run.
      window->PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
      return;
    }
  }
  SendToMainFrame(WM_SET_PREFERRED_CHILD, 0);
  // Kept because the kind is cleared before the branches below, which need to know what has ended.
  const int ended = processKind_;
  processKind_ = kProcessNone;
  // Only these two kinds give up their tool here; after any other activity the selected tool
  // stays.
  if (ended == kProcessTaskDefinition || ended == kProcessAirspaceEditing) {
    if (FToolManager* tools = DocumentTools()) tools->SelectTool(FToolManager::kToolNone, -1, TRUE);
  } else if (ended == kProcessReplay) {
    if (const FSkorvelanDoc* document = GetSkorvelanDoc())
      if (CReplayControl* replay = document->GetReplayControl()) replay->Stop();
  }
  SendToMainFrame(WM_SETMESSAGESTRING, kIdsIdleMessage);
}

// A window of an activity that is no longer current must not end the one that replaced it; it only
// stops being the preferred child, if it still is.
void FProcessManager::EndProcessOfWindow(int kind, CWnd* window) {
  if (kind == processKind_) {
    EndProcess(FALSE);
    return;
  }
  if (FMainFrame* frame = GetMainFrame(); frame && window && frame->GetPreferredChild() == window)
    SendToMainFrame(WM_SET_PREFERRED_CHILD, 0);
}

void FProcessManager::ToggleProcess(int kind, CObject* object) {
  if (kind == processKind_) {
    EndProcess(TRUE);
  } else {
    StartProcess(kind, object);
  }
}

// With no activity this selects no tool with layer -1, whereas StartProcess leaves the tool alone
// when the activity has none of its own.
void FProcessManager::SelectDefaultTool() {
  if (FToolManager* tools = DocumentTools()) tools->SelectTool(GetDefaultTool(), GetDefaultToolLayer(), TRUE);
}

// Skips the unused 0 slots, so replay gives a list of one, the flight layer, and no activity an
// empty list.
FIntegerList FProcessManager::GetProcessLayers() const {
  FIntegerList layers;
  if (const Activity* activity = ActivityOf(processKind_))
    for (const LONG layer : activity->layers)
      if (layer != 0) layers.AddValue(layer);
  return layers;
}

int FProcessManager::GetDefaultTool() const {
  const Activity* activity = ActivityOf(processKind_);
  return activity ? activity->defaultTool : FToolManager::kToolNone;
}

LONG FProcessManager::GetDefaultToolLayer() const {
  const Activity* activity = ActivityOf(processKind_);
  return activity ? activity->defaultToolLayer : -1;
}

UINT FProcessManager::GetPromptId() const {
  const Activity* activity = ActivityOf(processKind_);
  return activity ? activity->promptId : 0;
}

void FProcessManager::ShowPrompt() const {
  if (processKind_ != kProcessNone) PostToMainFrame(WM_SETMESSAGESTRING, GetPromptId());
}

// FALSE when there is no window to tell, as during replay. TRUE means the message was queued, not
// that the window has handled it.
BOOL FProcessManager::NotifyProcessWindow(UINT message, WPARAM wParam, LPARAM lParam) const {
  CWnd* window = GetProcessWindow();
  return window ? window->PostMessage(message, wParam, lParam) : FALSE;
}
