/*
 * Paints one table row in layers: background, symbol, fields and last the focus rectangle. Draw
 * drives the sequence, and DrawFields needs the gap from CheckRowMargin before it can place the
 * lines. Colours are fetched through virtual getters, so a derived row can change them without
 * touching the painting.
 */
#include "ui/listbox_item.h"

#include <cstdlib>

#include "foundation/entity.h"
#include "graphics/application.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/win/system_metrics.h"
#include "ui/column_heading.h"

namespace {

constexpr COLORREF kSelectedColour = RGB(0, 128, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

}  // namespace

FListboxItem::FListboxItem(const RECT& row, FObject* rowObject, FColumnHeadingList* headings)
    : row_(::GetSysColor(COLOR_BTNFACE)),
      rowSelected_(kSelectedColour),
      textBack_(kWhite),
      textBackSelected_(kSelectedColour),
      text_(kBlack),
      textSelected_(kWhite),
      rect_(row),
      rowObject_(rowObject),
      headings_(headings) {}

void FListboxItem::Draw(CDC* dc, BOOL content, BOOL selected, BOOL focus) {
  // A selected row is painted even when content is not asked for. With focus alone, only the
  // rectangle is drawn.
  if (content || selected) {
    HBRUSH brush = ::CreateSolidBrush(GetRowColour(selected));
    ::FillRect(dc->m_hDC, &rect_, brush);
    ::DeleteObject(brush);
    if (dc->GetMapMode() != MM_TEXT) {
      // Printing: the row object's symbol, not its cell drawing, which would fill the row.
      if (auto* entity = dynamic_cast<FEntity*>(rowObject_)) entity->DrawRowSymbol(dc, rect_);
    } else {
      DrawSymbol(dc, selected);
    }
    DrawFields(dc, selected);
  }
  if (focus) {
    RECT inner{rect_.left + 2, rect_.top + 2, rect_.right - 2, rect_.bottom - 2};
    ::DrawFocusRect(dc->m_hDC, &inner);
  }
}

int FListboxItem::CheckRowMargin(int lineCount, int linesHeight) const {
  const int spare = std::abs(rect_.bottom - rect_.top) - linesHeight;
  if (spare < 0) {
    if (FApplication* app = GetApplication()) app->ReportDefinitionError("LboxItm:RowMgn:E001", CString());
    return 0;
  }
  // Two lines need more than 6 units to spare for the wide gap: a row of 40 with 32 of text has 8
  // and gets 2.
  return spare > 2 * lineCount + 2 ? 2 : 1;
}

void FListboxItem::DrawFields(CDC* dc, BOOL selected) {
  TEXTMETRIC tm{};
  dc->GetTextMetrics(&tm);
  const int h = tm.tmHeight;
  const int lines = headings_ ? headings_->GetRowCount() : 0;
  const int gap = CheckRowMargin(lines, lines * h);
  // Centres the lines: what is left over after whole steps of line plus gap, and the unused last
  // gap, are halved. Height 40, h 16 and gap 2 give (4 + 2) / 2 = 3.
  const int offset = (std::abs(rect_.bottom - rect_.top) % (h + gap) + gap) / 2;
  const COLORREF back = dc->SetBkColor(GetTextBackColour(selected));
  const COLORREF text = dc->SetTextColor(GetTextColour(selected));
  if (headings_) {
    for (int k = 0; k < static_cast<int>(headings_->GetCount()); ++k)
      headings_->GetHeading(k)->PaintRow(dc, rect_, rowObject_, offset, gap, selected);
  }
  dc->SetBkColor(back);
  dc->SetTextColor(text);
}
