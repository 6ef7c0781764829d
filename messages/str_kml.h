#pragma once
// Text made safe for a KML document: control characters other than tab, line feed and carriage
// return, and a bare '&', become the replacement character (or go, for NUL). Entities that the
// KML writers made of their data ("&amp;", "&lt;", "&#233;" ...) pass, and so do '<' and '>',
// the writers' own markup. Letters beyond ASCII stay as UTF-8; a byte that is no part of a
// valid UTF-8 sequence is replaced.
#include "platform/core/cstring.h"

CString StrGetKmlString(const CString& text, char replacement);
