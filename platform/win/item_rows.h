#pragma once
// Drawing the rows of a list box or of a combo box's list: text rows in the system colours, or
// owner-drawn rows through WM_DRAWITEM to the control's parent, with a DC on the image drawn.
#include "platform/gdi/gdi_types.h"
#include "platform/win/item_list.h"
#include "platform/win/window_types.h"

namespace platform {

struct RowOwner {
  HWND control = nullptr;  // the list box or combo box (hwndItem)
  UINT type = 0;           // ODT_LISTBOX or ODT_COMBOBOX
  bool ownerDrawn = false;
  HFONT font = nullptr;
  HBRUSH background = nullptr;  // the control's background brush (WM_CTLCOLOR...)
  COLORREF text = 0;            // and text colour
};

// Draws row index (-1: an empty field) into rect of dc. action: ODA_...; state: ODS_...
void DrawRow(HDC dc, const RowOwner& owner, const ItemList& items, int index, const RECT& rect, UINT action,
             UINT state);

// Asks the parent for a row's height (WM_MEASUREITEM); fallback when it leaves the height 0.
int MeasureRow(const RowOwner& owner, int index, LPARAM data, int fallback);

}  // namespace platform
