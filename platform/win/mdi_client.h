#pragma once
// The MDI client ("MDICLIENT"): the window in a frame's client area whose direct children are
// the MDI child windows. It keeps the active child (the one the frame routes commands to),
// maximises, minimises and restores children inside its own client area, and sends the
// children the Windows MDI messages: WM_CHILDACTIVATE, then WM_MDIACTIVATE to the child losing
// and to the child gaining activation (wParam the one deactivated, lParam the one activated).
// Children pass what they do not handle to DefMDIChildProc.
#include "platform/win/window_messages.h"
#include "platform/win/window_types.h"

constexpr UINT WM_CHILDACTIVATE = 0x0022;
constexpr UINT WM_SIZING = 0x0214;
constexpr UINT WM_MOVING = 0x0216;
constexpr UINT WM_MDICREATE = 0x0220;
constexpr UINT WM_MDIDESTROY = 0x0221;
constexpr UINT WM_MDIACTIVATE = 0x0222;
constexpr UINT WM_MDIRESTORE = 0x0223;
constexpr UINT WM_MDINEXT = 0x0224;
constexpr UINT WM_MDIMAXIMIZE = 0x0225;
constexpr UINT WM_MDIGETACTIVE = 0x0229;
constexpr UINT WM_ENTERSIZEMOVE = 0x0231;
constexpr UINT WM_EXITSIZEMOVE = 0x0232;

constexpr WPARAM SC_NEXTWINDOW = 0xF040;
constexpr WPARAM SC_PREVWINDOW = 0xF050;

// The edge dragged, in WM_SIZING's wParam.
constexpr WPARAM WMSZ_LEFT = 1;
constexpr WPARAM WMSZ_RIGHT = 2;
constexpr WPARAM WMSZ_TOP = 3;
constexpr WPARAM WMSZ_TOPLEFT = 4;
constexpr WPARAM WMSZ_TOPRIGHT = 5;
constexpr WPARAM WMSZ_BOTTOM = 6;
constexpr WPARAM WMSZ_BOTTOMLEFT = 7;
constexpr WPARAM WMSZ_BOTTOMRIGHT = 8;

// The class name of the MDI client.
constexpr const char* kMdiClientClass = "MDICLIENT";

// The default handling of an MDI child: system commands (masked with 0xFFF0: maximise,
// minimise, restore, close, next and previous window), WM_CHILDACTIVATE (the child becomes the
// active one), a "put on top" SetWindowPos (activates), WM_CLOSE (destroys) and WM_DESTROY
// (the next child becomes active); everything else goes to DefWindowProc.
LRESULT DefMDIChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

namespace platform {

// Registers "MDICLIENT" (once) and creates one as the frame's child with that id, filling the
// frame's client area.
HWND CreateMdiClient(HWND frame, UINT id);
bool IsMdiClient(HWND hwnd);
// A direct child of an MDI client.
bool IsMdiChild(HWND hwnd);
// The active child of the client, or null; *maximized (when given) whether it is maximised.
HWND ActiveMdiChild(HWND client, BOOL* maximized = nullptr);

// What the user's drag of an edge of hwnd does: with the left button down, WM_ENTERSIZEMOVE,
// WM_SIZING (edge, the proposed window rectangle, which the window may change), the window
// moves to the rectangle (WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE), then
// the button goes up and WM_EXITSIZEMOVE. The rectangle is in the parent's client coordinates
// for a child window.
void DragWindowEdge(HWND hwnd, WPARAM edge, RECT rect);

}  // namespace platform

namespace platform::detail {

// ShowWindow's minimise, maximise and restore of an MDI child, placed inside its client.
void PlaceShownMdiChild(HWND hwnd, int command, DWORD oldStyle);
// The caption of an MDI child is drawn active.
bool IsActiveMdiChild(HWND hwnd);

}  // namespace platform::detail
