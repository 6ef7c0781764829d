// Toggle, radio, pressed and filler buttons on real controls of a template dialog, driven by
// posted pointer and key messages: each press flips a toggle once, radio groups clear each
// other through WM_BUTTON_CLICKED, a pressed button takes no key but Tab, and a filler ignores
// the mouse.
#include "ui/toggle_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/integer_list.h"
#include "graphics/application.h"
#include "messages/private_messages.h"
#include "platform/mfc/dialog.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/testing/message_pump.h"
#include "platform/win/control_styles.h"
#include "platform/win/focus.h"
#include "platform/win/pointer.h"
#include "platform/win/virtual_keys.h"
#include "ui/control_operations.h"
#include "ui/filler_button.h"
#include "ui/p_toggle_button.h"
#include "ui/radio_button.h"
#include "ui/ui_test_support.h"

namespace {

constexpr UINT kToggle = 40;
constexpr UINT kPlainCheck = 41;
constexpr UINT kPush = 42;
constexpr UINT kA = 50;
constexpr UINT kB = 51;
constexpr UINT kC = 52;
constexpr UINT kPressed = 60;
constexpr UINT kNext = 61;
constexpr UINT kFiller = 70;

// Items 40 and 50 to 52 are owner-drawn and push-like, as a toggle needs. Item 41 is a check box
// without the push-like bit and items 42 and 43 are push buttons, so they fail the two style tests
// in turn.
const char* const kToggleTemplate =
    "dialog\t906\t0\t0\t240\t120\tWS_POPUP|WS_VISIBLE\n"
    "control\tButton\t40\t5\t5\t40\t14\tWS_CHILD|WS_VISIBLE|WS_TABSTOP|BS_OWNERDRAW|BS_PUSHLIKE\tToggle\n"
    "control\tButton\t41\t50\t5\t40\t14\tWS_CHILD|WS_VISIBLE|BS_AUTOCHECKBOX\tCheck\n"
    "control\tButton\t42\t95\t5\t40\t14\tWS_CHILD|WS_VISIBLE|BS_PUSHBUTTON\tPush\n"
    "control\tButton\t43\t140\t5\t40\t14\tWS_CHILD|WS_VISIBLE|BS_PUSHBUTTON\tIcon\n"
    "control\tButton\t50\t5\t25\t40\t14\tWS_CHILD|WS_VISIBLE|BS_OWNERDRAW|BS_PUSHLIKE\tA\n"
    "control\tButton\t51\t50\t25\t40\t14\tWS_CHILD|WS_VISIBLE|BS_OWNERDRAW|BS_PUSHLIKE\tB\n"
    "control\tButton\t52\t95\t25\t40\t14\tWS_CHILD|WS_VISIBLE|BS_OWNERDRAW|BS_PUSHLIKE\tC\n"
    "control\tButton\t60\t5\t45\t40\t14\tWS_CHILD|WS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\tPressed\n"
    "control\tButton\t61\t50\t45\t40\t14\tWS_CHILD|WS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\tNext\n"
    "control\tButton\t70\t95\t45\t40\t14\tWS_CHILD|WS_VISIBLE|BS_PUSHBUTTON\t\n";

// Global because the dialog and the buttons log from their window procedures, which know nothing
// of the fixture. It is null outside a test, and Log then drops the line.
std::vector<std::string>* g_buttonLog = nullptr;

void Log(const std::string& line) {
  if (g_buttonLog) g_buttonLog->push_back(line);
}

// Records what reaches it from the buttons: WM_BUTTON_CLICKED, and the BN_CLICKED that no
// button took for itself.
class GroupDialog : public CDialog {
 public:
  // Logs before passing the message on, so the log keeps the order of arrival even when handling
  // it sends further messages.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_BUTTON_CLICKED) Log("dialog " + std::to_string(wParam));
    return CDialog::WindowProc(message, wParam, lParam);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (CDialog::OnCommand(wParam, lParam)) return TRUE;
    if (HIWORD(wParam) == BN_CLICKED) Log("clicked " + std::to_string(LOWORD(wParam)));
    return FALSE;
  }
};

