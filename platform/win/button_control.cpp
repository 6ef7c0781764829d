/*
 * Implements the button window class: push buttons, check boxes, radio buttons, group boxes and
 * owner-drawn buttons in one control whose kind is read from the style bits each time. Mouse and
 * space key messages move a few flags between pressed and released, and a completed press ends in
 * Click, which updates the check state and then notifies the parent. Painting goes through the Qt
 * style with colours asked of the owner, except for owner-drawn buttons, whose parent draws into
 * an image kept here. Flags are cleared before capture is released, because releasing it can send
 * a message back into the same handler.
 */
#include "platform/win/button_control.h"

#include <QIcon>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include "platform/gdi/gdi.h"
#include "platform/gdi/image_dc.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard.h"
#include "platform/win/pointer.h"
#include "platform/win/control_base.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/dialog.h"
#include "platform/win/owner_draw.h"
#include "platform/win/virtual_keys.h"

namespace platform {

namespace {

class ButtonControl : public Control {
 public:
  using Control::Control;

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(QPainter& painter) override;

 private:
  DWORD Type() const { return Style() & BS_TYPEMASK; }
  bool IsPush() const { return Type() == BS_PUSHBUTTON || Type() == BS_DEFPUSHBUTTON; }
  bool IsRadio() const { return Type() == BS_RADIOBUTTON || Type() == BS_AUTORADIOBUTTON; }
  bool IsCheck() const {
    DWORD t = Type();
    return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE;
  }
  bool IsGroupBox() const { return Type() == BS_GROUPBOX; }
  bool IsOwnerDrawn() const { return Type() == BS_OWNERDRAW; }

  void SetPushed(bool pushed);
  void SetChecked(WPARAM check);
  void Click();
  void Release(bool click);
  // The owner draws into the face image; the button shows it again unless it is being painted.
  void DrawItem(UINT action, bool repaint = true);

