// The main frame's bars as a pilot toggles them from the View menu: a hidden bar leaves no gap,
// the maps and child windows take its room, and showing it again gives the room back.
// The fixture stages the checkout's data/ (SKORVELAN_SOURCE_DIR).
#include <gtest/gtest.h>

#include "platform/mfc/framework_ids.h"
#include "platform/mfc/mdi_frame_wnd.h"
#include "tests/running_program.h"

namespace {

class FrameBars : public running_program::ClockedProgram {
 protected:
  RECT ClientArea() const {
    RECT area;
    ::GetClientRect(app_->m_pMainWnd->m_hWnd, &area);
    return area;
  }
  RECT ChildArea() const {
    auto* frame = dynamic_cast<CMDIFrameWnd*>(app_->m_pMainWnd);
    RECT area{};
    if (frame) ::GetWindowRect(frame->m_hWndMDIClient, &area);
    ::MapWindowPoints(nullptr, app_->m_pMainWnd->m_hWnd, reinterpret_cast<POINT*>(&area), 2);
    return area;
  }
};

TEST_F(FrameBars, AHiddenBarLeavesNoGap) {
  ASSERT_NE(StartProgram(), nullptr);
  ASSERT_NE(dynamic_cast<CMDIFrameWnd*>(app_->m_pMainWnd), nullptr);
  const RECT shown = ChildArea();
  EXPECT_LT(shown.bottom, ClientArea().bottom) << "the status bar takes the bottom";
  EXPECT_GT(shown.top, ClientArea().top) << "the tool bar takes the top";

  Command(ID_VIEW_STATUS_BAR);
  Command(ID_VIEW_TOOLBAR);
  Run(200);
  SavePng(app_->m_pMainWnd->m_hWnd, "frame_without_bars.png");
  const RECT hidden = ChildArea();
  EXPECT_EQ(hidden.bottom, ClientArea().bottom);
  EXPECT_EQ(hidden.top, ClientArea().top);

  Command(ID_VIEW_STATUS_BAR);
  Command(ID_VIEW_TOOLBAR);
  Run(200);
  EXPECT_EQ(ChildArea().bottom, shown.bottom);
  EXPECT_EQ(ChildArea().top, shown.top);
}

}  // namespace
