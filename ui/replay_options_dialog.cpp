/*
 * Lets the user set one stored replay number with a slider. Opening the dialog pauses the replay,
 * and both Save and Cancel start it again. In between, the slider itself holds the pending value:
 * OnHScroll and OnDefault move its thumb through MoveTo, and OnSave reads it back and stores it.
 */
#include "ui/replay_options_dialog.h"

#include <algorithm>

#include "foundation/dword_option.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/scroll_codes.h"
#include "ui/options_document.h"

namespace {

const char kStep[] = "REPLAY,Step,550,1000,100";

}  // namespace

FReplayOptionsDialog::FReplayOptionsDialog(CWnd* parent) : FDialog(kTemplate, parent) {
  OnCommandId(kSaveButton, [this] { OnSave(); });
  OnCommandId(kDefaultButton, [this] { OnDefault(); });
}

BOOL FReplayOptionsDialog::OnInitDialog() {
  FDialog::OnInitDialog();
  CWnd* slider = GetControl(kSlider, FALSE);
  if (!slider) {
    // Closed before the replay was touched: nothing to start again.
    FDialog::OnCancel();
    return TRUE;
  }
  if (FOptionsDocument* document = GetOptionsDocument()) document->PauseReplay();
  const FDwordOption step(kStep);
  lowest_ = static_cast<int>(step.GetFifthNumber());
  highest_ = static_cast<int>(step.GetFourthNumber());
  slider->SendMessage(TBM_SETRANGEMIN, FALSE, lowest_);
  slider->SendMessage(TBM_SETRANGEMAX, FALSE, highest_);
  // The dialog moves the thumb itself from each notification: the slider must not step first.
  slider->SendMessage(TBM_SETLINESIZE, 0, 0);
  slider->SendMessage(TBM_SETPAGESIZE, 0, 0);
  // The upper limit is applied while the value is still unsigned, since a huge stored number could
  // turn negative as an int. With limits 100 and 1000, 4000000000 becomes 1000 and 20 becomes 100.
  const auto value = static_cast<int>(std::min<DWORD>(step.GetValue(), static_cast<DWORD>(highest_)));
  slider->SendMessage(TBM_SETPOS, TRUE, std::max(value, lowest_));
  DisableAndSwitchDefault(kSaveButton, IDCANCEL);
  SetDefaultButton(kDefaultButton);
  return TRUE;
}

void FReplayOptionsDialog::OnHScroll(UINT code, UINT position, CWnd* bar) {
  if (!bar || bar->GetDlgCtrlID() != kSlider) {
    FDialog::OnHScroll(code, position, bar);
    return;
  }
  // With line and page size 0 the slider has not moved by itself, so this is the position before
  // the key or click. Steps may overshoot here because MoveTo limits them.
  const int p = Position();
  int next = p;
  switch (code) {
    case SB_LINELEFT: next = p - kLineStep; break;
    case SB_LINERIGHT: next = p + kLineStep; break;
    case SB_PAGELEFT: next = p - kPageStep; break;
    case SB_PAGERIGHT: next = p + kPageStep; break;
    case SB_LEFT: next = lowest_; break;
    case SB_RIGHT: next = highest_; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = static_cast<int>(position); break;
    default: return;  // the end of tracking
  }
  MoveTo(next);
  OnOptionChanged();
}

void FReplayOptionsDialog::OnDefault() {
  MoveTo(static_cast<int>(FDwordOption(kStep).GetDefault()));
  OnOptionChanged();
}

void FReplayOptionsDialog::OnSave() {
  FDwordOption(kStep).SetValue(static_cast<DWORD>(Position()));
  // Stored first, so that a restart reading the option finds the new value.
  RestartReplay();
  EndDialog(IDOK);
}

void FReplayOptionsDialog::OnCancel() {
  RestartReplay();
  FDialog::OnCancel();
}

int FReplayOptionsDialog::Position() const {
  CWnd* slider = GetControl(kSlider, FALSE);
  return slider ? static_cast<int>(slider->SendMessage(TBM_GETPOS, 0, 0)) : lowest_;
}

void FReplayOptionsDialog::MoveTo(int position) {
  // std::clamp needs lowest_ to be no greater than highest_, so the fifth field of kStep must not
  // exceed the fourth.
  if (CWnd* slider = GetControl(kSlider, FALSE)) slider->SendMessage(TBM_SETPOS, TRUE, std::clamp(position, lowest_, highest_));
}

void FReplayOptionsDialog::RestartReplay() {
  // A timer still running (the dialog never stopped it) is not doubled.
  if (FOptionsDocument* document = GetOptionsDocument()) document->RestartReplay();
}
