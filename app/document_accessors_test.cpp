// What the rest of the program asks of the current document: colours by id, the chart
// answers without a chart, the update-hint filter and distances scaled by a projection.
#include <gtest/gtest.h>

#include "app/oro_application.h"
#include "app/projection_scale.h"
#include "app/skorvelan_doc.h"
#include "app/update_hint_filter.h"
#include "charts/chart.h"
#include "foundation/colour.h"
#include "foundation/test_block_files.h"
#include "geo/geo_point.h"
#include "graphics/test_application.h"
#include "messages/trace.h"
#include "platform/testing/main_window_stand_in.h"
#include "tasks/task.h"
#include "tasks_ui/active_task.h"

namespace {

using platform::testing::MainWindowStandIn;
using platform::testing::MdiChildStandIn;

class ChartInProjection : public FChart {
 public:
  // Sets the inherited projection id directly, so the test needs no chart definition to get a
  // chart with a given projection.
  explicit ChartInProjection(WORD projection) : FChart("South") { projectionId_ = projection; }
};

TEST(DocumentColours, AnIdNeverStoredHasNoColourAndIdZeroIsBlack) {
  FSkorvelanDoc document;
  document.SetColour(9346, RGB(200, 10, 20));
  // Id 9348 is stored as black and 9349 is left out, so a stored black and a missing colour can be
  // told apart by their alpha, 255 against 0.
  document.SetColour(9348, RGB(0, 0, 0));
  const FColour stored = document.LookupColour(9346);
  EXPECT_EQ(stored.GetRGB(), RGB(200, 10, 20));
  EXPECT_EQ(stored.GetAlpha(), 255);
  EXPECT_EQ(document.LookupColour(9348).GetRGB(), RGB(0, 0, 0)) << "a stored black is a colour";
  EXPECT_EQ(document.LookupColour(9348).GetAlpha(), 255);
  const FColour never = document.LookupColour(9349);
  EXPECT_TRUE(never.IsNone());
  EXPECT_EQ(never.GetAlpha(), 0);
  // Id 0 was not stored either, yet it gives opaque black instead of no colour.
  const FColour zero = document.LookupColour(0);
  EXPECT_EQ(zero.GetRGB(), RGB(0, 0, 0));
  EXPECT_EQ(zero.GetAlpha(), 255);
}

TEST(DocumentCharts, WithoutAChartTheBackdropIsTopoAndTheProjectionOne) {
  FSkorvelanDoc document;
  EXPECT_EQ(document.GetCurrentChart(), nullptr);
  EXPECT_EQ(document.GetChartProfileMap(), nullptr);
  EXPECT_EQ(document.GetProjectionId(), 1);
  // Selecting a mode succeeds without a chart, but all three modes are then answered as topo,
  // whichever value the argument has.
  for (LONG mode : {kBackdropAuto, kBackdropPhoto, kBackdropTopo}) {
    ASSERT_TRUE(document.SelectBackdropMode(mode));
    EXPECT_EQ(document.GetBackdropMode(TRUE), kBackdropTopo);
    EXPECT_EQ(document.GetBackdropMode(FALSE), kBackdropTopo);
    EXPECT_TRUE(document.IsBackdropMode(kBackdropTopo, FALSE));
  }
  // Projection 0 differs from the fallback 1, so the answer must come from the chart, and 0 must
  // not be taken for a missing id.
  ChartInProjection chart(0);
  document.SetCurrentChart(&chart);
  EXPECT_EQ(document.GetProjectionId(), 0);
}

TEST(DocumentTask, FlightsAndAnalysesFindTheActiveDocumentsCurrentTask) {
  FApplication app("Skorvelan");
  EXPECT_EQ(GetCurrentTask(), nullptr);
  FSkorvelanDoc document;
  app.SetDefaultDocument(&document);
  EXPECT_EQ(GetCurrentTask(), document.GetCurrentTask()) << "an empty task from the start";
  auto* task = new FTask(0, 1);
  document.SetCurrentTask(task, nullptr);
  EXPECT_EQ(GetCurrentTask(), task);
  // The document was declared after the application and is destroyed first, so the application
  // must let go of it before the test ends.
  app.SetDefaultDocument(nullptr);
  EXPECT_EQ(GetCurrentTask(), nullptr);
}

TEST(UpdateHintFilter, NeedsAMainWindowAndADocumentAndHonoursTheTracesExclusions) {
  StartedApplication started;
  FSkorvelanDoc document;
  EXPECT_FALSE(IsUpdateHintActive(6)) << "no main window";
  MainWindowStandIn main(&started.app);
  EXPECT_FALSE(IsUpdateHintActive(6)) << "no current document";
  MdiChildStandIn child(&document);
  main.SetActiveChild(&child);
  EXPECT_TRUE(IsUpdateHintActive(6));
  EXPECT_FALSE(IsUpdateHintActive(0)) << "the library start excludes hint 0";
  // 0x10031 and 0x20031 both have 0x31 in their low 16 bits, so one added code excludes both
  // hints, while 0x32 stays active.
  started.app.GetTrace()->AddCode(0x10031);
  EXPECT_FALSE(IsUpdateHintActive(0x31)) << "by the low 16 bits";
  EXPECT_FALSE(IsUpdateHintActive(0x20031));
  EXPECT_TRUE(IsUpdateHintActive(0x32));
  // The child is destroyed before the main window, which must not keep a pointer to it.
  main.SetActiveChild(nullptr);
}

TEST(UpdateHintFilter, WithoutATraceEveryHintIsActive) {
  FApplication app("Skorvelan");
  FSkorvelanDoc document;
  app.SetDefaultDocument(&document);
  MainWindowStandIn main(&app);
  // Hint 0 is the one a started application excludes; here no trace exists to exclude it.
  ASSERT_EQ(app.GetTrace(), nullptr);
  EXPECT_TRUE(IsUpdateHintActive(0));
  app.SetDefaultDocument(nullptr);
}

TEST(ProjectionScale, OnlyAKnownProjectionOtherThanOneScales) {
  const FGeoPoint point(60.0, 0.0);
  EXPECT_EQ(ScaleByProjection(point, 1000, 2), 1000) << "no application";
  ROroApplication app("Skorvelan");
  ASSERT_TRUE(app.BuildProjections());
  EXPECT_EQ(ScaleByProjection(point, 1000, 1), 1000);
  // An id that no projection has leaves the distance as it was.
  EXPECT_EQ(ScaleByProjection(point, 1000, 77), 1000);
  // Mercator stretches distances by 1 / cos(latitude): cos 60 degrees is 0.5, so 1000 becomes
  // 2000.
  EXPECT_NEAR(ScaleByProjection(point, 1000, 2), 2000, 1e-6) << "Mercator at 60 degrees";
  EXPECT_NEAR(ScaleByProjection(point, 1000, 0x10002), 2000, 1e-6) << "the id's low 16 bits";
}

}  // namespace
