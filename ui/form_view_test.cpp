// Form views in MDI child frames: the kind answers, refreshing by frame kind, titles, the
// item getters' reports, focus, layout on resizing and Close.
#include "ui/form_view.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "graphics/application.h"
#include "messages/private_messages.h"
#include "platform/mfc/doc_template.h"
#include "platform/mfc/mdi_frame_wnd.h"
#include "platform/mfc/win_app.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/focus.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window.h"
#include "ui/button.h"
#include "ui/column_heading.h"
#include "ui/heading_static.h"
#include "ui/ui_test_support.h"
#include "ui/view.h"
#include "ui/window_helpers.h"

namespace {

// One static template serves every BriefingView, so it outlives the views that point to it. Static
// 31 lies inside static 30 (x 6 to 104 within 5 to 105, y 41 to 49 within 40 to 52), which the
// heading test uses as a column and its field.
const platform::DialogTemplate& Briefing() {
  static const platform::DialogTemplate form = platform::testing::TemplateFromText(
      "dialog\t0\t0\t0\t200\t100\tWS_POPUP|WS_CAPTION\tBriefing\n"
      "control\tEdit\t20\t5\t5\t100\t12\tWS_VISIBLE|WS_TABSTOP\t\n"
      "control\tStatic\t21\t5\t20\t40\t10\tWS_VISIBLE\tLabel\n"
      "control\tStatic\t30\t5\t40\t100\t12\tWS_VISIBLE\t\n"
      "control\tStatic\t31\t6\t41\t98\t8\tWS_VISIBLE\t%F,Pilot,,0,,,(S,,,:)\n"
      "control\tButton\t9001\t140\t80\t50\t14\tWS_VISIBLE|WS_TABSTOP\tClose\n");
  return form;
}

class BriefingView : public FFormView {
  DECLARE_DYNCREATE(BriefingView)
 public:
  // The layout comes from UseTemplate, so the template id passed to the base is 0; 7 is the view
  // kind the first test expects back.
  BriefingView() : FFormView(0, 7) { UseTemplate(&Briefing()); }
  void OnInitialUpdate() override {
    FFormView::OnInitialUpdate();
    // Attached after the base has fitted the frame to the template. With this alignment the button
    // follows the right and bottom edges, as the resizing test checks.
    closeButton.SubclassItemAligned(9001, this, 12);
  }
  void Refresh() override { ++refreshes; }
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    // Answers null until a test sets answerTable, which lets the same view show both the refused
    // and the accepted heading.
    if (message == WM_GET_PARENT_TABLE) {
      *result = reinterpret_cast<LRESULT>(answerTable ? &columns : nullptr);
      return TRUE;
    }
    return FFormView::OnWndMsg(message, wParam, lParam, result);
  }
  int refreshes = 0;
  bool answerTable = false;
  FColumnHeadingList columns;
  FButton closeButton;
};
IMPLEMENT_DYNCREATE(BriefingView)

class KindFrame : public CMDIChildWnd {
 public:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (message == WM_QUERY_FRAME_KIND) {
      *result = 3;
      return TRUE;
    }
    // The system uses the low four bits of wParam in WM_SYSCOMMAND, so they are masked off before
    // the comparison. The message still goes on to the base, which does the closing.
    if (message == WM_SYSCOMMAND) closes += (wParam & 0xFFF0) == SC_CLOSE;
    return CMDIChildWnd::OnWndMsg(message, wParam, lParam, result);
  }
  int closes = 0;
};

