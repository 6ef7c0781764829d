/*
 * Checks the compound field on real windows, with a small field of two edits and two statics built
 * while a test dialog initialises. Each dialog test runs its checks inside the modal loop, after
 * the field has been subclassed, filled and centred, and the host then cancels the dialog. Layout
 * and stacking order are read back from the windows, focus from simulated clicks and tabs, change
 * reports from the commands the host recorded, and colours from a snapshot. The last test needs no
 * dialog and works on an element that has no window.
 */
#include "ui/compound_wnd.h"

#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/mfc/client_dc.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/focus.h"
#include "platform/win/painting.h"
#include "platform/win/system_metrics.h"
#include "platform/win/virtual_keys.h"
#include "ui/compound_test_support.h"
#include "ui/edit_element.h"
#include "ui/static_element.h"
#include "ui/ui_test_support.h"

namespace {

// Button 30 becomes the field; button 1 gives the focus somewhere to go outside it.
const char* const kFieldTemplate =
    "dialog\t910\t0\t0\t240\t80\tWS_POPUP|WS_CAPTION\tFields\n"
    "control\tButton\t30\t10\t10\t161\t10\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\tA\n"
    "control\tButton\t1\t10\t50\t50\t14\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\tOK\n";

// Two edit elements about a shown static, then a hidden gap.
class TwoPartField : public CCompoundWnd {
 public:
  // Both edits are made with no flags of their own and get change reporting from the field, which
  // the Delete test depends on.
  TwoPartField() : CCompoundWnd(kElementReportsChange), left(0), right(0) {}
  void Build(CWnd* dialog, HFONT font) {
    ASSERT_EQ(SubclassItem(30, dialog), 1);
    // The font has to be set before the first element exists, because GetElementsRect measures the
    // field's font only while there are none.
    if (font) SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font));
    // The order of creation is the order from left to right that the layout and stacking checks
    // expect; centring comes last, when all four can be measured.
    left.Create(101, "0000", this);
    separator.Create(7, this, " : ", TRUE);
    right.Create(102, "00", this);
    gap.Create(8, this, "  ", FALSE);
    CentreElements();
  }
  CEditElement left;
  CStaticElement separator;
  CEditElement right;
  CStaticElement gap;
};

using CompoundWnd = CompoundFieldTest;

TEST_F(CompoundWnd, TallFontCentresElementsBothWaysAndOrdersThemBehindTheField) {
  // Declared before the host, so the field and its elements are destroyed after the dialog that
  // refers to them.
  TwoPartField field;
  HFONT tall = CreateFont(-40, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  FieldHost host(kFieldTemplate, [&](FieldHost& dialog) { field.Build(&dialog, tall); });
  host.Run([&](HWND) {
    const RECT placeholder = RectInParent(field.m_hWnd);
    const RECT first = RectInParent(field.left.m_hWnd);
    const RECT last = RectInParent(field.gap.m_hWnd);

    // Taller than the placeholder, centred on its middle.
    EXPECT_GT(first.bottom - first.top, placeholder.bottom - placeholder.top);
    // Each sum is twice a centre, so a difference of 1 means half a pixel.
    EXPECT_LE(std::abs((first.top + first.bottom) - (placeholder.top + placeholder.bottom)), 1);
    // The spare width split, an odd pixel on the right.
    const int leftSpare = first.left - placeholder.left;
    const int rightSpare = placeholder.right - last.right;
    EXPECT_TRUE(rightSpare == leftSpare || rightSpare == leftSpare + 1) << leftSpare << " " << rightSpare;
    // Elements side by side: picture width plus 3 for edits, the text's width for statics.
    EXPECT_EQ(RectInParent(field.separator.m_hWnd).left, first.right);
    // The hidden gap is as wide as its text and shows nothing.
    EXPECT_GT(last.right - last.left, 0);
    // Starts as "x" so that an empty result shows the call really wrote to the buffer.
    char text[8] = "x";
    GetWindowText(field.gap.m_hWnd, text, sizeof text);
    EXPECT_STREQ(text, "");
    // Z order: the field, then its elements left to right.
    EXPECT_EQ(GetWindow(field.m_hWnd, GW_HWNDNEXT), field.left.m_hWnd);
    EXPECT_EQ(GetWindow(field.left.m_hWnd, GW_HWNDNEXT), field.separator.m_hWnd);
    EXPECT_EQ(GetWindow(field.separator.m_hWnd, GW_HWNDNEXT), field.right.m_hWnd);
    EXPECT_EQ(GetWindow(field.right.m_hWnd, GW_HWNDNEXT), field.gap.m_hWnd);
    // Subclassed once: a second call makes nothing.
    EXPECT_EQ(field.SubclassItem(30, CWnd::FromHandle(GetParent(field.m_hWnd))), 1);
  });
  // Deleted only after Run has returned, when the dialog and the windows using the font are gone.
  DeleteObject(tall);
}

// Works out the limit as FocusElementNear does and tries both sides of it. The comparison there is
// strict, so one pixel less stays with the left edit and the limit itself belongs to the right
// one.
TEST_F(CompoundWnd, AClickFocusesTheEditableElementLeftOfTheMidpoint) {
  TwoPartField field;
  FieldHost host(kFieldTemplate, [&](FieldHost& dialog) { field.Build(&dialog, nullptr); });
  host.Run([&](HWND) {
    RECT window;
    GetWindowRect(field.m_hWnd, &window);
    RECT a;
    RECT b;
    GetWindowRect(field.left.m_hWnd, &a);
    GetWindowRect(field.right.m_hWnd, &b);
    // The static between them is never a candidate.
    const int middle = ((b.left - window.left) + (a.right - window.left)) / 2;
    SendMessage(field.m_hWnd, WM_LBUTTONDOWN, 0, MAKELPARAM(middle - 1, 3));
    EXPECT_EQ(GetFocus(), field.left.m_hWnd);
    SendMessage(field.m_hWnd, WM_LBUTTONDOWN, 0, MAKELPARAM(middle, 3));
    EXPECT_EQ(GetFocus(), field.right.m_hWnd);
    // Focus is on the right edit by now, so this click shows that it can also move back.
    SendMessage(field.m_hWnd, WM_LBUTTONDOWN, 0, MAKELPARAM(1, 3));
    EXPECT_EQ(GetFocus(), field.left.m_hWnd);
    // The focus given to the field goes to its first element.
    SetFocus(GetDlgItem(GetParent(field.m_hWnd), 1));
    // The OK button was given the focus just before, so this is a real change of focus and the
    // field receives WM_SETFOCUS.
    SetFocus(field.m_hWnd);
    EXPECT_EQ(GetFocus(), field.left.m_hWnd);
    // Tab goes along the editable elements, then on to the dialog's next item.
    const HWND dialog = GetParent(field.m_hWnd);
    // With both parameters 0 the message moves to the next control that is a tab stop, so the
    // separator and the hidden gap are passed over.
    SendMessage(dialog, WM_NEXTDLGCTL, 0, FALSE);
    EXPECT_EQ(GetFocus(), field.right.m_hWnd);
    SendMessage(dialog, WM_NEXTDLGCTL, 0, FALSE);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 1));
  });
}

