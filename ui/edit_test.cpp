// Edit wrappers in a real dialog: number stepping, reading numbers, colours, centred formatting
// and the scroll bar that shows only when needed.
#include "ui/edit.h"

#include <gtest/gtest.h>

#include "foundation/string_list.h"
#include "graphics/application.h"
#include "messages/private_messages.h"
#include "platform/mfc/dialog.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/win/control_messages.h"
#include "platform/win/focus.h"
#include "platform/win/painting.h"
#include "platform/win/virtual_keys.h"
#include "ui/ui_test_support.h"
#include "ui/window_helpers.h"

namespace {

// Items 10 and 11 are alike but for ES_NUMBER, which lets a test set a number edit against a plain
// one. Item 12 is the multi-line, read-only edit with a vertical bar that SetTextAndScroll treats
// specially.
const char* const kTemplate =
    "dialog\t902\t0\t0\t200\t120\tWS_POPUP|WS_VISIBLE\n"
    "control\tEdit\t10\t5\t5\t100\t14\tWS_CHILD|WS_VISIBLE|WS_TABSTOP|ES_NUMBER\n"
    "control\tEdit\t11\t5\t25\t100\t14\tWS_CHILD|WS_VISIBLE|WS_TABSTOP\n"
    "control\tEdit\t12\t5\t45\t100\t30\tWS_CHILD|WS_VISIBLE|ES_MULTILINE|ES_READONLY|WS_VSCROLL\n"
    "control\tButton\t13\t5\t90\t40\t14\tWS_CHILD|WS_VISIBLE|BS_PUSHBUTTON\tOK\n";

// Gives each test a fresh dialog. The FEdit objects are locals of the test bodies, so they are
// gone before TearDown destroys the dialog.
class EditDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    template_ = platform::testing::TemplateFromText(kTemplate);
    ASSERT_TRUE(dialog_.CreateIndirect(&template_));
  }
  void TearDown() override { dialog_.DestroyWindow(); }
  CString Text(const CWnd& edit) {
    CString text;
    edit.GetWindowText(text);
    return text;
  }
  // Sent rather than posted, so the key has been handled when this returns, and no WM_CHAR follows
  // it.
  void Key(FEdit& edit, WPARAM key) { edit.SendMessage(WM_KEYDOWN, key, 0); }

  platform::DialogTemplate template_;
  CDialog dialog_;
};

}  // namespace

TEST_F(EditDialog, NumberEditsStepWithUpAndDown) {
  FEdit number;
  ASSERT_TRUE(number.SubclassItemLimited(10, &dialog_, 12, 2));
  number.SetInteger(0);
  // Down at 0 must leave the text alone; an unchecked unsigned step would wrap to 4294967295.
  Key(number, VK_DOWN);
  EXPECT_EQ(Text(number), "0");
  Key(number, VK_UP);
  EXPECT_EQ(Text(number), "1");
  // The largest DWORD reads back as -1 from GetInteger, so this checks that stepping compares it
  // as unsigned: Up stays, Down gives 4294967294.
  number.SetInteger(4294967295u);
  Key(number, VK_UP);
  EXPECT_EQ(Text(number), "4294967295");
  Key(number, VK_DOWN);
  EXPECT_EQ(Text(number), "4294967294");

  // Other keys keep their plain behaviour.
  number.SetWindowText("123");
  // The caret starts behind the last digit so that Home has a distance to move. GetSel packs start
  // and end into one value, and 0 means both are at the front, where Delete then removes the 1.
  number.SetSel(3, 3);
  Key(number, VK_HOME);
  EXPECT_EQ(number.GetSel(), 0u);
  Key(number, VK_DELETE);
  EXPECT_EQ(Text(number), "23");
}

TEST_F(EditDialog, NumbersAreReadOnlyFromNumberEdits) {
  FEdit number, plain;
  ASSERT_TRUE(number.SubclassItem(10, &dialog_, FAlignment(0, nullptr), 4));
  ASSERT_TRUE(plain.SubclassItem(11, &dialog_, FAlignment(0, nullptr), 4));
  plain.SetWindowText("42");
  // The text is a valid number, yet both readers give 0 because item 11 lacks ES_NUMBER.
  EXPECT_EQ(plain.GetInteger(), 0);
  EXPECT_EQ(plain.GetRoundedInteger(), 0);
  struct Case {
    const char* text;
    int truncated, rounded;
  };
  // Truncation and rounding part at the halves: 12.5 gives 12 and 13, -12.5 gives -12 and -13.
  // Past 32 bits GetInteger wraps, 99999999999 less 23 times 4294967296 being 1215752191, while
  // the rounded reader stops at 2147483647.
  const Case cases[] = {{"12.5", 12, 13},           {"-12.5", -12, -13},
                        {"4294967295", -1, 2147483647}, {"99999999999", 1215752191, 2147483647},
                        {"", 0, 0}};
  for (const Case& c : cases) {
    // ES_NUMBER filters typed characters but not SetWindowText, which is how a sign and a decimal
    // point get in.
    number.SetWindowText(c.text);
    EXPECT_EQ(number.GetInteger(), c.truncated) << c.text;
    EXPECT_EQ(number.GetRoundedInteger(), c.rounded) << c.text;
  }
}

