#pragma once
// FStringList: the ordered list of texts. Duplicates and empty texts are allowed unless an add
// says otherwise; there is no current mark (walks use FStringlistCursor or positions).
//
// Indexes are 0-based; one below 0 or past the end addresses nothing, and searches answer -1
// for "none". Case flags: exactCase set compares exactly, clear ignores case. Numbers written
// into entries use the picture "9999999990"; numbers read from entries are read as the C
// library's atof reads them, whatever the locale.
//
// Indexed access walks from the head: loops over long lists use a cursor.
#include <vector>

#include "platform/core/collections.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FBuffer;
class FDWORDList;
class FItemList;

class FStringList : public CStringList {
 public:
  FStringList() : CStringList(10) {}
  FStringList(const FStringList& other);
  FStringList(FStringList&& other) noexcept = default;
  FStringList& operator=(const FStringList& other);
  FStringList& operator=(FStringList&& other) noexcept = default;
  ~FStringList() override = default;

  // Lists made from texts and other lists.
  static FStringList Of(const CString& text);  // one entry, even when empty
  static FStringList SplitAtChar(const CString& text, char separator, BOOL trim);
  static FStringList SplitAt(const CString& text, const CString& separators, BOOL keepNumbers);
  // Every piece from an opening marker to the next closing marker, markers included; text
  // before an opening marker is dropped, and the walk stops when either marker is missing.
  static FStringList Between(const CString& text, const CString& opening, const CString& closing);
  static FStringList CopyOf(const FStringList* list);  // empty for none
  // The item names in order; only those of the id unless it is -1.
  static FStringList OfNames(const FItemList& items, LONG id);
  static FStringList OfItemNames(const FItemList* items);
  // Each value written unsigned by the picture "9999999990".
  static FStringList OfNumbers(const FDWORDList& values);
  void AssignOrClear(const FStringList* list);
  void AssignCopies(const FStringList& list);
  void CopyFrom(const FStringList& list) { AssignCopies(list); }

  // Adding and setting.
  // Adds at the tail. Refused (false) when unique is set and the list holds the text (exact
  // case), or when keepEmpty is clear and the text is empty.
  BOOL Add(const CString& text, BOOL unique, BOOL keepEmpty);
  void Append(const CString& text) { AddTail(text); }
  void AddAndEmpty(CString& text, BOOL unique);
  void AddInt(LONG value);
  void AddUnsigned(DWORD value);
  void AddAll(const FStringList& other);  // nothing when other is this list
  void AddAllOf(const FStringList* other);
  void AppendCopies(const FStringList& other);
  void TakeAll(FStringList* other);  // the other list ends empty
  // Pads with empty entries until the index exists, then sets it; false below 0.
  BOOL SetAtGrow(int index, const CString& text);
  BOOL SetIntAt(int index, LONG value);
  BOOL SetUnsignedAt(int index, DWORD value);
  // -1 adds at the tail; otherwise pads until the index exists and inserts before that entry
  // (so "x" at 1 in «a» gives «a», «x», «»). False below -1.
  BOOL InsertAt(int index, const CString& text);
  void InsertSorted(const CString& text);   // before the first entry that sorts after it
  BOOL AddIfAbsent(const CString& text);    // InsertSorted unless present (exact case)
  void AppendWordToLast(const CString& word);
  // The entry at first followed directly by the one at second, which goes.
  BOOL MergeAt(int first, int second);
  // Replaces the first "Label: ..." line of the label (title-cased), else adds one.
  void SetLabelValue(const CString& label, const CString& value, BOOL exactCase);
  void SetLabelValueFromId(UINT labelId, const CString& value);

  // Reading entries: copies, empty outside the list. The numeric readers answer the default
  // for an empty entry and round halves away from zero.
  using CStringList::GetAt;
  CString GetAt(int index) const;
  CString GetHead() const;
  CString GetTail() const;
  BOOL CompareAt(int index, const CString& text, BOOL exactCase) const;
  int GetIntAt(int index, int defaultValue) const;
  double GetDoubleAt(int index, double defaultValue) const;
  DWORD GetDwordAt(int index, DWORD defaultValue) const;  // truncated, low 32 bits
  SHORT GetShortAt(int index) const;
  WORD GetWordAt(int index) const;                        // truncated, low 16 bits
  BOOL GetBoolAt(int index, BOOL defaultValue) const;
  // The entry read as a nested CSV list, and that list's field; empty when either is missing.
  CString GetNestedField(int index, int field) const;
  // That field read as a decimal and rounded half away from zero; the default when empty.
  int GetSubfieldInteger(int index, int field, int defaultValue) const;

