#pragma once
// The pilot's marks on a bulletin's NOTAMs (viewed, new), kept in the status and archive maps
// across bulletins.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FAirspace;
class FDate;
class FStringMap;

// The status and archive maps brought up to date for a bulletin of that date whose NOTAMs have
// the names given: the old-bulletin flag, N dropped from viewed lines of a later bulletin, lines
// for names new to the status map, and every status line copied into the archive map. Lines of
// generated names (UNK0001 ...) go first: they name a different NOTAM in every bulletin.
void UpdateNotamMarks(FAirspace& airspace, const FDate& bulletinDate, const FStringMap& names);

// "UNK" and four digits: the name a NOTAM gets when its bulletin gives it none.
BOOL IsGeneratedNotamName(const CString& name);
