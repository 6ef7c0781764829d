#pragma once
// FTextControl: a bordered text box that sits in the flight tool bar in place of a separator,
// drawn by the wrapper (DrawText with word breaks, no clipping and path ellipses); the tool
// bar's scale box and active-layer box derive from it and prepare their text before painting.
#include "foundation/rect.h"
#include "ui/static.h"

class FFlightToolBar;

class FTextControl : public FStatic {
 public:
  static constexpr DWORD kDrawFormat = 0x4110;  // DT_WORDBREAK, DT_NOCLIP, DT_PATH_ELLIPSIS

  using FStatic::SubclassItem;
  // FStatic::SubclassItem with mode 0, then the text stored.
  virtual BOOL SubclassItem(UINT id, CWnd* dialog, const CString& text);
  // Placement 1 takes the button before the command's, 4 the one after it, anything else the
  // button itself (an index below 0 is 0). That button becomes a separator as wide as the
  // sample and two blanks in the tool bar's font, and the box is made 2 pixels inside it.
  // "TxtCntl:Crt:E001" (logic) without a tool bar; false, with nothing made, for an index past
  // the last button.
  BOOL Create(UINT id, FFlightToolBar* toolBar, UINT command, int placement, const CString& sample);
  CString GetTextCopy() const { return text_; }
  void SetText(const CString& text) { text_ = text; }
  DWORD GetDrawFormat() const { return drawFormat_; }

  // The box's face: the stored text in the parent's font, transparent, in the text rectangle.
  void Paint(CDC* dc);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  virtual void BeforePaint() {}
  virtual FRect GetTextRect(const FRect& client) { return client; }

  CString text_;
  DWORD drawFormat_ = kDrawFormat;
  DWORD windowStyle_ = WS_CHILD | WS_VISIBLE | WS_BORDER;
};
