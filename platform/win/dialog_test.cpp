/*
 * Exercises the dialog functions on windows built from small text templates: tab order, focus, the
 * default button, modal loops, keyboard handling and the item helpers. Modal calls block, so each
 * such test first queues a script and then opens the dialog; the script runs inside the call,
 * looks at or drives the dialog, and returns the code that ends it if nothing else has. Scripts
 * are taken in the order queued and outlive the test if unused, which is why some tests reset
 * them. A recorder wrapped around the dialog procedure keeps the messages for checks made after
 * the window is gone.
 */
#include "platform/win/dialog.h"

#include <gtest/gtest.h>

#include "platform/testing/dialog_recorder.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/recording_window.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard.h"
#include "platform/win/pointer.h"
#include "platform/win/message_box.h"
#include "platform/win/message_queue.h"
#include "platform/win/modal_loop.h"
#include "platform/win/virtual_keys.h"

namespace {

using platform::testing::DialogRecorder;
using platform::testing::TemplateFromText;
using platform::testing::WhenNextDialogStarts;

// A label, then edits and buttons; 20 is hidden, 21 disabled, 22 without WS_TABSTOP.
const char* const kTabTemplate =
    "dialog\t500\t10\t10\t200\t120\tWS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME\tTabs\n"
    "control\tStatic\t-1\t5\t5\t50\t8\tWS_CHILD|WS_VISIBLE\t&Name\n"
    "control\tEdit\t10\t60\t5\t100\t12\tWS_CHILD|WS_VISIBLE|WS_TABSTOP|WS_BORDER\n"
    "control\tEdit\t20\t60\t20\t100\t12\tWS_CHILD|WS_TABSTOP\n"
    "control\tButton\t11\t5\t40\t50\t12\tWS_CHILD|WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX\tCheck\n"
    "control\tEdit\t21\t60\t40\t100\t12\tWS_CHILD|WS_VISIBLE|WS_TABSTOP|WS_DISABLED\n"
    "control\tEdit\t22\t60\t55\t100\t12\tWS_CHILD|WS_VISIBLE\n"
    "control\tButton\t1\t5\t100\t50\t14\tWS_CHILD|WS_VISIBLE|WS_TABSTOP|BS_DEFPUSHBUTTON\tOK\n";

// An edit, OK (the default), Cancel and Apply.
const char* const kButtonsTemplate =
    "dialog\t501\t0\t0\t200\t80\tWS_POPUP|WS_CAPTION|WS_SYSMENU\tButtons\n"
    "control\tEdit\t30\t5\t5\t100\t12\tWS_CHILD|WS_VISIBLE|WS_TABSTOP\tabc\n"
    "control\tButton\t1\t5\t60\t40\t14\tWS_CHILD|WS_VISIBLE|WS_TABSTOP|BS_DEFPUSHBUTTON\tOK\n"
    "control\tButton\t2\t50\t60\t40\t14\tWS_CHILD|WS_VISIBLE|WS_TABSTOP\tCancel\n"
    "control\tButton\t10\t95\t60\t40\t14\tWS_CHILD|WS_VISIBLE|WS_TABSTOP\t&Apply\n";

// Ends the dialog with the id of any button clicked.
INT_PTR EndOnCommand(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
  // The high word of wParam is the notification and the low word the control id. BN_CLICKED is 0,
  // so the IDCANCEL command that Escape produces passes this test as well as a real click.
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) EndDialog(hwnd, LOWORD(wParam));
  return FALSE;
}

// Masks the style down to the button type, so that a default push button (1) and a plain one (0)
// can be compared without the window's other style bits.
DWORD ButtonType(HWND dialog, int id) {
  return static_cast<DWORD>(GetWindowLong(GetDlgItem(dialog, id), GWL_STYLE)) & BS_TYPEMASK;
}

