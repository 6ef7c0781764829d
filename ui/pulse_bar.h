#pragma once
// FPulseBar: a busy indicator for operations of unforeseeable length. A soft-edged square in the
// pulse colour slides from left to right over the bar and wraps around, moving by the periods
// that have passed since it last moved.
#include "ui/window.h"

class FAlphaImage;
class FDialog;

class FPulseBar : public FWindow {
 public:
  FPulseBar() = default;
  ~FPulseBar() override;
  FPulseBar(const FPulseBar&) = delete;
  FPulseBar& operator=(const FPulseBar&) = delete;

  // Made over the dialog's item, with a square pulse image as high as the item; false after
  // "PulseBar:Crte:E001" (no dialog), "E002" (no window) or "E003" (no image).
  BOOL Create(FDialog* dialog, int itemId, COLORREF colour, int period);
  // Moves the pulse when at least one period has passed: 1 pixel for 1 or 2 periods, 2 for 3
  // to 6, 3 for more. A bar no wider than its image keeps the pulse at 0.
  void Step();
  // Starts over at the left edge, timing from now.
  void Restart();
  // The pulse in 0x0000C0 from here on.
  void SetAlertColour();

  int GetPosition() const { return position_; }
  int GetPeriod() const { return period_; }
  COLORREF GetPulseColour() const { return pulseColour_; }
  const FAlphaImage* GetPulseImage() const { return pulseImage_; }

  static constexpr COLORREF kAlertColour = 0x0000C0;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnPaint();

  COLORREF pulseColour_ = static_cast<COLORREF>(-1);
  int position_ = 0;
  int period_ = 100;
  int lastStepTime_ = 0;
  FAlphaImage* pulseImage_ = nullptr;
};
