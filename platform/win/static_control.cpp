/*
 * Draws the Static class and answers its messages. StaticProc hands each message to
 * ControlClassProc together with MakeStatic, which makes the control object; what Handle does not
 * settle itself goes to Default. Paint composes the client area in an off-screen image, mostly
 * through GDI calls on a device context over it, and then draws that image with the Qt painter.
 * The type bits of the style choose what is drawn.
 */
#include "platform/win/static_control.h"

#include <QPainter>

#include "platform/gdi/gdi.h"
#include "platform/gdi/image_dc.h"
#include "platform/win/control_base.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/dialog.h"
#include "platform/win/owner_draw.h"
#include "platform/win/pointer.h"
#include "platform/win/system_metrics.h"

namespace platform {

namespace {

class StaticControl : public Control {
 public:
  using Control::Control;
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(QPainter& painter) override;

 private:
  // The type is a number in the low bits of the style, not a set of flags, so it is compared
  // whole; SS_NOTIFY, SS_CENTERIMAGE and the ellipsis styles lie outside the mask.
  DWORD Type() const { return Style() & SS_TYPEMASK; }
  bool IsText() const {
    DWORD t = Type();
    return t == SS_LEFT || t == SS_CENTER || t == SS_RIGHT || t == SS_SIMPLE || t == SS_LEFTNOWORDWRAP;
  }
  void PaintText(HDC dc, const RECT& rect);
  void PaintImage(QImage& image);

