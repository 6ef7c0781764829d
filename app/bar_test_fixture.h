#pragma once
// What the bars' tests stand on: a main frame that can be made ready (an active child showing
// the flight document), the document with its map layers and colours, a profile, a view that
// records the hints it gets and a master view that hands out a main map window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/oro_application.h"
#include "app/skorvelan_doc.h"
#include "charts/chart.h"
#include "geo/oro_transform.h"
#include "map/dynamic_layers.h"
#include "map/oro_window.h"
#include "messages/private_messages.h"
#include "platform/mfc/view.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/temporary_folder.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/painting.h"
#include "shell/main_frame.h"
#include "storage/profile_test_support.h"

namespace bar_testing {

class BarDocument : public FSkorvelanDoc {
 public:
  BarDocument() {
    FSkvlDynamicLayers layers;
    layerFlags_.TakeOver(layers);
  }
};

class ReadyFrame : public FMainFrame {
 public:
  CMDIChildWnd* MDIGetActive(BOOL* = nullptr) const override { return active; }
  CMDIChildWnd* active = nullptr;
};

class HintView : public CView {
 public:
  void OnDraw(CDC*) override {}
  void OnUpdate(CView*, LPARAM hint, CObject*) override { hints.push_back(hint); }
  std::vector<LPARAM> hints;
};

// The master view: answers its id 2210 and hands out the main map window.
class MasterViewStandIn : public CWnd {
 public:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (message == WM_QUERY_PROCESS) {
      *result = 2210;
      return TRUE;
    }
    if (message == WM_GET_MAP_WINDOW) {
      *result = reinterpret_cast<LRESULT>(&map);
      return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, result);
  }
  ROroWindow map;
};

class BarFixture : public ::testing::Test {
 protected:
  BarFixture() {
    platform::testing::ResetModalScript();
    UseProfile("");
    frame_.CreateEx(0, nullptr, "Skorvelan", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1000, 600, nullptr, nullptr);
    app_.m_pMainWnd = &frame_;
    app_.SetDefaultDocument(&document_);
    document_.m_bAutoDelete = FALSE;
    document_.AddView(&view_);
  }
  ~BarFixture() override {
    document_.RemoveView(&view_);
    app_.SetDefaultDocument(nullptr);
    app_.m_pMainWnd = nullptr;
    frame_.DestroyWindow();
  }
  void UseProfile(const std::string& text) { storage_testing::UseProfileText(app_, dir_.File("profile.ini"), text); }
  // Main window, active child, current document.
  void MakeReady() {
    child_.SetDocument(&document_);
    frame_.active = &child_;
  }
  // What a window shows once its paint has run.
  static platform::testing::WindowSnapshot Shown(HWND hwnd) {
    ::UpdateWindow(hwnd);
    return platform::testing::SnapshotWindow(hwnd);
  }

  platform::testing::TemporaryFolder dir_;
  ROroApplication app_{"Skorvelan"};
  ReadyFrame frame_;
  BarDocument document_;
  HintView view_;
  platform::testing::MdiChildStandIn child_;
};

}  // namespace bar_testing
