/*
 * Keeps Win32-style menus in memory: a handle is a number that leads to a list of items, and a
 * popup is another menu named by its parent's item. One table holds the menus, the menu attached
 * to each window and the redraw counts, guarded by one recursive mutex. Calls that look an item up
 * by command go through FindItem, mostly by way of WithItem, which holds the lock while the item
 * is read or changed. Attaching or redrawing a menu tells the menu bar code after the lock is
 * released.
 */
#include "platform/win/menu.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/core/embedded_resources.h"
#include "platform/win/dialog.h"
#include "platform/win/menu_bar.h"
#include "platform/win/message_queue.h"
#include "platform/core/resource_lines.h"
#include "platform/core/string_table.h"

namespace {

constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED;

// An item has either a command id or a popup, according to MF_POPUP; the other field keeps its
// default.
struct MenuItem {
  UINT flags = 0;  // MF_POPUP, MF_SEPARATOR and the state bits
  UINT id = 0;
  HMENU popup = nullptr;
  std::string text;
};

struct Menus {
  // Recursive because DestroyMenu calls itself for popups and is also called from WithItem's
  // callbacks, with the lock already held.
  std::recursive_mutex mutex;
  std::map<HMENU, std::vector<MenuItem>> items;
  std::map<HWND, HMENU> windowMenus;
  std::map<HWND, int> drawCounts;
  // Counts up without reuse, so the handle of a destroyed menu does not come to mean a newer one.
  std::uintptr_t next = 0x4000;
};

Menus& TheMenus() {
  static Menus menus;
  return menus;
}

HMENU NewMenu() {
  Menus& m = TheMenus();
  std::lock_guard lock(m.mutex);
  HMENU menu = reinterpret_cast<HMENU>(m.next++);
  m.items[menu];
  return menu;
}

// The caller must hold the lock while it uses the pointer. Adding other menus does not move the
// list; destroying this one ends it.
std::vector<MenuItem>* ItemsOf(HMENU menu) {
  Menus& m = TheMenus();
  auto it = m.items.find(menu);
  return it == m.items.end() ? nullptr : &it->second;
}

// The list holding the item and its index there; by command the popups are searched, depth
// first, in item order.
bool FindItem(HMENU menu, UINT item, UINT flags, std::vector<MenuItem>** list, std::size_t* index) {
  std::vector<MenuItem>* items = ItemsOf(menu);
  if (!items) return false;
  if (flags & MF_BYPOSITION) {
    if (item >= items->size()) return false;
    *list = items;
    *index = item;
    return true;
  }
  // A popup entry is searched, not matched, so it can be reached by position but not by command.
  // Where an id occurs twice, the first in this order wins.
  for (std::size_t i = 0; i < items->size(); ++i) {
    MenuItem& entry = (*items)[i];
    if (entry.flags & MF_POPUP) {
      if (FindItem(entry.popup, item, flags, list, index)) return true;
    } else if (!(entry.flags & MF_SEPARATOR) && entry.id == item) {
      *list = items;
      *index = i;
      return true;
    }
  }
  return false;
}

// Runs fn(list, index) on the item under the lock; fail when there is no such item.
template <typename R, typename Fn>
R WithItem(HMENU menu, UINT item, UINT flags, R fail, Fn fn) {
  Menus& m = TheMenus();
  std::lock_guard lock(m.mutex);
  std::vector<MenuItem>* list = nullptr;
  std::size_t index = 0;
  if (!FindItem(menu, item, flags, &list, &index)) return fail;
  return fn(*list, index);
}

MenuItem MakeItem(UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  MenuItem item;
  // Drops lookup bits such as MF_BYPOSITION, which callers pass in the same argument.
  item.flags = flags & (kStateBits | MF_POPUP | MF_SEPARATOR);
  if (flags & MF_POPUP)
    item.popup = reinterpret_cast<HMENU>(idOrPopup);
  else
    item.id = static_cast<UINT>(idOrPopup);
  if (text && !(flags & MF_SEPARATOR)) item.text = text;
  return item;
}

BOOL TakeOut(HMENU menu, UINT item, UINT flags, bool destroy) {
  return WithItem(menu, item, flags, FALSE, [&](std::vector<MenuItem>& list, std::size_t index) {
    // Read before the erase, which ends the item. With destroy false the popup survives as a menu
    // of its own.
    HMENU popup = list[index].popup;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    if (destroy && popup) DestroyMenu(popup);
    return TRUE;
  });
}

// "menu <id>" blocks of the compiled-in menu files: popup <text> ... end, item <id> <text>,
// separator, and end for the block itself.
HMENU BuildMenu(UINT id) {
  std::vector<HMENU> open;
  HMENU root = nullptr;
  for (const platform::ResourceLine& line : platform::ResourceBlock("menus/", "menu", id)) {
    const std::vector<std::string>& f = line.fields;
    // Created at the first line, so an id with no lines gives null rather than an empty menu.
    if (!root) {
      root = CreateMenu();
      open.push_back(root);
    }
    if (f[0] == "popup" && f.size() == 2) {
      HMENU popup = CreatePopupMenu();
      AppendMenu(open.back(), MF_POPUP, reinterpret_cast<UINT_PTR>(popup), f[1].c_str());
      open.push_back(popup);
    } else if (f[0] == "item" && f.size() == 3) {
      AppendMenu(open.back(), MF_STRING, static_cast<UINT_PTR>(std::stoul(f[1])), f[2].c_str());
    } else if (f[0] == "separator") {
      AppendMenu(open.back(), MF_SEPARATOR, 0, nullptr);
    } else if (f[0] == "end" && open.size() > 1) {
      // The root stays on the stack. For popup, item, end, end, the first end closes the popup and
      // the second, with just the root left, does nothing.
      open.pop_back();
    }
  }
  return root;
}

}  // namespace

