#pragma once
// FSkorvelanMain: the program's main window, loaded from resource 257 (menu, icon,
// accelerators). So far it closes the document's contents when it closes, runs the document's
// deferred actions and takes the Window >
// Barograph and Window > Panel commands; the frames those open come with the barograph and the
// instrument panel.
#include "app/main_frame.h"

class FSkorvelanMain : public FMainFrame {
 public:
  FSkorvelanMain() = default;
  ~FSkorvelanMain() override = default;

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 protected:
  // Window > Barograph and Window > Panel.
  virtual void OpenBarograph() {}
  virtual void OpenPanel() {}
};
