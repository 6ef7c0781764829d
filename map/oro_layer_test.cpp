// Map layers: hidden and active by the document's table, highlight and selection lists,
// drawing with the layer's strip, label and bold fonts by scale step, the lock, the layer list.
#include "map/oro_layer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>

#include "app/oro_application.h"
#include "foundation/colour_pair_list.h"
#include "foundation/flags_item.h"
#include "foundation/mutex_lock.h"
#include "foundation/profile_map.h"
#include "graphics/draw_font.h"
#include "graphics/graphics_test_support.h"
#include "graphics/oro_context.h"
#include "map/dynamic_layers.h"
#include "map/layer_change_lock.h"
#include "map/main_window_redraw.h"
#include "map/map_document.h"
#include "map/oro_feature.h"
#include "map/oro_window.h"
#include "map/string_ids.h"
#include "map/symbol_feature.h"
#include "map/waypoint_feature.h"
#include "messages/private_messages.h"
#include "platform/sys/mutex.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/temporary_folder.h"

namespace {

using graphics_testing::ShownSites;

// A feature that draws nothing and notes the strip the context holds at each Draw call, so the
// size of `strips` counts the draws and its entries tell which strip was in force.
class DrawnFeature : public ROroFeature {
 public:
  DrawnFeature(ROroLayer* layer, LONG x, LONG y) : ROroFeature(layer, FGridPoint(), nullptr) {
    // The geometry is given directly in pixels, so the feature can be hit or drawn without being
    // scaled first. The rectangle reaches 5 pixels each way: a feature at (10, 10) covers 5 to 15
    // on both axes.
    SetPixelGeometry(FPoint(x, y), FRect(x - 5, y - 5, x + 5, y + 5));
  }
  void Draw(ROroContext* context, const FRect&) override { strips.push_back(context->GetSymbolsBitmap()); }
  // Kept for comparison only; the strips belong to their layers.
  std::vector<FSymbolsBitmap*> strips;
};

// The first corner has the larger y because grid y grows upwards while pixel y grows downwards. At
// 32 a pixel the grid point (1600, 96800) lands on pixel 1600/32 = 50, (100000 - 96800)/32 = 100.
const FGridRect kLayerView(FGridPoint(0, 100000), FGridPoint(100000, 0));

// Sets up an application with a profile, GDI+ and a default document, whose layer table answers
// the layers' questions about being hidden or active. The layers themselves are made by each test,
// mostly without a window.
class MapLayers : public ::testing::Test {
 protected:
  MapLayers() {
    platform::testing::ResetModalScript();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the profile loads it below.
    std::ofstream(dir_.File("profile.ini")) << "[MAP LAYERS]\nActive=flight\nTask=0\n";
    auto profile = std::make_shared<FProfileMap>();
    profile->Load(dir_.File("profile.ini").c_str(), FALSE);
    app_.SetProfile(profile);
    app_.StartGdiPlus();
    // These entries become the document's table. It has one for the flight and task layers but
    // none for the user layer, which the first test relies on.
    FSkvlDynamicLayers layers;
    document_.GetLayerFlags().TakeOver(layers);
    document_.OnNewDocument();
    app_.SetDefaultDocument(&document_);
    // Some tests compare the whole list of reported sites, so anything shown during the setup must
    // not be counted.
    platform::testing::ForgetShownMessageBoxes();
  }
  ~MapLayers() override {
    // Members are destroyed in reverse order, the document before the application, so the
    // application must let go of its pointer first.
    app_.SetDefaultDocument(nullptr);
    app_.ShutdownGdiPlus();
  }
  platform::testing::TemporaryFolder dir_;
  ROroApplication app_{"Skorvelan"};
  ROroDocument document_;
  ROroTransform view_{kLayerView, FScale(32.0), -1};
};

TEST_F(MapLayers, HiddenAndActiveFollowTheDocumentsTable) {
  ROroLayer flight(nullptr, kLayerFlight, 1070);
  ROroLayer task(nullptr, kLayerTask, 1076);
  ROroLayer user(nullptr, kIdsUserLayer, 0);
  // Bit 1 of the entry's flags hides the layer; or-ing it in keeps the entry's other flags.
  document_.FindLayer(kLayerTask)->SetFlags(document_.FindLayer(kLayerTask)->GetFlags() | 1);
  EXPECT_TRUE(task.IsHidden(-1));
  EXPECT_FALSE(flight.IsHidden(-1));
  EXPECT_TRUE(flight.IsActive(-1)) << "\"flight\" names \"Flight\"";
  EXPECT_FALSE(task.IsActive(-1));
  EXPECT_FALSE(user.IsHidden(-1)) << "no entry";
  EXPECT_FALSE(user.IsActive(-1));
  // An id other than -1 asks about that layer's entry instead of the layer's own, so the user
  // layer answers for the hidden task.
  EXPECT_TRUE(user.IsHidden(kLayerTask));

  // A hidden layer draws nothing, unless it is never hidden.
  graphics_testing::ColourDC canvas;
  ROroContext context(canvas.dc, &view_);
  auto* feature = new DrawnFeature(&task, 10, 10);
  task.AddFeature(nullptr, feature);
  task.DrawFeatures(&context, FRect(0, 0, 16, 16));
  EXPECT_TRUE(feature->strips.empty());
  // The table still says hidden here, so only this flag can let the second draw through.
  task.SetLayerFlags(kLayerNeverHidden);
  task.DrawFeatures(&context, FRect(0, 0, 16, 16));
  // One entry after two calls: the hidden call drew nothing and the second drew the feature once.
  ASSERT_EQ(feature->strips.size(), 1u);
  EXPECT_EQ(feature->strips[0], &task.GetSymbolsBitmap()) << "the layer's strip, the only one";
  EXPECT_EQ(context.GetSymbolsBitmap(), nullptr) << "no strip left afterwards";
  EXPECT_FALSE(task.GetSymbolsBitmap().HasMasks());
}

TEST_F(MapLayers, ANullContextIsReportedAndDrawsNothing) {
  ROroLayer layer(nullptr, kLayerFlight, 0);
  layer.DrawFeatures(nullptr, FRect());
  layer.DrawSelection(nullptr, FRect());
  layer.DrawShading(nullptr, FRect());
  layer.ScaleFeatures(nullptr, kLayerView);
  EXPECT_EQ(layer.FindLabelFont(nullptr, FULarge(2, 4)), nullptr);
  EXPECT_EQ(layer.FindBoldFont(nullptr, FULarge(2, 4), 0), nullptr);
  // The list is compared whole, so each of the six calls must report exactly once and in this
  // order.
  EXPECT_EQ(ShownSites(), (std::vector<std::string>{
                              "E0501 MapLyr:DrwFeats:E001", "E0501 MapLyr:DrwSeln:E001", "E0501 MapLyr:DrwShdng:E001",
                              "E0501 MapLyr:ScaleFeats:E001", "E0501 MapLyr:FndLblFont:E001",
                              "E0501 MapLyr:FndBldFont:E001"}));
}

TEST_F(MapLayers, HighlightAndSelectionShareTheFeatures) {
  ROroLayer layer(nullptr, kLayerFlight, 0);
  // Without a DC or a map window the context is enough for the selection calls, as no window has
  // to redraw.
  ROroContext context(nullptr, &view_);
  auto* a = new DrawnFeature(&layer, 10, 10);
  auto* b = new DrawnFeature(&layer, 12, 12);
  auto* c = new DrawnFeature(&layer, 100, 100);
  layer.AddFeature(nullptr, a);
  layer.AddFeature(nullptr, b);
  layer.AddFeature(nullptr, c);

  // The result tells whether the highlight changed, not whether the call was valid.
  EXPECT_FALSE(layer.SetHighlight(nullptr)) << "null on an empty list";
  EXPECT_FALSE(layer.ExtendHighlight(nullptr)) << "nothing to extend";
  EXPECT_TRUE(layer.SetHighlight(a));
  EXPECT_FALSE(layer.SetHighlight(a)) << "already alone";
  // The band from a over b takes both, not the far c.
  EXPECT_TRUE(layer.ExtendHighlight(b));
  // The rectangles of a (5 to 15) and b (7 to 17) meet the band, while c starts at 95.
  EXPECT_EQ(layer.GetHighlight().GetCount(), 2);
  EXPECT_FALSE(layer.GetHighlight().FindFeature(c));
  EXPECT_TRUE(layer.SetHighlight(nullptr)) << "a full list emptied";
  EXPECT_EQ(layer.GetHighlight().GetCount(), 0);

  layer.SetHighlight(a);
  // Selecting also takes the feature off the highlight, which is why the highlight is empty on the
  // next line.
  layer.SelectFeature(&context, a, FALSE);
  EXPECT_EQ(layer.GetHighlight().GetCount(), 0);
  EXPECT_TRUE(a->IsSelected(FALSE));
  EXPECT_EQ(layer.ToggleSelection(a), a);
  EXPECT_FALSE(a->IsSelected(FALSE));
  // From here each list gets something to lose: b selected, c highlighted and a transient feature
  // in its slot, so that the removal is tested on all of them.
  layer.SelectFeature(&context, b, TRUE);
  layer.SetHighlight(c);
  layer.SetTransientFeature(new DrawnFeature(nullptr, 1, 1));
  // The layer owns the features, so a, b and c dangle after this call; only counts and the
  // transient slot may be looked at.
  layer.RemoveAllFeatures(FALSE);
  EXPECT_EQ(layer.GetFeatureCount(), 0);
  EXPECT_EQ(layer.GetSelection().GetCount(), 0);
  EXPECT_EQ(layer.GetHighlight().GetCount(), 0);
  EXPECT_EQ(layer.GetTransientFeature(), nullptr);
}

TEST_F(MapLayers, FontsFollowTheLabelHeightOfTheScaleStep) {
  ROroLayer layer(nullptr, kLayerFlight, 0);
  ROroContext context(nullptr, &view_);  // step 2: label height 18
  // A missing font gives -1, which fails the lower bounds instead of crashing the test.
  auto height = [](FDrawFont* font) { return font ? font->GetNormalMetrics().tmHeight : -1; };
  // The smallest font at least the size tall (by its real height).
  FDrawFont* label = layer.FindLabelFont(&context, FULarge(2, 4));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetName().Left(6), "Label ");
  EXPECT_GE(height(label), 18);
  // The upper bound matters as much as the lower: a far larger font would also be tall enough, but
  // not the smallest that fits.
  EXPECT_LE(height(label), 23);
  FDrawFont* bold = layer.FindBoldFont(&context, FULarge(2, 4), 40);
  EXPECT_EQ(bold->GetName().Left(5), "Bold ");
  EXPECT_GE(height(bold), 40) << "the minimum above the table's size";
  EXPECT_LE(height(bold), 46);
  // The flag stays pushed to the end of the test, so both lookups below are zoomed. The ratio 2:4
  // had no effect before; now the height of 18 becomes 18 * 4 / 2 = 36.
  context.GetPlusContext().PushFlags(4);
  const LONG zoomed = height(layer.FindLabelFont(&context, FULarge(2, 4)));
  EXPECT_GE(zoomed, 36) << "zoomed 4/2";
  EXPECT_LE(zoomed, 42);
  // This lookup takes no ratio; it doubles the size by itself, again 36.
  EXPECT_GE(height(layer.FindFont(&context)), 36);
}

