// The dialog base in real dialogs from templates written here, driven through the harness: the
// modal handshake with the main window, the initialisation pass, placement, modeless life and
// registration, typed getters, item operations and keyboard routing.
#include "ui/dialog.h"

#include <climits>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "foundation/integer_list.h"
#include "graphics/application.h"
#include "messages/private_messages.h"
#include "platform/testing/beep_record.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/temporary_folder.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/application_state.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/focus.h"
#include "platform/win/message_box.h"
#include "platform/win/virtual_keys.h"
#include "ui/dialog_test_support.h"
#include "ui/ui_test_support.h"

using platform::testing::WhenNextDialogStarts;

namespace {

// Template shared by the tests below, one tab-separated row per control with its id in the third
// field. Ids 1, 2 and 11 are push buttons, 3 a check box, 4 a group box, 8 and 9 edits; 4, 6 and 7
// are not tab stops. Tests use 98 and 99 as ids that do not exist here.
const char* const kItems =
    "dialog\t910\t0\t0\t200\t120\tWS_POPUP|WS_CAPTION\tWaypoint\n"
    "control\tButton\t1\t5\t95\t40\t14\tWS_VISIBLE|WS_TABSTOP|BS_DEFPUSHBUTTON\tOK\n"
    "control\tButton\t2\t50\t95\t40\t14\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\tCancel\n"
    "control\tButton\t3\t5\t5\t60\t10\tWS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX\tCheck\n"
    "control\tButton\t4\t100\t5\t90\t40\tWS_VISIBLE|BS_GROUPBOX\tGroup\n"
    "control\tListBox\t5\t5\t20\t60\t30\tWS_VISIBLE|WS_TABSTOP\n"
    "control\tScrollBar\t6\t70\t20\t10\t30\tWS_VISIBLE|SBS_VERT\n"
    "control\tStatic\t7\t5\t55\t40\t10\tWS_VISIBLE\tLabel\n"
    "control\tEdit\t8\t5\t70\t60\t12\tWS_VISIBLE|WS_TABSTOP\n"
    "control\tEdit\t9\t70\t70\t60\t12\tWS_VISIBLE|WS_TABSTOP|ES_READONLY\n"
    "control\tmsctls_trackbar32\t10\t100\t50\t90\t14\tWS_VISIBLE|WS_TABSTOP\n"
    "control\tButton\t11\t95\t95\t40\t14\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\tApply\n";

// Gives each test its own application object, through which it sets the main window, starts the
// log or clears the last error site.
class DialogBase : public ::testing::Test {
 protected:
  void SetUp() override { AnswerErrorBoxes(); }
  FApplication app;
};

// A control wrapper that counts its deletions.
class CountedWnd : public CWnd {
 public:
  // The counter belongs to the test and must outlive the wrapper, since the destructor writes to
  // it.
  explicit CountedWnd(int* deleted) : deleted_(deleted) {}
  ~CountedWnd() override { ++*deleted_; }

 private:
  int* deleted_;
};

// Attaches a heap-allocated wrapper to the list box during the initialisation pass and keeps no
// pointer to it, so that only the dialog can delete it.
class AttachingDialog : public HookDialog {
 public:
  AttachingDialog(const char* text, int* deleted) : HookDialog(text), deleted_(deleted) {}
  void SubclassListbox(int id) override {
    // The base call keeps "listbox 5" in the recorded hooks.
    HookDialog::SubclassListbox(id);
    AttachControl(static_cast<UINT>(id), new CountedWnd(deleted_));
  }

 private:
  int* deleted_;
};

// A nested child, made before the pass runs.
class NestingDialog : public HookDialog {
 public:
  using HookDialog::HookDialog;
  BOOL OnInitDialog() override {
    ::CreateWindowEx(0, "Static", "inner", WS_CHILD | WS_VISIBLE, 2, 12, 40, 10, ::GetDlgItem(m_hWnd, 4),
                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(50)), nullptr, nullptr);
    // The pass runs inside this call, so the static must already exist under group box 4 or it
    // would not be reached.
    return HookDialog::OnInitDialog();
  }
};

