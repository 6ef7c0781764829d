/*
 * Stacks child windows in one column and keeps the container as high as its visible children. The
 * child list gives the order, and AddVertical reads its last entry to find where the next window
 * goes. Children are plain CWnd pointers, so layout calls reach them through a short-lived
 * FChildWindow. After a child is shown or hidden, FitToContents has to run again.
 */
#include "ui/container_window.h"

#include "foundation/reporting.h"
#include "foundation/string_list.h"

FChildWindow::FChildWindow(CWnd* child) : view_(child) {
  // A null child or a plain CWnd fails the cast, so calls go to view_ inside this same object; a
  // copy would still point at the source's view_.
  auto* own = dynamic_cast<FWindow*>(child);
  window_ = own ? own : &view_;
}

int CreateWithContent(FWindow& window, const CString& text, UINT id, CWnd* parent, const RECT& rect,
                      FContainerWindow& content, UINT contentId, FRect& client) {
  RECT strip = rect;
  strip.bottom = strip.top + 17;
  const int result = window.Create(text, 0x52800000, strip, parent, id, 0);
  client = window.GetClientRect();
  content.Create("Content Window", 0x52000000, RECT{client.left, client.top, client.right, client.top}, &window,
                 contentId, 0);
  return result;
}

CWnd* FContainerWindow::GetFirstChild() const {
  return children_.IsEmpty() ? nullptr : FWndList::WindowOf(children_.GetHead());
}

void FContainerWindow::AddVertical(CWnd* window) {
  if (!window) return;
  if (!window->m_hWnd || ::GetParent(window->m_hWnd) != GetHwnd()) {
    ReportLogic("CntnrWnd:AddVert:E001", "");
    return;
  }
  FPoint corner;
  if (children_.IsEmpty()) {
    corner = GetClientRect().TopLeft();
  } else {
    // Heights of 20, 30 and 40 give tops of 0, 20 and 50, because a new window starts at the
    // bottom edge of the one before.
    const FRect last = FWindow(FWndList::WindowOf(children_.GetTail())).GetRectRelativeTo(GetTarget());
    corner = FPoint(last.left, last.bottom);
  }
  FChildWindow(window)->MoveToPoint(corner, kSideLeft | kSideTop);
  children_.AddWindow(window);
  FitToContents();
}

int FContainerWindow::GetVisibleHeight() {
  int total = 0;
  for (POSITION pos = children_.GetHeadPosition(); pos;)
    total += FChildWindow(FWndList::WindowOf(children_.GetNext(pos)))->GetVisibleHeight();
  return total;
}

int FContainerWindow::GetTotalHeight() {
  int total = 0;
  for (POSITION pos = children_.GetHeadPosition(); pos;)
    total += FChildWindow(FWndList::WindowOf(children_.GetNext(pos)))->GetHeight();
  return total;
}

// Resizes by the difference, so borders stay as they are: 50 visible against a client height of 90
// gives -40.
void FContainerWindow::FitToContents() { SizeBy(0, GetVisibleHeight() - GetClientHeight()); }

void FContainerWindow::MatchVisibility(FWindow* container, int argument) {
  if (!container) return;
  for (POSITION pos = children_.GetHeadPosition(); pos;)
    FChildWindow(FWndList::WindowOf(children_.GetNext(pos)))->MatchVisibility(container, argument);
  FWindow::MatchVisibility(container, argument);
  // Comes last because the children's new visibility decides the height.
  FitToContents();
}

void FContainerWindow::GetLayoutLines(FStringList& lines) {
  lines.RemoveAll();
  for (POSITION pos = children_.GetHeadPosition(); pos;) {
    FChildWindow child(FWndList::WindowOf(children_.GetNext(pos)));
    if (!child->IsVisible()) continue;
    CString line;
    child->GetLayoutLine(line);
    lines.AddTail(line);
  }
}
