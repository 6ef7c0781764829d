/*
 * Wraps the Win32 calls on one window, reached through GetHwnd, and describes windows for error
 * reports. A missing handle mostly ends a call quietly with zero, null or no effect, while SetText
 * and SetTimer report it to the application if there is one. SizeBy, MoveToPoint and AlignToRect
 * share one path: read the rectangle in the parent, change it, hand it to MoveTo and then rebase
 * the stored alignment. WindowProc picks out three private messages for layout, child changes and
 * fonts, and passes the others to CWnd.
 */
#include "ui/window.h"

#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "graphics/application.h"
#include "messages/object_describers.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "messages/value_describers.h"
#include "platform/win/focus.h"
#include "platform/win/painting.h"
#include "platform/win/timers.h"
#include "platform/win/window_messages.h"
#include "ui/window_lists.h"


CString StrDescribeWindowFields(const CWnd& window) {
  const HWND hwnd = window.m_hWnd;
  FStringList parts;
  parts.Append(StrTraceInt(GetControlIdOrZero(hwnd)));
  parts.Append(StrTracePointer(hwnd));
  parts.Append(StrTraceHex(GetStyleOrZero(hwnd)));
  parts.Append(StrDescribeRect(GetWindowRectOrUndefined(hwnd)));
  parts.Append(StrTraceText(GetWindowTextOrEmpty(hwnd)));
  return StrDescribeStringListJoined(parts);
}

CString StrDescribeWindow(const CWnd* window) { return window ? StrDescribeWindowFields(*window) : StrDescribeNull(); }

CString StrDescribeWindowWrapperFields(const FWindow& wrapper) {
  const CWnd* target = wrapper.GetTarget();
  FStringList parts;
  CString described = StrDescribeWindow(target);
  // The window's own description loses its brackets, so its fields stand inside the wrapper's list
  // without a second pair around them.
  parts.Append(StrStripAngleBrackets(described));
  parts.Append(StrTracePointer(target));
  return StrDescribeStringListJoined(parts);
}

CString StrDescribeWindowWrapper(const FWindow* wrapper) {
  return wrapper ? StrDescribeWindowWrapperFields(*wrapper) : StrDescribeNull();
}

int FWindow::Create(const CString& name, DWORD style, const RECT& rect, CWnd* parent, UINT id, int alignmentMode) {
  // The description is built in a lambda so that its cost, with several queries to the windows,
  // arises only when there is an error to report.
  auto detail = [&] {
    return StrJoin(Describe(), StrQuoted(name, false), StrTraceHex(style), StrDescribeWinRect(rect), StrDescribeWindow(parent),
                   StrTraceLong(static_cast<LONG>(id)));
  };
  // A wrapper that already has a window refuses to create another, which would replace the handle
  // it holds.
  if (m_hWnd) {
    if (FApplication* app = GetApplication()) app->ReportLogicError("Wnd:Crte:E001", detail());
    return 0;
  }
  if (!CreateEx(0, nullptr, name.GetString(), style, rect, parent, id)) {
    if (FApplication* app = GetApplication()) app->ReportSystemError("Wnd:Crte:E002", detail());
    return 0;
  }
  // The alignment is given this window, so it is made only now that the window exists.
  alignment_ = FAlignment(alignmentMode, this);
  return 1;
}

void FWindow::MatchVisibility(FWindow* container, int) {
  if (!container) return;
  FWindowList* children = container->GetChildList();
  CWnd* match = children ? children->FindById(GetId()) : nullptr;
  if (!match) return;
  // The match's own WS_VISIBLE style is tested and not whether it can be seen on screen, so a
  // child counts as shown even while its container is hidden. Without a child of this id the
  // window stays as it is.
  if (HasWindowStyle(match->m_hWnd, WS_VISIBLE))
    Show();
  else
    Hide();
}

int FWindow::GetVisibleHeight() { return IsVisible() ? GetHeight() : 0; }

void FWindow::Show() {
  if (HWND hwnd = GetHwnd()) ::ShowWindow(hwnd, SW_SHOW);
}

void FWindow::Hide() {
  if (HWND hwnd = GetHwnd()) ::ShowWindow(hwnd, SW_HIDE);
}