// A modeless dialog that counts its deletions.
class CountedModeless : public FModelessDialog {
 public:
  // The template id is 0 because the template comes from memory through InitModalIndirect. The
  // tests allocate most of these with new, as closing the window also deletes the object.
  CountedModeless(const platform::DialogTemplate* t, int kind, int subject, int* deleted)
      : FModelessDialog(0, kind, subject), deleted_(deleted) {
    InitModalIndirect(t);
  }
  ~CountedModeless() override { ++*deleted_; }

 private:
  int* deleted_;
};

// Screen coordinates, so the result compares directly with the dialog area. The window must exist,
// or r would stay unset.
FRect WindowRect(HWND hwnd) {
  RECT r;
  ::GetWindowRect(hwnd, &r);
  return FRect(r);
}

// The message is sent, not posted, so the dialog's handler has finished, and may have deleted the
// dialog, when this returns.
void Click(HWND dialog, int id) {
  ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

}  // namespace

TEST_F(DialogBase, ModalWithoutMainWindowSkipsPlacementAndHooks) {
  HookDialog dialog(kItems);
  // Has to be set before DoModal, which blocks until the dialog ends; the callback's value is what
  // DoModal then returns.
  WhenNextDialogStarts([](HWND) { return IDCANCEL; });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // initResult starts at -1, so FALSE also shows that OnInitDialog ran.
  EXPECT_EQ(dialog.initResult, FALSE);
  EXPECT_TRUE(dialog.hooks.empty());
  EXPECT_EQ(dialog.GetTitle(), "Waypoint");
}