class LoggedRadio : public FRadioButton {
 public:
  explicit LoggedRadio(const char* name) : name_(name) {}
  // The number logged is wParam, the id of the button that was clicked, while the name tells which
  // button heard of it.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_BUTTON_CLICKED) Log(name_ + " " + std::to_string(wParam));
    return FRadioButton::WindowProc(message, wParam, lParam);
  }

 private:
  std::string name_;
};

// Counts whole repaints only: a draw notification for a selection or focus change alone leaves the
// count as it was. The record is tested for null here because the count reads it before the base
// class sees it.
class CountingToggle : public QToggleButton {
 public:
  void DrawItem(LPDRAWITEMSTRUCT item) override {
    if (item && (item->itemAction & ODA_DRAWENTIRE)) ++drawn;
    QToggleButton::DrawItem(item);
  }
  int drawn = 0;
};

class ToggleDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    AnswerErrorBoxes();
    g_buttonLog = &log;
    template_ = platform::testing::TemplateFromText(kToggleTemplate);
    ASSERT_TRUE(dialog_.CreateIndirect(&template_));
  }
  void TearDown() override {
    if (dialog_.m_hWnd) dialog_.DestroyWindow();
    // Cleared after the window is destroyed, since messages sent during the destruction may still
    // log, and before the vector goes away with the fixture.
    g_buttonLog = nullptr;
  }
  // Posts press and release at client point (5, 5), inside the button, and pumps until both are
  // handled, so a test can look at the state as soon as this returns.
  void Click(UINT id) {
    HWND button = ::GetDlgItem(dialog_.m_hWnd, static_cast<int>(id));
    PostMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(5, 5));
    PostMessage(button, WM_LBUTTONUP, 0, MAKELONG(5, 5));
    platform::testing::ProcessPendingMessages();
  }
  // The keys are posted rather than sent, so they pass through the message loop as typed ones do
  // and dialog keys such as Tab get their usual treatment.
  void Key(HWND target, WPARAM key) {
    PostMessage(target, WM_KEYDOWN, key, 0);
    PostMessage(target, WM_KEYUP, key, 0);
    platform::testing::ProcessPendingMessages();
  }

  FApplication app_;
  platform::DialogTemplate template_;
  GroupDialog dialog_;
  std::vector<std::string> log;
};

TEST_F(ToggleDialog, EachClickAndEachSpacePressFlipsAToggleOnce) {
  CountingToggle toggle;
  ASSERT_TRUE(toggle.SubclassItem(kToggle, &dialog_, 0));
  EXPECT_TRUE(toggle.IsUnchecked());
  Click(kToggle);
  EXPECT_TRUE(toggle.IsChecked());
  Key(toggle.m_hWnd, VK_SPACE);
  EXPECT_TRUE(toggle.IsUnchecked());
  // From up, the space bar takes the toggle down and the click brings it up again: keyboard and
  // pointer flip the same state.
  Key(toggle.m_hWnd, VK_SPACE);
  Click(kToggle);
  EXPECT_TRUE(toggle.IsUnchecked());

  // Check and Uncheck by code; a toggle already down is left alone.
  EXPECT_NE(toggle.Check(), 0);
  EXPECT_TRUE(toggle.IsChecked());
  // Paints still pending from the first Check are drained before the count is taken; otherwise
  // they could be mistaken for a repaint by the second Check.
  platform::testing::ProcessPendingMessages();
  const int drawn = toggle.drawn;
  EXPECT_NE(toggle.Check(), 0);
  platform::testing::ProcessPendingMessages();
  EXPECT_EQ(toggle.drawn, drawn);
  EXPECT_NE(toggle.Uncheck(), 0);
  EXPECT_TRUE(toggle.IsUnchecked());
  platform::testing::ProcessPendingMessages();
  // Only an increase is asked for, because the number of repaints for one change is not fixed.
  EXPECT_GT(toggle.drawn, drawn);

  // Without a window there is no state at all: the toggle is neither checked nor unchecked, so one
  // answer is not the negation of the other.
  QToggleButton unattached;
  EXPECT_EQ(unattached.Check(), 0);
  EXPECT_FALSE(unattached.IsChecked());
  EXPECT_FALSE(unattached.IsUnchecked());
}

