/*
 * Prints a table row as a paragraph by handing it to the list box's own item drawing. Prepare
 * passes the body width to the copied headings, GetRowRect derives the row's size from them, and
 * Measure and Place both use that size, so the space reserved and the space drawn agree.
 */
#include "ui/data_row_paragraph.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/cdc.h"
#include "ui/listbox_item.h"
#include "ui/print_status.h"

namespace {

constexpr int kRowMargin = 15;

}  // namespace

FDatarowParagraph::FDatarowParagraph(const RECT* rowRect, FObject* rowData, const FColumnHeadingList* headings,
                                     int spacingBefore)
    : FParagraph(nullptr, spacingBefore), rowData_(rowData) {
  if (rowRect) designRect_ = FRect(*rowRect);
  if (headings) headings_.CopyFrom(*headings);
}

void FDatarowParagraph::Prepare(CDC* dc, const SIZE& body, BOOL flag) {
  if (dc) headings_.Prepare(dc, body.cx, flag);
}

FRect FDatarowParagraph::GetRowRect(CDC* dc, const SIZE& body) const {
  if (headings_.IsEmpty() || !dc) return FRect();
  TEXTMETRIC tm{};
  dc->GetTextMetrics(&tm);
  const LONG last = headings_.GetHeading(static_cast<int>(headings_.GetCount()) - 1)->GetColumnRect().right;
  // With a last column ending at 300 the width is 315, or 310 in a body of 310; two lines of
  // height 20 make 55 high.
  const LONG width = last + kRowMargin < body.cx ? last + kRowMargin : body.cx;
  return FRect(0, 0, width, headings_.GetRowCount() * tm.tmHeight + kRowMargin);
}

FPrintStatus FDatarowParagraph::Place(CDC* dc, const FPrintStatus& in) {
  FPrintStatus out(in);
  if (!dc) return out;
  FRect row = GetRowRect(dc, in.GetPageSize());
  if (row.IsUndefined()) {
    out.SetComplete();
    return out;
  }
  // The height takes the device context's vertical sign before the depth is added, so that both
  // run the same way.
  row.bottom *= GetSign(dc);
  row.OffsetBy(FPoint(0, in.GetDepth()));
  // A row that would cross the page end returns incomplete and undrawn; at depth 0 it is drawn
  // even when too tall, since a fresh page offers no more room.
  if (in.GetPageSize().cy < std::abs(row.bottom) && in.GetDepth() != 0) return out;
  FListboxItem item(row, rowData_, &headings_);
  item.Draw(dc, TRUE, FALSE, FALSE);
  out.IncludeWidth(row.right - row.left);
  out.SetDepth(row.bottom);
  out.SetComplete();
  return out;
}

SIZE FDatarowParagraph::Measure(CDC* dc, const SIZE& body) {
  const FPoint size = GetRowRect(dc, body).Size();
  return SIZE{size.x, std::abs(size.y) + ScaleSpacing(dc, spacingBefore_)};
}
