// Z order, enumeration of children and changes of parent.
#include <algorithm>

#include "platform/win/window.h"
#include "platform/win/window_widget.h"

using platform::FindWindowObject;
using platform::Window;

namespace {

// Answers questions about the window tree from each window's child list and parent handle, and
// moves windows within it. Lists run from the top of the Z order down, so the front entry is the
// topmost window. Descendants are gathered depth first, each window ahead of its own children: A
// with child A1, then B, gives A, A1, B. SetParent changes the tree before the widgets, which then
// follow it.
void CollectDescendants(HWND hwnd, std::vector<HWND>& out) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return;
  std::vector<HWND> children = w->children;
  for (HWND child : children) {
    out.push_back(child);
    CollectDescendants(child, out);
  }
}

}  // namespace

HWND GetWindow(HWND hwnd, UINT command) {
  Window* w = FindWindowObject(hwnd);
  if (!w) return nullptr;
  if (command == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  // The parent field of a window without WS_CHILD holds its owner; a child has a parent but no
  // owner.
  if (command == GW_OWNER) return (w->style & WS_CHILD) ? nullptr : w->parent;
  std::vector<HWND> siblings = platform::detail::Siblings(hwnd);
  if (siblings.empty()) return nullptr;
  auto at = std::find(siblings.begin(), siblings.end(), hwnd);
  switch (command) {
    case GW_HWNDFIRST:
      return siblings.front();
    case GW_HWNDLAST:
      return siblings.back();
    case GW_HWNDNEXT:
      // For siblings A, B, C, the next after B is C and the next after C is nullptr; nothing wraps
      // round.
      return at == siblings.end() || at + 1 == siblings.end() ? nullptr : *(at + 1);
    case GW_HWNDPREV:
      return at == siblings.end() || at == siblings.begin() ? nullptr : *(at - 1);
  }
  return nullptr;
}

HWND GetTopWindow(HWND hwnd) {
  if (!hwnd) {
    std::vector<HWND> top = platform::TopLevelWindows();
    return top.empty() ? nullptr : top.front();
  }
  return GetWindow(hwnd, GW_CHILD);
}

HWND GetNextWindow(HWND hwnd, UINT command) {
  return command == GW_HWNDNEXT || command == GW_HWNDPREV ? GetWindow(hwnd, command) : nullptr;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  std::vector<HWND> all;
  if (parent) {
    if (!IsWindow(parent)) return FALSE;
    CollectDescendants(parent, all);
  } else {
    all = platform::TopLevelWindows();
  }
  // The list is taken first: windows made during the walk are not visited, windows destroyed
  // during it are skipped.
  for (HWND hwnd : all) {
    // A callback that answers FALSE ends the walk, and the caller gets FALSE as well.
    if (IsWindow(hwnd) && !proc(hwnd, lParam)) return FALSE;
  }
  return TRUE;
}

HWND SetParent(HWND hwnd, HWND newParent) {
  Window* w = FindWindowObject(hwnd);
  if (!w || (newParent && !IsWindow(newParent)) || newParent == hwnd) return nullptr;
  for (HWND up = newParent; up; up = GetParent(up)) {
    if (up == hwnd) return nullptr;  // into its own descendant
    // A window without WS_CHILD ends the climb, because what lies above it is an owner and not a
    // container.
    if (Window* u = FindWindowObject(up); !u || !(u->style & WS_CHILD)) break;
  }
  if ((w->style & WS_CHILD) && !newParent) return nullptr;
  HWND old = w->parent;
  platform::detail::Reparent(hwnd, newParent);
  platform::detail::ReparentWidget(*w);
  // Qt puts a reparented widget on top of its new siblings, so the widgets are stacked again in
  // the tree's order.
  platform::detail::StackWidgets(platform::detail::Siblings(hwnd));
  // Also nullptr when the window had no parent before, so that answer alone does not prove a
  // refusal.
  return old;
}
