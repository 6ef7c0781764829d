#pragma once
// Texts shortened with "..." until they fit a width in pixels: in a window's own font or on a
// device context (messages/str_fit.h does the cutting). The text is changed in place and also
// returned.
#include "platform/core/cstring.h"

class CDC;
class CWnd;

// A width of 0 or less is the window's client width.
CString StrFitToWindow(CString& text, CWnd* window, int width);
CString StrFitToDC(CString& text, CDC* dc, int width);
// Shortened in the middle, so both ends stay: "/data/Charts...lps/Tiles".
CString StrFitToDCMiddle(CString& text, CDC* dc, int width);
