/*
 * Drives CDialog through real windows: modal runs with data exchange, an end during
 * initialisation, subclassed items with reflected notifications, and a modeless dialog that
 * deletes itself. The modal tests register a callback before DoModal, because that call does not
 * return until the dialog has ended; the callback inspects the items and posts the key that closes
 * it. TestDialog keeps flags, counters and leftover commands for checking afterwards.
 */
#include "platform/mfc/dialog.h"

#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/render_window.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard.h"
#include "platform/win/pointer.h"
#include "platform/win/virtual_keys.h"

namespace {

using platform::testing::TemplateFromText;
using platform::testing::WhenNextDialogStarts;

const char* const kTemplate =
    "dialog\t900\t0\t0\t200\t100\tWS_POPUP|WS_CAPTION|WS_SYSMENU\tFramework\n"
    "control\tEdit\t10\t5\t5\t100\t12\tWS_CHILD|WS_VISIBLE|WS_TABSTOP|WS_BORDER\n"
    "control\tButton\t11\t5\t20\t100\t10\tWS_CHILD|WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX\tCheck\n"
    "control\tButton\t12\t5\t32\t50\t10\tWS_CHILD|WS_VISIBLE|WS_GROUP|WS_TABSTOP|BS_AUTORADIOBUTTON\tA\n"
    "control\tButton\t13\t60\t32\t50\t10\tWS_CHILD|WS_VISIBLE|BS_AUTORADIOBUTTON\tB\n"
    "control\tButton\t1\t5\t80\t40\t14\tWS_CHILD|WS_VISIBLE|WS_GROUP|WS_TABSTOP|BS_DEFPUSHBUTTON\tOK\n"
    "control\tButton\t2\t50\t80\t40\t14\tWS_CHILD|WS_VISIBLE|WS_TABSTOP\tCancel\n";

class TestDialog : public CDialog {
 public:
  // A null template is accepted here and only shows up later, when DoModal returns -1.
  explicit TestDialog(const platform::DialogTemplate* t) { InitModalIndirect(t); }

  BOOL OnInitDialog() override {
    initialised = true;
    // The base call fills the items from the members, so it comes before a possible early end.
    BOOL focus = CDialog::OnInitDialog();
    if (endInInit) EndDialog(endInInit);
    return focus;
  }
  void OnCancel() override {
    ++cancels;
    CDialog::OnCancel();
  }
  void DoDataExchange(CDataExchange* dx) override {
    // The ids are those in kTemplate. The radio call names only the first button of its group, 12;
    // button 13 is reached by walking on from it.
    DDX_Text(dx, 10, name);
    DDX_Check(dx, 11, check);
    DDX_Radio(dx, 12, radio);
  }
  BOOL DestroyWindow() override {
    // Lets a test prove that a modal dialog is torn down through the object's virtual function and
    // not just by its handle.
    destroyedThroughObject = true;
    return CDialog::DestroyWindow();
  }
  // Records what neither a control's object nor the base took.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (CDialog::OnCommand(wParam, lParam)) return TRUE;
    commands.push_back(HIWORD(wParam));
    return FALSE;
  }

  bool initialised = false;
  int endInInit = 0;
  int cancels = 0;
  bool destroyedThroughObject = false;
  std::vector<int> commands;
  CString name = "glider";
  int check = 1;
  int radio = 1;
};

TEST(FrameworkDialog, DoModalExchangesDataAndEndsThroughOkAndCancel) {
  platform::DialogTemplate t = TemplateFromText(kTemplate);
  TestDialog dialog(&t);
  WhenNextDialogStarts([&](HWND hwnd) {
    // The members went into the items at initialisation.
    char text[32];
    GetDlgItemText(hwnd, 10, text, sizeof text);
    EXPECT_STREQ(text, "glider");
    EXPECT_EQ(IsDlgButtonChecked(hwnd, 11), BST_CHECKED);
    // The member radio is 1, the second button of the group that starts at 12, which is 13.
    EXPECT_EQ(IsDlgButtonChecked(hwnd, 13), BST_CHECKED);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), &dialog);
    SetDlgItemText(hwnd, 10, "tug");
    SendDlgItemMessage(hwnd, 12, BM_CLICK, 0, 0);
    SendDlgItemMessage(hwnd, 11, BM_CLICK, 0, 0);
    // Posted rather than sent, because only queued messages pass through the modal loop's filter,
    // where Return becomes a press of the default button.
    PostMessage(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
    return -5;
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(dialog.initialised);
  EXPECT_TRUE(dialog.destroyedThroughObject);
  // The object is detached once DoModal returns, so the values below come from the members, not
  // from the items.
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  EXPECT_STREQ(dialog.name, "tug");
  // One click took the automatic check box from 1 to 0, and the click on button 12 moved the radio
  // index from 1 to 0.
  EXPECT_EQ(dialog.check, 0);
  EXPECT_EQ(dialog.radio, 0);

  // Escape: OnCancel, and the members stay as they were.
  TestDialog second(&t);
  WhenNextDialogStarts([](HWND) {
    PostMessage(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
    return -5;
  });
  EXPECT_EQ(second.DoModal(), IDCANCEL);
  EXPECT_EQ(second.cancels, 1);
  // Cancelling ends the dialog without UpdateData(TRUE), so nothing is read back.
  EXPECT_STREQ(second.name, "glider");
}

TEST(FrameworkDialog, EndedInOnInitDialogNeverShows) {
  platform::DialogTemplate t = TemplateFromText(kTemplate);
  TestDialog dialog(&t);
  // Makes OnInitDialog call EndDialog itself; DoModal must still return this code and destroy the
  // window.
  dialog.endInInit = 9001;
  bool ran = false;
  WhenNextDialogStarts([&](HWND) {
    ran = true;
    return 1;
  });
  EXPECT_EQ(dialog.DoModal(), 9001);
  EXPECT_TRUE(dialog.initialised);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(dialog.destroyedThroughObject);
  // The callback registered above was never called, so the script is reset before another dialog
  // is tried.
  platform::testing::ResetModalScript();

  // Without a template DoModal fails.
  TestDialog none(nullptr);
  EXPECT_EQ(none.DoModal(), -1);
}

// A wrapper of an edit: digits never reach the edit; its changes and colours are its own.
class DigitlessEdit : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Returning without the base call swallows the character before the edit sees it.
    if (message == WM_CHAR && wParam >= '0' && wParam <= '9') return 0;
    if (message == WM_REFLECT_BASE + WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
      ++changes;
      // TRUE keeps EN_CHANGE from the dialog, which is why it is missing from the command list
      // checked later.
      return TRUE;
    }
    // Without a brush the message falls through to the base, so the edit keeps its usual colours
    // until the test sets one.
    if (message == WM_REFLECT_BASE + WM_CTLCOLOREDIT && brush) {
      SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 0, 0));
      return reinterpret_cast<LRESULT>(brush);
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  int changes = 0;
  HBRUSH brush = nullptr;
};

