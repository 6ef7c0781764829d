/*
 * Implements a list of texts whose entries can also be read and written as numbers, "label: value"
 * lines and "key = value" pairs. Readers by index turn the index into a POSITION and answer an
 * absent entry with an empty text or a default. Copying between lists goes through AddAll, and
 * most lookups through FindFrom or FindStartingWith. Loops that remove entries remember the
 * position in here and step on first, because a removed position can no longer be followed.
 */
#include "foundation/string_list.h"

#include <climits>
#include <cmath>
#include <limits>

#include "foundation/digit_picture.h"
#include "foundation/p_decimal.h"
#include "messages/labelled_text.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/str_numeric.h"
#include "messages/str_prefix.h"
#include "messages/str_search.h"
#include "platform/core/text_format.h"

namespace {

// An entry read as a number: atof's reading, whatever the locale.
double ReadNumber(const CString& text) { return platform::ParseDouble(text.view()); }

int RoundedNumber(const CString& text) { return PDecimal(ReadNumber(text)).ToInt(); }

// Truncated toward zero and saturated at the ends of the range (and 0 for NaN), so that an
// entry too large for its field never makes an undefined conversion.
template <class Integer>
Integer Truncated(double value) {
  // Must come first: NaN fails both comparisons below and would reach the cast.
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(std::numeric_limits<Integer>::min())) return std::numeric_limits<Integer>::min();
  // The largest 64-bit integer becomes 2^63 as a double, one too many, so the test has to include
  // equality.
  if (value >= static_cast<double>(std::numeric_limits<Integer>::max())) return std::numeric_limits<Integer>::max();
  return static_cast<Integer>(value);
}

template <class Test>
void RemoveFromTail(FStringList& list, Test test) {
  for (POSITION pos = list.GetTailPosition(); pos;) {
    POSITION here = pos;
    // GetPrev has already moved pos to the entry before, so removing here leaves the walk intact.
    if (test(list.GetPrev(pos))) list.RemoveAt(here);
  }
}

}  // namespace

// Construction and assignment.

FStringList::FStringList(const FStringList& other) : CStringList(10) { AddAll(other); }

FStringList& FStringList::operator=(const FStringList& other) {
  // Clearing first would empty the source when a list is assigned to itself.
  if (this != &other) {
    Clear();
    AddAll(other);
  }
  return *this;
}

FStringList FStringList::Of(const CString& text) {
  FStringList list;
  list.AddTail(text);
  return list;
}

FStringList FStringList::CopyOf(const FStringList* list) {
  FStringList copy;
  copy.AddAllOf(list);
  return copy;
}

void FStringList::AssignOrClear(const FStringList* list) {
  if (list) {
    *this = *list;
  } else {
    Clear();
  }
}

void FStringList::AssignCopies(const FStringList& list) {
  if (&list == this) return;  // clearing first would lose the list
  Clear();
  AppendCopies(list);
}

// Adding and setting.

BOOL FStringList::Add(const CString& text, BOOL unique, BOOL keepEmpty) {
  if (!keepEmpty && text.IsEmpty()) return FALSE;
  // Duplicates are compared with exact case, so texts that differ in case alone both stay.
  if (unique && Find(text, TRUE) >= 0) return FALSE;
  AddTail(text);
  return TRUE;
}

void FStringList::AddAndEmpty(CString& text, BOOL unique) {
  // The result is ignored: the text is emptied even when it was a duplicate and not added.
  Add(text, unique, TRUE);
  text.Empty();
}

void FStringList::AddInt(LONG value) { AddTail(FormatByPicture(value, kIntegerPicture)); }
void FStringList::AddUnsigned(DWORD value) { AddTail(FormatByPicture(value, kIntegerPicture)); }

void FStringList::AddAll(const FStringList& other) {
  // Appending to the list being walked would keep giving the loop new entries.
  if (&other == this) return;
  for (POSITION pos = other.GetHeadPosition(); pos;) AddTail(other.GetNext(pos));
}

