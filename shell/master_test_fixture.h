#pragma once
// What the master view's tests and benchmarks stand on: the application started in a program
// folder of its own, a main frame with a tool bar that counts its refreshes, the flight
// document with the dynamic layers and a 400 x 300 km chart (flights for it:
// flight/master_flights_test_support.h), and the master view made by the
// map's document template in a real child frame. Layers that log their calls stand in the six
// places of the main map and the five of its off-screen copy while a fixture holds them.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/oro_application.h"
#include "app/skorvelan_doc.h"
#include "charts/chart.h"
#include "foundation/time_of_day.h"
#include "graphics/oro_context.h"
#include "map/dynamic_layers.h"
#include "map/master_layers.h"
#include "map/test_map_window.h"
#include "messages/private_messages.h"
#include "platform/mfc/doc_template.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/program_folder.h"
#include "shell/main_frame.h"
#include "shell/map_wnd.h"
#include "shell/master_view.h"
#include "shell/skorvelan_dictionary.h"
#include "shell/tool_bar.h"

namespace master_testing {

inline map_testing::CallLog& Log() {
  static map_testing::CallLog log;
  return log;
}
inline int& DeletedLayers() {
  static int deleted = 0;
  return deleted;
}

// A 40 km square of its own in the chart's middle band; it logs hints ("hint <id> <hint in hex>
// <object>"), index ranges, feature builds and, in an off-screen copy, whether graphics flag 4
// is set ("copy <id> <0|1>").
class PlaceLayer : public map_testing::SquareLayer {
 public:
  PlaceLayer(ROroWindow* window, LONG id, DWORD flags, COLORREF colour, LONG left)
      : SquareLayer(window, id, flags, colour, FGridRect(FGridPoint(left, 170000), FGridPoint(left + 40000, 130000)),
                    Log()) {}
  ~PlaceLayer() override { ++DeletedLayers(); }
  DWORD OnUpdateHint(ROroContext*, LPARAM hint, CObject* data) override {
    char text[80];
    std::snprintf(text, sizeof text, "hint %ld %lX %ld", static_cast<long>(GetId()), static_cast<unsigned long>(hint),
                  static_cast<long>(reinterpret_cast<INT_PTR>(data)));
    Log().Add(text);
    return hintResult_;
  }
  void SetIndexRange(const FIndexRange*) override { Log().Add(Name("range")); }
  void BuildFeatures() override { Log().Add(Name("build")); }
  int DrawFeatures(ROroContext* context, const FRect& pixels) override {
    if (!GetWindow()) Log().Add(Name("copy") + (ContextHasFlags(context, 4) ? " 1" : " 0"));
    return SquareLayer::DrawFeatures(context, pixels);
  }
};

inline ROroLayer* Place(ROroWindow* window, LONG id, DWORD flags, COLORREF colour, LONG left) {
  return new PlaceLayer(window, id, flags, colour, left);
}

// The test layers in every place while it lives; the places as they were afterwards.
class TestLayerPlaces {
 public:
  TestLayerPlaces() : saved_(GetMasterLayerPlaces()) {
    FMasterLayerPlaces& places = GetMasterLayerPlaces();
    places.backdrop = [](ROroWindow* w) { return Place(w, 9351, 0x30000000, RGB(200, 160, 120), 40000); };
    places.user = [](ROroWindow* w) { return Place(w, 9352, 0x10000000, RGB(200, 0, 200), 100000); };
    places.airspace = [](ROroWindow* w) { return Place(w, 9350, 0x10000000, RGB(0, 0, 220), 160000); };
    places.waypoints = [](ROroWindow* w) { return Place(w, 9349, 0x10000000, RGB(0, 160, 0), 220000); };
    places.task = [](ROroWindow* w) { return Place(w, 9348, 0x10000000, RGB(220, 0, 0), 280000); };
    places.flight = [](ROroWindow* w) { return Place(w, 9346, 0, RGB(240, 220, 0), 340000); };
    places.copyBackdrop = [] { return Place(nullptr, 9351, 0x30000000, RGB(200, 160, 120), 40000); };
    places.copyAirspace = [] { return Place(nullptr, 9350, 0x10000000, RGB(0, 0, 220), 160000); };
    places.copyWaypoints = [] { return Place(nullptr, 9349, 0x10000000, RGB(0, 160, 0), 220000); };
    places.copyTask = [](FTask*) { return Place(nullptr, 9348, 0x10000000, RGB(220, 0, 0), 280000); };
    places.copyFlight = [] { return Place(nullptr, 9346, 0, RGB(240, 220, 0), 340000); };
  }
  ~TestLayerPlaces() { GetMasterLayerPlaces() = saved_; }
  TestLayerPlaces(const TestLayerPlaces&) = delete;
  TestLayerPlaces& operator=(const TestLayerPlaces&) = delete;