// A wrapper of a radio button that takes its clicks in the parent's place.
class QuietRadio : public CWnd {
 public:
  // Here the message keeps its plain number, WM_COMMAND, unlike in WindowProc, where the reflected
  // one has WM_REFLECT_BASE added.
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
      ++clicks;
      return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, result);
  }
  int clicks = 0;
};

TEST(FrameworkDialog, SubclassedItemsSeeTheirMessagesFirstAndTheirNotificationsComeBack) {
  platform::DialogTemplate t = TemplateFromText(kTemplate);
  TestDialog dialog(&t);
  ASSERT_TRUE(dialog.CreateIndirect(&t));
  DigitlessEdit edit;
  QuietRadio radio;
  ASSERT_TRUE(edit.SubclassDlgItem(10, &dialog));
  ASSERT_TRUE(radio.SubclassDlgItem(12, &dialog));
  // The template has no item 99, so there is no window to attach to.
  EXPECT_FALSE(CWnd().SubclassDlgItem(99, &dialog));

  // Drops whatever creation and the first data exchange recorded, so the list below covers only
  // the steps of this test.
  dialog.commands.clear();
  SetDlgItemText(dialog.m_hWnd, 10, "");
  for (char c : std::string("a1b2")) SendDlgItemMessage(dialog.m_hWnd, 10, WM_CHAR, static_cast<WPARAM>(c), 0);
  char text[16];
  GetDlgItemText(dialog.m_hWnd, 10, text, sizeof text);
  EXPECT_STREQ(text, "ab");
  EXPECT_EQ(edit.changes, 3);  // the text set by code and the two letters
  SendDlgItemMessage(dialog.m_hWnd, 12, BM_CLICK, 0, 0);
  SendDlgItemMessage(dialog.m_hWnd, 13, BM_CLICK, 0, 0);
  // Both radio buttons were clicked, but only 12 has this object. The click on 13 goes to the
  // dialog and is the single BN_CLICKED in its list.
  EXPECT_EQ(radio.clicks, 1);
  // Left to the dialog: the update notices, the edit losing the focus, the other button's click.
  EXPECT_EQ(dialog.commands, (std::vector<int>{EN_UPDATE, EN_UPDATE, EN_UPDATE, EN_KILLFOCUS, BN_CLICKED}));

  // A reflected brush is what the edit shows.
  edit.brush = CreateSolidBrush(RGB(255, 0, 0));
  ShowWindow(dialog.m_hWnd, SW_SHOW);
  QImage shown = platform::testing::RenderWindow(edit.m_hWnd);
  ASSERT_FALSE(shown.isNull());
  // Samples three pixels in from the right edge at half height, clear of the short text at the
  // left, so the colour is that of the background brush.
  EXPECT_EQ(shown.pixel(shown.width() - 3, shown.height() / 2), qRgb(255, 0, 0));
  edit.UnsubclassWindow();
  radio.UnsubclassWindow();
  dialog.DestroyWindow();
  // Deleted last, when no window can ask for it any more.
  DeleteObject(edit.brush);
}

// A modeless dialog that goes away by itself on OK and deletes its object.
class SelfDeleting : public CDialog {
 public:
  explicit SelfDeleting(bool* deleted) : deleted_(deleted) {}
  ~SelfDeleting() override { *deleted_ = true; }
  // Replaces the base handler completely: no data is read back and EndDialog, which belongs to
  // modal use, is not called.
  void OnOK() override { DestroyWindow(); }
  // Runs as the last step of the window's destruction, so the object must come from new, and
  // nothing may touch it afterwards.
  void PostNcDestroy() override { delete this; }

 private:
  bool* deleted_;
};

TEST(FrameworkDialog, AModelessDialogDestroysAndDeletesItself) {
  platform::DialogTemplate t = TemplateFromText(kTemplate);
  bool deleted = false;
  auto* dialog = new SelfDeleting(&deleted);
  ASSERT_TRUE(dialog->CreateIndirect(&t));
  // Saved beforehand, because the click below deletes the object and its m_hWnd can no longer be
  // read.
  HWND hwnd = dialog->m_hWnd;
  SendDlgItemMessage(hwnd, IDOK, BM_CLICK, 0, 0);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_TRUE(deleted);
}

}  // namespace
