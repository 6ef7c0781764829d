/*
 * A child frame that docks to one side of the MDI client and shares the edges with other such
 * frames. Dock places the frame, records the alignment and sends WM_FRAME_DOCKED to the main
 * frame's descendants; a frame receiving it minimises if it holds the same edge, or trims itself
 * where the two overlap. Size and move messages renew alignment_ from the actual position, and
 * later decisions rely on it, so it must be kept current.
 */
#include "shell/docking_frame.h"

#include "messages/private_messages.h"
#include "platform/mfc/framework_ids.h"
#include "platform/win/keyboard.h"
#include "platform/win/mdi_client.h"
#include "platform/win/message_pointer.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_messages.h"
#include "shell/frame_messages.h"
#include "shell/frame_side.h"
#include "shell/main_frame.h"
#include "ui/window_helpers.h"

IMPLEMENT_DYNCREATE(FDockingFrame)

namespace {

// The low four bits of a WM_SYSCOMMAND wParam are used by the system, so 0xF032 must be masked to
// 0xF030 to compare equal to SC_MAXIMIZE.
constexpr WPARAM kSysCommandMask = 0xFFF0;

}  // namespace

// Goes straight to CWnd, so the style masks of FChildFrame are not applied to this frame.
BOOL FDockingFrame::PreCreateWindow(CREATESTRUCT& cs) { return CWnd::PreCreateWindow(cs); }

FRect FDockingFrame::GetRectInClient() const { return GetWindowRectRelativeTo(m_hWnd, ::GetParent(m_hWnd)); }

HWND FDockingFrame::GetMainFrameHandle() const {
  CMDIFrameWnd* frame = GetMDIFrame();
  return frame ? frame->m_hWnd : nullptr;
}

FRect FDockingFrame::GetDockRect() const {
  RECT c{};
  ::GetClientRect(::GetParent(m_hWnd), &c);
  RECT window{};
  RECT client{};
  ::GetWindowRect(m_hWnd, &window);
  ::GetClientRect(m_hWnd, &client);
  // The settings give client sizes, so the borders are added. A window 208 wide with a client 200
  // wide has 8 of border, and a set width of 150 docks at 158.
  const LONG borderWidth = (window.right - window.left) - (client.right - client.left);
  const LONG borderHeight = (window.bottom - window.top) - (client.bottom - client.top);
  const LONG width = settings_.GetWidth() + borderWidth;
  const LONG height = settings_.GetHeight() + borderHeight;
  switch (NormaliseSide(settings_.GetSide())) {
    case FAlignment::kLeft: return FRect(c.left, c.top, c.left + width, c.bottom);
    case FAlignment::kTop: return FRect(c.left, c.top, c.right, c.top + height);
    case FAlignment::kRight: return FRect(c.right - width, c.top, c.right, c.bottom);
    default: {
      // Above the barograph along the bottom, which would otherwise lie hidden under the pane.
      const LONG bottom = BottomClearOfTopChildren(c.bottom, height);
      return FRect(c.left, bottom - height, c.right, bottom);
    }
  }
}

// With the bottom at 600, a child spanning 520 to 600 and a pane 100 high, the result is 520 and
// the pane lies from 420 to 520. A pane 550 high would start at -30, so it gets 600 and overlaps
// the child.
LONG FDockingFrame::BottomClearOfTopChildren(LONG bottom, LONG height) const {
  FMainFrame* main = GetMainFrame();
  if (!main) return bottom;
  const HWND client = ::GetParent(m_hWnd);
  LONG clear = bottom;
  for (int index : {FMainFrame::kBarographChild, FMainFrame::kPanelChild}) {
    const CWnd* child = main->GetTopChild(index);
    const HWND window = child ? child->GetSafeHwnd() : nullptr;
    if (!window || window == m_hWnd || !::IsWindowVisible(window) || ::IsIconic(window)) continue;
    const FRect r = GetWindowRectRelativeTo(window, client);
    // Compared with the original bottom, not the running value, so only children reaching the
    // client's edge count and the highest top among them wins.
    if (!r.IsUndefined() && r.bottom >= bottom && r.top < clear) clear = r.top;
  }
  // A pane that would not fit above them keeps the edge.
  return clear - height >= 0 ? clear : bottom;
}

// Only the docking edge is compared, so a pane that was resized or trimmed along its other edges
// still counts as docked.
BOOL FDockingFrame::IsDocked() const {
  if (IsIconic()) return FALSE;
  const FRect rect = GetRectInClient();
  const FRect dock = GetDockRect();
  switch (NormaliseSide(settings_.GetSide())) {
    case FAlignment::kLeft: return rect.left == dock.left;
    case FAlignment::kTop: return rect.top == dock.top;
    case FAlignment::kRight: return rect.right == dock.right;
    default: return rect.bottom == dock.bottom;
  }
}

