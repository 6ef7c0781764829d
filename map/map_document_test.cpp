// The map document: layer table and active layer, titles, backdrop modes and colours,
// coordinates through the chart, and the tables a new document builds.
#include "map/map_document.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "app/oro_application.h"
#include "charts/chart.h"
#include "foundation/flags_item.h"
#include "foundation/profile_map.h"
#include "foundation/string_option.h"
#include "geo/geo_rect.h"
#include "graphics/graphics_test_support.h"
#include "graphics/silhouette_set.h"
#include "map/backdrop_mode.h"
#include "map/dynamic_layers.h"
#include "map/oro_window.h"
#include "messages/private_messages.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/recording_dc.h"
#include "platform/mfc/framework_ids.h"
#include "platform/testing/beep_record.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/temporary_folder.h"
#include "platform/win/message_box.h"
#include "platform/win/painting.h"
#include "platform/win/system_metrics.h"

namespace {

using graphics_testing::ShownSites;

// The flight document as far as the map document asks it: its layers, its chart and the
// chart's photo threshold.
class FlightDocument : public ROroDocument {
 public:
  // The layer table is filled here from a temporary FSkvlDynamicLayers, so FindLayer,
  // IsLayerHidden and the active-layer calls work in tests that never call OnNewDocument.
  FlightDocument() {
    FSkvlDynamicLayers layers;
    layerFlags_.TakeOver(layers);
  }
  // Null until a test sets it, which is the state that the "no chart" expectations rely on.
  const FChart* GetCurrentChart() const override { return chart; }
  double GetPhotoThreshold(const FChart&) const override { return threshold; }
  // Records the notification instead of reaching any view. The object argument is kept as a plain
  // number because the map document passes flags and layer ids through it; it must not be
  // dereferenced here.
  void UpdateAllViews(CView*, LPARAM hint, CObject* object) override {
    hints.push_back(hint);
    hintObjects.push_back(reinterpret_cast<LPARAM>(object));
  }
  // Not owned: tests point it at a chart on their own stack.
  const FChart* chart = nullptr;
  double threshold = 0;
  // Grows in step with hintObjects, one entry in each per notification, so equal indices belong to
  // the same call.
  std::vector<LPARAM> hints;
  std::vector<LPARAM> hintObjects;
};

// GDI+ for the shapes, for the length of a test.
struct GdiPlusStarted {
  // Pairs the start with a shutdown in the destructor, so GDI+ is also stopped when a failed
  // ASSERT leaves the test early.
  explicit GdiPlusStarted(FApplication& started) : app(started) { app.StartGdiPlus(); }
  ~GdiPlusStarted() { app.ShutdownGdiPlus(); }
  FApplication& app;
};

// Gives a test chart a projection by writing the inherited projectionId_ from a derived
// constructor.
class ChartOfProjection : public FChart {
 public:
  ChartOfProjection(const CString& name, WORD projection) : FChart(name) { projectionId_ = projection; }
};

class MapDocument : public ::testing::Test {
 protected:
  // The modal script and the beep record outlive a single test, so both are cleared first; the
  // empty profile then makes options start out missing.
  MapDocument() {
    platform::testing::ResetModalScript();
    platform::testing::ResetBeepRecord();
    UseProfile("");
  }
  // Replaces the whole profile: the file is truncated, loaded into a new FProfileMap and handed to
  // the application, so keys from an earlier call are gone. Hidden flags already held by the
  // layers do not follow until LoadLayerVisibility runs. A failed ASSERT here returns from this
  // helper only, and the calling test carries on.
  void UseProfile(const std::string& text) {
    std::ofstream(dir_.File("profile.ini"), std::ios::binary | std::ios::trunc) << text;
    auto profile = std::make_shared<FProfileMap>();
    ASSERT_TRUE(profile->Load(dir_.File("profile.ini").c_str(), FALSE));
    app_.SetProfile(profile);
  }
  // Reads the option straight from the profile, past the document's own interpretation. The
  // fallback is no layer's name, so a missing key cannot pass for a stored layer.
  static CString Stored(const char* key) { return FStringOption("MAP LAYERS", key, "<none>").GetValue(); }

