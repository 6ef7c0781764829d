/*
 * Implements the combo box control: a field, with a child edit unless the style is a drop-down
 * list, and a popup that exists while the list is dropped. Messages arrive in Handle, which
 * changes the item list and the selection; Select stores a choice and ShowSelection carries it to
 * the edit, the window text and the screen. Drop opens the popup, and the list closes either
 * through CloseUp, when the control decides, or through ListHidden, when Qt hides the popup.
 * Select never notifies the parent, so its callers decide which notification follows.
 */
#include "platform/win/combo_box_control.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gdi/image_dc.h"
#include "platform/win/control_base.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/dialog.h"
#include "platform/win/focus.h"
#include "platform/win/item_rows.h"
#include "platform/win/keyboard.h"
#include "platform/win/owner_draw.h"
#include "platform/win/pointer.h"
#include "platform/win/system_metrics.h"
#include "platform/win/virtual_keys.h"

namespace platform {

namespace {

constexpr int kEditId = 1001;  // the edit of a drop-down combo box
constexpr int kEdges = 6;      // the field's frame, top and bottom together

class ComboBoxControl;

// The dropped list: a popup that shows the rows and reports the one clicked.
class ComboPopup : public QWidget {
 public:
  // Without a parent widget it is a top-level window, and Qt closes a Qt::Popup by itself on a
  // click outside it.
  explicit ComboPopup(ComboBoxControl* combo) : QWidget(nullptr, Qt::Popup), combo_(combo) {}
  // Cuts the link back to the combo box. Call it before hiding the popup from code, or hideEvent
  // would report the hiding as a cancel by the user.
  void Forget() { combo_ = nullptr; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent*) override;

 private:
  ComboBoxControl* combo_;
};

// Keeps the rows, the selection and the popup. The edit is an ordinary child window, which reports
// back through WM_COMMAND.
class ComboBoxControl : public Control {
 public:
  using Control::Control;
  ~ComboBoxControl() override;
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(QPainter& painter) override;

  // For the popup.
  void PaintList(QPainter& painter, QSize size);
  void ListClicked(int y);
  void ListHidden();