HMENU CreateMenu() { return NewMenu(); }

HMENU CreatePopupMenu() { return NewMenu(); }

BOOL DestroyMenu(HMENU menu) {
  Menus& m = TheMenus();
  std::lock_guard lock(m.mutex);
  auto it = m.items.find(menu);
  if (it == m.items.end()) return FALSE;
  // The items are moved out and the entry erased before the popups are destroyed, because the
  // nested calls change the same map. A menu reached again through its own popups is then no
  // longer found, which ends the recursion.
  std::vector<MenuItem> items = std::move(it->second);
  m.items.erase(it);
  for (const MenuItem& item : items) {
    if (item.popup) DestroyMenu(item.popup);
  }
  for (auto& [hwnd, attached] : m.windowMenus) {
    if (attached == menu) attached = nullptr;
  }
  return TRUE;
}

BOOL IsMenu(HMENU menu) {
  Menus& m = TheMenus();
  std::lock_guard lock(m.mutex);
  return ItemsOf(menu) != nullptr;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  Menus& m = TheMenus();
  std::lock_guard lock(m.mutex);
  std::vector<MenuItem>* items = ItemsOf(menu);
  if (!items) return FALSE;
  items->push_back(MakeItem(flags, idOrPopup, text));
  return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  Menus& m = TheMenus();
  std::lock_guard lock(m.mutex);
  std::vector<MenuItem>* list = nullptr;
  std::size_t index = 0;
  // By command the new item goes before the match, in whichever popup holds it; no match fails.
  // Position 10 in a menu of three items gives index 3.
  if (!FindItem(menu, position, flags, &list, &index)) {
    // A position past the end (or (UINT)-1) appends, as Windows does.
    if (!(flags & MF_BYPOSITION) || !(list = ItemsOf(menu))) return FALSE;
    index = list->size();
  }
  list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), MakeItem(flags, idOrPopup, text));
  return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT item, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  return WithItem(menu, item, flags, FALSE, [&](std::vector<MenuItem>& list, std::size_t index) {
    MenuItem& entry = list[index];
    HMENU oldPopup = entry.popup;
    // The whole item is replaced, so a checked or greyed state is lost unless flags repeats it.
    // The old popup is destroyed unless the new item uses it again.
    entry = MakeItem(flags, idOrPopup, text);
    if (oldPopup && oldPopup != entry.popup) DestroyMenu(oldPopup);
    return TRUE;
  });
}

BOOL DeleteMenu(HMENU menu, UINT item, UINT flags) { return TakeOut(menu, item, flags, true); }

BOOL RemoveMenu(HMENU menu, UINT item, UINT flags) { return TakeOut(menu, item, flags, false); }

