// The flight layer's interaction: the hit square, the Inspect and Flight Position tools in a map
// window whose posted messages are recorded, going to a fix or a thermal, and the update hints.
#include <cstdint>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "analysis/thermal_analysis.h"
#include "analysis/thermal_flight_test_support.h"
#include "flight_ui/flight_feature.h"
#include "flight_ui/flight_layer.h"
#include "analysis/flight_layer_test_support.h"
#include "flight_ui/track_events_feature.h"
#include "foundation/flags_item.h"
#include "foundation/string_option.h"
#include "graphics/device_contexts.h"
#include "map/oro_window.h"
#include "map/posted_feature.h"
#include "map/string_ids.h"
#include "messages/private_messages.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/window_messages.h"
#include "tasks_ui/active_task.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

using flight_layer_testing::Canvas;
using flight_layer_testing::FlightFeatures;
using flight_layer_testing::Line;
using flight_layer_testing::MakeFlight;
using flight_layer_testing::Near;
using thermal_testing::ClimbOf;
using platform::testing::ProcessPendingMessages;

namespace {

struct Posted {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  friend bool operator==(const Posted&, const Posted&) = default;
};

FTrackSelectionFeature* SelectionOf(const FFlightFeature* feature) {
  FTrackSelectionFeature* found = nullptr;
  ForEachFeature(feature->GetChildFeatures(), [&](ROroFeature* child) {
    if (!found) found = dynamic_cast<FTrackSelectionFeature*>(child);
  });
  return found;
}

// The main frame whose layer window shows the layer it is told, recording what reaches it.
class FrameWithLayerWindow : public platform::testing::MainWindowStandIn {
 public:
  explicit FrameWithLayerWindow(LONG shown) : layerWindow(GetSafeHwnd(), 0, WS_CHILD) {
    layerWindow.SetHandler([shown](HWND, UINT message, WPARAM, LPARAM) {
      return message == WM_QUERY_WINDOW_SUBJECT ? LRESULT{shown} : 0;
    });
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_GET_DIALOG_OF_KIND && wParam == 1)
      return reinterpret_cast<LRESULT>(CWnd::FromHandle(layerWindow.hwnd()));
    return MainWindowStandIn::WindowProc(message, wParam, lParam);
  }
  std::vector<platform::testing::RecordedMessage> Inspected() {
    ProcessPendingMessages();
    return layerWindow.Messages(WM_INSPECT_FEATURE, WM_INSPECT_FEATURE);
  }
  platform::testing::RecordingWindow layerWindow;
};

// A map window that records the messages the flight layer posts to it before it handles them.
class RecordingMap : public ROroWindow {
 public:
  RecordingMap() : ROroWindow("map", nullptr, 0) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_INSPECT_FEATURE || message == WM_INSPECT_OBJECT || message == WM_MAP_REDRAW ||
        message == WM_VIEW_UPDATE_ALL || message == WM_VIEW_UPDATE_OTHERS)
      messages.push_back({message, wParam, lParam});
    return ROroWindow::WindowProc(message, wParam, lParam);
  }
  // What arrived once the posted messages were served; forgotten afterwards.
  std::vector<Posted> Take() {
    ProcessPendingMessages();
    std::vector<Posted> taken;
    taken.swap(messages);
    return taken;
  }
  std::vector<Posted> messages;
};

