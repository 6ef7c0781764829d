/*
 * Checks that handles follow their anchor: they answer the object while it is armed and null once
 * it is invalidated or destroyed, copies included.
 */
#include "foundation/weak_handle.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
struct Held {
  int value = 7;
};
}  // namespace

TEST(WeakHandle, AnswersTheObjectUntilTheAnchorIsInvalidatedAndNeverAgainAfterARearm) {
  Held held;
  FHandleAnchor<Held> anchor;
  EXPECT_EQ(anchor.GetHandle().Get(), nullptr) << "an unarmed anchor gives null handles";
  EXPECT_FALSE(FWeakHandle<Held>());

  anchor.Arm(&held);
  const FWeakHandle<Held> first = anchor.GetHandle();
  anchor.Arm(&held);  // armed again while armed: the handles given out stay good
  const FWeakHandle<Held> copy = first;
  ASSERT_EQ(first.Get(), &held);
  EXPECT_EQ(copy.Get()->value, 7);
  EXPECT_EQ(anchor.GetHandle().Get(), &held);

  anchor.Invalidate();
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_EQ(copy.Get(), nullptr) << "every copy shares the invalidation";
  EXPECT_FALSE(anchor.IsArmed());

  // Invalidate dropped the old shared cell, so arming makes a new one and the earlier handles keep
  // the cleared cell.
  anchor.Arm(&held);
  EXPECT_EQ(first.Get(), nullptr) << "a handle of an earlier holding stays null";
  EXPECT_EQ(anchor.GetHandle().Get(), &held);
}

TEST(WeakHandle, OutlivesItsAnchor) {
  FWeakHandle<Held> handle;
  {
    // Declared before the anchor and so destroyed after it: the handle is cleared while the object
    // still exists.
    auto held = std::make_unique<Held>();
    FHandleAnchor<Held> anchor;
    anchor.Arm(held.get());
    handle = anchor.GetHandle();
    ASSERT_TRUE(handle);
  }
  EXPECT_EQ(handle.Get(), nullptr) << "the anchor's end invalidates; the handle reads no freed memory";
}