 private:
  FMasterLayerPlaces saved_;
};

class Chart400By300 : public FChart {
 public:
  Chart400By300() : FChart("Test") {
    projectionId_ = 2;
    origin_ = FGridPoint(0, 0);
    width_ = 400000;
    height_ = 300000;
    BuildZoomScales();
  }
};

class MapDocument : public FSkorvelanDoc {
 public:
  MapDocument() {
    FSkvlDynamicLayers layers;
    layerFlags_.TakeOver(layers);
    m_bAutoDelete = FALSE;
  }
};

class CountingToolBar : public FToolBar {
 public:
  void RefreshBoxes() override { ++refreshes; }
  int refreshes = 0;
};

class RecordingFrame : public FMainFrame {
 public:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (message == WM_RUN_DOCUMENT_ACTIONS) ++documentActions;
    return FMainFrame::OnWndMsg(message, wParam, lParam, result);
  }
  int documentActions = 0;
};

// The application in a program folder of its own, the frame, the document and its view.
class MasterScene {
 public:
  MasterScene() = default;
  virtual ~MasterScene() { Close(); }
  MasterScene(const MasterScene&) = delete;
  MasterScene& operator=(const MasterScene&) = delete;

  // The profile, the application, the frame of the size and the document; no view yet. False
  // when the application cannot start.
  bool Start(const std::string& profile = "[MAP LAYERS]\nActive=Task\n", int width = 1000, int height = 700) {
    std::ofstream(programFolder.File("profile.ini"), std::ios::binary) << profile;
    if (!app_.OnInit(programFolder.File("log.txt").c_str(), nullptr)) return false;
    app_.SetDictionary(std::make_unique<FSkorvelanDictionary>());
    app_.StartGdiPlus();
    platform::testing::ResetModalScript();
    platform::testing::ForgetShownMessageBoxes();
    app_.m_pMainWnd = &frame_;
    if (!frame_.LoadFrame(257)) return false;
    frame_.MoveWindow(0, 0, width, height);
    frame_.ShowWindow(SW_SHOW);
    toolBar_ = new CountingToolBar;
    frame_.SetToolBar(toolBar_);
    document_ = std::make_unique<MapDocument>();
    document_->SetCurrentChart(&chart_);
    app_.SetDefaultDocument(document_.get());
    Log().Clear();
    DeletedLayers() = 0;
    started_ = true;
    return true;
  }
  // The view in a new map child frame, as the document template makes it; false when none.
  bool Open() {
    child_ = template_.CreateNewFrame(document_.get(), nullptr);
    if (!child_) return false;
    template_.InitialUpdateFrame(child_, document_.get());
    view_ = dynamic_cast<FMasterView*>(child_->GetActiveView());
    platform::testing::ProcessPendingMessages();
    return view_ != nullptr;
  }
  void Close() {
    if (!started_) return;
    started_ = false;
    if (child_) child_->DestroyWindow();
    child_ = nullptr;
    view_ = nullptr;
    platform::testing::ProcessPendingMessages();
    app_.SetDefaultDocument(nullptr);
    document_.reset();
    frame_.DestroyWindow();
    app_.m_pMainWnd = nullptr;
    app_.ShutdownGdiPlus();
  }

  FMasterWindow& Map() { return view_->GetMapWindow(); }
  void Hint(LPARAM hint, CObject* object = nullptr) { document_->UpdateAllViews(nullptr, hint, object); }
  // The chart's rectangle as the initial view, drawn in full; the log emptied.
  void ShowChart() {
    Hint(2);
    Map().RedrawPaint(ROroWindow::kRedrawFull);
    Log().Clear();
  }
  void SetReplayFix(int index) {
    document_->SetReplayTime(FTime::FromSeconds(36000 + 10 * index));
  }
  std::vector<std::string> LogLines() const {
    std::ifstream file(programFolder.File("log.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
  }

  platform::testing::TemporaryProgramFolder programFolder;
  ROroApplication app_{"Skorvelan"};
  Chart400By300 chart_;
  RecordingFrame frame_;
  CountingToolBar* toolBar_ = nullptr;  // owned by the frame
  std::unique_ptr<MapDocument> document_;
  CMultiDocTemplate template_{257, RUNTIME_CLASS(FSkorvelanDoc), RUNTIME_CLASS(CMapWnd), RUNTIME_CLASS(FMasterView)};
  CFrameWnd* child_ = nullptr;
  FMasterView* view_ = nullptr;

 private:
  bool started_ = false;
};

class MasterFixture : public ::testing::Test, public MasterScene {
 protected:
  void TearDown() override { Close(); }
};

// The master view opened on the chart, with layers that log their calls in its places.
class OpenMasterView : public MasterFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Open());
  }
  TestLayerPlaces places_;
  std::vector<std::string> Drawn() const { return Log().Starting("draw"); }
  std::vector<std::string> Hints() const { return Log().Starting("hint"); }
};

// A grid rectangle's corners to a tenth of a metre: "left top right bottom".
inline std::string Corners(const FGridRect& rect) {
  char text[120];
  std::snprintf(text, sizeof text, "%.1f %.1f %.1f %.1f", rect.Left(), rect.Top(), rect.Right(), rect.Bottom());
  return text;
}

}  // namespace master_testing
