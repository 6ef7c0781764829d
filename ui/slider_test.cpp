// Sliders on real trackbars of a dialog: configuration from a range, positions refused or held
// during a drag, selections, linked sliders driven by the trackbar's own scroll notifications,
// and the channel lined up with parent coordinates.
#include "ui/slider.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "graphics/application.h"
#include "platform/mfc/dialog.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/testing/input_state.h"
#include "platform/win/control_messages.h"
#include "platform/win/focus.h"
#include "platform/win/scroll_codes.h"
#include "platform/win/virtual_keys.h"
#include "ui/ui_test_support.h"

namespace {

// Ids 60 to 64 become slider_[0] to slider_[4] in SetUp. Only 62 and 63 have TBS_ENABLESELRANGE,
// so the selection checks need slider_[2] or slider_[3]; 64 is the one vertical bar.
const char* const kSliders =
    "dialog\t913\t0\t0\t240\t160\tWS_POPUP|WS_VISIBLE\n"
    "control\tmsctls_trackbar32\t60\t5\t5\t150\t20\tWS_CHILD|WS_VISIBLE|WS_TABSTOP|TBS_AUTOTICKS\n"
    "control\tmsctls_trackbar32\t61\t5\t30\t150\t20\tWS_CHILD|WS_VISIBLE|TBS_AUTOTICKS\n"
    "control\tmsctls_trackbar32\t62\t5\t55\t150\t20\tWS_CHILD|WS_VISIBLE|TBS_ENABLESELRANGE\n"
    "control\tmsctls_trackbar32\t63\t5\t80\t150\t20\tWS_CHILD|WS_VISIBLE|TBS_ENABLESELRANGE\n"
    "control\tmsctls_trackbar32\t64\t180\t5\t24\t100\tWS_CHILD|WS_VISIBLE|TBS_VERT\n";

using Told = std::tuple<UINT, WPARAM, LPARAM>;

class SliderDialog : public CDialog {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Notes the slider messages in order of arrival and still hands them to CDialog, so recording
    // changes nothing in how the dialog behaves.
    if (message >= WM_SLIDER_RELEASED && message <= WM_SLIDER_SELECTION) told.emplace_back(message, wParam, lParam);
    return CDialog::WindowProc(message, wParam, lParam);
  }
  std::vector<Told> told;
};

class Sliders : public ::testing::Test {
 protected:
  void SetUp() override {
    AnswerErrorBoxes();
    template_ = platform::testing::TemplateFromText(kSliders);
    ASSERT_TRUE(dialog_.CreateIndirect(&template_));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(slider_[i].SubclassItem(static_cast<UINT>(60 + i), &dialog_, 0));
  }
  void TearDown() override {
    // Releases the simulated button whatever the test left behind, so that no later test starts in
    // the middle of a drag.
    platform::testing::SetKeyDown(static_cast<int>(VK_LBUTTON), false);
    // The window goes while the slider objects attached to its controls still exist; the fixture's
    // members are destroyed only after TearDown.
    if (dialog_.m_hWnd) dialog_.DestroyWindow();
  }
  // What the trackbar tells its parent when the person moves it.
  void Scroll(FSlider& slider, UINT code, int position) {
    // A real trackbar has already moved its thumb when it reports tracking, but a message sent by
    // hand moves nothing, so the position is set first. The other codes leave the thumb alone.
    if (code == SB_THUMBTRACK) slider.SetPos(position);
    dialog_.SendMessage(WM_HSCROLL, MAKELONG(static_cast<WORD>(code), static_cast<WORD>(position)),
                       reinterpret_cast<LPARAM>(slider.m_hWnd));
  }
  // Slider[first] and the next linked, each configured to 0..100 at its position.
  void Link(int first, int position, int nextPosition) {
    FSlider& a = slider_[first];
    FSlider& b = slider_[first + 1];
    // The link must be made on both sides: each slider's group holds the control id of the other.
    a.GetGroup().AddValue(b.GetDlgCtrlID());
    b.GetGroup().AddValue(a.GetDlgCtrlID());
    ASSERT_TRUE(a.ConfigureForRange(FIntegerRange(0, 100), position));
    ASSERT_TRUE(b.ConfigureForRange(FIntegerRange(0, 100), nextPosition));
  }

