#include "ui/container_window.h"

#include "foundation/reporting.h"
#include "foundation/string_list.h"

FChildWindow::FChildWindow(CWnd* child) : view_(child) {
  auto* own = dynamic_cast<FWindow*>(child);
  window_ = own ? own : &view_;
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
    const FRect last = FWindow(FWndList::WindowOf(children_.GetTail())).GetRectRelativeTo(GetTarget());
    corner = FPoint(last.left, last.bottom);
  }
  FChildWindow(window)->MoveToPoint(corner, kSideLeft | kSideTop);
  children_.AddWindow(window);
  FitToContents();
}

int FContainerWindow::GetVisibleHeight() {
  int total = 0;
  for (POSITION pos = children_.GetHeadPosition(); pos;) total += FChildWindow(FWndList::WindowOf(children_.GetNext(pos)))->GetVisibleHeight();
  return total;
}

int FContainerWindow::GetTotalHeight() {
  int total = 0;
  for (POSITION pos = children_.GetHeadPosition(); pos;) total += FChildWindow(FWndList::WindowOf(children_.GetNext(pos)))->GetHeight();
  return total;
}

void FContainerWindow::FitToContents() { SizeBy(0, GetVisibleHeight() - GetClientHeight()); }

void FContainerWindow::MatchVisibility(FWindow* container, int argument) {
  if (!container) return;
  for (POSITION pos = children_.GetHeadPosition(); pos;)
    FChildWindow(FWndList::WindowOf(children_.GetNext(pos)))->MatchVisibility(container, argument);
  FWindow::MatchVisibility(container, argument);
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
