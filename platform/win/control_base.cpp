/*
 * Joins three things for each control: its window handle, its Control object and its Qt widget.
 * Messages enter through ControlClassProc, which makes the object at WM_NCCREATE, hands messages
 * to its Handle, and drops it after WM_NCDESTROY; Default does the work common to controls.
 * Painting starts in Qt's paint event, which opens a PaintScope and sends WM_PAINT, and only
 * within that scope does PaintControl draw. The control map, the scope stack and the list of
 * wrapper images are shared and unlocked, so this code belongs on the user-interface thread.
 */
#include "platform/win/control_base.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "platform/gdi/font.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/image_dc.h"
#include "platform/gdi/object_table.h"
#include "platform/win/dialog.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard.h"
#include "platform/win/pointer.h"
#include "platform/win/message_queue.h"
#include "platform/win/painting.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window_widget.h"

namespace platform {

namespace {

// Controls live on the user-interface thread; the map is only read and changed there.
std::unordered_map<HWND, std::unique_ptr<Control>>& Controls() {
  static std::unordered_map<HWND, std::unique_ptr<Control>> controls;
  return controls;
}

// The widgets inside their paint event, innermost last.
std::vector<std::pair<HWND, QWidget*>>& Painting() {
  static std::vector<std::pair<HWND, QWidget*>> painting;
  return painting;
}

// The images of the wrappers' paint DCs, by DC.
std::vector<std::pair<HDC, std::unique_ptr<QImage>>>& WrapperImages() {
  static std::vector<std::pair<HDC, std::unique_ptr<QImage>>> images;
  return images;
}

}  // namespace

HWND Control::Parent() const { return GetParent(hwnd_); }
int Control::Id() const { return GetDlgCtrlID(hwnd_); }
DWORD Control::Style() const { return static_cast<DWORD>(GetWindowLong(hwnd_, GWL_STYLE)); }

// Reads the stored text directly, without a message, and gives an empty string once the window
// object is gone.
std::string Control::Text() const {
  Window* w = FindWindowObject(hwnd_);
  return w ? w->text : std::string();
}

bool Control::HasFocus() const { return GetFocus() == hwnd_; }
bool Control::IsEnabled() const { return IsWindowEnabled(hwnd_) != FALSE; }
QWidget* Control::Widget() const { return WidgetOf(hwnd_); }

// With no font set, the stock GUI font is used. A handle that names no font in the object table
// gives Qt's default font.
QFont Control::QtFont() const {
  HGDIOBJ handle = font_ ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT);
  auto font = gdi::ObjectTable::Instance().FindAs<gdi::Font>(handle, OBJ_FONT);
  if (!font) return QFont();
  return font->Realise(1.0, 1.0, false)->MakeQFont();
}

LRESULT Control::Handle(UINT message, WPARAM wParam, LPARAM lParam) { return Default(message, wParam, lParam); }

LRESULT Control::Default(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFONT:
      font_ = reinterpret_cast<HFONT>(wParam);
      // QtFont reads font_, so the new handle has to be stored first.
      if (QWidget* widget = Widget()) widget->setFont(QtFont());
      if (lParam) Repaint();
      return 0;
    case WM_GETFONT:
      // This stays null until a font is set, even though QtFont already draws with the stock one.
      return reinterpret_cast<LRESULT>(font_);
    case WM_SETTEXT: {
      LRESULT result = DefWindowProc(hwnd_, message, wParam, lParam);
      Repaint();
      return result;
    }
    case WM_ENABLE:
      Repaint();
      return 0;
    case WM_PAINT:
      PaintControl(*this);
      return 0;
    case WM_SETFOCUS:
      // For WM_SETFOCUS, wParam is the window that lost the focus.
      NoteDialogFocus(hwnd_, reinterpret_cast<HWND>(wParam));
      return 0;
  }
  return DefWindowProc(hwnd_, message, wParam, lParam);
}

// The message is sent, not posted, so the parent has handled it before the control goes on.
// Without a parent nothing is sent.
void Control::Notify(WORD code) const {
  HWND parent = Parent();
  if (!parent) return;
  SendMessage(parent, WM_COMMAND, MAKELONG(static_cast<WORD>(Id()), code), reinterpret_cast<LPARAM>(hwnd_));
}