class FlightLayerInteraction : public flight_layer_testing::FlightLayerScene {
 protected:
  void SetUp() override {
    FlightLayerScene::SetUp();
    FStringOption("MAP LAYERS", "Active", CString()).SetValue("Flight");
  }
  void TearDown() override {
    if (window_) window_->DestroyWindow();
    window_.reset();
    FlightLayerScene::TearDown();
  }
  // The flight along y = 10 km, one fix every 100 m, in a 200-pixel window over 20 km.
  CFlight* OpenWindow() {
    CFlight* flight = Add(MakeFlight(Line(FGridPoint(1000, 10000), FGridPoint(19000, 10000), 181)));
    flight->SetHeaderText("Glider Number: D-KXYZ\r\n");
    OpenWindowOver(20000);
    return flight;
  }
  // The thermal flight with "Thermals" shown in a 200-pixel window over 8 km: 40 m a pixel, so
  // its boxes are placed, and the Inspect tool on "Thermals".
  CFlight* OpenThermalsWindow() {
    document_->FindLayer(kIdsThermalsLayer)->ClearFlags(ROroDocument::kLayerHidden);
    CFlight* flight = Add(thermal_testing::MakeThermalFlight());
    OpenWindowOver(8000);
    UseTool(FToolManager::kToolInspect, kIdsThermalsLayer);
    FStringOption("MAP LAYERS", "Active", CString()).SetValue("Thermals");
    return flight;
  }
  void OpenWindowOver(double metres) {
    window_ = std::make_unique<RecordingMap>();
    layer_ = new FFlightLayer(window_.get(), kFlightLayerMain);
    window_->AddLayer(layer_);
    const RECT rect{0, 0, 200, 200};
    EXPECT_TRUE(window_->CreateMapWindow(rect, &frame_, 113, 0));
    window_->SetInitialRect(FGridRect(FGridPoint(0, metres), FGridPoint(metres, 0)), TRUE, FALSE);
    window_->RedrawPaint(ROroWindow::kRedrawPrepare | ROroWindow::kRedrawFull);
    window_->Take();
  }
  ROroFeature* BoxOf(const FThermalResult* result) const {
    return FlightFeatures(*layer_)[0]->FindThermalFeature(result);
  }
  std::unique_ptr<ROroContext> Context() {
    dc_ = std::make_unique<FClientDC>(window_.get());
    return std::make_unique<ROroContext>(window_.get(), window_->GetMapTransform(), dc_.get(), 0);
  }
  FPoint PixelOf(CFlight* flight, int fix) const {
    return window_->GetMapTransform()->GridToPixel(FFixCursor(flight, fix).GetGridPoint());
  }
  FPoint Empty() const { return window_->GetMapTransform()->GridToPixel(FGridPoint(10000, 2000)); }
  void UseTool(int kind, LONG layer) { document_->GetToolManager()->SelectTool(kind, layer, FALSE); }

  std::unique_ptr<RecordingMap> window_;
  FFlightLayer* layer_ = nullptr;  // the window's
  std::unique_ptr<FClientDC> dc_;
};

}  // namespace

TEST_F(FlightLayerInteraction, TheHitSquareIs25PixelsButAtLeast825MetresAndTheNearestFixOfAnyFlightWins) {
  struct Case {
    double metresPerPixel;
    double offset;
    bool found;
  };
  // The pointer at pixel (100, 100); the fix that far east of it.
  for (const Case& c : {Case{10, 820, true}, Case{10, 830, false}, Case{40, 990, true}, Case{40, 1010, false}}) {
    document_->GetFlightList()->RemoveAll();
    const double centre = 100 * c.metresPerPixel;
    CFlight* flight = Add(MakeFlight({FGridPoint(centre + c.offset, centre), FGridPoint(centre + 3000, centre + 3000),
                                      FGridPoint(centre + 3100, centre + 3100)}));
    Canvas canvas(0, c.metresPerPixel);
    canvas.Draw();
    auto context = canvas.Context();
    const FFlightFix fix = canvas.Layer().FindFixAt(context.get(), FPoint(100, 100));
    EXPECT_EQ(fix.GetFlight() == flight && fix.GetRecordNumber() == 1, c.found) << c.metresPerPixel << " " << c.offset;
  }

  // Two flights: the nearer fix wins whichever feature comes first.
  document_->GetFlightList()->RemoveAll();
  CFlight* near = Add(MakeFlight(Line(FGridPoint(1000, 1100), FGridPoint(1900, 1100), 10)));
  CFlight* far = Add(MakeFlight(Line(FGridPoint(1000, 1400), FGridPoint(1900, 1400), 10)));
  Canvas canvas(0);
  canvas.Draw();
  auto context = canvas.Context();
  EXPECT_EQ(canvas.Layer().FindFixAt(context.get(), FPoint(100, 100)).GetFlight(), near);
  EXPECT_EQ(canvas.Layer().FindFixAt(context.get(), FPoint(100, 58)).GetFlight(), far);
}

