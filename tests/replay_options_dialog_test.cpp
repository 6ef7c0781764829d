// "Replay Options" over a real profile.ini: the slider 304 holds the step, moved by the dialog
// itself from each notification and held to 100..1000.
#include <string>

#include <gtest/gtest.h>

#include "platform/testing/modal_script.h"
#include "platform/win/dialog_template.h"
#include "platform/win/scroll_codes.h"
#include "ui/replay_options_dialog.h"
#include "tests/option_document_test_support.h"

namespace {

using platform::testing::WhenNextDialogStarts;

// Drives the modal dialog from a script and then checks what reached the profile. Each test writes
// the profile first and registers the script before DoModal, which returns only once the dialog
// has ended. Inside the script the helpers send messages to the dialog and read the slider back.
// The stored step is read after DoModal returns.
HWND Slider(HWND dialog) { return GetDlgItem(dialog, 304); }
LRESULT Position(HWND dialog) { return SendMessage(Slider(dialog), TBM_GETPOS, 0, 0); }
// Sends what a slider sends its parent, with the code in the low word and the thumb position in
// the high word. The slider itself is not touched, so a changed position comes from the dialog's
// handler.
void Notify(HWND dialog, WORD code, int thumb) {
  SendMessage(dialog, WM_HSCROLL, MAKEWPARAM(code, thumb), reinterpret_cast<LPARAM>(Slider(dialog)));
}

class ReplayOptions : public OptionDocumentTest {};

TEST_F(ReplayOptions, AStoredStepBelowTheRangeShowsAt100AndDefaultThenSaveWrites550) {
  UseProfile("[REPLAY]\r\nStep = 50\r\n");
  WhenNextDialogStarts([](HWND dialog) {
    EXPECT_EQ(SendMessage(Slider(dialog), TBM_GETRANGEMIN, 0, 0), 100);
    EXPECT_EQ(SendMessage(Slider(dialog), TBM_GETRANGEMAX, 0, 0), 1000);
    EXPECT_EQ(Position(dialog), 100);
    EXPECT_FALSE(::Enabled(dialog, 10172)) << "nothing to save before a change";
    // DM_GETDEFID puts a flag in the high word, so only the low word is compared with the button's
    // id.
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0) & 0xFFFF, 113);
    SavePng(dialog, "replay_options.png");
    Click(dialog, 113);
    EXPECT_EQ(Position(dialog), 550);
    EXPECT_TRUE(::Enabled(dialog, 10172));
    Click(dialog, 10172);
    return 0;
  });
  EXPECT_EQ(FReplayOptionsDialog().DoModal(), IDOK);
  EXPECT_EQ(Stored("REPLAY", "Step"), "550");
}

TEST_F(ReplayOptions, EachNotificationMovesTheSliderFromItsPositionWithinTheRange) {
  UseProfile("[REPLAY]\r\nStep = 500\r\n");
  struct Case {
    int from;
    WORD code;
    int thumb;
    int to;
  };
  // A line step is 10 and a page step 30, and results are held to the range: 995 + 10 = 1005 gives
  // 1000, 120 - 30 = 90 gives 100. The thumb value counts only for the two thumb codes.
  const Case cases[] = {{995, SB_LINERIGHT, 0, 1000}, {500, SB_LINELEFT, 0, 490},  {105, SB_LINELEFT, 0, 100},
                        {500, SB_PAGERIGHT, 0, 530},  {120, SB_PAGELEFT, 0, 100},  {990, SB_PAGERIGHT, 0, 1000},
                        {500, SB_LEFT, 0, 100},       {500, SB_RIGHT, 0, 1000},    {500, SB_THUMBTRACK, 777, 777},
                        {500, SB_THUMBPOSITION, 321, 321}};
  WhenNextDialogStarts([&](HWND dialog) {
    for (const Case& c : cases) {
      // Starts each case from its own position, independent of the case before. TBM_SETPOS does
      // not notify the parent.
      SendMessage(Slider(dialog), TBM_SETPOS, TRUE, c.from);
      Notify(dialog, c.code, c.thumb);
      EXPECT_EQ(Position(dialog), c.to) << c.from << " code " << c.code;
    }
    // The keys reach the dialog through the slider, which does not step first.
    SendMessage(Slider(dialog), TBM_SETPOS, TRUE, 500);
    PressKey(Slider(dialog), VK_RIGHT);
    EXPECT_EQ(Position(dialog), 510);
    return IDCANCEL;
  });
  FReplayOptionsDialog().DoModal();
  EXPECT_EQ(Stored("REPLAY", "Step"), "500") << "Cancel writes nothing";

  // The end of tracking changes nothing, not even Save.
  WhenNextDialogStarts([](HWND dialog) {
    Notify(dialog, SB_ENDSCROLL, 0);
    EXPECT_EQ(Position(dialog), 500);
    EXPECT_FALSE(::Enabled(dialog, 10172));
    Notify(dialog, SB_LINELEFT, 0);
    EXPECT_TRUE(::Enabled(dialog, 10172));
    Click(dialog, 10172);
    return 0;
  });
  EXPECT_EQ(FReplayOptionsDialog().DoModal(), IDOK);
  EXPECT_EQ(Stored("REPLAY", "Step"), "490");
}

// A template without the slider.
class ReplayWithoutSlider : public FReplayOptionsDialog {
 public:
  ReplayWithoutSlider() {
    // Copied by value, so erasing the slider leaves the shared template intact.
    template_ = *platform::FindDialogTemplate(kTemplate);
    std::erase_if(template_.items, [](const platform::DialogItemTemplate& item) { return item.id == 304; });
    InitModalIndirect(&template_);
  }
  // A member because InitModalIndirect gets its address, which must stay valid through DoModal.
  platform::DialogTemplate template_;
};

TEST_F(ReplayOptions, ATemplateWithoutTheSliderClosesAtOnce) {
  UseProfile("[REPLAY]\r\nStep = 300\r\n");
  bool shown = false;
  WhenNextDialogStarts([&shown](HWND) {
    shown = true;
    return IDOK;
  });
  EXPECT_EQ(ReplayWithoutSlider().DoModal(), IDCANCEL);
  EXPECT_FALSE(shown);
  // The script never ran, so it is dropped here before a later dialog can pick it up.
  platform::testing::ResetModalScript();
  EXPECT_EQ(Stored("REPLAY", "Step"), "300");
}

}  // namespace