TEST_F(DialogBase, ModalTellsTheMainWindowWhenItOpensAndCloses) {
  platform::testing::MainWindowStandIn main(&app);
  HookDialog dialog(kItems);
  HWND shown = nullptr;
  WhenNextDialogStarts([&](HWND d) {
    // The handle is kept here because the window is gone once DoModal returns, while the messages
    // are compared with it afterwards.
    shown = d;
    EXPECT_GT(dialog.GetFrameHeight(), 0);
    return IDOK;
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.initResult, TRUE);
  const auto pushes = main.Messages(WM_PUSH_MODAL_DIALOG, WM_POP_MODAL_DIALOG);
  ASSERT_EQ(pushes.size(), 2u);
  // The literal numbers pin the message values themselves: renumbering a constant would still
  // satisfy the filter above but fail here.
  EXPECT_EQ(pushes[0].message, 0x800Du);
  EXPECT_EQ(pushes[0].wParam, reinterpret_cast<WPARAM>(shown));
  EXPECT_EQ(pushes[1].message, 0x800Eu);
  EXPECT_EQ(pushes[1].wParam, reinterpret_cast<WPARAM>(shown));
}

TEST_F(DialogBase, InitialisationPassReachesEveryChildAndAttachedWrappersGoWithTheDialog) {
  FrameStandIn frame;
  int deleted = 0;
  {
    AttachingDialog dialog(kItems, &deleted);
    ASSERT_TRUE(dialog.CreateIndirect(&dialog.dialogTemplate));
    // Hooks come in template order with "done" last. Check box 3, group box 4, edits 8 and 9 and
    // trackbar 10 call none of the recorded hooks.
    EXPECT_EQ(dialog.hooks, (std::vector<std::string>{"button 1", "button 2", "listbox 5", "scrollbar 6", "static 7",
                                                      "button 11", "done"}));
    // The push buttons are 1, 2 and 11; the check box and the group box share their window class
    // but are not counted.
    EXPECT_EQ(dialog.GetPushButtons().GetCount(), 3);
    EXPECT_EQ(deleted, 0);
    // Destroying the window must leave the wrapper alive; it goes with the C++ dialog object at
    // the end of this scope.
    dialog.DestroyWindow();
    EXPECT_EQ(deleted, 0);
  }
  EXPECT_EQ(deleted, 1);

  NestingDialog nesting(kItems);
  ASSERT_TRUE(nesting.CreateIndirect(&nesting.dialogTemplate));
  // Only the presence of the nested static is checked, not its place among the hooks.
  EXPECT_NE(std::find(nesting.hooks.begin(), nesting.hooks.end(), "static 50"), nesting.hooks.end());
  EXPECT_EQ(nesting.hooks.back(), "done");
  nesting.DestroyWindow();
}

TEST_F(DialogBase, PlacementOnTheDialogArea) {
  FrameStandIn frame;
  const FRect area = frame.GetDialogArea();
  struct Case {
    DWORD code;
    bool top, left, right, bottom, centreX, centreY;
  };
  // In these cases an axis with no expected edge is centred: code 2 gives the top edge and centres
  // across, 6 gives top and right. Codes 8 and 24 expect the same place, so the bottom edge
  // prevails over the vertical centring seen with 16.
  const Case cases[] = {
      {3, true, true, false, false, false, false},  {2, true, false, false, false, true, false},
      {6, true, false, true, false, false, false},  {8, false, false, false, true, true, false},
      {24, false, false, false, true, true, false}, {16, false, false, false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    HookDialog dialog(kItems);
    // The code must be set before the window is created, because creation already places the
    // dialog.
    dialog.SetPlacement(c.code);
    ASSERT_TRUE(dialog.CreateIndirect(&dialog.dialogTemplate));
    const FRect r = WindowRect(dialog.m_hWnd);
    if (c.top) {
      EXPECT_EQ(r.top, area.top);
    }
    if (c.left) {
      EXPECT_EQ(r.left, area.left);
    }
    if (c.right) {
      EXPECT_EQ(r.right, area.right);
    }
    if (c.bottom) {
      EXPECT_EQ(r.bottom, area.bottom);
    }
    if (c.centreX) {
      // The gaps on both sides may differ by one pixel, since an odd remainder cannot be halved:
      // 101 spare pixels split into 50 and 51.
      EXPECT_LE(std::abs((r.left - area.left) - (area.right - r.right)), 1);
    }
    if (c.centreY) {
      EXPECT_LE(std::abs((r.top - area.top) - (area.bottom - r.bottom)), 1);
    }
    dialog.DestroyWindow();
  }

  // On the parent, shrunk by the frame margin (twice 3).
  platform::testing::RecordingWindow parent(nullptr, 0, WS_POPUP | WS_VISIBLE);
  ::MoveWindow(parent.hwnd(), 300, 200, 500, 400, FALSE);
  HookDialog onParent(kItems, CWnd::FromHandle(parent.hwnd()));
  // The low bits are the 3 of the first case, top left. The parent's corner 300, 200 plus the
  // margin of 6 gives 306, 206.
  onParent.SetPlacement(0xC0000003u);
  ASSERT_TRUE(onParent.CreateIndirect(&onParent.dialogTemplate));
  EXPECT_EQ(WindowRect(onParent.m_hWnd).TopLeft(), FPoint(306, 206));
  onParent.DestroyWindow();
}

TEST_F(DialogBase, MainWindowWithoutOverlappedStyleCentresOnItsClientArea) {
  CWnd main;
  ASSERT_TRUE(main.CreateEx(0, nullptr, "Main", WS_POPUP | WS_VISIBLE, 100, 50, 800, 600, nullptr, nullptr));
  // The dialog finds its main window through this pointer, so it is set before the dialog is
  // created.
  app.m_pMainWnd = &main;
  HookDialog dialog(kItems);
  ASSERT_TRUE(dialog.CreateIndirect(&dialog.dialogTemplate));
  const FRect r = WindowRect(dialog.m_hWnd);
  const FRect client = WindowRect(main.m_hWnd);  // no frame: the client is the window
  // For a dialog 300 wide this is 100 + (800 - 300) / 2 = 350.
  EXPECT_EQ(r.left, client.left + (800 - r.Size().x) / 2);
  EXPECT_EQ(r.top, client.top + (600 - r.Size().y) / 2);
  // As with no main window the hooks stay silent, but here initialisation returns TRUE.
  EXPECT_TRUE(dialog.hooks.empty());
  EXPECT_EQ(dialog.initResult, TRUE);
  dialog.DestroyWindow();
  // main is destroyed before the fixture's application, which must not keep pointing to it.
  app.m_pMainWnd = nullptr;
}

TEST_F(DialogBase, ModelessDialogsRegisterByKindAndTellTheViewsWhenTheyClose) {
  FrameStandIn frame;
  HintDocument document;
  platform::testing::MdiChildStandIn child(&document);
  const platform::DialogTemplate t = platform::testing::TemplateFromText(kItems);
  int deleted = 0;

  // Kind 0: never listed, no hint, deleted once on OK.
  auto* plain = new CountedModeless(&t, 0, -1, &deleted);
  // With an active child whose document records hints, the empty list checked below shows that
  // kind 0 sends none.
  frame.SetActiveChild(&child);
  ASSERT_TRUE(plain->CreateModeless(nullptr));
  EXPECT_TRUE(plain->IsModeless());
  EXPECT_EQ(frame.GetWindowList().GetCount(), 0);
  // Opening a modeless dialog must not announce a modal one to the main window.
  EXPECT_TRUE(frame.Messages(WM_PUSH_MODAL_DIALOG).empty());
  // OK deletes the object, so plain must not be used after this line.
  Click(plain->m_hWnd, IDOK);
  EXPECT_EQ(deleted, 1);
  EXPECT_TRUE(document.hints.empty());
  EXPECT_TRUE(frame.Messages(WM_POP_MODAL_DIALOG).empty());

  // Kind 5, subject 12: listed while open; Cancel gives hint 4 with 12 and the focus to the frame.
  auto* listed = new CountedModeless(&t, 5, 12, &deleted);
  ASSERT_TRUE(listed->CreateModeless(nullptr));
  // The handle is saved because Cancel deletes the object that holds it.
  HWND hwnd = listed->m_hWnd;
  EXPECT_EQ(frame.FindChildByKind(5), listed);
  // The window itself answers with the kind and subject given to the constructor.
  EXPECT_EQ(::SendMessage(hwnd, WM_QUERY_WINDOW_KIND, 0, 0), 5);
  EXPECT_EQ(::SendMessage(hwnd, WM_QUERY_WINDOW_SUBJECT, 0, 0), 12);
  Click(hwnd, IDCANCEL);
  EXPECT_EQ(deleted, 2);
  EXPECT_FALSE(::IsWindow(hwnd));
  EXPECT_EQ(frame.GetWindowList().GetCount(), 0);
  // The whole list is compared, so this also rules out a second hint or a late one from the first
  // dialog.
  EXPECT_EQ(document.hints, (std::vector<std::pair<LPARAM, INT_PTR>>{{4, 12}}));
  EXPECT_EQ(::GetFocus(), frame.m_hWnd);

  // No active MDI child: it still leaves the list, with no hint.
  frame.SetActiveChild(nullptr);
  auto* quiet = new CountedModeless(&t, 5, 12, &deleted);
  ASSERT_TRUE(quiet->CreateModeless(nullptr));
  EXPECT_EQ(frame.GetWindowList().GetCount(), 1);
  // Closing by a direct call deletes the object just as the buttons do.
  EXPECT_EQ(quiet->CloseDialog(), 0);
  EXPECT_EQ(deleted, 3);
  EXPECT_EQ(frame.GetWindowList().GetCount(), 0);
  // The one hint left is that of the previous dialog.
  EXPECT_EQ(document.hints.size(), 1u);

  // One deleted by its owner while open does not stay listed either.
  auto* owned = new CountedModeless(&t, 5, 12, &deleted);
  ASSERT_TRUE(owned->CreateModeless(nullptr));
  // No close command is sent here, so destruction alone has to take the dialog off the list.
  delete owned;
  EXPECT_EQ(deleted, 4);
  EXPECT_EQ(frame.GetWindowList().GetCount(), 0);

  // One whose window cannot be made does not stay listed.
  CountedModeless missing(nullptr, 5, 12, &deleted);
  // This object is on the stack, so a failed CreateModeless must leave its deletion to the caller.
  EXPECT_FALSE(missing.CreateModeless(nullptr, 123456));
  EXPECT_EQ(frame.GetWindowList().GetCount(), 0);
}

TEST_F(DialogBase, TypedGettersCheckTheClassExactly) {
  HookDialog dialog(kItems);
  ASSERT_TRUE(dialog.CreateIndirect(&dialog.dialogTemplate));
  EXPECT_EQ(dialog.GetButton(3), dialog.GetDlgItem(3));  // a check box is a "Button"
  EXPECT_NE(dialog.GetSlider(10), nullptr);
  EXPECT_NE(dialog.GetListbox(5), nullptr);
  EXPECT_NE(dialog.GetScrollBar(6), nullptr);
  EXPECT_NE(dialog.GetStatic(7), nullptr);
  EXPECT_NE(dialog.GetEdit(8), nullptr);
  // Successful lookups above must not have shown any message.
  EXPECT_TRUE(ShownBoxTexts().empty());

  // A getter, the id it is given and the error sites it should report, in order.
  struct Case {
    CWnd* (FDialog::*getter)(int) const;
    int id;
    std::vector<std::string> sites;
  };
  // Each id names a control of another class, except the last: 99 is missing, so the lookup
  // reports first and the class check reports after it.
  const Case cases[] = {
      {&FDialog::GetButton, 8, {"Dlg:Btn:E001"}},
      {&FDialog::GetEdit, 7, {"Dlg:Edt:E001"}},
      {&FDialog::GetListbox, 1, {"Dlg:Lbox:E001"}},
      {&FDialog::GetStatic, 5, {"Dlg:Stat:E001"}},
      {&FDialog::GetScrollBar, 7, {"Dlg:Bar:E001"}},
      {&FDialog::GetSlider, 8, {"Dlg:Sldr:E001"}},
      {&FDialog::GetButton, 99, {"Dlg:Ctrl:E001", "Dlg:Btn:E001"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sites.back());
    // The last error site and the shown boxes are reset so that each case is compared with its own
    // reports only.
    app.ClearLastErrorSite();
    platform::testing::ForgetShownMessageBoxes();
    EXPECT_EQ((dialog.*c.getter)(c.id), nullptr);
    std::vector<std::string> expected;
    for (const auto& site : c.sites) expected.push_back("E0508  Definition error detected at: '" + site + "'");
    EXPECT_EQ(ShownBoxTexts(), expected);
  }
  EXPECT_FALSE(dialog.HasControl(98));
  dialog.DestroyWindow();
}

TEST_F(DialogBase, ReadOnlyEditsShowOnLightGrey) {
  HookDialog dialog(kItems);
  ASSERT_TRUE(dialog.CreateIndirect(&dialog.dialogTemplate));
  dialog.ShowWindow(SW_SHOW);
  dialog.MakeEditReadOnly(8);
  // Making an edit read-only also takes it out of the tab order.
  EXPECT_EQ(::GetWindowLong(::GetDlgItem(dialog.m_hWnd, 8), GWL_STYLE) & WS_TABSTOP, 0);
  // Edit 9 is read-only from the template, so it goes to writable and back to show that the grey
  // returns.
  dialog.MakeEditWritable(9);
  dialog.MakeEditReadOnly(9);
  const platform::testing::WindowSnapshot image = platform::testing::SnapshotWindow(dialog.m_hWnd);
  // The image is the window's widget: its client area.
  ASSERT_EQ(image.width, dialog.GetClientRect().Size().x);
  for (int id : {8, 9}) {
    const FRect item = dialog.GetItemRect(id);
    // The sampled point lies four pixels inside the left edge at half height, past a thin border;
    // both edits are empty, so no text covers it.
    EXPECT_EQ(image.At(item.left + 4, item.Centre().y), RGB(0xC0, 0xC0, 0xC0)) << id;
  }
  dialog.DestroyWindow();
}

TEST_F(DialogBase, DisablingTheFocusedItemMovesTheFocusOn) {
  HookDialog dialog(kItems);
  ASSERT_TRUE(dialog.CreateIndirect(&dialog.dialogTemplate));
  dialog.ShowWindow(SW_SHOW);
  HWND edit = ::GetDlgItem(dialog.m_hWnd, 8);
  ::SetFocus(edit);
  dialog.DisableItem(8);
  EXPECT_FALSE(dialog.IsItemEnabled(8));
  // The expected control is found by searching on from the edit, which works although the edit is
  // now disabled.
  EXPECT_EQ(::GetFocus(), ::GetNextDlgTabItem(dialog.m_hWnd, edit, FALSE));

  // With every other tab stop disabled the focus stays.
  for (int id : {1, 2, 3, 5, 9, 10, 11}) ::EnableWindow(::GetDlgItem(dialog.m_hWnd, id), FALSE);
  // Enabled again first, because a disabled window cannot take the focus.
  dialog.EnableItem(8, TRUE);
  ::SetFocus(edit);
  dialog.EnableItem(8, FALSE);
  EXPECT_EQ(::GetFocus(), edit);
  dialog.DestroyWindow();
}

TEST_F(DialogBase, SoleDefaultButton) {
  FrameStandIn frame;
  HookDialog dialog(kItems);
  ASSERT_TRUE(dialog.CreateIndirect(&dialog.dialogTemplate));
  dialog.ShowWindow(SW_SHOW);
  ::SetFocus(::GetDlgItem(dialog.m_hWnd, 1));
  // Button 1 is the template's default and holds the focus, so both have to move to 11.
  dialog.MakeSoleDefaultButton(11);
  for (int id : {1, 2, 11}) {
    // The low word holds the button's own styles. Comparing all of it means that 11 must carry the
    // default style and nothing else there.
    const DWORD type = static_cast<DWORD>(::GetWindowLong(::GetDlgItem(dialog.m_hWnd, id), GWL_STYLE)) & 0xFFFF;
    // Comparing two truth values checks both directions: 11 is the default, while 1 and 2 are not.
    EXPECT_EQ(type == BS_DEFPUSHBUTTON, id == 11) << id;
  }
  EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog.m_hWnd, 11));
  dialog.DestroyWindow();
}

TEST_F(DialogBase, MinimumLengthTrimsWarnsAndFocuses) {
  platform::testing::TemporaryFolder dir;
  const std::string log = dir.File("log.txt");
  // Logging has to be on before the check runs, as the warning is looked up in the file later.
  ASSERT_TRUE(app.StartLog(log.c_str()));
  HookDialog dialog(kItems);
  ASSERT_TRUE(dialog.CreateIndirect(&dialog.dialogTemplate));
  dialog.ShowWindow(SW_SHOW);

  CString text = "  ab \t";
  // The text is trimmed in place even when the check fails: two characters remain where three are
  // required, so the result is 0.
  EXPECT_EQ(dialog.ValidateMinLength(text, "Name", 8, 3), 0);
  EXPECT_EQ(text, "ab");
  const std::string warning = "W0221  Warning - 'Name' must contain at least 3 character(s).";
  EXPECT_EQ(ShownBoxTexts(), std::vector<std::string>{warning});
  std::stringstream logged;
  // The file is read while the log is still in use, so the warning must already have been written
  // out.
  logged << std::ifstream(log).rdbuf();
  EXPECT_NE(logged.str().find(warning), std::string::npos);
  EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog.m_hWnd, 8));
  EXPECT_EQ(platform::testing::RecordedBeeps(), std::vector<UINT>{MB_ICONEXCLAMATION});

  text = " ab ";
  // The minimum is inclusive: two characters left after trimming satisfy a minimum of 2.
  EXPECT_EQ(dialog.ValidateMinLength(text, "Name", 8, 2), 1);
  EXPECT_EQ(text, "ab");
  // Still the one box from the failed check, since a passing one shows nothing.
  EXPECT_EQ(ShownBoxTexts().size(), 1u);
  dialog.DestroyWindow();
}

