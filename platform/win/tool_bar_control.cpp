/*
 * Keeps a row of buttons and separators and turns a click on an enabled button into WM_COMMAND for
 * the parent. Handle adds, changes and reports buttons, found by index or by command. Places are
 * not stored: ItemRect adds up widths from the left each time, and IndexAt and Paint walk along it
 * until it fails. A click takes two messages, with pressed_ carrying the index from the button
 * going down to its coming up.
 */
#include "platform/win/tool_bar_control.h"

#include <QPainter>

#include <vector>

#include "platform/win/control_base.h"
#include "platform/win/system_metrics.h"

namespace platform {

namespace {

constexpr int kDefaultSeparatorWidth = 8;

class ToolBarControl : public Control {
 public:
  using Control::Control;
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(QPainter& painter) override;

 private:
  int IndexOfCommand(int command) const;
  // A separator uses iBitmap as its width, and one of 0 or less gets the default of 8. Buttons
  // share the bar's width whatever their image index is.
  int WidthOf(const TBBUTTON& button) const {
    if (!(button.fsStyle & TBSTYLE_SEP)) return width_;
    return button.iBitmap > 0 ? button.iBitmap : kDefaultSeparatorWidth;
  }
  bool ItemRect(int index, RECT* rect) const;
  int IndexAt(int x, int y) const;
  LRESULT SetInfo(int index, const TBBUTTONINFO& info);
  LRESULT GetInfo(int index, TBBUTTONINFO& info) const;

  std::vector<TBBUTTON> buttons_;
  int width_ = 24;
  int height_ = 22;
  // The item under the last press, or -1 when the press hit nothing or has been released.
  int pressed_ = -1;
};

int ToolBarControl::IndexOfCommand(int command) const {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i].idCommand == command) return static_cast<int>(i);
  }
  return -1;
}

// Returns false past the last item, which is what ends the loops in IndexAt and Paint. With a
// button, a default separator and a button at the initial sizes, index 2 spans 24 + 8 = 32 to 56.
// Right and bottom lie outside the item.
bool ToolBarControl::ItemRect(int index, RECT* rect) const {
  if (index < 0 || index >= static_cast<int>(buttons_.size()) || !rect) return false;
  int x = 0;
  for (int i = 0; i < index; ++i) x += WidthOf(buttons_[static_cast<std::size_t>(i)]);
  *rect = RECT{x, 0, x + WidthOf(buttons_[static_cast<std::size_t>(index)]), height_};
  return true;
}

int ToolBarControl::IndexAt(int x, int y) const {
  RECT r;
  for (int i = 0; ItemRect(i, &r); ++i) {
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return i;
  }
  return -1;
}

LRESULT ToolBarControl::SetInfo(int index, const TBBUTTONINFO& info) {
  if (index < 0 || index >= static_cast<int>(buttons_.size())) return FALSE;
  TBBUTTON& button = buttons_[static_cast<std::size_t>(index)];
  if (info.dwMask & TBIF_COMMAND) button.idCommand = info.idCommand;
  if (info.dwMask & TBIF_STYLE) button.fsStyle = info.fsStyle;
  if (info.dwMask & TBIF_STATE) button.fsState = info.fsState;
  if (info.dwMask & TBIF_IMAGE) button.iBitmap = info.iImage;
  // A separator's width is its image index; a button keeps the bar's button width.
  if ((info.dwMask & TBIF_SIZE) && (button.fsStyle & TBSTYLE_SEP)) button.iBitmap = info.cx;
  Repaint();
  return TRUE;
}

// Fills these fields whatever dwMask holds. Success is the index, which may be 0, so failure has
// to be -1.
LRESULT ToolBarControl::GetInfo(int index, TBBUTTONINFO& info) const {
  if (index < 0 || index >= static_cast<int>(buttons_.size())) return -1;
  const TBBUTTON& button = buttons_[static_cast<std::size_t>(index)];
  info.idCommand = button.idCommand;
  info.iImage = button.iBitmap;
  info.fsState = button.fsState;
  info.fsStyle = button.fsStyle;
  // For a separator this is the width after the default has been applied, not the raw iBitmap.
  info.cx = static_cast<WORD>(WidthOf(button));
  return index;
}

