#pragma once
// A static element of a compound value field: a separator or unit text, or, created hidden, a
// gap as wide as its text.
#include "platform/core/cstring.h"
#include "platform/mfc/controls.h"

class CCompoundWnd;

class CStaticElement : public CStatic {
 public:
  // Every static element has the id -1, whatever is asked; always 1.
  int Create(UINT id, CCompoundWnd* owner, const CString& text, BOOL show);
  const CString& GetText() const { return text_; }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();

  CString text_;
  CCompoundWnd* owner_ = nullptr;
};
