#pragma once
// Helpers of the measuring tool's tests: the main frame with a current document whose tool
// manager is the tool's, a document that passes its views' hints to the map window (as the main
// map view does), and a map window holding the user layer: 400 x 300 at 100 m a pixel unless
// another size is given.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "foundation/dictionary.h"
#include "map/measure_drawing.h"
#include "map/test_map_window.h"
#include "messages/private_messages.h"
#include "platform/core/clock.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/application_state.h"
#include "platform/win/pointer.h"
#include "shell/main_frame.h"
#include "shell/measure_dialog.h"
#include "shell/tool_manager.h"
#include "shell/user_layer.h"

namespace measure_testing {

// The views of the document: every hint is recorded and reaches the map window's layers.
class MeasureDocument : public ROroDocument {
 public:
  const FChart* GetCurrentChart() const override { return chart; }
  FToolManager* GetToolManager() const override { return &tools; }
  void UpdateAllViews(CView*, LPARAM hint, CObject* object) override {
    hints.push_back(hint);
    if (window && window->m_hWnd) window->NotifyLayers(hint, object, TRUE);
  }
  const FChart* chart = nullptr;
  mutable FToolManager tools;
  ROroWindow* window = nullptr;
  std::vector<LPARAM> hints;
};

// The program's main frame, ready: its active child shows the document.
class ReadyFrame : public FMainFrame {
 public:
  explicit ReadyFrame(CDocument* document) : child_(document) {
    CreateEx(0, nullptr, "Skorvelan", WS_OVERLAPPEDWINDOW, 0, 0, 1100, 900, nullptr, nullptr);
    previous_ = AfxGetApp()->m_pMainWnd;
    AfxGetApp()->m_pMainWnd = this;
  }
  ~ReadyFrame() override {
    if (AfxGetApp()->m_pMainWnd == this) AfxGetApp()->m_pMainWnd = previous_;
    DestroyWindow();
  }
  CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const override {
    if (maximized) *maximized = FALSE;
    return const_cast<platform::testing::MdiChildStandIn*>(&child_);
  }
  // Update hints posted to the frame, in order: (hint, object).
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (message == WM_POST_UPDATE_HINT) posted.emplace_back(wParam, lParam);
    return FMainFrame::OnWndMsg(message, wParam, lParam, result);
  }
  std::vector<std::pair<WPARAM, LPARAM>> posted;

 private:
  platform::testing::MdiChildStandIn child_;
  CWnd* previous_ = nullptr;
};

// The measuring dialog, keeping the tool notices that reach it: (message, wparam, lparam).
class NoticedMeasureDialog : public FMeasureDialog {
 public:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (message >= WM_MAP_FEATURE_MOVED && message <= WM_MAP_FEATURE_PICKED) notices.push_back({message, wParam, lParam});
    return FMeasureDialog::OnWndMsg(message, wParam, lParam, result);
  }
  struct Notice {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<Notice> notices;
};

class MeasureFixture {
 public:
  explicit MeasureFixture(int width = 400, int height = 300) {
    app.app.SetDictionary(std::make_unique<FDictionary>());
    document.chart = &app.chart;
    document.OnNewDocument();
    app.app.SetDefaultDocument(&document);
    platform::SetApplicationActive(true);
    frame = std::make_unique<ReadyFrame>(&document);
    window = std::make_unique<ROroWindow>("main", &app.chart, ROroWindow::kWindowInteractive);
    layer = new FUserLayer(window.get());
    window->AddLayer(layer);
    const RECT rect{0, 0, width, height};
    window->CreateMapWindow(rect, CWnd::FromHandle(parent.hwnd()), 112, 0);
    document.window = window.get();
    window->SetInitialRect(FGridRect(FGridPoint(0, height * 100), FGridPoint(width * 100, 0)), TRUE, FALSE);
    Serve();
  }
  ~MeasureFixture() {
    if (dialog && ::IsWindow(dialog->GetSafeHwnd())) dialog->DestroyWindow();
    document.window = nullptr;
    window.reset();
    frame.reset();
    app.app.SetDefaultDocument(&app.document);
  }
  MeasureFixture(const MeasureFixture&) = delete;
  MeasureFixture& operator=(const MeasureFixture&) = delete;

  // The measuring tool selected and its dialog opened, as View > Measure does.
  void StartTool() {
    document.tools.ToggleTool(FUserLayer::kMeasuringTool, FUserLayer::kLayerId);
    dialog = new NoticedMeasureDialog;
    dialog->CreateModeless(frame.get());
    Serve();
    frame->posted.clear();
    document.hints.clear();
  }
  void Serve() {
    platform::AdvanceClock(60);
    platform::testing::ProcessPendingMessages();
  }
  void Post(UINT message, DWORD keys, const FPoint& at) {
    ::PostMessage(window->m_hWnd, message, keys, MAKELPARAM(at.x, at.y));
    platform::testing::ProcessPendingMessages();
  }
  void Move(const FPoint& at) { Post(WM_MOUSEMOVE, 0, at); }
  void Down(const FPoint& at) { Post(WM_LBUTTONDOWN, MK_LBUTTON, at); }
  void Drag(const FPoint& at) { Post(WM_MOUSEMOVE, MK_LBUTTON, at); }
  void Up(const FPoint& at) { Post(WM_LBUTTONUP, 0, at); }
  // A measurement from one pixel to another, completed.
  void Measure(const FPoint& from, const FPoint& to) {
    Move(from);
    Down(from);
    Drag(to);
    Up(to);
  }
  FGridPoint Grid(const FPoint& pixel) const { return window->GetMapTransform()->PixelToGrid(pixel); }
  COLORREF At(int x, int y) const { return platform::testing::SnapshotBackingImage(window->m_hWnd).At(x, y); }
  DWORD State() const { return layer->GetMeasureState(); }
  void SavePicture(HWND hwnd, const char* name) const {
    if (const char* folder = std::getenv("SKORVELAN_PICTURES"))
      platform::testing::SaveWindowPng(hwnd, std::string(folder) + "/" + name);
  }

  map_testing::MapApplication app;
  MeasureDocument document;
  std::unique_ptr<ReadyFrame> frame;
  platform::testing::RecordingWindow parent{nullptr, 0, WS_OVERLAPPEDWINDOW | WS_VISIBLE};
  std::unique_ptr<ROroWindow> window;
  FUserLayer* layer = nullptr;
  NoticedMeasureDialog* dialog = nullptr;  // destroys itself
};

}  // namespace measure_testing