// Builds a main frame, a child frame of kind 3 and a BriefingView inside it for each test. The
// view is created by the frame from the context's runtime class, so the fixture holds only a
// pointer to it.
class FormViewBase : public ::testing::Test {
 protected:
  void SetUp() override {
    AnswerErrorBoxes();
    cwinapp_.m_pMainWnd = &main_;
    ASSERT_TRUE(main_.LoadFrame(257, WS_OVERLAPPEDWINDOW));
    main_.MoveWindow(0, 0, 1000, 750);
    main_.ShowWindow(SW_SHOW);
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(BriefingView);
    ASSERT_TRUE(frame_.LoadFrame(257, WS_CHILD | WS_OVERLAPPEDWINDOW, &main_, &context));
    // Sends the initial update to the view, which runs OnInitialUpdate and so fits the frame and
    // subclasses the Close button.
    frame_.InitialUpdateFrame(nullptr, TRUE);
    // The permanent map yields the C++ object the frame created; a temporary wrapper would not
    // pass the cast.
    view_ = dynamic_cast<BriefingView*>(CWnd::FromHandlePermanent(::GetDlgItem(frame_.m_hWnd, AFX_IDW_PANE_FIRST)));
    ASSERT_NE(view_, nullptr);
  }
  void TearDown() override {
    main_.DestroyWindow();
    cwinapp_.m_pMainWnd = nullptr;
    // Messages posted during the test are handled here, before the next test builds its windows.
    platform::testing::ProcessPendingMessages();
  }
  CString Caption() const { return GetWindowTextOrEmpty(frame_.m_hWnd); }

  FApplication app_;
  CWinApp cwinapp_{"Skorvelan"};
  CMDIFrameWnd main_;
  KindFrame frame_;
  BriefingView* view_ = nullptr;
};

TEST_F(FormViewBase, KindsAndRefreshingByFrameKind) {
  EXPECT_EQ(view_->SendMessage(WM_QUERY_CHILD_KIND), 7);
  FView plain;
  EXPECT_EQ(plain.GetViewKind(), 0);
  // KindFrame answers 3, so the number 4 is meant for other frames and must leave the count at 0.
  view_->SendMessage(WM_REFRESH_FRAME_KIND, 4);
  EXPECT_EQ(view_->refreshes, 0);
  view_->SendMessage(WM_REFRESH_FRAME_KIND, 3);
  EXPECT_EQ(view_->refreshes, 1);
}

