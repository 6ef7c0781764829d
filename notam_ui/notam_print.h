#pragma once
// Chart > NOTAMs > Print: the NOTAM briefing of the filter's area (the chart's rectangle while
// the filter's "Chart" switch is set), titled with the bulletin the NOTAMs came from.
#include "platform/core/cstring.h"

class FAirspace;
class FNOTAMBriefingDocument;

// Nothing without a current chart or a chart profile.
void PrintNotamBriefing(FAirspace* airspace);
// The briefing the command prints (null when it prints nothing); the caller owns it.
FNOTAMBriefingDocument* MakeNotamBriefing(FAirspace* airspace);
