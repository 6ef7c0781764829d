// The tree wrapper in a real dialog: a hierarchy poured in with begin, add and end calls, the
// names of objects given no text, sorted leaves, the object of the selection, and a rendering.
#include "ui/tree_ctrl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "messages/private_messages.h"
#include "platform/mfc/dialog.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/focus.h"
#include "platform/win/system_metrics.h"
#include "ui/ui_test_support.h"

namespace {

const char* const kTreeTemplate =
    "dialog\t905\t0\t0\t160\t140\tWS_POPUP|WS_VISIBLE\n"
    "control\tSysTreeView32\t40\t5\t5\t150\t130\tWS_VISIBLE|WS_TABSTOP|0x0007\n";

class TreeDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    template_ = platform::testing::TemplateFromText(kTreeTemplate);
    ASSERT_TRUE(dialog_.CreateIndirect(&template_));
    ASSERT_EQ(tree_.SubclassItem(40, &dialog_, nullptr, 0), 1);
  }
  // The window goes while tree_ is still alive. Left to the destructors, tree_ would go first,
  // because members are destroyed in reverse order of declaration.
  void TearDown() override {
    if (dialog_.m_hWnd) dialog_.DestroyWindow();
  }
  // Lists one level only, in the order shown; TVI_ROOT as the parent gives the top-level items.
  std::vector<std::string> Texts(HTREEITEM parent) const {
    std::vector<std::string> texts;
    for (HTREEITEM c = tree_.GetChildItem(parent); c; c = tree_.GetNextSiblingItem(c))
      texts.push_back(tree_.GetItemText(c).GetString());
    return texts;
  }

  platform::DialogTemplate template_;
  CDialog dialog_;
  FTreeCtrl tree_;
};

TEST_F(TreeDialog, SubclassingNeedsTheItem) {
  FTreeCtrl other;
  // The template has no item 41, and the next call has no dialog to look in. Both must fail
  // without disturbing tree_, which holds item 40.
  EXPECT_EQ(other.SubclassItem(41, &dialog_, nullptr, 0), 0);
  EXPECT_EQ(other.SubclassItem(40, nullptr, nullptr, 0), 0);
}

TEST_F(TreeDialog, BranchesNestAndLeavesNeedAnOpenBranch) {
  FItem europe(1, "Europe");
  FItem uk(2, "United Kingdom");
  FItem lasham(3, "Lasham");
  FItem orphan(4, "Orphan");
  tree_.AddItem(&orphan, "", FALSE);  // no branch open: nothing
  tree_.EndBranch();                  // none to close: nothing
  EXPECT_EQ(tree_.GetCount(), 0u);
  tree_.BeginBranch(nullptr, 0, "");  // nothing for no object
  tree_.BeginBranch(&europe, 1, "");  // a root item named by its object
  // UK with image 2 is now stacked on Europe with image 1. Lasham therefore goes under UK with
  // image 2, and after one EndBranch the tails are Europe and 1 again.
  tree_.BeginBranch(&uk, 2, "UK");
  tree_.AddItem(&lasham, "", FALSE);
  tree_.AddItem(nullptr, "x", FALSE);
  tree_.EndBranch();
  tree_.AddItem(&orphan, "Back in Europe", FALSE);  // EndBranch returned to the branch above
  tree_.EndBranch();
  EXPECT_EQ(Texts(TVI_ROOT), (std::vector<std::string>{"Europe"}));
  HTREEITEM root = tree_.GetRootItem();
  EXPECT_EQ(Texts(root), (std::vector<std::string>{"UK", "Back in Europe"}));
  HTREEITEM ukItem = tree_.GetChildItem(root);
  EXPECT_EQ(Texts(ukItem), (std::vector<std::string>{"Lasham"}));
  // Both images of a leaf are its branch's.
  int image = -1;
  // Both start at -1, which is no branch's image here, so a value left unwritten would show.
  int selected = -1;
  ASSERT_TRUE(tree_.GetItemImage(tree_.GetChildItem(ukItem), image, selected));
  EXPECT_EQ(image, 2);
  EXPECT_EQ(selected, 2);
  ASSERT_TRUE(tree_.GetItemImage(root, image, selected));
  EXPECT_EQ(image, 1);
  EXPECT_EQ(selected, 1);
  // With every branch closed, a new BeginBranch is a root item again.
  tree_.BeginBranch(&orphan, 0, "Asia");
  EXPECT_EQ(Texts(TVI_ROOT), (std::vector<std::string>{"Europe", "Asia"}));
}

