#include "replay/replay_control.h"

#include "app/skorvelan_doc.h"
#include "app/tool_manager.h"
#include "flight/flight_list.h"
#include "messages/private_messages.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"

BOOL CReplayControl::IsRunning() const {
  const auto* document = dynamic_cast<const FSkorvelanDoc*>(document_);
  const FProcessManager* processes = document ? document->GetProcessManager() : nullptr;
  return processes && processes->GetProcessKind() == FProcessManager::kProcessReplay && !paused_;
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
