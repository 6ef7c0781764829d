/*
 * Attaches a static item first, since its alignment is measured on the attached window, then lets
 * that alignment answer WM_APPLY_ALIGNMENT ahead of CStatic.
 */
#include "ui/static.h"

#include "ui/control_operations.h"

BOOL FStatic::SubclassItem(UINT id, CWnd* dialog, int alignmentMode) {
  if (!dialog) return FALSE;
  SubclassDlgItem(id, dialog);
  alignment_ = FAlignment(alignmentMode, this);
  return TRUE;
}

LRESULT FStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (AnswerApplyAlignment(message, alignment_, this)) return 0;
  return CStatic::WindowProc(message, wParam, lParam);
}