TEST_F(FlightLayerInteraction, WithoutAWindowOrDuringARunningReplayThePointerIsIgnored) {
  Add(MakeFlight(Line(FGridPoint(100, 1000), FGridPoint(1900, 1000), 37)));
  Canvas canvas(kFlightLayerMain);
  canvas.Draw();
  auto offscreen = canvas.Context();
  UseTool(FToolManager::kToolFlightPosition, kLayerFlight);
  EXPECT_FALSE(canvas.Layer().WantsMouse(WM_MOUSEMOVE));
  EXPECT_EQ(canvas.Layer().OnMouseMove(offscreen.get(), FPoint(50, 100)), 0u);
  EXPECT_EQ(canvas.Layer().OnLButtonUp(offscreen.get(), FPoint(50, 100)), 0);

  CFlight* flight = OpenWindow();
  EXPECT_TRUE(layer_->WantsMouse(WM_MOUSEMOVE));
  EXPECT_TRUE(layer_->WantsMouse(WM_LBUTTONUP));
  EXPECT_FALSE(layer_->WantsMouse(WM_LBUTTONDOWN));
  StartReplay(36000 + 900);
  EXPECT_FALSE(layer_->WantsMouse(WM_MOUSEMOVE));
  EXPECT_FALSE(layer_->WantsMouse(WM_LBUTTONUP));
  auto context = Context();
  EXPECT_EQ(layer_->OnMouseMove(context.get(), PixelOf(flight, 20)), 0u);
  layer_->OnLButtonUp(context.get(), PixelOf(flight, 20));
  EXPECT_TRUE(window_->Take().empty());
  EXPECT_TRUE(flight->GetTrackSelection()->IsEmpty());
}

TEST_F(FlightLayerInteraction, InspectShowsTheLabelUnderThePointerAndAClickInspectsTheFixOrNothing) {
  CFlight* flight = OpenWindow();
  UseTool(FToolManager::kToolInspect, -1);
  auto context = Context();
  EXPECT_EQ(layer_->OnMouseMove(context.get(), PixelOf(flight, 40)), 0x30u);
  FFlightFeature* feature = FlightFeatures(*layer_)[0];
  const auto* transient = dynamic_cast<const FFlightInspectLabel*>(feature->GetTransient());
  ASSERT_NE(transient, nullptr);
  EXPECT_EQ(transient->GetFixIndex(), 40u);
  EXPECT_EQ(transient->GetLabelText(), "D-KXYZ");

  layer_->OnLButtonUp(context.get(), PixelOf(flight, 40));
  EXPECT_EQ(feature->GetTransient(), nullptr);
  ASSERT_EQ(feature->GetInspectedLabels().GetCount(), 1);
  const auto* label = dynamic_cast<const FFlightInspectLabel*>(feature->GetInspectedLabels().GetTailOrNull());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetFixIndex(), 40u);
  EXPECT_EQ(window_->Take(), (std::vector<Posted>{
                                 {WM_INSPECT_FEATURE, PostedFeatureWParam(kLayerFlight, label),
                                  reinterpret_cast<LPARAM>(label)}}));
  // The inspection selected the flight's feature.
  EXPECT_TRUE(layer_->GetSelection().HoldsElement(feature));

  // Away from the track: the labels go and a null label is posted.
  layer_->OnLButtonUp(context.get(), Empty());
  EXPECT_TRUE(feature->GetInspectedLabels().IsEmpty());
  EXPECT_EQ(window_->Take(), (std::vector<Posted>{{WM_INSPECT_FEATURE, kLayerFlight, 0}}));

  // A label posted before the layer was rebuilt is not read, even when a rebuilt label took
  // its address: the posted serial is the old label's.
  layer_->OnLButtonUp(context.get(), PixelOf(flight, 60));
  layer_->Prepare(context.get());
  layer_->ClearSelection(context.get());
  EXPECT_EQ(window_->Take().size(), 1u);
  EXPECT_TRUE(layer_->GetSelection().IsEmpty());

  // Another active layer: the click does nothing.
  FStringOption("MAP LAYERS", "Active", CString()).SetValue("Task");
  layer_->OnLButtonUp(context.get(), PixelOf(flight, 40));
  EXPECT_TRUE(window_->Take().empty());
}

