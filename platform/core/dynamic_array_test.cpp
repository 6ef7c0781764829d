/*
 * Exercises the growable arrays through three of their element types: growth with zero slots,
 * joining arrays, and the exceptions for bad indices. Items turns a word array into a vector so
 * that whole contents can be compared at once.
 */
#include "platform/core/dynamic_array.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

std::vector<WORD> Items(const CWordArray& a) { return std::vector<WORD>(a.GetData(), a.GetData() + a.GetSize()); }

}  // namespace

TEST(DynamicArray, GrowsWithZeroSlots) {
  CObArray objects;
  CObject one;
  // Storing at 3 in an empty array makes four slots, the first three null.
  objects.SetAtGrow(3, &one);
  EXPECT_EQ(objects.GetSize(), 4);
  EXPECT_EQ(objects.GetUpperBound(), 3);
  EXPECT_EQ(objects[0], nullptr);
  EXPECT_EQ(objects.GetAt(3), &one);
  EXPECT_EQ(objects.Add(&one), 4);

  CWordArray words;
  words.SetSize(2);
  words[1] = 7;
  words.InsertAt(4, WORD{9});  // past the end: grows to reach the index
  EXPECT_EQ(Items(words), (std::vector<WORD>{0, 7, 0, 0, 9}));
  words.InsertAt(1, WORD{5}, 2);
  EXPECT_EQ(Items(words), (std::vector<WORD>{0, 5, 5, 7, 0, 0, 9}));
  words.RemoveAt(0, 3);
  EXPECT_EQ(Items(words), (std::vector<WORD>{7, 0, 0, 9}));
  words.SetSize(1);
  // Cut to {7}, the array grows again to reach index 2, with a zero in slot 1.
  words.SetAtGrow(2, 3);
  EXPECT_EQ(Items(words), (std::vector<WORD>{7, 0, 3}));
}

TEST(DynamicArray, AppendsAndInsertsArrays) {
  CWordArray a, b;
  a.Add(1);
  a.Add(2);
  b.Add(9);
  // The result is the old size, 2, where the appended items begin.
  EXPECT_EQ(a.Append(a), 2);  // appending itself
  EXPECT_EQ(Items(a), (std::vector<WORD>{1, 2, 1, 2}));
  a.InsertAt(1, &b);
  EXPECT_EQ(Items(a), (std::vector<WORD>{1, 9, 2, 1, 2}));
  b.Copy(a);
  a.RemoveAll();
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(b.GetSize(), 5);
}

TEST(DynamicArray, IndexOutsideThrows) {
  CDWordArray a;
  a.Add(1);
  EXPECT_THROW(a.GetAt(1), std::out_of_range);
  EXPECT_THROW(a.GetAt(-1), std::out_of_range);
  EXPECT_THROW(a.SetAt(5, 0), std::out_of_range);
  EXPECT_THROW(a.RemoveAt(0, 2), std::out_of_range);
  EXPECT_THROW(a.SetAtGrow(-1, 0), std::out_of_range);
  // None of the refused calls changed the array.
  EXPECT_EQ(a.GetSize(), 1);
}
