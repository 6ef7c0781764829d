#pragma once
// FPulseDialog: a small dialog with a pulse bar, a status line and a Cancel button, for work of
// unforeseeable length. Its owner steps the bar (WM_PULSE_STEP) and sends status lines
// (WM_PULSE_STATUS); Cancel only asks: the owner ends the dialog when the work has stopped.
#include "ui/dialog.h"
#include "ui/pulse_bar.h"
#include "ui/toggle_button.h"

// wParam 2: step; 3: the alert colour, then a step; anything else: nothing.
inline constexpr UINT WM_PULSE_STEP = 0x8020;
// lParam: the status text (const char*), or null for an empty line; the pulse starts over.
inline constexpr UINT WM_PULSE_STATUS = 0x8054;

class FPulseDialog : public FDialog {
 public:
  // A title string id of 0 keeps the template's caption.
  explicit FPulseDialog(UINT titleId);
  ~FPulseDialog() override = default;

  // FALSE, without the base's initialisation, when the bar cannot be made.
  BOOL OnInitDialog() override;
  // Does not close: shows "Cancel pending", turns the pulse red and disables Cancel.
  void OnCancel() override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  FPulseBar& GetPulseBar() { return pulseBar_; }

  static constexpr int kBarItem = 10314;
  static constexpr int kStatusItem = 10315;

 protected:
  LRESULT OnPulse(WPARAM wParam);
  LRESULT OnStatus(LPARAM lParam);

  FPulseBar pulseBar_;
  UINT titleId_;
  QToggleButton cancelButton_;
};