  FApplication app_;
  platform::DialogTemplate template_;
  SliderDialog dialog_;
  FSlider slider_[5];
};

TEST_F(Sliders, ConfiguringChoosesPageAndTickStepsFromTheSpan) {
  struct Case {
    LONG high;
    int page;
    UINT tics;  // both ends and one every step
  };
  // The tick counts follow from the step: 0..1000 with one every 60 has 16 inner ticks (60 to 960)
  // and two ends, 18 in all; 0..7200 with one every 300 has 23 and two, 25; 0..100 has a tick at
  // every value, 101, though its page is 5.
  for (const Case& c : {Case{100, 5, 101}, Case{1000, 60, 18}, Case{7200, 300, 25}}) {
    EXPECT_TRUE(slider_[0].ConfigureForRange(FIntegerRange(0, c.high), 10)) << c.high;
    EXPECT_EQ(slider_[0].GetPageSize(), c.page) << c.high;
    EXPECT_EQ(slider_[0].GetNumTics(), c.tics) << c.high;
    EXPECT_EQ(slider_[0].GetLineSize(), 1);
    EXPECT_TRUE(slider_[0].IsAt(10));
  }
  for (const FIntegerRange& bad : {FIntegerRange(50, 50), FIntegerRange()}) {
    // Enabled again on each pass, since the refusal before it left the slider disabled and would
    // hide a missing EnableWindow(FALSE).
    slider_[0].EnableWindow(TRUE);
    EXPECT_FALSE(slider_[0].ConfigureForRange(bad, 0));
    EXPECT_FALSE(slider_[0].IsWindowEnabled());
    EXPECT_TRUE(slider_[0].GetRange().Equals(FIntegerRange(0, 0)));
  }
  // 268435456 is the last bound accepted. One further is refused at either end with a report of
  // its own, E003 for the high end and E002 for the low end, and slider_[1] stays enabled, unlike
  // a slider given an empty or undefined range.
  EXPECT_TRUE(slider_[0].ConfigureForRange(FIntegerRange(0, 268435456), 268435456));
  EXPECT_TRUE(ShownBoxTexts().empty());
  EXPECT_FALSE(slider_[1].ConfigureForRange(FIntegerRange(0, 268435457), 0));
  EXPECT_FALSE(slider_[1].ConfigureForRange(FIntegerRange(-268435457, 0), 0));
  EXPECT_TRUE(slider_[1].IsWindowEnabled()) << "left enabled and unconfigured";
  EXPECT_EQ(ShownBoxTexts(), (std::vector<std::string>{"E0501  Logic error detected at: 'Sldr:Config2:E003'",
                                                       "E0501  Logic error detected at: 'Sldr:Config2:E002'"}));
}

TEST_F(Sliders, PositionsOutsideTheRangeOrDuringADragChangeNothing) {
  ASSERT_TRUE(slider_[0].ConfigureForRange(FIntegerRange(0, 100), 40));
  // Two positions are refused, one beyond each end of 0..100, yet a single box text is expected.
  slider_[0].SetPosition(101);
  slider_[0].SetPosition(-1);
  EXPECT_TRUE(slider_[0].IsAt(40));
  EXPECT_EQ(ShownBoxTexts(), (std::vector<std::string>{"E0501  Logic error detected at: 'Sldr:SetPos:E001'"}));

  // Keyboard focus together with a pressed left button stands for the drag. With the button up
  // again the same call succeeds, although the focus has not moved.
  SetFocus(slider_[0].m_hWnd);
  platform::testing::SetKeyDown(static_cast<int>(VK_LBUTTON), true);
  slider_[0].SetPosition(70);
  EXPECT_TRUE(slider_[0].IsAt(40)) << "the person's drag wins";
  platform::testing::SetKeyDown(static_cast<int>(VK_LBUTTON), false);
  slider_[0].SetPosition(70);
  EXPECT_TRUE(slider_[0].IsAt(70));

  EXPECT_TRUE(slider_[0].GetSelection().IsUndefined()) << "no selection range";
  ASSERT_TRUE(slider_[2].ConfigureForRange(FIntegerRange(0, 100), 0));
  // 120 lies beyond the range's end of 100, so the whole selection is refused rather than cut to
  // 20..100.
  slider_[2].SetSelection(FIntegerRange(20, 120), FALSE);
  EXPECT_TRUE(slider_[2].GetSelection().Equals(FIntegerRange(0, 0)));
  EXPECT_EQ(ShownBoxTexts().back(), "E0501  Logic error detected at: 'Sldr:SetSeln:E001'");
  // An accepted selection also puts the thumb at its start, 20, and tells the dialog both ends,
  // the low one in wParam and the high one in lParam.
  slider_[2].SetSelection(FIntegerRange(20, 60), TRUE);
  EXPECT_TRUE(slider_[2].GetSelection().Equals(FIntegerRange(20, 60)));
  EXPECT_TRUE(slider_[2].IsAt(20));
  EXPECT_EQ(dialog_.told.back(), Told(WM_SLIDER_SELECTION, 20, 60));
}