TEST_F(MapLayers, TheLockIsARealMutexOnlyInAThreadedWindow) {
  ROroLayer plain(nullptr, kLayerFlight, 0);
  EXPECT_FALSE(plain.GetMutex().IsEnabled());
  FMutexLock once(&plain.GetMutex());
  // Even a zero wait succeeds, because there is no mutex to wait for.
  EXPECT_TRUE(once.Lock(0));

  ROroWindow window;
  window.SetWindowFlags(ROroWindow::kWindowThreaded);
  ROroLayer threaded(&window, kLayerFlight, 0);
  ASSERT_TRUE(threaded.GetMutex().IsEnabled());
  // Held through a pointer so that the lock can be released in the middle of the test.
  auto held = std::make_unique<FMutexLock>(&threaded.GetMutex());
  ASSERT_TRUE(held->Lock(static_cast<DWORD>(-1)));
  std::atomic<bool> taken{false};
  std::thread other([&] {
    FMutexLock lock(&threaded.GetMutex());
    if (lock.Lock(static_cast<DWORD>(-1))) taken = true;
  });
  // Gives the other thread a chance to run. The check below holds even if it has not started,
  // since it cannot set the flag while the lock is held.
  std::this_thread::yield();
  EXPECT_FALSE(taken.load()) << "waits for the holder";
  // Must come before the join: the other thread waits without limit, so joining first would never
  // return.
  held.reset();
  other.join();
  EXPECT_TRUE(taken.load());
}