TEST_F(DialogBase, CaptionsAndTexts) {
  HookDialog dialog(kItems);
  ASSERT_TRUE(dialog.CreateIndirect(&dialog.dialogTemplate));
  // The prefix changes both the stored title and the window's caption, and appears with a capital.
  dialog.PrefixTitle(26004);  // "new"
  EXPECT_EQ(dialog.GetTitle(), "New Waypoint");
  CString caption;
  dialog.GetWindowText(caption);
  EXPECT_EQ(caption, "New Waypoint");
  dialog.AppendToCaption("Alps");
  dialog.GetWindowText(caption);
  EXPECT_EQ(caption, "New Waypoint - Alps");
  // AppendToCaption changes only the window's text; the stored title stays without the suffix.
  EXPECT_EQ(dialog.GetTitle(), "New Waypoint");

  const CString path = "/data/Charts/Europe/Alps/Tiles/Summits/Matterhorn";
  dialog.SetStaticTextFitted(7, path, FALSE);
  const CString shown = dialog.GetItemText(7);
  // The fitted length depends on the font and the control's width, so the test checks only that
  // the path is shorter, has dots and keeps both its ends.
  EXPECT_LT(shown.GetLength(), path.GetLength());
  EXPECT_NE(shown.Find("..."), -1);
  EXPECT_EQ(shown.Left(2), "/d");
  EXPECT_EQ(shown.Right(2), "rn");

  dialog.SetButtonTextFromId(11, 26005);  // "edit"
  EXPECT_EQ(dialog.GetItemText(11), "&Edit");
  dialog.SetItemNumber(8, -42);
  EXPECT_EQ(dialog.GetItemText(8), "-42");
  dialog.DestroyWindow();
}