TEST_F(ToggleDialog, AToggleOnAnItemOfTheWrongStyleIsReportedAndStaysAttached) {
  QToggleButton check;
  EXPECT_FALSE(check.SubclassItem(kPlainCheck, &dialog_, 0));
  EXPECT_NE(check.m_hWnd, nullptr);
  QToggleButton push;
  EXPECT_FALSE(push.SubclassItem(kPush, &dialog_, 0));
  EXPECT_NE(push.m_hWnd, nullptr);
  // The plain check box is attached first and has type bits 3, so it passes the first test and
  // fails on push-like (E002). The push button has type bits 0 and stops at the first test (E001).
  EXPECT_EQ(ShownBoxTexts(), (std::vector<std::string>{"E0508  Definition error detected at: 'TgleBtn:Sub1:E002'",
                                                       "E0508  Definition error detected at: 'TgleBtn:Sub1:E001'"}));
  // A plain check box still answers by its check mark.
  check.Check();
  EXPECT_TRUE(check.IsChecked());
  QToggleButton icon;
  EXPECT_FALSE(icon.SubclassItemWithIcon(43, &dialog_, 10224, 0));
  // The icon is shown before the style is tested, so it is there although the call gave FALSE.
  EXPECT_NE(icon.GetIcon(), nullptr);
  QToggleButton good;
  EXPECT_TRUE(good.SubclassItemWithIcon(kToggle, &dialog_, 10225, 0));
  // The last box is still the one for item 43, which shows that the toggle on item 40 reported
  // nothing.
  EXPECT_EQ(ShownBoxTexts().back(), "E0508  Definition error detected at: 'TgleBtn:Sub2:E001A'");
}

TEST_F(ToggleDialog, AClickedRadioButtonTellsItsGroupThenTheDialogAndTheOthersGoUp) {
  LoggedRadio a("A"), b("B"), c("C");
  ASSERT_TRUE(a.SubclassItem(kA, &dialog_, FIntegerList::FromValues(kB, kC), 0));
  ASSERT_TRUE(b.SubclassItem(kB, &dialog_, FIntegerList::FromValues(kA, kC), 0));
  ASSERT_TRUE(c.SubclassItem(kC, &dialog_, FIntegerList::FromValues(kA, kB), 0));
  b.Check();
  EXPECT_TRUE(b.IsChecked());
  // Drops whatever the preparation logged, so the next comparison holds the messages of the click
  // alone.
  log.clear();

  Click(kA);
  // The others hear of button 50 in the order of A's group list, 51 then 52, and the dialog comes
  // last. A gets no message about its own click.
  EXPECT_EQ(log, (std::vector<std::string>{"B 50", "C 50", "dialog 50"}));
  EXPECT_TRUE(a.IsChecked());
  EXPECT_TRUE(b.IsUnchecked());
  EXPECT_TRUE(c.IsUnchecked());

  // Its own id, or one outside its group, changes nothing.
  b.QToggleButton::Check();
  // The qualified call above skips any override of Check, so B goes down while A stays down. B
  // therefore has a state to lose if it wrongly obeyed 51 or 99.
  EXPECT_EQ(b.SendMessage(WM_BUTTON_CLICKED, kB), 0);
  EXPECT_EQ(b.SendMessage(WM_BUTTON_CLICKED, 99), 0);
  EXPECT_TRUE(b.IsChecked());

  // Clicking the checked member flips it up: none is left checked.
  Click(kA);
  EXPECT_TRUE(a.IsUnchecked());
  // A "clicked" line would mean that a BN_CLICKED fell through to the dialog; the radio buttons
  // take theirs themselves.
  for (const std::string& line : log) EXPECT_EQ(line.find("clicked"), std::string::npos) << line;
}

