#pragma once
// The circling spans of one pass of the track analysis: runs of rows whose smoothed full-turn
// time stays at or below the most and within the spread (percent, a bounded list) and whose
// classified direction does not change. A run of 6 rows or more gets 0x0100 on its first row's
// flag word and 0x0200 on the others, and the mean of their turn radius in every row.
#include "platform/core/types.h"

class FStructureArray;

void MarkCirclingSpans(FStructureArray& analysis, FStructureArray& calculation, LONG flagsCol, LONG smoothFullTurnCol,
                       LONG radiusCol, LONG spanRadiusCol, double spread, double maxFullTurn);
