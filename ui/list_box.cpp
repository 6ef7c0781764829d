/*
 * Fills a list box from strings or items, selects in it, sizes it to its rows and paints them. The
 * Subclass methods attach first, then load, and only then measure or set colours, since those
 * steps need the window. Reads of the selection go to the live window while there is one and to
 * the cached copies afterwards, so UpdateCache has to be called before the window is destroyed.
 * The brush made by SetBackground both answers the reflected colour messages and switches the item
 * rows to a look without selection or focus marks.
 */
#include "ui/list_box.h"

#include <algorithm>

#include "foundation/decimal.h"
#include "foundation/item_list.h"
#include "foundation/string_list.h"
#include "graphics/rect_text.h"
#include "graphics/text_extent.h"
#include "graphics/application.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/system_metrics.h"
#include "ui/control_operations.h"
#include "ui/owner_draw_support.h"
#include "ui/window.h"
#include "ui/window_helpers.h"

BOOL FListBox::Attach(UINT id, CWnd* parent) { return SubclassDlgItem(id, parent); }

void FListBox::SetBackground(COLORREF colour) {
  if (colour == static_cast<COLORREF>(-1)) return;
  // The old brush has to go first, as a CBrush can't take a new handle while it holds one. A
  // colour of -1 never gets here, so it leaves an existing brush in place.
  background_.DeleteObject();
  background_.CreateSolidBrush(colour);
}

BOOL FListBox::SubclassWithStrings(UINT id, CWnd* dialog, const FStringList& strings, COLORREF colour,
                                   int extraHeight) {
  if (!Attach(id, dialog) || !LoadStrings(strings)) return FALSE;
  SetBackground(colour);
  if (extraHeight > 0) SetItemHeight(0, static_cast<UINT>(GetItemHeight(0) + extraHeight));
  return TRUE;
}

BOOL FListBox::SubclassWithItems(UINT id, CWnd* dialog, const FItemList& items, COLORREF colour,
                                 const CString& sample) {
  if (!Attach(id, dialog) || !LoadItems(items)) return FALSE;
  // Measured after attaching, because the width depends on the box's own font.
  contentWidth_ = GetWindowTextExtent(this, sample).cx;
  SetBackground(colour);
  return TRUE;
}

BOOL FListBox::SubclassWithItemsIfAny(UINT id, CWnd* dialog, const FItemList* items, COLORREF colour,
                                      const CString& sample) {
  return items && SubclassWithItems(id, dialog, *items, colour, sample);
}

BOOL FListBox::AddItem(const CString& text, DWORD_PTR data) {
  // Both failures are negative: LB_ERR for a general error and LB_ERRSPACE when memory runs out.
  const int index = AddString(text.GetString());
  if (index == LB_ERR || index == LB_ERRSPACE) return FALSE;
  return SetItemData(index, data) != LB_ERR;
}

BOOL FListBox::LoadStrings(const FStringList& strings) {
  ResetContent();
  for (int k = 0; k < strings.GetCount(); ++k)
    if (!AddItem(strings.GetAt(k), 0)) return FALSE;
  return TRUE;
}

BOOL FListBox::LoadItems(const FItemList& items) {
  ResetContent();
  for (int k = 0; k < items.GetCount(); ++k) {
    const FItem* item = items.GetItemAt(k);
    // Going through DWORD keeps a negative id from being sign-extended on 64-bit: -1 is stored as
    // 4294967295, and SelectByData has to be given that same form. Null items are skipped, so a
    // row's index can be lower than its item's index in the list.
    if (item && !AddItem(item->GetName(), static_cast<DWORD_PTR>(static_cast<DWORD>(item->GetId())))) return FALSE;
  }
  return TRUE;
}

BOOL FListBox::SetCurSel(int index) {
  // LB_SETCURSEL works only on single-selection boxes, so the other styles are refused before
  // anything is sent.
  if (CWnd::GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL | LBS_NOSEL)) {
    if (FApplication* app = GetApplication()) app->ReportDefinitionError("LstBox:Sel1:E001", StrFromInt(GetDlgCtrlID()));
    return FALSE;
  }
  // Raised just for the duration of the call, so code that runs inside it can ask IsSelecting.
  selecting_ = TRUE;
  const int answer = CListBox::SetCurSel(index);
  selecting_ = FALSE;
  // The system answers LB_ERR both for a bad index and for a successful clearing with -1, so the
  // index has to tell the two apart.
  return answer >= 0 || index == -1;
}

// Takes the first row with the value, so later duplicates can't be reached. When none matches,
// index ends up equal to count, the selection stays as it was and the answer is FALSE.
BOOL FListBox::SelectByData(DWORD_PTR value) {
  const int count = GetCount();
  int index = 0;
  while (index < count && GetItemDataAt(index) != value) ++index;
  if (m_hWnd && index == GetCurSel()) return TRUE;
  if (index >= count) return FALSE;
  return SetCurSel(index);
}

DWORD_PTR FListBox::GetItemDataAt(int index) const {
  const DWORD_PTR data = GetItemData(index);
  // A bad index reads as 0, so a caller can't tell it from a row whose data is 0.
  return data == static_cast<DWORD_PTR>(LB_ERR) ? 0 : data;
}

CString FListBox::GetText(int index) const {
  if (!m_hWnd || index < 0 || index > GetLastIndex()) return CString();
  CString text;
  CListBox::GetText(index, text);
  return text;
}