TEST(Dialog, TabStopsAreWalkedInTemplateOrderSkippingHiddenAndDisabledItems) {
  platform::DialogTemplate t = TemplateFromText(kTabTemplate);
  // TRUE for WM_INITDIALOG lets the dialog set the focus to the control named in wParam; the focus
  // check at the end of the test relies on it.
  DialogRecorder recorder([](HWND, UINT message, WPARAM, LPARAM) -> INT_PTR { return message == WM_INITDIALOG; });
  HWND dialog = CreateDialogIndirectParam(nullptr, &t, nullptr, DialogRecorder::Proc, recorder.Param());
  ASSERT_TRUE(dialog);
  HWND edit = GetDlgItem(dialog, 10);
  HWND check = GetDlgItem(dialog, 11);
  HWND ok = GetDlgItem(dialog, IDOK);

  // Creation (and so enumeration) follows the template.
  std::vector<int> ids;
  // Follows the sibling chain, which is also the order the tab walk uses.
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ids.push_back(GetDlgCtrlID(c));
  // Hidden, disabled and non-tab-stop controls are created too; the tab walk below is what leaves
  // out 20, 21 and 22.
  EXPECT_EQ(ids, (std::vector<int>{-1, 10, 20, 11, 21, 22, 1}));

  // A null start means before the first control going forward, and after the last one going back.
  EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, FALSE), edit);
  EXPECT_EQ(GetNextDlgTabItem(dialog, edit, FALSE), check);
  EXPECT_EQ(GetNextDlgTabItem(dialog, check, FALSE), ok);
  EXPECT_EQ(GetNextDlgTabItem(dialog, ok, FALSE), edit);  // round
  EXPECT_EQ(GetNextDlgTabItem(dialog, edit, TRUE), ok);
  EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, TRUE), ok);
  // From an item that is no tab stop (the label) the walk goes on from its place.
  EXPECT_EQ(GetNextDlgTabItem(dialog, GetDlgItem(dialog, -1), FALSE), edit);

  // A walk over three tab stops from the first child visits each once before it comes back.
  std::vector<int> walk;
  // The first child is the label, so the walk starts at 10, the first tab stop after it.
  HWND first = GetNextDlgTabItem(dialog, GetWindow(dialog, GW_CHILD), FALSE);
  HWND at = first;
  // The loop ends when the walk is back at its start; a walk that settled into a circle without it
  // would not end.
  do {
    walk.push_back(GetDlgCtrlID(at));
    at = GetNextDlgTabItem(dialog, at, FALSE);
  } while (at != first);
  EXPECT_EQ(walk, (std::vector<int>{10, 11, 1}));

  // WM_INITDIALOG named the first tab stop and carried the parameter; TRUE focused it.
  auto init = recorder.Messages(WM_INITDIALOG, WM_INITDIALOG);
  // Exactly one, as the checks below read the first entry and a repeated initialisation would undo
  // the user's input.
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(reinterpret_cast<HWND>(init[0].wParam), edit);
  EXPECT_EQ(GetFocus(), edit);
  DestroyWindow(dialog);
}

TEST(Dialog, NextDialogControlMovesTheFocusAndSelectsAnEditsText) {
  platform::DialogTemplate t = TemplateFromText(kButtonsTemplate);
  // With no dialog procedure the default handling applies, and the focus goes to the first tab
  // stop.
  HWND dialog = CreateDialogIndirectParam(nullptr, &t, nullptr, nullptr, 0);
  HWND edit = GetDlgItem(dialog, 30);
  ASSERT_EQ(GetFocus(), edit);
  // Collapses the selection to a caret after the "a", so the full selection found later must come
  // from the focus change.
  SendMessage(edit, EM_SETSEL, 1, 1);

  // With lParam FALSE, wParam is a direction: 0 goes to the next tab stop, any other value to the
  // previous one.
  SendMessage(dialog, WM_NEXTDLGCTL, 0, FALSE);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));
  SendMessage(dialog, WM_NEXTDLGCTL, 1, FALSE);
  EXPECT_EQ(GetFocus(), edit);
  // The low word is the start and the high word the end of the selection: 0 to 3 covers all of
  // "abc".
  EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELONG(0, 3));
  // With lParam TRUE, wParam is the handle of the control that is to get the focus.
  SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDCANCEL)), TRUE);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDCANCEL));
  DestroyWindow(dialog);
}