void FStringList::AddAllOf(const FStringList* other) {
  if (other) AddAll(*other);
}

void FStringList::AppendCopies(const FStringList& other) { AddAll(other); }

void FStringList::TakeAll(FStringList* other) {
  if (!other || other == this) return;  // emptying this list would lose it
  AddAll(*other);
  other->RemoveAll();
}

BOOL FStringList::SetAtGrow(int index, const CString& text) {
  // INT_MAX is refused because the count can never exceed it, and the padding loop would not end.
  if (index < 0 || index == INT_MAX) return FALSE;
  while (GetCount() <= index) AddTail(CString());
  // Setting index 3 in a list of one entry first adds three empty ones, and the last of them is
  // replaced here.
  SetAt(FindIndex(index), text);
  return TRUE;
}

BOOL FStringList::SetIntAt(int index, LONG value) { return SetAtGrow(index, FormatByPicture(value, kIntegerPicture)); }

BOOL FStringList::SetUnsignedAt(int index, DWORD value) {
  return SetAtGrow(index, FormatByPicture(value, kIntegerPicture));
}

BOOL FStringList::InsertAt(int index, const CString& text) {
  if (index == -1) {
    AddTail(text);
    return TRUE;
  }
  if (index < -1 || index == INT_MAX) return FALSE;
  while (GetCount() <= index) AddTail(CString());
  // Padding goes on until the index exists, so an insertion past the end leaves one empty entry
  // behind the text: index 3 in a list of one entry ends with five.
  InsertBefore(FindIndex(index), text);
  return TRUE;
}

void FStringList::InsertSorted(const CString& text) {
  for (POSITION pos = GetHeadPosition(); pos;) {
    POSITION here = pos;
    // Entries that are not greater are passed over, so the text lands behind its equals. The list
    // must already be in this order for the result to be sorted.
    if (StrGreater(GetNext(pos), text, true)) {
      InsertBefore(here, text);
      return;
    }
  }
  AddTail(text);
}

BOOL FStringList::AddIfAbsent(const CString& text) {
  // Searches the whole list, so the answer does not depend on the entries being sorted.
  if (Find(text, TRUE) >= 0) return FALSE;
  InsertSorted(text);
  return TRUE;
}

void FStringList::AppendWordToLast(const CString& word) {
  // On an empty list this is an empty text, and the word then starts the first entry.
  CString last = PopTail();
  StrAppendWord(last, word);
  AddTail(last);
}

BOOL FStringList::MergeAt(int first, int second) {
  POSITION into = first >= 0 ? FindIndex(first) : nullptr;
  POSITION from = second >= 0 ? FindIndex(second) : nullptr;
  if (!into || !from || into == from) return FALSE;  // merging an entry into itself would lose it
  // The texts are joined with nothing between them, and the result keeps the place of first. Both
  // positions were found before the removal, so second may lie on either side.
  SetAt(into, CStringList::GetAt(into) + CStringList::GetAt(from));
  RemoveAt(from);
  return TRUE;
}

void FStringList::SetLabelValue(const CString& label, const CString& value, BOOL exactCase) {
  const CString line = StrLabelled(label, value, true);
  // The colon is part of the search, so the label "To" does not match a line "Total: 5". Only the
  // first matching line is replaced.
  const int index = FindStartingWith(label + ":", exactCase, TRUE);
  if (index >= 0) {
    SetAt(FindIndex(index), line);
  } else {
    AddTail(line);
  }
}

void FStringList::SetLabelValueFromId(UINT labelId, const CString& value) {
  SetLabelValue(StrLoad(labelId), value, FALSE);
}

// Reading entries.

CString FStringList::GetAt(int index) const {
  POSITION pos = index >= 0 ? FindIndex(index) : nullptr;
  return pos ? CStringList::GetAt(pos) : CString();
}

// The base class needs a non-empty list here, so emptiness is tested first; GetTail does the same.
CString FStringList::GetHead() const { return IsEmpty() ? CString() : CStringList::GetHead(); }
CString FStringList::GetTail() const { return IsEmpty() ? CString() : CStringList::GetTail(); }

