#include "replay/replay_control.h"

#include "app/skorvelan_doc.h"
#include "app/tool_manager.h"
#include "flight/flight_list.h"
#include "messages/private_messages.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_messages.h"

BOOL CReplayControl::IsRunning() const {
  const auto* document = dynamic_cast<const FSkorvelanDoc*>(document_);
  const FProcessManager* processes = document ? document->GetProcessManager() : nullptr;
  return processes && processes->GetProcessKind() == FProcessManager::kProcessReplay && !paused_;
}

BOOL CReplayControl::PreTranslateKey(const MSG* message) {
  const auto* document = dynamic_cast<const FSkorvelanDoc*>(document_);
  const FProcessManager* processes = document ? document->GetProcessManager() : nullptr;
  if (!message || !processes || processes->GetProcessKind() != FProcessManager::kProcessReplay ||
      message->message != WM_KEYDOWN)
    return FALSE;
  if (message->wParam == VK_RETURN) {
    TogglePause();
    return TRUE;
  }
  // The steps themselves come with the replay.
  return paused_ && (message->wParam == VK_SPACE || message->wParam == VK_BACK);
}

void CReplayControl::BeginReplay(int flag, const FTime& time) {
  (void)flag;
  const auto* document = dynamic_cast<const FSkorvelanDoc*>(document_);
  const FFlightList* flights = document ? document->GetFlightList() : nullptr;
  timeRange_ = flights ? flights->GetTimeRange() : FTimeRange();
  replayTime_ = time.IsDefined() ? time : timeRange_.GetStartTime();
  paused_ = FALSE;
  replaying_ = TRUE;
  PostHint(kHintReplayBegun);
}

void CReplayControl::Stop() {
  replaying_ = FALSE;
  paused_ = FALSE;
  timeRange_ = FTimeRange();
  PostHint(kHintReplayStopped);
}

void CReplayControl::PostHint(LPARAM hint) const {
  if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
    main->PostMessage(WM_POST_UPDATE_HINT, static_cast<WPARAM>(hint), 0);
}
