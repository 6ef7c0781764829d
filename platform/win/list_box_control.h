#pragma once
// The "ListBox" control class: sorted and unsorted lists, single, multiple and extended
// selection, pointer-sized item data, owner-drawn fixed and variable rows (WM_MEASUREITEM,
// WM_DRAWITEM with ODA_DRAWENTIRE, ODA_SELECT and ODA_FOCUS as rows change), LBN_ notifications
// with LBS_NOTIFY. Selections set by code never notify.

namespace platform {

void RegisterListBoxClass();

}  // namespace platform
