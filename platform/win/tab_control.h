#pragma once
// The tab control class "SysTabControl32", a strip of tabs only: each tab has a text, an image
// index and pointer-sized data. The pages are other windows laid over the body, and the
// control neither paints nor takes the pointer there, only its strip and the body's frame.
// Inserting the first tab selects it; TCM_SETCURSEL tells no one. A click on a tab, or Left and
// Right while the control has the focus, asks the parent TCN_SELCHANGING (a non-zero answer
// keeps the tab), selects the tab and tells TCN_SELCHANGE, both through WM_NOTIFY.
#include "platform/core/types.h"
#include "platform/win/notify_header.h"
#include "platform/win/window_messages.h"

inline constexpr const char* WC_TABCONTROL = "SysTabControl32";

constexpr UINT TCM_GETITEMCOUNT = 0x1304;
constexpr UINT TCM_GETITEM = 0x1305;      // wParam index, lParam TCITEM*; FALSE for a bad index
constexpr UINT TCM_SETITEM = 0x1306;
constexpr UINT TCM_INSERTITEM = 0x1307;   // wParam index (past the end: last); the new index or -1
constexpr UINT TCM_DELETEITEM = 0x1308;
constexpr UINT TCM_DELETEALLITEMS = 0x1309;
constexpr UINT TCM_GETITEMRECT = 0x130A;  // wParam index, lParam RECT*
constexpr UINT TCM_GETCURSEL = 0x130B;    // -1: none
constexpr UINT TCM_SETCURSEL = 0x130C;    // the tab selected before, -1 for a bad index

constexpr UINT TCIF_TEXT = 0x0001;
constexpr UINT TCIF_IMAGE = 0x0002;
constexpr UINT TCIF_PARAM = 0x0008;

constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551);
constexpr UINT TCN_SELCHANGING = static_cast<UINT>(-552);

struct TCITEM {
  UINT mask = 0;
  DWORD dwState = 0;
  DWORD dwStateMask = 0;
  LPSTR pszText = nullptr;
  int cchTextMax = 0;  // bytes, NUL included
  int iImage = -1;
  LPARAM lParam = 0;
};
using LPTCITEM = TCITEM*;

namespace platform {

void RegisterTabControlClass();

}  // namespace platform
