#include "app/flight_tool_bar.h"

#include <vector>

#include "platform/win/standard_controls.h"
#include "platform/win/tool_bar_control.h"

BOOL FFlightToolBar::Create(CWnd* parent, UINT id, const UINT* commands, int count) {
  platform::RegisterStandardControls();
  RECT area{0, 0, 0, 0};
  if (parent) parent->GetClientRect(&area);
  if (!CreateEx(0, TOOLBARCLASSNAME, "", WS_CHILD | WS_VISIBLE, RECT{0, 0, area.right, 26}, parent, id)) return FALSE;
  std::vector<TBBUTTON> buttons(static_cast<std::size_t>(count > 0 ? count : 0));
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    buttons[i].idCommand = static_cast<int>(commands[i]);
    if (commands[i] == 0) buttons[i].fsStyle = TBSTYLE_SEP;
  }
  SendMessage(TB_ADDBUTTONS, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
  return TRUE;
}

int FFlightToolBar::CommandToIndex(UINT command) const {
  return m_hWnd ? static_cast<int>(::SendMessage(m_hWnd, TB_COMMANDTOINDEX, command, 0)) : -1;
}

void FFlightToolBar::SetButtonInfo(int index, UINT id, UINT style, int width) {
  if (!m_hWnd) return;
  TBBUTTONINFO info;
  info.dwMask = TBIF_BYINDEX | TBIF_COMMAND | TBIF_STYLE | TBIF_SIZE;
  info.idCommand = static_cast<int>(id);
  info.fsStyle = static_cast<BYTE>(style);
  info.cx = static_cast<WORD>(width);
  ::SendMessage(m_hWnd, TB_SETBUTTONINFO, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&info));
}

FRect FFlightToolBar::GetButtonRect(int index) const {
  FRect rect;
  if (index < 0 || !m_hWnd) return rect;
  if (!::SendMessage(m_hWnd, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect)))
    rect.SetUndefined();
  return rect;
}

HFONT FFlightToolBar::GetTextFont() const {
  if (textFont_) return textFont_;
  return m_hWnd ? reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0)) : nullptr;
}
