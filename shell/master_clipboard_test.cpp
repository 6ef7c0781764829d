// The copy of the main map to the clipboard (update hint 55) through its off-screen bitmap,
// which makes, draws and deletes layers of its own.
#include "map/master_bitmap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "graphics/graphics_test_support.h"
#include "map/oro_feature.h"
#include "platform/gdi/gdi.h"
#include "platform/win/clipboard.h"
#include "shell/master_test_fixture.h"

namespace master_clipboard_test {

using graphics_testing::ShownSites;
using master_testing::DeletedLayers;
using master_testing::Log;
using master_testing::MasterFixture;
using master_testing::TestLayerPlaces;

// Every test begins with the view open, the chart fitted and the call log emptied; the base's
// TearDown closes the scene.
class MasterClipboard : public MasterFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Open());
    ShowChart();
  }
  // The clipboard's bitmap size; (0, 0) when it holds none.
  static FPoint CopiedSize() {
    FPoint size;
    if (!::OpenClipboard(nullptr)) return size;
    // The handle stays the clipboard's property, so it is measured before the clipboard is closed
    // and is not deleted here.
    if (HANDLE bitmap = ::GetClipboardData(CF_BITMAP)) {
      BITMAP header{};
      if (::GetObject(static_cast<HGDIOBJ>(bitmap), sizeof header, &header)) size = FPoint(header.bmWidth, header.bmHeight);
    }
    ::CloseClipboard();
    return size;
  }
  // The height (width) the view's proportions give at the full width (height).
  LONG ProportionalHeight() const {
    const FGridRect view = const_cast<MasterClipboard*>(this)->Map().GetViewGridRect();
    // Both extents are rounded to whole metres before dividing: a view of 400000 by 300000 gives
    // 1522.5, hence 1523.
    return std::lround(2030 * std::round(view.Height()) / std::round(view.Width()));
  }
  LONG ProportionalWidth() const {
    const FGridRect view = const_cast<MasterClipboard*>(this)->Map().GetViewGridRect();
    // A view 150000 wide and 300000 high gives 1460.
    return std::lround(2920 * std::round(view.Width()) / std::round(view.Height()));
  }

  // Constructed before SetUp runs, so the view opened there already gets the logging layers; the
  // former places come back only after TearDown.
  TestLayerPlaces places_;
};