// A change to what the layers of an id draw holds the lock of each threaded layer of that id,
// and only those, until it ends.
TEST_F(MapLayers, AChangeHoldsTheLocksOfEveryThreadedLayerOfItsId) {
  ROroWindow first, second;
  first.SetWindowFlags(ROroWindow::kWindowThreaded);
  second.SetWindowFlags(ROroWindow::kWindowThreaded);
  ROroLayer one(&first, kLayerAirspace, 0), two(&second, kLayerAirspace, 0), flights(&first, kLayerFlight, 0);
  ROroLayer unthreaded(nullptr, kLayerAirspace, 0);
  { ROroLayer gone(&first, kLayerAirspace, 0); }
  // Tries the mutex from another thread, because a Windows mutex lets its owning thread lock it
  // again and would seem free from here. The zero wait avoids blocking, and the join makes the
  // result ready to read.
  const auto takenElsewhere = [](ROroLayer& layer) {
    bool taken = false;
    std::thread other([&] {
      platform::CMutex* mutex = layer.GetMutex().GetMutexObject();
      taken = mutex->Lock(0);
      if (taken) mutex->Unlock();
    });
    other.join();
    return taken;
  };
  {
    const FLayerChangeLock change(kLayerAirspace);
    // Only `one` and `two` count: `flights` has another id, `unthreaded` has no real mutex and
    // `gone` was destroyed before the change began.
    EXPECT_EQ(change.GetLockCount(), 2);
    EXPECT_FALSE(takenElsewhere(one));
    EXPECT_FALSE(takenElsewhere(two));
    EXPECT_TRUE(takenElsewhere(flights));
  }
  EXPECT_TRUE(takenElsewhere(one));
  EXPECT_TRUE(takenElsewhere(two));
}