TEST_F(FlightLayerInteraction, FlightPositionMarksTheFixAndClicksSelectTwoFixesOrClearEverySelection) {
  CFlight* flight = OpenWindow();
  CFlight* other = Add(MakeFlight(Line(FGridPoint(1000, 5000), FGridPoint(19000, 5000), 181)));
  other->GetTrackSelection()->Select(3);
  window_->RedrawPaint(ROroWindow::kRedrawPrepare | ROroWindow::kRedrawFull);
  window_->Take();
  UseTool(FToolManager::kToolFlightPosition, kLayerFlight);
  auto context = Context();

  EXPECT_EQ(layer_->OnMouseMove(context.get(), PixelOf(flight, 50)), 0x30u);
  const FFlightFix& marked = document_->GetFlightList()->GetMarkedFix();
  EXPECT_EQ(marked.GetRecordNumber(), 50);
  EXPECT_EQ(window_->Take(), (std::vector<Posted>{{WM_VIEW_UPDATE_OTHERS, 41, reinterpret_cast<LPARAM>(&marked)}}));

  // Fixes 5, 9 and 12: the third keeps two.
  for (const int fix : {5, 9, 12}) layer_->OnLButtonUp(context.get(), PixelOf(flight, fix));
  const FTrackSelection* selection = flight->GetTrackSelection();
  ASSERT_EQ(selection->GetCount(), 2);
  EXPECT_EQ(selection->GetValueAt(0), 5u);
  EXPECT_EQ(selection->GetValueAt(1), 12u);
  const std::vector<Posted> clicks = window_->Take();
  ASSERT_EQ(clicks.size(), 6u);
  EXPECT_EQ(clicks[4], (Posted{WM_VIEW_UPDATE_ALL, 42, reinterpret_cast<LPARAM>(flight)}));
  EXPECT_EQ(clicks[5], (Posted{WM_MAP_REDRAW, 0, kLayerFlight}));

  layer_->OnLButtonUp(context.get(), Empty());
  EXPECT_TRUE(flight->GetTrackSelection()->IsEmpty());
  EXPECT_TRUE(other->GetTrackSelection()->IsEmpty());
  EXPECT_EQ(window_->Take().front(), (Posted{WM_VIEW_UPDATE_ALL, 42, 0}));
}

TEST_F(FlightLayerInteraction, GoToFixCentresOnTheCurrentFlightsFixAndGoToThermalSetsTheReplayTime) {
  CFlight* flight = OpenWindow();
  EXPECT_TRUE(layer_->GoToFix(150));
  const FGridPoint fix = FFixCursor(flight, 150).GetGridPoint();
  // Within ten pixels: the scroll bars that come with the move take their share of the view.
  const double tolerance = 10 * window_->GetMetresPerPixel();
  EXPECT_NEAR(window_->GetViewGridRect().GetCentre().GetX(), fix.GetX(), tolerance);
  EXPECT_NEAR(window_->GetViewGridRect().GetCentre().GetY(), fix.GetY(), tolerance);
  EXPECT_FALSE(layer_->GoToFix(0));
  EXPECT_FALSE(layer_->GoToFix(500));

  auto* analysis = new FThermalAnalysis(flight, GetCurrentTask(), BoxReportSink(), StatusBarProgress());
  analysis->ConstructResult(FIndexRange(60, 100), kResultClimb);
  flight->GetThermalAnalysesList()->AddTail(analysis);
  const FThermalResult* result = analysis->GetResult(analysis->GetResultCount() - 1);
  ASSERT_NE(result, nullptr);
  const FThermalResult stranger(flight, FIndexRange(60, 100), kResultClimb);
  EXPECT_FALSE(layer_->GoToThermal(&stranger));
  StartReplay(36000 + 10);
  EXPECT_TRUE(layer_->GoToThermal(result));
  const FFixCursor start(flight, static_cast<LONG>(result->GetRange().GetLow()));
  EXPECT_EQ(document_->GetReplayTime().GetSeconds(), start.GetTime().GetSeconds());
  // The map zoomed about the result's middle fix.
  // The map zoomed about the result's middle fix, 2 km from its start; 20 pixels allow for the
  // scroll bars and the offset the zoom gives the point.
  const FGridPoint middle = result->GetPosition();
  EXPECT_EQ(middle.GetX(), FFixCursor(flight, 80).GetGridPoint().GetX());
  EXPECT_NEAR(window_->GetViewGridRect().GetCentre().GetX(), middle.GetX(), 20 * window_->GetMetresPerPixel());
}

