#pragma once
// Helpers of the dialog tests: the main window as a stand-in that records its messages and whose
// active MDI child a test sets (by default one that hosts the dialogs as the program's main frame
// does), a document that records its update hints, and a dialog that records its
// initialisation hooks.
#include <string>
#include <utility>
#include <vector>

#include "platform/mfc/frame_wnd.h"
#include "platform/mfc/win_app.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/testing/recording_window.h"
#include "ui/dialog.h"
#include "ui/dialog_area.h"
#include "ui/dialog_host.h"
#include "ui/window_lists.h"

// A frame of the class as the application's main window while it lives: it records its
// messages, and a test sets its active MDI child.
template <class Frame>
class FrameStandInOf : public Frame {
 public:
  FrameStandInOf() {
    this->CreateEx(0, nullptr, "Skorvelan", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr);
    if (CWinApp* app = AfxGetApp()) {
      previous_ = app->m_pMainWnd;
      app->m_pMainWnd = this;
    }
  }
  ~FrameStandInOf() override {
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) app->m_pMainWnd = previous_;
    this->DestroyWindow();
  }
  void SetActiveChild(CMDIChildWnd* child) { child_ = child; }
  CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const override {
    if (maximized) *maximized = FALSE;
    return child_;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    messages_.push_back({message, wParam, lParam});
    return Frame::WindowProc(message, wParam, lParam);
  }
  std::vector<platform::testing::RecordedMessage> Messages(UINT number) const {
    std::vector<platform::testing::RecordedMessage> out;
    for (const auto& m : messages_)
      if (m.message == number) out.push_back(m);
    return out;
  }

 private:
  CWnd* previous_ = nullptr;
  CMDIChildWnd* child_ = nullptr;
  std::vector<platform::testing::RecordedMessage> messages_;
};

// A main window that hosts the dialogs as the program's main frame does: their list, their
// area and the program's activity.
class DialogHostFrame : public CMDIFrameWnd, public FDialogHost {
 public:
  void RegisterWindow(CWnd* window) override { windows_.AddWindow(window); }
  BOOL UnregisterWindow(CWnd* window) override { return windows_.RemoveWindow(window); }
  FRect GetDialogArea() const override { return DialogAreaOf(m_hWnd); }
  BOOL IsApplicationActive() const override { return active_; }
  const FWndList& GetWindowList() const { return windows_; }
  CWnd* FindChildByKind(int kind) const { return windows_.FindByKind(kind); }
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (message == WM_ACTIVATEAPP) active_ = wParam ? TRUE : FALSE;
    return CMDIFrameWnd::OnWndMsg(message, wParam, lParam, result);
  }

 private:
  FWndList windows_;
  BOOL active_ = FALSE;
};

using FrameStandIn = FrameStandInOf<DialogHostFrame>;

class HintDocument : public CDocument {
 public:
  void UpdateAllViews(CView*, LPARAM hint, CObject* object) override {
    hints.emplace_back(hint, reinterpret_cast<INT_PTR>(object));
  }
  std::vector<std::pair<LPARAM, INT_PTR>> hints;
};

// A dialog of a template written in the test; it records its hooks as "button 1", "static 7",
// ... and "done" for OnChildrenSubclassed.
class HookDialog : public FDialog {
 public:
  explicit HookDialog(const char* text, CWnd* parent = nullptr)
      : FDialog(0, parent), dialogTemplate(platform::testing::TemplateFromText(text)) {
    InitModalIndirect(&dialogTemplate);
  }
  BOOL OnInitDialog() override {
    initResult = FDialog::OnInitDialog();
    return initResult;
  }
  void SubclassButton(int id) override { hooks.push_back("button " + std::to_string(id)); }
  void SubclassListbox(int id) override { hooks.push_back("listbox " + std::to_string(id)); }
  void SubclassScrollBar(int id) override { hooks.push_back("scrollbar " + std::to_string(id)); }
  void SubclassStatic(int id) override { hooks.push_back("static " + std::to_string(id)); }
  void OnChildrenSubclassed() override { hooks.push_back("done"); }
  void SetPlacement(DWORD code) { placementCode_ = code; }

  platform::DialogTemplate dialogTemplate;
  BOOL initResult = -1;
  std::vector<std::string> hooks;
};
