// Window and control helpers over real windows of the platform layer.
#include "ui/window_helpers.h"

#include <gtest/gtest.h>

#include "graphics/device_helpers.h"
#include "platform/gdi/gdi.h"
#include "platform/testing/beep_record.h"
#include "platform/testing/recording_window.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/focus.h"
#include "platform/win/message_box.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace {

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// For a child window the system reads the menu parameter as the control id, hence the cast of id
// to HMENU.
HWND Control(HWND parent, const char* className, int id, DWORD style, const char* text) {
  return CreateWindowEx(0, className, text, WS_CHILD | WS_VISIBLE | style, 10, 20, 100, 30, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

}  // namespace

TEST(WindowHelpers, RectanglesOfMissingWindowsAreUndefined) {
  EXPECT_TRUE(GetWindowRectOrUndefined(nullptr).IsUndefined());
  EXPECT_TRUE(GetClientRectOrUndefined(nullptr).IsUndefined());
  platform::testing::RecordingWindow top(nullptr, 0, WS_OVERLAPPEDWINDOW);
  EXPECT_TRUE(GetWindowRectRelativeTo(nullptr, top.hwnd()).IsUndefined());
  EXPECT_TRUE(GetWindowRectRelativeTo(top.hwnd(), nullptr).IsUndefined());
  EXPECT_TRUE(GetWindowRectRelativeToWindow(nullptr, top.hwnd()).IsUndefined());
  // The undefined rectangle is marked by this extreme left edge, yet its size is 0, so code that
  // takes only a width or height gets a harmless number.
  EXPECT_EQ(FRect().left, -147483648);
  EXPECT_EQ(FRect().Size().x, 0);
  MoveWindowToRect(nullptr, RECT{0, 0, 1, 1}, TRUE);  // nothing happens
}

TEST(WindowHelpers, RectanglesRelativeToAnotherWindow) {
  platform::testing::RecordingWindow top(nullptr, 0, WS_OVERLAPPEDWINDOW);
  // The frame's corner at (100, 50) is the origin subtracted in the frame-relative checks below.
  MoveWindow(top.hwnd(), 100, 50, 400, 300, FALSE);
  platform::testing::RecordingWindow child(top.hwnd(), 7, WS_CHILD);
  MoveWindowToRect(child.hwnd(), RECT{10, 20, 110, 70}, TRUE);

  // MoveWindow places a child in its parent's client coordinates, so converting its screen
  // rectangle back to that client area must return the same numbers. The width is 110 - 10 = 100
  // and the height 70 - 20 = 50.
  EXPECT_TRUE(Same(GetWindowRectRelativeTo(child.hwnd(), top.hwnd()), RECT{10, 20, 110, 70}));
  EXPECT_TRUE(Same(GetClientRectOrUndefined(child.hwnd()), RECT{0, 0, 100, 50}));
  // From the top-left corner of the parent's frame, not of its client area.
  const FRect fromFrame = GetWindowRectRelativeToWindow(child.hwnd(), top.hwnd());
  // The expected offsets come from the measured screen position, so the test does not depend on
  // how thick the parent's border and caption are.
  const FRect screen = GetWindowRectOrUndefined(child.hwnd());
  EXPECT_EQ(fromFrame.left, screen.left - 100);
  EXPECT_EQ(fromFrame.top, screen.top - 50);
  EXPECT_EQ(fromFrame.Size().x, 100);
}

TEST(WindowHelpers, ControlsByClass) {
  // The table covers each named kind and the gap at 6. Lower-case "edit" gives 8 because the
  // comparison respects case, and an empty name falls through to 8 as well.
  struct Case {
    const char* name;
    int kind;
  } cases[] = {{"Button", 0},    {"ComboBox", 1},         {"Edit", 2}, {"ListBox", 3},        {"Static", 4},
               {"ScrollBar", 5}, {"msctls_trackbar32", 7}, {"edit", 8}, {"SysListView32", 8}, {"", 8}};
  for (const auto& c : cases) EXPECT_EQ(ClassifyControlClass(c.name), c.kind) << c.name;

  platform::testing::RecordingWindow dialog(nullptr, 0, WS_OVERLAPPEDWINDOW);
  // WS_TABSTOP is added so that IsPushButton has to ignore the high style word to recognise the
  // type value 1.
  HWND ok = Control(dialog.hwnd(), "Button", 1001, BS_DEFPUSHBUTTON | WS_TABSTOP, "OK");
  HWND check = Control(dialog.hwnd(), "Button", 1002, BS_AUTOCHECKBOX, "Glider");
  HWND label = Control(dialog.hwnd(), "Static", 1003, 0, "Pilot");
  HWND edit = Control(dialog.hwnd(), "Edit", 1004, WS_TABSTOP, "Skorvelan");

  EXPECT_EQ(GetControlKind(ok), kControlButton);
  EXPECT_EQ(GetControlKind(nullptr), kControlOther);
  EXPECT_TRUE(IsPushButton(ok));
  EXPECT_FALSE(IsPushButton(check));
  EXPECT_TRUE(IsCheckStyleButton(check));
  EXPECT_FALSE(IsCheckStyleButton(edit));
  EXPECT_TRUE(IsStaticControl(label));
  // A null window is classified as kControlOther, so it matches none of the specific kinds.
  EXPECT_FALSE(IsStaticControl(nullptr));
  EXPECT_TRUE(HasWindowStyle(ok, WS_TABSTOP | WS_CHILD));
  EXPECT_FALSE(HasWindowStyle(label, WS_TABSTOP));
  EXPECT_EQ(GetStyleOrZero(nullptr), 0u);

  EXPECT_EQ(GetDialogItemOrNull(dialog.hwnd(), 1003), label);
  EXPECT_EQ(GetDialogItemOrNull(nullptr, 1003), nullptr);
  EXPECT_EQ(GetControlIdOrZero(edit), 1004);
  EXPECT_EQ(GetWindowClassName(edit).str(), "Edit");
  EXPECT_EQ(GetWindowTextOrEmpty(label).str(), "Pilot");
  EXPECT_EQ(DescribeWindow(ok).str(), "1001 OK");
  // Id 0 and an empty text leave just the number, without a trailing space.
  EXPECT_EQ(DescribeWindow(nullptr).str(), "0");

  FocusAndSelectAll(label, FALSE);  // not an edit: left alone
  EXPECT_FALSE(HasFocus(label));
  FocusAndSelectAll(edit, TRUE);
  EXPECT_TRUE(HasFocus(edit));
  // Both start with values other than the expected ones, so an EM_GETSEL that wrote nothing would
  // fail the test. The text has nine characters, so a full selection runs from 0 to 9.
  DWORD start = 1, end = 0;
  SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 9u);
  // One beep in total: the call on the label passed FALSE and the call on the edit passed TRUE.
  EXPECT_EQ(platform::testing::RecordedBeeps(), (std::vector<UINT>{MB_ICONEXCLAMATION}));
}

TEST(WindowHelpers, DeviceContexts) {
  // Without a device context the mode is -1, which counts as neither scaled nor a real mapping
  // mode.
  EXPECT_EQ(PMapMode(nullptr).GetMode(), -1);
  EXPECT_FALSE(PMapMode(nullptr).IsScaledMode());
  HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_TRUE(PMapMode(dc).IsTextMode());
  EXPECT_EQ(PMapMode(dc).GetYDirection(), 1);
  // MM_LOMETRIC has y growing upward, so the direction turns from 1 to -1.
  SetMapMode(dc, MM_LOMETRIC);
  EXPECT_TRUE(PMapMode(dc).IsScaledMode());
  EXPECT_EQ(PMapMode(dc).GetYDirection(), -1);
  // The metric mode is still set here; the rectangle is nevertheless in device pixels.
  EXPECT_TRUE(Same(GetDeviceRect(dc), RECT{0, 0, 1280, 1024}));
  DeleteDC(dc);
}

TEST(WindowHelpers, AKeyNotPressedIsUp) { EXPECT_TRUE(IsKeyUp(0x10)); }  // shift, not pressed in a test
