#pragma once
// The application's main window in tests: an overlapped MDI frame that records every message
// sent or posted to it, in order of arrival, and whose active MDI child a test can set.
#include <vector>

#include "platform/mfc/frame_wnd.h"
#include "platform/mfc/win_app.h"
#include "platform/testing/recording_window.h"

namespace platform::testing {

class MainWindowStandIn : public CMDIFrameWnd {
 public:
  // Becomes the main window of app (when there is one) until it is destroyed.
  explicit MainWindowStandIn(CWinApp* app = AfxGetApp());
  ~MainWindowStandIn() override;

  void SetActiveChild(CMDIChildWnd* child) { activeChild_ = child; }
  CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const override;

  // Messages numbered min to max (all by default), sent and posted, in order of arrival.
  std::vector<RecordedMessage> Messages(UINT min = 0, UINT max = 0xFFFFFFFF) const;
  std::vector<UINT> Numbers(UINT min = 0, UINT max = 0xFFFFFFFF) const;
  void Clear() { messages_.clear(); }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CWinApp* app_;
  CWnd* previousMain_ = nullptr;
  CMDIChildWnd* activeChild_ = nullptr;
  std::vector<RecordedMessage> messages_;
};

// An MDI child whose active document a test sets.
class MdiChildStandIn : public CMDIChildWnd {
 public:
  explicit MdiChildStandIn(CDocument* document = nullptr) : document_(document) {}
  void SetDocument(CDocument* document) { document_ = document; }
  CDocument* GetActiveDocument() override { return document_; }

 private:
  CDocument* document_;
};

}  // namespace platform::testing