TEST_F(Sliders, ALinkedSliderIsPushedForwardNeverBack) {
  FSlider& a = slider_[0];
  FSlider& b = slider_[1];
  Link(0, 10, 50);
  // Moving to 30 stays below b's 50 and leaves b alone, 70 passes it and takes b along, and the
  // return to 20 does not bring b back.
  Scroll(a, SB_THUMBTRACK, 30);
  EXPECT_TRUE(b.IsAt(50));
  Scroll(a, SB_THUMBTRACK, 70);
  EXPECT_TRUE(b.IsAt(70)) << "pushed forward";
  Scroll(a, SB_THUMBTRACK, 20);
  EXPECT_TRUE(b.IsAt(70)) << "never back";
  // Both the dropped thumb and the end of scrolling count as a release, hence two
  // WM_SLIDER_RELEASED. The second reports 20, the slider's own position, not the 0 carried by the
  // message.
  Scroll(a, SB_THUMBPOSITION, 20);
  Scroll(a, SB_ENDSCROLL, 0);
  Scroll(a, 9, 0);
  EXPECT_EQ(dialog_.told, (std::vector<Told>{{WM_SLIDER_MOVED, 60, 30},
                                            {WM_SLIDER_MOVED, 60, 70},
                                            {WM_SLIDER_MOVED, 60, 20},
                                            {WM_SLIDER_RELEASED, 60, 20},
                                            {WM_SLIDER_RELEASED, 60, 20}}))
      << "the linked slider tells nobody; code 9 is ignored";
}

TEST_F(Sliders, WithSelectionsOwnMovesSetTheStartAndLinkedMovesTheEnd) {
  FSlider& c = slider_[2];
  FSlider& d = slider_[3];
  Link(2, 0, 0);
  // Both selections begin as 0..0. Moving c to 20 sets its start, and its end cannot stay below
  // that, so c has 20..20; d takes 20 as its end and has 0..20. Moving d to 10 then gives it
  // 10..20, and c, whose end becomes 10, shrinks to 10..10.
  Scroll(c, SB_THUMBTRACK, 20);
  EXPECT_TRUE(c.GetSelection().Equals(FIntegerRange(20, 20)));
  EXPECT_TRUE(d.GetSelection().Equals(FIntegerRange(0, 20)));
  Scroll(d, SB_THUMBTRACK, 10);
  EXPECT_TRUE(d.GetSelection().Equals(FIntegerRange(10, 20)));
  EXPECT_TRUE(c.GetSelection().Equals(FIntegerRange(10, 10)));
}

TEST_F(Sliders, AligningTheChannelPutsItsSpanOnTheParentCoordinates) {
  FSlider& vertical = slider_[4];
  ASSERT_TRUE(vertical.ConfigureForRange(FIntegerRange(0, 100), 0));
  // The channel, not the window's edges, has to land on 40 and 140; the window extends past its
  // channel, so setting the window to these coordinates would not do.
  vertical.AlignChannelTo(40, 140);
  const FIntegerRange span = vertical.GetChannelSpan();
  EXPECT_EQ(span.GetLowInt(), 40);
  EXPECT_EQ(span.GetHighInt(), 140);
  FSlider none;  // nothing to measure: no arithmetic on undefined rectangles
  EXPECT_TRUE(none.GetChannelRect().IsUndefined());
  EXPECT_TRUE(none.GetChannelSpan().IsUndefined());
  none.AlignChannelTo(40, 140);
  EXPECT_EQ(none.m_hWnd, nullptr);
}

}  // namespace
