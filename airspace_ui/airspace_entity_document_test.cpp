// The briefing of chosen entities: one map around their children, its shape by how many there
// are, then one paragraph of notes per entity in list order.
#include "airspace_ui/airspace_entity_document.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "shapes/entity_list.h"
#include "drawing/test_drawings.h"
#include "map/test_drawing_document.h"
#include "ui/notam_paragraph_styles.h"
#include "ui/paragraph.h"

namespace {

// Advances the cursor before each read, so a document without paragraphs gives an empty vector.
std::vector<FParagraph*> Paragraphs(FTextDocument& document) {
  std::vector<FParagraph*> list;
  for (FParagraphCursor cursor(&document, nullptr); cursor.Next();) list.push_back(cursor.GetParagraph());
  return list;
}

}  // namespace

TEST(AirspaceEntityBriefing, TheMapFramesEveryEntityInAShapeByTheirNumber) {
  DrawingApplication started;
  // Declared outside the loop over the cases, so the entities outlive each briefing that refers to
  // them.
  std::vector<std::unique_ptr<LabelledEntity>> entities;
  for (int i = 0; i < 6; ++i) {
    entities.push_back(NewEntity(3, CString("N") + CString('0' + i, 1), nullptr));
    // A child 2 km long, 3 km further east for each entity.
    AddChildEntity(entities.back().get(), 4, "shape")
        ->AddLine(FGridLine(FGridPoint(400000 + 3000 * i, 200000), FGridPoint(402000 + 3000 * i, 200000)));
    FStringList notes;
    notes.Append(CString("note ") + CString('0' + i, 1));
    entities.back()->SetNotes(notes);
  }
  // The heights follow 2582 - 220 n up to four entities: 2362 for one, 1702 for four. Counts 4 and
  // 5 lie on either side of the limit, and 6 shows that the shape then stays square.
  const struct {
    int count;
    LONG height;  // for a width of 1880
  } cases[] = {{1, 2362}, {4, 1702}, {5, 1880}, {6, 1880}};
  for (const auto& c : cases) {
    FEntityList list;
    for (int i = 0; i < c.count; ++i) list.Add(entities[static_cast<size_t>(i)].get());
    FAirspaceEntityDocument briefing(&list, "NOTAM Briefing: N0");
    EXPECT_EQ(briefing.GetTitle().str(), "NOTAM Briefing: N0");
    const auto paragraphs = Paragraphs(briefing);
    // Stops the test on a wrong count, since the paragraphs are indexed below: the map at 0 and
    // entity i at i + 1.
    ASSERT_EQ(paragraphs.size(), static_cast<size_t>(c.count + 1)) << c.count;
    auto* map = dynamic_cast<ROroParagraph*>(paragraphs[0]);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->GetName().IsEmpty());
    const FGridRect area = map->GetMapArea();
    EXPECT_NEAR(area.Width() / area.Height(), 1880.0 / c.height, 1e-9) << c.count;
    // The children's bounds grown by 10 km, and at least 10 km high before the shape.
    const double right = 402000 + 3000 * (c.count - 1);
    // With six entities the last line ends at 417000, so the centre is (400000 + 417000) / 2 =
    // 408500.
    EXPECT_NEAR(area.GetCentre().GetX(), (400000 + right) / 2, 1e-6);
    EXPECT_NEAR(area.GetCentre().GetY(), 200000, 1e-6);
    // One entity needs 2000 + 20000 = 22000 of width. The check is for at least that, as fitting
    // the shape may enlarge a side.
    EXPECT_GE(area.Width(), right - 400000 + 20000 - 1e-6);
    EXPECT_GE(area.Height(), 20000 - 1e-6);
    const FNotamItemStyle style;
    for (int i = 0; i < c.count; ++i) {
      FParagraph* item = paragraphs[static_cast<size_t>(i + 1)];
      EXPECT_EQ(item->GetObject(), entities[static_cast<size_t>(i)].get());
      EXPECT_EQ(item->GetLines().GetHead().str(), std::string("note ") + static_cast<char>('0' + i));
      EXPECT_EQ(item->GetFormat().GetValueAt(7), 200);
      EXPECT_EQ(item->GetFlags(), style.GetValueAt(6));
    }
  }
}

// A null list returns before the map and the notes, and the title does not count as a paragraph.
TEST(AirspaceEntityBriefing, WithoutAListOnlyTheTitleIsThere) {
  DrawingApplication started;
  FAirspaceEntityDocument briefing(nullptr, "NOTAM Briefing: ");
  EXPECT_TRUE(Paragraphs(briefing).empty());
}

TEST(NotamParagraphStyles, HoldTheHeadingAndItemFormats) {
  // Values 6 and 7 of the item list, 6 and 200, are the ones the first test meets again as a
  // paragraph's flags and format value 7.
  const std::vector<LONG> heading{20, 50, 50, 20, 20, 15, 1, 0, 16}, item{20, 240, 240, 0, 0, 0, 6, 200, 0};
  const FNotamHeadingStyle headingStyle;
  const FNotamItemStyle itemStyle;
  ASSERT_EQ(headingStyle.GetCount(), 9);
  ASSERT_EQ(itemStyle.GetCount(), 9);
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(headingStyle.GetValueAt(k), heading[static_cast<size_t>(k)]) << k;
    EXPECT_EQ(itemStyle.GetValueAt(k), item[static_cast<size_t>(k)]) << k;
  }
}
