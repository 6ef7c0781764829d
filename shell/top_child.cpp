/*
 * Turns a top child's window messages into docking, stacking and map refitting. Creation and
 * destruction keep the main frame's entry current. Moves, sizes and child activation end in
 * OnPlacementChanged, which records the edge distances and then sends the MDI client's children a
 * redock request if the default rectangle is covered, the map refit and the activation notice, in
 * that order. Siblings of this class receive these in the same OnWndMsg, where the id in wParam
 * lets the sender ignore its own message.
 */
#include "shell/top_child.h"

#include "messages/private_messages.h"
#include "platform/win/mdi_client.h"
#include "platform/win/window.h"
#include "platform/win/window_messages.h"
#include "shell/child_frame.h"
#include "shell/frame_messages.h"
#include "shell/main_frame.h"
#include "ui/window_helpers.h"
#include "ui/window_settings.h"

namespace {

// Windows uses the low four bits of the WM_SYSCOMMAND wParam itself: a caption drag arrives as
// 0xF012 and must be masked to 0xF010 to match SC_MOVE.
constexpr WPARAM kSysCommandMask = 0xFFF0;

LONG Area(const FRect& r) { return (r.right - r.left) * (r.bottom - r.top); }

// Moves only when the rectangle differs, so that two docked top children settle.
void MoveIfDifferent(HWND window, const FRect& rect) {
  // An unchanged rectangle must cause no move, because a move raises WM_MOVE in the sibling and
  // with it another round of redocking.
  if (rect.IsUndefined() || GetWindowRectRelativeTo(window, ::GetParent(window)) == rect) return;
  MoveWindowToRect(window, rect, TRUE);
}

}  // namespace

void CZkvTopChild::Register(CWnd* frame) const {
  if (FMainFrame* main = GetMainFrame()) main->SetTopChild(index_, frame);
}

FRect CZkvTopChild::GetRectInClient() const { return GetWindowRectRelativeTo(m_hWnd, ::GetParent(m_hWnd)); }

FRect CZkvTopChild::GetClientArea() const { return GetClientRectOrUndefined(::GetParent(m_hWnd)); }

