/*
 * Tests a form view inside an MDI child frame. SetUp builds main frame, child and view in that
 * order, since each holds the next; the tests then resize the child and compare the view's client
 * area with the form's total size.
 */
#include "platform/mfc/form_view.h"

#include <gtest/gtest.h>

#include "platform/mfc/doc_template.h"
#include "platform/mfc/mdi_frame_wnd.h"
#include "platform/mfc/win_app.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/testing/message_pump.h"
#include "platform/win/window.h"

namespace {

// Static, because PlainForm keeps only a pointer to the template, which has to be there when the
// window is made.
const platform::DialogTemplate& Form() {
  static const platform::DialogTemplate form = platform::testing::TemplateFromText(
      "dialog\t0\t0\t0\t200\t100\tWS_POPUP|WS_CAPTION\tForm\n"
      "control\tButton\t1\t140\t80\t50\t14\tWS_VISIBLE|WS_TABSTOP\tOK\n");
  return form;
}

class PlainForm : public CFormView {
  DECLARE_DYNCREATE(PlainForm)
 public:
  // The id 0 is not looked up, as a template given by UseTemplate goes first.
  PlainForm() : CFormView(0) { UseTemplate(&Form()); }
};
IMPLEMENT_DYNCREATE(PlainForm)

class FormViews : public ::testing::Test {
 protected:
  void SetUp() override {
    app_.m_pMainWnd = &main_;
    ASSERT_TRUE(main_.LoadFrame(257, WS_OVERLAPPEDWINDOW));
    main_.MoveWindow(0, 0, 900, 700);
    main_.ShowWindow(SW_SHOW);
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(PlainForm);
    child_ = new CMDIChildWnd;
    // The child comes from new and deletes itself once its window is gone, so TearDown does not
    // delete it.
    child_->m_bAutoDelete = TRUE;
    ASSERT_TRUE(child_->LoadFrame(257, WS_CHILD | WS_OVERLAPPEDWINDOW, &main_, &context));
    child_->InitialUpdateFrame(nullptr, TRUE);
    view_ = dynamic_cast<PlainForm*>(CWnd::FromHandlePermanent(::GetDlgItem(child_->m_hWnd, AFX_IDW_PANE_FIRST)));
    ASSERT_NE(view_, nullptr);
  }
  void TearDown() override {
    main_.DestroyWindow();
    app_.m_pMainWnd = nullptr;
    // Lets messages still queued run out before the next test.
    platform::testing::ProcessPendingMessages();
  }
  SIZE ViewClient() const {
    RECT r;
    ::GetClientRect(view_->m_hWnd, &r);
    return SIZE{r.right, r.bottom};
  }

  CWinApp app_{"Skorvelan"};
  CMDIFrameWnd main_;
  CMDIChildWnd* child_ = nullptr;
  PlainForm* view_ = nullptr;
};

TEST_F(FormViews, TheFormIsTheFramesPaneAndFitsItExactly) {
  EXPECT_EQ(::GetParent(view_->m_hWnd), child_->m_hWnd);
  EXPECT_NE(::GetDlgItem(view_->m_hWnd, 1), nullptr);
  const SIZE total = view_->GetTotalSize();
  EXPECT_GT(total.cx, 0);
  view_->ResizeParentToFit(FALSE);
  EXPECT_EQ(ViewClient().cx, total.cx);
  EXPECT_EQ(ViewClient().cy, total.cy);
  // Shrinking only never grows the frame.
  child_->SetWindowPos(nullptr, 0, 0, 100, 80, SWP_NOMOVE | SWP_NOZORDER);
  view_->ResizeParentToFit(TRUE);
  RECT frame;
  child_->GetWindowRect(&frame);
  EXPECT_EQ(frame.right - frame.left, 100);
}

TEST_F(FormViews, BarsShowOnlyWhileTheFrameIsSmallerThanTheForm) {
  view_->ResizeParentToFit(FALSE);
  EXPECT_EQ(view_->GetStyle() & WS_VSCROLL, 0u);
  RECT frame;
  child_->GetWindowRect(&frame);
  // Half the frame's height leaves too little room for the form, so the vertical bar has to
  // appear.
  child_->SetWindowPos(nullptr, 0, 0, frame.right - frame.left, (frame.bottom - frame.top) / 2,
                       SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_NE(view_->GetStyle() & WS_VSCROLL, 0u);
  view_->SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_GT(view_->GetScrollPosition().y, 0);
  // At the bottom the offset is the total height less the visible height: a form 160 high in a
  // view of 60 would stop at 100.
  EXPECT_EQ(view_->GetScrollPosition().y, view_->GetTotalSize().cy - ViewClient().cy);
}

}  // namespace