void FWindow::Activate() {
  Enable();
  Show();
  RedrawNow();
}

void FWindow::Deactivate() {
  Hide();
  Disable();
}

void FWindow::GetLayoutLine(CString& line) { line = GetText(); }

void FWindow::GetLayoutLines(FStringList& lines) { lines.Clear(); }

// A window with id 100 and the text Save gives "100 'Save'"; without a text only the id remains.
void FWindow::Describe(CString& text) {
  text = StrFromInt(GetId());
  const CString windowText = GetText();
  if (!windowText.IsEmpty()) text += " '" + windowText + "'";
}

CString FWindow::Describe() {
  CString text;
  Describe(text);
  return text;
}

// For a top-level popup ::GetParent returns the owner, so the result is a true parent only for
// child windows.
CWnd* FWindow::GetParentWindow() const {
  HWND hwnd = GetHwnd();
  return hwnd ? CWnd::FromHandle(::GetParent(hwnd)) : nullptr;
}

CWnd* FWindow::GetItem(int id) const { return CWnd::FromHandle(GetDialogItemOrNull(GetHwnd(), id)); }

BOOL FWindow::IsEnabled() const {
  HWND hwnd = GetHwnd();
  return hwnd && ::IsWindowEnabled(hwnd);
}

void FWindow::Enable() {
  if (HWND hwnd = GetHwnd()) ::EnableWindow(hwnd, TRUE);
}

void FWindow::Disable() {
  if (HWND hwnd = GetHwnd()) ::EnableWindow(hwnd, FALSE);
}

void FWindow::Focus() {
  // The test also stops a wrapper without a handle: ::SetFocus(nullptr) would take the keyboard
  // focus away from whichever window has it.
  if (IsEnabled()) ::SetFocus(GetHwnd());
}

void FWindow::Invalidate(BOOL erase) {
  if (HWND hwnd = GetHwnd()) ::InvalidateRect(hwnd, nullptr, erase);
}

void FWindow::RedrawNow() {
  // RDW_UPDATENOW has the painting done before the call returns, child windows included. RDW_ERASE
  // isn't given, so this call asks for no erasing of the background.
  if (HWND hwnd = GetHwnd()) ::RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
}

void FWindow::SuspendRedraw() {
  if (HWND hwnd = GetHwnd()) ::SendMessage(hwnd, WM_SETREDRAW, FALSE, 0);
}

void FWindow::ResumeRedraw() {
  HWND hwnd = GetHwnd();
  // WM_SETREDRAW with TRUE also gives a window its WS_VISIBLE style back. Sent to one that
  // Deactivate has hidden and disabled, it would make that window visible again, so such a window
  // is left out.
  if (hwnd && !IsHiddenAndDisabled()) ::SendMessage(hwnd, WM_SETREDRAW, TRUE, 0);
}

FRect FWindow::GetUpdateRect() const {
  FRect rect;
  HWND hwnd = GetHwnd();
  // ::GetUpdateRect returns zero when nothing waits to be painted, and the result is then marked
  // undefined. FALSE keeps the query from erasing the background.
  if (hwnd && !::GetUpdateRect(hwnd, &rect, FALSE)) rect.SetUndefined();
  return rect;
}

FRect FWindow::GetRectRelativeTo(CWnd* window) const {
  return window ? GetWindowRectRelativeTo(GetHwnd(), window->m_hWnd) : FRect();
}

FRect FWindow::GetRectInParent() const { return GetRectRelativeTo(GetParentWindow()); }

FRect FWindow::GetItemRect(int id) const {
  HWND hwnd = GetHwnd();
  return GetWindowRectRelativeTo(GetDialogItemOrNull(hwnd, id), hwnd);
}

FRect FWindow::GetParentItemRect(int id) const {
  CWnd* parent = GetParentWindow();
  // Wrapping the parent for a moment reuses GetItemRect, so the rectangle comes in the parent's
  // client coordinates, the ones MoveTo needs for a child.
  return parent ? FWindow(parent).GetItemRect(id) : FRect();
}

