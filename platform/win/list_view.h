#pragma once
// The list-view control ("SysListView32") in report mode and its column header ("SysHeader32"):
// columns with a heading, an alignment and a width; rows of texts (one per column), an image
// of the small image list, states and pointer-sized data. Rows are painted by the
// control (the image and column 0's label, then the sub-items), or, with LVS_OWNERDRAWFIXED,
// by the parent through WM_DRAWITEM with the whole row's rectangle. The header shows the
// headings and counts the columns. A click selects the row under the pointer (Control adds or
// removes it) and gives it the focus state; the arrow keys move both. Each change of a row's
// state is told to the parent as LVN_ITEMCHANGED, after the change.
#include "platform/core/types.h"
#include "platform/win/notify_header.h"

inline constexpr const char* WC_LISTVIEW = "SysListView32";
inline constexpr const char* WC_HEADER = "SysHeader32";

constexpr UINT ODT_LISTVIEW = 102;

// Styles.
constexpr DWORD LVS_ICON = 0x0000;
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SMALLICON = 0x0002;
constexpr DWORD LVS_LIST = 0x0003;
constexpr DWORD LVS_TYPEMASK = 0x0003;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD LVS_SHAREIMAGELISTS = 0x0040;
constexpr DWORD LVS_NOLABELWRAP = 0x0080;
constexpr DWORD LVS_OWNERDRAWFIXED = 0x0400;
constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
constexpr DWORD LVS_NOSORTHEADER = 0x8000;

// Messages.
constexpr UINT LVM_FIRST = 0x1000;
constexpr UINT LVM_GETIMAGELIST = LVM_FIRST + 2;   // wParam LVSIL_...
constexpr UINT LVM_SETIMAGELIST = LVM_FIRST + 3;   // wParam LVSIL_..., lParam HIMAGELIST; the old one
constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4;
constexpr UINT LVM_GETITEM = LVM_FIRST + 5;        // lParam LVITEM*
constexpr UINT LVM_SETITEM = LVM_FIRST + 6;        // lParam LVITEM*
constexpr UINT LVM_INSERTITEM = LVM_FIRST + 7;     // lParam LVITEM*; the index or -1
constexpr UINT LVM_DELETEITEM = LVM_FIRST + 8;     // wParam index
constexpr UINT LVM_DELETEALLITEMS = LVM_FIRST + 9;
constexpr UINT LVM_GETNEXTITEM = LVM_FIRST + 12;   // wParam start (-1: from the first), lParam LVNI_...
constexpr UINT LVM_FINDITEM = LVM_FIRST + 13;      // wParam start (-1), lParam LVFINDINFO*
constexpr UINT LVM_GETITEMRECT = LVM_FIRST + 14;   // wParam index, lParam RECT* (left: LVIR_...)
constexpr UINT LVM_ENSUREVISIBLE = LVM_FIRST + 19;
constexpr UINT LVM_GETCOLUMN = LVM_FIRST + 25;     // wParam column, lParam LVCOLUMN*
constexpr UINT LVM_SETCOLUMN = LVM_FIRST + 26;
constexpr UINT LVM_INSERTCOLUMN = LVM_FIRST + 27;  // wParam index, lParam LVCOLUMN*; the index or -1
constexpr UINT LVM_DELETECOLUMN = LVM_FIRST + 28;
constexpr UINT LVM_GETCOLUMNWIDTH = LVM_FIRST + 29;
constexpr UINT LVM_SETCOLUMNWIDTH = LVM_FIRST + 30;  // wParam column, lParam the width
constexpr UINT LVM_GETHEADER = LVM_FIRST + 31;
constexpr UINT LVM_GETTOPINDEX = LVM_FIRST + 39;
constexpr UINT LVM_GETCOUNTPERPAGE = LVM_FIRST + 40;
constexpr UINT LVM_SETITEMSTATE = LVM_FIRST + 43;  // wParam index (-1: every row), lParam LVITEM*
constexpr UINT LVM_GETITEMSTATE = LVM_FIRST + 44;  // wParam index, lParam the mask
constexpr UINT LVM_GETITEMTEXT = LVM_FIRST + 45;   // wParam index, lParam LVITEM*; the length
constexpr UINT LVM_SETITEMTEXT = LVM_FIRST + 46;
constexpr UINT LVM_SETITEMCOUNT = LVM_FIRST + 47;  // room for wParam rows
constexpr UINT LVM_GETSELECTEDCOUNT = LVM_FIRST + 50;
constexpr UINT LVM_GETSUBITEMRECT = LVM_FIRST + 56;  // wParam index, lParam RECT* (top: column, left: LVIR_...)

// Column header.
constexpr UINT HDM_FIRST = 0x1200;
constexpr UINT HDM_GETITEMCOUNT = HDM_FIRST + 0;

constexpr int LVSIL_NORMAL = 0;
constexpr int LVSIL_SMALL = 1;
constexpr int LVSIL_STATE = 2;

constexpr UINT LVCF_FMT = 0x0001;
constexpr UINT LVCF_WIDTH = 0x0002;
constexpr UINT LVCF_TEXT = 0x0004;
constexpr UINT LVCF_SUBITEM = 0x0008;
constexpr int LVCFMT_LEFT = 0x0000;
constexpr int LVCFMT_RIGHT = 0x0001;
constexpr int LVCFMT_CENTER = 0x0002;
constexpr int LVCFMT_JUSTIFYMASK = 0x0003;

constexpr UINT LVIF_TEXT = 0x0001;
constexpr UINT LVIF_IMAGE = 0x0002;
constexpr UINT LVIF_PARAM = 0x0004;
constexpr UINT LVIF_STATE = 0x0008;

constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;

constexpr UINT LVNI_ALL = 0x0000;
constexpr UINT LVNI_FOCUSED = 0x0001;
constexpr UINT LVNI_SELECTED = 0x0002;

constexpr UINT LVFI_PARAM = 0x0001;
constexpr UINT LVFI_STRING = 0x0002;

constexpr int LVIR_BOUNDS = 0;
constexpr int LVIR_ICON = 1;
constexpr int LVIR_LABEL = 2;
constexpr int LVIR_SELECTBOUNDS = 3;

struct LVCOLUMN {
  UINT mask = 0;
  int fmt = LVCFMT_LEFT;
  int cx = 0;
  char* pszText = nullptr;
  int cchTextMax = 0;
  int iSubItem = 0;
};

struct LVITEM {
  UINT mask = 0;
  int iItem = 0;
  int iSubItem = 0;
  UINT state = 0;
  UINT stateMask = 0;
  char* pszText = nullptr;
  int cchTextMax = 0;
  int iImage = 0;
  LPARAM lParam = 0;
};

// Notifications (WM_NOTIFY).
constexpr UINT LVN_ITEMCHANGED = static_cast<UINT>(-101);

// LVN_ITEMCHANGED: the row, its states before and after, what changed (LVIF_STATE) and its data.
struct NMLISTVIEW {
  NMHDR hdr;
  int iItem = -1;
  int iSubItem = 0;
  UINT uNewState = 0;
  UINT uOldState = 0;
  UINT uChanged = 0;
  POINT ptAction{};
  LPARAM lParam = 0;
};
using LPNMLISTVIEW = NMLISTVIEW*;

struct LVFINDINFO {
  UINT flags = 0;
  const char* psz = nullptr;
  LPARAM lParam = 0;
};

namespace platform {

void RegisterListViewClass();

}  // namespace platform