  // Members are destroyed in reverse order, so the document goes before the application, and the
  // application before the folder that holds its profile file.
  platform::testing::TemporaryFolder dir_;
  ROroApplication app_{"Skorvelan"};
  FlightDocument document_;
};

TEST_F(MapDocument, TheActiveLayerIsReadByExactNameAndComparedWithoutCase) {
  EXPECT_EQ(document_.GetActiveLayer(), kLayerWaypoints);
  EXPECT_EQ(Stored("Active"), "Waypoints") << "a missing option stores the default";
  UseProfile("[MAP LAYERS]\nActive=\n");
  EXPECT_EQ(document_.GetActiveLayer(), kLayerWaypoints);
  EXPECT_EQ(Stored("Active"), "Waypoints") << "an empty option likewise";

  // Here the two queries disagree on purpose: "task" is not exactly "Task", so GetActiveLayer
  // falls back to Waypoints, while IsActiveLayer ignores case and answers for Task. The unmatched
  // name is left in the profile, unlike a missing or empty one.
  UseProfile("[MAP LAYERS]\nActive=task\n");
  EXPECT_EQ(document_.GetActiveLayer(), kLayerWaypoints);
  EXPECT_EQ(Stored("Active"), "task") << "nothing stored";
  EXPECT_TRUE(document_.IsActiveLayer(kLayerTask));
  EXPECT_FALSE(document_.IsActiveLayer(kLayerWaypoints));

  // The profile trims its values, so a name with a trailing blank reads as one no layer has.
  ASSERT_TRUE(FStringOption("MAP LAYERS", "Active", "").SetValue("Tas"));
  // The fallback is only GetActiveLayer's answer. IsActiveLayer compares against the stored text,
  // so with "Tas" even Waypoints is not active.
  EXPECT_EQ(document_.GetActiveLayer(), kLayerWaypoints);
  EXPECT_FALSE(document_.IsActiveLayer(kLayerTask));
  EXPECT_FALSE(document_.IsActiveLayer(kLayerWaypoints));
  EXPECT_FALSE(document_.IsActiveLayer(4242));

  // Both ids are refused and leave the stored name as it was, yet the two calls together show a
  // single message.
  document_.SetActiveLayer(-1);
  EXPECT_EQ(Stored("Active"), "Tas");
  document_.SetActiveLayer(4242);
  EXPECT_EQ(Stored("Active"), "Tas");
  EXPECT_EQ(ShownSites(), std::vector<std::string>{"E0501 MapDoc:SetActLyr:E001"});
  // The tool bar's active-layer box is drawn again when a layer is stored, not when refused.
  platform::testing::MainWindowStandIn frame;
  // The document finds the tool bar as the main window's child with this id. The window is
  // validated right after creation, so that a later update region can come only from the document.
  platform::testing::RecordingWindow toolBar(frame.GetSafeHwnd(), AFX_IDW_TOOLBAR, WS_CHILD | WS_VISIBLE);
  ::ValidateRect(toolBar.hwnd(), nullptr);
  document_.SetActiveLayer(4242);
  EXPECT_FALSE(::GetUpdateRect(toolBar.hwnd(), nullptr, FALSE));
  document_.SetActiveLayer(kLayerFlight);
  EXPECT_EQ(document_.GetActiveLayer(), kLayerFlight);
  EXPECT_TRUE(::GetUpdateRect(toolBar.hwnd(), nullptr, FALSE));
}

TEST_F(MapDocument, LayerVisibilityComesFromTheProfile) {
  // Thermals starts hidden: its missing key shows it.
  UseProfile("[MAP LAYERS]\nAirspace=0\nTask=7\n");
  // The return value is the first layer in table order whose hidden state changed. Airspace=0
  // hides Airspace and the missing Thermals key shows Thermals, and the earlier of the two is
  // reported. Task=7 shows that a nonzero value other than 1 also means visible.
  EXPECT_EQ(document_.LoadLayerVisibility(), kLayerAirspace);
  EXPECT_TRUE(document_.IsLayerHidden(kLayerAirspace));
  EXPECT_FALSE(document_.IsLayerHidden(1095));
  EXPECT_FALSE(document_.IsLayerHidden(kLayerTask));
  // A second load of the same profile finds each flag already as wanted, which gives -1, not the
  // last result.
  EXPECT_EQ(document_.LoadLayerVisibility(), -1) << "nothing changed";
  UseProfile("[MAP LAYERS]\nFlight=0\n");
  // The new text has no Airspace key, so that layer is shown again by default while Flight is
  // hidden. Two layers change and the first is returned.
  EXPECT_EQ(document_.LoadLayerVisibility(), kLayerAirspace) << "shown again, before Flight in the table";
  EXPECT_TRUE(document_.IsLayerHidden(kLayerFlight));

  const FItemList printable = document_.GetLayersWithFlags(ROroDocument::kLayerPrintable);
  EXPECT_FALSE(printable.ContainsId(1095));
  EXPECT_EQ(printable.GetCount(), 5);
}

TEST_F(MapDocument, ResettingItemFlagsShowsLayersAndTellsTheViewsOnce) {
  // The unknown id 4242 rides along throughout: it is passed over and does not stop the ids on
  // either side of it.
  FIntegerList ids = FIntegerList::FromValues(kLayerTask, 4242, kLayerFlight);
  // The second argument asks for a notification if a hidden layer was shown; here none was, so
  // nothing is sent.
  document_.ResetItemFlags(ids, TRUE, FALSE);
  EXPECT_TRUE(document_.hints.empty()) << "no hidden layer among the ids";
  document_.FindLayer(kLayerTask)->SetFlags(ROroDocument::kLayerHidden);
  document_.FindLayer(kLayerFlight)->SetFlags(ROroDocument::kLayerHidden);
  document_.ResetItemFlags(ids, FALSE, FALSE);
  EXPECT_FALSE(document_.IsLayerHidden(kLayerTask));
  EXPECT_EQ(document_.FindLayer(kLayerTask)->GetFlags(), ROroDocument::kLayerPrintable) << "only the hidden flag goes";
  EXPECT_FALSE(document_.IsLayerHidden(kLayerFlight));
  EXPECT_TRUE(document_.hints.empty()) << "not asked to notify";
  document_.FindLayer(kLayerTask)->SetFlags(ROroDocument::kLayerHidden);
  // Only Task is hidden at this point, yet the hint object is 0: it depends on how many ids were
  // passed, not on how many layers changed.
  document_.ResetItemFlags(ids, TRUE, FALSE);
  // The third argument notifies even though the list is empty and nothing could change.
  document_.ResetItemFlags(FIntegerList(), FALSE, TRUE);
  EXPECT_EQ(document_.hints, (std::vector<LPARAM>{15, 15}));
  EXPECT_EQ(document_.hintObjects, (std::vector<LPARAM>{0, 0})) << "several layers or none: the whole map";
  // Task is already visible, so this hint too is owed to the third argument; with a single id in
  // the list, that id becomes the hint object.
  document_.ResetItemFlags(FIntegerList::FromValues(kLayerTask), TRUE, TRUE);
  EXPECT_EQ(document_.hintObjects.back(), kLayerTask) << "one layer: the map redraws from it up";
}

TEST_F(MapDocument, FontsAreFoundByName) {
  EXPECT_EQ(document_.FindFont("Arial 8"), nullptr);
  // The list hands back the item it added, which lets the next line check for that very object and
  // not merely an equal name.
  FItem* font = document_.GetMapFonts().Add(3, "Arial 8");
  EXPECT_EQ(document_.FindFont("Arial 8"), font);
  EXPECT_EQ(document_.FindFont("Arial 9"), nullptr);
}

TEST_F(MapDocument, SteppingSkipsHiddenAndNeverActiveLayers) {
  // Candidates: Airspace, Waypoints, Task (Backdrop, Thermals and Flight hidden; Events never).
  UseProfile("[MAP LAYERS]\nBackdrop=0\nThermals=0\nFlight=0\nActive=Backdrop\n");
  // Stepping goes by the layers' hidden flags, and a new profile alone does not alter them, so
  // each profile change in this test is followed by a load.
  document_.LoadLayerVisibility();
  // The active layer is not among the candidates, and the result is as if it stood at index 0: of
  // Airspace, Waypoints, Task, one step forward gives index 1, Waypoints. By the same count, one
  // step back wraps from 0 to 2, Task.
  document_.StepActiveLayer(TRUE);
  EXPECT_EQ(Stored("Active"), "Waypoints") << "from a hidden layer, the second candidate";
  document_.StepActiveLayer(TRUE);
  document_.StepActiveLayer(TRUE);
  EXPECT_EQ(Stored("Active"), "Airspace") << "wrapped round, Events passed by";
  ASSERT_TRUE(FStringOption("MAP LAYERS", "Active", "").SetValue("Backdrop"));
  document_.StepActiveLayer(FALSE);
  EXPECT_EQ(Stored("Active"), "Task") << "backward from a hidden layer, the last";
  EXPECT_TRUE(platform::testing::RecordedBeeps().empty());

  // Waypoints is the only candidate left and already active, so the step leaves the option alone
  // and beeps.
  UseProfile("[MAP LAYERS]\nBackdrop=0\nAirspace=0\nThermals=0\nTask=0\nFlight=0\nActive=Waypoints\n");
  document_.LoadLayerVisibility();
  document_.StepActiveLayer(TRUE);
  EXPECT_EQ(Stored("Active"), "Waypoints");
  EXPECT_EQ(platform::testing::RecordedBeeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
  UseProfile("[MAP LAYERS]\nBackdrop=0\nAirspace=0\nWaypoints=0\nThermals=0\nTask=0\nFlight=0\n");
  // Beeps add up within a test, so the count of 2 is the one from the single candidate plus one
  // for this empty list.
  document_.LoadLayerVisibility();
  document_.StepActiveLayer(FALSE);
  EXPECT_EQ(platform::testing::RecordedBeeps().size(), 2u) << "no candidate at all";
}

TEST_F(MapDocument, TitlesRankTheContent) {
  platform::testing::MainWindowStandIn frame;
  // Reads the caption from the window itself, since the document writes its title to the main
  // window.
  auto title = [&frame] {
    char text[200] = {};
    ::GetWindowText(frame.GetSafeHwnd(), text, sizeof text);
    return std::string(text);
  };
  // Kinds rank upward: 1 for a waypoint file, 2 for a task, 3 for a flight. A title of lower rank
  // than the present one is ignored.
  document_.SetTitle(1, "south.cup");
  EXPECT_EQ(title(), "Skorvelan - south.cup");
  document_.SetTitle(2, "Triangle");
  EXPECT_EQ(document_.GetTitleKind(), 2);
  document_.SetTitle(1, "north.cup");
  EXPECT_EQ(title(), "Skorvelan - Triangle") << "a waypoint file does not replace a task";
  // ClearTitle acts only when its argument is the present kind. Clearing 3 while the kind is 2
  // changes nothing; clearing 2 empties the text and drops the kind to 1, not to 0.
  document_.ClearTitle(3);
  EXPECT_EQ(document_.GetTitleKind(), 2);
  document_.ClearTitle(2);
  EXPECT_EQ(document_.GetTitleKind(), 1);
  EXPECT_EQ(document_.GetTitleText(), "");
  // With the kind at 1, another title of kind 1 is refused, so the caption keeps its empty text
  // until ResetTitle.
  document_.SetTitle(1, "north.cup");
  EXPECT_EQ(document_.GetTitleKind(), 1) << "still refused until reset";
  EXPECT_EQ(title(), "Skorvelan - ");
  document_.ResetTitle();
  document_.SetTitle(1, "north.cup");
  EXPECT_EQ(title(), "Skorvelan - north.cup");

  FChart chart("GB & Ireland");
  document_.chart = &chart;
  // With a chart the caption takes another form: the chart name stands in brackets between double
  // spaces and the dash is gone. The ampersand must come through single and unescaped.
  document_.SetTitle(3, "flight.igc");
  EXPECT_EQ(title(), "Skorvelan  [GB & Ireland]  flight.igc");
  document_.chart = nullptr;
  // Changing the chart does not touch the caption by itself; the refresh rebuilds it from the
  // title text the document has kept.
  document_.RefreshTitle();
  EXPECT_EQ(title(), "Skorvelan - flight.igc");
}

TEST_F(MapDocument, MapExtentsRaiseTheTitleKindAndTellTheViews) {
  const FGridRect extent(FDecPoint(0, 100), FDecPoint(100, 0));
  // ShowExtent keeps the extent for the views to fetch and sends hint 3; SetMapExtent sends hint 6
  // and raises the title kind from 0 to 1.
  document_.ShowExtent(extent, 1);
  EXPECT_TRUE(document_.GetExtentToShow().HasBothEnds());
  EXPECT_EQ(document_.hintObjects.back(), 1) << "the flag rides as the hint object";
  document_.SetMapExtent(extent, 32.5);
  EXPECT_EQ(document_.GetTitleKind(), 1);
  EXPECT_EQ(document_.GetMapScale(), 32.5);
  // An undefined extent takes the kind back to 0 and sends no hint, so the three calls so far
  // leave two hints.
  document_.SetMapExtent(FGridRect(), 8);
  EXPECT_EQ(document_.GetTitleKind(), 0);
  EXPECT_EQ(document_.hints, (std::vector<LPARAM>{3, 6})) << "no hint for an undefined extent";

  // A task or flight title stays when the map moves; the tool bar repaints on every change.
  platform::testing::MainWindowStandIn frame;
  platform::testing::RecordingWindow toolBar(frame.GetSafeHwnd(), AFX_IDW_TOOLBAR, WS_CHILD | WS_VISIBLE);
  document_.SetTitleKind(3);
  document_.SetMapExtent(extent, 8);
  EXPECT_EQ(document_.GetTitleKind(), 3);
  EXPECT_TRUE(::GetUpdateRect(toolBar.hwnd(), nullptr, FALSE));
}

TEST_F(MapDocument, TheBackdropModeNeedsAChartWithPhotosAndResolvesAutoByScale) {
  EXPECT_EQ(document_.GetBackdropMode(FALSE), kBackdropTopo) << "no chart";
  FChart chart("South");
  document_.chart = &chart;
  // Selecting succeeds although photos cannot be shown: the choice is kept apart from the mode in
  // force. Once the chart's id has bit 0 set, the same choice yields photo without being selected
  // again.
  EXPECT_TRUE(document_.SelectBackdropMode(kBackdropPhoto));
  EXPECT_EQ(document_.GetBackdropMode(TRUE), kBackdropTopo) << "id bit 0 clear: no photo tiles";
  chart.SetId(1);
  EXPECT_EQ(document_.GetBackdropMode(TRUE), kBackdropPhoto);
  EXPECT_TRUE(document_.IsBackdropMode(kBackdropPhoto, TRUE));
  EXPECT_FALSE(document_.SelectBackdropMode(5));
  EXPECT_EQ(document_.GetBackdropMode(FALSE), kBackdropPhoto) << "the mark stays where it was";
  // The modes form a ring of auto, photo and topo. From photo, next gives topo and then wraps to
  // auto; previous from auto wraps back to topo.
  document_.NextBackdropMode();
  EXPECT_EQ(document_.GetBackdropMode(FALSE), kBackdropTopo);
  document_.NextBackdropMode();
  EXPECT_EQ(document_.GetBackdropMode(FALSE), kBackdropAuto) << "wraps forward";
  document_.PreviousBackdropMode();
  EXPECT_EQ(document_.GetBackdropMode(FALSE), kBackdropTopo) << "wraps back";
  EXPECT_TRUE(document_.SelectBackdropMode(kBackdropAuto));
  // FALSE returns the selected mode as it is, auto included; TRUE resolves auto to photo or topo
  // by the main map's scale.
  EXPECT_EQ(document_.GetBackdropMode(FALSE), kBackdropAuto);
  EXPECT_EQ(document_.GetBackdropMode(TRUE), kBackdropTopo) << "no main window";

  platform::testing::MainWindowStandIn frame;
  EXPECT_EQ(document_.GetBackdropMode(TRUE), kBackdropTopo) << "no master view";
  EXPECT_EQ(document_.GetMainMapWindow(), nullptr);
  // Declared before the view whose handler hands out its address, so the window object outlives
  // the handler.
  ROroWindow map;
  platform::testing::RecordingWindow view(frame.GetSafeHwnd(), 0, WS_CHILD);
  platform::testing::RecordingWindow other(frame.GetSafeHwnd(), 0, WS_CHILD);
  // The search takes two messages: a child that answers 2210 is taken as the master view and is
  // then asked for its map window, whose pointer travels back as the result. The second child has
  // no such handler and must not be chosen.
  view.SetHandler([&map](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
    if (message == WM_QUERY_CHILD_KIND) return 2210;
    if (message == WM_GET_MAP_WINDOW) return reinterpret_cast<LRESULT>(&map);
    return 0;
  });
  document_.threshold = 16;  // a 100 km tile
  EXPECT_EQ(document_.GetMainMapWindow(), &map);
  EXPECT_EQ(document_.GetBackdropMode(TRUE), kBackdropPhoto) << "a window without transform: 0 m/px";
  // Two pairs of messages for two calls: the window is searched for afresh each time, not
  // remembered.
  EXPECT_EQ(view.Numbers(WM_QUERY_CHILD_KIND, WM_GET_MAP_WINDOW),
            (std::vector<UINT>{WM_QUERY_CHILD_KIND, WM_GET_MAP_WINDOW, WM_QUERY_CHILD_KIND, WM_GET_MAP_WINDOW}));
  // The bound is inclusive: at threshold 16 a scale of 16 still gives photo, and 16.03125 gives
  // topo. The step of 1/32 is exact in binary, so rounding cannot blur the comparison.
  ROroTransform transform;
  transform.SetScale(16);
  map.SetMapTransform(transform);
  EXPECT_EQ(document_.GetBackdropMode(TRUE), kBackdropPhoto) << "at the threshold";
  transform.SetScale(16.03125);
  map.SetMapTransform(transform);
  EXPECT_EQ(document_.GetBackdropMode(TRUE), kBackdropTopo);

  // A drawing thread finds no main map window, and asks this thread nothing: it may hold a
  // layer's lock that this thread waits for.
  transform.SetScale(16);
  // Back to a scale that gives photo on this thread, so that topo on the drawing thread can only
  // mean that it found no window.
  map.SetMapTransform(transform);
  const std::size_t asked = view.Numbers(WM_QUERY_CHILD_KIND, WM_GET_MAP_WINDOW).size();
  // Starts out non-null, so a null afterwards proves that the thread wrote the answer.
  ROroWindow* found = &map;
  LONG mode = 0;
  std::thread drawing([&] {
    found = document_.GetMainMapWindow();
    mode = document_.GetBackdropMode(TRUE);
  });
  // This thread handles no messages while it waits, so a message sent to one of its windows from
  // the drawing thread would block both for good. Only after the join may found and mode be read.
  drawing.join();
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(mode, kBackdropTopo);
  EXPECT_EQ(view.Numbers(WM_QUERY_CHILD_KIND, WM_GET_MAP_WINDOW).size(), asked);
  EXPECT_EQ(document_.GetBackdropMode(TRUE), kBackdropPhoto) << "this thread still finds it";
}

TEST_F(MapDocument, CoordinatesNeedTheChartAndAProjection) {
  // The projections must be built before any conversion that is meant to succeed. The first group
  // of checks then fails for want of a chart alone.
  ASSERT_TRUE(app_.BuildProjections());
  const FGeoPoint undefined = document_.GridToGeo(FGridPoint(500000, 200000), 1);
  EXPECT_EQ(undefined.GetLongitude(), -2147483647.0);
  EXPECT_EQ(undefined.GetLatitude(), -2147483647.0);
  EXPECT_TRUE(document_.GridToGeo(FGridPoint(500000, 200000), 0).IsUndefined()) << "no chart, any id";
  EXPECT_TRUE(document_.GeoToGrid(FGeoPoint(52.0, -1.0)).IsUndefined());
  // The undefined result carries over to rectangles: without a chart neither corner converts, so
  // the rectangle lacks its ends.
  EXPECT_FALSE(document_.GeoRectToGrid(FGeoRect(FGeoPoint(53, -2), FGeoPoint(52, -1))).HasBothEnds());

  ChartOfProjection chart("South", 0);
  document_.chart = &chart;
  EXPECT_TRUE(document_.GridToGeo(FGridPoint(500000, 200000), 77).IsUndefined()) << "unknown id";
  // A round trip is checked instead of grid figures, so the test does not depend on the
  // projection's constants. The tolerance of 1e-6 degrees is about 0.1 m of latitude.
  const FGridPoint grid = document_.GeoToGrid(FGeoPoint(52.0, -1.0));
  ASSERT_TRUE(grid.IsDefined());
  const FGeoPoint back = document_.GridToGeo(grid, 1);
  EXPECT_NEAR(back.GetLatitude(), 52.0, 1e-6);
  EXPECT_NEAR(document_.GridToGeo(grid, 0).GetLongitude(), -1.0, 1e-6) << "the id looked up as given";
}

TEST_F(MapDocument, SchemeColoursReadTheSchemesColumn) {
  // The colour table is still empty, so these answers are built in: briefing has its own
  // background, and any other scheme, known or not, gets the dark one.
  EXPECT_EQ(document_.GetSchemeColour("briefing", "background"), RGB(238, 234, 209));
  EXPECT_EQ(document_.GetSchemeColour("track", "background"), RGB(40, 45, 65));
  EXPECT_EQ(document_.GetSchemeColour("nowhere", "background"), RGB(40, 45, 65));
  FDefinitionSet& colours = document_.GetBackdropColours();
  FStringList columns;
  // Titles name the comma-separated fields of each definition, field 0 being the colour's own
  // name. Briefing is field 2, and commas inside brackets do not split, so for sea that field is
  // (40,50,60).
  for (const char* title : {"colour", "track", "briefing"}) columns.AddTail(title);
  colours.SetColumns(columns);
  colours.AddDefinition(1, "sea,(10,20,30),(40,50,60)", "sea");
  colours.AddDefinition(2, "land,(1,2,3)", "land");
  EXPECT_EQ(document_.GetSchemeColour("briefing", "sea"), RGB(40, 50, 60));
  EXPECT_EQ(document_.GetSchemeColour("track", "sea"), RGB(10, 20, 30));
  EXPECT_EQ(document_.GetSchemeColour("colour", "sea"), RGB(10, 20, 30)) << "column 0 reads column 1";
  EXPECT_EQ(document_.GetSchemeColour("Briefing", "sea"), RGB(10, 20, 30)) << "unknown scheme";
  // The land row ends after field 1, so briefing finds nothing there. The -1 cannot be mistaken
  // for a colour, because RGB leaves the top byte zero.
  EXPECT_EQ(document_.GetSchemeColour("briefing", "land"), static_cast<COLORREF>(-1)) << "empty field";
  EXPECT_EQ(document_.GetSchemeColour("track", "lake"), static_cast<COLORREF>(-1)) << "missing name";

  // Field 5 of a sublayer definition lists colour names, and the last argument picks one. Index 1
  // of (land,sea) is sea, which the briefing column turns into (40,50,60); index 0 is land,
  // (1,2,3) under track; index 2 is past the end and gives -1.
  document_.GetSublayerDefinitions().AddDefinition(0x65003C, "admin - coast,a,b,c,d,(land,sea)", "admin - coast");
  EXPECT_EQ(document_.GetBackdropColour("briefing", 0x65003C, 1), RGB(40, 50, 60));
  EXPECT_EQ(document_.GetBackdropColour("track", 0x65003C, 0), RGB(1, 2, 3));
  EXPECT_EQ(document_.GetBackdropColour("track", 0x65003C, 2), static_cast<COLORREF>(-1));
}

TEST_F(MapDocument, ANewDocumentBuildsItsTables) {
  // Must come before OnNewDocument, which builds the shapes and needs GDI+ running for them.
  GdiPlusStarted started(app_);
  ASSERT_TRUE(document_.OnNewDocument());
  EXPECT_EQ(document_.GetFontScales().GetCount(), 9);
  EXPECT_EQ(document_.GetMapScales().GetScaleAt(8).GetValue(), 2048.0);
  EXPECT_EQ(document_.GetMapScales().FindScaleIndex(FScale(30.0)), 2);
  EXPECT_EQ(document_.GetLabelHeights().GetValueAt(0), 30);
  EXPECT_EQ(document_.GetLabelHeights().GetValueAt(8), 0);
  EXPECT_EQ(document_.GetSymbolSizes().GetValueAt(0), 45);
  EXPECT_EQ(document_.GetSymbolSizes().GetValueAt(8), 9);
  EXPECT_FALSE(document_.GetCommandNames().IsEmpty());

  // The seventeen shapes, in the table's order.
  std::vector<LONG> ids;
  const FObjectList& shapes = document_.GetMapShapes();
  // The order is that of the table and not of the ids: 200 stands before 21. The cast is
  // unchecked, so each entry of this list has to be an FItem.
  for (int i = 0; i < shapes.GetCount(); ++i) ids.push_back(static_cast<FItem*>(shapes.GetAtOrNull(i))->GetId());
  EXPECT_EQ(ids, (std::vector<LONG>{1, 2, 3, 10, 11, 200, 21, 22, 100, 101, 102, 103, 112, 300, 301, 403, 503}));
  EXPECT_EQ(document_.GetSilhouetteSet(10)->GetName(), "disc shape");
  EXPECT_EQ(document_.GetSilhouetteSet(10)->GetSizes().GetCount(), 32);
  EXPECT_EQ(document_.GetSymbolShape(112)->GetSizes().GetCount(), 11);
  EXPECT_EQ(document_.GetSilhouetteSet(4), nullptr);
  // The ghost cross is cut out of the soft disc, which is softened from the disc: both keep its sizes.
  EXPECT_EQ(document_.GetSilhouetteSet(503)->GetName(), "ghost cross shape");
  EXPECT_EQ(document_.GetSilhouetteSet(503)->GetSizes().GetCount(), 32);
  EXPECT_EQ(document_.GetSilhouetteSet(403)->GetSizes().GetCount(), 32);

  // Listed by table index. The loop below is bounded by kTableCount and reads this array with the
  // same index, so the two must be kept equal in length.
  const char* names[] = {"backdrop modes", "command names", "sublayer keys", "font scales", "map scales",
                         "label heights", "sublayer definitions", "import actions", "drawing models",
                         "backdrop colours", "map shapes"};
  for (int table = 0; table < ROroDocument::kTableCount; ++table) {
    EXPECT_EQ(document_.GetTableName(table), names[table]);
  }
  // The keywords are reached through their own accessor; their name is not among the numbered
  // tables above.
  EXPECT_EQ(document_.GetBackdropKeywords().GetName(), "backdrop keywords");
  EXPECT_EQ(ShownSites(), std::vector<std::string>{});
}

// The ghost cross asked for first, by two threads at once: one shape, made over the soft disc and
// the disc it needs, each in its row of the table.
TEST_F(MapDocument, AShapeIsMadeOnceWhenFirstAskedForWhicheverThreadAsks) {
  GdiPlusStarted started(app_);
  // Enough on its own to lay out the shape table; the other tables of a new document are not
  // needed here.
  document_.BuildSymbolShapes();
  FSilhouetteSet* ghost[2] = {};
  // Each thread writes its own element, and both are read only after the join, so the array needs
  // no lock.
  std::thread other([&] { ghost[1] = document_.GetSymbolShape(503); });
  ghost[0] = document_.GetSymbolShape(503);
  other.join();
  ASSERT_NE(ghost[0], nullptr);
  EXPECT_EQ(ghost[0], ghost[1]);
  EXPECT_NE(ghost[0]->GetBitmap(), nullptr);
  EXPECT_EQ(ghost[0]->GetSizes().GetCount(), 32);
  const FObjectList& shapes = document_.GetMapShapes();
  // Making the ghost cross also makes shapes 403 and 10, but they fill their existing rows: the
  // count stays at 17, and 503, 403 and 10 stand at 16, 15 and 3, as in the full table.
  ASSERT_EQ(shapes.GetCount(), 17);
  EXPECT_EQ(shapes.IndexOf(ghost[0]), 16);
  EXPECT_EQ(shapes.IndexOf(document_.GetSilhouetteSet(403)), 15);
  EXPECT_EQ(shapes.IndexOf(document_.GetSilhouetteSet(10)), 3);
  EXPECT_EQ(ShownSites(), std::vector<std::string>{});
}

// A document whose text styles cannot be made.
class StylelessDocument : public ROroDocument {
 protected:
  // Makes one step of OnNewDocument fail on demand.
  BOOL BuildTextStyles() override { return FALSE; }
};

TEST_F(MapDocument, ANewDocumentStopsWhenItsTextStylesCannotBeMade) {
  // GDI+ is not started here: the failure comes before the map scales and the shapes are built, as
  // the two empty tables show.
  StylelessDocument document;
  EXPECT_FALSE(document.OnNewDocument());
  EXPECT_TRUE(document.GetMapScales().IsEmpty());
  EXPECT_TRUE(document.GetMapShapes().IsEmpty());
}

TEST_F(MapDocument, TheTableCheckNamesEachEmptyTableInOrder) {
  // The check does not stop at the first empty table; it shows one message for each and returns
  // FALSE at the end. Its order is not that of the table numbers: sublayer definitions come before
  // sublayer keys.
  EXPECT_FALSE(document_.ValidateTables());
  std::vector<std::string> texts;
  for (const auto& box : platform::testing::ShownMessageBoxes()) texts.push_back(box.text);
  const std::vector<std::string> expected = {
      "E0051  Definition table error - table 'command names' is empty",
      "E0051  Definition table error - table 'font scales' is empty",
      "E0051  Definition table error - table 'map scales' is empty",
      "E0051  Definition table error - table 'sublayer definitions' is empty",
      "E0051  Definition table error - table 'sublayer keys' is empty",
      "E0051  Definition table error - table 'import actions' is empty",
      "E0051  Definition table error - table 'drawing models' is empty",
      "E0051  Definition table error - table 'backdrop keywords' is empty",
      "E0051  Definition table error - table 'backdrop colours' is empty",
      "E0051  Definition table error - table 'map shapes' is empty",
  };
  EXPECT_EQ(texts, expected);

  // A new document whose backdrop was not loaded: its definitions and colours are still empty.
  GdiPlusStarted started(app_);
  ASSERT_TRUE(document_.OnNewDocument());
  // Drops the ten messages of the first check, so the second one is judged by its own.
  platform::testing::ForgetShownMessageBoxes();
  EXPECT_FALSE(document_.ValidateTables());
  texts.clear();
  for (const auto& box : platform::testing::ShownMessageBoxes()) texts.push_back(box.text);
  // Index 3 is the sublayer definitions and index 8 the backdrop colours, the two tables that
  // OnNewDocument leaves empty.
  EXPECT_EQ(texts, (std::vector<std::string>{expected[3], expected[8]})) << "only the backdrop's own tables";
}

// The scale box's icons, drawn on a recording DC.
class ModeIcons : public MapDocument {
 protected:
  // The CDC is only a wrapper around the handle, which the destructor deletes. Members are
  // initialised in order of declaration, so hdc_ has to stay declared before dc_.
  ModeIcons() : hdc_(platform::gdi::CreateRecordingDC(20, 20)), dc_(CDC::FromHandle(hdc_)) {
    // White appears in none of the icons, so a pixel that is still white was not drawn on.
    dc_->FillSolidRect(0, 0, 20, 20, RGB(255, 255, 255));
    // DrawGraphic is given no document; the icons find colours and shapes through the
    // application's default one.
    app_.SetDefaultDocument(&document_);
  }
  ~ModeIcons() override {
    // Runs before the base class destroys document_, so the application does not keep a pointer to
    // a dead document.
    app_.SetDefaultDocument(nullptr);
    DeleteDC(hdc_);
  }
  HDC hdc_;
  CDC* dc_;
};

TEST_F(ModeIcons, ThePhotoIconIsATileGrid) {
  FBackdropMode(kBackdropPhoto, "photo").DrawGraphic(dc_, FRect(0, 0, 10, 10), 0);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF green = RGB(128, 144, 32);
  // Grid lines fall on every third pixel, 0, 3, 6 and 9, leaving cells two pixels wide at 1-2, 4-5
  // and 7-8. The right and bottom edges are exclusive, so pixel 10 stays white.
  for (int at : {0, 3, 6, 9}) {
    EXPECT_EQ(dc_->GetPixel(at, 1), face) << at;
    EXPECT_EQ(dc_->GetPixel(1, at), face) << at;
  }
  for (int at : {1, 2, 4, 5, 7, 8}) EXPECT_EQ(dc_->GetPixel(at, at), green) << at;
  EXPECT_EQ(dc_->GetPixel(10, 5), RGB(255, 255, 255));
  EXPECT_EQ(dc_->GetPixel(5, 10), RGB(255, 255, 255));

  // The photo icon's calls are dropped first, so an empty record proves that auto drew nothing. An
  // unknown mode draws nothing either, and the two together show one message.
  platform::gdi::ClearRecordedCalls(hdc_);
  FBackdropMode(kBackdropAuto, "auto").DrawGraphic(dc_, FRect(0, 0, 10, 10), 0);
  EXPECT_TRUE(platform::gdi::RecordedCalls(hdc_).empty());
  FBackdropMode(3, "other").DrawGraphic(dc_, FRect(0, 0, 10, 10), 0);
  EXPECT_TRUE(platform::gdi::RecordedCalls(hdc_).empty());
  EXPECT_EQ(ShownSites(), std::vector<std::string>{"E0501 BkdpMode:DrwGphc:E001"});
}

TEST_F(ModeIcons, TheTopoIconIsALandDiscOnTheSea) {
  GdiPlusStarted started(app_);
  // No column titles are set, so a scheme cannot be found by name and its colours are read from
  // field 1.
  FDefinitionSet& colours = document_.GetBackdropColours();
  colours.AddDefinition(1, "sea,(0,0,200)", "sea");
  colours.AddDefinition(2, "coast,(0,0,0)", "coast");
  colours.AddDefinition(3, "land,(0,200,0)", "land");
  FDefinitionSet& sublayers = document_.GetSublayerDefinitions();
  // The empty fields are needed: the colour names must stand in field 5, where the lookup reads
  // them. The coast's pair gives land at index 0 and coast at index 1.
  sublayers.AddDefinition(0x50014, "relief - sea,,,,,sea", "relief - sea");
  sublayers.AddDefinition(0x65003C, "admin - coast,,,,,(land,coast)", "admin - coast");
  sublayers.AddDefinition(0x640014, "relief - land 0000,,,,,land", "relief - land 0000");

  // Shape 10 is not there yet, so the icon stops after the sea fill and shows a message; the
  // centre is still sea.
  FBackdropMode(kBackdropTopo, "topo").DrawGraphic(dc_, FRect(0, 0, 20, 20), 0);
  EXPECT_EQ(dc_->GetPixel(1, 1), RGB(0, 0, 200)) << "without shape 10 the sea only";
  EXPECT_EQ(dc_->GetPixel(10, 10), RGB(0, 0, 200));
  EXPECT_EQ(ShownSites(), std::vector<std::string>{"E0501 BkdpMode:DrwTopoIcn:E001"});

  // With shape 10 available the same call goes on to draw coast and land over the sea.
  document_.BuildSymbolShapes();
  FBackdropMode(kBackdropTopo, "topo").DrawGraphic(dc_, FRect(0, 0, 20, 20), 0);
  EXPECT_EQ(dc_->GetPixel(1, 1), RGB(0, 0, 200));
  EXPECT_EQ(dc_->GetPixel(10, 10), RGB(0, 200, 0));
  // Both pixels lie about 7 from the centre at 10, between the radii 6.5 and 7.5 of the two discs.
  // Sea has blue 200 while coast has none, so a low blue value shows the ring even where its edge
  // is blended.
  EXPECT_LT(GetBValue(dc_->GetPixel(10, 3)), 50) << "the coast ring between sizes 13 and 15";
  EXPECT_LT(GetBValue(dc_->GetPixel(3, 10)), 50);
}

}  // namespace
