#pragma once
// Prefix tests. A case flag set compares exactly; clear ignores case (ASCII and Latin-1).
#include "platform/core/cstring.h"

class FStringList;
class FItemList;

// False when the text or the prefix is empty; true when the text equals the prefix; otherwise
// true when the text begins with the prefix and the follower set is empty or holds the
// character right after the prefix ("AB" with followers "0123456789" does not begin "ABC").
bool StrStartsWith(const CString& text, const CString& prefix, bool caseSensitive, const CString& followers);

// Match flags of StrMatchesPrefix.
constexpr int kStrMatchPrefix = 0x2;        // without it nothing matches
constexpr int kStrMatchDigitsAfter = 0x4;   // the rest of the text is empty or digits only
constexpr int kStrMatchExact = 0x20000;     // compare exactly, else ignoring case

bool StrMatchesPrefix(const CString& text, const CString& prefix, int flags);

// The index of the first string of the list (of the first item's name) that begins the text,
// with an empty follower set; -1 when none or without a list.
int StrFindPrefixInList(const CString& text, const FStringList* list, bool caseSensitive);
int StrFindPrefixInItems(const CString& text, const FItemList* items, bool caseSensitive);
// The index of the first string of the list that StrMatchesPrefix accepts as the text's
// prefix; -1 when none.
int StrFindMatchingPrefix(const CString& text, const FStringList& list, int flags);
