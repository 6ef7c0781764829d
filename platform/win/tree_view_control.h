#pragma once
// The tree-view control class "SysTreeView32": items with a text, two image indexes (the
// selected one drawn while the item is selected) and pointer-sized data, inserted first,
// last or in alphabetical position (case ignored) among their siblings; the caret (selected)
// item; expanding and collapsing; an image list drawn beside the texts; a vertical bar while the
// rows do not fit. A click or the arrow keys move the caret and tell the parent TVN_SELCHANGING
// (a non-zero answer keeps the old one) and TVN_SELCHANGED through WM_NOTIFY; TVM_SELECTITEM
// does too. Item handles are never reused: a deleted item's handle is refused.
#include "platform/core/types.h"
#include "platform/win/image_list.h"
#include "platform/win/notify_header.h"
#include "platform/win/window_messages.h"

inline constexpr const char* WC_TREEVIEW = "SysTreeView32";

struct TREEITEM__;
using HTREEITEM = TREEITEM__*;

inline HTREEITEM const TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x10000));
inline HTREEITEM const TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFF));
inline HTREEITEM const TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFE));
inline HTREEITEM const TVI_SORT = reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFD));

constexpr DWORD TVS_HASBUTTONS = 0x0001;
constexpr DWORD TVS_HASLINES = 0x0002;
constexpr DWORD TVS_LINESATROOT = 0x0004;
constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;

constexpr UINT TVIF_TEXT = 0x0001;
constexpr UINT TVIF_IMAGE = 0x0002;
constexpr UINT TVIF_PARAM = 0x0004;
constexpr UINT TVIF_STATE = 0x0008;
constexpr UINT TVIF_HANDLE = 0x0010;
constexpr UINT TVIF_SELECTEDIMAGE = 0x0020;
constexpr UINT TVIF_CHILDREN = 0x0040;

constexpr UINT TVIS_SELECTED = 0x0002;
constexpr UINT TVIS_EXPANDED = 0x0020;

constexpr UINT TVM_INSERTITEM = 0x1100;   // lParam TVINSERTSTRUCT*; the new item or null
constexpr UINT TVM_DELETEITEM = 0x1101;   // lParam the item (TVI_ROOT: all)
constexpr UINT TVM_EXPAND = 0x1102;       // wParam TVE_, lParam the item
constexpr UINT TVM_GETITEMRECT = 0x1104;  // wParam TRUE: the text only; lParam TreeItemRectQuery's RECT*
constexpr UINT TVM_GETCOUNT = 0x1105;
constexpr UINT TVM_GETIMAGELIST = 0x1108;  // wParam TVSIL_
constexpr UINT TVM_SETIMAGELIST = 0x1109;  // wParam TVSIL_, lParam the list; the old one
constexpr UINT TVM_GETNEXTITEM = 0x110A;   // wParam TVGN_, lParam the item
constexpr UINT TVM_SELECTITEM = 0x110B;    // wParam TVGN_CARET, lParam the item or null
constexpr UINT TVM_GETITEM = 0x110C;       // lParam TVITEM* with hItem
constexpr UINT TVM_SETITEM = 0x110D;
constexpr UINT TVM_HITTEST = 0x1111;  // lParam TVHITTESTINFO*

constexpr WPARAM TVSIL_NORMAL = 0;
constexpr WPARAM TVSIL_STATE = 2;

constexpr WPARAM TVGN_ROOT = 0x0000;
constexpr WPARAM TVGN_NEXT = 0x0001;
constexpr WPARAM TVGN_PREVIOUS = 0x0002;
constexpr WPARAM TVGN_PARENT = 0x0003;
constexpr WPARAM TVGN_CHILD = 0x0004;
constexpr WPARAM TVGN_FIRSTVISIBLE = 0x0005;
constexpr WPARAM TVGN_NEXTVISIBLE = 0x0006;
constexpr WPARAM TVGN_PREVIOUSVISIBLE = 0x0007;
constexpr WPARAM TVGN_CARET = 0x0009;

constexpr WPARAM TVE_COLLAPSE = 0x0001;
constexpr WPARAM TVE_EXPAND = 0x0002;
constexpr WPARAM TVE_TOGGLE = 0x0003;

constexpr UINT TVHT_NOWHERE = 0x0001;
constexpr UINT TVHT_ONITEMICON = 0x0002;
constexpr UINT TVHT_ONITEMLABEL = 0x0004;
constexpr UINT TVHT_ONITEMINDENT = 0x0008;
constexpr UINT TVHT_ONITEMBUTTON = 0x0010;
constexpr UINT TVHT_ONITEMRIGHT = 0x0020;

// How the caret moved (NMTREEVIEW::action).
constexpr UINT TVC_UNKNOWN = 0;
constexpr UINT TVC_BYMOUSE = 1;
constexpr UINT TVC_BYKEYBOARD = 2;

constexpr UINT TVN_SELCHANGING = static_cast<UINT>(-401);
constexpr UINT TVN_SELCHANGED = static_cast<UINT>(-402);
// A double click, told before the tree's own answer (opening or closing the item); a parent
// that returns non-zero has handled it.
constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);

struct TVITEM {
  UINT mask = 0;
  HTREEITEM hItem = nullptr;
  UINT state = 0;
  UINT stateMask = 0;
  LPSTR pszText = nullptr;
  int cchTextMax = 0;  // bytes, NUL included
  int iImage = 0;
  int iSelectedImage = 0;
  int cChildren = 0;  // TVM_GETITEM: 1 when the item has children
  LPARAM lParam = 0;
};
using LPTVITEM = TVITEM*;

struct TVINSERTSTRUCT {
  HTREEITEM hParent = nullptr;  // null or TVI_ROOT: a root item
  HTREEITEM hInsertAfter = nullptr;  // a sibling, TVI_FIRST, TVI_LAST or TVI_SORT
  TVITEM item;
};
using LPTVINSERTSTRUCT = TVINSERTSTRUCT*;

struct TVHITTESTINFO {
  POINT pt;
  UINT flags = 0;
  HTREEITEM hItem = nullptr;
};

struct NMTREEVIEW {
  NMHDR hdr;
  UINT action = TVC_UNKNOWN;
  TVITEM itemOld;
  TVITEM itemNew;
  POINT ptDrag;
};

namespace platform {

void RegisterTreeViewClass();

// The rectangle TVM_GETITEMRECT takes: the item's handle in its first bytes.
RECT TreeItemRectQuery(HTREEITEM item);

}  // namespace platform
