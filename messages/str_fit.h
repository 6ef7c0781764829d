#pragma once
// Texts shortened with "..." until they fit a width, by any measure (graphics/text_fit.h
// measures in pixels on a window or device context). A text that fits stays as it is; one that
// never fits ends as "..." alone; shortened in the middle, both ends stay:
// "/data/Charts...lps/Tiles".
#include <functional>

#include "platform/core/cstring.h"

// A text's width in pixels.
using FStrMeasure = std::function<int(const CString&)>;
// The fitted text by any measure: the cut is bisected, so a long text is measured a few times,
// not once per character dropped.
CString StrFitToWidth(const CString& text, int width, const FStrMeasure& measure);
CString StrFitToWidthMiddle(const CString& text, int width, const FStrMeasure& measure);
