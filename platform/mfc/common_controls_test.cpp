/*
 * Checks the image list object and the tree wrappers against real lists and a real window. The
 * image list tests cover ownership of the handle and loading from a bitmap resource; the tree test
 * follows one control from creation through image lists, items and item data to deletion.
 */
#include "platform/mfc/common_controls.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_object_classes.h"

namespace {

TEST(CommonControlObjects, AnImageListObjectOwnsItsList) {
  HIMAGELIST handle = nullptr;
  {
    CImageList list;
    ASSERT_TRUE(list.Create(8, 8, ILC_COLOR24 | ILC_MASK, 0, 4));
    // Kept beyond the inner scope so that the lookup can be repeated after the object is gone.
    handle = list.GetSafeHandle();
    CBitmap strip;
    // 24 pixels across at 8 per image makes the three pieces counted below.
    ASSERT_TRUE(strip.CreateBitmap(24, 8, 1, 32, nullptr));
    EXPECT_EQ(list.Add(&strip, RGB(0, 128, 128)), 0);  // three pieces, the first at 0
    EXPECT_EQ(list.GetImageCount(), 3);
    EXPECT_EQ(CImageList::FromHandlePermanent(handle), &list);
  }
  // The destructor must have taken the object out of the handle map, or this would find a dangling
  // pointer.
  EXPECT_EQ(CImageList::FromHandlePermanent(handle), nullptr);
  // Null is no list; a destroyed list's handle is a programming error.
  EXPECT_EQ(ImageList_GetImageCount(nullptr), 0);
#ifndef NDEBUG
  // Runs the death test in a freshly started process, not just a fork, which matters if other
  // threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(ImageList_GetImageCount(handle), "not an image list");
#endif
}

TEST(CommonControlObjects, AnImageListFromABitmapResource) {
  CImageList icons;
  ASSERT_TRUE(icons.Create(10224u, 16, 0, RGB(0, 128, 128)));  // the 16 × 16 open toggle
  EXPECT_EQ(icons.GetImageCount(), 1);
  int cx = 0;
  int cy = 0;
  ASSERT_TRUE(ImageList_GetIconSize(icons, &cx, &cy));
  EXPECT_EQ(cx, 16);
  EXPECT_EQ(cy, 16);
  CImageList missing;
  // No bitmap has this id, so Create must fail and leave the object without a handle.
  EXPECT_FALSE(missing.Create(1u, 16, 0, RGB(0, 128, 128)));
  EXPECT_EQ(missing.GetSafeHandle(), nullptr);
}

TEST(CommonControlObjects, TreeWrappersSendTheirMessages) {
  CTreeCtrl tree;
  // A popup needs no parent window, which a child style would.
  ASSERT_TRUE(tree.Create(WS_POPUP, RECT{0, 0, 200, 100}, nullptr, 7));
  CImageList first;
  CImageList second;
  first.Create(16, 16, ILC_COLOR24, 0, 0);
  second.Create(16, 16, ILC_COLOR24, 0, 0);
  EXPECT_EQ(tree.SetImageList(&first, static_cast<int>(TVSIL_NORMAL)), nullptr);
  EXPECT_EQ(tree.SetImageList(&second, static_cast<int>(TVSIL_NORMAL)), &first);
  EXPECT_EQ(tree.GetImageList(static_cast<int>(TVSIL_NORMAL)), second.GetSafeHandle());
  // Detaching with null still reports the list that was set.
  EXPECT_EQ(tree.SetImageList(nullptr, static_cast<int>(TVSIL_NORMAL)), &second);
  // A text longer than any first guess comes back whole.
  const std::string longText(700, 'q');
  HTREEITEM root = tree.InsertItem(longText.c_str(), 3, 4);
  HTREEITEM child = tree.InsertItem("child", root);
  EXPECT_EQ(std::string(tree.GetItemText(root).GetString()), longText);
  EXPECT_TRUE(tree.ItemHasChildren(root));
  EXPECT_FALSE(tree.ItemHasChildren(child));
  // The value needs 48 bits, so on a 64-bit build a cut to 32 bits on the way would show.
  EXPECT_TRUE(tree.SetItemData(child, static_cast<DWORD_PTR>(0xABCDEF012345ULL)));
  EXPECT_EQ(tree.GetItemData(child), static_cast<DWORD_PTR>(0xABCDEF012345ULL));
  EXPECT_EQ(tree.GetParentItem(child), root);
  EXPECT_TRUE(tree.DeleteAllItems());
  // The child went with its root.
  EXPECT_EQ(tree.GetCount(), 0u);
  tree.DestroyWindow();
}

}  // namespace
