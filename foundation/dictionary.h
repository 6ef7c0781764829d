#pragma once
// FDictionary: the record formats the program knows in code, found by name; it collects the
// formats a file needs together with the formats nested in them.
#include "foundation/object.h"
#include "foundation/record_format.h"

class FStringList;

class FDictionary : public FObject {
 public:
  FDictionary();
  ~FDictionary() override = default;

  // The format of that name (exact case); none when there is none.
  const FFieldList* FindFormat(const CString& name) const { return Formats.Find(name); }
  // Adds a format the dictionary then owns; a format already held is not added again.
  BOOL AddFormat(FFieldList* format);
  // Adds the named format to the list unless it is there, then the formats its structure
  // fields name, recursively. A name without a format is a logic error.
  void ListFormat(FFormatList& list, const CString& name) const;
  // A new list (not owning) of the named formats and the formats nested in them.
  FFormatList* ListFormats(const FStringList& names) const;

 private:
  FFormatList Formats;
};
