#pragma once
// FStringlistCursor: walks a string list forwards or backwards.
//
//   FStringlistCursor cursor(&list, -1);
//   while (cursor.Next()) use(cursor.GetCurrent());
//
// Next from the unpositioned state goes to the first entry, Previous to the last; past either
// end the cursor is unpositioned again (index -1). The list must outlive the cursor and must
// not lose the entry the cursor stands on by another path.
#include "foundation/object.h"
#include "foundation/string_list.h"

class FStringlistCursor : public FObject {
 public:
  // -1 (or any index out of range) leaves the cursor unpositioned; an index in range stands
  // on that entry.
  FStringlistCursor(const FStringList* list, int index);

  BOOL Next();
  BOOL Previous();
  void Reset();
  // Unpositioned and false for an index out of range.
  BOOL MoveTo(int index);

  BOOL IsPositioned() const { return current_ != nullptr; }
  int GetIndex() const { return index_; }
  CString GetCurrent() const;
  CString GetCurrentTrimmed() const;
  // The current entry's field as nested CSV; the default when it has none (or no entry).
  CString GetCurrentField(int field, const CString& defaultValue) const;
  int GetCurrentLength() const { return GetCurrent().GetLength(); }
  BOOL IsAtFirst() const;
  BOOL IsAtLast() const;
  // From the current entry on (included), forwards to the first equal to the text (exact
  // case); false and unpositioned at the end.
  BOOL Find(const CString& text);
  // Forwards while the current entry, read as a trimmed CSV line, has an entry equal to the
  // text (exact case); true when it stops on an entry, false past the end or unpositioned.
  BOOL SkipContaining(const CString& text);

 private:
  const FStringList* list_;
  POSITION current_ = nullptr;
  POSITION before_ = nullptr;
  int index_ = -1;
};
