#pragma once
// FTextWindow: a box framed one pixel wide with a centred line of text, in colours of its own
// (derived windows, such as the task-length window, may choose them).
#include "ui/static.h"

class FColourList;

class FTextWindow : public FStatic {
 public:
  using FStatic::SubclassItem;
  // False for an empty or undefined rectangle, nothing stored; otherwise the text is stored
  // and a visible child static is made with it.
  virtual BOOL Create(UINT id, const RECT& rect, CWnd* parent, const CString& text);
  // Stores the text and attaches to the item (no alignment is recorded).
  virtual BOOL SubclassItem(UINT id, CWnd* dialog, const CString& text);
  // Stores the text; the list's first colours (as many as it has) become the text, background
  // and frame colours. Repainted at once with the flag, else invalidated.
  void SetText(const CString& text, const FColourList& colours, BOOL redrawNow);
  CString GetTextCopy() const { return text_; }

  virtual HFONT GetFont();
  virtual COLORREF GetTextColour() { return textColour_; }
  virtual COLORREF GetBackColour() { return backColour_; }
  virtual COLORREF GetFrameColour() { return frameColour_; }

  // The box: background, frame and the text centred on one line.
  void Paint(CDC* dc);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  COLORREF textColour_ = 0;
  COLORREF backColour_ = 0xFFFFFF;
  COLORREF frameColour_ = 0;
  CString text_;
};