FPoint FWindow::ClientToScreen(const FPoint& point) const {
  HWND hwnd = GetHwnd();
  if (!hwnd || point.IsUndefined()) return FPoint();
  POINT p{point.x, point.y};
  ::ClientToScreen(hwnd, &p);
  return FPoint(p.x, p.y);
}

// For a child window the rectangle is in the parent's client coordinates, as GetRectInParent gives
// it. An empty rectangle moves nothing.
void FWindow::MoveTo(const RECT& rect, BOOL repaint) {
  HWND hwnd = GetHwnd();
  if (!hwnd || FRect(rect).IsEmpty()) return;
  ::MoveWindow(hwnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

void FWindow::SizeBy(int dx, int dy) {
  FRect r = GetRectInParent();
  if (r.IsUndefined()) return;
  // The top left corner stays and the size can't turn negative: with left 10 and right 50, a dx of
  // -60 gives a right edge of 10 and not -10.
  r.right = std::max(r.left, r.right + dx);
  r.bottom = std::max(r.top, r.bottom + dy);
  MoveTo(r, FALSE);
  // The alignment is rebased after the move, so that it sees the window in its new place;
  // MoveToPoint and AlignToRect keep the same order.
  alignment_.Rebaseline(GetTarget());
}

void FWindow::SetHeight(int height) {
  // The height becomes a difference: from 40 to 100 is SizeBy(0, 60). A negative height is
  // ignored.
  if (height >= 0) SizeBy(0, height - GetHeight());
}

void FWindow::MoveToPoint(const FPoint& point, DWORD flags) {
  FRect r = GetRectInParent();
  if (r.IsUndefined()) return;
  r.AlignToPoint(point, flags);
  MoveTo(r, FALSE);
  alignment_.Rebaseline(GetTarget());
}

void FWindow::AlignToRect(const FRect& rect, DWORD flags) {
  FRect r = GetRectInParent();
  if (r.IsUndefined()) return;
  r.AlignToRect(rect, flags);
  MoveTo(r, FALSE);
  alignment_.Rebaseline(GetTarget());
}

void FWindow::ShowScrollBar(int bar) {
  if (HWND hwnd = GetHwnd()) ::ShowScrollBar(hwnd, bar, TRUE);
}

void FWindow::HideScrollBar(int bar) {
  if (HWND hwnd = GetHwnd()) ::ShowScrollBar(hwnd, bar, FALSE);
}

// The bar is enabled and shown before the range is set. A maximum of 0 makes both ends of the
// range equal, for which ::SetScrollRange hides the bar again.
void FWindow::SetScrollMax(int bar, int maximum) {
  HWND hwnd = GetHwnd();
  if (!hwnd) return;
  ::EnableScrollBar(hwnd, static_cast<UINT>(bar), ESB_ENABLE_BOTH);
  ::ShowScrollBar(hwnd, bar, TRUE);
  ::SetScrollRange(hwnd, bar, 0, maximum, FALSE);
}

LRESULT FWindow::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = GetHwnd();
  return hwnd ? ::SendMessage(hwnd, message, wParam, lParam) : 0;
}

BOOL FWindow::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = GetHwnd();
  return hwnd && ::PostMessage(hwnd, message, wParam, lParam);
}

LRESULT FWindow::SendToParent(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = GetHwnd();
  HWND parent = hwnd ? ::GetParent(hwnd) : nullptr;
  return parent ? ::SendMessage(parent, message, wParam, lParam) : 0;
}

namespace {

// ::EnumChildWindows hands its callback a single LPARAM, so the three message values travel as a
// pointer to this record. It lives on the stack of SendToDescendants, which is enough because the
// enumeration ends before that call returns.
struct Broadcast {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

BOOL SendToChild(HWND child, LPARAM data) {
  const auto* broadcast = reinterpret_cast<const Broadcast*>(data);
  ::SendMessage(child, broadcast->message, broadcast->wParam, broadcast->lParam);
  // FALSE would end the enumeration, and the remaining windows wouldn't get the message.
  return TRUE;
}

}  // namespace

// ::EnumChildWindows also visits the children of children, so the callback needs no recursion of
// its own.
void FWindow::SendToDescendants(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = GetHwnd();
  if (!hwnd) return;
  Broadcast broadcast{message, wParam, lParam};
  ::EnumChildWindows(hwnd, SendToChild, reinterpret_cast<LPARAM>(&broadcast));
}

void FWindow::PostParentMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* parent = GetParentWindow();
  if (!parent) return;
  // The message is posted, so this returns before the parent handles it. Having no parent passes
  // silently; only a failed post is reported.
  if (::PostMessage(parent->m_hWnd, message, wParam, lParam)) return;
  if (FApplication* app = GetApplication())
    app->ReportSystemError("Wnd:PstPrntMsg:E001",
                           StrJoin(Describe(), StrDescribeWindow(parent), StrTraceHex(message),
                                   StrTraceHex(static_cast<DWORD>(wParam)), StrTraceHex(static_cast<DWORD>(lParam))));
}

