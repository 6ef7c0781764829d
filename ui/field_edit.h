#pragma once
// FFieldEdit: an edit of a tab page bound to a field name, so that a page fills its edits from a
// string map and collects them back into one by name.
#include "platform/core/cstring.h"
#include "ui/edit.h"

class FFieldEditList;
class FStringMap;

class FFieldEdit : public FEdit {
 public:
  // Subclasses the page's edit, keeps the name and joins the list (which does not own it).
  BOOL Attach(UINT id, CWnd* page, const CString& fieldName, FFieldEditList* list);
  const CString& GetFieldName() const { return fieldName_; }
  // The map's value for the name, when the map has the key.
  void LoadFrom(const FStringMap& map);
  // The text under the name, unless the edit is read-only.
  void SaveTo(FStringMap& map) const;

 private:
  CString fieldName_;
};
