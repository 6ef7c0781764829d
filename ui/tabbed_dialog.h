#pragma once
// Tabbed dialogs: an owner (FTabOwnerDialog) with a tab strip (control 1299) and pages
// (FTabModeless), each a modeless child dialog of its own template lying on the owner's page
// area, the union of the hidden markers 1198 (top-left) and 1199 (bottom-right). The owner
// switches pages with the tabs and turns a page's OK, Cancel and Close into its own end; an
// edit change on one page enables OK on all of them. A page deletes itself when its window
// goes, which happens when the owner's window is destroyed.
#include "ui/dialog.h"
#include "ui/static.h"
#include "ui/tab_control.h"

class CFlight;
class FFieldEditList;
class FTabModeless;
struct NMHDR;


class FTabOwnerDialog : public FDialog {
 public:
  static constexpr int kTabsId = 1299;
  static constexpr int kTopLeftMarkerId = 1198;
  static constexpr int kBottomRightMarkerId = 1199;

  FTabOwnerDialog(UINT templateId, CWnd* parent);
  // Frees the page list, never the pages.
  ~FTabOwnerDialog() override;

  // The derived owner appends its pages in tab order.
  void AddPage(FTabModeless* page);
  // Empty once the window is destroyed, as the pages are then gone.
  const FWndList& GetPages() const { return pages_; }

  BOOL OnInitDialog() override;
  virtual void OnTabSelChange(NMHDR* header, LRESULT* result);
  LRESULT OnGetPageArea(WPARAM wParam, LPARAM lParam);
  LRESULT OnPageButton(WPARAM wParam, LPARAM lParam);
  LRESULT OnChildChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnShowFirstPage(WPARAM wParam, LPARAM lParam);

  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 protected:
  FWndList pages_;
  FTabControl tabs_;
  FStatic topLeft_;
  FStatic bottomRight_;
};

class FTabModeless : public FDialog {
 public:
  static constexpr int kCloseId = 9001;
  static constexpr int kChangeEditId = 10310;

  // The title is the string's text in title case.
  FTabModeless(UINT templateId, CWnd* owner, UINT titleId);
  FTabModeless(UINT templateId, CWnd* owner, const CString& title);
  ~FTabModeless() override;

  // Creates the page's window as a child of the parent; its control id is its template id.
  BOOL CreatePage(CWnd* parent);
  // The parent's answer to WM_GET_PAGE_OWNER; null without a parent.
  CWnd* GetOwner() const;
  int GetPageId() const { return static_cast<int>(pageId_); }
  FFieldEditList* GetFieldEdits() const { return fieldEdits_; }
  BOOL IsChanged() const { return changed_; }
  void ClearChanged() { changed_ = 0; }
  // While tracking is off (a page filling itself) changes are not marked.
  BOOL IsTracking() const { return notifyChanges_; }
  void SetTracking(BOOL on) { notifyChanges_ = on ? 1 : 0; }
  // Sets the changed flag and tells the owner, only while tracking.
  void MarkChanged() { OnEditChange(); }
  // The parent's answer to WM_GET_CURRENT_FLIGHT; null without one.
  CFlight* GetFlight() const;

  BOOL OnInitDialog() override;
  // A page never ends itself: these tell the owner.
  void OnOK() override;
  void OnCancel() override;
  void OnCloseCommand();
  void OnEditChange();
  LRESULT OnChildChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnApplyAlignment(WPARAM wParam, LPARAM lParam);

  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void TellOwner(WPARAM button) const;

  UINT pageId_;
  FFieldEditList* fieldEdits_;
};