TEST(Dialog, TheDefaultButtonMarkMovesWithTheDefaultIdAndTheFocus) {
  platform::DialogTemplate t = TemplateFromText(kButtonsTemplate);
  HWND dialog = CreateDialogIndirectParam(nullptr, &t, nullptr, nullptr, 0);
  // The answer packs the id in the low word and DC_HASDEFID in the high word, so a dialog without
  // a default can be told from one whose id is 0.
  EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
  EXPECT_EQ(ButtonType(dialog, IDOK), BS_DEFPUSHBUTTON);

  // Moves the default id while the focus stays in the edit, so the mark has to change without any
  // focus change.
  SendMessage(dialog, DM_SETDEFID, 10, 0);
  EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELONG(10, DC_HASDEFID));
  EXPECT_EQ(ButtonType(dialog, IDOK), BS_PUSHBUTTON);
  EXPECT_EQ(ButtonType(dialog, 10), BS_DEFPUSHBUTTON);

  // A focused push button is the default while it has the focus.
  SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDCANCEL)), TRUE);
  EXPECT_EQ(ButtonType(dialog, IDCANCEL), BS_DEFPUSHBUTTON);
  EXPECT_EQ(ButtonType(dialog, 10), BS_PUSHBUTTON);
  // The button focused now is also the default id, so Cancel has to lose its mark as 10 gains it;
  // two marked buttons would leave it unclear what Enter presses.
  SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, 10)), TRUE);
  EXPECT_EQ(ButtonType(dialog, IDCANCEL), BS_PUSHBUTTON);
  EXPECT_EQ(ButtonType(dialog, 10), BS_DEFPUSHBUTTON);
  // Leaving the buttons gives the mark back to the default id.
  SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDCANCEL)), TRUE);
  SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, 10)), TRUE);
  // The first child is the edit. It cannot carry the mark itself, so the mark rests on the default
  // id.
  SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetWindow(dialog, GW_CHILD)), TRUE);
  EXPECT_EQ(ButtonType(dialog, IDCANCEL), BS_PUSHBUTTON);
  EXPECT_EQ(ButtonType(dialog, 10), BS_DEFPUSHBUTTON);
  // OK was the template's default, but DM_SETDEFID replaced it, and the mark must not fall back to
  // it.
  EXPECT_EQ(ButtonType(dialog, IDOK), BS_PUSHBUTTON);
  DestroyWindow(dialog);
}

TEST(ModalDialog, EndedWhileInitialisingReturnsItsCodeWithoutBeingShown) {
  platform::DialogTemplate t = TemplateFromText(kButtonsTemplate);
  DialogRecorder recorder([](HWND hwnd, UINT message, WPARAM, LPARAM) -> INT_PTR {
    // Ending here happens before the modal loop begins; the call has to remember the code and skip
    // both showing and looping.
    if (message == WM_INITDIALOG) EndDialog(hwnd, 9001);
    return FALSE;
  });
  // This script is expected not to run: it would return IDOK, while the dialog's own code is 9001.
  bool scriptRan = false;
  WhenNextDialogStarts([&](HWND) {
    scriptRan = true;
    return IDOK;
  });
  EXPECT_EQ(DialogBoxIndirectParam(nullptr, &t, nullptr, DialogRecorder::Proc, recorder.Param()), 9001);
  EXPECT_TRUE(recorder.Numbers(WM_SHOWWINDOW, WM_SHOWWINDOW).empty());
  // The window is destroyed by the time the call returns, even on this early way out.
  EXPECT_FALSE(IsWindow(recorder.dialog()));
  EXPECT_FALSE(scriptRan);
  // The script above is still queued and would otherwise be served to the next dialog of a later
  // test.
  platform::testing::ResetModalScript();
}