BOOL FStringList::CompareAt(int index, const CString& text, BOOL exactCase) const {
  return StrEquals(GetAt(index), text, exactCase);
}

int FStringList::GetIntAt(int index, int defaultValue) const {
  const CString text = GetAt(index);
  // The default stands for an absent or empty entry alone; a text that is not a number is still
  // converted.
  return text.IsEmpty() ? defaultValue : RoundedNumber(text);
}

double FStringList::GetDoubleAt(int index, double defaultValue) const {
  const CString text = GetAt(index);
  return text.IsEmpty() ? defaultValue : ReadNumber(text);
}

DWORD FStringList::GetDwordAt(int index, DWORD defaultValue) const {
  const CString text = GetAt(index);
  if (text.IsEmpty()) return defaultValue;
  // The 64-bit step lets "4294967295" through whole and turns "-1" into 0xFFFFFFFF.
  return static_cast<DWORD>(static_cast<unsigned long long>(Truncated<long long>(ReadNumber(text))));
}

SHORT FStringList::GetShortAt(int index) const {
  // Keeps the low 16 bits as a signed number, so 40000 becomes -25536.
  return static_cast<SHORT>(static_cast<WORD>(RoundedNumber(GetAt(index))));
}

WORD FStringList::GetWordAt(int index) const {
  // Truncated to an int and then cut to 16 bits: "65537.9" gives 1.
  return static_cast<WORD>(static_cast<DWORD>(Truncated<int>(ReadNumber(GetAt(index)))));
}

BOOL FStringList::GetBoolAt(int index, BOOL defaultValue) const {
  // Tested separately, so that the default is returned as it stands and not reduced to 0 or 1.
  if (GetAt(index).IsEmpty()) return defaultValue;
  return GetIntAt(index, 0) != 0;
}

// Removing.

BOOL FStringList::RemoveAt(int index) {
  POSITION pos = index >= 0 ? FindIndex(index) : nullptr;
  if (!pos) return FALSE;
  CStringList::RemoveAt(pos);
  return TRUE;
}

CString FStringList::PopAt(int index) {
  POSITION pos = index >= 0 ? FindIndex(index) : nullptr;
  if (!pos) return CString();
  // Copied out before the removal, which destroys the entry.
  CString text = CStringList::GetAt(pos);
  CStringList::RemoveAt(pos);
  return text;
}

CString FStringList::PopHead() { return IsEmpty() ? CString() : RemoveHead(); }
CString FStringList::PopTail() { return IsEmpty() ? CString() : RemoveTail(); }

BOOL FStringList::RemoveMatching(const CString& text, BOOL exactCase, BOOL all, BOOL byPrefix) {
  // Each call searches from the head again, since a removal shifts the indexes of the entries
  // behind it.
  auto find = [&] { return byPrefix ? FindStartingWith(text, exactCase, TRUE) : Find(text, exactCase); };
  int index = find();
  if (index < 0) return FALSE;
  do {
    RemoveAt(index);
  } while (all && (index = find()) >= 0);
  return TRUE;
}

FStringList FStringList::RemoveAll(const CString& text, BOOL exactCase, BOOL byPrefix) {
  FStringList removed;
  // An empty text removes nothing, in line with FindStartingWith, which finds nothing for an empty
  // prefix.
  if (text.IsEmpty()) return removed;
  for (POSITION pos = GetHeadPosition(); pos;) {
    POSITION here = pos;
    const CString& entry = GetNext(pos);
    if (byPrefix ? StrStartsWith(entry, text, exactCase, CString()) : StrEquals(entry, text, exactCase)) {
      // The entry is a reference into this list, so it has to be copied before its node is
      // removed.
      removed.AddTail(entry);
      CStringList::RemoveAt(here);
    }
  }
  return removed;
}

