/*
 * Loads, places and draws the style-sample combos. The loaders go through SubclassSample, which
 * attaches the combo and then lays it over the dialog's placeholders. Painting runs through
 * DrawPartItem: it gets the DC and the entry's text, puts that text into copies of the stored
 * style and filter, has DrawValues paint the sample and adds the frame. The stored values change
 * only through SetSampleValues, so painting an item leaves them as they were.
 */
#include "ui/vector_sample_combo.h"

#include <algorithm>
#include <cmath>

#include "foundation/colour.h"
#include "foundation/colour_pair.h"
#include "foundation/colour_pair_list.h"
#include "foundation/digit_picture.h"
#include "foundation/dword_list.h"
#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "graphics/graphics_path.h"
#include "graphics/style_value.h"
#include "platform/gdi/cdc.h"
#include "platform/win/system_metrics.h"
#include "ui/owner_draw_support.h"
#include "ui/window_helpers.h"

BOOL FVectorSampleCombo::SubclassSample(UINT id, CWnd* dialog, const FIntegerList& placeholders) {
  if (!SubclassItem(id, dialog, 0)) return FALSE;
  PlaceInArea(dialog, placeholders);
  return TRUE;
}

BOOL FVectorSampleCombo::LoadSampleItems(UINT id, CWnd* dialog, const FStringList& texts,
                                         const FIntegerList& placeholders) {
  if (!SubclassSample(id, dialog, placeholders)) return FALSE;
  ResetContent();
  for (int i = 0; i < texts.GetCount(); ++i) AddString(texts.GetAt(i).GetString());
  SetCurSel(0);
  return TRUE;
}

BOOL FVectorSampleCombo::LoadColourPairs(UINT id, CWnd* dialog, const FColourPairList& pairs,
                                         const FIntegerList& placeholders) {
  if (!SubclassSample(id, dialog, placeholders)) return FALSE;
  for (int i = 0; i < pairs.GetCount(); ++i) {
    const FColourPair pair = pairs.GetPairAt(i);
    // The order is turned round here: a pair of black first and white second becomes
    // "(255,255,255),(0,0,0)".
    const CString text = FColour(pair.GetSecond(), 255).Format(TRUE) + "," + FColour(pair.GetFirst(), 255).Format(TRUE);
    if (!AddItem(text, 0)) break;
  }
  SetCurSel(0);
  return TRUE;
}

BOOL FVectorSampleCombo::LoadCodeList(UINT id, CWnd* dialog, const FDWORDList& codes, const FIntegerList& placeholders) {
  if (!SubclassSample(id, dialog, placeholders)) return FALSE;
  FStringList texts;
  // Each code is read as a signed LONG before it is formatted, so 0xFFFFFFFF is listed as -1 and
  // not as 4294967295.
  for (int i = 0; i < codes.GetCount(); ++i)
    texts.AddTail(FormatByPicture(static_cast<double>(static_cast<LONG>(codes.GetValueAt(i))), kIntegerPicture));
  ResetContent();
  LoadStringList(texts, CString());
  return TRUE;
}

