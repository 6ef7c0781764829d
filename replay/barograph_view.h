#pragma once
// CBgView: the view of the barograph frame. It holds the barograph window over all open
// flights and two scroll buttons shown when the traces are wider than the view, turns the
// window's posted updates into the document's, and passes the document's hints to the window.
// CBarographButton: a scroll button drawn as an arrow.
#include <memory>

#include "foundation/rect.h"
#include "platform/mfc/controls.h"
#include "platform/mfc/dynamic_creation.h"
#include "shell/skorvelan_view.h"

class FBarographWindow;
struct DRAWITEMSTRUCT;

class CBarographButton : public CButton {
 public:
  explicit CBarographButton(BOOL pointsLeft) : pointsLeft_(pointsLeft) {}
  // The face in light grey with an arrow, sunk while pressed, grey while disabled.
  void DrawItem(const DRAWITEMSTRUCT& item);
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  BOOL pointsLeft_;
};

class CBgView : public FSkorvelanView {
  DECLARE_DYNCREATE(CBgView)

 public:
  static constexpr int kViewId = 2212;
  static constexpr UINT kLeftButtonId = 116;
  static constexpr UINT kRightButtonId = 117;
  static constexpr LONG kButtonWidth = 18;
  static constexpr LONG kButtonHeight = 48;

  CBgView();
  ~CBgView() override;

  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
  void OnDraw(CDC* dc) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  FBarographWindow* GetBarographWindow() const { return window_.get(); }
  CBarographButton& GetLeftButton() { return *leftButton_; }
  CBarographButton& GetRightButton() { return *rightButton_; }
  BOOL AreButtonsShown() const { return buttonsShown_; }

  void CreateButtons();
  void LayoutButtons();
  void PlaceWindow();
  void PaintButtonMargins(CDC* dc);
  void EnableButtons();
  void OnSize();
  void OnScrollEarlier();
  void OnScrollLater();

 private:
  FRect GetViewClient() const;
  void InvalidateWindow();

  LPARAM lastHint_ = -1;
  std::unique_ptr<FBarographWindow> window_;
  FRect clientRect_{0, 0, 0, 0};
  std::unique_ptr<CBarographButton> leftButton_;
  std::unique_ptr<CBarographButton> rightButton_;
  BOOL buttonsShown_ = FALSE;
  BOOL initialised_ = FALSE;
};
