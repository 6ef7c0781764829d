/*
 * Draws one combo entry at a time as background, sample, text and focus mark, in that order, so
 * the fill cannot cover the rest. The application's palette, if there is one, is selected only
 * while drawing.
 */
#include "ui/graphic_combo.h"

#include "graphics/application_palette.h"
#include "foundation/object.h"
#include "foundation/rect.h"
#include "foundation/reporting.h"
#include "foundation/side_flags.h"
#include "graphics/rect_drawing.h"
#include "graphics/rect_text.h"
#include "graphics/application.h"
#include "platform/gdi/cdc.h"
#include "platform/win/system_metrics.h"
#include "ui/owner_draw_support.h"

namespace {

constexpr COLORREF kSampleSelectedBack = PALETTERGB(48, 96, 96);
constexpr LONG kTextGap = 4;

}  // namespace

void FGraphicCombo::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!m_hWnd || !HasEntries()) return;
  // itemID is unsigned, so the empty field's -1 shows up only after the cast. A null record passes
  // this test and is left to OwnerDrawDC.
  if (item && static_cast<int>(item->itemID) < 0) {
    ReportSystem("GphcCmbo:DrwItm:E002", CString());
    return;
  }
  CDC* dc = OwnerDrawDC(item, "GphcCmbo:DrwItm:E001", "GphcCmbo:DrwItm:E003");
  if (!dc) return;
  FApplication* app = GetApplication();
  CPalette* previous = app && app->GetPalette() ? dc->SelectPalette(app->GetPalette(), FALSE) : nullptr;

  const FRect whole(item->rcItem);
  FRect sample = whole;
  // The sample is as wide as the row is high: a row from 0 with height 16 gives a sample from 0 to
  // 16 and text from 20.
  sample.right = whole.left + (whole.bottom - whole.top);
  FRect text = whole;
  text.left = sample.right + kTextGap;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const COLORREF back = selected ? kSampleSelectedBack : GetSysColor(COLOR_BTNFACE);
  PaintRect(whole, dc, back);
  if (item->itemData) reinterpret_cast<FObject*>(item->itemData)->Draw(dc, sample, selected ? 1 : 0);
  DrawTextOpaqueIn(text, dc, GetEntryText(static_cast<int>(item->itemID)), selected ? kOwnerDrawWhite : kOwnerDrawBlack,
                   back, kSideLeft);
  DrawItemFocus(dc, *item);
  if (previous) dc->SelectPalette(previous, FALSE);
}
