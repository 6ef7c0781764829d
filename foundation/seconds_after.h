#pragma once
// The seconds from one time of day to a later one, both as stored (seconds after midnight): the
// difference wraps at 32 bits as the stored fields do, and a negative one is taken over
// midnight. Shared by FTime and the fix cursors, which read stored times without making one.
#include "platform/core/types.h"

int SecondsAfter(LONG later, LONG earlier);
