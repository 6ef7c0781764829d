#pragma once
// FFlightRecorderFrame: the child frame of the recorder window: caption, system menu and
// minimise box, no maximise box or sizing border. Restoring it from the system menu lets the
// selected page pick up where it stopped.
#include "platform/mfc/dynamic_creation.h"
#include "platform/mfc/mdi_frame_wnd.h"

class FFlightRecorderFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(FFlightRecorderFrame)

 public:
  FFlightRecorderFrame() = default;
  ~FFlightRecorderFrame() override = default;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // The view writes the caption (the recorder and its serial number); the document's title
  // does not replace it.
  void OnUpdateFrameTitle(BOOL) override {}
};
