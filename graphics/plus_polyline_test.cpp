#include "graphics/plus_polyline.h"

#include <gtest/gtest.h>

#include "graphics/test_application.h"
#include "platform/testing/modal_script.h"

namespace {

template <class Shape>
void ExpectBothCopiesSet(Shape& shape) {
  ASSERT_EQ(shape.GetCount(), 3);
  ASSERT_TRUE(shape.HasPlusPoints());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(shape.GetPlusPoint(i), FPoint(0, 0)) << i;
  shape.SetPoint(1, FPoint(-7, 12));
  shape.SetPoint(2, FPoint(5, 3));
  for (int index : {-1, 3}) shape.SetPoint(index, FPoint(100, 100));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(shape.GetPlusPoint(i), shape.GetPoint(i)) << i;
  EXPECT_EQ(shape.GetPlusPoints()[1].X, -7);
  EXPECT_EQ(shape.GetPlusPoints()[1].Y, 12);
  EXPECT_EQ(shape.GetBounds(), FRect(-7, 3, 5, 12));
  for (int index : {-1, 3}) EXPECT_EQ(shape.GetPlusPoint(index), FPoint()) << index;
}

TEST(PlusPolyline, KeepsBothCopiesOfEachPointAlike) {
  GPolyline line(3, 0x00020001);
  ExpectBothCopiesSet(line);
  EXPECT_EQ(line.GetEndStyles(), 0x00020001u);
  GPolygon area(3);
  ExpectBothCopiesSet(area);
  // Through the base class too.
  FPolyline& base = line;
  base.SetPoint(0, FPoint(9, 9));
  EXPECT_EQ(line.GetPlusPoint(0), FPoint(9, 9));
}

TEST(PlusPolyline, PointsWrittenInPlaceReachTheBoundsAndTheGdiPlusCopy) {
  GPolyline line(3, 0);
  GPolygon area(3);
  for (FPolyline* shape : {static_cast<FPolyline*>(&line), static_cast<FPolyline*>(&area)}) {
    FPoint* points = shape->GetPoints();
    points[0] = FPoint(4, -2);
    points[1] = FPoint();
    points[2] = FPoint(-6, 9);
    shape->PointsWritten();
    EXPECT_EQ(shape->GetBounds(), FRect(-6, -2, 4, 9));
    for (int i = 0; i < 3; ++i) points[i] = FPoint();
    shape->PointsWritten();
    EXPECT_TRUE(shape->GetBounds().IsUndefined());
    points[1] = FPoint(7, 7);
    shape->PointsWritten();
    EXPECT_EQ(shape->GetBounds(), FRect(7, 7, 7, 7));
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(line.GetPlusPoint(i), line.GetPoint(i)) << i;
    EXPECT_EQ(area.GetPlusPoint(i), area.GetPoint(i)) << i;
  }
}

TEST(PlusPolyline, WithoutGdiPlusPointsItStaysAPixelPolyline) {
  messages_testing::LoggedApplication logged;
  FPlusPoints points;
  EXPECT_FALSE(points.Allocate(0x20000000, "GPlyln:Cstr1:E001"));
  EXPECT_FALSE(points.IsAllocated());
  points.Set(0, FPoint(1, 1));
  EXPECT_EQ(points.Get(0), FPoint());
  auto boxes = platform::testing::ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "E0506  Memory error detected at: 'GPlyln:Cstr1:E001'");

  // A base that could not be had has reported already.
  GPolyline empty(2000000000, 1);
  EXPECT_EQ(empty.GetCount(), 0);
  EXPECT_FALSE(empty.HasPlusPoints());
  EXPECT_EQ(empty.GetEndStyles(), 0u);
  empty.SetPoint(0, FPoint(1, 1));
  EXPECT_EQ(empty.GetPlusPoint(0), FPoint());
  boxes = platform::testing::ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, "E0506  Memory error detected at: 'Plyln:Alloc:E001'");
}

}  // namespace