TEST_F(FlightLayerInteraction, HintsAboutFixesSelectionsTransientsAndTheSymbolStyle) {
  CFlight* a = Add(MakeFlight(Line(FGridPoint(100, 1000), FGridPoint(1900, 1000), 37)));
  CFlight* b = Add(MakeFlight(Line(FGridPoint(100, 300), FGridPoint(1900, 300), 37), true, 36000 + 28));
  Canvas canvas(kFlightLayerMain);
  canvas.Draw();
  FFlightLayer& layer = canvas.Layer();
  auto context = canvas.Context();
  EXPECT_EQ(layer.OnUpdateHint(nullptr, 41, nullptr), 0u);

  // 41: every flight marks its fix closest in time; again, nothing changes.
  FFlightFix fix(FFixCursor(a, 10));
  EXPECT_EQ(layer.OnUpdateHint(context.get(), 41, &fix), 0x10u);
  for (FFlightFeature* feature : FlightFeatures(layer)) EXPECT_NE(feature->GetTransient(), nullptr);
  EXPECT_EQ(layer.OnUpdateHint(context.get(), 41, &fix), 0u);
  // 38 and 39 take the marks away.
  EXPECT_EQ(layer.OnUpdateHint(context.get(), 38, nullptr), 0x2001u);
  for (FFlightFeature* feature : FlightFeatures(layer)) EXPECT_EQ(feature->GetTransient(), nullptr);
  EXPECT_EQ(layer.OnUpdateHint(context.get(), 39, nullptr), 0x2001u);

  // 42: the flight's selection symbols, or every flight's with none; a flight gone is dropped.
  a->GetTrackSelection()->Select(5);
  b->GetTrackSelection()->Select(7);
  const auto symbols = [&](CFlight* flight) { return SelectionOf(layer.FindFlightFeature(flight))->GetSymbolCount(); };
  EXPECT_EQ(layer.OnUpdateHint(context.get(), 42, a), 8u);
  EXPECT_EQ(symbols(a), 1);
  EXPECT_EQ(symbols(b), 0);
  EXPECT_EQ(layer.OnUpdateHint(context.get(), 42, nullptr), 8u);
  EXPECT_EQ(symbols(b), 1);
  b->GetTrackSelection()->Select(9);
  CFlight gone;
  EXPECT_EQ(layer.OnUpdateHint(context.get(), 42, &gone), 0u);
  EXPECT_EQ(symbols(b), 1);

  // 16 for this layer cycles the position symbol.
  EXPECT_EQ(layer.OnUpdateHint(context.get(), 16, reinterpret_cast<CObject*>(INT_PTR{kLayerTask})), 0u);
  EXPECT_EQ(layer.OnUpdateHint(context.get(), 16, reinterpret_cast<CObject*>(INT_PTR{kLayerFlight})), 1u);
  EXPECT_EQ(FStringOption("MAP LAYER STYLES", "Flight", CString()).GetValue(), "((0,0,128),(128,255,255)),(2,2,2),16");

  // 32 rebuilds and asks the main window for a redraw, unless bit 0 of the object says not to.
  platform::testing::RecordingWindow main;
  CWnd* savedMain = app_.m_pMainWnd;
  app_.m_pMainWnd = CWnd::FromHandle(main.hwnd());
  // The old feature is marked, not remembered by address: a rebuilt one may take its place in memory.
  constexpr DWORD kMark = 0x40000000;
  layer.FindFlightFeature(a)->SetFeatureFlags(kMark, kMark);
  EXPECT_EQ(layer.OnUpdateHint(context.get(), 32, nullptr), 0u);
  EXPECT_EQ(layer.OnUpdateHint(context.get(), 32, reinterpret_cast<CObject*>(INT_PTR{1})), 0u);
  ProcessPendingMessages();
  app_.m_pMainWnd = savedMain;
  ASSERT_NE(layer.FindFlightFeature(a), nullptr);
  EXPECT_EQ(layer.FindFlightFeature(a)->GetFeatureFlags() & kMark, 0u) << "rebuilt";
  const auto hints = main.Messages(WM_POST_UPDATE_HINT, WM_POST_UPDATE_HINT);
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0].wParam, 25u);
}

namespace {

// The thermal flight's climb in the window, pointed at with the Inspect tool on "Thermals".
class FlightLayerThermals : public FlightLayerInteraction {
 protected:
  void SetUp() override {
    FlightLayerInteraction::SetUp();
    flight_ = OpenThermalsWindow();
    climb_ = ClimbOf(flight_);
    box_ = BoxOf(climb_);
    ASSERT_NE(box_, nullptr);
  }
  void HideThermals() { document_->FindLayer(kIdsThermalsLayer)->SetFlags(ROroDocument::kLayerHidden); }

