#pragma once
// Menus: menu bars and popups as handles to item lists (text with its "\t" key part, command
// id or popup, grey and check states), the menu of a window, and menus compiled in as resources
// (resources/menus). Nothing is drawn here: the frame asks for its update handlers through
// WM_INITMENUPOPUP before a popup opens (OpenMenuPopup), and DrawMenuBar is counted.
#include <string>

#include "platform/win/window_messages.h"
#include "platform/win/window_types.h"

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
// wParam: LOWORD the item (command id, or position of a popup), HIWORD its MF_ flags; 0xFFFF
// as flags with a null menu: the menu closed.
constexpr UINT WM_MENUSELECT = 0x011F;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and its popups.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// With MF_POPUP, idOrPopup is the popup's handle, which the menu then owns.
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR text);
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text);
// Replaces an item (text, id, states); by command the popups are searched too.
BOOL ModifyMenu(HMENU menu, UINT item, UINT flags, UINT_PTR idOrPopup, LPCSTR text);
// By command: the first item with the id, in the menu or any of its popups. A popup item
// removed by position is destroyed with it (DeleteMenu) or handed back (RemoveMenu).
BOOL DeleteMenu(HMENU menu, UINT item, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags);
int GetMenuItemCount(HMENU menu);
// The command id at a position; (UINT)-1 for a popup or no item.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
// The item's whole text (key part included); its length, 0 for no item.
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);
// The previous MF_GRAYED | MF_DISABLED state, or (UINT)-1 for no item.
UINT EnableMenuItem(HMENU menu, UINT item, UINT enable);
// The previous MF_CHECKED state, or (DWORD)-1 for no item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
// The item's MF_ flags (for a popup, the item count in the high byte as Windows gives it);
// (UINT)-1 for no item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);

// Menu resources: "menu <id>" blocks of resources/menus/*.txt. Null for an unknown id.
HMENU LoadMenu(HINSTANCE instance, LPCSTR name);

// The menu bar of a top-level window (not destroyed with the window: its frame destroys it).
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetMenu(HWND hwnd);
BOOL DrawMenuBar(HWND hwnd);

namespace platform {

// What the window does when the user opens a popup of its menu bar: WM_INITMENUPOPUP (wParam
// the popup, LOWORD(lParam) its position) is sent to hwnd, whose update handlers then set the
// items' states. The popup of the menu bar at position; false without one.
bool OpenMenuPopup(HWND hwnd, int position);
// The user's pick of an item of hwnd's menu: WM_COMMAND with HIWORD 0, posted; false when the
// item is greyed or missing (nothing happens, as on screen).
bool ChooseMenuItem(HWND hwnd, UINT id);
// How many times DrawMenuBar ran for the window.
int MenuBarDrawCount(HWND hwnd);
// The item's text by command, searching popups; empty for none.
std::string MenuItemText(HMENU menu, UINT id);

}  // namespace platform
