/*
 * Checks that the one answer kept by the cast is used only for the same object of the same class,
 * by switching between objects and by reusing an address.
 */
#include "foundation/kept_cast.h"

#include <gtest/gtest.h>

#include <new>

namespace {

struct Base {
  virtual ~Base() = default;
  int base = 0;
};
struct Interface {
  virtual ~Interface() = default;
  int served = 1;
};
struct Other {
  virtual ~Other() = default;
  int other = 2;
};
struct Serving : Base, Other, Interface {};
// The padding makes this type larger than Serving, so storage sized for it holds either one.
struct NotServing : Base {
  char padding[sizeof(Serving)] = {};
};

TEST(KeptCast, FollowsTheObjectAndItsClass) {
  Serving one, two;
  NotServing none;
  EXPECT_EQ(KeptCast<Interface>(static_cast<Base*>(&one)), static_cast<Interface*>(&one));
  EXPECT_EQ(KeptCast<Interface>(static_cast<Base*>(&one)), static_cast<Interface*>(&one));
  EXPECT_EQ(KeptCast<Interface>(static_cast<Base*>(&two)), static_cast<Interface*>(&two));
  EXPECT_EQ(KeptCast<Interface>(static_cast<Base*>(&none)), nullptr);
  EXPECT_EQ(KeptCast<Interface>(static_cast<Base*>(nullptr)), nullptr);
  EXPECT_EQ(KeptCast<Interface>(static_cast<Base*>(&one)), static_cast<Interface*>(&one));
}

TEST(KeptCast, AnotherClassMadeAtTheSameAddressIsCastAgain) {
  alignas(Serving) alignas(NotServing) unsigned char room[sizeof(NotServing)];
  Base* serving = new (room) Serving;
  EXPECT_NE(KeptCast<Interface>(serving), nullptr);
  static_cast<Serving*>(serving)->~Serving();
  Base* notServing = new (room) NotServing;
  // With equal addresses, only the class tells the two objects apart; a cast remembered by address
  // alone would return the dead object's interface.
  ASSERT_EQ(static_cast<void*>(notServing), static_cast<void*>(serving));
  EXPECT_EQ(KeptCast<Interface>(notServing), nullptr);
  static_cast<NotServing*>(notServing)->~NotServing();
}

}  // namespace