LRESULT ToolBarControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case TB_ADDBUTTONS: {
      const auto* added = reinterpret_cast<const TBBUTTON*>(lParam);
      if (!added) return FALSE;
      // wParam is the number of buttons at lParam; they are copied, so the caller's array is not
      // needed afterwards.
      buttons_.insert(buttons_.end(), added, added + wParam);
      Repaint();
      return TRUE;
    }
    case TB_BUTTONCOUNT:
      return static_cast<LRESULT>(buttons_.size());
    case TB_COMMANDTOINDEX:
      return IndexOfCommand(static_cast<int>(wParam));
    case TB_GETITEMRECT:
      return ItemRect(static_cast<int>(wParam), reinterpret_cast<RECT*>(lParam)) ? TRUE : FALSE;
    case TB_SETBUTTONSIZE:
      width_ = LOWORD(static_cast<DWORD>(lParam));
      height_ = HIWORD(static_cast<DWORD>(lParam));
      Repaint();
      return TRUE;
    case TB_SETBUTTONINFO:
    case TB_GETBUTTONINFO: {
      auto* info = reinterpret_cast<TBBUTTONINFO*>(lParam);
      if (!info) return message == TB_SETBUTTONINFO ? FALSE : -1;
      // An unknown command becomes index -1, which SetInfo and GetInfo both turn down.
      const int index =
          (info->dwMask & TBIF_BYINDEX) ? static_cast<int>(wParam) : IndexOfCommand(static_cast<int>(wParam));
      return message == TB_SETBUTTONINFO ? SetInfo(index, *info) : GetInfo(index, *info);
    }
    case WM_LBUTTONDOWN:
      pressed_ = IndexAt(static_cast<short>(LOWORD(static_cast<DWORD>(lParam))),
                         static_cast<short>(HIWORD(static_cast<DWORD>(lParam))));
      return 0;
    case WM_LBUTTONUP: {
      const int index = IndexAt(static_cast<short>(LOWORD(static_cast<DWORD>(lParam))),
                                static_cast<short>(HIWORD(static_cast<DWORD>(lParam))));
      // Only a release over the item that was pressed counts, so sliding off before letting go
      // cancels the click.
      const bool click = index >= 0 && index == pressed_;
      pressed_ = -1;
      if (!click) return 0;
      const TBBUTTON& button = buttons_[static_cast<std::size_t>(index)];
      // Separators and disabled buttons can be pressed like the rest, but are stopped here from
      // sending a command.
      if (!(button.fsStyle & TBSTYLE_SEP) && (button.fsState & TBSTATE_ENABLED) && Parent()) {
        SendMessage(Parent(), WM_COMMAND, MAKELONG(static_cast<WORD>(button.idCommand), 0),
                    reinterpret_cast<LPARAM>(Hwnd()));
      }
      return 0;
    }
  }
  return Default(message, wParam, lParam);
}

void ToolBarControl::Paint(QPainter& painter) {
  const QSize size = ClientSize();
  painter.fillRect(0, 0, size.width(), size.height(), QtColourOf(GetSysColor(COLOR_BTNFACE)));
  RECT r;
  for (int i = 0; ItemRect(i, &r); ++i) {
    // A separator is left as a plain gap in the bar's colour.
    if (buttons_[static_cast<std::size_t>(i)].fsStyle & TBSTYLE_SEP) continue;
    const QColor light = QtColourOf(GetSysColor(COLOR_BTNHIGHLIGHT));
    const QColor dark = QtColourOf(GetSysColor(COLOR_BTNSHADOW));
    const int w = r.right - r.left, h = r.bottom - r.top;
    painter.fillRect(r.left, r.top, w, 1, light);
    painter.fillRect(r.left, r.top, 1, h, light);
    // The dark edges are drawn after the light ones and so take the corners they share, at the
    // bottom left and the top right.
    painter.fillRect(r.left, r.bottom - 1, w, 1, dark);
    painter.fillRect(r.right - 1, r.top, 1, h, dark);
  }
}

std::unique_ptr<Control> MakeToolBar(HWND hwnd) { return std::make_unique<ToolBarControl>(hwnd); }

LRESULT ToolBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return ControlClassProc(hwnd, message, wParam, lParam, MakeToolBar);
}

}  // namespace

void RegisterToolBarClass() { RegisterControlClass(TOOLBARCLASSNAME, ToolBarProc, CS_DBLCLKS); }

}  // namespace platform
