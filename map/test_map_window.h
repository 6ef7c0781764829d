#pragma once
// Helpers of the map window tests and benchmarks: layers that fill a grid square of their own
// in their own colour and log their calls, a document whose current chart is of projection 2,
// and an application with a profile of the test's own.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/oro_application.h"
#include "charts/chart.h"
#include "foundation/profile_map.h"
#include "graphics/oro_context.h"
#include "map/map_document.h"
#include "map/oro_layer.h"
#include "map/oro_window.h"
#include "platform/gdi/cdc.h"
#include "platform/sys/threads.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/temporary_folder.h"

namespace map_testing {

// Calls of the layers, in order, from any thread; those of the drawing thread start "T:".
class CallLog {
 public:
  void Add(const std::string& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(platform::IsUserInterfaceThread() ? line : "T:" + line);
  }
  std::vector<std::string> Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  // The lines starting with the prefix.
  std::vector<std::string> Starting(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : Lines())
      if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
  }
  std::size_t Count(const std::string& line) const {
    const std::vector<std::string> lines = Lines();
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

// Fills its grid square in its colour ("draw <id> <context flags in hex>"), then checks
// whether the pass is to be abandoned, as layers do between features; its selection is a black 4-pixel square at the
// square's top-left corner.
class SquareLayer : public ROroLayer {
 public:
  SquareLayer(ROroWindow* window, LONG id, DWORD flags, COLORREF colour, const FGridRect& square, CallLog& log)
      : ROroLayer(window, id, 0), colour_(colour), square_(square), log_(log) {
    SetLayerFlags(flags);
  }
  void SetColour(COLORREF colour) { colour_ = colour; }
  std::string Name(const char* call) const { return std::string(call) + " " + std::to_string(GetId()); }

  void Prepare(ROroContext*) override {
    log_.Add(Name("prep"));
    if (whilePreparing) whilePreparing();
  }
  int DrawFeatures(ROroContext* context, const FRect&) override {
    char flags[16];
    std::snprintf(flags, sizeof flags, " %lX", static_cast<unsigned long>(context->GetFlags()));
    log_.Add(Name("draw") + flags);
    if (CDC* dc = context->GetDC()) {
      const FRect pixels = context->GridRectToPixel(square_);
      dc->FillSolidRect(&pixels, colour_);
    }
    context->CheckAbort();
    return 0;
  }
  int DrawSelection(ROroContext* context, const FRect&) override {
    log_.Add(Name("sel"));
    if (CDC* dc = context->GetDC()) {
      const FRect pixels = context->GridRectToPixel(square_);
      dc->FillSolidRect(pixels.left, pixels.top, 4, 4, RGB(0, 0, 0));
    }
    return 0;
  }
  void DrawHighlights(ROroContext*, const FRect&) override { log_.Add(Name("highlight")); }
  BOOL HandlesMouseMessage(UINT) const override { return pointer_; }
  // Draws a magenta 3 x 3 dot at the pointer; answers the result set.
  DWORD OnPointerMove(ROroContext* context, const FPoint& pixel, BOOL leftDown, BOOL shiftDown) override {
    char keys[40];
    std::snprintf(keys, sizeof keys, " %d %d", leftDown ? 1 : 0, shiftDown ? 1 : 0);
    log_.Add(Name("move") + keys);
    if (CDC* dc = context->GetDC()) dc->FillSolidRect(pixel.x - 1, pixel.y - 1, 3, 3, RGB(255, 0, 255));
    return moveResult_;
  }
  void OnPointerDown(ROroContext*, FPoint&, DWORD&, BOOL) override { log_.Add(Name("down")); }
  int OnPointerUp(ROroContext*, const FPoint&, BOOL, BOOL) override {
    log_.Add(Name("up"));
    return 0;
  }
  void ResetTransients(ROroContext*, BOOL keep) override { log_.Add(Name("lost") + (keep ? " 1" : " 0")); }
  DWORD OnUpdateHint(ROroContext*, LPARAM, CObject*) override { return hintResult_; }
  void OnLayerMessage(ROroContext*, LPARAM lParam) override { log_.Add(Name("message") + " " + std::to_string(lParam)); }

  // Runs after "prep" is logged, on the preparing thread: a test can hold a pass there.
  std::function<void()> whilePreparing;
  BOOL pointer_ = FALSE;
  DWORD moveResult_ = 0;
  DWORD hintResult_ = 0;

 private:
  COLORREF colour_;
  FGridRect square_;
  CallLog& log_;
};

// 100 m a pixel on a 200 x 150 client area; the squares lie at pixels y 20-60 and, from x
// 1000, 7000 and 13000 m, x 10-50, 70-110 and 130-170.
inline const FGridRect kSquaresView(FGridPoint(0, 15000), FGridPoint(20000, 0));
inline FGridRect Square(LONG left) { return FGridRect(FGridPoint(left, 13000), FGridPoint(left + 4000, 9000)); }

struct SquareLayers {
  SquareLayer* base = nullptr;
  SquareLayer* fixed = nullptr;
  SquareLayer* moving = nullptr;
};

// A 200 x 150 map window of the flags under the parent, with a base layer (flags 0x30000000,
// red), a fixed layer 9350 (green) and a moving layer 9346 (blue); null when it could not be
// made.
inline std::unique_ptr<ROroWindow> MakeSquaresWindow(DWORD flags, HWND parent, CallLog& log, SquareLayers& layers,
                                                     LONG baseId = 9351) {
  auto window = std::make_unique<ROroWindow>("map", nullptr, flags);
  layers.base = new SquareLayer(window.get(), baseId, 0x30000000, RGB(255, 0, 0), Square(1000), log);
  layers.fixed = new SquareLayer(window.get(), 9350, 0x10000000, RGB(0, 255, 0), Square(7000), log);
  layers.moving = new SquareLayer(window.get(), 9346, 0, RGB(0, 0, 255), Square(13000), log);
  window->AddLayer(layers.base);
  window->AddLayer(layers.fixed);
  window->AddLayer(layers.moving);
  const RECT rect{0, 0, 200, 150};
  if (!window->CreateMapWindow(rect, CWnd::FromHandle(parent), 112, 0)) return nullptr;
  return window;
}

class ChartOfProjection2 : public FChart {
 public:
  ChartOfProjection2() : FChart("Test") {
    projectionId_ = 2;
    BuildZoomScales();
  }
};

class ChartDocument : public ROroDocument {
 public:
  const FChart* GetCurrentChart() const override { return chart; }
  const FChart* chart = nullptr;
};

// The application with projections and GDI+, a profile of the given text and the document
// with its chart as the active one.
class MapApplication {
 public:
  explicit MapApplication(const std::string& profileText = std::string()) {
    std::ofstream(dir.File("profile.ini")) << profileText;
    auto profile = std::make_shared<FProfileMap>();
    profile->Load(dir.File("profile.ini").c_str(), FALSE);
    app.SetProfile(profile);
    app.StartGdiPlus();
    app.BuildProjections();
    document.chart = &chart;
    app.SetDefaultDocument(&document);
    platform::testing::ResetModalScript();
    platform::testing::ForgetShownMessageBoxes();
  }
  ~MapApplication() {
    app.SetDefaultDocument(nullptr);
    app.ShutdownGdiPlus();
  }
  MapApplication(const MapApplication&) = delete;
  MapApplication& operator=(const MapApplication&) = delete;

  platform::testing::TemporaryFolder dir;
  ROroApplication app{"Skorvelan"};
  ChartOfProjection2 chart;
  ChartDocument document;
};

}  // namespace map_testing