  // One slot serves either kind of image, so setting one kind displaces the other. This class does
  // not delete the handle.
  HANDLE image_ = nullptr;
  WPARAM imageType_ = IMAGE_BITMAP;
};

LRESULT StaticControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // SS_NOTIFY can change after creation, so both messages set the attribute anew. Creation still
    // needs Default; a style change is fully answered here.
    case WM_NCCREATE:
    case WM_STYLECHANGED:
      // A static lets the pointer through unless it notifies.
      if (QWidget* widget = Widget()) widget->setAttribute(Qt::WA_TransparentForMouseEvents, !(Style() & SS_NOTIFY));
      if (message == WM_STYLECHANGED) Repaint();
      return message == WM_NCCREATE ? Default(message, wParam, lParam) : 0;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_NCHITTEST:
      // The pointer is routed by the windows' own geometry, so the window beneath is asked too.
      if (!(Style() & SS_NOTIFY)) return HTTRANSPARENT;
      break;
    case WM_LBUTTONUP:
      if (Style() & SS_NOTIFY) Notify(STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (Style() & SS_NOTIFY) Notify(STN_DBLCLK);
      return 0;
    case STM_SETIMAGE:
    case STM_SETICON: {
      // STM_SETICON carries the handle in wParam, while STM_SETIMAGE has the kind in wParam and
      // the handle in lParam.
      WPARAM type = message == STM_SETICON ? IMAGE_ICON : wParam;
      HANDLE handle = reinterpret_cast<HANDLE>(message == STM_SETICON ? static_cast<LPARAM>(wParam) : lParam);
      HANDLE old = type == imageType_ ? image_ : nullptr;
      image_ = handle;
      imageType_ = type;
      Repaint();
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETIMAGE:
      return wParam == imageType_ ? reinterpret_cast<LRESULT>(image_) : 0;
    case STM_GETICON:
      return imageType_ == IMAGE_ICON ? reinterpret_cast<LRESULT>(image_) : 0;
  }
  return Default(message, wParam, lParam);
}

void StaticControl::PaintText(HDC dc, const RECT& rect) {
  DWORD style = Style();
  UINT format = DT_EXPANDTABS;
  switch (Type()) {
    case SS_CENTER:
      format |= DT_CENTER | DT_WORDBREAK;
      break;
    case SS_RIGHT:
      format |= DT_RIGHT | DT_WORDBREAK;
      break;
    case SS_SIMPLE:
      format |= DT_SINGLELINE;
      break;
    case SS_LEFTNOWORDWRAP:
      break;
    default:
      format |= DT_WORDBREAK;
      break;
  }
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  // DrawText centres vertically only on a single line, so word breaking gives way here.
  if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_VCENTER | DT_SINGLELINE;
  // The ellipsis styles are values of a two-bit field: SS_WORDELLIPSIS has the bits of both others
  // and so serves as the mask. With neither bit set the format stays as it is.
  switch (style & SS_WORDELLIPSIS) {
    case SS_ENDELLIPSIS:
      format |= DT_END_ELLIPSIS | DT_SINGLELINE;
      break;
    case SS_PATHELLIPSIS:
      format |= DT_PATH_ELLIPSIS | DT_SINGLELINE;
      break;
    case SS_WORDELLIPSIS:
      format |= DT_WORD_ELLIPSIS | DT_SINGLELINE;
      break;
  }
  // Replaces the text colour the parent may have set on this dc when Paint asked for its colours,
  // so it has to come after that.
  if (!IsEnabled()) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  // Lets the background brush already filled in show between the letters.
  SetBkMode(dc, TRANSPARENT);
  std::string text = Text();
  RECT r = rect;
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
}

void StaticControl::PaintImage(QImage& image) {
  if (!image_ || imageType_ != IMAGE_BITMAP) return;
  QImage bitmap = QtImageOfBitmap(image_);
  if (bitmap.isNull()) return;
  QPainter painter(&image);
  QPoint at(0, 0);
  // The bitmap is never scaled. A 16-pixel bitmap in a width of 40 starts at (40 - 16) / 2 = 12;
  // one wider than the control gets a negative start and loses its outer parts on both sides.
  if (Style() & SS_CENTERIMAGE)
    at = QPoint((image.width() - bitmap.width()) / 2, (image.height() - bitmap.height()) / 2);
  painter.drawImage(at, bitmap);
}

void StaticControl::Paint(QPainter& painter) {
  QSize size = ClientSize();
  if (size.isEmpty()) return;
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so the face colour goes under everything, including an
  // owner's drawing that covers only part of the item.
  image.fill(QtColourOf(GetSysColor(COLOR_3DFACE)));
  HDC dc = gdi::CreateImageDC(&image);
  SelectObject(dc, Font() ? static_cast<HGDIOBJ>(Font()) : GetStockObject(DEFAULT_GUI_FONT));
  RECT rect{0, 0, size.width(), size.height()};
  DWORD type = Type();
  auto fillWith = [&](int colour) { FillRect(dc, &rect, GetSysColorBrush(colour)); };
  auto frameWith = [&](int colour) { FrameRect(dc, &rect, GetSysColorBrush(colour)); };
  if (type == SS_OWNERDRAW) {
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_STATIC;
    item.CtlID = static_cast<UINT>(Id());
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = IsEnabled() ? 0 : ODS_DISABLED;
    item.hwndItem = Hwnd();
    item.hDC = dc;
    item.rcItem = rect;
    // SendMessage returns only after the parent has handled the message, so item can live on the
    // stack and the parent's drawing is in the image before it is shown.
    SendMessage(Parent(), WM_DRAWITEM, static_cast<WPARAM>(Id()), reinterpret_cast<LPARAM>(&item));
  } else if (type == SS_BLACKRECT) {
    // The window frame's, the desktop's and the window's colours, as the styles' names say.
    fillWith(COLOR_WINDOWFRAME);
  } else if (type == SS_GRAYRECT) {
    fillWith(COLOR_BACKGROUND);
  } else if (type == SS_WHITERECT) {
    fillWith(COLOR_WINDOW);
  } else {
    // The answer supplies the background brush, and the dc keeps any text colour set meanwhile for
    // PaintText.
    FillRect(dc, &rect, AskColours(WM_CTLCOLORSTATIC, dc));
    if (type == SS_BLACKFRAME) {
      frameWith(COLOR_WINDOWFRAME);
    } else if (type == SS_GRAYFRAME) {
      frameWith(COLOR_BACKGROUND);
    } else if (type == SS_WHITEFRAME) {
      frameWith(COLOR_WINDOW);
    } else if (type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT || type == SS_ETCHEDFRAME) {
      RECT shadow = rect;
      if (type == SS_ETCHEDHORZ) shadow.bottom = shadow.top + 2;
      if (type == SS_ETCHEDVERT) shadow.right = shadow.left + 2;
      // The etched look is two frames one pixel apart, the shadow drawn last so that it wins where
      // they cross. For SS_ETCHEDHORZ at a width of 100, light is {1, 1, 100, 2}, a line in row 1,
      // and dark is {0, 0, 99, 1}, a line in row 0.
      RECT light{shadow.left + 1, shadow.top + 1, shadow.right, shadow.bottom};
      FrameRect(dc, &light, GetSysColorBrush(COLOR_3DHIGHLIGHT));
      RECT dark{shadow.left, shadow.top, shadow.right - 1, shadow.bottom - 1};
      FrameRect(dc, &dark, GetSysColorBrush(COLOR_3DSHADOW));
    } else if (IsText()) {
      PaintText(dc, rect);
    }
  }
  // The dc over the image is given up before PaintImage opens a painter of its own on the same
  // image.
  DeleteDC(dc);
  if (type == SS_BITMAP || type == SS_ICON) PaintImage(image);
  painter.drawImage(0, 0, image);
}

std::unique_ptr<Control> MakeStatic(HWND hwnd) { return std::make_unique<StaticControl>(hwnd); }

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return ControlClassProc(hwnd, message, wParam, lParam, MakeStatic);
}

}  // namespace

void RegisterStaticClass() { RegisterControlClass(WC_STATIC, StaticProc); }

}  // namespace platform
