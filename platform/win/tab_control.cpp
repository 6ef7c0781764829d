/*
 * Keeps a strip of tabs in one vector with a selected index beside it. Messages arrive in Handle,
 * which edits both, requests a repaint and keeps the index on the same tab when others come or go
 * before it. TabRect works out a tab's place from the font, and hit testing, painting and
 * TCM_GETITEMRECT share it, so they agree on the geometry. Clicks and arrow keys go through
 * Choose, which consults the parent, while TCM_SETCURSEL sets the index directly. UpdateMask cuts
 * the inside of the body out of the widget, so that the windows there stay visible.
 */
#include "platform/win/tab_control.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/control_base.h"
#include "platform/win/control_messages.h"
#include "platform/win/dialog.h"
#include "platform/win/focus.h"
#include "platform/win/pointer.h"
#include "platform/win/system_metrics.h"
#include "platform/win/text_buffer.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

namespace platform {

namespace {

constexpr int kTextMargin = 6;  // each side of a tab's text
constexpr int kRaise = 2;       // how far the selected tab stands out
constexpr int kFrame = 2;       // the body's frame

// The text is the control's own copy, so a caller's pszText need not outlive the message that
// brought it.
struct TabEntry {
  std::string text;
  int image = -1;
  LPARAM param = 0;
};

class TabControl : public Control {
 public:
  using Control::Control;
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(QPainter& painter) override;

 private:
  // The raise is part of the strip: with a font 16 pixels high the strip takes 24, an unselected
  // tab fills rows 2 to 23 and the body starts at row 24.
  int StripHeight() const { return QFontMetrics(QtFont()).height() + 6 + kRaise; }
  QRect TabRect(int index) const;
  int TabAt(int x, int y) const;
  // Selection by the person: asks the parent first.
  void Choose(int index);
  LRESULT Tell(UINT code) const;
  // Only the strip and the body's frame belong to the control on the screen.
  void UpdateMask() const;
  // WPARAM is unsigned, so a negative index cast to it becomes a huge one and fails here as well.
  bool Valid(WPARAM index) const { return index < tabs_.size(); }

