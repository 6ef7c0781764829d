/*
 * Links a document with its views on both sides and ends the document when the last view leaves.
 * Closing can start at either end: a view that goes calls RemoveView, which calls OnCloseDocument
 * once none is left, while OnCloseDocument destroys the remaining frames and so comes back into
 * RemoveView. Switching m_bAutoDelete off meanwhile keeps that from closing the document twice.
 */
#include "platform/mfc/document.h"

#include <algorithm>

#include "platform/mfc/doc_template.h"
#include "platform/mfc/frame_wnd.h"
#include "platform/mfc/view.h"
#include "platform/mfc/win_app.h"

namespace {

// Positions of the view walk: the index of the next view, plus one.
POSITION PositionOf(std::size_t index) { return reinterpret_cast<POSITION>(index + 1); }

// The position must not be null: 0 - 1 wraps round to the largest size_t.
std::size_t IndexOf(POSITION pos) { return reinterpret_cast<std::size_t>(pos) - 1; }

}  // namespace

CDocument::~CDocument() {
  for (CView* view : views_) view->m_pDocument = nullptr;
  if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject) {
  const std::vector<CView*> views = views_;  // a view may go while it is told
  for (CView* view : views) {
    // Only the pointer is compared, so a view deleted by an earlier OnUpdate is skipped without
    // being touched.
    if (view != sender && std::find(views_.begin(), views_.end(), view) != views_.end())
      view->OnUpdate(sender, hint, hintObject);
  }
}

void CDocument::AddView(CView* view) {
  if (!view || std::find(views_.begin(), views_.end(), view) != views_.end()) return;
  views_.push_back(view);
  view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
  auto it = std::find(views_.begin(), views_.end(), view);
  if (it == views_.end()) return;
  views_.erase(it);
  view->m_pDocument = nullptr;
  // This may delete the document, so no member may be used after it, here or in a caller.
  if (views_.empty() && m_bAutoDelete) OnCloseDocument();
}

POSITION CDocument::GetFirstViewPosition() const { return views_.empty() ? nullptr : PositionOf(0); }

CView* CDocument::GetNextView(POSITION& pos) const {
  const std::size_t index = IndexOf(pos);
  // With two views, position 1 gives the first and moves on to 2; position 2 gives the second and
  // becomes null.
  CView* view = index < views_.size() ? views_[index] : nullptr;
  pos = index + 1 < views_.size() ? PositionOf(index + 1) : nullptr;
  return view;
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  path_ = CString();
  modified_ = FALSE;
  return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR) {
  // The path is left alone; the template calls SetPathName after success.
  DeleteContents();
  modified_ = FALSE;
  return TRUE;
}

void CDocument::OnCloseDocument() {
  // Destroying the frames removes the views; the document must outlive that.
  const BOOL autoDelete = m_bAutoDelete;
  m_bAutoDelete = FALSE;
  while (!views_.empty()) {
    // Each pass has to shorten views_ or the loop would not end, so a view without any window is
    // taken off directly.
    CView* view = views_.front();
    CFrameWnd* frame = view->GetParentFrame();
    if (frame && frame->m_hWnd)
      frame->DestroyWindow();
    else if (view->m_hWnd)
      view->DestroyWindow();
    else
      RemoveView(view);
  }
  DeleteContents();
  m_bAutoDelete = autoDelete;
  if (m_bAutoDelete) delete this;
}

void CDocument::SetPathName(LPCTSTR path, BOOL addToMru) {
  path_ = path ? path : "";
  // In "/data/day7.igc" the last slash is at 5, so the title starts at 6.
  const int slash = path_.ReverseFind('/');
  SetTitle(slash < 0 ? path_ : path_.Mid(slash + 1));
  if (addToMru && !path_.IsEmpty()) {
    if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(path_);
  }
}

void CDocument::SetTitle(LPCTSTR title) {
  title_ = title ? title : "";
  for (CView* view : views_) {
    if (CFrameWnd* frame = view->GetParentFrame()) {
      frame->OnUpdateFrameTitle(TRUE);
      if (CFrameWnd* outer = GetParentFrameOf(frame)) outer->OnUpdateFrameTitle(TRUE);
    }
  }
}
