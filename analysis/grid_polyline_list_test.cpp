// Polyline lists packed into one polyline with counts and unpacked again; line lists kept and
// drawn.
#include "analysis/grid_polyline_list.h"

#include "analysis/line_list.h"
#include "analysis/test_reports.h"
#include "foundation/integer_list.h"
#include "foundation/test_block_files.h"
#include "geo/grid_polyline.h"
#include "gtest/gtest.h"
#include "messages/test_log.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/recording_dc.h"

namespace {

// Points go in as given, equal neighbours included, and an empty list gives a polyline without
// points.
FGridPolyline Line(std::initializer_list<std::pair<double, double>> points) {
  FGridPolyline polyline;
  for (const auto& [x, y] : points) polyline.AddPoint(FDecPoint(x, y), FALSE);
  return polyline;
}

TEST(GridPolylineList, CombinedPolylinesPopulateTheSamePointsAgain) {
  StartedApplication started;
  FGridPolylineList list;
  // A repeated point and an empty polyline in the middle are the cases in which packing could lose
  // a point or shift the counts.
  list.AddPolyline(Line({{0, 0}, {1, 1}, {1, 1}}), "first");
  list.AddPolyline(Line({}), "empty");
  list.AddPolyline(Line({{5, 5}, {6, 7}}), "third");
  // The name given belongs to the polyline added; the list's own item stays unnamed.
  EXPECT_EQ(list.GetItem().GetName(), "");
  EXPECT_EQ(static_cast<const FGridPolyline*>(list.GetAtOrNull(0))->GetName(), "first");

  FGridPolyline packed;
  FIntegerList counts;
  list.Combine(packed, counts);
  EXPECT_EQ(packed.GetCount(), 5);  // repeated points kept
  EXPECT_EQ(counts.GetValuesText(FALSE, 10), "3,0,2");

  // Written out again instead of reusing the packed polyline, so that Populate is checked apart
  // from Combine.
  FGridPolyline source = Line({{0, 0}, {1, 1}, {1, 1}, {5, 5}, {6, 7}});
  FGridPolylineList rebuilt;
  rebuilt.Populate(source, counts);
  // Stops here on a wrong count, since the loop dereferences each element without a null check.
  ASSERT_EQ(rebuilt.GetCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const auto* original = static_cast<const FGridPolyline*>(list.GetAtOrNull(i));
    const auto* copy = static_cast<const FGridPolyline*>(rebuilt.GetAtOrNull(i));
    // Only points and counts are packed, so a rebuilt polyline has no name.
    EXPECT_EQ(copy->GetName(), "");
    ASSERT_EQ(copy->GetCount(), original->GetCount());
    for (int k = 0; k < copy->GetCount(); ++k) EXPECT_TRUE(copy->GetAt(k) == original->GetAt(k));
  }
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());

  // A target that held points already does not add up.
  FGridPolyline held = Line({{-1, -1}});
  // The target ends with 1 + 5 = 6 points while the fresh counts add up to 5.
  FIntegerList more;
  list.Combine(held, more);
  EXPECT_TRUE(WasReported("GrdPolyLst:Cmbn:E001"));

  // Counts reaching past the source: reported afterwards, and no point read beyond it.
  FGridPolylineList overlong;
  // The counts ask for 13 points and the source has 5: the first polyline takes 4 and the second
  // gets the one that is left.
  overlong.Populate(source, FIntegerList::FromValues(4, 9));
  EXPECT_TRUE(WasReported("GrdPolyLst:Pplte:E001"));
  ASSERT_EQ(overlong.GetCount(), 2);
  EXPECT_EQ(static_cast<const FGridPolyline*>(overlong.GetAtOrNull(1))->GetCount(), 1);
}

TEST(LineList, KeepsReplacesAndDrawsItsLines) {
  StartedApplication started;
  FLineList lines;
  // An empty list answers with a rectangle of undefined coordinates instead of failing.
  const FRect undefined = lines.GetLastLine();
  EXPECT_EQ(undefined.left, -147483648);
  EXPECT_EQ(undefined.bottom, -147483648);
  lines.AddLine(FRect(1, 2, 30, 2));
  lines.AddLine(FRect(5, 5, 5, 40));
  // Takes the place of the vertical line at x = 5, so the count stays at two.
  lines.ReplaceLastLine(FRect(10, 10, 40, 10));
  EXPECT_EQ(lines.GetCount(), 2);
  EXPECT_EQ(lines.GetLastLine().right, 40);

  CRecordingDC dc(64, 64);
  lines.Draw(&dc, RGB(255, 0, 0), 1);
  // The points lie inside the kept lines: x = 15 on the line from 1 to 30, and x = 20 on the one
  // from 10 to 40.
  EXPECT_EQ(dc.GetPixel(15, 2), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(20, 10), RGB(255, 0, 0));
  EXPECT_NE(dc.GetPixel(5, 20), RGB(255, 0, 0));  // the replaced line is not drawn
  // The result is the number of lines removed, not the number left.
  EXPECT_EQ(lines.RemoveAll(), 2);
  EXPECT_TRUE(lines.IsEmpty());
}

}  // namespace