TEST_F(MasterClipboard, AWideViewGivesABitmap2030WideDrawnForAnotherOutputWithTheCopysOwnLayers) {
  // A selected airspace of the main map, which the copy's airspace layer is told of.
  ROroLayer* airspace = Map().FindLayerById(9350);
  ASSERT_NE(airspace, nullptr);
  auto* feature = new ROroFeature(airspace, FGridPoint(180000, 150000), nullptr);
  feature->SetId(77);
  airspace->InsertFeature(feature, FALSE);
  ROroContext context;
  airspace->SelectFeature(&context, feature, FALSE);

  Hint(55);
  EXPECT_EQ(CopiedSize(), FPoint(2030, ProportionalHeight()));
  // Only layers without a window log these lines, so the main map's own drawing cannot add to
  // them. The final 1 says that the flag was set.
  EXPECT_EQ(Log().Starting("copy"),
            (std::vector<std::string>{"copy 9351 1", "copy 9350 1", "copy 9349 1", "copy 9348 1", "copy 9346 1"}))
      << "no user layer; graphics flag 4";
  // The last field is the selected feature's id, passed as a number in the hint's object pointer.
  EXPECT_EQ(Log().Starting("hint"), std::vector<std::string>{"hint 9350 20018 77"});
  EXPECT_EQ(::GetOpenClipboardWindow(), nullptr) << "closed again";
  // The count was set to zero in Start and the main map's six layers are still alive, so these
  // five are the copy's alone.
  EXPECT_EQ(DeletedLayers(), 5) << "the copy's layers went with it";
  EXPECT_EQ(Map().GetLayers().GetCount(), 6);

  // Copied again, under LeakSanitizer: the second copy's layers go as well.
  Hint(55);
  EXPECT_EQ(DeletedLayers(), 10);
  EXPECT_EQ(CopiedSize(), FPoint(2030, ProportionalHeight()));
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(MasterClipboard, ATallViewGivesABitmap2920High) {
  frame_.MoveWindow(0, 0, 500, 1000);
  platform::testing::ProcessPendingMessages();
  ShowChart();
  const FGridRect view = Map().GetViewGridRect();
  // Checks the premise: with a wider view the width would be the fixed side.
  ASSERT_GT(view.Height(), view.Width());
  Hint(55);
  EXPECT_EQ(CopiedSize(), FPoint(ProportionalWidth(), 2920));
}

TEST_F(MasterClipboard, NothingIsPutOnAClipboardThatCannotBeOpenedOrWithoutAChartOrAView) {
  ASSERT_TRUE(::OpenClipboard(frame_.m_hWnd));
  Hint(55);
  EXPECT_EQ(::GetOpenClipboardWindow(), frame_.m_hWnd) << "another window's opening is left alone";
  ::CloseClipboard();
  EXPECT_FALSE(::IsClipboardFormatAvailable(CF_BITMAP));
  // The copy made its five layers although nothing reached the clipboard, and they were deleted
  // all the same.
  EXPECT_EQ(DeletedLayers(), 5);

  document_->SetCurrentChart(nullptr);
  Log().Clear();
  Hint(55);
  // With the chart set again, the next attempt fails for want of a view and not of a chart.
  document_->SetCurrentChart(&chart_);
  Hint(30);
  Hint(55);
  EXPECT_TRUE(Log().Starting("copy").empty());
  EXPECT_FALSE(::IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(MasterClipboard, ALayerThatCannotBeMadeIsAMemoryErrorAndTheCopyHasNoLayers) {
  // The replacement lasts for this test only, as places_ restores the saved table when it is
  // destroyed.
  GetMasterLayerPlaces().copyAirspace = [] { return static_cast<ROroLayer*>(nullptr); };
  Hint(55);
  const auto sites = ShownSites();
  ASSERT_EQ(sites.size(), 1u);
  // Only the text after the first space is compared; without a space, npos + 1 wraps to 0 and the
  // whole string is.
  EXPECT_EQ(sites[0].substr(sites[0].find(' ') + 1), "MstrBmp:Makelyrs:E001B");
  EXPECT_TRUE(Log().Starting("copy").empty());
  // Four deletions show that the other four places were still asked for their layers despite the
  // null one.
  EXPECT_EQ(DeletedLayers(), 4) << "the layers made are freed";
  EXPECT_EQ(CopiedSize(), FPoint(2030, ProportionalHeight())) << "the background alone";
}

TEST_F(MasterClipboard, CreateIsSilentlyFalseForAnUnusableTransform) {
  FMasterBitmap bitmap;
  EXPECT_FALSE(bitmap.Create(nullptr, FScale(1.0)));
  const FGridRect grid(FGridPoint(0, 1000), FGridPoint(1000, 0));
  for (const FRect& pixels : {FRect(0, 0, 100, 100), FRect(-147483648, 0, 100, 100), FRect(0, 0, 100, 147483648)}) {
    const ROroTransform transform(grid, pixels, &chart_, 0.0);
    // True for the first rectangle alone: the second fails on its left edge, the third on its
    // bottom.
    const BOOL inside = pixels.left == 0 && pixels.bottom == 100;
    EXPECT_EQ(bitmap.Create(&transform, FScale(1.0)), inside) << pixels.left << " " << pixels.bottom;
  }
  // The temporary transform lives until the end of the full expression, so the raw pointer is
  // valid throughout the call.
  EXPECT_FALSE(bitmap.Create(std::make_unique<ROroTransform>().get(), FScale(1.0))) << "no metres per pixel";

  // Exact: the bitmap is the size asked, the rectangle widened to its proportions.
  FMasterBitmap exact;
  ASSERT_TRUE(exact.CreateForRect(FPoint(300, 100), grid, FScale(1.0), TRUE));
  EXPECT_EQ(exact.GetSize(), FPoint(300, 100));
  // The grid's 1000 m height over 100 pixels is 10 m per pixel, so 300 pixels span 3000 m; the
  // tolerance is one pixel.
  EXPECT_NEAR(exact.GetTransform()->GetGridRect().Width(), 3000, 10);
  EXPECT_TRUE(ShownSites().empty());
  // The failed calls after the successful one neither added layers nor removed them.
  EXPECT_EQ(bitmap.GetLayers().GetCount(), 5) << "made once, for the one bitmap created";
}

}  // namespace master_clipboard_test