FStringList FStringList::RemoveAllOf(const FStringList& texts, BOOL exactCase, BOOL byPrefix) {
  FStringList removed;
  // The removed entries come out grouped by the text that matched them, and within a group in list
  // order.
  for (POSITION pos = texts.GetHeadPosition(); pos;) removed.AddAll(RemoveAll(texts.GetNext(pos), exactCase, byPrefix));
  return removed;
}

FStringList FStringList::RemoveAllOfList(const FStringList* texts, BOOL exactCase, BOOL byPrefix) {
  return texts ? RemoveAllOf(*texts, exactCase, byPrefix) : FStringList();
}

void FStringList::RemoveEmpty() {
  RemoveFromTail(*this, [](const CString& s) { return StrIsEmpty(s); });
}

void FStringList::RemoveDigitsOnly() {
  RemoveFromTail(*this, [](const CString& s) { return StrIsDigits(s); });
}

void FStringList::RemoveNumeric(BOOL commaAsPoint) {
  RemoveFromTail(*this, [&](const CString& s) { return StrIsNumeric(s, commaAsPoint); });
}

void FStringList::RemoveRomanNumerals() {
  RemoveFromTail(*this, [](const CString& s) { return StrIsRomanNumeral(s); });
}

void FStringList::RemoveSingleCharacters() {
  // Counts UTF-8 characters, not bytes, so a two-byte letter such as "é" is removed too.
  RemoveFromTail(*this, [](const CString& s) { return platform::Utf8CharCount(s.view()) == 1; });
}

void FStringList::KeepAlphanumeric() {
  for (POSITION pos = GetHeadPosition(); pos;) {
    POSITION here = pos;
    // GetNext moves pos on while the argument is built; here still names the entry to overwrite.
    SetAt(here, StrAlphanumericOnly(GetNext(pos)));
  }
  // Runs last, because the stripping can leave entries with nothing in them.
  RemoveEmpty();
}

// Searching.

int FStringList::Find(const CString& text, BOOL exactCase) const { return FindFrom(0, text, exactCase); }

int FStringList::FindFrom(int start, const CString& text, BOOL exactCase) const {
  if (start < 0) start = 0;
  // Counts from the head of the list, so the answer is an index into the whole list and not
  // relative to start. A start past the end finds no position and gives -1.
  int index = start;
  for (POSITION pos = FindIndex(start); pos; ++index) {
    if (StrEquals(GetNext(pos), text, exactCase)) return index;
  }
  return -1;
}

int FStringList::FindStartingWith(const CString& prefix, BOOL exactCase, BOOL acceptEqual) const {
  if (prefix.IsEmpty()) return -1;
  int index = 0;
  for (POSITION pos = GetHeadPosition(); pos; ++index) {
    const CString& entry = GetNext(pos);
    if (!StrStartsWith(entry, prefix, exactCase, CString())) continue;
    // With acceptEqual false, an entry that is just the prefix is skipped and the search goes on.
    if (acceptEqual || !StrEquals(entry, prefix, exactCase)) return index;
  }
  return -1;
}

CString FStringList::GetStartingWith(const CString& prefix, BOOL exactCase) const {
  // A failed search gives -1, which GetAt turns into an empty text.
  return GetAt(FindStartingWith(prefix, exactCase, TRUE));
}

CString FStringList::GetFirstContained(const FStringList& texts, BOOL exactCase) const {
  // The order of texts decides which match is returned, not the order of this list.
  for (POSITION pos = texts.GetHeadPosition(); pos;) {
    const CString& text = texts.GetNext(pos);
    if (Contains(text, exactCase)) return text;
  }
  return CString();
}

BOOL FStringList::ContainsAnyOf(const FStringList& texts, BOOL exactCase) const {
  return !GetFirstContained(texts, exactCase).IsEmpty();
}

CString FStringList::GetFirstMatch(const FStringList& texts, int flags) const {
  // Here this list's order decides, and its own entry is returned instead of the text that
  // matched.
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CString& entry = GetNext(pos);
    for (POSITION t = texts.GetHeadPosition(); t;) {
      if (StrMatchesPrefix(entry, texts.GetNext(t), flags)) return entry;
    }
  }
  return CString();
}