TEST_F(EditDialog, ColouredEditsAnswerTheirBrush) {
  FEdit coloured, plain;
  ASSERT_TRUE(coloured.SubclassItemColoured(10, &dialog_, 0, RGB(255, 255, 0)));
  ASSERT_TRUE(plain.SubclassItemColoured(11, &dialog_, 0, static_cast<COLORREF>(-1)));
  HDC dc = GetDC(coloured.m_hWnd);
  // Asks the dialog, as the edit itself would when painting; the dialog has to reflect the message
  // back to the edit for the brush to come out.
  const LRESULT brush = ::SendMessage(dialog_.m_hWnd, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                      reinterpret_cast<LPARAM>(coloured.m_hWnd));
  EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), coloured.GetBackgroundBrush());
  const LRESULT other = ::SendMessage(dialog_.m_hWnd, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                      reinterpret_cast<LPARAM>(plain.m_hWnd));
  EXPECT_NE(reinterpret_cast<HBRUSH>(other), coloured.GetBackgroundBrush());
  ReleaseDC(coloured.m_hWnd, dc);
}

TEST_F(EditDialog, ReadOnlyEditsTakeLinesAndShowNoSelectionOnFocus) {
  FEdit edit;
  ASSERT_TRUE(edit.SubclassItem(12, &dialog_, FAlignment(0, nullptr), 4));
  FStringList lines;
  for (const char* line : {"one", "two", "three"}) lines.Add(line, FALSE, TRUE);
  edit.SetLines(lines);
  EXPECT_EQ(edit.GetLineCount(), 3);
  // LineLength takes a character index, not a line number, hence LineIndex; the third line,
  // "three", has 5 characters.
  EXPECT_EQ(edit.LineLength(edit.LineIndex(2)), 5);
  edit.SetLinesIfAny(nullptr);
  EXPECT_EQ(edit.GetLineCount(), 3);
  edit.SetTextAndScroll("all of it", TRUE);
  // The low word is the start and the high word the end: 0 and 9 cover the 9 characters of "all of
  // it".
  EXPECT_EQ(edit.GetSel(), MAKELONG(0, 9));

  // Taking the focus shows no selection.
  edit.SetSel(0, -1);
  ::SetFocus(edit.m_hWnd);
  int start = 0, end = 0;
  edit.GetSel(start, end);
  // Compares the two ends with each other and not with a position, since dropping the selection
  // does not promise where the caret stays.
  EXPECT_EQ(start, end);
}

TEST_F(EditDialog, CentredFormattingRectangleIsAsWideAsTheSample) {
  FEdit edit;
  ASSERT_TRUE(edit.SubclassItemCentred(11, &dialog_, "0000"));
  const FRect format = edit.GetFormatRect();
  const FRect client = GetClientRectOrUndefined(edit.m_hWnd);
  const LONG width = format.Size().x;
  EXPECT_LT(width, client.Size().x);
  // An odd remainder cannot be halved evenly: a client 101 wide around a width of 40 leaves 30 and
  // 31, so a difference of 1 is allowed.
  EXPECT_LE(std::abs((format.left - client.left) - (client.right - format.right)), 1);
}

TEST_F(EditDialog, MissingItemsAreReportedAndAlignmentIsKept) {
  FApplication app;
  AnswerErrorBoxes();
  FEdit missing, other;
  // The template has no items 99 and 98, so both subclassing calls fail, each with its own report.
  EXPECT_FALSE(missing.SubclassItem(99, &dialog_, FAlignment(12, nullptr), 4));
  EXPECT_FALSE(other.SubclassItemColoured(98, &dialog_, 12, 0));
  EXPECT_EQ(ShownBoxTexts(), (std::vector<std::string>{"E0508  Definition error detected at: 'Edit:Sub0:E001'",
                                                        "E0508  Definition error detected at: 'Edit:Sub1:E001'"}));

  FEdit edit;
  ASSERT_TRUE(edit.SubclassItem(11, &dialog_, FAlignment(12, nullptr), 4));
  const RECT before = RectInParent(edit.m_hWnd);
  RECT dialog;
  ::GetWindowRect(dialog_.m_hWnd, &dialog);
  ::MoveWindow(dialog_.m_hWnd, dialog.left, dialog.top, dialog.right - dialog.left + 20,
               dialog.bottom - dialog.top + 10, FALSE);
  edit.SendMessage(WM_APPLY_ALIGNMENT, 5, 6);
  const RECT after = RectInParent(edit.m_hWnd);
  // The edit moves by what the dialog grew, 20 and 10, and not by the 5 and 6 sent with the
  // message.
  EXPECT_EQ(after.left - before.left, 20);
  EXPECT_EQ(after.top - before.top, 10);
}