  // Removing.
  using CStringList::RemoveAll;
  using CStringList::RemoveAt;
  BOOL RemoveAt(int index);
  CString PopAt(int index);
  CString PopHead();
  CString PopTail();
  void Clear() { RemoveAll(); }
  // Removes the first entry equal to the text (or starting with it, equal ones included);
  // with all, every one. False when none was found.
  BOOL RemoveMatching(const CString& text, BOOL exactCase, BOOL all, BOOL byPrefix);
  // Removes every entry equal to (or starting with) the text; the removed entries in order.
  FStringList RemoveAll(const CString& text, BOOL exactCase, BOOL byPrefix);
  FStringList RemoveAllOf(const FStringList& texts, BOOL exactCase, BOOL byPrefix);
  FStringList RemoveAllOfList(const FStringList* texts, BOOL exactCase, BOOL byPrefix);
  void RemoveEmpty();
  void RemoveDigitsOnly();
  void RemoveNumeric(BOOL commaAsPoint);
  void RemoveRomanNumerals();
  void RemoveSingleCharacters();
  void KeepAlphanumeric();
  // Entries in double quotes lose them, and their doubled quotes become single.
  void UnquoteAll();
  // For each definition text (nested CSV) in order: while an entry equals its field keyIndex
  // and differs from its field 1, that entry becomes field 1.
  void ReplaceByDefinitionTexts(const FStringList& definitions, int keyIndex, BOOL exactCase);

  // Searching.
  int Find(const CString& text, BOOL exactCase) const;
  int FindFrom(int start, const CString& text, BOOL exactCase) const;  // a negative start: all
  BOOL Contains(const CString& text, BOOL exactCase) const { return Find(text, exactCase) >= 0; }
  // The first entry that starts with the prefix; without acceptEqual only longer ones. An
  // empty prefix matches nothing.
  int FindStartingWith(const CString& prefix, BOOL exactCase, BOOL acceptEqual) const;
  CString GetStartingWith(const CString& prefix, BOOL exactCase) const;
  CString GetFirstContained(const FStringList& texts, BOOL exactCase) const;
  BOOL ContainsAnyOf(const FStringList& texts, BOOL exactCase) const;
  // The first entry that one of the texts begins, by the match flags of StrMatchesPrefix.
  CString GetFirstMatch(const FStringList& texts, int flags) const;
  // The index of the first entry that names an item with a non-zero id, which goes to id;
  // -1 and id 0 when none (and for no item list).
  int FindItemId(const FItemList& items, LONG& id, BOOL exactCase) const;
  int FindItemIdIn(const FItemList* items, LONG& id, BOOL exactCase) const;
  int GetFirstNumber(int defaultValue) const;  // the first entry of digits only
  // The trimmed text after the colon of the first "label:" line; empty when none.
  CString GetLabelValue(const CString& label, BOOL exactCase) const;
  CString GetLabelValueFromId(UINT labelId) const;
  // The trimmed text after '=' of the first "key = value" line whose key equals the key
  // exactly; the default when there is none or it is empty.
  CString GetKeyValue(const CString& key, const CString& defaultValue) const;
  int GetKeyIntValue(const CString& key, int defaultValue) const;
  CString GetLongest() const;
  int GetLongestLength() const { return GetLongest().GetLength(); }

  // Joining and measuring.
  CString GetLines() const;  // joined by CR LF
  // With words, joined by single blanks (none added beside white space); else the trimmed
  // entries run together.
  CString Join(BOOL words) const;
  CString JoinWith(const CString& separator) const;
  CString JoinMid(int start, int count) const { return Mid(start, count).Join(TRUE); }
  // One CSV line: with quoting each entry as a CSV field; with brackets in parentheses.
  CString GetCSVLine(BOOL brackets, BOOL quoting) const;
  CString GetCommaText(BOOL brackets) const { return GetCSVLine(brackets, FALSE); }
  int GetTextLength() const;  // 0 when empty, else 1 + the lengths
  // count entries from start (negative: 0), or to the end for count 0; past the end: empty.
  FStringList Mid(int start, int count) const;
  FStringList SplitEach(char separator) const;
  // Each entry with every bracketed piece cut out, innermost first.
  FStringList RemoveBetweenEach(char opening, char closing) const;
  // Each entry cut into runs of letters and of digits («ASK21» gives «ASK», «21»).
  FStringList SplitIntoDigitRuns() const;

  // The general splitter: appends the parts of the text cut at any of the separators.
  // A part that starts with a double quote runs to its closing quote (unless the separators
  // hold one). With keepNumbers, "1.5" and "3/4" are not cut.
  void SplitAtChars(const CString& text, const CString& separators, BOOL keepNumbers, BOOL trim);
  // The same parts in place of the list's entries, whose nodes and texts are reused: a reader
  // that splits every line allocates nothing for lines like the last. The text is no entry.
  void ResplitAtChars(const CString& text, const CString& separators, BOOL keepNumbers, BOOL trim);
  // The same parts in place of what the vector held, for readers that split every line.
  static void SplitAtCharsInto(std::vector<CString>& parts, const CString& text, const CString& separators,
                               BOOL keepNumbers, BOOL trim);
  // Nested CSV: quoted pieces and bracketed groups are single entries (see FNestedCSVList).
  void SplitNested(const CString& text, BOOL wholeWhenFlat, BOOL strip);

  // The lines of a text file that are not blank, untrimmed, after the first one when asked;
  // false when the file is missing or cannot be opened.
  BOOL ReadFile(const CString& path, BOOL skipFirstLine);

  // Stored form: a 32-bit count, then each entry as a stored string. Modes 0 and 512 only.
  int GetBufferLength() const;
  BOOL AssignTo(FBuffer* buffer, int mode) const;
  // Adds the stored entries at the tail; a partly read list keeps what was read.
  BOOL ExtractFrom(FBuffer* buffer, int mode);
  static BOOL SkipIn(FBuffer* buffer);
};
