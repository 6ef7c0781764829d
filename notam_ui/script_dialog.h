#pragma once
// FScriptDialog: the modal progress dialog in which a download script runs. Its 100 ms timer
// steps the script (a tick while a transfer runs only polls it) and the pulse bar; it ends by
// itself with 1 when the script's lines are used up, with 2 when a step failed (the script has
// shown why). Cancel asks the script to stop; the dialog ends when the script has seen it.
// A timer that cannot be set or killed ends the dialog with 2 rather than leave it open.
#include "ui/pulse_dialog.h"

class FHTTPScript;
class FStreamFile;

class FScriptDialog : public FPulseDialog {
 public:
  static constexpr UINT_PTR kTimerId = 994;
  static constexpr UINT kTimerPeriod = 100;
  static constexpr int kScriptDone = 1;
  static constexpr int kScriptStopped = 2;

  // Neither is owned; the stream receives what the script downloads.
  FScriptDialog(FHTTPScript* script, FStreamFile* stream);

  BOOL OnInitDialog() override;
  void OnCancel() override;
  void OnTimer(UINT_PTR id);
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  UINT_PTR GetTimerId() const { return timer_; }

 private:
  FHTTPScript* script_;
  FStreamFile* stream_;
  UINT_PTR timer_ = 0;
  // A tick that comes while an earlier one runs (the pick dialog's loop) is dropped.
  int busy_ = 0;
};
