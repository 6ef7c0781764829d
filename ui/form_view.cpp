/*
 * Gives template-based views their frame handling, their checked access to controls and their
 * layout on resizing. The item operations look a control up through GetControl or GetTyped, which
 * report a definition error and return null, so callers only test the pointer. Moving the default
 * button combines enabling, button looks and focus, and there the order of the steps matters.
 * OnWndMsg answers the kind and refresh messages itself and turns each outer WM_SIZE into a round
 * of alignment messages to the descendants, with sizing_ guarding against re-entry.
 */
#include "ui/form_view.h"

#include <vector>

#include "graphics/application.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "platform/mfc/frame_wnd.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/focus.h"
#include "platform/win/message_box.h"
#include "platform/win/window.h"
#include "platform/win/window_scroll_bars.h"
#include "ui/dialog.h"
#include "ui/window_helpers.h"

namespace {

constexpr char kDefaultSeparator[] = " - ";

// Without an application object the report is dropped, and the getters still return null.
void ReportFormViewError(const char* site) {
  if (FApplication* app = GetApplication()) app->ReportDefinitionError(site, CString());
}

// TRUE keeps the enumeration going; FALSE would end the list at the first child.
BOOL CollectDescendant(HWND child, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
  return TRUE;
}

}  // namespace

FFormView::FFormView(UINT templateId, int viewKind) : CFormView(templateId), viewKind_(viewKind) {
  OnCommandId(kCloseButton, [this] {
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->m_hWnd) {
      // Hiding takes effect at once, while the close is only posted, so this handler returns
      // before the frame and its view can be destroyed.
      frame->ShowWindow(SW_HIDE);
      CloseParentFrame();
    }
  });
}

void FFormView::OnInitialUpdate() {
  CFormView::OnInitialUpdate();
  // FALSE lets the frame grow as well as shrink to the size of the template.
  ResizeParentToFit(FALSE);
}

void FFormView::SetFrameCaption(const CString& caption) {
  if (CFrameWnd* frame = GetParentFrame()) frame->SetWindowText(caption.GetString());
}

void FFormView::ShowTitle() { SetFrameCaption(title_); }

// With the title "Briefing", the part "Alps" and an empty separator the result is "Briefing -
// Alps".
CString FFormView::CaptionWith(const CString& part, const CString& separator) const {
  CString caption = title_;
  if (part.IsEmpty()) return caption;
  caption += separator.IsEmpty() ? CString(kDefaultSeparator) : separator;
  caption += part;
  return caption;
}

void FFormView::ShowTitleWith(const CString& part, const CString& separator) {
  SetFrameCaption(CaptionWith(part, separator));
}

void FFormView::ShowTitlePrefixed(const CString& prefix, const CString& part, const CString& separator) {
  CString caption = prefix;
  SetFrameCaption(StrAppendWord(caption, CaptionWith(part, separator)));
}

BOOL FFormView::IsParentIconic() const {
  CFrameWnd* frame = GetParentFrame();
  return frame && frame->m_hWnd && frame->IsIconic();
}

int FFormView::GetParentFrameKind() const {
  CFrameWnd* frame = GetParentFrame();
  return frame && frame->m_hWnd ? static_cast<int>(frame->SendMessage(WM_QUERY_FRAME_KIND)) : 0;
}

void FFormView::CloseParentFrame() {
  if (CFrameWnd* frame = GetParentFrame()) frame->PostMessage(WM_SYSCOMMAND, SC_CLOSE);
}

CWnd* FFormView::GetControl(int id) const {
  HWND item = m_hWnd ? ::GetDlgItem(m_hWnd, id) : nullptr;
  if (!item) ReportFormViewError("FrmView:Ctrl:E001");
  return item ? CWnd::FromHandle(item) : nullptr;
}

// A missing control is reported twice, first by GetControl and then under the given site; one of
// the wrong class only under the site.
CWnd* FFormView::GetTyped(int id, int kind, const char* site) const {
  CWnd* control = GetControl(id);
  if (control && GetControlKind(control->m_hWnd) == kind) return control;
  ReportFormViewError(site);
  return nullptr;
}

CWnd* FFormView::GetButton(int id) const { return GetTyped(id, kControlButton, "FrmView:Btn:E001"); }
CWnd* FFormView::GetStatic(int id) const { return GetTyped(id, kControlStatic, "FrmView:Stat:E001"); }

CString FFormView::GetItemText(int id) const {
  CWnd* item = GetControl(id);
  return item ? GetWindowTextOrEmpty(item->m_hWnd) : CString();
}

void FFormView::SetItemText(int id, const CString& text) {
  if (CWnd* item = GetControl(id)) item->SetWindowText(text.GetString());
}

void FFormView::EnableItem(int id, BOOL enable) {
  if (!enable) {
    DisableItem(id);
    return;
  }
  if (CWnd* item = GetControl(id)) item->EnableWindow(TRUE);
}