  WPARAM check_ = BST_UNCHECKED;
  // Whether the face shows as pressed. It can be false while mouseDown_ is still true, when the
  // pointer has been dragged off the button.
  bool pushed_ = false;
  bool focused_ = false;
  // A mouse press is under way, wherever the pointer is now; it ends with the release, a loss of
  // capture or a loss of focus.
  bool mouseDown_ = false;
  bool spaceDown_ = false;
  WPARAM imageType_ = IMAGE_BITMAP;
  // Kept as handed over and not deleted here, so whoever sets it must keep it alive while the
  // button may paint it.
  HANDLE image_ = nullptr;
  QImage ownerImage_;  // what the owner drew
};

LRESULT ButtonControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      if (QWidget* widget = Widget()) {
        // Group boxes lie over the items they frame; the pointer goes through them.
        widget->setAttribute(Qt::WA_TransparentForMouseEvents, IsGroupBox());
        // Opaque tells Qt not to clear the background first, which holds only for kinds that fill
        // their whole rectangle; a group box leaves its inside unpainted.
        widget->setAttribute(Qt::WA_OpaquePaintEvent, !IsGroupBox());
      }
      return Default(message, wParam, lParam);
    case WM_NCHITTEST:
      if (IsGroupBox()) return HTTRANSPARENT;
      break;
    case WM_GETDLGCODE:
      if (IsGroupBox()) return DLGC_STATIC;
      if (IsRadio()) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (Type() == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (IsPush() || IsOwnerDrawn()) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      return DLGC_BUTTON;
    case BM_GETCHECK:
      // Push buttons, group boxes and owner-drawn buttons report unchecked, as they have no check.
      return IsCheck() || IsRadio() ? static_cast<LRESULT>(check_) : BST_UNCHECKED;
    case BM_SETCHECK:
      SetChecked(wParam);
      return 0;
    case BM_GETSTATE:
      return static_cast<LRESULT>(check_) | (pushed_ ? BST_PUSHED : 0) | (focused_ ? BST_FOCUS : 0);
    case BM_SETSTATE:
      SetPushed(wParam != 0);
      return 0;
    case BM_SETSTYLE: {
      // Only the low word, the button's own bits, is replaced: 0x50010000 with wParam 1 becomes
      // 0x50010001, so child, visible and tab stop survive.
      DWORD style = (Style() & 0xFFFF0000u) | LOWORD(wParam);
      SetWindowLong(Hwnd(), GWL_STYLE, static_cast<LONG>(style));
      if (lParam) Repaint();
      return 0;
    }
    case BM_CLICK:
      if (!IsEnabled()) return 0;
      // Position 0, 0 will do, as a press sets the pushed state without looking at the
      // coordinates.
      SendMessage(Hwnd(), WM_LBUTTONDOWN, 0, 0);
      SendMessage(Hwnd(), WM_LBUTTONUP, 0, 0);
      return 0;
    case BM_GETIMAGE:
      return wParam == imageType_ ? reinterpret_cast<LRESULT>(image_) : 0;
    case BM_SETIMAGE: {
      HANDLE old = imageType_ == wParam ? image_ : nullptr;
      imageType_ = wParam;
      image_ = reinterpret_cast<HANDLE>(lParam);
      Repaint();
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (IsGroupBox()) return 0;
      // Other kinds go on to the ordinary press, so two quick clicks on a check box toggle it
      // twice.
      if (message == WM_LBUTTONDBLCLK && (IsRadio() || IsOwnerDrawn())) {
        Notify(BN_DOUBLECLICKED);
        return 0;
      }
      if (!HasFocus()) SetFocus(Hwnd());
      // With the capture, moves and the release still arrive when the pointer is outside the
      // button.
      SetCapture(Hwnd());
      mouseDown_ = true;
      SetPushed(true);
      return 0;
    case WM_MOUSEMOVE:
      if (mouseDown_) {
        // The halves are signed: under capture the pointer may be left of or above the button, and
        // 0xFFFF must read as -1, not 65535.
        POINT p{static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
        QSize size = ClientSize();
        SetPushed(p.x >= 0 && p.y >= 0 && p.x < size.width() && p.y < size.height());
      }
      return 0;
    case WM_LBUTTONUP:
      if (mouseDown_) {
        // Must come before ReleaseCapture: the WM_CAPTURECHANGED it causes would otherwise find
        // the press still open and cancel it.
        mouseDown_ = false;
        // The pushed state left by the last press or move decides the click; the position in this
        // message is not read. It is saved here because Release clears it.
        bool inside = pushed_;
        if (GetCapture() == Hwnd()) ReleaseCapture();
        Release(inside);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Another window has taken the capture in mid-press, so the press ends without a click.
      if (mouseDown_ && reinterpret_cast<HWND>(lParam) != Hwnd()) {
        mouseDown_ = false;
        Release(false);
      }
      return 0;
    case WM_KEYDOWN:
      // Auto-repeat sends more key-downs while space is held; the flag lets only the first one
      // count.
      if (wParam == VK_SPACE && !spaceDown_ && !IsGroupBox()) {
        spaceDown_ = true;
        SetPushed(true);
      }
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE && spaceDown_) {
        spaceDown_ = false;
        Release(true);
      }
      return 0;
    case WM_SETFOCUS:
      focused_ = true;
      Default(message, wParam, lParam);
      if (IsOwnerDrawn()) DrawItem(ODA_FOCUS);
      Repaint();
      if (Style() & BS_NOTIFY) Notify(BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      focused_ = false;
      // Losing the focus cancels an open press. Both flags go down before the capture is released,
      // so the message that follows does not cancel it a second time.
      if (spaceDown_ || mouseDown_) {
        spaceDown_ = false;
        mouseDown_ = false;
        if (GetCapture() == Hwnd()) ReleaseCapture();
        Release(false);
      }
      if (IsOwnerDrawn()) DrawItem(ODA_FOCUS);
      Repaint();
      if (Style() & BS_NOTIFY) Notify(BN_KILLFOCUS);
      return 0;
    case WM_STYLECHANGED:
      // The new style may turn the button into a group box or back, so the attributes set at
      // creation are worked out again.
      if (QWidget* widget = Widget()) {
        widget->setAttribute(Qt::WA_TransparentForMouseEvents, IsGroupBox());
        widget->setAttribute(Qt::WA_OpaquePaintEvent, !IsGroupBox());
      }
      Repaint();
      return 0;
  }
  return Default(message, wParam, lParam);
}

void ButtonControl::SetPushed(bool pushed) {
  // Without this test an owner would be sent ODA_SELECT for every mouse move within the button,
  // not just for changes.
  if (pushed_ == pushed) return;
  pushed_ = pushed;
  if (IsOwnerDrawn()) DrawItem(ODA_SELECT);
  Repaint();
}

void ButtonControl::SetChecked(WPARAM check) {
  if (!IsCheck() && !IsRadio()) return;
  DWORD type = Type();
  // A two-state button takes the indeterminate value as checked, and so does any kind a value
  // above it.
  if (check == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE) check = BST_CHECKED;
  if (check > BST_INDETERMINATE) check = BST_CHECKED;
  // In a group of radio buttons only the checked one is a tab stop.
  if (IsRadio()) {
    DWORD style = Style();
    DWORD wanted = check ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
    // Done before the early return below, so the tab stop is put right even when the check itself
    // stays the same.
    if (wanted != style) SetWindowLong(Hwnd(), GWL_STYLE, static_cast<LONG>(wanted));
  }
  if (check_ == check) return;
  check_ = check;
  Repaint();
}

// The face is raised first, so a parent handling BN_CLICKED finds the button no longer pushed.
void ButtonControl::Release(bool click) {
  SetPushed(false);
  if (click) Click();
}

// The check changes before the parent is told, so a BN_CLICKED handler that reads it gets the new
// value. Kinds without a case here only notify, leaving the check to the parent.
void ButtonControl::Click() {
  switch (Type()) {
    case BS_AUTOCHECKBOX:
      SendMessage(Hwnd(), BM_SETCHECK, check_ == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
    case BS_AUTO3STATE:
      // Goes round unchecked 0, checked 1, indeterminate 2 and back to 0.
      SendMessage(Hwnd(), BM_SETCHECK, (check_ + 1) % 3, 0);
      break;
    case BS_AUTORADIOBUTTON: {
      // The other automatic radio buttons of the group are cleared.
      HWND parent = Parent();
      HWND item = Hwnd();
      // Walks the group as a ring and stops on coming back to this button, or at once when there
      // is no next item.
      for (HWND other = GetNextDlgGroupItem(parent, item, FALSE); other && other != item;
           other = GetNextDlgGroupItem(parent, other, FALSE)) {
        if ((static_cast<DWORD>(GetWindowLong(other, GWL_STYLE)) & BS_TYPEMASK) != BS_AUTORADIOBUTTON) continue;
        char name[16];
        // The type bits mean this only for buttons; another class may use the same bits for
        // something else, so the class name is checked too.
        if (GetClassName(other, name, sizeof name) && std::string(name) == WC_BUTTON)
          SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
      }
      SendMessage(Hwnd(), BM_SETCHECK, BST_CHECKED, 0);
      break;
    }
  }
  Notify(BN_CLICKED);
}

// Sends WM_DRAWITEM with a context over the kept image. Painting passes false for repaint, since a
// repaint asked for from within a paint would call for another without end.
void ButtonControl::DrawItem(UINT action, bool repaint) {
  QSize size = ClientSize();
  if (size.isEmpty()) return;
  // The image is kept between calls, so what the owner leaves alone stays; a new size starts again
  // from white.
  if (ownerImage_.size() != size) {
    ownerImage_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    ownerImage_.fill(Qt::white);
  }
  HDC dc = gdi::CreateImageDC(&ownerImage_);
  DRAWITEMSTRUCT item;
  item.CtlType = ODT_BUTTON;
  item.CtlID = static_cast<UINT>(Id());
  item.itemAction = action;
  item.itemState = (pushed_ ? ODS_SELECTED : 0) | (focused_ ? ODS_FOCUS : 0) | (IsEnabled() ? 0 : ODS_DISABLED);
  item.hwndItem = Hwnd();
  item.hDC = dc;
  item.rcItem = RECT{0, 0, size.width(), size.height()};
  SelectObject(dc, Font() ? static_cast<HGDIOBJ>(Font()) : GetStockObject(DEFAULT_GUI_FONT));
  SendMessage(Parent(), WM_DRAWITEM, static_cast<WPARAM>(Id()), reinterpret_cast<LPARAM>(&item));
  // The context is given up as soon as the owner returns, so an owner must not keep it.
  DeleteDC(dc);
  if (repaint) Repaint();
}

void ButtonControl::Paint(QPainter& painter) {
  QWidget* widget = Widget();
  QSize size = ClientSize();
  QRect rect(QPoint(0, 0), size);
  if (IsOwnerDrawn()) {
    // As every paint of an owner-drawn button asks its owner for the whole face.
    DrawItem(ODA_DRAWENTIRE, false);
    // Shows what the owner has drawn just now, during the request above.
    painter.drawImage(0, 0, ownerImage_);
    return;
  }
  QString text = QString::fromStdString(Text());
  QIcon icon;
  if (image_) {
    QImage image = imageType_ == IMAGE_ICON ? QtImageOfIcon(static_cast<HICON>(image_)) : QtImageOfBitmap(image_);
    if (!image.isNull()) icon = QIcon(QPixmap::fromImage(image));
  }

  QStyle::State state = QStyle::State_None;
  if (IsEnabled()) state |= QStyle::State_Enabled;
  if (focused_) state |= QStyle::State_HasFocus;

  bool pushLike = IsPush() || ((IsCheck() || IsRadio()) && (Style() & BS_PUSHLIKE));
  if (pushLike) {
    ControlColours colours = AskControlColours(Hwnd(), WM_CTLCOLORBTN);
    QStyleOptionButton option;
    option.initFrom(widget);
    option.rect = rect;
    option.state = state;
    // A push-like check box or radio button stays down while checked or indeterminate, not only
    // while pressed.
    bool down = pushed_ || ((IsCheck() || IsRadio()) && check_ != BST_UNCHECKED);
    option.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
    if (check_ == BST_CHECKED && !IsPush()) option.state |= QStyle::State_On;
    if (Type() == BS_DEFPUSHBUTTON) option.features |= QStyleOptionButton::DefaultButton;
    // The caption gives way to the image only when the style asks for one and there is one to
    // show; otherwise the text remains.
    if (!(Style() & (BS_ICON | BS_BITMAP)) || icon.isNull()) option.text = text;
    option.icon = icon;
    if (!icon.isNull()) option.iconSize = icon.availableSizes().value(0, QSize(16, 16));
    // The owner's colour is for an enabled face: a disabled one is greyed whatever it asks.
    option.palette.setCurrentColorGroup(IsEnabled() ? QPalette::Active : QPalette::Disabled);
    // The Disabled group is left out here, which is what keeps its grey.
    option.palette.setColor(QPalette::Active, QPalette::ButtonText, colours.text);
    option.palette.setColor(QPalette::Inactive, QPalette::ButtonText, colours.text);
    painter.fillRect(rect, option.palette.button());
    widget->style()->drawControl(QStyle::CE_PushButton, &option, &painter, widget);
    return;
  }

  // Group boxes, check boxes and radio buttons ask for their colours as static controls do.
  ControlColours colours = AskControlColours(Hwnd(), WM_CTLCOLORSTATIC);
  if (IsGroupBox()) {
    QStyleOptionGroupBox option;
    option.initFrom(widget);
    option.rect = rect;
    // Focus is taken out, so the frame is not drawn as focused.
    option.state = state & ~QStyle::State_HasFocus;
    option.text = text;
    option.subControls = QStyle::SC_GroupBoxFrame | (text.isEmpty() ? QStyle::SC_None : QStyle::SC_GroupBoxLabel);
    option.textColor = colours.text;
    // The style inks the caption from the widget's palette group, which is the disabled one
    // while an owner is (a modal dialog's): the caption follows its own enabled state.
    option.palette.setCurrentColorGroup(IsEnabled() ? QPalette::Active : QPalette::Disabled);
    option.palette.setColor(QPalette::Active, QPalette::WindowText, colours.text);
    option.palette.setColor(QPalette::Inactive, QPalette::WindowText, colours.text);
    option.textAlignment = Qt::AlignLeft;
    option.lineWidth = 1;
    widget->style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, widget);
    return;
  }
  // These kinds are marked opaque, so every pixel has to be filled before the style draws the mark
  // and label.
  painter.fillRect(rect, colours.brush);
  QStyleOptionButton option;
  option.initFrom(widget);
  option.rect = rect;
  option.state = state;
  option.text = text;
  option.palette.setCurrentColorGroup(IsEnabled() ? QPalette::Active : QPalette::Disabled);
  option.palette.setColor(QPalette::Active, QPalette::WindowText, colours.text);
  option.palette.setColor(QPalette::Inactive, QPalette::WindowText, colours.text);
  if (check_ == BST_CHECKED) option.state |= QStyle::State_On;
  if (check_ == BST_INDETERMINATE) option.state |= QStyle::State_NoChange;
  if (check_ == BST_UNCHECKED) option.state |= QStyle::State_Off;
  if (pushed_) option.state |= QStyle::State_Sunken;
  // Right-to-left layout puts the label on the left of its mark.
  if (Style() & BS_LEFTTEXT) option.direction = Qt::RightToLeft;
  widget->style()->drawControl(IsRadio() ? QStyle::CE_RadioButton : QStyle::CE_CheckBox, &option, &painter, widget);
}

std::unique_ptr<Control> MakeButton(HWND hwnd) { return std::make_unique<ButtonControl>(hwnd); }

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return ControlClassProc(hwnd, message, wParam, lParam, MakeButton);
}

}  // namespace

void RegisterButtonClass() { RegisterControlClass(WC_BUTTON, ButtonProc); }

}  // namespace platform