TEST(ModalDialog, ScriptedAsItInitialisesItEndsWithTheCodeUnshownUnpaintedAndUnlooped) {
  platform::testing::RecordingWindow owner;
  platform::DialogTemplate t = TemplateFromText(kButtonsTemplate);
  DialogRecorder recorder([](HWND hwnd, UINT message, WPARAM, LPARAM) -> INT_PTR {
    // What the initialisation asks of the person is answered as ever.
    if (message == WM_INITDIALOG)
      SetDlgItemInt(hwnd, 30, static_cast<UINT>(MessageBox(hwnd, "Q0001 Go on?", "Init", MB_YESNO)), FALSE);
    return FALSE;
  });
  // Queued before the dialog opens, since the message box appears during WM_INITDIALOG, inside the
  // modal call.
  platform::testing::AnswerMessageBoxes({IDNO});
  // Each start value is the opposite of, or at least differs from, what is expected below, so a
  // script that did not run fails the checks.
  bool initialised = false, shown = true, ownerEnabled = false;
  int depth = -1;
  platform::testing::WhenNextDialogInitialises([&](HWND dialog) {
    // The dialog procedure wrote the message box's answer, IDNO, into control 30; reading it back
    // shows that the script runs after WM_INITDIALOG was handled.
    initialised = GetDlgItemInt(dialog, 30, nullptr, FALSE) == IDNO;
    shown = IsWindowVisible(dialog);
    ownerEnabled = IsWindowEnabled(owner.hwnd());
    depth = platform::ModalLoop::Depth();
    return 42;
  });
  EXPECT_EQ(DialogBoxIndirectParam(nullptr, &t, owner.hwnd(), DialogRecorder::Proc, recorder.Param()), 42);
  EXPECT_TRUE(initialised);
  EXPECT_FALSE(shown);
  // The script runs before the owner is disabled for the loop, and depth 0 likewise shows that no
  // loop has started.
  EXPECT_TRUE(ownerEnabled);
  EXPECT_EQ(depth, 0);
  EXPECT_TRUE(recorder.Numbers(WM_SHOWWINDOW, WM_SHOWWINDOW).empty());
  EXPECT_TRUE(recorder.Numbers(WM_PAINT, WM_PAINT).empty());
  EXPECT_TRUE(recorder.Numbers(WM_ERASEBKGND, WM_ERASEBKGND).empty());
  EXPECT_FALSE(IsWindow(recorder.dialog()));
  EXPECT_TRUE(IsWindowEnabled(owner.hwnd()));
  // The question was really asked and answered from the queue, not skipped because the dialog was
  // scripted.
  ASSERT_EQ(platform::testing::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::testing::ShownMessageBoxes()[0].answer, IDNO);
  // Clears the recorded message boxes and any leftover answers along with the scripts, so that
  // they do not carry over.
  platform::testing::ResetModalScript();
}

// Two kinds of script share one queue. The outer dialog finds a loop script in front, so it
// initialises normally and takes that script in its loop. The dialog opened first inside it ends
// itself with 9001 and takes nothing; the second takes the initialisation script and returns 6.
// The outer one then ends with 5.
TEST(ModalDialog, AScriptForTheInitialisationTakesItsTurnAmongTheOthers) {
  platform::DialogTemplate t = TemplateFromText(kButtonsTemplate);
  // A dialog ended by its own initialisation leaves the script to the next dialog.
  DialogRecorder ending([](HWND hwnd, UINT message, WPARAM, LPARAM) -> INT_PTR {
    if (message == WM_INITDIALOG) EndDialog(hwnd, 9001);
    return FALSE;
  });
  // The first dialog runs its loop with the script queued first; the one it opens takes the next.
  INT_PTR inner = 0;
  bool outerShown = false;
  WhenNextDialogStarts([&](HWND dialog) {
    // Taken before the nested dialogs open: a loop script sees its dialog already shown.
    outerShown = IsWindowVisible(dialog);
    EXPECT_EQ(DialogBoxIndirectParam(nullptr, &t, dialog, DialogRecorder::Proc, ending.Param()), 9001);
    inner = DialogBoxIndirectParam(nullptr, &t, dialog, EndOnCommand, 0);
    return 5;
  });
  // Gives 6 if the dialog is still hidden, as it must be during initialisation, and -1 if it was
  // shown too early.
  platform::testing::WhenNextDialogInitialises([](HWND dialog) { return IsWindowVisible(dialog) ? -1 : 6; });
  EXPECT_EQ(DialogBoxIndirectParam(nullptr, &t, nullptr, EndOnCommand, 0), 5);
  EXPECT_TRUE(outerShown);
  EXPECT_EQ(inner, 6);
  // A script for the loop is still served in the loop.
  bool looped = false;
  // This form gets no dialog handle, since it waits for a modal loop and not for a dialog.
  platform::testing::WhenNextModalLoopStarts([&] {
    looped = true;
    return IDOK;
  });
  EXPECT_EQ(DialogBoxIndirectParam(nullptr, &t, nullptr, EndOnCommand, 0), IDOK);
  EXPECT_TRUE(looped);
}

