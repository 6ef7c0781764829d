/*
 * Prints column headings as one band across the page. Prepare must run before Place and Measure,
 * because the band's height is read from the first heading's scaled rectangle. That height is
 * negative in an upward mapping mode, hence the absolute values.
 */
#include "ui/column_heading_paragraph.h"

#include <cstdlib>

#include "ui/print_status.h"

FColumnheadingParagraph::FColumnheadingParagraph(const FColumnHeadingList* headings, int spacingBefore)
    : FParagraph(nullptr, spacingBefore) {
  if (headings) headings_.CopyFrom(*headings);
}

void FColumnheadingParagraph::Prepare(CDC* dc, const SIZE& body, BOOL flag) {
  if (dc) headings_.Prepare(dc, body.cx, flag);
}

FRect FColumnheadingParagraph::GetBandRect(int width, int depth) const {
  const FColumnHeading* first = headings_.GetHeading(0);
  const LONG height = first ? first->GetColumnRect().bottom - first->GetColumnRect().top : 0;
  return FRect(0, depth, width, depth + height);
}

FPrintStatus FColumnheadingParagraph::Place(CDC* dc, const FPrintStatus& in) {
  FPrintStatus out(in);
  if (!dc) return out;
  const FRect band = GetBandRect(in.GetPageSize().cx, in.GetDepth());
  // A band ending at -550 on a page 500 high is returned without being marked complete. At depth 0
  // it is printed even if too tall, since a fresh page would offer no more room.
  if (in.GetPageSize().cy < std::abs(band.bottom) && in.GetDepth() != 0) return out;
  for (int k = 0; k < static_cast<int>(headings_.GetCount()); ++k) headings_.GetHeading(k)->PrintHeading(dc, band.TopLeft());
  out.IncludeWidth(band.right - band.left);
  out.SetDepth(band.bottom);
  out.SetComplete();
  return out;
}

SIZE FColumnheadingParagraph::Measure(CDC* dc, const SIZE& body) {
  const FRect band = GetBandRect(body.cx, 0);
  return SIZE{band.right - band.left, std::abs(band.bottom - band.top) + ScaleSpacing(dc, spacingBefore_)};
}