TEST_F(FormViewBase, TheFrameFitsTheTemplateAndResizingMovesAnchoredButtons) {
  RECT client;
  view_->GetClientRect(&client);
  // The client area equals the form's total size only because the initial update resized the frame
  // around it.
  EXPECT_EQ(client.right, view_->GetTotalSize().cx);
  EXPECT_EQ(client.bottom, view_->GetTotalSize().cy);
  const FRect before = view_->GetItemRect(9001);
  RECT frame;
  frame_.GetWindowRect(&frame);
  // The borders keep their thickness, so 40 more in width and 30 more in height reach the client
  // area in full and move the button by the same amounts.
  frame_.SetWindowPos(nullptr, 0, 0, frame.right - frame.left + 40, frame.bottom - frame.top + 30,
                      SWP_NOMOVE | SWP_NOZORDER);
  const FRect after = view_->GetItemRect(9001);
  EXPECT_EQ(after.left, before.left + 40);
  EXPECT_EQ(after.top, before.top + 30);
  EXPECT_EQ(view_->GetStyle() & (WS_VSCROLL | WS_HSCROLL), 0u);
  // Smaller than the form: still no bars.
  frame_.SetWindowPos(nullptr, 0, 0, 120, 90, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(view_->GetStyle() & (WS_VSCROLL | WS_HSCROLL), 0u);
}

TEST_F(FormViewBase, TitlesFitsFocusAndGetters) {
  view_->SetTitle("Briefing");
  view_->ShowTitleWith("Alps", "");
  EXPECT_EQ(Caption(), "Briefing - Alps");
  view_->ShowTitleWith("", "");
  EXPECT_EQ(Caption(), "Briefing");
  // The prefix is followed by a blank and then the title, and the given " / " replaces the usual
  // separator.
  view_->ShowTitlePrefixed("NOTAM", "Alps", " / ");
  EXPECT_EQ(Caption(), "NOTAM Briefing / Alps");
  EXPECT_EQ(view_->GetTitle(), "Briefing");

  // Kept to show that fitting the text changes label 21 and not the text of the form's own window.
  const CString viewText = GetWindowTextOrEmpty(view_->m_hWnd);
  view_->SetStaticTextFitted(21, "/data/charts/alps/tiles/north/level7", FALSE);
  const CString shown = view_->GetItemText(21);
  // The path is too wide for the label, so its middle gives way to dots while the first and last
  // characters stay.
  EXPECT_NE(shown.Find("..."), -1);
  EXPECT_TRUE(shown.Left(3) == "/da");
  EXPECT_TRUE(shown.Right(3) == "el7");
  EXPECT_EQ(GetWindowTextOrEmpty(view_->m_hWnd), viewText);

  ::SetFocus(::GetDlgItem(view_->m_hWnd, 20));
  // The edit already has the focus, so FocusItem skips SetFocus and only reports the id.
  EXPECT_EQ(view_->FocusItem(20), 20);
  EXPECT_EQ(::GetFocus(), ::GetDlgItem(view_->m_hWnd, 20));

  // Pairs each getter with an id it must refuse: 99 is not in the template, 21 is a static asked
  // for as a button, and 20 is an edit asked for as a static.
  struct Case {
    CWnd* (FFormView::*getter)(int) const;
    int id;
    const char* site;
  };
  for (const Case& c : {Case{&FFormView::GetControl, 99, "FrmView:Ctrl:E001"},
                        Case{&FFormView::GetButton, 21, "FrmView:Btn:E001"},
                        Case{&FFormView::GetStatic, 20, "FrmView:Stat:E001"}}) {
    // Earlier boxes are forgotten so that the last text belongs to the getter under test.
    platform::testing::ForgetShownMessageBoxes();
    EXPECT_EQ((view_->*c.getter)(c.id), nullptr);
    EXPECT_EQ(ShownBoxTexts().back(), std::string("E0508  Definition error detected at: '") + c.site + "'");
  }
}

TEST_F(FormViewBase, TheFormShowsInsideItsChildFrame) {
  view_->SetTitle("Briefing");
  view_->ShowTitleWith("Alps", "");
  platform::testing::ProcessPendingMessages();
  const platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(main_.m_hWnd);
  ASSERT_GT(shot.width, 0);
  // The picture is written only when the variable names a folder; the checks do not depend on it.
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(main_.m_hWnd, std::string(folder) + "/form_view.png");
  // The Close button's face, inside the frame, in the main window's client coordinates.
  RECT button;
  ::GetWindowRect(::GetDlgItem(view_->m_hWnd, 9001), &button);
  ::MapWindowPoints(nullptr, main_.m_hWnd, reinterpret_cast<POINT*>(&button), 2);
  // A few pixels in from the corner lies past the button's border and clear of its centred
  // caption, so plain face colour is expected there.
  const RECT buttonFace{button.left + 4, button.top + 3, button.left + 6, button.top + 5};
  EXPECT_EQ(shot.At(buttonFace.left, buttonFace.top), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(FormViewBase, CloseHidesTheFrameAndPostsTheSystemClose) {
  // The frame is a member of the fixture and its count is read after the close, so it must not
  // delete itself when its window goes.
  frame_.m_bAutoDelete = FALSE;
  view_->SendMessage(WM_COMMAND, 9001, reinterpret_cast<LPARAM>(::GetDlgItem(view_->m_hWnd, 9001)));
  EXPECT_FALSE(frame_.IsWindowVisible());
  // Still 0 because the close waits in the queue; pumping the messages delivers it.
  EXPECT_EQ(frame_.closes, 0);
  platform::testing::ProcessPendingMessages();
  EXPECT_EQ(frame_.closes, 1);
}

TEST_F(FormViewBase, HeadingStaticsAddTheirColumnToTheViewsTable) {
  FHeadingStatic refused;
  EXPECT_FALSE(refused.SubclassItem(30, view_, FIntegerList::FromValues(31), 20));
  EXPECT_EQ(ShownBoxTexts().back(), "E0508  Definition error detected at: 'HdgSttc:Sub:E001'");
  // Lets go of control 30 so that the second heading can subclass the same window.
  refused.UnsubclassWindow();

  view_->answerTable = true;
  FHeadingStatic heading;
  ASSERT_TRUE(heading.SubclassItem(30, view_, FIntegerList::FromValues(31), 20));
  ASSERT_EQ(view_->columns.GetCount(), 1);
  EXPECT_EQ(view_->columns.GetHeading(0)->GetFieldCount(), 1);
  EXPECT_EQ(heading.GetFieldStaticCount(), 1);
  // The static's template text was a field description, and after subclassing it shows just the
  // heading word from it.
  EXPECT_EQ(view_->GetItemText(31), "Pilot");
}

}  // namespace
