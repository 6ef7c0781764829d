/*
 * Tracks the current map tool and activity as kind numbers, with 0 for none. Starting another
 * activity first ends the one before, then posts a prompt to the main frame.
 */
#include "app/tool_manager.h"

#include "app/skorvelan_main.h"
#include "platform/mfc/framework_ids.h"
#include "platform/mfc/string_ids.h"
#include "platform/mfc/wnd.h"

namespace {

constexpr UINT kPromptIds[] = {0, 331, 332, 333, 334};

}  // namespace

void FToolManager::ToggleTool(int kind, LONG layerId) {
  const bool same = kind == toolKind_ && layerId == toolLayer_;
  toolKind_ = same ? 0 : kind;
  toolLayer_ = same ? -1 : layerId;
}

int FProcessManager::StartProcess(int kind) {
  if (kind == processKind_) return kind;
  // Must come before the new kind is stored, because EndProcess sets processKind_ back to 0.
  EndProcess(TRUE);
  processKind_ = kind;
  if (kind == 4)
    if (auto* frame = dynamic_cast<FSkorvelanMain*>(GetMainFrame())) frame->OpenAirspaceEditor();
  if (FMainFrame* frame = GetMainFrame()) frame->PostMessage(WM_SETMESSAGESTRING, GetPromptId() ? GetPromptId() : kIdsIdleMessage, 0);
  return kind;
}

UINT FProcessManager::GetPromptId() const {
  return processKind_ > 0 && processKind_ <= 4 ? kPromptIds[processKind_] : 0;
}

void FProcessManager::ShowPrompt() const {
  if (processKind_ == 0) return;
  if (FMainFrame* frame = GetMainFrame()) frame->PostMessage(WM_SETMESSAGESTRING, GetPromptId(), 0);
}

void FProcessManager::EndProcess(BOOL closeWindow) {
  if (processKind_ == 0) return;
  CWnd* window = processWindow_;
  // Both fields are cleared before WM_CLOSE is sent, so a call back into EndProcess while the
  // window closes returns at once.
  processKind_ = 0;
  processWindow_ = nullptr;
  if (closeWindow && window && ::IsWindow(window->GetSafeHwnd())) window->SendMessage(WM_CLOSE, 0, 0);
}