TEST_F(TreeDialog, SortedLeavesComeOutAlphabeticalWhateverTheirOrder) {
  FItem zones(1, "Zones");
  std::vector<FItem> leaves;
  for (const char* name : {"Danger", "alpha", "Charlie", "bravo", "Echo"}) leaves.emplace_back(0, name);
  tree_.BeginBranch(&zones, 0, "");
  // The addresses are taken only once the vector is full: adding an element can move the others,
  // and the tree would keep stale pointers.
  for (FItem& leaf : leaves) tree_.AddItem(&leaf, "", TRUE);
  tree_.EndBranch();
  // The order ignores case. A comparison by character code would put Charlie, Danger and Echo
  // before alpha and bravo.
  EXPECT_EQ(Texts(tree_.GetRootItem()), (std::vector<std::string>{"alpha", "bravo", "Charlie", "Danger", "Echo"}));
}

TEST_F(TreeDialog, TheSelectionGivesItsObjectAndWhetherItIsALeaf) {
  FItem airspace(1, "Airspace");
  FItem zone(2, "Zone");
  // An empty tree has no selection, so the object is null and the leaf answer is 0; that 0 alone
  // does not mean a branch is selected.
  EXPECT_EQ(tree_.GetSelectedData(), nullptr);
  EXPECT_EQ(tree_.IsLeafSelected(), 0);
  tree_.BeginBranch(&airspace, 0, "");
  tree_.AddItem(&zone, "", FALSE);
  tree_.EndBranch();
  HTREEITEM root = tree_.GetRootItem();
  ASSERT_TRUE(tree_.SelectItem(root));
  EXPECT_EQ(tree_.GetSelectedData(), &airspace);  // the whole pointer
  EXPECT_EQ(tree_.IsLeafSelected(), 0);
  ASSERT_TRUE(tree_.SelectItem(tree_.GetChildItem(root)));
  EXPECT_EQ(tree_.GetSelectedData(), &zone);
  EXPECT_EQ(tree_.IsLeafSelected(), 1);
}

TEST_F(TreeDialog, FollowsItsAlignmentAndShowsTheHierarchy) {
  FTreeCtrl aligned;
  // A window can belong to one wrapper at a time, so tree_ lets go of item 40 before the aligned
  // wrapper takes it.
  tree_.UnsubclassWindow();
  ASSERT_EQ(aligned.SubclassItem(40, &dialog_, nullptr, FAlignment::kLeft | FAlignment::kTop | FAlignment::kRight |
                                                       FAlignment::kBottom),
            1);
  FItem names[] = {FItem(1, "Airspace"), FItem(2, "Class C"),     FItem(3, "Solent CTA"),
                   FItem(4, "Class D"),  FItem(5, "Bristol CTR"), FItem(6, "Danger areas")};
  aligned.BeginBranch(&names[0], 0, "");
  aligned.BeginBranch(&names[1], 0, "");
  aligned.AddItem(&names[2], "", TRUE);
  aligned.EndBranch();
  aligned.BeginBranch(&names[3], 0, "");
  aligned.AddItem(&names[4], "", TRUE);
  aligned.EndBranch();
  aligned.AddItem(&names[5], "", FALSE);
  aligned.EndBranch();
  // The first child of the first child of the root is Solent CTA. Selecting it opens Airspace and
  // Class C above it, so only Class D, the next sibling of Class C, needs expanding by hand.
  aligned.SelectItem(aligned.GetChildItem(aligned.GetChildItem(aligned.GetRootItem())));
  aligned.Expand(aligned.GetNextSiblingItem(aligned.GetChildItem(aligned.GetRootItem())), TVE_EXPAND);
  // A tree view paints its selection in the highlight colour only while it has the focus, and the
  // pixel test at the end relies on that.
  SetFocus(aligned.m_hWnd);
  // The dialog grows by 40 × 30: the tree, anchored on all sides, grows with it.
  RECT before = RectInParent(aligned.m_hWnd);
  RECT window;
  dialog_.GetWindowRect(&window);
  dialog_.MoveWindow(window.left, window.top, window.right - window.left + 40, window.bottom - window.top + 30, FALSE);
  // Sent, not posted, so the tree has already moved when its rectangle is read again. Its left and
  // top stay, while right gains 40 and bottom 30.
  aligned.SendMessage(WM_APPLY_ALIGNMENT, 0, 0);
  RECT after = RectInParent(aligned.m_hWnd);
  EXPECT_EQ(Ltrb(after), (std::vector<int>{before.left, before.top, before.right + 40, before.bottom + 30}));
  // The picture is written only when the variable names a folder; an ordinary run leaves no file.
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(dialog_.m_hWnd, std::string(folder) + "/tree_ctrl.png");
  // The selected leaf's label is highlighted.
  RECT label;
  // TRUE asks for the rectangle of the text alone, not the whole row, so the sampled point near
  // its top right corner lies on the label's background.
  ASSERT_TRUE(aligned.GetItemRect(aligned.GetSelectedItem(), &label, TRUE));
  const platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(aligned.m_hWnd);
  EXPECT_EQ(shot.At(label.right - 2, label.top + 1), GetSysColor(COLOR_HIGHLIGHT));
  // This wrapper is local and ends before TearDown destroys the dialog, so it must release the
  // window while both exist.
  aligned.UnsubclassWindow();
}

}  // namespace
