#pragma once
// FContainerWindow: child windows placed one below the other, its own height fitted to the
// visible ones. The children are not owned: only DeleteLast deletes one. The replay's
// instrument panel is built from containers, collapsible sections and scroll windows.
#include "messages/private_messages.h"
#include "ui/window.h"
#include "ui/window_lists.h"

class FContainerWindow : public FWindow {
 public:
  // Places the window below the last child (or at the top), appends it and fits the height;
  // "CntnrWnd:AddVert:E001" (logic) for a window of another parent, which is not added.
  void AddVertical(CWnd* window);
  // Appends without placing.
  void AddChild(CWnd* window) { children_.AddWindow(window); }
  BOOL IsEmpty() const { return children_.IsEmpty(); }
  CWnd* FindChildById(int id) const { return children_.FindById(id); }
  CWnd* GetFirstChild() const;
  // Removes the last child and deletes it.
  void DeleteLast() { children_.DeleteLast(); }

  // The sum of the children's visible heights (hidden ones count 0).
  int GetVisibleHeight() override;
  // The sum of all children's heights.
  int GetTotalHeight();
  // The client height becomes the visible children's total; a total of 0 changes nothing.
  void FitToContents() override;
  void MatchVisibility(FWindow* container, int argument) override;
  int GetChildCount() override { return static_cast<int>(children_.GetCount()); }
  FWindowList* GetChildList() override { return &children_; }
  FWindowList* GetWindowList() { return &children_; }
  // One line per visible child, in order.
  void GetLayoutLines(FStringList& lines) override;

 private:
  FWindowList children_;
};

// The first steps of a collapsible section and of a scroll window: the window, 17 pixels high
// with a border, and its content container of no height at the top of its client area. The
// window's creation result; its client rectangle.
int CreateWithContent(FWindow& window, const CString& text, UINT id, CWnd* parent, const RECT& rect,
                      FContainerWindow& content, UINT contentId, FRect& client);

// A child's layout operations: those of its own FWindow when it is one, else a short-lived
// view's.
class FChildWindow {
 public:
  explicit FChildWindow(CWnd* child);
  FWindow* operator->() { return window_; }

 private:
  FWindow view_;
  FWindow* window_;
};
