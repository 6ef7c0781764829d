#pragma once
// FSampleLook: what a style sample's layer takes from the map context it is drawn with: the four
// colours (pen, second, text, fill), the width pair, the shading style and the filter. A sample
// layer keeps the look of its last drawing, so what it drew can be asked afterwards.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class ROroContext;

struct FSampleLook {
  static FSampleLook Read(const ROroContext& context);
  // The filter, read as a comma-separated list, holds the word.
  BOOL Shows(const char* word) const;

  COLORREF pen = 0;
  COLORREF second = 0;
  COLORREF text = 0;
  COLORREF fill = 0;
  LONG width = 0;
  LONG secondWidth = 0;
  DWORD style = 0;
  DWORD flags = 0;
  CString filter;
};
