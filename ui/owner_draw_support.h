#pragma once
// What the owner-drawn wrappers share when they draw an item.
#include "platform/core/types.h"
#include "platform/win/owner_draw.h"

class CDC;

// The inks of owner-drawn faces and entries.
constexpr COLORREF kOwnerDrawBlack = RGB(0, 0, 0);
constexpr COLORREF kOwnerDrawWhite = RGB(255, 255, 255);

// The device context of the record's hDC. Without a record, or without a DC for its hDC, the
// site given for the case (none: nothing) goes to the system reporter with an empty detail and
// the answer is null.
CDC* OwnerDrawDC(const DRAWITEMSTRUCT* item, const char* noRecordSite, const char* noDcSite);
// The focus rectangle (it inverts) on the item shrunk by 2, when the action asks for the focus.
void DrawItemFocus(CDC* dc, const DRAWITEMSTRUCT& item);
