/*
 * Moves text between edits and a string map under each edit's field name. Attach must succeed
 * first: it puts the edit on the list that LoadAll and SaveAll walk.
 */
#include "ui/field_edit.h"

#include "foundation/string_map.h"
#include "ui/field_edit_list.h"

BOOL FFieldEdit::Attach(UINT id, CWnd* page, const CString& fieldName, FFieldEditList* list) {
  fieldName_ = fieldName;
  if (!SubclassItem(id, page, FAlignment(0, nullptr), 4)) return FALSE;
  if (list) list->AddTail(this);
  return TRUE;
}

void FFieldEdit::LoadFrom(const FStringMap& map) {
  // Without the key the edit keeps its present text.
  if (m_hWnd && map.HasKey(fieldName_)) SetWindowText(map.GetValue(fieldName_).GetString());
}

void FFieldEdit::SaveTo(FStringMap& map) const {
  // An unattached or read-only edit leaves the map's entry untouched.
  if (!m_hWnd || IsReadOnly()) return;
  CString text;
  GetWindowText(text);
  map.Store(fieldName_, text);
}

void FFieldEditList::LoadAll(const FStringMap& map) const {
  for (POSITION pos = GetHeadPosition(); pos;)
    if (auto* edit = static_cast<FFieldEdit*>(GetNext(pos))) edit->LoadFrom(map);
}

void FFieldEditList::SaveAll(FStringMap& map) const {
  for (POSITION pos = GetHeadPosition(); pos;)
    if (const auto* edit = static_cast<const FFieldEdit*>(GetNext(pos))) edit->SaveTo(map);
}
