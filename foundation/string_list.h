#pragma once
// FStringList: the ordered list of texts (duplicates and empty texts allowed unless an add
// says otherwise). It has no current mark; walks use positions or FStringlistCursor.
#include "platform/core/collections.h"

class FStringList : public CStringList {
 public:
  FStringList() : CStringList(10) {}
  FStringList(const FStringList& other) : CStringList(10) { AddAll(other); }
  FStringList& operator=(const FStringList& other);
  ~FStringList() override = default;

  // Adds at the tail. Refused (false) when unique is set and the list holds the text (exact
  // case), or when keepEmpty is clear and the text is empty.
  BOOL Add(const CString& text, BOOL unique, BOOL keepEmpty);
  void Append(const CString& text) { AddTail(text); }
  void AddAll(const FStringList& other);
  void Clear() { RemoveAll(); }

  // The entries joined by commas, each as a CSV field when quoting; with brackets the whole
  // in parentheses ("()" for an empty list).
  CString GetCSVLine(BOOL brackets, BOOL quoting) const;
};