  CFlight* flight_ = nullptr;
  const FThermalResult* climb_ = nullptr;
  ROroFeature* box_ = nullptr;  // the climb's
};

}  // namespace

TEST_F(FlightLayerThermals, PointingAtAThermalHighlightsItsBoxAndTellsTheOthersItsResult) {
  const FPoint pixel = box_->GetPixelPosition();
  ASSERT_FALSE(pixel.IsUndefined());
  auto context = Context();
  const auto pointed = [](const void* result) {
    return std::vector<Posted>{{WM_VIEW_UPDATE_OTHERS, 43, reinterpret_cast<LPARAM>(result)}};
  };

  EXPECT_EQ(layer_->OnMouseMove(context.get(), pixel), 0x30u);
  EXPECT_TRUE(layer_->GetHighlight().HoldsElement(box_));
  EXPECT_EQ(window_->Take(), pointed(climb_));
  // Drawn highlighted where the window shows.
  const FRect rect = box_->GetPixelRect();
  const auto shown = platform::testing::SnapshotBackingImage(window_->m_hWnd);
  EXPECT_TRUE(Near(shown.At(rect.left + 2, rect.top + 2), RGB(0, 128, 128)));
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveDCPng(dc_->GetSafeHdc(), std::string(folder) + "/thermal_pointed.png");

  // Unchanged, the result is told again.
  EXPECT_EQ(layer_->OnMouseMove(context.get(), pixel), 0x10u);
  EXPECT_EQ(window_->Take(), pointed(climb_));
  EXPECT_EQ(layer_->OnMouseMove(context.get(), Empty()), 0x20u);
  EXPECT_TRUE(layer_->GetHighlight().IsEmpty());
  EXPECT_EQ(window_->Take(), pointed(nullptr));

  // Hidden thermals are not pointed at.
  HideThermals();
  EXPECT_EQ(layer_->OnMouseMove(context.get(), pixel), 0u);
  EXPECT_TRUE(window_->Take().empty());
}

TEST_F(FlightLayerThermals, AClickOnAThermalInspectsItsBoxAndTellsTheOthersItsResult) {
  FrameWithLayerWindow frame(kIdsThermalsLayer);
  auto context = Context();

  layer_->OnLButtonUp(context.get(), box_->GetPixelPosition());
  EXPECT_EQ(window_->Take(), (std::vector<Posted>{
                                 {WM_INSPECT_FEATURE, PostedFeatureWParam(kIdsThermalsLayer, box_),
                                  reinterpret_cast<LPARAM>(box_)},
                                 {WM_VIEW_UPDATE_OTHERS, 44, reinterpret_cast<LPARAM>(climb_)}}));
  // The map window passed the inspection to its layers: the box is selected and the layer
  // window showing "Thermals" inspects it.
  EXPECT_TRUE(layer_->GetSelection().HoldsElement(box_));
  const auto inspected = frame.Inspected();
  ASSERT_EQ(inspected.size(), 1u);
  EXPECT_EQ(inspected[0].wParam, 0u);
  EXPECT_EQ(inspected[0].lParam, reinterpret_cast<LPARAM>(box_));

  layer_->OnLButtonUp(context.get(), Empty());
  EXPECT_EQ(window_->Take(), (std::vector<Posted>{{WM_INSPECT_FEATURE, kIdsThermalsLayer, 0},
                                                  {WM_VIEW_UPDATE_OTHERS, 44, 0}}));
  EXPECT_EQ(frame.Inspected().size(), 1u);

  // A box posted before the layer was rebuilt is not read.
  layer_->OnLButtonUp(context.get(), box_->GetPixelPosition());
  layer_->Prepare(context.get());
  layer_->ClearSelection(context.get());
  EXPECT_EQ(window_->Take().size(), 2u);
  EXPECT_TRUE(layer_->GetSelection().IsEmpty());
  EXPECT_EQ(frame.Inspected().size(), 1u);
  // Nor is a box built since at the posted address: as if the new box had taken the old one's
  // memory, the address is a box of the layer's but the serial is not its own.
  ROroFeature* rebuilt = BoxOf(climb_);
  ASSERT_NE(rebuilt, nullptr);
  const WPARAM older = (static_cast<WPARAM>(rebuilt->GetSerial() - 1) << 32) | kIdsThermalsLayer;
  window_->SendMessage(WM_INSPECT_FEATURE, older, reinterpret_cast<LPARAM>(rebuilt));
  EXPECT_TRUE(layer_->GetSelection().IsEmpty());
  EXPECT_EQ(frame.Inspected().size(), 1u);
  window_->Take();

  // Hidden thermals are not inspected.
  HideThermals();
  layer_->OnLButtonUp(context.get(), BoxOf(climb_)->GetPixelPosition());
  EXPECT_TRUE(window_->Take().empty());
}