  std::vector<TabEntry> tabs_;
  // Either -1 or a valid index into tabs_; each insertion and deletion must keep it so.
  int selected_ = -1;
};

// Adds up the widths of the tabs before index, so the index must be valid. With texts 30 and 40
// pixels wide, the first tab starts at 2 and is 30 + 12 = 42 wide, and the second starts at 44.
// The result is the unselected shape; callers widen it for the selected tab.
QRect TabControl::TabRect(int index) const {
  const QFontMetrics metrics(QtFont());
  int x = kRaise;
  for (int i = 0; i < index; ++i)
    x += metrics.horizontalAdvance(QString::fromStdString(tabs_[static_cast<std::size_t>(i)].text)) + 2 * kTextMargin;
  const int width =
      metrics.horizontalAdvance(QString::fromStdString(tabs_[static_cast<std::size_t>(index)].text)) + 2 * kTextMargin;
  return QRect(x, kRaise, width, StripHeight() - kRaise);
}

int TabControl::TabAt(int x, int y) const {
  for (int i = 0; i < static_cast<int>(tabs_.size()); ++i) {
    QRect r = TabRect(i);
    // The selected tab is hit over the area it stands out into, on the left, top and right. Where
    // that overlaps a neighbour, the tab with the lower index is found first.
    if (i == selected_) r.adjust(-kRaise, -kRaise, kRaise, 0);
    if (r.contains(x, y)) return i;
  }
  return -1;
}

LRESULT TabControl::Tell(UINT code) const {
  HWND parent = Parent();
  // Without a parent the answer is 0, which Choose reads as leave to change the tab.
  if (!parent) return 0;
  // The header can live on the stack because SendMessage returns only after the parent has handled
  // it.
  NMHDR header;
  header.hwndFrom = Hwnd();
  header.idFrom = static_cast<UINT_PTR>(Id());
  header.code = code;
  return SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(Id()), reinterpret_cast<LPARAM>(&header));
}

void TabControl::Choose(int index) {
  // Choosing the selected tab again tells the parent nothing. The range check also lets the Right
  // key pass selected_ + 1 at the last tab.
  if (index < 0 || index >= static_cast<int>(tabs_.size()) || index == selected_) return;
  // The parent is asked while selected_ still holds the old tab, so TCM_GETCURSEL gives it the tab
  // being left; by TCN_SELCHANGE it gives the new one.
  if (Tell(TCN_SELCHANGING) != 0) return;
  selected_ = index;
  Repaint();
  Tell(TCN_SELCHANGE);
}

void TabControl::UpdateMask() const {
  QWidget* widget = Widget();
  if (!widget) return;
  const RECT client = ClientAreaInWidget(Hwnd());
  const QRect all(client.left, client.top, client.right - client.left, client.bottom - client.top);
  // For a client area of 300 by 200 and a strip of 24, the hole covers columns 2 to 297 and rows
  // 26 to 197, leaving two pixels of frame on each side.
  const QRect inside = all.adjusted(kFrame, StripHeight() + kFrame, -kFrame, -kFrame);
  QRegion mask(widget->rect());
  // A control too small to have an inside keeps its whole widget.
  if (inside.isValid()) mask -= QRegion(inside);
  widget->setMask(mask);
}

LRESULT TabControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      // Keeps a dialog from using the arrow keys to move between controls, so that they reach
      // WM_KEYDOWN here.
      return DLGC_WANTARROWS;
    case TCM_GETITEMCOUNT:
      return static_cast<LRESULT>(tabs_.size());
    case TCM_GETITEM: {
      auto* item = reinterpret_cast<TCITEM*>(lParam);
      if (!item || !Valid(wParam)) return FALSE;
      const TabEntry& tab = tabs_[wParam];
      if (item->mask & TCIF_TEXT) CopyTextToBuffer(tab.text, item->pszText, item->cchTextMax);
      if (item->mask & TCIF_IMAGE) item->iImage = tab.image;
      if (item->mask & TCIF_PARAM) item->lParam = tab.param;
      return TRUE;
    }
    case TCM_SETITEM:
    case TCM_INSERTITEM: {
      auto* item = reinterpret_cast<const TCITEM*>(lParam);
      if (!item) return message == TCM_SETITEM ? FALSE : -1;
      if (message == TCM_SETITEM && !Valid(wParam)) return FALSE;
      if (message == TCM_INSERTITEM && static_cast<INT_PTR>(wParam) < 0) return -1;
      // Changing a tab starts from its present entry, so fields the mask leaves out keep their
      // values; a new tab starts from the defaults.
      TabEntry tab = message == TCM_SETITEM ? tabs_[wParam] : TabEntry{};
      if ((item->mask & TCIF_TEXT) && item->pszText) tab.text = item->pszText;
      if (item->mask & TCIF_IMAGE) tab.image = item->iImage;
      if (item->mask & TCIF_PARAM) tab.param = item->lParam;
      Repaint();
      if (message == TCM_SETITEM) {
        tabs_[wParam] = tab;
        return TRUE;
      }
      // An index past the end appends: 9 with one tab present becomes 1.
      const std::size_t index = std::min(static_cast<std::size_t>(wParam), tabs_.size());
      tabs_.insert(tabs_.begin() + static_cast<std::ptrdiff_t>(index), tab);
      if (selected_ < 0) {
        selected_ = 0;
      } else if (static_cast<int>(index) <= selected_) {
        ++selected_;
      }
      return static_cast<LRESULT>(index);
    }
    case TCM_DELETEITEM:
      if (!Valid(wParam)) return FALSE;
      tabs_.erase(tabs_.begin() + static_cast<std::ptrdiff_t>(wParam));
      // Deleting the selected tab leaves none selected and does not notify the parent. Deleting an
      // earlier one moves the index down: 2 becomes 1.
      if (selected_ == static_cast<int>(wParam)) {
        selected_ = -1;
      } else if (selected_ > static_cast<int>(wParam)) {
        --selected_;
      }
      Repaint();
      return TRUE;
    case TCM_DELETEALLITEMS:
      tabs_.clear();
      selected_ = -1;
      Repaint();
      return TRUE;
    case TCM_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (!rect || !Valid(wParam)) return FALSE;
      const QRect r = TabRect(static_cast<int>(wParam));
      *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
      return TRUE;
    }
    case TCM_GETCURSEL:
      return selected_;
    case TCM_SETCURSEL: {
      // The result -1 also comes back for a good index when no tab was selected before.
      if (!Valid(wParam)) return -1;
      const int old = selected_;
      selected_ = static_cast<int>(wParam);
      Repaint();
      return old;
    }
    case WM_LBUTTONDOWN: {
      if (!IsEnabled()) return 0;
      // The halves are signed: without the cast to short, a coordinate left of or above the client
      // area would turn into a large positive one.
      const int x = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)));
      const int y = static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)));
      const int index = TabAt(x, y);
      if (index < 0) return 0;
      // The focus is taken before the choice, so a click gives it to the control even if the
      // parent refuses the change or the tab is already selected.
      SetFocus(Hwnd());
      Choose(index);
      return 0;
    }
    case WM_NCHITTEST: {
      // As the common control does: only the tabs are the control's; elsewhere the pointer
      // passes to the windows beneath (the pages over its body), whatever their Z order.
      POINT point{static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                  static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
      // The hit test brings screen coordinates, while TabAt works in the control's own.
      ScreenToClient(Hwnd(), &point);
      if (TabAt(point.x, point.y) < 0) return HTTRANSPARENT;
      break;
    }
    case WM_KEYDOWN:
      if (wParam == VK_LEFT && selected_ > 0) Choose(selected_ - 1);
      // With no tab selected, Right goes from -1 to 0 and so chooses the first tab; Left does
      // nothing then.
      if (wParam == VK_RIGHT) Choose(selected_ + 1);
      return 0;
    case WM_SIZE:
      UpdateMask();
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Repaint();
      break;
  }
  return Default(message, wParam, lParam);
}

