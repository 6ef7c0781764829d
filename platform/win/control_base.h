#pragma once
// What the standard controls share: an object per control window that holds its state and
// answers its class messages (the class procedure), and a Qt widget that shows it. Input and
// painting reach the object as window messages, so a wrapper that subclasses the control sees
// them first and may withhold them: the control acts only on what its own procedure receives.
#include <QImage>
#include <QWidget>
#include <memory>
#include <string>

#include "platform/gdi/gdi_types.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "platform/win/window_messages.h"

class QPainter;

namespace platform {

class Control {
 public:
  explicit Control(HWND hwnd) : hwnd_(hwnd) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  HWND Hwnd() const { return hwnd_; }
  HWND Parent() const;
  int Id() const;
  DWORD Style() const;
  std::string Text() const;
  bool HasFocus() const;
  bool IsEnabled() const;
  QWidget* Widget() const;
  HFONT Font() const { return font_; }
  // The control's font as Qt draws it (the stock GUI font when none was set).
  QFont QtFont() const;

  // The class procedure's work: what it does not handle goes to DefWindowProc.
  virtual LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  // Paints the widget; called inside the widget's paint event once WM_PAINT reaches the
  // control's own procedure. By default it paints the client area through Paint.
  virtual void PaintWidget(QWidget* widget);
  // The painter is on the widget, origin at the client area, clipped to it, in the control's font.
  virtual void Paint(QPainter&) {}

 protected:
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);
  // WM_COMMAND with a notification code to the parent.
  void Notify(WORD code) const;
  // Asks the parent for the colours (WM_CTLCOLOR...): the brush it answers, the system's when
  // it answers none; the DC then holds the text and background colours.
  HBRUSH AskColours(UINT message, HDC dc) const;
  // Schedules a repaint.
  void Repaint() const;
  // Width and height of the client area.
  QSize ClientSize() const;

 private:
  HWND hwnd_;
  HFONT font_ = nullptr;
};

// The colours a parent chose for a control, read back from the DC after WM_CTLCOLOR...
struct ControlColours {
  QColor text;
  QColor background;  // the DC's background colour (behind text)
  QBrush brush;       // the answered brush (the control's background)
};
ControlColours AskControlColours(HWND control, UINT message);
QBrush QtBrushOf(HBRUSH brush);
// The image of a bitmap handle (IMAGE_BITMAP); null for anything else.
QImage QtImageOfBitmap(HANDLE bitmap);
// The image of an icon LoadIcon gave (transparent where the resource has its key colour); null
// for anything else.
QImage QtImageOfIcon(HICON icon);
QColor QtColourOf(COLORREF colour);
// A mouse message's client coordinate along a control's length: y for an upright control, x
// for a level one.
int PointerAlong(LPARAM lParam, bool vertical);

// The object of a control window, or null.
Control* FindControl(HWND hwnd);

using ControlMaker = std::unique_ptr<Control> (*)(HWND hwnd);
// The class procedure of every standard control: makes the object at WM_NCCREATE, hands it
// each message and deletes it after WM_NCDESTROY.
LRESULT ControlClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, ControlMaker make);
// Registers a standard control class with that procedure, its widget a ControlWidget.
void RegisterControlClass(const char* name, WNDPROC procedure, UINT style = CS_DBLCLKS | CS_PARENTDC);

// A widget that paints by sending WM_PAINT to its window: the control's own procedure then
// paints it through Control::Paint.
class ControlWidget : public QWidget {
 public:
  ControlWidget(HWND hwnd, QWidget* parent);
  HWND Hwnd() const { return hwnd_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  HWND hwnd_;
};

// Marks a control's widget as inside its paint event while it lives: WM_PAINT then paints at
// once.
class PaintScope {
 public:
  PaintScope(HWND hwnd, QWidget* widget);
  ~PaintScope();
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
};
bool PaintsNow(HWND hwnd);
// A wrapper that paints a control itself, keeping WM_PAINT from the control's own procedure:
// while the control's widget is in its paint event, BeginPaint gives a DC on an image of the
// client area (button face) and EndPaint shows that image on the widget. Null otherwise.
HDC BeginWrapperPaint(HWND hwnd);
// True when the DC was one of BeginWrapperPaint (it is then shown and deleted).
bool EndWrapperPaint(HWND hwnd, HDC dc);
// Paints the control now when its widget is in its paint event, else schedules a paint. For
// the control procedures' WM_PAINT.
void PaintControl(Control& control);

// Converts between byte offsets of UTF-8 text and positions of its QString.
int QtPositionOfByte(const std::string& text, int byte);
int ByteOfQtPosition(const QString& text, int position);

}  // namespace platform
