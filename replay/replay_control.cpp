#include "replay/replay_control.h"

#include "app/skorvelan_doc.h"
#include "app/tool_manager.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_messages.h"

namespace {
constexpr int kActivityReplay = 3;
}  // namespace

BOOL CReplayControl::PreTranslateKey(const MSG* message) {
  const auto* document = dynamic_cast<const FSkorvelanDoc*>(document_);
  const FProcessManager* processes = document ? document->GetProcessManager() : nullptr;
  if (!message || !processes || processes->GetProcessKind() != kActivityReplay || message->message != WM_KEYDOWN)
    return FALSE;
  if (message->wParam == VK_RETURN) {
    TogglePause();
    return TRUE;
  }
  // The steps themselves come with the replay.
  return paused_ && (message->wParam == VK_SPACE || message->wParam == VK_BACK);
}