TEST_F(FlightLayerThermals, HintsFromElsewhereHighlightAndInspectTheBoxOfAResult) {
  auto* result = const_cast<CObject*>(static_cast<const CObject*>(climb_));
  auto context = Context();

  // 43: highlighted while the Inspect tool points at "Thermals".
  EXPECT_EQ(layer_->OnUpdateHint(context.get(), 43, result), 0x10u);
  EXPECT_TRUE(layer_->GetHighlight().HoldsElement(box_));
  EXPECT_EQ(layer_->OnUpdateHint(context.get(), 43, result), 0u);
  EXPECT_EQ(layer_->OnUpdateHint(context.get(), 43, nullptr), 0x10u);
  EXPECT_TRUE(layer_->GetHighlight().IsEmpty());
  FStringOption("MAP LAYERS", "Active", CString()).SetValue("Flight");
  EXPECT_EQ(layer_->OnUpdateHint(context.get(), 43, result), 0u);
  EXPECT_TRUE(layer_->GetHighlight().IsEmpty());

  // 44: inspected; without a layer window showing "Thermals" nothing is posted.
  FrameWithLayerWindow frame(kLayerFlight);
  EXPECT_EQ(layer_->OnUpdateHint(context.get(), 44, result), 0u);
  EXPECT_TRUE(layer_->GetSelection().HoldsElement(box_));
  EXPECT_TRUE(frame.Inspected().empty());
  // A result without a box changes nothing.
  const FThermalResult stranger(flight_, FIndexRange(5, 15), kResultClimb);
  EXPECT_EQ(layer_->OnUpdateHint(context.get(), 44, const_cast<FThermalResult*>(&stranger)), 0u);
  EXPECT_TRUE(layer_->GetSelection().HoldsElement(box_));
  // Nor does one that went with its analysis after it was sent: it is not read.
  // Only its address travels, as in a posted hint; the layer must not read it.
  auto* result_to_drop = new FThermalResult(flight_, FIndexRange(5, 15), kResultClimb);
  const volatile std::uintptr_t address = reinterpret_cast<std::uintptr_t>(result_to_drop);
  delete result_to_drop;
  auto* gone = reinterpret_cast<FThermalResult*>(address);
  EXPECT_EQ(layer_->OnUpdateHint(context.get(), 44, gone), 0u);
  FStringOption("MAP LAYERS", "Active", CString()).SetValue("Thermals");
  EXPECT_EQ(layer_->OnUpdateHint(context.get(), 43, gone), 0u);
  EXPECT_TRUE(layer_->GetSelection().HoldsElement(box_));

  // 4: the thermal inspect window closed.
  EXPECT_EQ(layer_->OnUpdateHint(context.get(), 4, reinterpret_cast<CObject*>(INT_PTR{kIdsThermalsLayer})), 0u);
  EXPECT_TRUE(layer_->GetSelection().IsEmpty());
}

// The boxes go with the hints; the next drawing must not meet them in the layer's lists.
TEST_F(FlightLayerThermals, NewOrDroppedThermalsLeaveNoBoxSelectedOrHighlighted) {
  auto context = Context();
  for (const LPARAM hint : {35, 34}) {
    layer_->Inspect(context.get(), kIdsThermalsLayer, BoxOf(climb_));
    layer_->OnMouseMove(context.get(), BoxOf(climb_)->GetPixelPosition());
    ASSERT_FALSE(layer_->GetSelection().IsEmpty());
    ASSERT_FALSE(layer_->GetHighlight().IsEmpty());
    layer_->OnUpdateHint(context.get(), hint, nullptr);
    EXPECT_TRUE(layer_->GetSelection().IsEmpty()) << hint;
    EXPECT_TRUE(layer_->GetHighlight().IsEmpty()) << hint;
    window_->RedrawPaint(ROroWindow::kRedrawFull);
    window_->Take();
  }
}
