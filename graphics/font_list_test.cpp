// Font lists sorted by real height and weight, cursors over font sets, and lookups.
#include "graphics/font_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/item_set.h"
#include "graphics/draw_font.h"
#include "graphics/graphics_test_support.h"

namespace {

using graphics_testing::PaletteApplication;
using graphics_testing::ShownSites;

// A font of the height and weight; its real height is what the list sorts by.
FDrawFont* MakeFont(LONG id, int height, int weight) {
  // The definition ends before the zoom field, so these fonts have no zoomed version. The caller
  // owns the font until a list or set takes it.
  return new FDrawFont(id, CString("F,Arial,") + CString(std::to_string(height).c_str()) + "," +
                               CString(std::to_string(weight).c_str()) + ",,");
}

std::vector<LONG> Ids(const FItemList& list) {
  std::vector<LONG> ids;
  for (int i = 0; i < list.GetCount(); ++i) ids.push_back(list.GetIdAt(i));
  return ids;
}

TEST(FontList, KeepsFontsByRealHeightThenWeightInInsertionOrderOtherwise) {
  PaletteApplication started;
  FFontList list;
  EXPECT_EQ(list.GetDisplayName(), "application fonts");
  FDrawFont* a = MakeFont(1, 13, 400);
  FDrawFont* b = MakeFont(2, 9, 700);
  FDrawFont* c = MakeFont(3, 13, 700);
  FDrawFont* d = MakeFont(4, 13, 400);
  // The orders expected below rest on measured heights, so first make sure that equal requests
  // measure equal and that 9 stays below 13.
  ASSERT_EQ(a->GetNormalMetrics().tmHeight, d->GetNormalMetrics().tmHeight);
  ASSERT_LT(b->GetNormalMetrics().tmHeight, a->GetNormalMetrics().tmHeight);
  list.Insert(a);
  list.Insert(b);
  list.Insert(c);
  // Font 2 leads by its height although it is heavier than font 1; font 3 follows font 1 by weight
  // alone.
  EXPECT_EQ(Ids(list), (std::vector<LONG>{2, 1, 3}));
  list.Insert(d);
  // Font 4 ties with font 1 in height and weight, so it goes behind it, yet ahead of the heavier
  // font 3.
  EXPECT_EQ(Ids(list), (std::vector<LONG>{2, 1, 4, 3}));
  list.Insert(MakeFont(5, 40, 400));  // taller than all: at the tail
  EXPECT_EQ(Ids(list), (std::vector<LONG>{2, 1, 4, 3, 5}));
  EXPECT_TRUE(ShownSites().empty());
}

// A font set as the map document keeps one: fonts in an item set, found by id and by height.
class FontSetTest : public ::testing::Test {
 protected:
  // Added in ascending height, which the lookups by height rely on. Each id is the height times
  // 100 plus 8.
  void SetUp() override {
    for (const auto& [id, height] : {std::pair{808, 8}, std::pair{1208, 12}, std::pair{2008, 20}})
      set.AddItem(MakeFont(id, height, 400));
  }
  // Reads back the requested height, not the measured one, so it tells which font was found; 0
  // stands for no font.
  LONG HeightOf(CFont* font) {
    LOGFONT log;
    return font && font->GetLogFont(&log) ? log.lfHeight : 0;
  }
  // Declared before the set, so it is constructed first and outlives the set.
  PaletteApplication started;
  FItemSet set{1, "fonts", 0};
};

TEST_F(FontSetTest, FindsByIdAndByTheSmallestHeightAtLeastAsTall) {
  const FFontFinder finder(&set);
  EXPECT_EQ(HeightOf(finder.FindById(1208)), 12);
  EXPECT_EQ(finder.FindById(999), nullptr);
  EXPECT_EQ(FFontFinder(nullptr).FindById(808), nullptr);

  // The real height need not be 12, so the boundary is taken from the font itself: exactly that
  // height still finds it, and one more moves on to the next font.
  const LONG real12 = static_cast<FDrawFont*>(set.FindById(1208))->GetNormalMetrics().tmHeight;
  EXPECT_EQ(HeightOf(finder.FindByHeight(1)), 8);
  EXPECT_EQ(HeightOf(finder.FindByHeight(real12)), 12);
  EXPECT_EQ(HeightOf(finder.FindByHeight(real12 + 1)), 20);
  EXPECT_EQ(HeightOf(finder.FindByHeight(500)), 20);  // above every font: the last
  FItemSet empty(2, "none", 0);
  EXPECT_EQ(FFontFinder(&empty).FindByHeight(10), nullptr);
  EXPECT_EQ(FFontFinder(nullptr).FindByHeight(10), nullptr);
}

TEST_F(FontSetTest, ACursorOnASetWalksItButRefusesToInsert) {
  FFontCursor cursor(&set);
  ASSERT_TRUE(cursor.Next());
  EXPECT_EQ(cursor.GetCurrentFont()->GetId(), 808);
  EXPECT_EQ(cursor.GetCurrentWeight(), 400);
  EXPECT_GT(cursor.GetCurrentHeight(), 0);
  FDrawFont* stray = MakeFont(77, 10, 400);
  EXPECT_FALSE(cursor.Insert(stray));
  EXPECT_EQ(ShownSites(), std::vector<std::string>{"E0501 FontCsr:Insrt:E001"});
  EXPECT_EQ(Ids(set.GetItems()), (std::vector<LONG>{808, 1208, 2008}));
  // The refused insertion left the font with the test, which has to delete it.
  delete stray;
  // The cast chooses the set constructor; a bare nullptr would fit both pointer overloads and not
  // compile.
  FFontCursor nowhere(static_cast<const FItemSet*>(nullptr));
  EXPECT_FALSE(nowhere.Next());
  EXPECT_EQ(nowhere.GetCurrentHeight(), 0);
}

}  // namespace