CString FListBox::GetSelectedText() const {
  if (!m_hWnd) return cachedText_;
  return GetText(GetCurSel());
}

DWORD_PTR FListBox::GetSelectedValue() const {
  if (!m_hWnd) return cachedData_;
  const int selection = GetCurSel();
  return selection == LB_ERR ? 0 : GetItemDataAt(selection);
}

// With a live window this copies the current selection; without one the getters return the cache
// itself, so a late call changes nothing.
DWORD_PTR FListBox::UpdateCache() {
  cachedText_ = GetSelectedText();
  cachedData_ = GetSelectedValue();
  return cachedData_;
}

int GetListRowsHeight(const CListBox& box, int minimumRows) {
  if (!box.m_hWnd) return 0;
  const bool variable = (box.GetStyle() & LBS_OWNERDRAWVARIABLE) != 0;
  const int count = box.GetCount();
  const long long rowHeight = box.GetItemHeight(0);
  long long height = 0;
  for (int k = 0; k < count; ++k) height += variable ? box.GetItemHeight(k) : rowHeight;
  if (minimumRows > 0 && !variable) height = std::max(height, rowHeight * minimumRows);
  // The sum is a long long and is cut off here: 3000 rows of 16 make 48000 and give 32767.
  return height > 32766 ? 32767 : static_cast<int>(height);
}

int FListBox::GetContentHeight() const { return GetListRowsHeight(*this, minimumRows_); }

int FListBox::FitHeight(BOOL repaint) {
  FWindow view(this);
  FRect rect = view.GetRectInParent();
  // The client area is compared with the rows, but the growth is added to the outer rectangle, so
  // the borders keep their size. Rows of 80 in a client height of 64 move the bottom edge down by
  // 16.
  const int difference = GetContentHeight() - view.GetClientHeight();
  if (difference <= 0 || rect.IsUndefined()) return 0;
  rect.bottom += difference;
  view.MoveTo(rect, repaint);
  return difference;
}

LRESULT FListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (AnswerApplyAlignment(message, alignment_, this)) return 0;
  // The parent's WM_CTLCOLOR messages come back to the control in this range. Without a brush the
  // answer is 0, which leaves the colours to the parent.
  if (message >= WM_REFLECT_BASE + WM_CTLCOLORMSGBOX && message <= WM_REFLECT_BASE + WM_CTLCOLORSTATIC)
    return reinterpret_cast<LRESULT>(GetBackgroundBrush());
  return CListBox::WindowProc(message, wParam, lParam);
}

namespace {

void ReportNoItem(const char* site) {
  if (FApplication* app = GetApplication()) app->ReportSystemError(site, CString());
}

}  // namespace

void FListBox::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item) {
    ReportNoItem("Lstbx:DrwItm:E001");
    return;
  }
  DrawTextIn(FRect(item->rcItem), CDC::FromHandle(item->hDC), GetText(static_cast<int>(item->itemID)), RGB(0, 0, 0),
             static_cast<COLORREF>(-1), kSideLeft, 0);
}

void FItemListbox::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item) {
    ReportNoItem("ItmLstbx:DrwItm:E001");
    return;
  }
  CDC* dc = CDC::FromHandle(item->hDC);
  if (!dc) return;
  const FRect row(item->rcItem);
  FRect value = row;
  if (contentWidth_ > 0) value.right = value.left + contentWidth_;
  SIZE digits{0, 0};
  ::GetTextExtentPoint32(item->hDC, "9999999990", 10, &digits);
  // The number is placed from the right. In a row from 0 to 200 with a content width of 150 and
  // digits 60 wide, the name gets 0 to 90 and the number 90 to 150; the rest isn't painted.
  value.left = value.right - digits.cx;
  FRect name = row;
  name.right = value.left;

  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool brush = GetBackgroundBrush() != nullptr;
  // A brush overrides the selected state: such rows are black on the button face colour whether
  // selected or not.
  const COLORREF background = brush ? ::GetSysColor(COLOR_BTNFACE) : selected ? RGB(48, 96, 96) : RGB(255, 255, 255);
  const COLORREF text = !brush && selected ? RGB(255, 255, 255) : RGB(0, 0, 0);
  const int index = static_cast<int>(item->itemID);
  DrawTextOpaqueIn(name, dc, GetText(index) + " : ", text, background, kSideLeft);
  // Just the low 32 bits are shown, as an unsigned number, which fits the ten digits measured
  // above.
  const DWORD data = static_cast<DWORD>(GetItemDataAt(index));
  DrawTextOpaqueIn(value, dc, FDecimal::FromUnsigned(data, 0, CString(), "9999999990").GetString("9999999990"), text,
                   background, kSideRight);
  if (!brush) DrawItemFocus(dc, *item);
}

CString StrDescribeListBoxFields(const FListBox& box) {
  // Without a window the id and the count are written as 0, while the text still comes from the
  // cache.
  return StrAngleBracket(StrJoin(StrTraceInt(GetControlIdOrZero(box.m_hWnd)), StrTraceInt(box.m_hWnd ? box.GetCount() : 0),
                                 StrTraceText(box.GetSelectedText())),
                         CString());
}

CString StrDescribeListBox(const FListBox* box) { return box ? StrDescribeListBoxFields(*box) : StrDescribeNull(); }
