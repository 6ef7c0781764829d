// The grid fields over a document whose current chart has its origin away from (0, 0).
#include <gtest/gtest.h>

#include "app/skorvelan_doc.h"
#include "charts/chart.h"
#include "ui/compound_test_support.h"
#include "ui/coordinate_wnds.h"

namespace {

// The test subclasses buttons 32 and 33 of this template, so the two numbers must match those
// given to SubclassItemWithValue.
const char* const kGridTemplate =
    "dialog\t914\t0\t0\t240\t110\tWS_POPUP|WS_CAPTION\tPosition\n"
    "control\tButton\t32\t10\t40\t120\t12\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\t%D,(TaskDistance,W),999990.000,-1,-1\n"
    "control\tButton\t33\t10\t55\t120\t12\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\t%D,(TaskDistance,W),999990.000,-1,-1\n"
    "control\tButton\t1\t150\t90\t50\t14\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\tOK\n";

// A chart whose grid origin is (400000, 100000).
class OriginChart : public FChart {
 public:
  OriginChart() : FChart("Test") { origin_ = FGridPoint(400000.0, 100000.0); }
};

class GridFields : public CompoundFieldTest {};

// A field shows the distance from the chart's origin, and reading it adds the origin back. With an
// origin away from zero, leaving out either step gives a wrong number.
TEST_F(GridFields, FollowTheCurrentChartsOrigin) {
  CGridEastWnd east;
  CGridNorthWnd north;
  FieldHost host(kGridTemplate, [&](FieldHost& dialog) {
    east.SubclassItemWithValue(32, &dialog, 0.0);
    north.SubclassItemWithValue(33, &dialog, 0.0);
  });
  FSkorvelanDoc document;
  OriginChart chart;
  host.Run([&](HWND) {
    // No document, no chart: nothing shown or read.
    east.SetNull();
    east.SetPoint(FGridPoint(412000.0, 103000.0));
    // Without a chart there is no origin to subtract, so SetPoint leaves the field empty.
    EXPECT_TRUE(east.IsEmpty());
    EXPECT_EQ(east.GetEasting(), kUndefinedFieldValue);
    app_.SetDefaultDocument(&document);
    // A document alone is not enough: until it has a current chart, reading gives the undefined
    // value.
    EXPECT_EQ(north.GetNorthing(), kUndefinedFieldValue);
    document.SetCurrentChart(&chart);
    // Task distances in kilometres (the first unit).
    east.SetPoint(FGridPoint(412000.0, 103000.0));
    north.SetPoint(FGridPoint(412000.0, 103000.0));
    // 412000 - 400000 = 12000 m shows as 12, and 103000 - 100000 = 3000 m as 3.
    EXPECT_EQ(east.GetIntegerElement().GetText().str(), "12");
    EXPECT_EQ(north.GetIntegerElement().GetText().str(), "3");
    EXPECT_DOUBLE_EQ(east.GetEasting(), 412000.0);
    EXPECT_DOUBLE_EQ(north.GetNorthing(), 103000.0);
    east.SetPoint(FGridPoint::Undefined());
    EXPECT_TRUE(east.IsEmpty());
    EXPECT_EQ(east.GetEasting(), kUndefinedFieldValue);
    // The document is local to this test, so the application must drop its pointer before the
    // document is destroyed.
    app_.SetDefaultDocument(nullptr);
  });
}

}  // namespace
