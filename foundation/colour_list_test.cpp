/*
 * Checks FColourList from both sides: what its constructors store, compared as raw packed DWORDs,
 * and what its readers answer for empty lists and entries of opacity 0. The second test builds one
 * list and then empties it step by step, so its expectations depend on the order of the calls.
 */
#include "foundation/colour_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/test_lists.h"

using foundation_testing::Values;

TEST(ColourList, FiveColoursDropTrailingNoColours) {
  const COLORREF red = RGB(255, 0, 0);
  const COLORREF green = RGB(0, 255, 0);
  const FColourList list(red, kNoColour, green, kNoColour, kNoColour);
  // Packed order is opacity, blue, green, red, so opaque red is 0xFF0000FF. The inner no colour
  // stays as 0x00FFFFFF.
  EXPECT_EQ(Values(list), (std::vector<DWORD>{0xFF0000FFu, 0x00FFFFFFu, 0xFF00FF00u}));
  EXPECT_EQ(list.GetItem().GetName(), "colours");
  EXPECT_EQ(list.GetNullValue(), 0xFFFFFFFFu);
  EXPECT_TRUE(FColourList(kNoColour, kNoColour, kNoColour, kNoColour, kNoColour).IsEmpty());
  const FColourList pair(FColour(red, 0x40), FColour(green, 255));
  EXPECT_EQ(Values(pair), (std::vector<DWORD>{0x400000FFu, 0xFF00FF00u}));
  EXPECT_EQ(Values(FColourList(&pair)), Values(pair));
  EXPECT_TRUE(FColourList(static_cast<const FColourList*>(nullptr)).IsEmpty());
}

TEST(ColourList, EntriesWithoutOpacityReadAsNoColour) {
  FColourList stack;
  EXPECT_EQ(stack.RemoveHeadRGB(), kNoColour);
  EXPECT_EQ(stack.RemoveHeadColour().GetRGB(), kNoColour);
  stack.AddColour(RGB(1, 2, 3), 255);
  // A raw value skips the packing; its top byte is 0, so the tail reads as no colour further down.
  stack.AddValue(0x00123456u);
  stack.PushColour(kNoColour, 200);
  stack.PushColour(0, 0);  // packs as 0: must still be a stored entry
  // Each push lands in front of the earlier ones, while added values keep their order at the back.
  EXPECT_EQ(Values(stack), (std::vector<DWORD>{0u, 0x00FFFFFFu, 0xFF030201u, 0x00123456u}));
  EXPECT_EQ(stack.GetHeadRGB(), kNoColour);
  EXPECT_EQ(stack.GetTailRGB(), kNoColour);
  EXPECT_EQ(stack.RemoveHeadRGB(), kNoColour);
  const FColour white = stack.RemoveHeadColour();  // packed from no colour
  EXPECT_EQ(white.GetRGB(), 0xFFFFFFu);
  EXPECT_EQ(white.GetAlpha(), 0);
  EXPECT_EQ(stack.RemoveHeadRGB(), RGB(1, 2, 3));
  // 0x00123456 is left.
  EXPECT_EQ(stack.GetCount(), 1);
}
