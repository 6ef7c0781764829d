// Placing a text on the map: snapping to the layout's pixels, the alignment offset, the
// rectangle measured in the document's label font for the scale step, and the baseline.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "shapes/drawing_entity.h"
#include "geo/angle.h"
#include "graphics/draw_font.h"
#include "graphics/string_list_measure.h"
#include "map/test_drawing_document.h"

namespace {

constexpr LONG kSmallFont = 1;
constexpr LONG kLargeFont = 2;

// The document's map scales begin at 8 with the label height 30 and end at 2048 with 0; the
// small font serves height 0, the large one (the last) everything above it.
class PlacementApplication : public DrawingApplication {
 public:
  PlacementApplication() {
    FItemList none;  // in place of the document's own label fonts
    document.GetLabelFonts().SetItems(none);
    document.GetLabelFonts().AddItem(new FDrawFont(kSmallFont, "S,Arial,14,400,,"));
    document.GetLabelFonts().AddItem(new FDrawFont(kLargeFont, "L,Arial,40,400,,"));
  }

  // The lines' pixel extent in one of the fonts.
  SIZE Measure(const FStringList& lines, LONG fontId) {
    auto* font = static_cast<FDrawFont*>(document.GetLabelFonts().FindById(fontId));
    return GetLinesFontSize(lines, font->GetNormalFont(), 0, 0, 0);
  }
};

std::unique_ptr<FTextCommand> Text(const std::vector<std::pair<LONG, LONG>>& points,
                                   const std::vector<std::string>& lines, const std::vector<LONG>& head,
                                   FGridEntity* owner = nullptr) {
  auto buffer = BufferOf(TextRecord(points, lines, {}, 0, head));
  return std::make_unique<FTextCommand>(owner, buffer.get());
}

FStringList Lines(const std::vector<std::string>& texts) {
  FStringList lines;
  for (const std::string& text : texts) lines.Add(text.c_str(), FALSE, TRUE);
  return lines;
}

TEST(TextPlacement, OnePointAnchorsTheTextAndItsBaselineRunsEast) {
  PlacementApplication started;
  auto text = Text({{1000, 2000}}, {"EGLL"}, {1, 4, 0, 0});  // 4 m a pixel: step 0, height 30
  EXPECT_TRUE(text->GetReferencePoint() == text->GetAnchorPoint());
  EXPECT_TRUE(text->GetOrigin() == FGridPoint(1000, 2000));
  const SIZE extent = started.Measure(Lines({"EGLL"}), kLargeFont);
  ASSERT_GT(extent.cx, 0);
  const FGridRect rect = text->GetTextBounds();
  EXPECT_TRUE(rect.GetTopLeft() == FGridPoint(1000, 2000));
  EXPECT_TRUE(rect.GetBottomRightCorner() == FGridPoint(1000 + 4.0 * extent.cx, 2000 - 4.0 * extent.cy));
  EXPECT_TRUE(text->GetBaselineStart() == FGridPoint(1000, 2000));
  EXPECT_TRUE(text->GetBaselineEnd() == rect.GetTopRight());
  EXPECT_EQ(text->GetBaselineAngle().GetValue(), 0);
  EXPECT_EQ(text->Dump("kept"), "kept");

  // Given baseline ends are used as they are.
  auto turned = Text({{0, 0}, {0, 0}, {10, 10}, {20, 20}}, {"EGLL"}, {1, 1, 0, 0});
  EXPECT_DOUBLE_EQ(turned->GetBaselineAngle().GetValue(), 3.1415926535897931 / 4);
}

TEST(TextPlacement, AScaleOfValueZeroNeitherSnapsNorGivesExtent) {
  PlacementApplication started;
  auto text = Text({{101, 99}, {55, 77}}, {"EGLL"}, {1, 0, static_cast<LONG>(0xFFFE0003u), 0});
  EXPECT_TRUE(text->GetAnchorPoint() == FGridPoint(101, 99));
  EXPECT_TRUE(text->GetCentre() == FGridPoint(101, 99));
  EXPECT_TRUE(text->GetBounds(FGridPoint()).GetBottomRightCorner() == FGridPoint(101, 99));
  EXPECT_TRUE(text->GetOrigin() == FGridPoint(55, 77));
  const FGridRect rect = text->GetTextBounds();
  EXPECT_TRUE(rect.GetTopLeft() == FGridPoint(55, 77));
  EXPECT_TRUE(rect.GetBottomRightCorner() == FGridPoint(55, 77));
}

TEST(TextPlacement, PointsSnapToTheLayoutPixelsAndTheOffsetMovesTheOrigin) {
  PlacementApplication started;
  // Scale 5/2 = 2.5; offset x 3, y -2 (upwards) pixels.
  auto text = Text({{200, 301}, {101, 99}}, {"EGLL"}, {2, 5, static_cast<LONG>(0xFFFE0003u), 0x1234});
  EXPECT_EQ(text->GetAlignmentOffset().x, 3);
  EXPECT_EQ(text->GetAlignmentOffset().y, -2);
  EXPECT_EQ(text->GetAlignmentHigh(), 0x1234u);
  EXPECT_TRUE(text->GetAnchorPoint() == FGridPoint(200, 300));
  EXPECT_TRUE(text->GetReferencePoint() == FGridPoint(100, 100));
  EXPECT_TRUE(text->GetOrigin() == FGridPoint(107.5, 105));
  EXPECT_TRUE(text->GetTextBounds().GetTopLeft() == FGridPoint(107.5, 105));
}

TEST(TextPlacement, WithoutLinesTheOwnersNotesAreMeasuredAndACopyKeepsThem) {
  PlacementApplication started;
  FDrawingEntity owner(3, nullptr, nullptr, "EGLL", CString());
  owner.SetNotes(Lines({"Heathrow", "EGLL"}));
  auto text = Text({{0, 0}}, {}, {1, 8, 0, 0}, &owner);
  EXPECT_EQ(text->GetTextLines().GetLines(), "Heathrow\r\nEGLL");
  EXPECT_EQ(text->GetOwnerLines().GetLines(), "Heathrow\r\nEGLL");
  auto own = Text({{0, 0}}, {"Heathrow", "EGLL"}, {1, 8, 0, 0});
  EXPECT_TRUE(text->GetTextBounds().GetBottomRightCorner() == own->GetTextBounds().GetBottomRightCorner());
  EXPECT_GT(text->GetTextBounds().Width(), 0);

  std::unique_ptr<FCommand> copy(text->Clone());
  const auto* copied = static_cast<FTextCommand*>(copy.get());
  EXPECT_EQ(copied->GetOwner(), &owner);
  EXPECT_EQ(copied->GetTextLines().GetLines(), "Heathrow\r\nEGLL");

  // Neither lines nor owner: nothing to measure.
  auto bare = Text({{0, 0}}, {}, {1, 8, 0, 0});
  EXPECT_TRUE(bare->GetTextLines().IsEmpty());
  EXPECT_EQ(bare->GetTextBounds().Width(), 0);
}

TEST(TextPlacement, TheScaleStepPicksTheLabelHeightAndAnEmptyListGivesNone) {
  PlacementApplication started;
  const SIZE small = started.Measure(Lines({"EGLL"}), kSmallFont);
  const SIZE large = started.Measure(Lines({"EGLL"}), kLargeFont);
  ASSERT_LT(small.cx, large.cx);
  // Beyond every scale: the last step, height 0, the first font.
  auto beyond = Text({{0, 0}}, {"EGLL"}, {1, 5000, 0, 0});
  EXPECT_EQ(beyond->GetScaleIndex(), 8);
  EXPECT_DOUBLE_EQ(beyond->GetTextBounds().Width(), 5000.0 * small.cx);
  auto first = Text({{0, 0}}, {"EGLL"}, {1, 8, 0, 0});
  EXPECT_EQ(first->GetScaleIndex(), 0);
  EXPECT_DOUBLE_EQ(first->GetTextBounds().Width(), 8.0 * large.cx);

  // A document without scale steps: index -1 and size 0, never the entry before the first.
  ROroDocument empty;
  empty.GetLabelFonts().AddItem(new FDrawFont(kSmallFont, "S,Arial,14,400,,"));
  started.app.SetDefaultDocument(&empty);
  EXPECT_EQ(first->GetScaleIndex(), -1);
  EXPECT_DOUBLE_EQ(first->GetTextBounds().Width(), 8.0 * small.cx);
  started.app.SetDefaultDocument(&started.document);
}

}  // namespace
