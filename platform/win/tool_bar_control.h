#pragma once
// The "ToolbarWindow32" control class, as far as the flight tool bar needs it: buttons and
// separators laid out left to right (buttons TB_SETBUTTONSIZE wide, 24 × 22 by default;
// separators as wide as their image index says, 8 when it is 0), TB_COMMANDTOINDEX, item
// rectangles, and TB_SETBUTTONINFO, which can turn a button into a separator of a given width. A
// click on an enabled button sends WM_COMMAND with its command to the parent.
#include "platform/core/types.h"
#include "platform/win/window_messages.h"
#include "platform/win/window_types.h"

inline constexpr const char* TOOLBARCLASSNAME = "ToolbarWindow32";

constexpr BYTE TBSTYLE_BUTTON = 0x00;
constexpr BYTE TBSTYLE_SEP = 0x01;
constexpr BYTE TBSTATE_ENABLED = 0x04;
constexpr UINT TBBS_SEPARATOR = TBSTYLE_SEP;  // the framework's name of the style

constexpr UINT TB_ADDBUTTONS = WM_USER + 20;  // wParam count, lParam TBBUTTON*
constexpr UINT TB_BUTTONCOUNT = WM_USER + 24;
constexpr UINT TB_COMMANDTOINDEX = WM_USER + 25;  // -1 when no button has the command
constexpr UINT TB_GETITEMRECT = WM_USER + 29;     // wParam index, lParam RECT*; FALSE outside
constexpr UINT TB_SETBUTTONSIZE = WM_USER + 31;   // lParam MAKELONG(width, height)
constexpr UINT TB_GETBUTTONINFO = WM_USER + 65;   // wParam command (index with TBIF_BYINDEX)
constexpr UINT TB_SETBUTTONINFO = WM_USER + 66;

constexpr DWORD TBIF_IMAGE = 0x00000001;
constexpr DWORD TBIF_STATE = 0x00000004;
constexpr DWORD TBIF_STYLE = 0x00000008;
constexpr DWORD TBIF_COMMAND = 0x00000020;
constexpr DWORD TBIF_SIZE = 0x00000040;
constexpr DWORD TBIF_BYINDEX = 0x80000000;

struct TBBUTTON {
  int iBitmap = 0;  // a separator's width
  int idCommand = 0;
  BYTE fsState = TBSTATE_ENABLED;
  BYTE fsStyle = TBSTYLE_BUTTON;
  DWORD_PTR dwData = 0;
  INT_PTR iString = 0;
};

struct TBBUTTONINFO {
  UINT cbSize = sizeof(TBBUTTONINFO);
  DWORD dwMask = 0;
  int idCommand = 0;
  int iImage = 0;
  BYTE fsState = 0;
  BYTE fsStyle = 0;
  WORD cx = 0;  // the item's width (TBIF_SIZE)
  DWORD_PTR lParam = 0;
  char* pszText = nullptr;
  int cchText = 0;
};

namespace platform {

void RegisterToolBarClass();

}  // namespace platform
