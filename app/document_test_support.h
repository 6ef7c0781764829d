#pragma once
// The flight document's test stand-ins: a view that records the hints it gets, and a main
// frame that is ready with the MDI child a test gives it.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/skorvelan_doc.h"
#include "platform/mfc/view.h"
#include "platform/mfc/win_app.h"
#include "platform/testing/main_window_stand_in.h"
#include "shell/main_frame.h"

class DocumentHintView : public CView {
 public:
  void OnDraw(CDC*) override {}
  void OnUpdate(CView*, LPARAM hint, CObject* object) override {
    hints.push_back(hint);
    objects.push_back(reinterpret_cast<LPARAM>(object));
  }
  std::vector<LPARAM> hints;
  std::vector<LPARAM> objects;  // each hint's object, as a number
};

// A small IGC file at the path: five fixes a minute apart from the seconds given.
inline std::string WriteTestIgc(const std::string& path, int firstSeconds) {
  std::ofstream out(path, std::ios::binary);
  out << "AXXXABC\r\nHFDTE160516\r\n";
  for (int i = 0; i < 5; ++i) {
    const int s = firstSeconds + 60 * i;
    char line[64];
    std::snprintf(line, sizeof line, "B%02d%02d%02d5230%03dN00115000EA0050000520\r\n", s / 3600, s / 60 % 60, s % 60, i);
    out << line;
  }
  return path;
}

class DocumentFrame : public FMainFrame {
 public:
  CMDIChildWnd* MDIGetActive(BOOL* = nullptr) const override { return active; }
  CMDIChildWnd* active = nullptr;
};

// The document current in a ready main frame of the application's, with a view that records
// its hints; all of it let go again by Release.
struct ReadyDocument {
  void Show(CWinApp& app, FSkorvelanDoc& document) {
    frame.CreateEx(0, nullptr, "Skorvelan", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr);
    app.m_pMainWnd = &frame;
    document.m_bAutoDelete = FALSE;
    document.AddView(&view);
    child.SetDocument(&document);
    frame.active = &child;
  }
  void Release(CWinApp& app, FSkorvelanDoc& document) {
    document.RemoveView(&view);
    app.m_pMainWnd = nullptr;
    frame.DestroyWindow();
  }

  DocumentFrame frame;
  DocumentHintView view;
  platform::testing::MdiChildStandIn child;
};