// The main frame whose layer window the layers ask for (WM_GET_DIALOG_OF_KIND with wparam 1).
class FrameWithLayerWindow : public platform::testing::MainWindowStandIn {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_GET_DIALOG_OF_KIND && wParam == 1) return reinterpret_cast<LRESULT>(layerWindow);
    return MainWindowStandIn::WindowProc(message, wParam, lParam);
  }
  // Null until a test sets it, which answers the message with 0: a frame without a layer window.
  CWnd* layerWindow = nullptr;
};

TEST_F(MapLayers, TheLayerWindowIsReturnedOnlyWhenItShowsTheLayer) {
  ROroLayer flight(nullptr, kLayerFlight, 0);
  EXPECT_EQ(flight.GetLayerWindow(-1), nullptr) << "no main window";
  FrameWithLayerWindow frame;
  EXPECT_EQ(flight.GetLayerWindow(-1), nullptr) << "no layer window";
  platform::testing::RecordingWindow shown(frame.GetSafeHwnd(), 0, WS_CHILD);
  LRESULT showing = kLayerTask;
  // Answers 0x8001 with the id of the layer shown. `showing` is captured by reference, so
  // assigning to it later switches the layer without a new handler.
  shown.SetHandler([&](HWND, UINT message, WPARAM, LPARAM) { return message == 0x8001 ? showing : 0; });
  frame.layerWindow = CWnd::FromHandle(shown.hwnd());
  EXPECT_EQ(flight.GetLayerWindow(-1), nullptr) << "it shows the task";
  showing = kLayerFlight;
  EXPECT_EQ(flight.GetLayerWindow(-1), frame.layerWindow);
  EXPECT_EQ(flight.GetLayerWindow(kLayerTask), nullptr);
  const auto asked = shown.Messages(0x8001, 0x8001);
  ASSERT_FALSE(asked.empty());
  // The question carries no arguments; the window's answer alone decides.
  EXPECT_EQ(asked.back().wParam, 0u);
  EXPECT_EQ(asked.back().lParam, 0);
}

TEST_F(MapLayers, LayerWindowRefreshesRedrawTheMainWindowOnceForABatch) {
  FrameWithLayerWindow frame;
  frame.ShowWindow(SW_SHOW);
  ROroLayer flight(nullptr, kLayerFlight, 0);
  // Counts the paints since the last Clear, so the later expectations are running totals.
  const auto paints = [&frame] { return frame.Numbers(WM_PAINT, WM_PAINT).size(); };
  frame.Clear();
  flight.RefreshLayerWindows({-1, kLayerTask});
  EXPECT_EQ(paints(), 1u) << "at once, one redraw for both ids";
  {
    // Batches nest: the end of the inner one paints nothing, and the three requests made inside
    // the outer one lead to a single paint when it ends.
    const FMainWindowRedrawBatch outer;
    {
      const FMainWindowRedrawBatch inner;
      flight.RefreshLayerWindow(-1);
      flight.RefreshLayerWindow(kLayerTask);
    }
    EXPECT_EQ(paints(), 1u) << "the redraw waits for the outermost batch";
    flight.RefreshLayerWindow(-1);
  }
  EXPECT_EQ(paints(), 2u) << "one redraw serves the batch";
  { const FMainWindowRedrawBatch unasked; }
  EXPECT_EQ(paints(), 2u) << "a batch no layer asked in redraws nothing";
}