int GetMenuItemCount(HMENU menu) {
  Menus& m = TheMenus();
  std::lock_guard lock(m.mutex);
  std::vector<MenuItem>* items = ItemsOf(menu);
  return items ? static_cast<int>(items->size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  Menus& m = TheMenus();
  std::lock_guard lock(m.mutex);
  std::vector<MenuItem>* items = ItemsOf(menu);
  if (!items || position < 0 || static_cast<std::size_t>(position) >= items->size()) return static_cast<UINT>(-1);
  const MenuItem& item = (*items)[static_cast<std::size_t>(position)];
  return (item.flags & MF_POPUP) ? static_cast<UINT>(-1) : item.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
  Menus& m = TheMenus();
  std::lock_guard lock(m.mutex);
  std::vector<MenuItem>* items = ItemsOf(menu);
  if (!items || position < 0 || static_cast<std::size_t>(position) >= items->size()) return nullptr;
  return (*items)[static_cast<std::size_t>(position)].popup;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) {
  return WithItem(menu, item, flags, 0, [&](std::vector<MenuItem>& list, std::size_t index) {
    const std::string& text = list[index].text;
    // Without a buffer the full length is returned, terminator not counted. With size 3, "Open" is
    // copied as "Op" and 2 is returned.
    if (!buffer || size <= 0) return static_cast<int>(text.size());
    std::size_t n = std::min(text.size(), static_cast<std::size_t>(size) - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
  });
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  return WithItem(menu, item, enable, static_cast<UINT>(-1), [&](std::vector<MenuItem>& list, std::size_t index) {
    MenuItem& entry = list[index];
    UINT previous = entry.flags & (MF_GRAYED | MF_DISABLED);
    // Both bits are cleared first, so an argument with neither of them enables the item. The same
    // argument also says how to look the item up.
    entry.flags = (entry.flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return previous;
  });
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
  return WithItem(menu, item, check, static_cast<DWORD>(-1), [&](std::vector<MenuItem>& list, std::size_t index) {
    MenuItem& entry = list[index];
    DWORD previous = entry.flags & MF_CHECKED;
    entry.flags = (entry.flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
  });
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  return WithItem(menu, item, flags, static_cast<UINT>(-1), [&](std::vector<MenuItem>& list, std::size_t index) {
    const MenuItem& entry = list[index];
    UINT state = entry.flags;
    if (entry.popup) {
      std::vector<MenuItem>* popup = ItemsOf(entry.popup);
      // The item count goes above the low byte: a popup (0x10) with three items gives 0x0310.
      state |= static_cast<UINT>(popup ? popup->size() : 0) << 8;
    }
    return state;
  });
}

HMENU LoadMenu(HINSTANCE, LPCSTR name) {
  if (!name || !IS_INTRESOURCE(name)) return nullptr;
  return BuildMenu(static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name)));
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  if (!IsWindow(hwnd)) return FALSE;
  {
    Menus& m = TheMenus();
    std::lock_guard lock(m.mutex);
    m.windowMenus[hwnd] = menu;
  }
  platform::detail::MenuBarChanged(hwnd);
  return TRUE;
}

HMENU GetMenu(HWND hwnd) {
  Menus& m = TheMenus();
  std::lock_guard lock(m.mutex);
  if (!IsWindow(hwnd)) return nullptr;
  auto it = m.windowMenus.find(hwnd);
  return it == m.windowMenus.end() ? nullptr : it->second;
}

BOOL DrawMenuBar(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  {
    Menus& m = TheMenus();
    std::lock_guard lock(m.mutex);
    ++m.drawCounts[hwnd];
  }
  platform::detail::MenuBarChanged(hwnd);
  return TRUE;
}

namespace platform {

bool OpenMenuPopup(HWND hwnd, int position) {
  HMENU popup = GetSubMenu(GetMenu(hwnd), position);
  if (!popup) return false;
  // Sent, not posted, so the window has had its chance to update the popup's items by the time
  // this returns.
  SendMessage(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(static_cast<WORD>(position), 0));
  return true;
}

bool ChooseMenuItem(HWND hwnd, UINT id) {
  UINT state = GetMenuState(GetMenu(hwnd), id, MF_BYCOMMAND);
  // With no menu or no such item the state is -1 and nothing is posted. Otherwise the command is
  // queued and handled later.
  if (state == static_cast<UINT>(-1) || (state & (MF_GRAYED | MF_DISABLED))) return false;
  return PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0) != FALSE;
}

int MenuBarDrawCount(HWND hwnd) {
  Menus& m = TheMenus();
  std::lock_guard lock(m.mutex);
  auto it = m.drawCounts.find(hwnd);
  return it == m.drawCounts.end() ? 0 : it->second;
}

std::string MenuItemText(HMENU menu, UINT id) {
  int length = GetMenuString(menu, id, nullptr, 0, MF_BYCOMMAND);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  // The extra byte takes the terminator and the resize drops it: "Open" needs 5 bytes and ends at
  // length 4. A missing item gives an empty string.
  text.resize(static_cast<std::size_t>(GetMenuString(menu, id, text.data(), length + 1, MF_BYCOMMAND)));
  return text;
}

}  // namespace platform

namespace platform::detail {

bool MenuAttached(HWND hwnd) {
  Menus& m = TheMenus();
  std::lock_guard lock(m.mutex);
  auto it = m.windowMenus.find(hwnd);
  // SetMenu with null leaves an entry behind, so the value is tested as well as its presence.
  return it != m.windowMenus.end() && it->second;
}

}  // namespace platform::detail
