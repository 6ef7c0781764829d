#pragma once
// CView: a window that shows a document. The document tells its views of changes through
// UpdateAllViews, which calls OnUpdate; OnInitialUpdate runs once the frame is made. A view
// takes commands before its document, which takes them before the frame. A view deletes
// itself when its window is destroyed.
#include "platform/mfc/dynamic_creation.h"
#include "platform/mfc/wnd.h"

class CDocument;
class CFrameWnd;
class CDC;

class CView : public CWnd {
 public:
  CView() = default;
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  CFrameWnd* GetParentFrame() const;

  // Calls OnUpdate(null, 0, null).
  virtual void OnInitialUpdate();
  // Invalidates the whole view.
  virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
  // Paints the document; WM_PAINT calls it with the paint DC.
  virtual void OnDraw(CDC* dc);
  virtual void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView);

  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  CDocument* m_pDocument = nullptr;

 protected:
  void PostNcDestroy() override;
};
