/*
 * Turns the owner's messages into changes of the bar and the status line. OnWndMsg picks out the
 * two pulse messages and passes the others to the base. Cancelling changes only what is shown, so
 * the owner has to notice the request by other means and end the dialog.
 */
#include "ui/pulse_dialog.h"

#include "platform/core/cstring.h"
#include "platform/win/command_ids.h"
#include "platform/win/message_pointer.h"
#include "ui/string_ids.h"

namespace {

constexpr UINT kPulseTemplate = 10365;
constexpr COLORREF kPulseColour = 0xC0C000;
constexpr int kPulsePeriod = 100;

}  // namespace

FPulseDialog::FPulseDialog(UINT titleId) : FDialog(kPulseTemplate), titleId_(titleId) {}

BOOL FPulseDialog::OnInitDialog() {
  if (titleId_ != 0) {
    CString title;
    title.LoadString(titleId_);
    SetTitle(title);
  }
  if (!pulseBar_.Create(this, kBarItem, kPulseColour, kPulsePeriod)) return FALSE;
  FDialog::OnInitDialog();
  cancelButton_.SubclassItem(IDCANCEL, this, 0);
  return TRUE;
}

// A later status message replaces the pending text, but the alert colour and the disabled button
// stay.
void FPulseDialog::OnCancel() {
  CString pending;
  pending.LoadString(kIdsCancelPending);
  SetItemText(kStatusItem, pending.GetString());
  pulseBar_.SetAlertColour();
  DisableItem(IDCANCEL);
}

LRESULT FPulseDialog::OnPulse(WPARAM wParam) {
  // The colour changes even when too little time has passed for Step to move the pulse, because
  // SetAlertColour invalidates the bar itself.
  if (wParam == 3) pulseBar_.SetAlertColour();
  if (wParam == 2 || wParam == 3) pulseBar_.Step();
  return 0;
}

LRESULT FPulseDialog::OnStatus(LPARAM lParam) {
  // The sender must keep the text alive until this handler has run.
  const char* text = platform::MessagePointer<const char>(lParam);
  SetItemText(kStatusItem, text ? text : "");
  pulseBar_.Restart();
  return 0;
}

BOOL FPulseDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_PULSE_STEP || message == WM_PULSE_STATUS) {
    const LRESULT answer = message == WM_PULSE_STEP ? OnPulse(wParam) : OnStatus(lParam);
    if (result) *result = answer;
    return TRUE;
  }
  return FDialog::OnWndMsg(message, wParam, lParam, result);
}
