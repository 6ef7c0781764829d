#pragma once
// FNestedCSVList: a comma-separated text whose entries may be bracketed groups, themselves
// comma-separated: «Height,(feet,ft,3.2808),(metres,m,1.0)» holds «Height», «feet,ft,3.2808»
// and «metres,m,1.0». An entry is a quoted piece, a bracketed group (to its matching ')', or
// to the end when it never closes; quotes mean nothing inside), a plain run up to the next
// ',', or empty. Nothing is trimmed: a blank before '"' or '(' makes a plain entry. With strip,
// a group loses its outer brackets and a quoted piece its quotes; with wholeWhenFlat a text
// without any group stays one entry. Groups are parsed again when needed, so depth is unlimited.
#include "foundation/csv_list.h"

class FNestedCSVList : public FCSVList {
 public:
  FNestedCSVList(const CString& text, BOOL wholeWhenFlat, BOOL strip);
  // Copies of the entries, no parsing.
  explicit FNestedCSVList(const FStringList& entries);

  // The entries joined by commas, an entry that holds several parts in brackets. Entries are
  // not quoted: one read from a quoted piece is written without its quotes.
  CString GetText() const;
};

// The entry at index (from 0) that FNestedCSVList(text, FALSE, strip) would hold, empty past the
// last, without parsing the entries after it.
CString NestedEntryAt(const CString& text, int index, BOOL strip);