TEST(ModalDialog, RunsANestedLoopWhileTheOwnerIsDisabledAndReturnsAnyCode) {
  platform::testing::RecordingWindow owner;
  platform::DialogTemplate t = TemplateFromText(kButtonsTemplate);
  // Starts as the opposite of the expected value, so the script must have run for the check to
  // pass.
  bool ownerEnabled = true;
  bool shown = false;
  int depth = 0;
  WhenNextDialogStarts([&](HWND dialog) {
    ownerEnabled = IsWindowEnabled(owner.hwnd());
    shown = IsWindowVisible(dialog);
    depth = platform::ModalLoop::Depth();
    // A dialog inside it.
    WhenNextDialogStarts([](HWND) { return 7; });
    // The inner dialog returns 7, so this is 7 + 9000 - 6 = 9001: proof that the inner code came
    // back unchanged, and that a result need not be a button id.
    return static_cast<int>(DialogBoxIndirectParam(nullptr, &t, dialog, EndOnCommand, 0)) + 9000 - 6;
  });
  EXPECT_EQ(DialogBoxIndirectParam(nullptr, &t, owner.hwnd(), EndOnCommand, 0), 9001);
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(shown);
  // Read before the inner dialog opens, so it counts the outer loop alone.
  EXPECT_EQ(depth, 1);
  // The owner must be usable again once the call returns.
  EXPECT_TRUE(IsWindowEnabled(owner.hwnd()));
}

