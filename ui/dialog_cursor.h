#pragma once
// FDialogCursor walks a dialog's tab-stop controls once round, in tab order, from the first
// tab stop after the dialog's first child.
#include "foundation/object.h"
#include "platform/win/window_types.h"

class CWnd;

class FDialogCursor : public FObject {
 public:
  explicit FDialogCursor(CWnd* dialog);
  // To the next tab stop; false once the walk is back at the first one.
  BOOL Next();
  HWND GetCurrent() const { return current_; }
  int GetCurrentId() const;

 private:
  CWnd* dialog_ = nullptr;
  HWND current_ = nullptr;
  int firstId_ = 0;
};