void TabControl::Paint(QPainter& painter) {
  // The strip's height follows the font, so the mask can be out of date without any WM_SIZE having
  // come.
  UpdateMask();
  const QSize size = ClientSize();
  ControlColours colours = AskControlColours(Hwnd(), WM_CTLCOLORSTATIC);
  painter.fillRect(QRect(QPoint(0, 0), size), colours.brush);
  const QColor light = QtColourOf(GetSysColor(COLOR_3DHILIGHT));
  const QColor shadow = QtColourOf(GetSysColor(COLOR_3DSHADOW));
  const QColor dark = QtColourOf(GetSysColor(COLOR_3DDKSHADOW));
  // The body's frame, raised.
  const QRect body(0, StripHeight(), size.width(), size.height() - StripHeight());
  painter.setPen(light);
  painter.drawLine(body.left(), body.top(), body.right(), body.top());
  painter.drawLine(body.left(), body.top(), body.left(), body.bottom());
  painter.setPen(dark);
  painter.drawLine(body.left(), body.bottom(), body.right(), body.bottom());
  painter.drawLine(body.right(), body.top(), body.right(), body.bottom());
  painter.setPen(shadow);
  painter.drawLine(body.left() + 1, body.bottom() - 1, body.right() - 1, body.bottom() - 1);
  painter.drawLine(body.right() - 1, body.top() + 1, body.right() - 1, body.bottom() - 1);
  for (int i = 0; i < static_cast<int>(tabs_.size()); ++i) {
    QRect r = TabRect(i);
    const bool selected = i == selected_;
    // One row more at the bottom lets the fill wipe out the body's top line under the selected
    // tab, joining the two. The side lines below stop one row earlier to make up for it.
    if (selected) r.adjust(-kRaise, -kRaise, kRaise, 1);  // over the body's top line
    painter.fillRect(r, colours.brush);
    painter.setPen(light);
    painter.drawLine(r.left(), r.bottom() - (selected ? 1 : 0), r.left(), r.top() + 2);
    painter.drawLine(r.left() + 2, r.top(), r.right() - 2, r.top());
    painter.drawPoint(r.left() + 1, r.top() + 1);
    painter.setPen(dark);
    painter.drawLine(r.right(), r.top() + 2, r.right(), r.bottom() - (selected ? 1 : 0));
    painter.drawPoint(r.right() - 1, r.top() + 1);
    painter.setPen(shadow);
    painter.drawLine(r.right() - 1, r.top() + 2, r.right() - 1, r.bottom() - (selected ? 1 : 0));
    painter.setPen(QtColourOf(GetSysColor(IsEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT)));
    // The text of an unselected tab is centred a little lower than that of the selected one, which
    // adds to the raised look.
    const QRect text = r.adjusted(0, selected ? 0 : 1, 0, selected ? -1 : 0);
    painter.drawText(text, Qt::AlignCenter, QString::fromStdString(tabs_[static_cast<std::size_t>(i)].text));
    if (selected && HasFocus()) {
      painter.setPen(QPen(QtColourOf(GetSysColor(COLOR_BTNTEXT)), 1, Qt::DotLine));
      painter.drawRect(text.adjusted(3, 3, -4, -3));
    }
  }
}

std::unique_ptr<Control> MakeTabControl(HWND hwnd) { return std::make_unique<TabControl>(hwnd); }

LRESULT TabControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return ControlClassProc(hwnd, message, wParam, lParam, MakeTabControl);
}

}  // namespace

void RegisterTabControlClass() { RegisterControlClass(WC_TABCONTROL, TabControlProc, CS_DBLCLKS); }

}  // namespace platform
