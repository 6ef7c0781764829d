#pragma once
// "Replay Options": how fast the replay runs, as the slider 304 between slow and fast (the
// "REPLAY,Step" option, 100 to 1000). The replay's timer stands still while the dialog is open
// and runs again however it closes; Save writes the step, which the replay reads as it starts.
#include "ui/dialog.h"

class FReplayOptionsDialog : public FDialog {
 public:
  static constexpr UINT kTemplate = 105;
  static constexpr int kSlider = 304;
  static constexpr int kLineStep = 10;
  static constexpr int kPageStep = 30;

  explicit FReplayOptionsDialog(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnHScroll(UINT code, UINT position, CWnd* bar) override;
  // The replay runs again; nothing is written. Escape and the close box come here too.
  void OnCancel() override;
  void OnDefault();
  void OnSave();

 private:
  int Position() const;
  void MoveTo(int position);
  // The document's replay started again (it reads the step anew).
  static void RestartReplay();

  int lowest_ = 0;
  int highest_ = 0;
};
