#pragma once
// QToggleButton: an owner-drawn push-like check box that stays down while checked; each press
// of the mouse or the space bar flips it once (the selecting draw notification). Radio buttons
// derive from it.
#include "ui/button.h"

class QToggleButton : public FButton {
 public:
  // SubclassItemAligned, then the style must be a check-box type ("TgleBtn:Sub1:E001") that is
  // push-like ("TgleBtn:Sub1:E002"); after a style error the wrapper stays attached.
  BOOL SubclassItem(UINT id, CWnd* parent, int alignment);
  // The same with the icon shown ("TgleBtn:Sub2:E001A" / "E001B").
  BOOL SubclassItemWithIcon(UINT id, CWnd* parent, UINT iconId, int alignment);

  // 0 without a window. An owner-drawn toggle already in the state is left alone; otherwise it
  // changes and is redrawn at once. Other buttons get BM_SETCHECK.
  virtual int Check();
  virtual int Uncheck();

  // "TgleBtn:DrwItm:E001" / "E002" (system) without a record or a DC.
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  bool IsDrawnDown(const DRAWITEMSTRUCT& item) const override;
  int SetToggleState(DWORD state);

 private:
  // The style test after subclassing; reports through the sites given.
  BOOL CheckStyle(const char* notCheckBoxSite, const char* notPushLikeSite, const CString& detail);
};
