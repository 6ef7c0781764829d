#pragma once
// FClamWindow: a collapsible section, a content container above a strip with a filler and an
// open/close button. Each click on the open button hides one more of the content's windows,
// from the bottom; once none is visible the button shows the closed icon, and a click then
// shows them all again.
#include "ui/container_window.h"
#include "ui/filler_button.h"
#include "ui/icon_button.h"

class FClamWindow : public FWindow {
 public:
  static constexpr UINT kContentId = 10275;
  static constexpr UINT kFillerId = 10274;
  static constexpr UINT kButtonId = 10273;
  static constexpr UINT kOpenIcon = 10224;
  static constexpr UINT kClosedIcon = 10225;
  static constexpr int kStripHeight = 17;

  FClamWindow();
  // The section (17 pixels high), its empty content and the strip; the section's result (the
  // buttons are made whatever it was).
  virtual int Create(UINT id, CWnd* parent, const RECT& rect);
  FContainerWindow& GetContent() { return content_; }
  FIconButton& GetButton() { return button_; }
  // The content fitted, the section as high as it and the strip, the strip kept at the bottom.
  void FitToContents() override;
  void Toggle();

 private:
  using FWindow::Create;
  FContainerWindow content_;
  FFillerButton filler_;
  FIconButton button_;
};
