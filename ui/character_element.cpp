/*
 * Lets through to the base edit element only tabs and characters of the allowed set, and turns Up
 * and Down into steps through that set.
 */
#include "ui/character_element.h"

#include "platform/win/message_box.h"
#include "platform/win/virtual_keys.h"

CCharacterElement::CCharacterElement(const CString& allowed, int flags) : CEditElement(flags), allowed_(allowed) {}

void CCharacterElement::OnChar(UINT character, LPARAM lParam) {
  if (IsReadOnlyStyle()) return;
  if (character == '\t') {
    CEditElement::OnChar(character, lParam);
    return;
  }
  // The set is searched in upper case, so its letters must be capitals.
  const UINT upper = character >= 'a' && character <= 'z' ? character - 'a' + 'A' : character;
  // Without the 0x80 limit the cast would cut 0x14E down to 'N'.
  if (character != '\b' && upper < 0x80 && allowed_.Find(static_cast<char>(upper)) >= 0) {
    CEditElement::OnChar(character, lParam);
  } else {
    ::MessageBeep(MB_ICONEXCLAMATION);
  }
}

void CCharacterElement::OnKeyDown(UINT key, LPARAM lParam) {
  if (key != VK_UP && key != VK_DOWN) {
    CEditElement::OnKeyDown(key, lParam);
    return;
  }
  if (IsReadOnlyStyle()) return;
  const CString text = GetText();
  const int at = text.IsEmpty() ? -1 : allowed_.Find(text[0]);
  const int count = allowed_.GetLength();
  int next = 0;
  // Both ends wrap: in "NS", Up from N gives S.
  if (key == VK_UP)
    next = at <= 0 ? count - 1 : at - 1;
  else
    next = at < 0 || at + 1 >= count ? 0 : at + 1;
  SetTextAndNotify(CString(allowed_[next]));
}