 private:
  // The mask covers both type bits: in Win32 CBS_SIMPLE is 1, CBS_DROPDOWN 2 and CBS_DROPDOWNLIST
  // 3, so the result must be compared as a whole and not tested as a flag.
  DWORD Kind() const { return Style() & CBS_DROPDOWNLIST; }
  bool HasEdit() const { return Kind() != CBS_DROPDOWNLIST; }
  bool OwnerDrawn() const { return (Style() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
  // Without strings an item is only its data value, and lParam of the adding and finding messages
  // is that value and not a pointer to text.
  bool HasStrings() const { return !OwnerDrawn() || (Style() & CBS_HASSTRINGS); }
  // Looked up on each call, so it is null for a drop-down list and also before WM_CREATE has made
  // the edit. Callers check for null.
  HWND Edit() const { return HasEdit() ? GetDlgItem(Hwnd(), kEditId) : nullptr; }
  RowOwner Owner() const;
  int FieldHeight() const;
  // Rows without a height of their own are as high as the field. The result serves as a divisor in
  // Drop and ListClicked, so it must stay above zero.
  int ListRowHeight() const { return listHeight_ > 0 ? listHeight_ : FieldHeight(); }
  RECT FieldRect() const;
  void FitWindow();
  void ShowSelection();
  // The edit's text set by the box itself, without the edit notifications of typing.
  LRESULT SetEditText(HWND edit, const char* text);
  bool Select(int index);
  void Drop(bool drop);
  void CloseUp(bool accept);
  LRESULT Find(int after, LPARAM what, bool exact) const;

  ItemList items_;
  // -1: nothing selected.
  int selected_ = -1;
  int fieldHeight_ = 0;  // 0: from the font
  int listHeight_ = 0;
  int droppedHeight_ = 0;  // the whole height when dropped (as created)
  // Also true while the edit has the focus, as told by EN_SETFOCUS.
  bool focused_ = false;
  // While the box itself sets its edit's text (a selection, WM_SETTEXT): no edit notifications,
  // which tell only of what the user typed.
  bool settingText_ = false;
  int highlight_ = -1;  // while dropped
  // The row to return to on a cancel, and the one compared at closing to see whether the choice
  // changed.
  int selectedAtDrop_ = -1;
  // Made by Drop and set back to null as the list closes; the widget is then freed with
  // deleteLater.
  ComboPopup* popup_ = nullptr;
};

void ComboPopup::paintEvent(QPaintEvent*) {
  if (!combo_) return;
  QPainter painter(this);
  combo_->PaintList(painter, size());
}

void ComboPopup::mouseReleaseEvent(QMouseEvent* event) {
  if (combo_ && rect().contains(event->position().toPoint())) combo_->ListClicked(event->position().toPoint().y());
}

void ComboPopup::hideEvent(QHideEvent*) {
  if (combo_) combo_->ListHidden();
}

ComboBoxControl::~ComboBoxControl() {
  if (popup_) {
    // Forget first: hide() runs hideEvent, which would otherwise call into a control that is being
    // destroyed.
    popup_->Forget();
    popup_->hide();
    popup_->deleteLater();
  }
}

// Leaves background and text colour open. The paint methods fill them in once they have a DC to
// ask the parent with.
RowOwner ComboBoxControl::Owner() const {
  RowOwner owner;
  owner.control = Hwnd();
  owner.type = ODT_COMBOBOX;
  owner.ownerDrawn = OwnerDrawn();
  owner.font = Font();
  return owner;
}

int ComboBoxControl::FieldHeight() const {
  if (fieldHeight_ > 0) return fieldHeight_;
  // Follows the font until a height is set: a font 16 high gives a field of 18, and a window of 24
  // with kEdges.
  return QFontMetrics(QtFont()).height() + 2;
}

// The client area less the drop button on the right: 100 wide with a button of 17 leaves 83. A
// window narrower than the button gives an empty field, not a negative one.
RECT ComboBoxControl::FieldRect() const {
  QSize size = ClientSize();
  int button = GetSystemMetrics(SM_CXVSCROLL);
  return RECT{0, 0, std::max(0, size.width() - button), size.height()};
}

// Holds the window at the height of the closed box, whatever height it was created with; the
// created height lives on in droppedHeight_. Call it after whatever changes the font or the
// field's height.
void ComboBoxControl::FitWindow() {
  RECT r;
  GetWindowRect(Hwnd(), &r);
  int height = FieldHeight() + kEdges;
  if (r.bottom - r.top != height) {
    SetWindowPos(Hwnd(), nullptr, 0, 0, r.right - r.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (HWND edit = Edit()) {
    RECT f = FieldRect();
    MoveWindow(edit, 2, 2, std::max(0, static_cast<int>(f.right) - 2), std::max(0, height - kEdges + 2), TRUE);
  }
}

LRESULT ComboBoxControl::SetEditText(HWND edit, const char* text) {
  // The former value is put back, not false, so a nested call cannot end the silence of the one
  // around it.
  const bool outer = settingText_;
  settingText_ = true;
  const LRESULT result = SetWindowText(edit, text);
  settingText_ = outer;
  return result;
}

// Gives an empty text when nothing is selected or the items have no strings.
void ComboBoxControl::ShowSelection() {
  std::string text = items_.IsValid(selected_) && HasStrings() ? items_.At(selected_).text : std::string();
  if (HWND edit = Edit()) {
    SetEditText(edit, text.c_str());
    SendMessage(edit, EM_SETSEL, 0, -1);
  }
  Window* w = FindWindowObject(Hwnd());
  // Stored directly, since a WM_SETTEXT sent to the box itself would reach Select for a drop-down
  // list and come back here.
  if (w) w->text = text;
  Repaint();
}

// An index out of range clears the selection. The text is shown again even if the index is the
// same, so picking the selected row replaces what was typed over it. Returns whether the index
// changed, for callers that notify.
bool ComboBoxControl::Select(int index) {
  if (!items_.IsValid(index)) index = -1;
  bool changed = index != selected_;
  selected_ = index;
  ShowSelection();
  if (popup_) popup_->update();
  return changed;
}

void ComboBoxControl::Drop(bool drop) {
  if (drop == (popup_ && popup_->isVisible())) return;
  if (!drop) {
    CloseUp(false);
    return;
  }
  // Sent before the rows are counted, so a parent that fills the list on this notification gets a
  // popup of the right height.
  Notify(CBN_DROPDOWN);
  if (!popup_) popup_ = new ComboPopup(this);
  popup_->setFont(QtFont());
  highlight_ = selected_;
  selectedAtDrop_ = selected_;
  RECT r;
  GetWindowRect(Hwnd(), &r);
  // As many rows as fit between the closed and the dropped height: 120 dropped, 24 closed and rows
  // of 18 give (120 - 24) / 18 = 5, or fewer if there are fewer items. An empty list still shows
  // one row.
  int rows = std::max(1, std::min(items_.Count(), (droppedHeight_ - (r.bottom - r.top)) / ListRowHeight()));
  // GetWindowRect gives screen coordinates, as a top-level popup needs. The 2 extra pixels are the
  // frame's top and bottom lines.
  popup_->setGeometry(r.left, r.bottom, r.right - r.left, rows * ListRowHeight() + 2);
  popup_->show();
}

// Closes the list from the control's side. With accept false the selection stays as it is; a
// caller that wants the old row back selects it first, as the Escape key does.
void ComboBoxControl::CloseUp(bool accept) {
  if (!popup_ || !popup_->isVisible()) return;
  ComboPopup* popup = popup_;
  // Unlinked before it is hidden, so ListHidden does not run and send a second set of
  // notifications.
  popup_->Forget();
  popup->hide();
  popup_ = nullptr;
  // Not deleted at once, because a click in the list gets here from the popup's own
  // mouseReleaseEvent.
  popup->deleteLater();
  Notify(accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
  Notify(CBN_CLOSEUP);
  // Rows passed through with the arrow keys while dropped were not reported, so the change is told
  // once, here.
  if (accept && selected_ != selectedAtDrop_) Notify(CBN_SELCHANGE);
}

// With rows of 18, y = 40 gives row 2. A click below the last item selects nothing new but still
// closes the list as accepted.
void ComboBoxControl::ListClicked(int y) {
  int index = y / ListRowHeight();
  if (items_.IsValid(index)) Select(index);
  CloseUp(true);
}

void ComboBoxControl::ListHidden() {
  // Closed by a click elsewhere: the choice is dropped.
  if (!popup_) return;
  ComboPopup* popup = popup_;
  // Cleared before the notifications, so a parent that asks in its handler finds the list closed
  // and a nested CloseUp does nothing.
  popup_ = nullptr;
  popup->Forget();
  popup->deleteLater();
  Select(selectedAtDrop_);
  Notify(CBN_SELENDCANCEL);
  Notify(CBN_CLOSEUP);
}

// Rows are drawn with GDI, which owner-drawn items need, so they go to an image first and the
// image to the painter.
void ComboBoxControl::PaintList(QPainter& painter, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  HDC dc = gdi::CreateImageDC(&image);
  RowOwner owner = Owner();
  // The order matters: the parent may set the text colour in the DC while it is asked for the
  // brush, and GetTextColor then picks it up.
  owner.background = AskColours(WM_CTLCOLORLISTBOX, dc);
  owner.text = GetTextColor(dc);
  RECT all{0, 0, size.width(), size.height()};
  FillRect(dc, &all, owner.background);
  int h = ListRowHeight();
  // Stops at the first row that starts below the popup. With h = 18, row 2 spans 37 to 55, one
  // pixel down for the frame.
  for (int i = 0; i < items_.Count() && i * h < size.height(); ++i) {
    RECT r{1, 1 + i * h, size.width() - 1, 1 + (i + 1) * h};
    DrawRow(dc, owner, items_, i, r, ODA_DRAWENTIRE, i == selected_ ? ODS_SELECTED : 0);
  }
  FrameRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // The DC draws into the image, so it is deleted while the image still exists.
  DeleteDC(dc);
  painter.drawImage(0, 0, image);
}

void ComboBoxControl::Paint(QPainter& painter) {
  QSize size = ClientSize();
  QWidget* widget = Widget();
  QStyleOptionComboBox option;
  option.initFrom(widget);
  option.rect = QRect(QPoint(0, 0), size);
  option.editable = HasEdit();
  option.frame = true;
  option.subControls = QStyle::SC_All;
  option.state = IsEnabled() ? QStyle::State_Enabled : QStyle::State_None;
  if (focused_) option.state |= QStyle::State_HasFocus;
  widget->style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, widget);
  // The child edit shows the text itself; the style has drawn the frame and the button.
  if (HasEdit()) return;

  // The selection field of a drop-down list: the selected row, drawn as the rows are.
  RECT field = FieldRect();
  field = RECT{field.left + 2, field.top + 2, field.right - 1, field.bottom - 2};
  // A very small window leaves no room inside the frame, and so no image to draw into.
  if (field.right <= field.left || field.bottom <= field.top) return;
  QImage image(field.right - field.left, field.bottom - field.top, QImage::Format_ARGB32_Premultiplied);
  HDC dc = gdi::CreateImageDC(&image);
  RowOwner owner = Owner();
  owner.background = AskColours(WM_CTLCOLOREDIT, dc);
  owner.text = GetTextColor(dc);
  RECT rect{0, 0, image.width(), image.height()};
  UINT state = ODS_COMBOBOXEDIT | (focused_ ? ODS_SELECTED | ODS_FOCUS : 0) | (IsEnabled() ? 0 : ODS_DISABLED);
  FillRect(dc, &rect, owner.background);
  // selected_ may be -1 here, when nothing is selected.
  DrawRow(dc, owner, items_, selected_, rect, ODA_DRAWENTIRE, state);
  DeleteDC(dc);
  painter.drawImage(field.left, field.top, image);
}

// Looks from the item behind after and wraps round: with 5 items and after = 3 the order is 4, 0,
// 1, 2, 3, and -1 starts at 0. This loop compares data values, and exact makes no difference to
// it.
LRESULT ComboBoxControl::Find(int after, LPARAM what, bool exact) const {
  if (!HasStrings()) {
    for (int k = 0; k < items_.Count(); ++k) {
      int i = (std::max(after, -1) + 1 + k) % items_.Count();
      if (items_.At(i).data == what) return i;
    }
    return CB_ERR;
  }
  const char* text = what ? reinterpret_cast<const char*>(what) : "";
  int found = exact ? items_.FindExact(after, text) : items_.FindPrefix(after, text);
  return found < 0 ? CB_ERR : found;
}

LRESULT ComboBoxControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
      // Taken before FitWindow shrinks the window to the closed height.
      droppedHeight_ = create ? create->cy : 0;
      if (OwnerDrawn()) {
        // Index -1 asks for the height of the field, 0 for that of the rows.
        fieldHeight_ = MeasureRow(Owner(), -1, 0, FieldHeight());
        listHeight_ = MeasureRow(Owner(), 0, 0, FieldHeight());
      }
      if (HasEdit()) {
        DWORD editStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | (Style() & CBS_UPPERCASE ? ES_UPPERCASE : 0) |
                          (Style() & CBS_LOWERCASE ? ES_LOWERCASE : 0);
        // Created before FitWindow, which gives it its real place; the size of 10 by 10 is only
        // provisional.
        CreateWindowEx(0, WC_EDIT, "", editStyle, 0, 0, 10, 10, Hwnd(),
                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), nullptr, nullptr);
      }
      FitWindow();
      return 0;
    }
    case WM_SETFONT: {
      LRESULT result = Default(message, wParam, lParam);
      if (HWND edit = Edit()) SendMessage(edit, WM_SETFONT, wParam, lParam);
      // Last, so that a height taken from the font is worked out with the new one.
      FitWindow();
      return result;
    }
    case WM_SIZE:
      if (HWND edit = Edit()) {
        RECT f = FieldRect();
        MoveWindow(edit, 2, 2, std::max(0, static_cast<int>(f.right) - 2), std::max(0, FieldHeight() - 2 + 2), TRUE);
      }
      return Default(message, wParam, lParam);
    case WM_GETDLGCODE:
      // While dropped the box asks for all keys, since a dialog would otherwise use Enter and
      // Escape itself.
      return DLGC_WANTCHARS | DLGC_WANTARROWS | (popup_ ? DLGC_WANTALLKEYS : 0);
    case WM_SETTEXT: {
      const char* text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      if (HWND edit = Edit()) {
        Window* w = FindWindowObject(Hwnd());
        if (w) w->text = text;
        return SetEditText(edit, text);
      }
      // A drop-down list can only show one of its items. Unknown text is refused and leaves the
      // selection alone, but an empty text clears it.
      int found = items_.FindExact(-1, text);
      if (found < 0 && *text) return CB_ERR;
      Select(found);
      return TRUE;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      // What the user typed is in the edit, so the edit answers.
      if (HWND edit = Edit()) return SendMessage(edit, message, wParam, lParam);
      return Default(message, wParam, lParam);
    case WM_COMMAND:
      // The edit's changes, as the combo box's own.
      if (reinterpret_cast<HWND>(lParam) == Edit() && Edit()) {
        switch (HIWORD(wParam)) {
          case EN_UPDATE:
            if (!settingText_) Notify(CBN_EDITUPDATE);
            break;
          case EN_CHANGE: {
            Window* w = FindWindowObject(Hwnd());
            char buffer[1024];
            GetWindowText(Edit(), buffer, sizeof buffer);
            // Copied also when the box set the text itself; only the notification is held back
            // then.
            if (w) w->text = buffer;
            if (!settingText_) Notify(CBN_EDITCHANGE);
            break;
          }
          case EN_SETFOCUS:
            // The parent hears of the focus once, even if the edit reports it again.
            if (!focused_) {
              focused_ = true;
              Notify(CBN_SETFOCUS);
            }
            break;
          case EN_KILLFOCUS:
            focused_ = false;
            CloseUp(false);
            Notify(CBN_KILLFOCUS);
            break;
        }
      }
      return 0;
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
      // lParam is read as a pointer only if the items have strings.
      std::string text = HasStrings() && lParam ? reinterpret_cast<const char*>(lParam) : "";
      int index = message == CB_ADDSTRING
                      ? items_.Add(std::move(text), (Style() & CBS_SORT) && HasStrings())
                      : items_.Insert(static_cast<int>(static_cast<INT_PTR>(wParam)), std::move(text));
      if (index < 0) return CB_ERR;
      if (!HasStrings()) items_.At(index).data = lParam;
      // Keeps the same item selected: with row 2 selected, an insert at 1 moves the selection to
      // 3. No selection, -1, is below every valid index and stays.
      if (selected_ >= index) ++selected_;
      Repaint();
      return index;
    }
    case CB_DELETESTRING: {
      int i = static_cast<int>(static_cast<INT_PTR>(wParam));
      if (!items_.Delete(i)) return CB_ERR;
      if (selected_ == i) {
        selected_ = -1;
        ShowSelection();
      } else if (selected_ > i) {
        // The selected item moved up by one; its text is unchanged, so nothing is shown anew.
        --selected_;
      }
      return items_.Count();
    }
    case CB_RESETCONTENT:
      items_.Clear();
      selected_ = -1;
      ShowSelection();
      return CB_OKAY;
    case CB_GETCOUNT:
      return items_.Count();
    case CB_GETCURSEL:
      return selected_;
    case CB_SETCURSEL: {
      int i = static_cast<int>(static_cast<INT_PTR>(wParam));
      Select(i);
      // Selecting -1 does clear the selection, yet the answer is CB_ERR, as in Win32.
      return items_.IsValid(i) ? i : CB_ERR;
    }
    case CB_GETLBTEXT:
      return items_.CopyText(static_cast<int>(static_cast<INT_PTR>(wParam)), HasStrings(), lParam);
    case CB_GETLBTEXTLEN:
      return items_.TextLength(static_cast<int>(static_cast<INT_PTR>(wParam)), HasStrings());
    case CB_GETITEMDATA:
      return items_.Data(static_cast<int>(static_cast<INT_PTR>(wParam)));
    case CB_SETITEMDATA:
      return items_.SetData(static_cast<int>(static_cast<INT_PTR>(wParam)), lParam);
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
      return Find(static_cast<int>(static_cast<INT_PTR>(wParam)), lParam, message == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
      LRESULT found = Find(static_cast<int>(static_cast<INT_PTR>(wParam)), lParam, false);
      if (found == CB_ERR) return CB_ERR;
      Select(static_cast<int>(found));
      return found;
    }
    case CB_LIMITTEXT:
      if (!Edit()) return CB_ERR;
      SendMessage(Edit(), EM_LIMITTEXT, wParam, 0);
      return TRUE;
    case CB_SETEDITSEL:
      if (!Edit()) return CB_ERR;
      // Both halves go through short to keep their sign: 0xFFFF in the high word becomes -1, which
      // to EM_SETSEL means up to the end of the text.
      SendMessage(Edit(), EM_SETSEL,
                  static_cast<WPARAM>(static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)))),
                  static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam))));
      return TRUE;
    case CB_GETEDITSEL:
      if (!Edit()) return CB_ERR;
      return SendMessage(Edit(), EM_GETSEL, wParam, lParam);
    case CB_SETITEMHEIGHT: {
      int h = LOWORD(static_cast<std::uintptr_t>(lParam));
      if (h <= 0 || h > 255) return CB_ERR;
      // -1 means the field. Any other index sets the one height that all rows share.
      if (static_cast<INT_PTR>(wParam) == -1) {
        fieldHeight_ = h;
        FitWindow();
      } else {
        listHeight_ = h;
      }
      Repaint();
      return 0;
    }
    case CB_GETITEMHEIGHT:
      return static_cast<INT_PTR>(wParam) == -1 ? FieldHeight() : ListRowHeight();
    case CB_SHOWDROPDOWN:
      Drop(wParam != 0);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return popup_ && popup_->isVisible() ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r) return CB_ERR;
      GetWindowRect(Hwnd(), r);
      // The rectangle of box and list together: top 100 with a dropped height of 120 gives bottom
      // 220, whether or not the list is showing.
      r->bottom = r->top + std::max(droppedHeight_, static_cast<int>(r->bottom - r->top));
      return TRUE;
    }
    case WM_LBUTTONDOWN:
      // Left alone if the focus is already on the box or its edit; otherwise the edit gets it when
      // there is one.
      if (!HasFocus() && !IsChild(Hwnd(), GetFocus())) SetFocus(Edit() ? Edit() : Hwnd());
      Drop(!(popup_ && popup_->isVisible()));
      return 0;
    case WM_KEYDOWN: {
      bool dropped = popup_ && popup_->isVisible();
      if (wParam == VK_F4) {
        Drop(!dropped);
        return 0;
      }
      if (dropped && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
        // The old row is put back before closing, so the parent finds it already selected when the
        // cancel is notified.
        if (wParam == VK_ESCAPE) Select(selectedAtDrop_);
        CloseUp(wParam == VK_RETURN);
        return 0;
      }
      int target = selected_;
      switch (wParam) {
        case VK_UP:
          target = std::max(0, selected_ - 1);
          break;
        case VK_DOWN:
          // From no selection, Down goes to row 0. In an empty list the target is -1 or 0, and
          // Select turns either into no selection.
          target = std::min(items_.Count() - 1, selected_ + 1);
          break;
        case VK_HOME:
          target = 0;
          break;
        case VK_END:
          target = items_.Count() - 1;
          break;
        default:
          return 0;
      }
      // Closed, each move is a choice; dropped, it is told when the list closes.
      if (Select(target) && !dropped) Notify(CBN_SELCHANGE);
      return 0;
    }
    case WM_CHAR: {
      if (HasEdit() || wParam < 0x20 || !HasStrings()) return 0;
      // The search starts behind the selected row, so typing the same letter again moves on to the
      // next match.
      int found = items_.FindPrefix(selected_, std::string(1, static_cast<char>(wParam)));
      if (found >= 0 && Select(found) && !(popup_ && popup_->isVisible())) Notify(CBN_SELCHANGE);
      return 0;
    }
    case WM_SETFOCUS:
      Default(message, wParam, lParam);
      if (HWND edit = Edit()) {
        // The box passes the focus on; CBN_SETFOCUS then follows from the edit's EN_SETFOCUS, not
        // from here.
        SetFocus(edit);
        return 0;
      }
      focused_ = true;
      Repaint();
      Notify(CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (Edit() && IsChild(Hwnd(), reinterpret_cast<HWND>(wParam))) return 0;
      // With an edit, the loss of focus is told by EN_KILLFOCUS instead.
      if (!Edit()) {
        focused_ = false;
        CloseUp(false);
        Repaint();
        Notify(CBN_KILLFOCUS);
      }
      return 0;
  }
  return Default(message, wParam, lParam);
}

std::unique_ptr<Control> MakeComboBox(HWND hwnd) { return std::make_unique<ComboBoxControl>(hwnd); }

LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return ControlClassProc(hwnd, message, wParam, lParam, MakeComboBox);
}

}  // namespace

// Has to run before a window of class WC_COMBOBOX can be created.
void RegisterComboBoxClass() { RegisterControlClass(WC_COMBOBOX, ComboBoxProc); }

}  // namespace platform
