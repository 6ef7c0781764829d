/*
 * Checks that a mouse press on a control inside an inactive MDI child makes that child active, by
 * sending a Qt press event through the application's event filter.
 */
#include "platform/win/mdi_client.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace {

LRESULT Child(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefMDIChildProc(hwnd, message, wParam, lParam);
}

TEST(MdiClient, APressInsideAChildActivatesIt) {
  WNDCLASS c;
  c.lpfnWndProc = Child;
  c.lpszClassName = "PlainMdiChild";
  RegisterClass(&c);
  HWND frame = CreateWindowEx(0, "Static", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr,
                              nullptr, nullptr);
  HWND client = platform::CreateMdiClient(frame, 0xE900);
  HWND children[2];
  for (HWND& child : children) {
    child = CreateWindowEx(WS_EX_MDICHILD, "PlainMdiChild", "child", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0, 0,
                           300, 200, client, nullptr, nullptr, nullptr);
    // Each new child is activated in turn, so the second one ends up active and the first has
    // something to gain.
    SendMessage(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
  }
  HWND inside = CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, children[0], nullptr, nullptr,
                               nullptr);
  ASSERT_EQ(platform::ActiveMdiChild(client), children[1]);
  QWidget* widget = platform::WidgetOf(inside);
  ASSERT_NE(widget, nullptr);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  // sendEvent delivers before it returns and runs the application's event filters, so the result
  // can be checked at once without a message loop.
  QApplication::sendEvent(widget, &press);
  EXPECT_EQ(platform::ActiveMdiChild(client), children[0]);
  DestroyWindow(frame);
}

}  // namespace