void FDockingFrame::Dock(BOOL repaint) {
  // A minimised frame is restored first: its borders, and so its dock rectangle, change.
  if (IsIconic()) ShowWindow(SW_SHOWNORMAL);
  MoveWindowToRect(m_hWnd, GetDockRect(), repaint);
  ShowWindow(SW_SHOWNORMAL);
  const int mode = DockedAlignmentMode(settings_.GetSide());
  // Set before the notices go out, so that handlers which ask already meet the new alignment.
  // GiveWay ignores the frame's own kind, so its own notice does not minimise it.
  alignment_ = FAlignment(mode, this);
  const HWND main = GetMainFrameHandle();
  SendToDescendants(main, WM_FRAME_DOCKED, static_cast<WPARAM>(settings_.GetKind()), mode);
  SendToDescendants(main, WM_FRAME_LAYOUT_CHANGED, 0, 0);
}

void FDockingFrame::RenewAlignment() {
  alignment_ = FAlignment(IsDocked() ? DockedAlignmentMode(settings_.GetSide()) : 0, this);
}

// Answers another frame's docking. The same mode means both want one edge, and this frame yields
// it by minimising; with a different mode, a docked frame stays and gives up only the overlap.
void FDockingFrame::GiveWay(int kind, int mode) {
  if (kind == settings_.GetKind()) return;
  if (mode == alignment_.GetMode()) {
    if (!IsIconic()) ShowWindow(SW_MINIMIZE);
    KeepIconClearOf(kind, mode);
  } else if (IsDocked()) {
    FMainFrame* main = GetMainFrame();
    CWnd* other = main ? main->FindFrameOfKind(kind) : nullptr;
    if (other && other != this) {
      const HWND client = ::GetParent(m_hWnd);
      const FRect mine = GetRectInClient();
      const FRect theirs = GetWindowRectRelativeTo(other->m_hWnd, client);
      FRect overlap;
      overlap.SetToIntersection(mine, theirs);
      // Lets a trimmed pane grow back. If this pane starts at 200 and the left neighbour shrinks
      // from 200 to 150, they no longer touch; the full dock rectangle still overlaps up to 150,
      // so the left edge moves there.
      if (overlap.IsEmpty()) overlap.SetToIntersection(GetDockRect(), theirs);
      if (!overlap.IsEmpty()) {
        // Only the edge facing the other frame moves; the rest of the present rectangle is kept.
        FRect cut = mine;
        switch (NormaliseSide(mode)) {
          case FAlignment::kLeft: cut.left = overlap.right; break;
          case FAlignment::kTop: cut.top = overlap.bottom; break;
          case FAlignment::kRight: cut.right = overlap.left; break;
          default: cut.bottom = overlap.top; break;
        }
        MoveWindowToRect(m_hWnd, cut, TRUE);
      }
    }
  }
  RaiseWhenMinimised(m_hWnd);
}

void FDockingFrame::FollowTopChildren() {
  const int side = NormaliseSide(settings_.GetSide());
  // Tests the recorded mode, not IsDocked: the dock rectangle has already shifted with the top
  // children, so a position check would fail just when the pane has to follow.
  if (IsIconic() || side != FAlignment::kBottom || alignment_.GetMode() != DockedAlignmentMode(settings_.GetSide()))
    return;
  FRect rect = GetRectInClient();
  const LONG dy = GetDockRect().bottom - rect.bottom;
  if (rect.IsUndefined() || dy == 0) return;
  // Shifts the pane without resizing it, so a height the user chose is kept.
  rect.OffsetBy(FPoint(0, dy));
  MoveWindowToRect(m_hWnd, rect, TRUE);
}

