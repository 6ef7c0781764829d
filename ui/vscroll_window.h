#pragma once
// FVScrollWindow: a container shown in a limited height, with up and down buttons below it that
// scroll it 37 pixels at a time; the buttons show only while the content overflows.
#include "ui/container_window.h"
#include "ui/filler_button.h"
#include "ui/icon_button.h"

class FVScrollWindow : public FWindow {
 public:
  static constexpr UINT kContentId = 10277;
  static constexpr UINT kUpId = 10238;
  static constexpr UINT kDownId = 10239;
  static constexpr UINT kFillerId = 10276;
  static constexpr UINT kUpIcon = 10203;
  static constexpr UINT kDownIcon = 10202;
  static constexpr int kStripHeight = 17;
  static constexpr int kStep = 37;

  FVScrollWindow();
  // The scroll window (17 pixels high), its empty content and the button strip; the scroll
  // window's result.
  virtual int Create(UINT id, CWnd* parent, const RECT& rect);
  FContainerWindow& GetContent() { return content_; }
  FIconButton& GetUpButton() { return up_; }
  FIconButton& GetDownButton() { return down_; }
  // The content's first child's top in the content, 0 or negative.
  int GetOffset() const { return offset_; }

  // Fits the content and the window into the area's height; hidden when the content is empty.
  void FitToArea(const FRect& area);
  void ScrollUp();
  void ScrollDown();
  void MatchVisibility(FWindow* container, int argument) override;
  // Each child after the first stands below the one before it, hidden ones too.
  void Restack();
  void UpdateScrollButtons();

 private:
  using FWindow::Create;
  // The first child at the offset, restacked, the buttons updated, redrawn with the focus.
  void ShowOffset();
  int GetLowerLimit() { return content_.GetHeight() - content_.GetVisibleHeight(); }

  FContainerWindow content_;
  FIconButton up_;
  FIconButton down_;
  FFillerButton filler_;
  int offset_ = 0;
};
