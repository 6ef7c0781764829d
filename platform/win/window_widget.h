#pragma once
// The Qt side of windows: the widget of the layer's own window classes, and the calls that keep
// any window's widget in step with the window (geometry, visibility, enabled state, Z order).
// The window object holds the truth; widgets follow it, and a top-level window that the desktop
// moves or sizes tells its window object through the usual messages.
#include <QWidget>

class QPainter;

#include "platform/win/window.h"

namespace platform {

class WindowWidget : public QWidget {
 public:
  WindowWidget(HWND hwnd, QWidget* parent);
  HWND Hwnd() const { return hwnd_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  HWND hwnd_;
};

namespace detail {

// Called by the window calls; each does nothing for a window without a widget.
void CreateWidget(Window& w, const WidgetFactory& factory);
void DeleteWidget(Window& w);
// The widget's geometry from the window rectangle, and its children's when the client area
// moved inside it.
void PlaceWidget(const Window& w);
void PlaceChildWidgets(const Window& w);
void ShowWidget(const Window& w);
void EnableWidget(const Window& w);
// Qt's stacking of the widgets of these siblings from their Z order (topmost first).
void StackWidgets(const std::vector<HWND>& siblings);
void ReparentWidget(const Window& w);
void StyleChanged(Window& w, DWORD oldStyle, bool windowStyle);
void TextChanged(const Window& w);

// The part of the non-client area that the desktop draws around a top-level widget (its frame
// and caption), and the rest, which the widget holds.
bool DecoratedByDesktop(const Window& w);
RECT FrameInsets(const Window& w);
RECT InnerInsets(const Window& w);

// The non-client parts a window's widget holds (frame, client edge, scroll-bar corner),
// painted on the widget.
void PaintNonClientOf(QPainter& painter, HWND hwnd);

// Sends WM_SIZE and WM_MOVE with the window's current client size and position.
void SendSizeAndMove(HWND hwnd);
// The non-client edges changed (a scroll bar shown or hidden): the widgets follow, the uncovered
// client area is invalidated and WM_WINDOWPOSCHANGED tells the window (WM_SIZE through
// DefWindowProc when the client size changed).
void FrameChanged(HWND hwnd, SIZE oldClient);

// Registry helpers (window.cpp): a copy of the window's siblings (itself included) in Z order;
// a move in that order; a change of parent (the window goes on top of its new siblings).
std::vector<HWND> Siblings(HWND hwnd);
bool MoveInZOrder(HWND hwnd, HWND insertAfter);
void Reparent(HWND hwnd, HWND newParent);

}  // namespace detail

}  // namespace platform