void FDockingFrame::KeepIconClearOf(int kind, int mode) {
  FMainFrame* main = GetMainFrame();
  CWnd* other = main ? main->FindFrameOfKind(kind) : nullptr;
  // Has work only when this frame is an icon and the other is open, which is why GiveWay minimises
  // first.
  if (!IsIconic() || !other || other == this || other->IsIconic()) return;
  // The icon lies where minimised frames go, along the client's bottom: over the pane that took
  // the edge, whose buttons it would hide. It moves off that pane, over the map.
  const HWND client = ::GetParent(m_hWnd);
  FRect icon = GetRectInClient();
  const FRect theirs = GetWindowRectRelativeTo(other->m_hWnd, client);
  FRect overlap;
  overlap.SetToIntersection(icon, theirs);
  if (overlap.IsEmpty()) return;
  const LONG width = icon.right - icon.left;
  const LONG height = icon.bottom - icon.top;
  // The icon keeps its size: one 160 wide at 0, under a left pane ending at 200, moves to 200 to
  // 360.
  switch (NormaliseSide(mode)) {
    case FAlignment::kLeft: icon.left = theirs.right; icon.right = icon.left + width; break;
    case FAlignment::kTop: icon.top = theirs.bottom; icon.bottom = icon.top + height; break;
    case FAlignment::kRight: icon.right = theirs.left; icon.left = icon.right - width; break;
    default: icon.bottom = theirs.top; icon.top = icon.bottom - height; break;
  }
  MoveWindowToRect(m_hWnd, icon, TRUE);
}

BOOL FDockingFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_SET_FRAME_SETTINGS:
      // The settings must be stored before Dock, which reads side, size and kind from them. A null
      // pointer changes nothing.
      if (lParam) {
        settings_ = platform::MessageObject<const FFrameSettings>(lParam);
        Dock(FALSE);
      }
      *result = 0;
      return TRUE;
    case WM_FRAME_DOCKED:
      GiveWay(static_cast<int>(wParam), static_cast<int>(lParam));
      *result = 0;
      return TRUE;
    case WM_FIT_MAP_FRAME:
      // A top child came, moved or went.
      FollowTopChildren();
      *result = 0;
      return TRUE;
    case WM_FRAME_ON_TOP:
      if (static_cast<LONG>(wParam) != settings_.GetKind() && IsIconic()) RaiseWithoutActivating(m_hWnd);
      *result = 0;
      return TRUE;
    case WM_REALIGN:
      alignment_.Apply(this, TRUE);
      *result = 0;
      return TRUE;
    case WM_SIZE:
      // The base class goes first, so that the alignment is judged once the framework has dealt
      // with the new size.
      FChildFrame::OnWndMsg(message, wParam, lParam, result);
      RenewAlignment();
      return TRUE;
    case WM_MOVE:
      *result = Default();
      RenewAlignment();
      SendToDescendants(GetMainFrameHandle(), WM_FRAME_LAYOUT_CHANGED, 0, 0);
      return TRUE;
    case WM_SIZING:
      *result = Default();
      // A drag tells the others when it ends (the move and size that follow); a size by the
      // keyboard tells them at once.
      if (::GetKeyState(VK_LBUTTON) < 0) return TRUE;
      SendToDescendants(GetMainFrameHandle(), WM_FRAME_LAYOUT_CHANGED, 0, 0);
      if (IsDocked()) {
        SendToDescendants(GetMainFrameHandle(), WM_FRAME_DOCKED, static_cast<WPARAM>(settings_.GetKind()),
                          DockedAlignmentMode(settings_.GetSide()));
      }
      return TRUE;
    case WM_SYSCOMMAND: {
      const WPARAM command = wParam & kSysCommandMask;
      // Maximising and restoring both mean docking here, so the framework does not see these
      // commands.
      if (command == SC_MAXIMIZE || command == SC_RESTORE) {
        Dock(TRUE);
        *result = 0;
        return TRUE;
      }
      // The frame may be gone after the command (close): keep what the notices need.
      const HWND main = GetMainFrameHandle();
      const WPARAM kind = static_cast<WPARAM>(settings_.GetKind());
      *result = HandleByFramework(*this, message, wParam, lParam);
      if (command == SC_MINIMIZE) SendToDescendants(main, WM_FRAME_MINIMISED, kind, 0);
      if (command == SC_CLOSE) SendToDescendants(main, WM_FRAME_LAYOUT_CHANGED, 0, 0);
      return TRUE;
    }
    case WM_WINDOWPOSCHANGED: {
      *result = Default();
      const auto* pos = platform::MessagePointer<const WINDOWPOS>(lParam);
      // Only a move to the top that changes the order and may activate is announced; raising with
      // SWP_NOACTIVATE stays silent, so icons raised that way in reply do not set off further
      // notices.
      if (pos && pos->hwndInsertAfter == HWND_TOP && (pos->flags & (SWP_NOZORDER | SWP_NOACTIVATE)) == 0) {
        SendToDescendants(GetMainFrameHandle(), WM_FRAME_ON_TOP, static_cast<WPARAM>(settings_.GetKind()), 0);
      }
      return TRUE;
    }
    default:
      return FChildFrame::OnWndMsg(message, wParam, lParam, result);
  }
}
