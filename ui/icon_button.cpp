/*
 * Creates the button or attaches it to a dialog item, and sets the icon only once that has worked;
 * after a failure the recorded icon id is unchanged.
 */
#include "ui/icon_button.h"

#include "platform/win/control_styles.h"

BOOL FIconButton::Create(UINT id, CWnd* parent, UINT iconId, const RECT& rect, int alignment) {
  if (!FButton::Create(id, parent, rect, WS_CHILD | WS_VISIBLE | BS_ICON, alignment)) return FALSE;
  SetIcon(iconId);
  return TRUE;
}

BOOL FIconButton::SubclassItem(UINT id, CWnd* parent, UINT iconId, int alignment) {
  if (!SubclassItemAligned(id, parent, alignment)) return FALSE;
  SetIcon(iconId);
  return TRUE;
}

void FIconButton::SetIcon(UINT iconId) {
  iconId_ = iconId;
  ShowIcon(iconId);
}