int FStringList::GetFirstNumber(int defaultValue) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CString& entry = GetNext(pos);
    if (StrIsDigits(entry)) return RoundedNumber(entry);
  }
  return defaultValue;
}

CString FStringList::GetLabelValue(const CString& label, BOOL exactCase) const {
  const CString line = GetStartingWith(label + ":", exactCase);
  // A missing label and a label without a value both give an empty text.
  return line.IsEmpty() ? CString() : StrTrimmed(StrAfterChar(line, ':'));
}

CString FStringList::GetLabelValueFromId(UINT labelId) const { return GetLabelValue(StrLoad(labelId), FALSE); }

namespace {

// The trimmed value of the first "key = value" entry of the key; empty when none.
CString KeyValue(const FStringList& list, const CString& key) {
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const CString& entry = list.GetNext(pos);
    // The whole trimmed key has to be equal, case included. The first entry with the key decides,
    // even when its value is empty.
    if (StrTrimmed(StrUpToChar(entry, '=')) == key) return StrTrimmed(StrAfterChar(entry, '='));
  }
  return CString();
}

}  // namespace

CString FStringList::GetKeyValue(const CString& key, const CString& defaultValue) const {
  const CString value = KeyValue(*this, key);
  // A key that is present but has no value counts as absent here, and in GetKeyIntValue too.
  return value.IsEmpty() ? defaultValue : value;
}

int FStringList::GetKeyIntValue(const CString& key, int defaultValue) const {
  const CString value = KeyValue(*this, key);
  return value.IsEmpty() ? defaultValue : RoundedNumber(value);
}

CString FStringList::GetLongest() const {
  CString longest;
  // Starts below zero so that even an empty first entry is taken. Later entries must be strictly
  // longer, so the earliest of equal length wins.
  int length = -1;
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CString& entry = GetNext(pos);
    const int n = platform::Utf8CharCount(entry.view());
    if (n > length) {
      longest = entry;
      length = n;
    }
  }
  return longest;
}

// Joining.

CString FStringList::GetLines() const {
  CString lines;
  for (POSITION pos = GetHeadPosition(); pos;) {
    lines += GetNext(pos);
    // GetNext has already moved on, so pos is null after the last entry and no line break follows
    // it.
    if (pos) lines += "\r\n";
  }
  return lines;
}

CString FStringList::Join(BOOL words) const {
  CString text;
  for (POSITION pos = GetHeadPosition(); pos;) {
    if (words) {
      StrAppendWord(text, GetNext(pos));
    } else {
      // Without words the trimmed entries run together with nothing between them.
      text += StrTrimmed(GetNext(pos));
    }
  }
  return text;
}

CString FStringList::JoinWith(const CString& separator) const {
  CString text;
  for (POSITION pos = GetHeadPosition(); pos;) StrAppendJoined(text, GetNext(pos), separator);
  return text;
}

int FStringList::GetTextLength() const {
  if (IsEmpty()) return 0;
  // One is counted for the whole list, not per entry: "ab" and "c" give 4.
  int length = 1;
  for (POSITION pos = GetHeadPosition(); pos;) length += GetNext(pos).GetLength();
  return length;
}

FStringList FStringList::Mid(int start, int count) const {
  FStringList part;
  if (start < 0) start = 0;
  // A count of 0 means up to the end, and a negative one gives an empty list. The sum is taken in
  // 64 bits, since start + count may pass the int range.
  const long long last = count == 0 ? GetCount() - 1 : static_cast<long long>(start) + count - 1;
  POSITION pos = FindIndex(start);
  // A positive count is always filled: Mid(1, 3) on two entries gives the second one and two empty
  // texts.
  for (long long index = start; index <= last; ++index) part.AddTail(pos ? GetNext(pos) : CString());
  return part;
}
