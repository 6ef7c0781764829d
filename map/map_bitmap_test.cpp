// Map bitmaps: a picture filled with the backdrop's background, drawn layer after layer with
// every layer's features before any layer's selections.
#include "map/map_bitmap.h"

#include <gtest/gtest.h>

#include "foundation/definition_set.h"
#include "graphics/device_contexts.h"
#include "graphics/graphics_test_support.h"
#include "map/test_map_window.h"

namespace map_bitmap_test {

using graphics_testing::ShownSites;
using map_testing::CallLog;
using map_testing::SquareLayer;

using map_testing::Square;

// The fixture gives the document one colour, one sublayer definition and a profile choosing the
// scheme "briefing", then puts two logging layers into the bitmap. The first layer is added twice
// to show that the repeat is ignored.
class MapBitmap : public ::testing::Test {
 protected:
  MapBitmap() {
    FDefinitionSet& colours = app_.document.GetBackdropColours();
    FStringList columns;
    for (const char* title : {"colour", "track", "briefing"}) columns.AddTail(title);
    colours.SetColumns(columns);
    // The values follow the column titles, so "sea" is (10,20,30) under "track" and (40,50,60)
    // under "briefing".
    colours.AddDefinition(1, "sea,(10,20,30),(40,50,60)", "sea");
    // Counting from 0, field 5 is the list "(sea,land)", whose element 0 is the colour name Create
    // looks up.
    app_.document.GetSublayerDefinitions().AddDefinition(ROroBitmap::kBackgroundSublayer,
                                                         "relief - sea,a,b,c,d,(sea,land)", "relief - sea");
    bitmap_.AddLayer(&a_);
    bitmap_.AddLayer(&b_);
    bitmap_.AddLayer(&a_);
  }
  COLORREF At(int x, int y) {
    // Each call copies the picture into a fresh colour image and reads the pixel there, so it
    // shows what has been drawn up to that moment.
    graphics_testing::ColourDC shown(200, 150);
    bitmap_.DrawAt(shown.dc, FPoint(0, 0), 0, 0);
    return shown.image.At(x, y);
  }

  // Order matters here: the layers take the log, and the bitmap, declared last, is destroyed
  // before the layers it points at.
  map_testing::MapApplication app_{"[MAP LAYER STYLES]\nBackdrop=(briefing),1\n"};
  CallLog log_;
  SquareLayer a_{nullptr, 9351, 0, RGB(255, 0, 0), Square(1000), log_};
  SquareLayer b_{nullptr, 9350, 0, RGB(0, 255, 0), Square(7000), log_};
  ROroBitmap bitmap_;
};

TEST_F(MapBitmap, CreateFillsWithTheBackdropsBackgroundAndDrawsFeaturesBeforeSelections) {
  ASSERT_EQ(bitmap_.GetLayers().GetCount(), 2) << "a layer is added once";
  ASSERT_TRUE(bitmap_.Create(FRect(0, 0, 200, 150), 100.0, FDecPoint(10000, 7500), FScale(64.0)));
  EXPECT_EQ(At(100, 120), RGB(40, 50, 60)) << "element 0 of the sublayer in the scheme \"briefing\"";
  ASSERT_NE(bitmap_.GetTransform(), nullptr);
  EXPECT_EQ(bitmap_.GetTransform()->GetScale().GetValue(), 100.0);

  bitmap_.DrawLayersWithFlags(0x10, 4);
  // The log writes the context flags in hexadecimal, so 0x10 appears as 10.
  EXPECT_EQ(log_.Lines(), (std::vector<std::string>{"prep 9351", "draw 9351 10", "prep 9350", "draw 9350 10",
                                                    "sel 9351", "sel 9350"}));
  // At 100 metres per pixel from a west edge at 0, columns 30 and 90 lie 3000 and 9000 metres
  // east, one in each layer's square.
  EXPECT_EQ(At(30, 40), RGB(255, 0, 0));
  EXPECT_EQ(At(90, 40), RGB(0, 255, 0));

  log_.Clear();
  ROroContext source(nullptr, nullptr, 0x8);
  bitmap_.DrawLayers(&source);
  // No "prep" lines appear this time, and the flags 8 come from the source context.
  EXPECT_EQ(log_.Lines(), (std::vector<std::string>{"draw 9351 8", "draw 9350 8", "sel 9351", "sel 9350"}));
  EXPECT_EQ(ShownSites(), std::vector<std::string>{});
}

TEST_F(MapBitmap, WithoutATransformNothingWithoutABitmapAReport) {
  ROroContext source;
  bitmap_.DrawLayers(&source);
  bitmap_.DrawLayersWithFlags(0, 0);
  EXPECT_TRUE(log_.Lines().empty());
  EXPECT_EQ(ShownSites(), std::vector<std::string>{});

  ASSERT_TRUE(bitmap_.Create(FRect(0, 0, 20, 20), 100.0, FDecPoint(10000, 7500), FScale(1.0)));
  // Reset drops the GDI bitmap but leaves the transform, which is the state CanDraw reports.
  bitmap_.Reset();
  bitmap_.DrawLayers(&source);
  bitmap_.DrawLayersWithFlags(0, 0);
  EXPECT_TRUE(log_.Lines().empty());
  EXPECT_EQ(ShownSites(), (std::vector<std::string>{"E0501 MapBmp:DrwLyrs1:E001", "E0501 MapBmp:DrwLyrs2:E001"}));
}

}  // namespace map_bitmap_test