TEST_F(DialogBase, ItemIntegersRoundAndSaturate) {
  HookDialog dialog(kItems);
  ASSERT_TRUE(dialog.CreateIndirect(&dialog.dialogTemplate));
  // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. 12345678901 is beyond INT_MAX,
  // 2147483647, and is held there; empty text counts as 0.
  const std::pair<const char*, int> cases[] = {
      {"12", 12}, {"2.5", 3}, {"-2.5", -3}, {"12345678901", INT_MAX}, {"-12345678901", INT_MIN}, {"", 0},
  };
  for (const auto& [text, value] : cases) {
    dialog.SetItemText(8, text);
    EXPECT_EQ(dialog.GetItemInteger(8), value) << text;
  }
  dialog.DestroyWindow();
}

TEST_F(DialogBase, ModelessLeavesOtherKeysToTheOwners) {
  FrameStandIn frame;
  HintDocument document;
  platform::testing::MdiChildStandIn child(&document);
  frame.SetActiveChild(&child);
  const platform::DialogTemplate t = platform::testing::TemplateFromText(kItems);
  int deleted = 0;
  auto* modeless = new CountedModeless(&t, 3, 1, &deleted);
  ASSERT_TRUE(modeless->CreateModeless(nullptr));
  HookDialog modal(kItems);
  ASSERT_TRUE(modal.CreateIndirect(&modal.dialogTemplate));

  // Addresses a key message to edit 8 and hands it straight to the dialog, without a message loop.
  // A true result means that the dialog took the key.
  auto key = [](CWnd* dialog, UINT message, WPARAM code) {
    MSG msg{::GetDlgItem(dialog->m_hWnd, 8), message, code, 0, 0, {0, 0}};
    return dialog->PreTranslateMessage(&msg);
  };
  EXPECT_FALSE(key(modeless, WM_KEYDOWN, VK_F2));
  EXPECT_FALSE(key(modeless, WM_SYSKEYDOWN, 'F'));
  // Tab is still taken, so moving between controls works in a modeless dialog.
  EXPECT_TRUE(key(modeless, WM_KEYDOWN, VK_TAB));
  // A modal dialog's manager takes every key.
  EXPECT_TRUE(key(&modal, WM_KEYDOWN, VK_F2));
  EXPECT_TRUE(key(&modal, WM_SYSKEYDOWN, 'F'));

  // Pointer movement over a dialog clears the views' read-outs while the application is active.
  platform::SetApplicationActive(false);
  ::SendMessage(modeless->m_hWnd, WM_NCHITTEST, 0, 0);
  // The inactive case comes first, while the list is still empty, so a hint sent too early would
  // show here.
  EXPECT_TRUE(document.hints.empty());
  platform::SetApplicationActive(true);
  ::SendMessage(modeless->m_hWnd, WM_NCHITTEST, 0, 0);
  // One hint with number 0 and a null object.
  EXPECT_EQ(document.hints, (std::vector<std::pair<LPARAM, INT_PTR>>{{0, 0}}));

  modal.DestroyWindow();
  // Destroying the window deletes a modeless dialog too, as the counter shows; modal is a local
  // and is not deleted this way.
  modeless->DestroyWindow();
  EXPECT_EQ(deleted, 1);
}

