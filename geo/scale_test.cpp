/*
 * Checks map scales from the single ratio up to ordered lists, zoom steps and the choice of grid
 * entities by scale, then the defaults of entities and the cutting of labels. Tables of cases
 * cover the arithmetic, while the list tests build on one another's state within a test, so their
 * counts hold only in the written order. The zoom test also reads the error boxes raised by its
 * calls, in the order they came.
 */
#include "geo/scale.h"

#include <gtest/gtest.h>

#include "foundation/test_block_files.h"
#include "geo/grid_cursor.h"
#include "geo/grid_entity.h"
#include "geo/scale_list.h"

namespace {

TEST(Scale, ConstructionKeepsTheDivisorPositive) {
  struct Case {
    FScale scale;
    DWORD dividend, divisor;
    double value;
  };
  // The double constructor works in steps of 1/32: 2.5 becomes 80/32, while 0.01 gives 0.32, which
  // rounds to a dividend of 0. A value of 1e12 is held at the largest 32-bit dividend, and -3
  // leaves it at 0. In "(5,0)" and FULarge(0, 7) the divisor of 0 is turned into 1.
  for (const Case& c : {Case{FScale(50000u, 0u), 50000, 1, 50000}, Case{FScale(0.01), 0, 32, 0},
                        Case{FScale(2.5), 80, 32, 2.5}, Case{FScale(-3.0), 0, 32, 0},
                        Case{FScale(1e12), 0xFFFFFFFFu, 32, 0xFFFFFFFFu / 32.0}, Case{FScale(CString("16")), 16, 1, 16},
                        Case{FScale(CString("(1,2)")), 1, 2, 0.5}, Case{FScale(CString("(5,0)")), 5, 1, 5},
                        Case{FScale(CString("")), 0, 1, 0}, Case{FScale(FULarge(0, 7)), 7, 1, 7}}) {
    EXPECT_EQ(c.scale.GetDividend(), c.dividend);
    EXPECT_EQ(c.scale.GetDivisor(), c.divisor);
    EXPECT_DOUBLE_EQ(c.scale.GetValue(), c.value);
  }
  // Equality multiplies crosswise: 2 x 32 equals 64 x 1, but 65 x 1 does not.
  EXPECT_TRUE(FScale(2u, 1u) == FScale(64u, 32u));
  EXPECT_FALSE(FScale(2u, 1u) == FScale(65u, 32u));
  // The two cross products differ by exactly 1. As doubles both ratios would round to the same
  // value, so this fails if the comparison is ever made through GetValue.
  EXPECT_TRUE(FScale(0xFFFFFFFFu, 0xFFFFFFFEu) != FScale(0xFFFFFFFEu, 0xFFFFFFFDu));  // 64-bit products
  FScale raw;
  // FULarge takes the low word first, so this is dividend 3 over divisor 0. The assignment goes
  // through the base class and so passes by the constructors that would raise the divisor to 1.
  static_cast<FULarge&>(raw) = FULarge(0, 3);  // only a plain pair can bring a divisor of 0
  EXPECT_EQ(raw.GetValue(), 1000000);
}

TEST(Scale, PixelSizes) {
  const SIZE size = FScale(16u, 1u).GetPixelSize(FDecRect(FDecPoint(0, 100), FDecPoint(1000, 0)));
  EXPECT_EQ(size.cx, 63);  // 62.5 rounded away from zero
  EXPECT_EQ(size.cy, 6);
  // A scale of 0 makes the division fall back on its limit with the sign of the width, -1000; the
  // height is 0 and stays 0.
  const SIZE none = FScale(0u, 1u).GetPixelSize(FDecRect(FDecPoint(0, 100), FDecPoint(-1000, 100)));
  EXPECT_EQ(none.cx, -1000000);
  EXPECT_EQ(none.cy, 0);
}

TEST(ScaleList, InsertsInAscendingOrderWithoutRepeats) {
  StartedRun started;
  FScaleList list("16,8,5,4,3,2,1");
  EXPECT_EQ(list.GetItem().GetName(), "map scales");
  ASSERT_EQ(list.GetCount(), 7);
  // The text lists the scales from large to small, so this order can come only from Insert.
  const double expected[] = {1, 2, 3, 4, 5, 8, 16};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(list.GetScaleAt(i).GetValue(), expected[i]);

  FScaleList three("8,16,32");
  three.Insert(FScale(16u, 1u));
  EXPECT_EQ(three.GetCount(), 3);
  three.Insert(FScale(32u, 2u));  // the same value in another form
  EXPECT_EQ(three.GetCount(), 3);
  // These three go into the middle, to the front and to the end, giving 0.5, 8, 12, 16, 32, 64;
  // index 2 is therefore 12.
  three.Insert(FScale(12u, 1u));
  three.Insert(FScale(CString("(1,2)")));
  three.Insert(FScale(64u, 1u));
  ASSERT_EQ(three.GetCount(), 6);
  EXPECT_EQ(three.GetSmallest(), 0.5);
  EXPECT_EQ(three.GetScaleAt(2).GetValue(), 12);
  EXPECT_EQ(three.GetLargest(), 64);

  // The comma inside the brackets separates dividend and divisor, not entries, so there are two
  // scales and not three.
  FScaleList bracketed("(1,2),4");
  EXPECT_EQ(bracketed.GetCount(), 2);
  EXPECT_EQ(bracketed.GetSmallest(), 0.5);

  FScaleList copy(three);
  EXPECT_EQ(copy.GetCount(), 6);
  EXPECT_EQ(copy.GetItem().GetName(), "map scales");
  FScaleList merged("1,100");
  // The six scales of three join 1 and 100 without a repeat, which makes 8. Of the next three
  // insertions only the 3 is new, so the count ends at 9 and the list starts 0.5, 1, 3.
  merged.InsertAll(three);
  EXPECT_EQ(merged.GetCount(), 8);
  merged.InsertScales(FScaleList("100,3"));
  merged.InsertScale(FScale(100u, 1u));
  EXPECT_EQ(merged.GetCount(), 9);
  EXPECT_EQ(merged.GetScaleAt(2).GetValue(), 3);
  EXPECT_EQ(FScaleList().GetLargest(), 0);
}

TEST(ScaleList, FindsIndexesAndWalks) {
  FScaleList list("8,16,32");
  struct Case {
    double value;
    int index;
  };
  // 20 lies between 16 and 32 and finds the larger, index 2; 40 is above every scale and also gets
  // the last index, 2; 1 is below them all and gets 0.
  for (const Case& c : {Case{20, 2}, Case{40, 2}, Case{8, 0}, Case{1, 0}, Case{16, 1}})
    EXPECT_EQ(list.FindScaleIndex(FScale(c.value)), c.index) << c.value;
  EXPECT_EQ(FScaleList().FindScaleIndex(FScale(1.0)), -1);

  FScaleCursor cursor(&list);
  // Before the first Next the cursor is off the list and reads as 0/1.
  EXPECT_EQ(cursor.GetCurrentScale().GetDivisor(), 1u);
  EXPECT_EQ(cursor.GetCurrentValue(), 0);
  ASSERT_TRUE(cursor.Next());
  EXPECT_EQ(cursor.GetCurrentValue(), 8);
}

TEST(ScaleList, ZoomsThroughTheListAndBeyond) {
  StartedRun started;
  const FScaleList list("8,16,32,64,128,256,512,1024,2048");
  struct Case {
    double from;
    double in, out;
  };
  // The cases cover values on a step (16), at the ends (8, 2048), beyond them (3, 5000) and on the
  // ladders themselves (4, 4096). From 6 zooming in halves 8 to 4, while zooming out finds 8 in
  // the list.
  for (const Case& c : {Case{16, 8, 32}, Case{8, 4, 16}, Case{6, 4, 8}, Case{4, 2, 8}, Case{3, 2, 4},
                        Case{1, 0.5, 2}, Case{3000, 2048, 4096}, Case{4096, 2048, 8192}, Case{5000, 4096, 8192},
                        Case{2048, 1024, 4096}}) {
    EXPECT_EQ(list.ZoomIn(c.from), c.in) << c.from;
    EXPECT_EQ(list.ZoomOut(c.from), c.out) << c.from;
  }
  // No step so far raised a box, so those counted below come from the refused calls alone.
  EXPECT_TRUE(BoxTexts().empty());

  // The fallback value: 64 x 32.552083333333336.
  EXPECT_EQ(list.ZoomIn(0), 2083.3333333333335);
  EXPECT_EQ(list.ZoomIn(-1), GetDefaultZoomScale());
  EXPECT_EQ(list.ZoomOut(0), GetDefaultZoomScale());
  // Emptiness is tested before the current value, so a valid 10 still reports E001.
  EXPECT_EQ(FScaleList().ZoomIn(10), GetDefaultZoomScale());
  EXPECT_EQ(FScaleList().ZoomOut(10), GetDefaultZoomScale());
  // A list of zero scales only would double 0 for ever.
  const FScaleList zero("0");
  EXPECT_EQ(zero.ZoomIn(10), GetDefaultZoomScale());
  EXPECT_EQ(zero.ZoomOut(10), GetDefaultZoomScale());
  const auto texts = BoxTexts();
  // Seven calls were refused; one repeat leaves six.
  ASSERT_EQ(texts.size(), 6u);  // ZoomIn(-1) repeats the last site and is not shown again
  EXPECT_EQ(texts[0], "E0501  Logic error detected at: 'Scalelst:ZoomIn:E002'");
  EXPECT_EQ(texts[1], "E0501  Logic error detected at: 'Scalelst:ZoomOut:E002'");
  EXPECT_EQ(texts[2], "E0501  Logic error detected at: 'Scalelst:ZoomIn:E001'");
  EXPECT_EQ(texts[3], "E0501  Logic error detected at: 'Scalelst:ZoomOut:E001'");
  EXPECT_EQ(texts[4], "E0501  Logic error detected at: 'Scalelst:ZoomIn:E003'");
  EXPECT_EQ(texts[5], "E0501  Logic error detected at: 'Scalelst:ZoomOut:E003'");
}

// An entity that reaches into areas left of x = 0.
class WestEntity : public FGridEntity {
 public:
  WestEntity(const CString& name, double scale) : FGridEntity(name, FScale(scale)) {}
  // Only the left edge counts, so the two areas tested below, starting at -1 and at 1, get
  // opposite answers.
  BOOL IntersectsArea(const FDecRect& area) const override { return area.Left() < 0; }
};

TEST(GridEntitySelection, PicksByScale) {
  WestEntity ten("ten", 10);
  WestEntity twenty("twenty", 20);
  WestEntity forty("forty", 40);
  // Shares scale 10 with ten but is added after it, so the expectations that name ten also show
  // that the earlier of two equal entities wins.
  WestEntity otherTen("other ten", 10);
  // Declared after the entities, so it is destroyed before them and its pointers do not outlast
  // what they point to.
  FGridList list;
  for (FGridEntity* entity : {static_cast<FGridEntity*>(&twenty), static_cast<FGridEntity*>(&ten),
                              static_cast<FGridEntity*>(&forty), static_cast<FGridEntity*>(&otherTen)})
    list.Add(entity);

  EXPECT_EQ(FindSmallestScaleEntity(list), &ten);
  EXPECT_EQ(FindEntityAtOrAboveScale(list, FScale(22.0)), &twenty);  // 20 x 1.125 = 22.5
  EXPECT_EQ(FindEntityAtOrAboveScale(list, FScale(23.0)), &forty);
  // Even the largest entity reaches only 40 x 1.125 = 45, short of 50, so there is none to pick.
  EXPECT_EQ(FindEntityAtOrAboveScale(list, FScale(50.0)), nullptr);
  EXPECT_EQ(FindEntityAtOrBelowScale(list, FScale(30.0)), &twenty);
  EXPECT_EQ(FindEntityAtOrBelowScale(list, FScale(10.0)), &ten);
  // No entity is as small as 5, and the smallest one is taken instead; only an empty list gives
  // null.
  EXPECT_EQ(FindEntityAtOrBelowScale(list, FScale(5.0)), &ten);
  FGridList empty;
  EXPECT_EQ(FindSmallestScaleEntity(empty), nullptr);
  EXPECT_EQ(FindEntityAtOrBelowScale(empty, FScale(5.0)), nullptr);

  EXPECT_TRUE(AnyGridEntityIntersects(list, FDecRect(FDecPoint(-1, 1), FDecPoint(1, 0))));
  EXPECT_FALSE(AnyGridEntityIntersects(list, FDecRect(FDecPoint(1, 1), FDecPoint(2, 0))));
  FGridCursor cursor(&list);
  EXPECT_EQ(cursor.GetCurrentScale().GetValue(), 0);
  cursor.Next();
  // The cursor follows the order of adding, not of scale, so twenty comes first.
  EXPECT_EQ(cursor.GetCurrentScale().GetValue(), 20);
}

TEST(GridEntity, DefaultsAreUndefinedAndEmpty) {
  FGridEntity entity("airspace", FScale(16u, 1u));
  EXPECT_EQ(entity.GetName(), "airspace");
  EXPECT_TRUE(entity.GetDisplayName().IsEmpty());
  EXPECT_EQ(entity.GetScale().GetValue(), 16);
  EXPECT_TRUE(entity.GetPosition().IsUndefined());
  EXPECT_TRUE(entity.GetStartPoint().IsUndefined());
  EXPECT_TRUE(entity.GetCurrentPoint().IsUndefined());
  EXPECT_TRUE(entity.GetThirdPoint().IsUndefined());
  EXPECT_TRUE(entity.GetBounds().IsUndefined());
  // Without bounds of its own the base entity meets no area, not even one reaching 1e9 to each
  // side.
  EXPECT_FALSE(entity.IntersectsArea(FDecRect(FDecPoint(-1e9, 1e9), FDecPoint(1e9, -1e9))));
  EXPECT_TRUE(entity.GetTextLines().IsEmpty());
  EXPECT_TRUE(entity.GetDescriptionLines().IsEmpty());
  EXPECT_TRUE(entity.GetLabel().IsEmpty());

  FGridList gathered;
  entity.AddToList(gathered);
  ASSERT_EQ(gathered.GetCount(), 1);
  EXPECT_EQ(gathered.GetHeadOrNull(), &entity);

  {
    auto* child = new FGridEntity("child", FScale(1u, 1u));
    entity.AddChild(child);
    EXPECT_EQ(entity.GetChildren().GetCount(), 1);
    delete child;  // children are not owned
  }
}

TEST(Label, KeepsAtMostEightCharacters) {
  EXPECT_EQ(FLabel(FGridPoint(1, 2), "ABCDEFGHI").GetText(), "ABCDEFGH");
  EXPECT_EQ(FLabel(FGridPoint(1, 2), "").GetText(), "");
  // The limit counts characters: ü is one of the eight, though it takes two bytes in UTF-8.
  EXPECT_EQ(FLabel(FGridPoint(1, 2), "Zürich-Kloten").GetText(), "Zürich-K");
  EXPECT_EQ(FLabel(FGridPoint(1, 2), "ABC").GetPosition().GetY(), 2);
  EXPECT_TRUE(FLabel().GetPosition().IsUndefined());
}

}  // namespace
