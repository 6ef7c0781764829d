/*
 * Links a window to its document and routes the window's messages to the view's virtual methods.
 * WM_CREATE adds the view to the document of the creation context, and the destructor removes it
 * again. Initial update and painting end here, while creation and focus go on to CWnd::OnWndMsg.
 */
#include "platform/mfc/view.h"

#include "platform/mfc/document.h"
#include "platform/mfc/frame_wnd.h"
#include "platform/mfc/paint_dc.h"
#include "platform/win/focus.h"
#include "platform/win/painting.h"

CView::~CView() {
  if (CDocument* doc = m_pDocument) {
    // Cleared first, so the view no longer points to the document while RemoveView runs.
    m_pDocument = nullptr;
    doc->RemoveView(this);
  }
}

CFrameWnd* CView::GetParentFrame() const { return GetParentFrameOf(this); }

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) {
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CView::OnDraw(CDC*) {}

void CView::OnActivateView(BOOL activate, CView* activateView, CView*) {
  if (activate && activateView == this && m_hWnd) ::SetFocus(m_hWnd);
}

BOOL CView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
  if (CWnd::OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
  return m_pDocument && m_pDocument->OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_CREATE: {
      auto* cs = reinterpret_cast<LPCREATESTRUCT>(lParam);
      // The cast is unchecked: creation parameters must be a CCreateContext or null.
      auto* context = cs ? static_cast<CCreateContext*>(cs->lpCreateParams) : nullptr;
      if (context && context->m_pCurrentDoc) context->m_pCurrentDoc->AddView(this);
      break;
    }
    case WM_INITIALUPDATE:
      OnInitialUpdate();
      *result = 0;
      return TRUE;
    case WM_PAINT: {
      CPaintDC dc(this);
      OnDraw(&dc);
      *result = 0;
      return TRUE;
    }
    case WM_SETFOCUS:
      if (CFrameWnd* frame = GetParentFrame()) frame->SetActiveView(this, FALSE);
      break;
  }
  return CWnd::OnWndMsg(message, wParam, lParam, result);
}

// The view must come from new, and nothing may touch it after this call.
void CView::PostNcDestroy() { delete this; }