HWND CZkvTopChild::FindSibling(int id) const {
  for (HWND c = ::GetWindow(::GetParent(m_hWnd), GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    if (c != m_hWnd && ::GetDlgCtrlID(c) == id) return c;
  }
  return nullptr;
}

int CZkvTopChild::Dock() {
  if (IsIconic()) ShowWindow(SW_SHOWNORMAL);
  MoveWindowToRect(m_hWnd, GetDefaultRect(), TRUE);
  return 0;
}

void CZkvTopChild::RefitMap() { SendToClientChildren(::GetParent(m_hWnd), WM_FIT_MAP_FRAME, 0, 0); }

void CZkvTopChild::ActivateFrame(int showCommand) {
  // The stored state counts once; later activations keep the command they are given.
  if (!placementApplied_) {
    showCommand = FWindowSettings(placementName_).GetChildShowCommand();
    placementApplied_ = TRUE;
  }
  FSkorvelanChild::ActivateFrame(showCommand);
}

void CZkvTopChild::OnPlacementChanged() {
  const HWND client = ::GetParent(m_hWnd);
  const FRect area = GetClientArea();
  const FRect rect = GetRectInClient();
  // Distances are measured inward from the client's edges: a client 1000 wide and a right edge at
  // 950 give 50, while a frame reaching past the edge gives a negative value.
  rightDistance_ = area.right - rect.right;
  bottomDistance_ = area.bottom - rect.bottom;
  edgesRecorded_ = !area.IsUndefined() && !rect.IsUndefined();
  const FRect defaultRect = GetDefaultRect();
  FRect overlap;
  overlap.SetToIntersection(rect, defaultRect);
  const WPARAM id = static_cast<WPARAM>(GetDlgCtrlID());
  // The overlap equals the default rectangle only when the frame covers all of it. With a default
  // from 0 to 300 across and the same height, a frame from 0 to 350 passes, one from 20 to 350
  // does not.
  if (overlap == defaultRect) SendToClientChildren(client, WM_REDOCK_TOP_CHILD, id, 0);
  SendToClientChildren(client, WM_FIT_MAP_FRAME, 0, 0);
  SendToClientChildren(client, WM_TOP_CHILD_ACTIVATED, id, 0);
}

void CZkvTopChild::OnTopChildActivated(int id) {
  if (id == GetDlgCtrlID()) return;
  if (IsIconic()) {
    RaiseWithoutActivating(m_hWnd);
    return;
  }
  const HWND other = FindSibling(id);
  if (!other) return;
  const FRect mine = GetRectInClient();
  const FRect theirs = GetWindowRectRelativeTo(other, ::GetParent(m_hWnd));
  // A frame of 200 x 100 rises again over an activated one of 300 x 200; of two equal areas,
  // neither is raised by this.
  if (mine.Intersects(theirs) && Area(mine) < Area(theirs)) RaiseWithoutActivating(m_hWnd);
}

BOOL CZkvTopChild::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_CREATE:
      *result = HandleByFramework(*this, message, wParam, lParam);
      // A failed creation is passed on before registering, so the main frame never gets an entry
      // for it.
      if (*result == -1) return TRUE;
      Register(this);
      *result = 0;
      return TRUE;
    case WM_DESTROY:
      // A frame destroyed without its close command leaves no stale entry either.
      Register(nullptr);
      break;
    case WM_MDIACTIVATE:
      *result = HandleByFramework(*this, message, wParam, lParam);
      // Both the frame losing activation and the one gaining it receive this message; lParam names
      // the gaining one, which alone announces itself.
      if (reinterpret_cast<HWND>(lParam) == m_hWnd) {
        SendToClientChildren(::GetParent(m_hWnd), WM_TOP_CHILD_ACTIVATED, static_cast<WPARAM>(GetDlgCtrlID()), 0);
      }
      return TRUE;
    case WM_TOP_CHILD_ACTIVATED:
      OnTopChildActivated(static_cast<int>(wParam));
      *result = 0;
      return TRUE;
    case WM_REDOCK_TOP_CHILD:
      if (static_cast<int>(wParam) != GetDlgCtrlID()) {
        if (IsIconic()) RaiseWithoutActivating(m_hWnd);
        else if (IsDocked()) MoveIfDifferent(m_hWnd, GetDockedRect(static_cast<int>(wParam)));
      }
      *result = 0;
      return TRUE;
    case WM_SYSCOMMAND:
      switch (wParam & kSysCommandMask) {
        case SC_CLOSE: {
          // The frame is gone after the command: keep the client for the refit.
          const HWND client = ::GetParent(m_hWnd);
          Register(nullptr);
          *result = HandleByFramework(*this, message, wParam, lParam);
          SendToClientChildren(client, WM_FIT_MAP_FRAME, 0, 0);
          return TRUE;
        }
        case SC_MAXIMIZE:
          Dock();
          *result = 0;
          return TRUE;
        case SC_MOVE:
          *result = HandleByFramework(*this, message, wParam, lParam);
          // Sent after the framework has handled the move, so that the overlaps are judged by the
          // resulting rectangle.
          SendToClientChildren(::GetParent(m_hWnd), WM_TOP_CHILD_ACTIVATED, static_cast<WPARAM>(GetDlgCtrlID()), 0);
          return TRUE;
        default:
          break;
      }
      break;
    case WM_CHILDACTIVATE:
      *result = Default();
      OnPlacementChanged();
      return TRUE;
    case WM_MOVE:
      *result = Default();
      docked_ = IsDocked();
      OnPlacementChanged();
      return TRUE;
    case WM_SIZE:
      FSkorvelanChild::OnWndMsg(message, wParam, lParam, result);
      OnPlacementChanged();
      return TRUE;
    default:
      break;
  }
  return FSkorvelanChild::OnWndMsg(message, wParam, lParam, result);
}
