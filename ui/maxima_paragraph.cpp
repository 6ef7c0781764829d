/*
 * Turns sample texts into tab stops. The constructors only store the samples, because measuring
 * them has to wait until ComputeTabs is given a device context.
 */
#include "ui/maxima_paragraph.h"

#include "platform/gdi/cdc.h"

FMaximaParagraph::FMaximaParagraph(FStringList* maxima, FStringList* lines, int spacingBefore)
    : FTabbedParagraph(lines, spacingBefore) {
  if (maxima) maxima_ = *maxima;
  delete maxima;
}

FMaximaParagraph::FMaximaParagraph(const FStringList& maxima, const FStringList& lines, const FIntegerList& format)
    : FTabbedParagraph(lines, format), maxima_(maxima), firstIsOffset_(1) {}

FMaximaParagraph* FMaximaParagraph::FMaximaParagraphWithFormat(const FStringList& maxima, const FStringList& lines,
                                                               const FIntegerList& format) {
  return new FMaximaParagraph(maxima, lines, format);
}

void FMaximaParagraph::ComputeTabs(CDC* dc) {
  if (!dc || !tabs_.IsEmpty()) return;
  if (!firstIsOffset_) tabs_.AddValue(0);
  CString joined;
  // Each stop is the width of all samples so far, joined. Samples 30 and 50 wide give about 30 and
  // 80, after the leading 0 if there is one.
  for (int k = 0; k < maxima_.GetCount(); ++k) {
    joined += maxima_.GetAt(k);
    tabs_.AddValue(dc->GetTextExtent(joined, joined.GetLength()).cx);
  }
}