TEST_F(DialogBase, ButtonsListsAndScrollBars) {
  HookDialog dialog(kItems);
  ASSERT_TRUE(dialog.CreateIndirect(&dialog.dialogTemplate));
  dialog.CheckButton(3);
  EXPECT_TRUE(dialog.IsButtonChecked(3));
  dialog.UncheckButton(3);
  EXPECT_FALSE(dialog.IsButtonChecked(3));

  // A list with no chosen entry counts as having no selection.
  EXPECT_FALSE(dialog.HasListboxSelection(5));
  ::SendMessage(::GetDlgItem(dialog.m_hWnd, 5), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
  ::SendMessage(::GetDlgItem(dialog.m_hWnd, 5), LB_SETCURSEL, 0, 0);
  EXPECT_TRUE(dialog.HasListboxSelection(5));
  EXPECT_TRUE(dialog.HasListboxSelection(99));  // missing: reported, and taken as selected

  dialog.SetScrollRange(6, 0, 50, FALSE);
  // Windows holds a position to the current range, so the range 0 to 50 is set before the position
  // 30.
  dialog.SetScrollPos(6, 30, FALSE);
  EXPECT_EQ(dialog.GetScrollPos(6), 30);
  // Asking a static for its scroll position gives 0.
  EXPECT_EQ(dialog.GetScrollPos(7), 0);

  dialog.SetLimitText(8, 3);
  EXPECT_EQ(::SendMessage(::GetDlgItem(dialog.m_hWnd, 8), EM_GETLIMITTEXT, 0, 0), 3);
  dialog.AppendWordToItem(7, "one");
  // The word is added after a single space.
  EXPECT_EQ(dialog.GetItemText(7), "Label one");
  // A null text empties the item.
  dialog.SetItemText(7, nullptr);
  EXPECT_EQ(dialog.GetItemText(7), "");
  dialog.DestroyWindow();
}

TEST_F(DialogBase, ResizingTheClientAndMovingItems) {
  HookDialog dialog(kItems);
  ASSERT_TRUE(dialog.CreateIndirect(&dialog.dialogTemplate));
  // Kept to check that resizing moves only the right and bottom edges.
  const FPoint corner = WindowRect(dialog.m_hWnd).TopLeft();
  dialog.ResizeClient(300, 200, FALSE);
  EXPECT_EQ(dialog.GetClientRect().Size(), FPoint(300, 200));
  EXPECT_EQ(WindowRect(dialog.m_hWnd).TopLeft(), corner);

  // The width comes from the right edge of item 11 and the height from the bottom of item 1, with
  // 6 pixels added to each.
  dialog.FitClientToItems(11, 1, FALSE, TRUE);
  EXPECT_EQ(dialog.GetClientRect().Size(), FPoint(dialog.GetItemRect(11).right + 6, dialog.GetItemRect(1).bottom + 6));
  // Relies on the fit just made, which ends the client area 6 pixels below item 1.
  EXPECT_EQ(dialog.GetHeightBelowItemTop(1), dialog.GetItemRect(1).Size().y + 6);

  const FRect before = dialog.GetItemRect(8);
  dialog.MoveItemTo(8, 10, 20, FALSE);
  EXPECT_EQ(dialog.GetItemRect(8), FRect(10, 20, 10 + before.Size().x, 20 + before.Size().y));
  dialog.OffsetItem(8, FPoint(5, -5), FALSE);
  // 10 + 5 across and 20 - 5 down both give 15.
  EXPECT_EQ(dialog.GetItemRect(8).TopLeft(), FPoint(15, 15));
  // Neither move may leave the control hidden.
  EXPECT_NE(::GetWindowLong(::GetDlgItem(dialog.m_hWnd, 8), GWL_STYLE) & WS_VISIBLE, 0);
  // Measured from its own client corner, the control's left edge is zero or negative by the width
  // of its border.
  EXPECT_EQ(dialog.GetItemRectFromItem(8, 8).left, 15 - dialog.GetItemClientRect(8).left);
  // A missing item gives an undefined rectangle, which callers can tell from an empty one at the
  // origin.
  EXPECT_TRUE(dialog.GetItemRect(99).IsUndefined());
  dialog.DestroyWindow();
}
