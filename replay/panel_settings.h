#pragma once
// FPanelSettings: the instrument panel's placement, kept under "Panel" in "SETTINGS". The panel
// adds values of its own after the state; while there is no panel nothing follows it.
#include "storage/window_settings.h"

class FPanelSettings : public FWindowSettings {
 public:
  FPanelSettings() : FWindowSettings("Panel") {}
  ~FPanelSettings() override = default;

 protected:
  void AddValues(FStringList& values) override;
};