// The parent may set the text and background colours in the DC and return a brush. A null answer
// means it did not choose, and the defaults are then applied to the same DC.
HBRUSH Control::AskColours(UINT message, HDC dc) const {
  HWND parent = Parent();
  auto brush = parent ? reinterpret_cast<HBRUSH>(SendMessage(parent, message, reinterpret_cast<WPARAM>(dc),
                                                             reinterpret_cast<LPARAM>(hwnd_)))
                      : nullptr;
  if (!brush) brush = DefaultControlColour(message, dc);
  return brush;
}

void Control::Repaint() const {
  if (QWidget* widget = Widget()) widget->update();
}

QSize Control::ClientSize() const {
  RECT r;
  GetClientRect(hwnd_, &r);
  return QSize(r.right - r.left, r.bottom - r.top);
}

QColor QtColourOf(COLORREF colour) { return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

// The cast to short keeps the sign: 0xFFFB becomes -5, a pointer left of or above the client area,
// as happens while the mouse is captured.
int PointerAlong(LPARAM lParam, bool vertical) {
  const auto packed = static_cast<std::uintptr_t>(lParam);
  return vertical ? static_cast<short>(HIWORD(packed)) : static_cast<short>(LOWORD(packed));
}

QBrush QtBrushOf(HBRUSH brush) {
  LOGBRUSH log;
  if (!brush || GetObject(brush, sizeof log, &log) != sizeof log) return QBrush();
  if (log.lbStyle == BS_NULL) return QBrush(Qt::NoBrush);
  QColor colour = QtColourOf(log.lbColor);
  if (log.lbStyle == BS_HATCHED) {
    // The index is the HS_ value, 0 to 5, so the order of this table must not change. Larger
    // values fall back to a solid fill.
    static const Qt::BrushStyle kHatches[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                              Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    return QBrush(colour, log.lbHatch < 6 ? kHatches[log.lbHatch] : Qt::SolidPattern);
  }
  return QBrush(colour);
}

QImage QtImageOfBitmap(HANDLE bitmap) {
  auto object = gdi::ObjectTable::Instance().FindAs<gdi::Bitmap>(static_cast<HGDIOBJ>(bitmap), OBJ_BITMAP);
  return object ? object->Image() : QImage();
}

ControlColours AskControlColours(HWND control, UINT message) {
  Control* c = FindControl(control);
  // A DC needs an image to exist, and one pixel is enough as only its colours are read. The image
  // is declared before the DC and outlives it.
  QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
  HDC dc = gdi::CreateImageDC(&scratch);
  ControlColours colours;
  HBRUSH brush = nullptr;
  // A window that is not one of these controls skips the question to the parent and gets the
  // default colours.
  if (c) {
    HWND parent = c->Parent();
    brush = parent ? reinterpret_cast<HBRUSH>(SendMessage(parent, message, reinterpret_cast<WPARAM>(dc),
                                                          reinterpret_cast<LPARAM>(control)))
                   : nullptr;
  }
  if (!brush) brush = DefaultControlColour(message, dc);
  // The colours are read only now, after the parent or the defaults have had their chance to set
  // them.
  colours.text = QtColourOf(GetTextColor(dc));
  colours.background = QtColourOf(GetBkColor(dc));
  colours.brush = QtBrushOf(brush);
  DeleteDC(dc);
  return colours;
}

// The map owns the object, so the pointer is good only until the window's WM_NCDESTROY has been
// handled.
Control* FindControl(HWND hwnd) {
  auto& controls = Controls();
  auto it = controls.find(hwnd);
  return it == controls.end() ? nullptr : it->second.get();
}

LRESULT ControlClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, ControlMaker make) {
  auto& controls = Controls();
  Control* control = FindControl(hwnd);
  if (!control) {
    // Messages that come before creation, or after the object is gone, get the default treatment
    // and make no new Control.
    if (message != WM_NCCREATE) return DefWindowProc(hwnd, message, wParam, lParam);
    control = controls.emplace(hwnd, make(hwnd)).first->second.get();
  }
  LRESULT result = control->Handle(message, wParam, lParam);
  // Erasing comes after Handle, so the control still sees its last message.
  if (message == WM_NCDESTROY) controls.erase(hwnd);
  return result;
}

void RegisterControlClass(const char* name, WNDPROC procedure, UINT style) {
  WNDCLASS c;
  c.style = style;
  c.lpfnWndProc = procedure;
  c.lpszClassName = name;
  RegisterWidgetClass(&c, [](HWND hwnd, QWidget* parent) -> QWidget* { return new ControlWidget(hwnd, parent); });
}

ControlWidget::ControlWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
  // Qt does not clear the background under this attribute, so the frame and the control between
  // them must cover the whole widget.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ControlWidget::paintEvent(QPaintEvent*) {
  {
    // This painter has its own block so that it ends before WM_PAINT is sent. PaintWidget opens
    // another painter on the same widget, and Qt allows only one at a time.
    QPainter frame(this);
    detail::PaintNonClientOf(frame, hwnd_);
  }
  PaintScope scope(hwnd_, this);
  SendMessage(hwnd_, WM_PAINT, 0, 0);
}

