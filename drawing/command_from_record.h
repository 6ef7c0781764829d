#pragma once
// Makes the command that a stored record's type code calls for, read from the buffer by the
// class's reading constructor (which leaves the buffer at the next record).
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FBuffer;
class FCommand;
class FGridEntity;

// The eleven codes a command block may hold (legacy codes are not among them).
bool IsStoredCommandType(LONG type);
// A new command for the record at the buffer position; null for a code that is not stored or
// when no memory is left. Labels take the text, texts the owner.
FCommand* NewCommandFromRecord(FBuffer* buffer, LONG type, const CString& labelText, FGridEntity* owner);
