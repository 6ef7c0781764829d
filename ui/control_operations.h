#pragma once
// Operations that every control wrapper offers on any control window; a null or window-less
// control answers nothing (false, 0, empty, the undefined rectangle).
#include "foundation/rect.h"
#include "platform/core/cstring.h"

class CWnd;
class FAlignment;

void CtlShow(CWnd* control);
void CtlHide(CWnd* control);
void CtlEnable(CWnd* control);
void CtlDisable(CWnd* control);
BOOL CtlIsEnabled(CWnd* control);
int CtlGetId(CWnd* control);
DWORD CtlGetStyle(CWnd* control);
// Every given bit set.
BOOL CtlHasStyle(CWnd* control, DWORD bits);
// Any given bit set, or the style equal to the mask.
BOOL CtlTestStyle(CWnd* control, DWORD mask);
BOOL CtlHasWindow(const CWnd* control);
BOOL CtlHasFocus(CWnd* control);
FRect CtlGetWindowRect(CWnd* control);
int CtlGetHeight(CWnd* control);
CString GetWindowTextAsString(CWnd* control);

// The wrappers' answer to WM_APPLY_ALIGNMENT (whatever its parameters): the alignment applied
// to the control without repainting. TRUE when the message was that one (the answer is 0).
BOOL AnswerApplyAlignment(UINT message, const FAlignment& alignment, CWnd* control);