// Placeholder ids the dialog doesn't have are skipped. When none of them exists, the combo keeps
// its place and item heights.
void FVectorSampleCombo::PlaceInArea(CWnd* dialog, const FIntegerList& placeholders) {
  if (!dialog || !m_hWnd) return;
  FRect area;
  bool first = true;
  for (int i = 0; i < placeholders.GetCount(); ++i) {
    HWND item = ::GetDlgItem(dialog->m_hWnd, static_cast<int>(placeholders.GetValueAt(i)));
    if (!item) continue;
    const FRect r = GetWindowRectRelativeTo(item, dialog->m_hWnd);
    // The first rectangle found replaces the area instead of being joined to it, so the initial
    // value of the area never enters the union.
    if (first)
      area = r;
    else
      area.Include(r);
    first = false;
  }
  if (first) return;
  const LONGLONG h = area.bottom - area.top;
  // An area 30 high gives list items of 24. An area 1 high gives 8 / 10 = 0, and the list then
  // takes the full height of 1.
  const LONGLONG list = h * 8 / 10;
  SetItemHeights(static_cast<int>(h), static_cast<int>(list > 0 ? list : h));
  MoveWindow(area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

// The values can be set before the combo is attached: they are stored in any case, and only the
// showing needs a window.
void FVectorSampleCombo::SetSampleValues(const CString& style, const CString& filter) {
  style_ = style;
  filter_ = filter;
  if (m_hWnd) ShowWindow(SW_SHOW);
}

COLORREF FVectorSampleCombo::GetFirstColour() const { return FStyleValue::GetColour(style_, 0); }
COLORREF FVectorSampleCombo::GetSecondColour() const { return FStyleValue::GetColour(style_, 1); }
int FVectorSampleCombo::GetLineValue(int k) const { return FStyleValue::GetLineValue(style_, k); }
int FVectorSampleCombo::GetStyleCode() const { return FStyleValue::GetStyleCode(style_); }

void FVectorSampleCombo::SelectPartItem(const CString& text) {
  if (!m_hWnd) return;
  if (text.IsEmpty() || !SelectByPrefix(text)) SetCurSel(0);
}

void FVectorSampleCombo::SelectItemOfPart(int part) {
  SelectPartItem(part == kFilterPart ? filter_ : FStyleValue::GetPart(style_, part));
}

// For a list item 100 wide and 24 high with a selection field of 30, z is 100 * 6 / 24 = 25, so
// each side moves in by 12 more and the sample runs from 14 to 86. Without a window f equals h and
// only the margin of 2 applies. The test of h above 0 also keeps the division from a zero height.
FRect FVectorSampleCombo::GetSampleRect(const RECT& item) const {
  const LONGLONG h = item.bottom - item.top;
  const LONGLONG f = m_hWnd ? GetSelectionHeight() : h;
  FRect sample(item.left + 2, item.top + 2, item.right - 2, item.bottom - 2);
  if (h > 0 && h < f) {
    const LONGLONG z = static_cast<LONGLONG>(item.right - item.left) * (f - h) / h;
    sample.left += static_cast<LONG>(z / 2);
    sample.right -= static_cast<LONG>(z / 2);
  }
  return sample;
}

void FVectorSampleCombo::DrawItemFrame(CDC* dc, const RECT& item, BOOL selected) const {
  if (!dc) return;
  const LONG h = item.bottom - item.top;
  const bool listItem = m_hWnd && h < GetSelectionHeight();
  const COLORREF colour = GetSysColor(selected ? COLOR_HIGHLIGHT : listItem ? COLOR_INACTIVECAPTION : COLOR_SCROLLBAR);
  const FRect sample = GetSampleRect(item);
  // The clip set below holds only until RestoreDC, so the caller gets the DC back with the
  // clipping it had.
  const int saved = dc->SaveDC();
  dc->IntersectClipRect(&item);
  // A list item's sample is narrower than the item, so the strips left and right of it are filled
  // in the frame's colour; otherwise they would keep what was painted there before.
  if (listItem) {
    dc->FillSolidRect(item.left, item.top, sample.left - item.left, h, colour);
    dc->FillSolidRect(sample.right, item.top, item.right - sample.right, h, colour);
  }
  // The frame's width grows with the root of the sample's shorter side: 72 by 20 gives sqrt(20) =
  // 4.47, rounded to 4, and a width of 8. An item 3 high has a sample height of -1, which the
  // lower bound turns into 0 before the root is taken.
  const LONG side = std::max<LONG>(0, std::min(sample.right - sample.left, sample.bottom - sample.top));
  const int width = 2 * static_cast<int>(std::lround(std::sqrt(static_cast<double>(side))));
  GGraphicsPath path(sample, 2);
  path.DrawOutside(dc, FColour(colour, 255), width);
  dc->RestoreDC(saved);
}

CDC* FVectorSampleCombo::GetItemDC(const DRAWITEMSTRUCT* item, const char* site, CString* text) const {
  const CString prefix(site);
  // itemID is unsigned, so the -1 of an empty field shows only after the cast. A null record
  // passes this test and is left to OwnerDrawDC, which gets the site's texts for that case.
  if (item && static_cast<int>(item->itemID) < 0) {
    ReportSystem(prefix + ":E002", CString());
    return nullptr;
  }
  const CString noRecord = prefix + ":E001";
  const CString noDc = prefix + ":E003";
  CDC* dc = OwnerDrawDC(item, noRecord.GetString(), noDc.GetString());
  if (dc && text) *text = GetEntryText(static_cast<int>(item->itemID));
  return dc;
}

// Exactly one of the two results differs from the stored values: the filter for kFilterPart, the
// style for the other parts. This lets DrawValues work the same way whichever part the combo
// edits.
void FVectorSampleCombo::GetItemValues(int part, const CString& text, CString* style, CString* filter) const {
  *style = part == kFilterPart ? style_ : FStyleValue::SetPart(style_, part, text);
  *filter = part == kFilterPart ? text : filter_;
}

void FVectorSampleCombo::DrawPartItem(const DRAWITEMSTRUCT* item, int part, const char* site) const {
  if (drawing_) return;
  drawing_ = true;
  // The destructor clears the flag on each way out, including the early return without a DC; a
  // flag left set would stop the combo from painting items for good.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{drawing_};
  CString text;
  CDC* dc = GetItemDC(item, site, &text);
  if (!dc) return;
  CString style;
  CString filter;
  GetItemValues(part, text, &style, &filter);
  DrawValues(dc, GetSampleRect(item->rcItem), style, filter);
  // The frame is drawn after the sample, so a sample that paints over the edge of its rectangle
  // can't cover it.
  DrawItemFrame(dc, item->rcItem, (item->itemState & ODS_SELECTED) != 0);
}
