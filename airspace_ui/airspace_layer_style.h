#pragma once
// FAirspaceLayerStyle: the airspace layer's style text read from the profile (the print
// section when printing with fixed layer profiles): outer and inner colours, their widths and
// the shading option.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class ROroContext;

struct FAirspaceLayerStyle {
  static constexpr const char* kDefaultText = "((32,32,80),(255,255,255)),(3,1),0";

  // The style the context's output reads.
  static FAirspaceLayerStyle Read(const ROroContext* context);
  static FAirspaceLayerStyle Parse(const CString& text);
  // The output renders printed pages or the clipboard copy.
  static BOOL IsPrinting(const ROroContext* context);
  // The filter text the context's output reads.
  static CString ReadFilter(const ROroContext* context);

  COLORREF outer = 0;
  COLORREF inner = 0;
  LONG outerWidth = 0;
  LONG innerWidth = 0;
  LONG shading = 0;
};
