#pragma once
// What a recorder page says after sending something to the recorder: I1730 when it was taken,
// else the warning E1731, each naming what was sent.
#include "platform/core/types.h"

void ShowTransferResult(BOOL transferred, UINT subjectId);
