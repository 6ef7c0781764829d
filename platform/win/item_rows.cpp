/*
 * Draws and measures single rows for controls that show an ItemList. For an owner-drawn control
 * DrawRow passes the work to the control's parent by message, and otherwise it paints background
 * and text itself. MeasureRow asks the parent for a row height. Both wait for the parent's answer,
 * so the structures they pass can live on the stack.
 */
#include "platform/win/item_rows.h"

#include "platform/gdi/gdi.h"
#include "platform/win/message_queue.h"
#include "platform/win/owner_draw.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window.h"

namespace platform {

void DrawRow(HDC dc, const RowOwner& owner, const ItemList& items, int index, const RECT& rect, UINT action,
             UINT state) {
  if (owner.ownerDrawn) {
    DRAWITEMSTRUCT item;
    item.CtlType = owner.type;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(owner.control));
    item.itemID = static_cast<UINT>(index);
    item.itemAction = action;
    item.itemState = state;
    item.hwndItem = owner.control;
    item.hDC = dc;
    item.rcItem = rect;
    // An index outside the list is still sent, with data 0; the parent sees -1 as itemID
    // 0xFFFFFFFF.
    item.itemData = items.IsValid(index) ? static_cast<ULONG_PTR>(items.At(index).data) : 0;
    // The saved state is restored after the message, so fonts, colours or clipping the parent
    // changes do not carry over to the next row.
    int saved = SaveDC(dc);
    SelectObject(dc, owner.font ? static_cast<HGDIOBJ>(owner.font) : GetStockObject(DEFAULT_GUI_FONT));
    SendMessage(GetParent(owner.control), WM_DRAWITEM, static_cast<WPARAM>(item.CtlID),
                reinterpret_cast<LPARAM>(&item));
    RestoreDC(dc, saved);
    return;
  }
  bool selected = (state & ODS_SELECTED) != 0;
  FillRect(dc, &rect, selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : owner.background);
  // The background is filled before this test, so a row without an item is still cleared.
  if (!items.IsValid(index)) return;
  int saved = SaveDC(dc);
  SelectObject(dc, owner.font ? static_cast<HGDIOBJ>(owner.font) : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  // Selection wins over disabled: a row that is both gets the highlight text colour.
  SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                            : ((state & ODS_DISABLED) ? GetSysColor(COLOR_GRAYTEXT) : owner.text));
  RECT textRect{rect.left + 2, rect.top, rect.right, rect.bottom};
  const std::string& text = items.At(index).text;
  // DT_NOPREFIX keeps an & in an item's text as a plain character, and DT_VCENTER works only
  // together with DT_SINGLELINE.
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
           DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EXPANDTABS);
  RestoreDC(dc, saved);
}

int MeasureRow(const RowOwner& owner, int index, LPARAM data, int fallback) {
  MEASUREITEMSTRUCT measure;
  measure.CtlType = owner.type;
  measure.CtlID = static_cast<UINT>(GetDlgCtrlID(owner.control));
  measure.itemID = static_cast<UINT>(index);
  // The fallback is filled in beforehand, so a parent that ignores the message leaves it standing.
  measure.itemHeight = static_cast<UINT>(fallback);
  measure.itemData = static_cast<ULONG_PTR>(data);
  RECT client;
  GetClientRect(owner.control, &client);
  measure.itemWidth = static_cast<UINT>(client.right - client.left);
  SendMessage(GetParent(owner.control), WM_MEASUREITEM, static_cast<WPARAM>(measure.CtlID),
              reinterpret_cast<LPARAM>(&measure));
  // A height of 0 is not accepted: with fallback 16, an answer of 24 gives 24 and an answer of 0
  // gives 16.
  return measure.itemHeight > 0 ? static_cast<int>(measure.itemHeight) : fallback;
}

}  // namespace platform
