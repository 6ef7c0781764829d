/*
 * Paints combo box rows as text in columns. Both DrawItem methods take their DC from EntryDC,
 * which also turns away rows that aren't entries, then choose colours by the selected state and
 * draw the focus mark last, over the finished row. The definition combo depends on SubclassItem
 * having run first: that call measures the column widths which its drawing later walks through.
 */
#include "ui/item_combo.h"

#include "foundation/decimal.h"
#include "foundation/definition_set.h"
#include "foundation/nested_csv_list.h"
#include "foundation/rect.h"
#include "foundation/side_flags.h"
#include "graphics/rect_drawing.h"
#include "graphics/rect_text.h"
#include "graphics/text_extent.h"
#include "platform/gdi/cdc.h"
#include "ui/definition_column_extent.h"
#include "ui/owner_draw_support.h"
#include "ui/window_helpers.h"

namespace {

constexpr COLORREF kItemSelectedBack = RGB(0, 128, 128);
const char* const kValuePicture = "9999999990";

// The record's DC when there is an entry to draw; null otherwise (nothing is reported).
CDC* EntryDC(const DRAWITEMSTRUCT* item) {
  // The empty selection field comes with an itemID of -1, stored unsigned, so the cast is needed
  // to see it as negative.
  if (!item || static_cast<int>(item->itemID) < 0) return nullptr;
  return OwnerDrawDC(item, nullptr, nullptr);
}

COLORREF TextColour(const DRAWITEMSTRUCT& item) { return item.itemState & ODS_SELECTED ? kOwnerDrawWhite : kOwnerDrawBlack; }
COLORREF BackColour(const DRAWITEMSTRUCT& item) { return item.itemState & ODS_SELECTED ? kItemSelectedBack : kOwnerDrawWhite; }

}  // namespace

void FItemCombo::DrawItem(LPDRAWITEMSTRUCT item) {
  CDC* dc = EntryDC(item);
  if (!dc) return;
  const FRect whole(item->rcItem);
  FRect value = whole;
  // The number column is as wide as ten digits, enough for 4294967295, and the name gets what is
  // left of it.
  value.left = whole.right - GetDCTextExtent(dc, kValuePicture).cx;
  FRect name = whole;
  name.right = value.left;
  const COLORREF text = TextColour(*item);
  const COLORREF back = BackColour(*item);
  DrawTextOpaqueIn(name, dc, GetEntryText(static_cast<int>(item->itemID)), text, back, kSideLeft);
  // The data is unsigned, so only 0 is left out; the value column is then not painted at all.
  if (item->itemData > 0) {
    const FDecimal number(static_cast<double>(item->itemData), 0, CString(), kValuePicture);
    DrawTextOpaqueIn(value, dc, number.GetString(kValuePicture), text, back, kSideRight);
  }
  DrawItemFocus(dc, *item);
}

BOOL FItemDefinitionCombo::SubclassItem(UINT id, CWnd* dialog, const FDefinitionSet* set) {
  // A null set fails here, which is why the lines below may use the set without a check.
  if (!SubclassWithItemsIfAny(id, dialog, set ? &set->GetDefinitions() : nullptr, 0)) return FALSE;
  const FRect client = GetClientRectOrUndefined(m_hWnd);
  const int height = static_cast<int>(client.bottom - client.top) + 2;
  SetItemHeights(height, height);
  // Widths from an earlier attachment would otherwise stay in front of the new ones.
  columnWidths_.RemoveAll();
  for (int column = 0; column < set->GetColumnCount(); ++column) {
    columnWidths_.AddValue(GetDefinitionColumnExtent(*set, this, column).cx);
  }
  return TRUE;
}

void FItemDefinitionCombo::DrawItem(LPDRAWITEMSTRUCT item) {
  CDC* dc = EntryDC(item);
  if (!dc) return;
  const FRect whole(item->rcItem);
  const COLORREF text = TextColour(*item);
  const COLORREF back = BackColour(*item);
  PaintRect(whole, dc, back);
  const FNestedCSVList parts(GetEntryText(static_cast<int>(item->itemID)), FALSE, TRUE);
  const LONG gap = GetDCTextExtent(dc, "  ").cx;
  // With a gap of 6 and widths of 40 and 30, the columns run from 6 to 46 and from 58 to 88,
  // measured from the row's left edge.
  LONG offset = gap;
  for (int i = 0; i < columnWidths_.GetCount(); ++i) {
    const LONG width = columnWidths_.GetValueAt(i);
    const FRect column(whole.left + offset, whole.top, whole.left + offset + width, whole.bottom);
    // A definition may have fewer parts than the set has columns; the rest are drawn as empty
    // text.
    const CString part = i < static_cast<int>(parts.GetCount()) ? parts.GetAt(i) : CString();
    DrawTextOpaqueIn(column, dc, part, text, back, kSideLeft);
    offset += width + 2 * gap;
  }
  DrawItemFocus(dc, *item);
}
