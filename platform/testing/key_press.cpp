/*
 * Sends key events to a window through Qt's test entry point for window system input. A call first
 * finds the top-level window and moves the focus, then delivers a press and a release for each
 * key. After each half both Qt's events and the platform's posted messages are served, so their
 * effects are in place when the call returns.
 */
#include "platform/testing/key_press.h"

#include <QApplication>
#include <QCoreApplication>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestkeyboard.h>

#include "platform/testing/message_pump.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

namespace platform::testing {

namespace {

// Letters and digits run in the same order in both sets of codes, so an offset is enough: 'C' is
// 'A' + 2 and gives Key_A + 2. Zero means a key without a mapping, which PressKey refuses before
// it touches the focus.
int QtKeyOf(WPARAM virtualKey) {
  if (virtualKey >= 'A' && virtualKey <= 'Z') return Qt::Key_A + static_cast<int>(virtualKey - 'A');
  if (virtualKey >= '0' && virtualKey <= '9') return Qt::Key_0 + static_cast<int>(virtualKey - '0');
  switch (virtualKey) {
    case VK_BACK: return Qt::Key_Backspace;
    case VK_TAB: return Qt::Key_Tab;
    case VK_RETURN: return Qt::Key_Return;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_SPACE: return Qt::Key_Space;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_END: return Qt::Key_End;
    case VK_HOME: return Qt::Key_Home;
    case VK_LEFT: return Qt::Key_Left;
    case VK_UP: return Qt::Key_Up;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_DOWN: return Qt::Key_Down;
    case VK_DELETE: return Qt::Key_Delete;
    default: return 0;
  }
}

// The text a key gives: its character for the printable ones, control characters for the
// keys that have one, none for the rest.
QString TextOf(WPARAM virtualKey) {
  // PressKey sends no Shift, so a letter gives its small form: 'A' gives "a".
  if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9') || virtualKey == VK_SPACE)
    return QString(QChar(static_cast<char16_t>(virtualKey >= 'A' && virtualKey <= 'Z' ? virtualKey - 'A' + 'a' : virtualKey)));
  switch (virtualKey) {
    case VK_BACK: return QStringLiteral("\b");
    case VK_TAB: return QStringLiteral("\t");
    case VK_RETURN: return QStringLiteral("\r");
    case VK_ESCAPE: return QString(QChar(27));
    default: return QString();
  }
}

// The window's top-level window, shown, with the keyboard focus on the window's widget.
QWindow* Focused(HWND hwnd) {
  QWidget* widget = WidgetOf(hwnd);
  if (!widget) return nullptr;
  QWidget* top = widget->window();
  // A widget's top level has no window handle until its native window is created, and the key
  // event needs that handle.
  if (!top || !top->isVisible() || !top->windowHandle()) return nullptr;
  top->activateWindow();
  widget->setFocus(Qt::MouseFocusReason);
  // Lets the activation and focus change take effect before the first key is sent.
  QCoreApplication::processEvents();
  return top->windowHandle();
}

// The press is served in full before the release is sent, so handlers see the two in order, with
// messages posted by the press handled in between.
void Deliver(QWindow* window, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers, text);
  QCoreApplication::processEvents();
  ProcessPendingMessages();
  qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers, text);
  QCoreApplication::processEvents();
  ProcessPendingMessages();
}

}  // namespace

bool PressKey(HWND hwnd, WPARAM virtualKey) {
  const int key = QtKeyOf(virtualKey);
  if (key == 0) return false;
  QWindow* window = Focused(hwnd);
  if (!window) return false;
  Deliver(window, key, Qt::NoModifier, TextOf(virtualKey));
  return true;
}

// The focus is set once, before the first character; if a character moves it, the rest go to the
// widget that has it then. Each byte is taken as one Latin-1 character. Empty text only moves the
// focus and gives true.
bool TypeText(HWND hwnd, const std::string& text) {
  QWindow* window = Focused(hwnd);
  if (!window) return false;
  for (const char c : text) {
    const QChar ch = QLatin1Char(c);
    // A printable character's Qt key is its upper case code.
    const Qt::KeyboardModifiers modifiers = ch.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
    // 'a' and 'A' both send key 65; the modifier and the text tell them apart.
    Deliver(window, ch.toUpper().unicode(), modifiers, QString(ch));
  }
  return true;
}

}  // namespace platform::testing