TEST_F(ToggleDialog, AMemberThatDisablesItselfWhenCheckedWaitsForAnotherClick) {
  FRadioButton a, b;
  ASSERT_TRUE(a.SubclassItem(kA, &dialog_, FIntegerList::FromValues(kB), 0));
  ASSERT_TRUE(b.SubclassItem(kB, &dialog_, FIntegerList::FromValues(kA), 0));
  // A plain member can be clicked up again, leaving the group with none checked. Disabling the
  // checked one prevents that, and the click on B must then both raise A and enable it.
  a.SetDisableWhenChecked();
  Click(kA);
  EXPECT_TRUE(a.IsChecked());
  EXPECT_FALSE(a.IsWindowEnabled());  // the pointer cannot press it again
  Click(kB);
  EXPECT_TRUE(b.IsChecked());
  EXPECT_TRUE(a.IsUnchecked());
  EXPECT_TRUE(a.IsWindowEnabled());
}

TEST_F(ToggleDialog, APressedButtonTakesNoKeyButTabAndComesBackAfterTheFocusLeaves) {
  PToggleButton pressed;
  ASSERT_TRUE(pressed.SubclassItemAligned(kPressed, &dialog_, 0));
  pressed.Press();
  // The focus has to be here first: Tab moves on from the focused control, and RestorePressed
  // depends on the focus having left.
  SetFocus(pressed.m_hWnd);
  for (WPARAM key : {VK_SPACE, VK_RETURN}) Key(pressed.m_hWnd, key);
  EXPECT_TRUE(log.empty());  // no click, and Enter pressed nothing else either
  EXPECT_TRUE(pressed.GetState() & BST_PUSHED);
  platform::testing::ProcessPendingMessages();
  EXPECT_TRUE(pressed.GetState() & BST_PUSHED);  // across repaints

  Key(pressed.m_hWnd, VK_TAB);
  // Item 61 follows item 60 in the template and is the next tab stop.
  EXPECT_EQ(GetFocus(), ::GetDlgItem(dialog_.m_hWnd, kNext));
  pressed.SetState(FALSE);  // as another window's doing might leave it
  EXPECT_TRUE(pressed.RestorePressed());
  EXPECT_TRUE(pressed.GetState() & BST_PUSHED);
  EXPECT_FALSE(pressed.RestorePressed());  // the focus loss was used up

  // Toggle gives the new state: from pressed it goes to 0 and the button comes up, and the second
  // call gives 1.
  EXPECT_EQ(pressed.Toggle(), 0u);
  EXPECT_FALSE(pressed.GetState() & BST_PUSHED);
  EXPECT_EQ(pressed.Toggle(), 1u);
}

TEST_F(ToggleDialog, AFillerIgnoresTheMouse) {
  FFillerButton filler;
  ASSERT_TRUE(filler.SubclassItemAligned(kFiller, &dialog_, 0));
  Click(kFiller);
  HWND hwnd = filler.m_hWnd;
  // A double click arrives as down, up, double click, up. Click supplied the first two and these
  // lines add the rest; an ordinary push button would have logged "clicked 70".
  PostMessage(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELONG(5, 5));
  PostMessage(hwnd, WM_LBUTTONUP, 0, MAKELONG(5, 5));
  platform::testing::ProcessPendingMessages();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(filler.GetState() & BST_PUSHED);

  FFillerButton made;
  ASSERT_TRUE(made.Create(71, &dialog_, RECT{0, 0, 17, 17}, 0));
  // Comparing with both bits demands that both are set; testing the masked value for nonzero would
  // pass with either one.
  EXPECT_EQ(made.GetStyle() & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
  EXPECT_EQ(GetWindowTextAsString(&made).str(), "");
}

}  // namespace
