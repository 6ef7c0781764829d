#pragma once
// FTreeCtrl: a dialog's tree view filled depth-first from model objects. A caller opens a
// branch (BeginBranch), adds leaves to it (AddItem) and nested branches, and closes it
// (EndBranch); each item keeps its object as its data, so the selection gives the object back.
#include "foundation/integer_list.h"
#include "foundation/item.h"
#include "foundation/void_list.h"
#include "platform/mfc/common_controls.h"
#include "ui/alignment.h"

class FTreeCtrl : public CTreeCtrl {
 public:
  FTreeCtrl() = default;

  // 0 when the dialog has no such item; else sets the normal image list (null clears it) and
  // the alignment of the mode, and gives 1.
  int SubclassItem(UINT id, CWnd* dialog, CImageList* images, int alignmentMode);
  // A root item when no branch is open, else an item under the last open branch, which becomes
  // the last open branch; its images are the given one. Nothing for a null object.
  void BeginBranch(FItem* object, int image, const CString& text);
  // A leaf under the last open branch, with that branch's image; in alphabetical place when
  // sorted, else last. Nothing for a null object or when no branch is open.
  void AddItem(FItem* object, const CString& text, BOOL sorted);
  // Closes the last open branch.
  void EndBranch();
  // The selected item's object, null when nothing is selected.
  FItem* GetSelectedData() const;
  // 1 when the selected item has no children; 0 when it has or nothing is selected.
  int IsLeafSelected() const;

  virtual CString GetDisplayName() const { return item_.GetDisplayName(); }
  const FAlignment& GetAlignment() const { return alignment_; }
  // Answers WM_APPLY_ALIGNMENT by its alignment.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  HTREEITEM Insert(FItem* object, const CString& text, int image, HTREEITEM parent, HTREEITEM after);

  FAlignment alignment_;
  FVoidList openBranches_;  // tree-item handles, not owned
  FIntegerList branchImages_;
  FItem item_;
};