PaintScope::PaintScope(HWND hwnd, QWidget* widget) { Painting().emplace_back(hwnd, widget); }

PaintScope::~PaintScope() { Painting().pop_back(); }

// Only the innermost paint event counts: while a child is painted inside its parent's event, the
// parent does not paint now.
bool PaintsNow(HWND hwnd) { return !Painting().empty() && Painting().back().first == hwnd; }

void PaintControl(Control& control) {
  QWidget* widget = control.Widget();
  if (!widget) return;
  if (!PaintsNow(control.Hwnd())) {
    // WM_PAINT from the queue or from UpdateWindow: the widget paints in its own event.
    ValidateRect(control.Hwnd(), nullptr);
    // The update only schedules a paint event. That event sends WM_PAINT again, this time within a
    // PaintScope, and so reaches PaintWidget.
    widget->update();
    return;
  }
  control.PaintWidget(widget);
}

HDC BeginWrapperPaint(HWND hwnd) {
  if (!FindControl(hwnd) || !PaintsNow(hwnd)) return nullptr;
  RECT client;
  GetClientRect(hwnd, &client);
  // An empty client area still gets one pixel each way, because a QImage without size can't be
  // painted on.
  auto image = std::make_unique<QImage>(std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1),
                                        QImage::Format_ARGB32_Premultiplied);
  image->fill(QtColourOf(GetSysColor(COLOR_3DFACE)));
  HDC dc = gdi::CreateImageDC(image.get());
  // The DC keeps the image's address, and moving the unique_ptr into the list leaves the image
  // where it is.
  WrapperImages().emplace_back(dc, std::move(image));
  return dc;
}

bool EndWrapperPaint(HWND hwnd, HDC dc) {
  auto& images = WrapperImages();
  auto it = std::find_if(images.begin(), images.end(), [dc](const auto& entry) { return entry.first == dc; });
  // A DC that BeginWrapperPaint did not make is left alone, and false tells the caller so.
  if (it == images.end()) return false;
  std::unique_ptr<QImage> image = std::move(it->second);
  images.erase(it);
  // The DC goes before the image it draws on, which lives until the end of this function.
  DeleteDC(dc);
  QWidget* widget = WidgetOf(hwnd);
  if (widget && PaintsNow(hwnd)) {
    QPainter painter(widget);
    RECT client = ClientAreaInWidget(hwnd);
    painter.drawImage(client.left, client.top, *image);
  }
  return true;
}

void Control::PaintWidget(QWidget* widget) {
  QPainter painter(widget);
  RECT client = ClientAreaInWidget(hwnd_);
  painter.translate(client.left, client.top);
  // The clip is set after the shift, so it is in client coordinates and keeps Paint off the frame.
  painter.setClipRect(0, 0, client.right - client.left, client.bottom - client.top);
  painter.setFont(QtFont());
  Paint(painter);
}

// Converts a UTF-8 byte offset into a count of UTF-16 units: in "né", byte 3 is position 2.
// Offsets beyond the text count as its end.
int QtPositionOfByte(const std::string& text, int byte) {
  if (byte <= 0) return 0;
  std::size_t end = std::min(text.size(), static_cast<std::size_t>(byte));
  return static_cast<int>(QString::fromUtf8(text.data(), static_cast<qsizetype>(end)).size());
}

// The way back: position 2 in "né" is byte 3. Positions beyond the end give the full byte length.
int ByteOfQtPosition(const QString& text, int position) {
  if (position <= 0) return 0;
  return static_cast<int>(text.left(position).toUtf8().size());
}

}  // namespace platform
