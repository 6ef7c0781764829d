#pragma once
// FPanelSettings: the instrument panel's placement, kept under "Panel" in "SETTINGS". After the
// state the panel frame adds its width and height change totals; without a frame nothing
// follows the state.
#include "ui/window_settings.h"

class CCPWnd;

class FPanelSettings : public FWindowSettings {
 public:
  explicit FPanelSettings(const CCPWnd* frame = nullptr) : FWindowSettings("Panel"), frame_(frame) {}
  ~FPanelSettings() override = default;

  // The stored totals, each cut to 16 bits.
  SHORT GetWidthChangeTotal() const { return GetNumber(5); }
  SHORT GetHeightChangeTotal() const { return GetNumber(6); }

 protected:
  void AddValues(FStringList& values) override;

 private:
  const CCPWnd* frame_;
};