void FWindow::SetText(const CString& text) {
  HWND hwnd = GetHwnd();
  if (!hwnd) {
    if (FApplication* app = GetApplication()) app->ReportLogicError("Wnd:SetTxt:E001", StrJoin(Describe(), text));
    return;
  }
  // An unchanged text isn't set again, which saves a needless repaint when the same text is set
  // repeatedly.
  if (GetText() != text) ::SetWindowText(hwnd, text.GetString());
}

UINT_PTR FWindow::SetTimer(UINT_PTR id, UINT period) {
  // An id of 0 is refused without a report, because 0 is the result that stands for failure.
  if (id == 0) return 0;
  HWND hwnd = GetHwnd();
  const UINT_PTR set = hwnd ? ::SetTimer(hwnd, id, period, nullptr) : 0;
  if (set == 0) {
    if (FApplication* app = GetApplication())
      app->ReportSystemError("Wnd:SetTmr:E001", StrJoin(Describe(), StrTraceLong(static_cast<LONG>(id)),
                                                        StrTraceLong(static_cast<LONG>(period))));
    return 0;
  }
  // ::SetTimer promises only a nonzero value for a window's timer, so the caller gets back its own
  // id, the one ::KillTimer needs. With no callback given, the ticks arrive as WM_TIMER.
  return id;
}

LRESULT FWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_APPLY_ALIGNMENT:
      return OnApplyAlignment(wParam, lParam);
    case WM_CHILD_CHANGED:
      return OnChildChanged(wParam, lParam);
    case WM_GET_INSTRUMENT_FONTS:
      return OnGetInstrumentFonts(wParam, lParam);
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}

// Both parameters 0 apply the stored alignment. Otherwise they are the ids of two items of the
// parent, and the window is laid over the rectangle around both: items from 10 to 50 and from 60
// to 90 make it reach from 10 to 90. If the second has no rectangle, the first alone decides.
LRESULT FWindow::OnApplyAlignment(WPARAM wParam, LPARAM lParam) {
  if (wParam == 0 && lParam == 0) {
    alignment_.Apply(GetTarget(), FALSE);
    return 0;
  }
  FRect span = GetParentItemRect(static_cast<int>(wParam));
  const FRect second = GetParentItemRect(static_cast<int>(lParam));
  if (!second.IsUndefined()) span.Include(second);
  if (!span.IsUndefined()) MoveTo(span, FALSE);
  return 0;
}

LRESULT FWindow::OnChildChanged(WPARAM wParam, LPARAM lParam) {
  // The notice climbs one level for each window that handles it this way, posted each time, so the
  // child that sent it doesn't wait for its ancestors.
  if (CWnd* parent = GetParentWindow()) ::PostMessage(parent->m_hWnd, WM_CHILD_CHANGED, wParam, lParam);
  return 0;
}

// The fonts are wanted as the result, so this request is sent and not posted. It passes from
// parent to parent until a window answers differently, and gives 0 where there is no parent.
LRESULT FWindow::OnGetInstrumentFonts(WPARAM, LPARAM) { return SendToParent(WM_GET_INSTRUMENT_FONTS, 0, 0); }

// The focus is read once, at construction, so the wrapper stays on that window when the focus
// moves on. ::GetFocus gives null when no window of the calling thread has the focus.
FFocusWindow::FFocusWindow() : FWindow(CWnd::FromHandle(::GetFocus())) {}