TEST(ModalDialog, KeysAndTheCloseBoxGoThroughTheKeyboardInterface) {
  platform::DialogTemplate t = TemplateFromText(kButtonsTemplate);
  struct Case {
    const char* what;
    // Runs inside the dialog's loop and may post input; what it posts is handled after it returns.
    std::function<void(HWND dialog)> act;
    INT_PTR result;
  };
  // Builds an action for one key. GetFocus() is called when the action runs, not when the table is
  // built, as no dialog exists yet at that point. The key is posted and not sent, because a sent
  // message would bypass the loop, where dialog keys are translated.
  auto key = [](WPARAM vk) { return [vk](HWND) { PostMessage(GetFocus(), WM_KEYDOWN, vk, 0); }; };
  // In the mnemonic case a lower-case 'a' reaches "&Apply", whose id is 10, so the match ignores
  // case. The key 'X' goes to the edit and leaves the result to the script.
  const Case cases[] = {
      {"Escape cancels", key(VK_ESCAPE), IDCANCEL},
      {"Enter presses the default button", key(VK_RETURN), IDOK},
      {"the close box cancels", [](HWND d) { PostMessage(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL},
      {"Enter presses a focused push button",
       [](HWND d) {
         // Sent, so the focus has moved by the time the next line asks for it.
         SendMessage(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(d, 10)), TRUE);
         PostMessage(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
       },
       10},
      {"Enter presses the new default id",
       [](HWND d) {
         // The focus stays in the edit, so Enter goes to the default id, now Cancel.
         SendMessage(d, DM_SETDEFID, IDCANCEL, 0);
         PostMessage(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
       },
       IDCANCEL},
      {"Tab moves on, Enter then presses OK",
       [](HWND d) {
         PostMessage(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
         PostMessage(d, WM_NULL, 0, 0);
         // The Tab is still waiting in the queue, so GetFocus() would give the edit here; the key
         // is addressed to OK directly.
         PostMessage(GetDlgItem(d, IDOK), WM_KEYDOWN, VK_RETURN, 0);
       },
       IDOK},
      {"Alt and a mnemonic click the button", [](HWND) { PostMessage(GetFocus(), WM_SYSCHAR, 'a', 0); }, 10},
      {"a key the dialog leaves alone ends nothing", key('X'), -5},
  };
  for (const Case& c : cases) {
    DialogRecorder recorder(EndOnCommand);
    WhenNextDialogStarts([&](HWND dialog) {
      c.act(dialog);
      // Used if the posted input did not end the dialog. A dialog ended by a key keeps its own
      // code, which is how the cases tell the two apart.
      return -5;
    });
    EXPECT_EQ(DialogBoxIndirectParam(nullptr, &t, nullptr, DialogRecorder::Proc, recorder.Param()), c.result)
        << c.what;
  }
}

TEST(ModalDialog, ArrowsMoveThroughARadioGroupAndCheckTheButtonTheyReach) {
  platform::DialogTemplate t = TemplateFromText(
      "dialog\t502\t0\t0\t100\t80\tWS_POPUP\n"
      "control\tButton\t1\t5\t5\t60\t10\tWS_CHILD|WS_VISIBLE|WS_GROUP|WS_TABSTOP|BS_AUTORADIOBUTTON\tOne\n"
      "control\tButton\t2\t5\t15\t60\t10\tWS_CHILD|WS_VISIBLE|BS_AUTORADIOBUTTON\tTwo\n"
      "control\tButton\t3\t5\t25\t60\t10\tWS_CHILD|WS_VISIBLE|BS_AUTORADIOBUTTON\tThree\n"
      "control\tButton\t4\t5\t40\t60\t10\tWS_CHILD|WS_VISIBLE|WS_GROUP|WS_TABSTOP|BS_AUTOCHECKBOX\tOther\n");
  std::vector<UINT> checks;
  WhenNextDialogStarts([&](HWND dialog) {
    // Sets the check marks without clicking, so no command is recorded for it; the focus is on
    // button 1, the first tab stop.
    CheckRadioButton(dialog, 1, 3, 1);
    for (WPARAM vk : {VK_DOWN, VK_DOWN, VK_DOWN, VK_UP}) {
      PostMessage(GetFocus(), WM_KEYDOWN, vk, 0);
      // Each arrow is handled before the next is posted, because the next one goes to whatever has
      // the focus by then.
      platform::testing::ProcessPendingMessages();
      // Packs the four states into bits, button 1 lowest. The shifts bind tighter than the bars,
      // so 4 means that button 3 alone is checked.
      checks.push_back(IsDlgButtonChecked(dialog, 1) | IsDlgButtonChecked(dialog, 2) << 1 |
                       IsDlgButtonChecked(dialog, 3) << 2 | IsDlgButtonChecked(dialog, 4) << 3);
    }
    // Only the checked radio button is a tab stop.
    EXPECT_FALSE(GetWindowLong(GetDlgItem(dialog, 1), GWL_STYLE) & WS_TABSTOP);
    // The tab stop moves with the check mark, so that Tab enters the group at the chosen button.
    EXPECT_TRUE(GetWindowLong(GetDlgItem(dialog, 3), GWL_STYLE) & WS_TABSTOP);
    return IDOK;
  });
  DialogRecorder recorder;
  EXPECT_EQ(DialogBoxIndirectParam(nullptr, &t, nullptr, DialogRecorder::Proc, recorder.Param()), IDOK);
  // From button 1, Down reaches 2 (bit value 2), then 3 (4), then wraps to 1 (1); Up wraps back to
  // 3 (4). Value 8 would mean the walk had left the group for the check box, which starts a new
  // one with WS_GROUP.
  EXPECT_EQ(checks, (std::vector<UINT>{2, 4, 1, 4}));
  // Each arrow clicked the button it reached.
  EXPECT_EQ(recorder.Commands(),
            (std::vector<std::pair<int, int>>{{2, BN_CLICKED}, {3, BN_CLICKED}, {1, BN_CLICKED}, {3, BN_CLICKED}}));
}

TEST(ModelessDialog, DestroysItselfAndComesBackWithAHiddenTemplate) {
  platform::DialogTemplate t = TemplateFromText(kButtonsTemplate);
  DialogRecorder recorder([](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
    // A modeless dialog has to be ended with DestroyWindow; EndDialog belongs to modal ones and
    // would not destroy it.
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) DestroyWindow(hwnd);
    return FALSE;
  });
  HWND dialog = CreateDialogIndirectParam(nullptr, &t, nullptr, DialogRecorder::Proc, recorder.Param());
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(IsWindowVisible(dialog));  // the template has no WS_VISIBLE
  // Creating a modeless dialog returns at once and starts no loop.
  EXPECT_EQ(platform::ModalLoop::Depth(), 0);
  // BM_CLICK is sent, so the button's WM_COMMAND has been handled and the dialog destroyed when
  // this returns.
  SendMessage(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  EXPECT_FALSE(IsWindow(dialog));
  // Destroying the dialog from within its own command handler must still tear it down just once.
  EXPECT_EQ(recorder.Numbers(WM_NCDESTROY, WM_NCDESTROY).size(), 1u);
}

TEST(Dialog, ItemHelpersReadAndWriteThroughTheItems) {
  platform::DialogTemplate t = TemplateFromText(kTabTemplate);
  HWND dialog = CreateDialogIndirectParam(nullptr, &t, nullptr, nullptr, 0);
  // The value travels as a UINT; the TRUE makes it be written as signed, "-42" and not 4294967254.
  EXPECT_TRUE(SetDlgItemInt(dialog, 10, static_cast<UINT>(-42), TRUE));
  char text[16];
  // The returned length leaves out the terminating null.
  EXPECT_EQ(GetDlgItemText(dialog, 10, text, sizeof text), 3u);
  EXPECT_STREQ(text, "-42");
  struct Case {
    const char* text;
    BOOL isSigned;
    UINT value;
    BOOL translated;
  };
  // The cases sit at the edges of the ranges: 4294967295 is the largest unsigned value and one
  // more fails, while 2147483648 is one above the largest signed value. Blanks around a number are
  // accepted; trailing letters, an empty text, or a minus sign in an unsigned read fail and give
  // 0.
  const Case cases[] = {{"-42", TRUE, static_cast<UINT>(-42), TRUE}, {"-42", FALSE, 0, FALSE},
                        {" 17 ", FALSE, 17, TRUE},                  {"4294967295", FALSE, 4294967295u, TRUE},
                        {"4294967296", FALSE, 0, FALSE},            {"2147483648", TRUE, 0, FALSE},
                        {"12a", TRUE, 0, FALSE},                    {"", TRUE, 0, FALSE}};
  for (const Case& c : cases) {
    SetDlgItemText(dialog, 10, c.text);
    // Neither TRUE nor FALSE, so the check below also shows that the call wrote the flag. Without
    // it a failed read would look like a real 0.
    BOOL translated = -1;
    EXPECT_EQ(GetDlgItemInt(dialog, 10, &translated, c.isSigned), c.value) << c.text;
    EXPECT_EQ(translated, c.translated) << c.text;
  }
  EXPECT_TRUE(CheckDlgButton(dialog, 11, BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dialog, 11), BST_CHECKED);
  EXPECT_EQ(SendDlgItemMessage(dialog, 11, BM_GETCHECK, 0, 0), BST_CHECKED);
  // No control has the id 999. The buffer still holds "-42" from above, so the call has to empty
  // it even when it fails.
  EXPECT_EQ(GetDlgItemText(dialog, 999, text, sizeof text), 0u);
  EXPECT_STREQ(text, "");

  // Dialog units are quarters of the base width and eighths of the base height, so 4 across and 8
  // down come to one base unit each, and 8 and 16 to two. Comparing with the dialog's own base
  // units keeps the test independent of the font's real size.
  RECT r{4, 8, 8, 16};
  EXPECT_TRUE(MapDialogRect(dialog, &r));
  SIZE base = platform::DialogBaseUnitsOf(dialog);
  EXPECT_EQ(r.left, base.cx);
  EXPECT_EQ(r.top, base.cy);
  EXPECT_EQ(r.right, 2 * base.cx);
  EXPECT_EQ(r.bottom, 2 * base.cy);
  DestroyWindow(dialog);
}

}  // namespace
