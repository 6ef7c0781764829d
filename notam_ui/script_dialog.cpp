/*
 * Drives a download script from a window timer, so the dialog stays responsive while the script
 * advances one step per tick. OnWndMsg hands timer messages to OnTimer, which moves the bar, steps
 * the script and ends the dialog once a step fails or nothing is pending.
 */
#include "notam_ui/script_dialog.h"

#include "foundation/reporting.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "notam/http_script.h"
#include "notam/string_ids.h"
#include "platform/win/timers.h"

FScriptDialog::FScriptDialog(FHTTPScript* script, FStreamFile* stream)
    : FPulseDialog(kIdsDownloadProgress), script_(script), stream_(stream) {}

BOOL FScriptDialog::OnInitDialog() {
  // Without its bar or its timer nothing would ever end the dialog.
  if (!FPulseDialog::OnInitDialog()) {
    EndDialog(kScriptStopped);
    return FALSE;
  }
  timer_ = ::SetTimer(m_hWnd, kTimerId, kTimerPeriod, nullptr);
  if (timer_ == 0) {
    ReportSystem("ScrptDlg:nIniDlg:E001", StrJoin(StrFromPointer(stream_), StrFromPointer(script_), StrFromPointer(this)));
    EndDialog(kScriptStopped);
    return FALSE;
  }
  return TRUE;
}

void FScriptDialog::OnCancel() {
  if (script_) script_->Cancel();
  FPulseDialog::OnCancel();
}

void FScriptDialog::OnTimer(UINT_PTR id) {
  if (busy_) return;
  busy_ = 1;
  if (id == timer_ && timer_ != 0) {
    OnPulse(2);
    if (script_ && stream_) {
      const int stepped = script_->Step(stream_, this);
      // A step that succeeds with a transfer still pending leaves the timer running for the next
      // tick.
      if (stepped == 0 || !script_->IsTransferPending()) {
        if (!::KillTimer(m_hWnd, timer_)) {
          // Busy stays set: no later tick runs the script again.
          ReportSystem("ScrptDlg:nTimer:E001", StrTraceLong(static_cast<LONG>(timer_)));
          EndDialog(kScriptStopped);
          return;
        }
        // Cleared before busy is released, so a timer message still in the queue fails the id test
        // above and cannot step the finished script.
        timer_ = 0;
        EndDialog(stepped == 1 ? kScriptDone : kScriptStopped);
      }
    }
  }
  busy_ = 0;
}

BOOL FScriptDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_TIMER) {
    // Timer messages stop here whatever their id, so the base class does not see them.
    OnTimer(static_cast<UINT_PTR>(wParam));
    if (result) *result = 0;
    return TRUE;
  }
  return FPulseDialog::OnWndMsg(message, wParam, lParam, result);
}
