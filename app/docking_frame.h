#pragma once
// FDockingFrame: the MDI child frame of the airspace editor, the NOTAM briefing, the transits
// and the airspace browser. It takes its kind from the settings its view sends; so far it holds
// them and answers WM_QUERY_FRAME_KIND, the docking along the client's edges comes with the
// child frames.
#include "app/frame_settings.h"
#include "platform/mfc/dynamic_creation.h"
#include "platform/mfc/mdi_frame_wnd.h"

class FDockingFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(FDockingFrame)

 public:
  const FFrameSettings& GetSettings() const { return settings_; }

  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  FFrameSettings settings_;
};
