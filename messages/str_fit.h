#pragma once
// Texts shortened with "..." until they fit a width in pixels: in a window's own font or on a
// device context. The text is changed in place and also returned. A text that fits stays as
// it is; one that never fits ends as "..." alone.
#include <functional>

#include "platform/core/cstring.h"

class CDC;
class CWnd;

// A width of 0 or less is the window's client width.
CString StrFitToWindow(CString& text, CWnd* window, int width);
CString StrFitToDC(CString& text, CDC* dc, int width);
// Shortened in the middle, so both ends stay: "/data/Charts...lps/Tiles".
CString StrFitToDCMiddle(CString& text, CDC* dc, int width);

// A text's width in pixels.
using FStrMeasure = std::function<int(const CString&)>;
// The fitted text by any measure: the cut is bisected, so a long text is measured a few times,
// not once per character dropped.
CString StrFitToWidth(const CString& text, int width, const FStrMeasure& measure);
CString StrFitToWidthMiddle(const CString& text, int width, const FStrMeasure& measure);
