/*
 * Makes a form view's window from a changed copy of a dialog template, then sets its scroll size,
 * control id and document, and moves it into place last. Keys are later offered to the dialog
 * manager.
 */
#include "platform/mfc/form_view.h"

#include <cassert>

#include "platform/mfc/frame_wnd.h"
#include "platform/win/dialog.h"
#include "platform/win/dialog_template.h"
#include "platform/gdi/gdi_types.h"
#include "platform/win/control_styles.h"
#include "platform/win/window.h"

BOOL CFormView::CreateEx(DWORD exStyle, LPCTSTR, LPCTSTR, DWORD style, int x, int y, int width, int height,
                         HWND parent, HMENU idOrMenu, LPVOID param) {
  const platform::DialogTemplate* found =
      template_ ? template_ : platform::FindDialogTemplate(static_cast<int>(templateId_));
  assert(found && "a form view needs its template");
  if (!found || m_hWnd) return FALSE;
  // A copy, since the found template may serve other views too.
  platform::DialogTemplate form = *found;
  form.style = (style & (WS_VISIBLE | WS_DISABLED | WS_BORDER)) | WS_CHILD | DS_CONTROL;
  form.exStyle |= exStyle;
  form.caption.clear();
  form.x = form.y = 0;
  // The callback subclasses the new window, which sets m_hWnd for the calls below.
  if (!platform::CreateDialogFromTemplate(form, parent, nullptr, 0, [this](HWND created) { SubclassWindow(created); }))
    return FALSE;
  // Read before MoveWindow, while the client area still has the template's size.
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  SetScrollSizes(MM_TEXT, SIZE{client.right, client.bottom});
  ::SetWindowLongPtr(m_hWnd, GWLP_ID, reinterpret_cast<LONG_PTR>(idOrMenu));
  auto* context = static_cast<CCreateContext*>(param);
  if (context && context->m_pCurrentDoc) context->m_pCurrentDoc->AddView(this);
  ::MoveWindow(m_hWnd, x, y, width, height, FALSE);
  // SW_SHOWNA shows the form without activating it.
  if (style & WS_VISIBLE) ::ShowWindow(m_hWnd, SW_SHOWNA);
  return TRUE;
}

BOOL CFormView::PreTranslateMessage(MSG* msg) {
  if (!m_hWnd || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return FALSE;
  return ::IsDialogMessage(m_hWnd, msg);
}