TEST_F(MapLayers, ALayerDrawsItsWaypointsWithItsStrip) {
  constexpr COLORREF kLand = RGB(98, 144, 80);
  graphics_testing::ColourDC canvas(320, 200, kLand);
  ROroContext context(canvas.dc, &view_);  // 32 m a pixel: level 2, cells of 27
  ROroLayer task(nullptr, kLayerTask, 1076);
  FColourPairList pairs;
  // The first colour of the pair is replaced by the second, so the strip's yellow must appear as
  // red.
  pairs.AddPair(RGB(255, 255, 0), RGB(230, 30, 30));
  task.GetSymbolsBitmap().SetNormalColours(pairs);
  task.GetSymbolsBitmap().SetSelectedColours(pairs);
  const struct {
    LONG x, y;
    const char* name;
  } points[] = {{1600, 96800, "LASHAM"}, {4800, 98720, "ASTON DOWN"}, {1920, 94880, "BICESTER"}};
  for (const auto& p : points) {
    task.AddFeature(nullptr, new FWaypointFeature(&task, FWaypoint(FGeoPoint(), FGridPoint(p.x, p.y), p.name, p.name)));
  }
  // Sets the strip's cell for this scale and scales the features, which were added without a
  // context; drawing needs both.
  task.Prepare(&context);
  context.PushColours(RGB(24, 24, 24), RGB(255, 255, 255), RGB(24, 24, 24), RGB(255, 255, 160));
  context.PushFont(task.FindLabelFont(&context, FULarge(2, 4)));
  task.DrawFeatures(&context, FRect(0, 0, 320, 200));
  FFeatureList highlight;
  // The list only borrows the feature; the layer still owns it.
  highlight.Append(task.GetFeatures().GetFeatureAt(2));
  highlight.DrawHighlighted(&context, FPoint(0, 0));
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG")) {
    canvas.image.SavePng(std::string(folder) + "/layer_waypoints.png", 2);
  }
  // The pixel of the first point, LASHAM: 1600/32 = 50 and (100000 - 96800)/32 = 100.
  EXPECT_EQ(canvas.image.At(50, 100), RGB(230, 30, 30)) << "the symbol's centre, substituted";
  EXPECT_EQ(canvas.image.Count(FBitmap::kKeyColour), 0);
  EXPECT_EQ(ShownSites(), std::vector<std::string>{});
}

TEST_F(MapLayers, TheLayerListAndItsCursor) {
  ROroLayerOblist list;
  EXPECT_EQ(list.GetItem().GetName(), "map layers");
  auto* flight = new ROroLayer(nullptr, kLayerFlight, 0);
  auto* task = new ROroLayer(nullptr, kLayerTask, 0);
  list.AddLayer(flight);
  list.AddLayer(task);
  // Adding a layer again changes nothing, so the count stays at 2 and the owning list deletes it
  // once.
  list.AddLayer(flight);
  EXPECT_EQ(list.GetCount(), 2);
  // Works because AddLayer told the flight layer which list it is in.
  EXPECT_EQ(flight->FindSiblingLayer(kLayerTask), task);
  ROroLayerCursor atTask(&list, kLayerTask);
  EXPECT_EQ(atTask.GetCurrentId(), kLayerTask);
  EXPECT_EQ(atTask.GetDisplayName(), "Task");
  // With -1 the cursor stands before the first layer, so the id and name are empty answers until
  // Next moves it onto the flight layer.
  ROroLayerCursor before(&list, -1);
  EXPECT_EQ(before.GetCurrentId(), -1);
  EXPECT_EQ(before.GetDisplayName(), "");
  ASSERT_TRUE(before.Next());
  EXPECT_EQ(before.GetCurrentId(), kLayerFlight);
}

}  // namespace
