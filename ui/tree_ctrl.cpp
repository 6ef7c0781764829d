/*
 * Builds a tree from nested begin, add and end calls by means of two parallel stacks, the handles
 * of the open branches and their images. The tails give the parent and the picture of the next
 * item, so both stacks must grow and shrink together. Each inserted item carries the address of
 * its object, which GetSelectedData reads back, so the objects must outlive that use.
 */
#include "ui/tree_ctrl.h"

#include "ui/control_operations.h"

int FTreeCtrl::SubclassItem(UINT id, CWnd* dialog, CImageList* images, int alignmentMode) {
  if (!SubclassDlgItem(id, dialog)) return 0;
  SetImageList(images, static_cast<int>(TVSIL_NORMAL));
  alignment_ = FAlignment(alignmentMode, this);
  return 1;
}

HTREEITEM FTreeCtrl::Insert(FItem* object, const CString& text, int image, HTREEITEM parent, HTREEITEM after) {
  // The object is read without a test here; BeginBranch and AddItem have already turned null away.
  const CString shown = text.IsEmpty() ? object->GetName() : text;
  // The one image serves as both normal and selected picture, so selecting an item does not change
  // its icon.
  return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, shown.GetString(), image, image, 0, 0,
                    reinterpret_cast<LPARAM>(object), parent, after);
}

void FTreeCtrl::BeginBranch(FItem* object, int image, const CString& text) {
  if (!object) return;
  auto parent = openBranches_.IsEmpty() ? TVI_ROOT : static_cast<HTREEITEM>(openBranches_.GetTail());
  HTREEITEM branch = Insert(object, text, image, parent, TVI_LAST);
  // The stacks stay paired whatever the control did, so EndBranch closes this branch.
  openBranches_.AddTail(branch);
  branchImages_.AddValue(image);
}

void FTreeCtrl::AddItem(FItem* object, const CString& text, BOOL sorted) {
  if (!object || openBranches_.IsEmpty()) return;
  // The index of the last image. The handle stack was found not empty above, and the two have
  // equal length.
  const int image = branchImages_.GetValueAt(static_cast<int>(branchImages_.GetCount()) - 1);
  Insert(object, text, image, static_cast<HTREEITEM>(openBranches_.GetTail()), sorted ? TVI_SORT : TVI_LAST);
}

void FTreeCtrl::EndBranch() {
  if (!openBranches_.IsEmpty()) openBranches_.RemoveTail();
  if (!branchImages_.IsEmpty()) branchImages_.PopTail();
}

FItem* FTreeCtrl::GetSelectedData() const {
  HTREEITEM selected = m_hWnd ? GetSelectedItem() : nullptr;
  return selected ? reinterpret_cast<FItem*>(GetItemData(selected)) : nullptr;
}

int FTreeCtrl::IsLeafSelected() const {
  HTREEITEM selected = m_hWnd ? GetSelectedItem() : nullptr;
  return selected && !ItemHasChildren(selected) ? 1 : 0;
}

LRESULT FTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (AnswerApplyAlignment(message, alignment_, this)) return 0;
  return CTreeCtrl::WindowProc(message, wParam, lParam);
}