void FFormView::DisableItem(int id) {
  CWnd* item = GetControl(id);
  if (!item) return;
  // Read before the item is disabled, so the answer does not depend on what disabling does to the
  // focus.
  const bool hadFocus = ::GetFocus() == item->m_hWnd;
  item->EnableWindow(FALSE);
  if (hadFocus) ::SetFocus(FDialog::NextEnabledTabItem(m_hWnd, item->m_hWnd));
}

BOOL FFormView::IsItemEnabled(int id) const {
  CWnd* item = GetControl(id);
  return item && item->IsWindowEnabled();
}

void FFormView::MakeDefaultButton(int id) {
  CWnd* button = GetButton(id);
  if (!button) return;
  FDialog::SetDefaultLook(button->m_hWnd, true);
  HWND focus = ::GetFocus();
  // Focus in an edit or another control that is no push button stays where it is, so typing is not
  // interrupted.
  if (focus != button->m_hWnd && IsPushButton(focus)) ::SetFocus(button->m_hWnd);
}

void FFormView::ClearDefaultButton(int id) {
  if (CWnd* button = GetButton(id)) FDialog::SetDefaultLook(button->m_hWnd, false);
}

void FFormView::EnableAndMoveDefault(int id, int otherId) {
  if (otherId != 0) ClearDefaultButton(otherId);
  // Enabling comes before MakeDefaultButton, which may set the focus to this button, and a
  // disabled window cannot take it.
  EnableItem(id, TRUE);
  MakeDefaultButton(id);
}

void FFormView::DisableAndMoveDefault(int id, int otherId) {
  ClearDefaultButton(id);
  DisableItem(id);
  // DisableItem may already have passed the focus to the next tab stop; if that is a push button,
  // this call moves it on to the other button. An otherId of 0 leaves the form without a new
  // default.
  if (otherId != 0) MakeDefaultButton(otherId);
}

FRect FFormView::GetItemClientRect(int id) const {
  CWnd* item = GetControl(id);
  if (!item) return FRect();
  // This rectangle is in the item's own client coordinates; mapping its two corners carries it
  // into the form's.
  FRect r = GetClientRectOrUndefined(item->m_hWnd);
  ::MapWindowPoints(item->m_hWnd, m_hWnd, reinterpret_cast<POINT*>(static_cast<RECT*>(&r)), 2);
  return r;
}

FRect FFormView::GetItemRect(int id) const {
  CWnd* item = GetControl(id);
  return item ? GetWindowRectRelativeTo(item->m_hWnd, m_hWnd) : FRect();
}

FRect FFormView::GetItemRectFromItem(int id, int referenceId) const {
  FRect r = GetItemRect(id);
  const FRect reference = GetItemClientRect(referenceId);
  if (r.IsUndefined() || reference.IsUndefined()) return FRect();
  // Only the horizontal position changes: an item at left 50 with a reference at left 30 gives
  // left 20 and the same top.
  return r.OffsetBy(FPoint(-reference.left, 0));
}

void FFormView::SetStaticTextFitted(int id, const CString& text, BOOL beep) {
  if (CWnd* label = GetStatic(id)) FDialog::SetStaticTextFittedOn(label->m_hWnd, text, beep);
}

int FFormView::FocusItem(int id) {
  if (CWnd* item = GetControl(id); item && ::GetFocus() != item->m_hWnd) ::SetFocus(item->m_hWnd);
  // When the item is missing or refuses the focus, this is the id of whichever window holds it
  // instead.
  return ::GetDlgCtrlID(::GetFocus());
}

BOOL FFormView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_QUERY_CHILD_KIND:
      *result = viewKind_;
      return TRUE;
    case WM_REFRESH_FRAME_KIND:
      // The number is compared with the frame's kind, not with viewKind_; 0 matches a form that
      // has no frame.
      if (static_cast<int>(wParam) == GetParentFrameKind()) Refresh();
      *result = 0;
      return TRUE;
    case WM_SIZE: {
      // Hiding the bars resizes the client area again; that inner round changes nothing.
      if (sizing_) {
        *result = 0;
        return TRUE;
      }
      sizing_ = true;
      CFormView::OnWndMsg(message, wParam, lParam, result);
      ::ShowScrollBar(m_hWnd, SB_BOTH, FALSE);
      // The handles are gathered before the first message goes out, because a child may destroy
      // windows while it re-places itself; IsWindow then skips those that are gone.
      std::vector<HWND> descendants;
      ::EnumChildWindows(m_hWnd, CollectDescendant, reinterpret_cast<LPARAM>(&descendants));
      for (HWND child : descendants) {
        if (::IsWindow(child)) ::SendMessage(child, WM_APPLY_ALIGNMENT, 0, 0);
      }
      sizing_ = false;
      *result = 0;
      return TRUE;
    }
  }
  return CFormView::OnWndMsg(message, wParam, lParam, result);
}
