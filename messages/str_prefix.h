#pragma once
// Prefix tests. A case flag set compares exactly; clear ignores case (ASCII and Latin-1).
#include "platform/core/cstring.h"

// False when the text or the prefix is empty; true when the text equals the prefix; otherwise
// true when the text begins with the prefix and the follower set is empty or holds the
// character right after the prefix ("AB" with followers "0123456789" does not begin "ABC").
bool StrStartsWith(const CString& text, const CString& prefix, bool caseSensitive, const CString& followers);

// Match flags of StrMatchesPrefix.
constexpr int kStrMatchPrefix = 0x2;        // without it nothing matches
constexpr int kStrMatchDigitsAfter = 0x4;   // the rest of the text is empty or digits only
constexpr int kStrMatchExact = 0x20000;     // compare exactly, else ignoring case

bool StrMatchesPrefix(const CString& text, const CString& prefix, int flags);
