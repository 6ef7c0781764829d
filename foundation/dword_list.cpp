/*
 * Numbers are stored straight in the element words of the inherited pointer list, so ToElement and
 * FromElement stand at the border of the accesses here and no word may be followed as an address.
 * Sort and RemoveValue work on a snapshot from Values, empty the list and add the numbers again,
 * so a POSITION taken earlier is no longer valid after them. The reports turn the numbers into
 * text and join them on one line.
 */
#include "foundation/dword_list.h"

#include <algorithm>
#include <vector>

#include "foundation/digit_picture.h"
#include "foundation/item_list.h"
#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "messages/run_log.h"

FDWORDList& FDWORDList::operator=(const FDWORDList& other) {
  if (this == &other) return *this;
  FPointerList::operator=(other);
  nullValue_ = NullValueOf(&other);
  return *this;
}

// A null value other than the two markers is not carried over: a source set to 12 gives its copy
// 0xFFFFFFFF.
DWORD FDWORDList::NullValueOf(const FDWORDList* other) {
  return other && other->nullValue_ == kDwordNullUndefined ? kDwordNullUndefined : kDwordNullMinusOne;
}

FDWORDList FDWORDList::OfValues(DWORD first, DWORD second, DWORD third, DWORD fourth, DWORD fifth) {
  FDWORDList list(TRUE);
  list.AddValue(first);
  for (DWORD value : {second, third, fourth, fifth}) {
    // Zero is an ordinary value and stays: 4, 0xFFFFFFFF, 0, 0xFFFFFFFF, 7 gives the list 4, 0, 7.
    if (value != kDwordNullMinusOne) list.AddValue(value);
  }
  return list;
}

FDWORDList FDWORDList::NamedValues(const CString&, DWORD first, DWORD second, DWORD third, DWORD fourth,
                                   DWORD fifth) {
  return OfValues(first, second, third, fourth, fifth);
}

FDWORDList FDWORDList::FromItems(const FItemList& items) {
  FDWORDList list(TRUE);
  for (POSITION pos = items.GetHeadPosition(); pos;) {
    // Null entries are skipped, so the result can be shorter than the item list.
    if (const auto* item = static_cast<const FItem*>(ElementAt(items.GetNext(pos)))) {
      list.AddValue(static_cast<DWORD>(item->GetId()));
    }
  }
  return list;
}

FDWORDList FDWORDList::CopyOf(const FDWORDList* other) { return other ? FDWORDList(*other) : FDWORDList(TRUE); }

std::vector<DWORD> FDWORDList::Values() const {
  std::vector<DWORD> values;
  values.reserve(static_cast<std::size_t>(GetCount()));
  for (POSITION pos = GetHeadPosition(); pos;) values.push_back(FromElement(ElementAt(GetNext(pos))));
  return values;
}

BOOL FDWORDList::AllEqualTo(DWORD value) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    if (FromElement(ElementAt(GetNext(pos))) != value) return FALSE;
  }
  return TRUE;
}

DWORD FDWORDList::GetMaximum() const {
  DWORD largest = 0;
  for (POSITION pos = GetHeadPosition(); pos;) largest = std::max(largest, FromElement(ElementAt(GetNext(pos))));
  return largest;
}

void FDWORDList::InsertSorted(DWORD value) {
  for (POSITION pos = GetHeadPosition(); pos; GetNext(pos)) {
    // The list must already be ascending. Equal values are passed over, so a second 7 lands behind
    // the first, while 5 put into 2, 7 goes before the 7.
    if (FromElement(ElementAt(GetAt(pos))) > value) {
      InsertBefore(pos, ToElement(value));
      return;
    }
  }
  AddValue(value);
}

void FDWORDList::InsertSortedUnique(DWORD value) {
  // Duplicates already in the list stay; 7 put into 2, 7, 7 changes nothing.
  if (!Find(ToElement(value))) InsertSorted(value);
}

void FDWORDList::Sort() {
  std::vector<DWORD> values = Values();
  std::stable_sort(values.begin(), values.end());
  RemoveAll();
  for (DWORD value : values) AddValue(value);
}

void FDWORDList::RemoveValue(DWORD value) {
  // The snapshot has to come before RemoveAll. Every occurrence goes: 3 taken from 0, 3, 3, 9
  // leaves 0, 9.
  const std::vector<DWORD> values = Values();
  RemoveAll();
  for (DWORD kept : values) {
    if (kept != value) AddValue(kept);
  }
}

void FDWORDList::AppendValues(const FDWORDList& other) {
  // Values is complete before the first add, so a list appended to itself doubles once instead of
  // chasing its own tail.
  for (DWORD value : other.Values()) AddValue(value);
}

// Four bytes for each value and four more: three values need 16.
int FDWORDList::GetBufferLength(FBuffer*, const FFieldList*) { return 4 * static_cast<int>(GetCount()) + 4; }

FStringList FDWORDList::GetValueTexts() const {
  FStringList texts;
  // A double holds any 32-bit number exactly, so no digit is lost on the way through the picture.
  for (POSITION pos = GetHeadPosition(); pos;) texts.Append(FormatByPicture(FromElement(ElementAt(GetNext(pos))), kIntegerPicture));
  return texts;
}

int FDWORDList::ReportAll(FStringList* lines, BOOL) {
  if (lines) lines->Append(GetValueTexts().GetCSVLine(FALSE, FALSE));
  return 0;
}

int FDWORDList::TraceAll(int, BOOL, BOOL, INT_PTR) {
  // The body of the list's report: its values on one line.
  FStringList lines;
  lines.Append(GetValueTexts().GetCSVLine(FALSE, FALSE));
  if (FRunLog* runLog = GetRunLog()) runLog->WriteReportLines(&lines, 0);
  return 0;
}