TEST_F(CompoundWnd, DeleteReportsAChangeToTheDialogAndTabDoesNot) {
  TwoPartField field;
  FieldHost host(kFieldTemplate, [&](FieldHost& dialog) { field.Build(&dialog, nullptr); });
  host.Run([&](HWND) {
    // Text set by the program must not count as a change, unlike text the user edits.
    field.left.FormatText("12");
    EXPECT_FALSE(field.IsChanged());
    // The tab is sent as a character without selecting the text first, and must produce no
    // command.
    TypeInto(field.left.m_hWnd, "\t", false);
    EXPECT_TRUE(host.FieldClicks(30).empty());
    field.left.FormatText("12");
    // The caret goes before the "1", so Delete removes that digit and leaves "2".
    SendMessage(field.left.m_hWnd, EM_SETSEL, 0, 0);
    PressKey(field.left.m_hWnd, VK_DELETE);
    EXPECT_EQ(field.left.GetText().str(), "2");
    EXPECT_TRUE(field.IsChanged());
    // The command is posted, but PressKey has served the pending messages by now, so the host has
    // already recorded it.
    EXPECT_EQ(host.FieldClicks(30).size(), 1u);
  });
}

TEST_F(CompoundWnd, PaintsWhiteWhenEditableGreyWhenReadOnlyOrDisabledAlwaysFramed) {
  TwoPartField field;
  FieldHost host(kFieldTemplate, [&](FieldHost& dialog) { field.Build(&dialog, nullptr); });
  host.Run([&](HWND dialog) {
    const RECT r = RectInParent(field.m_hWnd);
    const int y = (r.top + r.bottom) / 2;
    // Samples three pixels at mid-height: the left frame, the background just inside it and the
    // right frame. The right edge is exclusive, hence right - 1.
    auto colours = [&] {
      const platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(dialog);
      return std::vector<COLORREF>{shot.At(r.left, y), shot.At(r.left + 2, y), shot.At(r.right - 1, y)};
    };
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(colours(), (std::vector<COLORREF>{black, RGB(255, 255, 255), black}));
    EXPECT_EQ(field.IsReadOnly(), 0);
    field.SetReadOnly(1);
    EXPECT_EQ(field.IsReadOnly(), 1);
    EXPECT_FALSE(field.left.GetStyle() & WS_TABSTOP);
    EXPECT_EQ(colours(), (std::vector<COLORREF>{black, face, black}));
    // Made editable again first, so that the grey seen below can come only from the disabled
    // state.
    field.SetReadOnly(0);
    EXPECT_TRUE(field.left.GetStyle() & WS_TABSTOP);
    field.EnableWindow(FALSE);
    // Asks for the repaint that lets the snapshot show the new background.
    InvalidateRect(field.m_hWnd, nullptr, TRUE);
    EXPECT_EQ(field.IsReadOnly(), 1);
    EXPECT_EQ(colours(), (std::vector<COLORREF>{black, face, black}));
  });
}

TEST_F(CompoundWnd, TextForAnElementWithoutAWindowIsALogicError) {
  CEditElement element(0);
  element.FormatText("5");
  element.SetNull();
  const std::vector<std::string> boxes = ShownBoxTexts();
  // One box for each call, in the order of the calls. The fixture answers message boxes itself, so
  // the test does not wait on them.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].find("'EdtElmt:FmtTxt:E001'"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[1].find("'EdtElmt:SetNull:E001'"), std::string::npos) << boxes[1];
}

}  // namespace
